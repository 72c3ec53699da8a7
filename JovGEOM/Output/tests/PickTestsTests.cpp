#include <Database/CBdd.h>
#include <Database/CSuperBase.h>
#include <Database/CSelect.h>
#include <Output/CEG.h>
#include <Database/PickTests.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace
{
const int32_t kCursor = -1;

// One pixel per millimetre on a 4000-pixel square: device (x, y) is world (x, 4000 - y).
class PickTest : public ::testing::Test
{
protected:
    PickTest() { engine.SetDeviceSize(4000, 4000, 4000.0f); }

    // A point pick in device pixels.
    std::unique_ptr<CSelect> Pick(int32_t x, int32_t y, int32_t aperture)
    {
        auto sel = std::make_unique<CSelect>(10, aperture, 10, kCursor);
        sel->SetEG(&engine);
        sel->GetPickBuffer()[0] = x;
        sel->GetPickBuffer()[1] = y;
        return sel;
    }
    // A criterion of mode with world coordinates.
    std::unique_ptr<CSelect> World(int32_t mode, std::initializer_list<float> values)
    {
        auto sel = std::make_unique<CSelect>(mode, 0.0f, 10, kCursor);
        sel->SetEG(&engine);
        std::copy(values.begin(), values.end(), sel->GetCoordinates());
        return sel;
    }

    CEG engine;
};

float WorldY(int32_t deviceY) { return 4000.0f - static_cast<float>(deviceY); }
} // namespace

// A horizontal segment from device (100, 500) to (200, 500).
TEST_F(PickTest, SegmentPicksWithinTheApertureAndBelowItAtTheEnds)
{
    struct Case
    {
        const char* what;
        int32_t x, y, aperture;
        int32_t picked, distance;
    };
    const Case cases[] = {
        {"exactly the aperture from the middle", 150, 505, 5, 1, 5},
        {"one pixel more", 150, 506, 5, 0, 0},
        {"on the segment", 120, 500, 5, 1, 0},
        {"the aperture beyond an end", 205, 500, 5, 0, 0},
        {"just within beyond an end", 204, 500, 5, 1, 4},
        {"beside an end, off the line", 203, 503, 5, 1, 4},
        {"far away", 600, 600, 5, 0, 0},
    };
    for (const Case& c : cases)
    {
        auto sel = Pick(c.x, c.y, c.aperture);
        int32_t distance = -1;
        EXPECT_EQ(HitTestSegment(sel.get(), 100, WorldY(500), 200, WorldY(500), &distance), c.picked) << c.what;
        if (c.picked)
        {
            EXPECT_EQ(distance, c.distance) << c.what;
        }
    }
    // Ends on one pixel: never picked, whatever the aperture.
    auto sel = Pick(100, 500, 50);
    EXPECT_EQ(HitTestSegment(sel.get(), 100.2f, WorldY(500), 100.7f, WorldY(500), nullptr), 0);
    // No engine, no criterion.
    sel->SetEG(nullptr);
    EXPECT_EQ(HitTestSegment(sel.get(), 100, WorldY(500), 200, WorldY(500), nullptr), 0);
    EXPECT_EQ(HitTestSegment(nullptr, 100, WorldY(500), 200, WorldY(500), nullptr), 0);
}

TEST_F(PickTest, WorldCriteriaPickInPixelsOfTheirEngine)
{
    engine.SetWindow(0, 0, 2000, 2000); // two pixels per millimetre
    auto sel = std::make_unique<CSelect>(10, 5.0f, 10, kCursor);
    sel->SetEG(&engine);
    sel->GetCoordinates()[0] = 150;
    sel->GetCoordinates()[1] = 104;
    int32_t distance = -1;
    EXPECT_EQ(HitTestSegment(sel.get(), 100, 100, 200, 100, &distance), 1);
    EXPECT_EQ(distance, 8); // 5 mm of aperture are 10 pixels
    sel->GetCoordinates()[1] = 105.6f;
    EXPECT_EQ(HitTestSegment(sel.get(), 100, 100, 200, 100, &distance), 0);
}

// A quarter arc of radius 1000 pixels around device (2000, 2000), picked at 95 degrees.
TEST_F(PickTest, ArcPicksWithinItsApertureAngle)
{
    const int32_t x = 2000 + static_cast<int32_t>(std::lround(1000 * std::cos(95 * M_PI / 180)));
    const int32_t y = 2000 - static_cast<int32_t>(std::lround(1000 * std::sin(95 * M_PI / 180)));
    struct Case
    {
        float start, sweep;
        int32_t aperture, picked;
    };
    const Case cases[] = {
        {0, 90, 80, 0},                   // about 4.6 degrees
        {0, 90, 90, 1},                   // about 5.2 degrees
        {90, -90, 80, 0},                 // the clockwise twin
        {90, -90, 90, 1}, {0, 360, 5, 1}, // a full circle anywhere on its circumference
        {180, 90, 90, 0},
    };
    for (const Case& c : cases)
    {
        auto sel = Pick(x, y, c.aperture);
        EXPECT_EQ(HitTestArc(sel.get(), 2000, WorldY(2000), 1000, c.start, c.sweep, nullptr), c.picked)
            << c.start << " " << c.sweep << " aperture " << c.aperture;
    }
    auto off = Pick(2000, 2000 - 1000 - 6, 5); // six pixels outside the circle
    EXPECT_EQ(HitTestArc(off.get(), 2000, WorldY(2000), 1000, 0, 360, nullptr), 0);
    EXPECT_EQ(HitTestArc(off.get(), 2000, WorldY(2000), 0.1f, 0, 360, nullptr), 0); // no pixel radius
}

// The window (0, 0) to (100, 100) in world units.
TEST_F(PickTest, SegmentsInWindowsWithTheirCrossingFlags)
{
    struct Case
    {
        const char* what;
        float x1, y1, x2, y2;
        int32_t crosses, flag, inside;
    };
    const Case cases[] = {
        {"inside", 10, 10, 90, 90, 1, 1, 1},
        {"on the border", 0, 0, 100, 0, 1, 1, 0},
        {"inside to beyond the right side", 50, 50, 150, 50, 1, 3, 0},
        {"beyond the left side to inside", -50, 50, 50, 50, 1, 2, 0},
        {"beyond the left to beyond the right", -50, 50, 150, 50, 1, 4, 0},
        {"inside to beyond the top", 50, 50, 50, 150, 1, 3, 0},
        {"beyond the bottom to inside", 50, -50, 50, 50, 1, 2, 0},
        {"beyond the bottom to beyond the top", 50, -50, 50, 150, 1, 4, 0},
        {"apart", 150, 150, 200, 200, 0, 0, 0},
        {"beside the corner", -10, 90, 10, 130, 0, 0, 0},
    };
    auto sel = World(11, {100, 100, 0, 0});
    for (const Case& c : cases)
    {
        int32_t flag = -1;
        EXPECT_EQ(SegmentCrossesWindow(sel.get(), c.x1, c.y1, c.x2, c.y2, &flag), c.crosses) << c.what;
        EXPECT_EQ(flag, c.flag) << c.what;
        EXPECT_EQ(BoxInsideWindow(sel.get(), c.x1, c.y1, c.x2, c.y2, nullptr), c.inside) << c.what;
    }
}

TEST_F(PickTest, HalfPlanesIncludeTheirLine)
{
    auto above = World(15, {50});
    auto left = World(17, {50});
    EXPECT_EQ(SegmentAboveLine(above.get(), 0, 50, 10, 60), 1);
    EXPECT_EQ(SegmentAboveLine(above.get(), 0, 49.9f, 10, 60), 0);
    EXPECT_EQ(SegmentBelowLine(above.get(), 0, 50, 10, 40), 1);
    EXPECT_EQ(SegmentLeftOfLine(left.get(), 50, 0, 10, 60), 1);
    EXPECT_EQ(SegmentRightOfLine(left.get(), 50, 0, 10, 60), 0);
}

// Arcs in windows and half-planes follow as many chords clockwise as counter-clockwise, and a
// wholly-inside arc has every chord inside.
TEST_F(PickTest, ArcsInWindowsAndHalfPlanesFollowTheirChords)
{
    struct Case
    {
        const char* what;
        float cx, cy, radius, start, sweep;
        int32_t crosses, inside;
    };
    // The window (-200, -200) to (200, 95): the top of a circle of radius 100 at the origin
    // is outside, the points at 60 and 120 degrees inside.
    const Case cases[] = {
        {"upper half", 0, 0, 100, 0, 180, 1, 0},   {"upper half, clockwise", 0, 0, 100, 180, -180, 1, 0},
        {"lower half", 0, 0, 100, 180, 180, 0, 1}, {"lower half, clockwise", 0, 0, 100, 360, -180, 0, 1},
        {"far away", 1000, 1000, 10, 0, 90, 0, 0},
    };
    auto window = World(11, {-200, -200, 200, 95});
    for (const Case& c : cases)
    {
        const float x1 = c.cx + c.radius * static_cast<float>(std::cos(c.start * M_PI / 180));
        const float y1 = c.cy + c.radius * static_cast<float>(std::sin(c.start * M_PI / 180));
        const float x2 = c.cx + c.radius * static_cast<float>(std::cos((c.start + c.sweep) * M_PI / 180));
        const float y2 = c.cy + c.radius * static_cast<float>(std::sin((c.start + c.sweep) * M_PI / 180));
        const auto args = [&](auto test, CSelect* sel) {
            return test(sel, c.cx, c.cy, x1, y1, x2, y2, c.radius, c.start, c.sweep);
        };
        // The whole arc touches the window's top side or lies inside it.
        EXPECT_EQ(args(ArcCrossesWindow, window.get()), c.crosses || c.inside) << c.what;
        EXPECT_EQ(args(ArcInsideWindow, window.get()), c.inside) << c.what;
        auto below = World(16, {95});
        EXPECT_EQ(args(ArcBelowLine, below.get()), c.inside) << c.what;
    }
    // The circle crosses the line, the arc's intermediate points do not.
    auto below = World(16, {50});
    EXPECT_EQ(ArcBelowLine(below.get(), 0, 0, -100, 0, 100, 0, 100, 180, 180), 1);
    auto above = World(15, {150});
    EXPECT_EQ(ArcAboveLine(above.get(), 0, 0, 100, 0, -100, 0, 100, 0, 180), 0); // the top lies below
}

TEST_F(PickTest, TrueTypeBaselinesDoubleTheApertureAndRestoreIt)
{
    // A 100-pixel baseline centred on device (500, 500).
    auto sel = Pick(560, 505, 3);
    EXPECT_EQ(HitTestTrueTypeText(sel.get(), 500, WorldY(500), 0, 100, 2, nullptr), 0); // beyond its end
    auto near = Pick(520, 505, 3);
    int32_t distance = -1;
    EXPECT_EQ(HitTestTrueTypeText(near.get(), 500, WorldY(500), 0, 100, 2, &distance), 1);
    EXPECT_EQ(distance, 5);
    EXPECT_EQ(near->GetPixelAperture(), 3);
    EXPECT_EQ(HitTestTrueTypeText(near.get(), 500, WorldY(500), 0, 100, 1, nullptr), 1); // starts at the point
    EXPECT_EQ(HitTestTrueTypeText(near.get(), 500, WorldY(500), 0, 100, 3, nullptr), 0); // ends at it
    EXPECT_EQ(HitTestTrueTypeText(near.get(), 500, WorldY(500), 0, 0, 1, nullptr), 0);   // never measured
}

TEST_F(PickTest, StrokeBaselinesDoubleTheApertureOnlyForThePointPick)
{
    // Height 30 (characters of 27 pixels), four of them from device (500, 500), centred: the
    // baseline runs from x 446 to 554.
    auto near = Pick(550, 505, 3);
    int32_t distance = -1;
    EXPECT_EQ(HitTestStrokeText(near.get(), 500, WorldY(500), 30, 0, 4, 2, &distance), 1);
    EXPECT_EQ(distance, 5);
    EXPECT_EQ(near->GetPixelAperture(), 3);
    EXPECT_EQ(HitTestStrokeText(near.get(), 500, WorldY(500), 30, 0, 4, 3, nullptr), 0); // ends at 500
    auto beyond = Pick(560, 500, 3);
    EXPECT_EQ(HitTestStrokeText(beyond.get(), 500, WorldY(500), 30, 0, 4, 2, nullptr), 0);
    EXPECT_EQ(HitTestStrokeText(nullptr, 500, WorldY(500), 30, 0, 4, 2, nullptr), 0);
    // The window and line tests take the baseline as it is.
    EXPECT_EQ(StrokeTextInsideWindow(World(12, {440, 3400, 560, 3600}).get(), 500, WorldY(500), 30, 0, 4, 2), 1);
    EXPECT_EQ(StrokeTextInsideWindow(World(12, {450, 3400, 560, 3600}).get(), 500, WorldY(500), 30, 0, 4, 2), 0);
    EXPECT_EQ(StrokeTextCrossesWindow(World(11, {550, 3400, 560, 3600}).get(), 500, WorldY(500), 30, 0, 4, 2), 1);
    EXPECT_EQ(StrokeTextCrossesWindow(World(11, {556, 3400, 560, 3600}).get(), 500, WorldY(500), 30, 0, 4, 2), 0);
    EXPECT_EQ(StrokeTextLeftOfLine(World(17, {554}).get(), 500, WorldY(500), 30, 0, 4, 2), 1);
    EXPECT_EQ(StrokeTextLeftOfLine(World(17, {553}).get(), 500, WorldY(500), 30, 0, 4, 2), 0);
    EXPECT_EQ(StrokeTextRightOfLine(World(18, {446}).get(), 500, WorldY(500), 30, 0, 4, 2), 1);
    EXPECT_EQ(StrokeTextAboveLine(World(15, {3500}).get(), 500, WorldY(500), 30, 90, 4, 1), 1);
    EXPECT_EQ(StrokeTextBelowLine(World(16, {3500}).get(), 500, WorldY(500), 30, 90, 4, 1), 0);
}

namespace
{
// A segment entity of the content of a sub-drawing: it tests itself as the segment does.
class WindowSegment : public CBdd
{
public:
    WindowSegment(float x1, float y1, float x2, float y2) : CBdd(1), m_x1(x1), m_y1(y1), m_x2(x2), m_y2(y2) {}
    int32_t Draw(CDC*, CEG*, int32_t mode, CSelect* sel) override
    {
        int32_t hit = 0;
        int32_t distance = 0;
        switch (mode)
        {
        case 10:
            hit = HitTestSegment(sel, m_x1, m_y1, m_x2, m_y2, &distance);
            break;
        case 11:
            hit = SegmentCrossesWindow(sel, m_x1, m_y1, m_x2, m_y2, nullptr);
            break;
        case 12:
            hit = BoxInsideWindow(sel, m_x1, m_y1, m_x2, m_y2, nullptr);
            break;
        case 13:
            hit = !BoxInsideWindow(sel, m_x1, m_y1, m_x2, m_y2, nullptr);
            break;
        case 15:
            hit = SegmentAboveLine(sel, m_x1, m_y1, m_x2, m_y2);
            break;
        default:
            return 0;
        }
        if (hit)
            sel->AddEntity(this, distance);
        return 1;
    }

private:
    float m_x1, m_y1, m_x2, m_y2;
};
} // namespace

TEST_F(PickTest, SubDrawingsAskTheirContent)
{
    CSuperBase content;
    auto inside = World(12, {0, 0, 100, 100});
    EXPECT_EQ(SousDessinInsideWindow(&engine, inside.get(), &content), 0); // nothing to be inside
    content.AddEntity(new WindowSegment(10, 10, 20, 20));
    content.AddEntity(new WindowSegment(30, 30, 40, 90));
    EXPECT_EQ(SousDessinInsideWindow(&engine, inside.get(), &content), 1);
    EXPECT_EQ(inside->GetCount(), 0); // the criterion's own list is left alone
    auto touching = World(11, {0, 0, 35, 35});
    EXPECT_EQ(SousDessinCrossesWindow(&engine, touching.get(), &content), 1);
    auto apart = World(11, {200, 200, 300, 300});
    EXPECT_EQ(SousDessinCrossesWindow(&engine, apart.get(), &content), 0);
    auto above = World(15, {5});
    EXPECT_EQ(SousDessinAboveLine(&engine, above.get(), &content), 1);

    content.AddEntity(new WindowSegment(50, 50, 150, 50)); // out through the right side
    EXPECT_EQ(SousDessinInsideWindow(&engine, inside.get(), &content), 0);

    auto pick = Pick(15, 4000 - 15, 2);
    EXPECT_EQ(HitTestSousDessin(&engine, pick.get(), &content), 1);
    auto miss = Pick(15, 4000 - 30, 2);
    EXPECT_EQ(HitTestSousDessin(&engine, miss.get(), &content), 0);
    EXPECT_EQ(HitTestSousDessin(nullptr, pick.get(), &content), 0);
}
