/*
 * Checks picking and drawing of chains of 3D nodes, and the axis trihedron, through an engine set
 * to one pixel per millimetre, so that distances in pixels can be read straight from the
 * coordinates. Picks go through a CSelect tied to that engine and return a hit flag and a
 * distance. Drawing goes to a RecordingDC, whose recorded calls are compared as text.
 */
#include <Database/CListNoeud.h>
#include <Services/ProgramContextReset.h>
#include <Database/CSelect.h>
#include <Output/CEG.h>
#include <Database/VertexChains3D.h>
#include <TestSupport/RecordingDC.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>

namespace
{
class VertexChains : public ::testing::Test
{
protected:
    VertexChains()
    {
        ResetProgramContext();
        engine.SetDeviceSize(1000, 1000, 1000.0f); // one pixel per millimetre
    }
    ~VertexChains() override { ResetProgramContext(); }

    // Builds a pick at a world point with the given aperture. It works with the fixture's engine,
    // so use it within the test that made it.
    std::unique_ptr<CSelect> WorldPick(float x, float y, float aperture = 2.0f)
    {
        auto sel = std::make_unique<CSelect>(10, aperture, 10, int32_t{-1});
        sel->SetEG(&engine);
        sel->GetCoordinates()[0] = x;
        sel->GetCoordinates()[1] = y;
        return sel;
    }

    CEG engine;
};

// Numbers the nodes from 1 in the order given, which is the order the chain joins them.
CListNoeud Chain(std::initializer_list<std::array<float, 3>> points)
{
    CListNoeud nodes;
    int32_t number = 1;
    for (const auto& p : points)
        nodes.AddNumbered(number++, p[0], p[1], p[2]);
    return nodes;
}

TEST_F(VertexChains, ClosedChainIsHitNearItsCentroidOnly)
{
    // The z values do not matter with the identity view.
    CListNoeud triangle = Chain({{0, 0, 5}, {10, 0, -3}, {0, 10, 0}});
    struct Case
    {
        float x, y;
        int32_t hit;
    };
    // The centroid is (3.33, 3.33). The pick (3, 3) is about half a pixel away and hits; (-1, 3)
    // is one pixel from the side x = 0, within the aperture of 2, yet misses because it is over
    // four from the centroid.
    const Case cases[] = {{3, 3, 1}, {9, 9, 0}, {-1, 3, 0}, {3.3f, 3.4f, 1}};
    for (const Case& c : cases)
    {
        auto sel = WorldPick(c.x, c.y);
        int32_t distance = -1;
        EXPECT_EQ(HitTestPolyline3D(sel.get(), &triangle, 1, &distance), c.hit) << c.x << ", " << c.y;
        if (c.hit)
        {
            EXPECT_LE(distance, 1);
        }
    }
    CListNoeud square = Chain({{-5, -5, 0}, {5, -5, 0}, {5, 5, 0}, {-5, 5, 0}});
    auto centre = WorldPick(0, 0);
    int32_t distance = -1;
    EXPECT_EQ(HitTestPolyline3D(centre.get(), &square, 1, &distance), 1);
    EXPECT_EQ(distance, 0);
}

TEST_F(VertexChains, OpenChainReportsTheNearestSegment)
{
    CListNoeud chain = Chain({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
    // An aperture of 5 reaches both segments, so the distance shows which one was chosen.
    auto sel = WorldPick(7, 1, 5.0f);
    int32_t distance = -1;
    EXPECT_EQ(HitTestPolyline3D(sel.get(), &chain, 0, &distance), 1);
    // One pixel from the first segment, three from the second: the nearer wins.
    EXPECT_EQ(distance, 1);

    CListNoeud empty;
    auto any = WorldPick(0, 0);
    // Reset because the hit above wrote to it; the -1 must survive both misses below.
    distance = -1;
    EXPECT_EQ(HitTestPolyline3D(any.get(), &empty, 0, &distance), 0);
    EXPECT_EQ(HitTestPolyline3D(any.get(), &empty, 1, &distance), 0);
    EXPECT_EQ(distance, -1);
    TestSupport::RecordingDC dc;
    DrawPolyline3DScreen(&dc, &engine, &empty, 1);
    EXPECT_TRUE(dc.Calls().empty());
}

TEST_F(VertexChains, ClosedChainOfOneNodeDrawsOneEmptySegment)
{
    // Closing joins the last node to the first, here the same node, so a move and a line to one
    // point are expected. Left open, a single node has no segment.
    CListNoeud one = Chain({{4, 4, 4}});
    TestSupport::RecordingDC open;
    DrawPolyline3DScreen(&open, &engine, &one, 0);
    EXPECT_TRUE(open.Calls().empty());
    TestSupport::RecordingDC closed;
    DrawPolyline3DScreen(&closed, &engine, &one, 1);
    ASSERT_EQ(closed.Calls().size(), 2u);
    // Cuts off the call's name up to the first blank and compares just the coordinates.
    EXPECT_EQ(closed.Calls()[0].substr(closed.Calls()[0].find(' ')),
              closed.Calls()[1].substr(closed.Calls()[1].find(' ')));
}

TEST_F(VertexChains, IdentityTrihedronCollapsesItsZAxis)
{
    TestSupport::RecordingDC dc;
    ASSERT_EQ(DrawAxisTrihedron(&dc, &engine), 1);
    const auto& calls = dc.Calls();
    // Looks for a whole call anywhere in the record, so the order of drawing is left unchecked.
    const auto has = [&](const std::string& call) {
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    };
    // Fifty pixels in from the lower left corner of a 1000-pixel device; x right, y up, both
    // fifty pixels long; z ends on its origin.
    EXPECT_TRUE(has("MoveTo 50 950")) << ::testing::PrintToString(calls);
    // Device y grows downwards, so the upward axis runs from 950 to 900.
    EXPECT_TRUE(has("LineTo 100 950"));
    EXPECT_TRUE(has("TextOut 100 950 X"));
    EXPECT_TRUE(has("LineTo 50 900"));
    EXPECT_TRUE(has("TextOut 50 900 Y"));
    EXPECT_TRUE(has("TextOut 50 950 Z"));
}
} // namespace
