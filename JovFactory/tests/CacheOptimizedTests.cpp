/*
 * Checks how a drawable object keeps a set of recorded caches for each renderer and replays them
 * instead of drawing again. A small test object logs a message and counts its runs for each manner
 * of drawing, while the recording renderer logs the replays and counts the caches created and
 * still alive. Comparing the two tells recording from replay. The tests go from reuse and the
 * display of edges to lifetimes: renderer or object destroyed first, copies, and a recording that
 * fails midway.
 */
#include "FactoryTestKinds.h"

#include <JovFactory/JovCacheOptimized.h>
#include <JovFactory/JovSolid.h>

#include <TestSupport/RecordingGraphics.h>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using namespace JovEntities;
using FactoryTests::CountingFactory;
using FactoryTests::TestShape;
using TestSupport::RecordingGraphics;
using Strings = std::vector<std::string>;

namespace
{
// Draws one message per manner and counts how often each drawing routine ran.
class Drawable : public JovCacheOptimized
{
public:
    void DrawSolid(JovGraphics* g, const JovEntity3D*) const override
    {
        ++solid;
        g->DrawMessage("solid");
    }
    void DrawWireframe(JovGraphics* g, const JovEntity3D*) const override
    {
        ++wire;
        g->DrawMessage("wire");
    }
    void DrawFlat(JovGraphics* g, const JovEntity3D*) const override
    {
        // Counts and logs before throwing, so the failure comes in the middle of a recording.
        ++flat;
        g->DrawMessage("flat");
        if (failFlat)
            throw std::runtime_error("Not implemented!");
    }
    mutable int solid = 0, wire = 0, flat = 0;
    bool failFlat = false;
};

const JovGraphics::enuDrawingMode Solid = JovGraphics::Mode3DSolid;
} // namespace

TEST(JovCacheOptimized, FirstDrawRecordsAllModesLaterDrawsReplay)
{
    RecordingGraphics g;
    Drawable object;
    object.DrawOptimized(&g, nullptr, Solid, false);
    EXPECT_EQ(object.solid + object.wire + object.flat, 3);
    // Three routines run but four caches are made; in this test 1 is replayed for solid, 3 for
    // wire and 4 for flat.
    EXPECT_EQ(g.Stats().created, 4);
    // Recording goes into the caches; only the replay of the solid cache reaches the log.
    EXPECT_EQ(g.Calls(), (Strings{"CallList(1)", "DrawMessage(solid)"}));

    g.ClearCalls();
    const struct
    {
        JovGraphics::enuDrawingMode mode;
        Strings calls;
    } cases[] = {
        {JovGraphics::Mode3DSolidWEdges,
         {"CallList(1)", "DrawMessage(solid)", "SetPen(0,1,0)", "CallList(3)", "DrawMessage(wire)"}},
        {JovGraphics::Mode3DWireframe, {"CallList(3)", "DrawMessage(wire)"}},
        {JovGraphics::Mode3DHiddenEdges, {"CallList(4)", "DrawMessage(flat)"}},
        {static_cast<JovGraphics::enuDrawingMode>(7), {}},
    };
    for (const auto& c : cases)
    {
        object.DrawOptimized(&g, nullptr, c.mode, false);
        EXPECT_EQ(g.Calls(), c.calls) << c.mode;
        g.ClearCalls();
    }
    EXPECT_EQ(object.solid + object.wire + object.flat, 3);
    EXPECT_EQ(g.Stats().created, 4);

    // The last argument forces a new recording: the count of created caches goes from 4 to 8, and
    // the first four are released.
    object.DrawOptimized(&g, nullptr, JovGraphics::Mode3DWireframe, true);
    EXPECT_EQ(object.wire, 2);
    EXPECT_EQ(g.Stats().created, 8);
    EXPECT_EQ(g.Stats().alive, 4);
}

TEST(JovCacheOptimized, SelectionAndImportedMeshesDecideTheEdges)
{
    CountingFactory factory;
    TestShape tessellated(1, &factory, JovEntity::CODE_SHAPE_TESSELLATED);
    TestShape asset(2, &factory, JovEntity::CODE_SHAPE_ASSET);
    JovSolid solid(3, &tessellated, 0, &factory);
    JovSolid meshSolid(4, &asset, 0, &factory);
    solid.SetSelected(true);
    meshSolid.SetSelected(true);

    RecordingGraphics g;
    Drawable object;
    object.DrawOptimized(&g, &solid, Solid, false);
    EXPECT_EQ(g.Calls(),
              (Strings{"CallList(1)", "DrawMessage(solid)", "SetPen(0,1,0)", "CallList(3)", "DrawMessage(wire)"}));
    g.ClearCalls();
    // Selection is read at each draw, so the edges go away without a new recording.
    solid.SetSelected(false);
    object.DrawOptimized(&g, &solid, Solid, false);
    EXPECT_EQ(g.Calls(), (Strings{"CallList(1)", "DrawMessage(solid)"}));

    // For a solid of an asset shape, neither being selected nor the mode with edges brings the
    // edges out.
    for (JovGraphics::enuDrawingMode mode : {JovGraphics::Mode3DSolid, JovGraphics::Mode3DSolidWEdges})
    {
        g.ClearCalls();
        object.DrawOptimized(&g, &meshSolid, mode, false);
        EXPECT_EQ(g.Calls(), (Strings{"CallList(1)", "DrawMessage(solid)"})) << mode;
    }
}

TEST(JovCacheOptimized, RenderersWithoutCachesGetNothingReplayed)
{
    RecordingGraphics g;
    g.SetCachesEnabled(false);
    Drawable object;
    object.DrawOptimized(&g, nullptr, JovGraphics::Mode3DSolidWEdges, false);
    // The pen for the edges is set outside the caches, so it is all that is left; the drawing
    // routines are not called directly instead.
    EXPECT_EQ(g.Calls(), (Strings{"SetPen(0,1,0)"}));
    EXPECT_EQ(object.solid, 0);
}

TEST(JovCacheOptimized, TwoRenderersAndARendererDestroyedFirst)
{
    auto first = std::make_unique<RecordingGraphics>();
    RecordingGraphics second;
    Drawable a, b;
    a.DrawOptimized(first.get(), nullptr, Solid, false);
    b.DrawOptimized(first.get(), nullptr, Solid, false);
    a.DrawOptimized(&second, nullptr, Solid, false);
    EXPECT_EQ(second.Stats().alive, 4);

    // Clears the caches of a in both renderers: the first goes from 8 to the 4 of b, the second
    // from 4 to 0.
    a.ClearCache();
    EXPECT_EQ(first->Stats().alive, 4);
    EXPECT_EQ(second.Stats().alive, 0);

    first.reset(); // takes its caches out of b; a holds none of it any more
    EXPECT_EQ(b.solid, 1);

    // Drawing again with the surviving renderer records afresh, the other renderer is forgotten.
    b.DrawOptimized(&second, nullptr, Solid, false);
    EXPECT_EQ(b.solid, 2);
    a.DrawOptimized(&second, nullptr, Solid, false);
    // Recorded once for the first renderer, once for the second, and once more after the clearing.
    EXPECT_EQ(a.solid, 3);
    EXPECT_EQ(second.Stats().alive, 8);
}

TEST(JovCacheOptimized, ObjectDestroyedBeforeTheRenderer)
{
    RecordingGraphics g;
    {
        Drawable object;
        object.DrawOptimized(&g, nullptr, Solid, false);
        EXPECT_EQ(g.Stats().alive, 4);
    }
    EXPECT_EQ(g.Stats().alive, 0);
    // A copy starts without caches and never shares them.
    Drawable source;
    source.DrawOptimized(&g, nullptr, Solid, false);
    Drawable copy(source);
    copy.DrawOptimized(&g, nullptr, Solid, false);
    // The copy takes over the counter, 1, but no caches, so its first draw records and makes it 2.
    EXPECT_EQ(copy.solid, source.solid + 1);
    // Assignment drops the caches the copy had made and takes none from the source, so 8 go down
    // to the source's 4.
    copy = source;
    EXPECT_EQ(g.Stats().alive, 4);
}

TEST(JovCacheOptimized, FailedRecordingLeavesNoDanglingEntry)
{
    auto g = std::make_unique<RecordingGraphics>();
    {
        Drawable object;
        object.failFlat = true;
        // One failing manner discards the whole set, and the exception reaches the caller.
        EXPECT_THROW(object.DrawOptimized(g.get(), nullptr, Solid, false), std::runtime_error);
        EXPECT_EQ(g->Stats().alive, 0);
    }
    g.reset(); // would touch the destroyed object if it were still listed
}
