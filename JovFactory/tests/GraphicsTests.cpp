/*
 * Checks how timer listeners turn steps into a time fraction, how picking arguments are copied,
 * and which state a renderer starts with and hands on. The two small helper classes stand in for
 * real clients: one counts ticks, the other answers a selection query. State set on one object is
 * read back through another, so the tests cover copying and registration as well as plain getters.
 */
#include "FactoryTestKinds.h"

#include <JovFactory/JovConditionIs2D.h>
#include <JovFactory/JovGraphics.h>
#include <JovFactory/TimerNotifier.h>

#include <TestSupport/RecordingGraphics.h>

#include <gtest/gtest.h>

using namespace JovEntities;
using TestSupport::RecordingGraphics;

namespace
{
class Ticks : public TimerListener
{
public:
    void OnTimerTick() override { ++count; }
    int count = 0;
};

// Reports face 3 as selected whatever the shape, which tells it apart from the renderer's own
// context, where face 3 is not selected.
class PickedFace : public JovDrawingContext
{
public:
    bool IsFaceSelected(const JovShapeFoldable*, const int& faceId) const override { return faceId == 3; }
};
} // namespace

TEST(TimerListener, TimeIsTheUnclampedFractionOfTheRange)
{
    struct Case
    {
        int step, first, last;
        double time;
    };
    // The time is (step - first) / (last - first), so 4 in 2..6 gives 2 / 4 = 0.5 and steps
    // outside the range go below 0 or above 1. An empty or reversed range gives 0 instead of a
    // division.
    const Case cases[] = {{25, 0, 100, 0.25}, {150, 0, 100, 1.5}, {-10, 0, 100, -0.1},
                          {5, 3, 3, 0.0},     {5, 9, 3, 0.0},     {4, 2, 6, 0.5}};
    for (const Case& c : cases)
    {
        Ticks t;
        t.SetStep(c.step, c.first, c.last);
        EXPECT_DOUBLE_EQ(t.GetTime(), c.time) << c.step << " in " << c.first << ".." << c.last;
        EXPECT_EQ(t.count, 1);
    }
}

TEST(TimerNotifier, TicksEachRegisteredListenerOnce)
{
    TimerNotifier notifier;
    Ticks a, b, stranger;
    notifier.AddListener(&a);
    // Registering twice must not double the ticks: one SetStep below still counts 1 for a.
    notifier.AddListener(&a);
    notifier.AddListener(&b);
    notifier.RemoveListener(&stranger);
    notifier.SetStep(2, 0, 4);
    EXPECT_EQ(a.count, 1);
    EXPECT_EQ(b.count, 1);
    EXPECT_DOUBLE_EQ(b.GetTime(), 0.5);
    notifier.RemoveListener(&a);
    notifier.SetStep(4, 0, 4);
    EXPECT_EQ(a.count, 1);
    EXPECT_EQ(b.count, 2);
}

TEST(JovGraphicsArguments, NamesPerHitAndDeepFilterCopies)
{
    JovGraphicsArguments none;
    EXPECT_EQ(none.GetNoNames(), 1);
    EXPECT_TRUE(none.GetEntityFilter().Accept(nullptr));
    JovGraphicsArguments faces(JovFilter(new JovConditionIs2D()), JovGraphicsArguments::SUBENTITY_FACE);
    // A hit carries one name for the entity and a second once sub-entities are asked for; a
    // different mask does not add more.
    EXPECT_EQ(faces.GetNoNames(), 2);
    faces.SetSubEntities(6);
    EXPECT_EQ(faces.GetNoNames(), 2);

    RecordingGraphics g;
    {
        JovGraphicsArguments temporary(JovFilter(new JovConditionIs2D()), 1);
        g.SetPickingArguments(temporary);
    }
    // The renderer holds its own tree: the temporary's is gone.
    FactoryTests::TestShape shape(1, nullptr);
    // A default filter accepts even null, so this refusal shows that the 2D condition survived the
    // temporary.
    EXPECT_FALSE(g.GetPickingFilter().Accept(&shape));
    EXPECT_TRUE(g.IsVisible(JovGraphicsArguments::SUBENTITY_FACE));
    EXPECT_EQ(g.GetVisibleSubEntities(), 1);
}

TEST(JovGraphics, FreshRendererDefaultsAndCopies)
{
    RecordingGraphics g;
    EXPECT_TRUE(g.ModeIs3DSolid());
    EXPECT_FALSE(g.ModeIs3DSolidWEdges() || g.ModeIs3DWireframe() || g.ModeIs3DHiddenEdges());
    EXPECT_TRUE(g.IsRenderingMode(JovGraphics::RenderingNormal));
    EXPECT_FALSE(g.IsFoldShown() || g.IsBoundingBoxShown() || g.IsTrihedronShown() || g.GetAntiAliasing());
    EXPECT_EQ(g.GetHighlightHandle(), -1);
    const JovDrawingContext* own = g.GetDrawingContext();
    ASSERT_NE(own, nullptr);
    EXPECT_FALSE(own->IsFaceSelected(nullptr, 3) || own->IsFaceHighlighted(nullptr, 3));

    PickedFace picked;
    g.SetDrawingContext(&picked);
    EXPECT_TRUE(g.GetDrawingContext()->IsFaceSelected(nullptr, 3));
    // Null brings back the renderer's own context, so GetDrawingContext does not return null here.
    g.SetDrawingContext(nullptr);
    EXPECT_EQ(g.GetDrawingContext(), own);

    g.SetDrawingMode(JovGraphics::Mode3DHiddenEdges);
    g.SetRenderingMode(JovGraphics::RenderingPickBoth);
    g.ShowBoundingBox(true, false);
    g.ShowTrihedron(true);
    g.SetHighlightHandle(7);
    RecordingGraphics copy;
    // The cast selects the assignment of JovGraphics, so just the base class state is copied and
    // not what the recording class adds.
    static_cast<JovGraphics&>(copy) = g;
    EXPECT_TRUE(copy.ModeIs3DHiddenEdges());
    EXPECT_TRUE(copy.IsRenderingMode(JovGraphics::RenderingPickBoth));
    EXPECT_TRUE(copy.IsBoundingBoxShown() && copy.IsTrihedronShown());
    EXPECT_EQ(copy.GetHighlightHandle(), 7);
}
