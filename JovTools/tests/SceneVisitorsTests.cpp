/*
 * Runs the scene visitors over small designs from SceneDesign and checks what each one collects,
 * reports or clears. A test places its solids, builds a visitor on the design's strategy where it
 * needs one, passes it to ProcessVisitor and reads the result from the visitor, the listener or
 * the renderer. Several visitors are run twice or after a change of step, since a run must not
 * carry over results from the one before.
 */
#include "SceneDesign.h"

#include <JovTools/JovVisitorBoundingBox3D.h>
#include <JovTools/JovVisitorClearCache.h>
#include <JovTools/JovVisitorDrawing2DEdges.h>
#include <JovTools/JovVisitorDrawing2DTriangles.h>
#include <JovTools/JovVisitorTreeBuilder.h>

#include <JovFactory/JovAssemblyListener.h>
#include <JovFactory/JovFactoryListener.h>
#include <JovFactory/JovFilter.h>

#include <TestSupport/RecordingGraphics.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using JovEntities::JovFilter;
using SceneDesign::At;

const Aff_transformation_3 kIdentity(CGAL::IDENTITY);

TEST(Drawing2DEdges, BoardEdgesComeFirstThenThreeSidesPerTriangle)
{
    SceneDesign::Design d;
    // The cube is placed before the board, yet the board's edges are expected first: the order
    // follows the kind of shape, not the order of placement.
    d.Place(d.Cube("cube"), "cube_0", {At(100, 0, 0)});
    d.Place(d.Board("board"), "board_0");
    JovTools::JovVisitorDrawing2DEdges edges(&d.strategy, Aff_transformation_3(CGAL::TRANSLATION, Vector_3(0, 5, 0)));
    d.design.ProcessVisitor(&edges, JovFilter());
    const std::vector<Segment_2> segments = edges.GetSegments();
    // Four outline edges of the board and 36 triangle sides of the cube. Asserted, because the
    // loops below rely on the boundary at index 4.
    ASSERT_EQ(segments.size(), 4u + 3u * 12u);
    // The board's outline, shifted by the visitor's transformation.
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_LE(segments[i].source().x(), 10.0 + 1e-9);
        EXPECT_GE(segments[i].source().y(), 5.0 - 1e-9);
    }
    // The cube's triangles, placed by the solid at x = 100 and then by the visitor.
    for (size_t i = 4; i < segments.size(); ++i)
    {
        EXPECT_GE(segments[i].source().x(), 100.0);
        // The cube's y range of 0 to 1 is moved by 5, so its points lie between 5 and 6.
        EXPECT_GE(segments[i].source().y(), 5.0);
        EXPECT_LE(segments[i].source().y(), 6.0);
    }
    // A rerun starts afresh.
    d.design.ProcessVisitor(&edges, JovFilter());
    // Segments left over from the first run would make this 80 instead of 40.
    EXPECT_EQ(edges.GetSegments().size(), segments.size());
}

TEST(Drawing2DTriangles, OtherShapesHaveEveryEdgeDrawn)
{
    SceneDesign::Design d;
    d.Place(d.Cube("cube"), "cube_0");
    d.Place(d.Board("board"), "board_0");
    JovTools::JovVisitorDrawing2DTriangles triangles(&d.strategy, kIdentity);
    d.design.ProcessVisitor(&triangles, JovFilter());
    const std::vector<CGAL::Triangle_3Edges> all = triangles.GetTriangles();
    // There have to be triangles beyond the cube's 12, or the loop over the board would have
    // nothing to look at.
    ASSERT_GT(all.size(), 12u);
    for (size_t i = 0; i < 12; ++i)
        EXPECT_TRUE(all[i].edge(0) && all[i].edge(1) && all[i].edge(2)) << i;
    // The board's triangles follow; not every mesh edge of a face is drawn.
    bool someHidden = false;
    // A rectangular face has to be cut into triangles, and the cut is not part of its outline. One
    // triangle with an edge switched off is enough here.
    for (size_t i = 12; i < all.size(); ++i)
        someHidden = someHidden || !(all[i].edge(0) && all[i].edge(1) && all[i].edge(2));
    EXPECT_TRUE(someHidden);
}

TEST(BoundingBox3D, UnionOfTheSolidsUnderTheStrategy)
{
    SceneDesign::Design d;
    JovTools::JovVisitorBoundingBox3D empty(&d.strategy);
    d.design.ProcessVisitor(&empty, JovFilter());
    // Without solids there is no box at all, which callers have to test before they use getBox.
    EXPECT_FALSE(empty.isValid());
    // The strategy is initialized with the visited factory even when there is nothing to measure.
    EXPECT_EQ(d.strategy.initializedFor, &d.design);

    const JovEntities::JovShape* cube = d.Cube("cube");
    // Each solid gets two positions, for step 0 and step 1.
    d.Place(cube, "a", {At(0, 0, 0), At(10, 0, 0)});
    d.Place(cube, "b", {At(-3, 2, 1), At(0, 0, 0)});
    JovTools::JovVisitorBoundingBox3D box(&d.strategy);
    d.design.ProcessVisitor(&box, JovFilter());
    ASSERT_TRUE(box.isValid());
    // At step 0 solid a fills 0 to 1 on each axis, and b fills x -3 to -2, y 2 to 3, z 1 to 2.
    // Their union runs from (-3, 0, 0) to (1, 3, 2).
    EXPECT_EQ(box.getBox(), Bbox_3(-3, 0, 0, 1, 3, 2));

    d.strategy.step = 1;
    d.design.ProcessVisitor(&box, JovFilter());
    // Now a stands at x 10 to 11 and b at the origin. The same visitor is used again, so a minimum
    // x of -3 here would mean that the old box was kept.
    EXPECT_EQ(box.getBox(), Bbox_3(0, 0, 0, 11, 1, 1));

    JovTools::JovVisitorBoundingBox3D noStrategy(nullptr);
    d.design.ProcessVisitor(&noStrategy, JovFilter());
    // Both solids are still placed, but without a strategy the visitor gives no box.
    EXPECT_FALSE(noStrategy.isValid());
}

// Takes both listener roles and writes to one list, which makes the order between shapes,
// assemblies and solids visible. Callbacks with an empty body leave no trace in it.
class TreeListener : public JovEntities::JovFactoryListener, public JovEntities::JovAssemblyListener
{
public:
    void OnAttached(JovEntities::JovFactory*) override {}
    void OnShapeAdded(JovEntities::JovFactory*, JovEntities::JovShape* shape) override
    {
        events.push_back("shape " + shape->GetName());
    }
    void OnAssemblyAdded(JovEntities::JovFactory*, JovEntities::JovAssembly* assembly) override
    {
        events.push_back("assembly " + assembly->GetName());
    }
    void OnFactoryDestroyed(JovEntities::JovFactory*) override {}
    void OnEntityRemoved(JovEntities::JovFactory*, JovEntities::JovEntity*) override {}
    void OnAssemblyRemoved(JovEntities::JovFactory*, JovEntities::JovAssembly*) override {}
    void OnNameChanged(JovEntities::JovFactory*, JovEntities::JovEntity*) override {}
    void OnModifications(JovEntities::JovFactory*) override {}
    void OnSolidAdded(JovEntities::JovAssembly* assembly, JovEntities::JovSolid* solid) override
    {
        events.push_back("solid " + solid->GetName() + " in " + assembly->GetName());
    }
    void OnStepAdded(const unsigned int&, const unsigned int&) override {}
    void OnStepRemoved(const unsigned int&, const unsigned int&) override {}
    std::vector<std::string> events;
};

TEST(TreeBuilder, ReplaysShapesThenEachAssemblyWithItsSolids)
{
    SceneDesign::Design d;
    const JovEntities::JovShape* cube = d.Cube("cube");
    d.Cube("spare");
    d.Place(cube, "first");
    d.Place(cube, "second");
    // A loose segment is part of the visited design too, but the listener has nothing to record
    // for it.
    d.design.CreateNewSegment(1, d.design.GetGroupById(0), Point_2(0, 0), Point_2(1, 1));
    TreeListener listener;
    JovTools::JovVisitorTreeBuilder builder(&listener, &listener);
    d.design.ProcessVisitor(&builder, JovFilter());
    const std::string assembly = "assembly " + d.assembly->GetName();
    // The assembly's own shape is a shape of the design too.
    std::vector<std::string> shapes(listener.events.begin(), listener.events.end() - 3);
    EXPECT_EQ(std::count(shapes.begin(), shapes.end(), "shape cube"), 1);
    EXPECT_EQ(std::count(shapes.begin(), shapes.end(), "shape spare"), 1);
    // One assembly and its two solids make up the last three events, with the solids in the order
    // they were placed. Whatever comes before belongs to the shapes.
    const std::vector<std::string> tail(listener.events.end() - 3, listener.events.end());
    // Each solid comes with the assembly that lists it.
    const std::string in = " in " + d.assembly->GetName();
    EXPECT_EQ(tail, (std::vector<std::string>{assembly, "solid first" + in, "solid second" + in}));

    TreeListener factoryOnly;
    JovTools::JovVisitorTreeBuilder withoutAssemblyListener(&factoryOnly, nullptr);
    d.design.ProcessVisitor(&withoutAssemblyListener, JovFilter());
    // Without an assembly listener the two solid events drop out, while the assembly is still
    // reported, now as the last event.
    EXPECT_EQ(factoryOnly.events.back(), assembly);
    EXPECT_EQ(factoryOnly.events.size(), listener.events.size() - 2);
}

TEST(ClearCache, EmptiesTheDisplayCachesOfEveryShape)
{
    SceneDesign::Design d;
    JovEntities::JovShapeTessellated* cube = d.Cube("cube");
    TestSupport::RecordingGraphics renderer;
    cube->Draw(&renderer, &d.strategy, kIdentity, nullptr);
    // Drawing has to fill the caches first; otherwise the zero after the visit would prove
    // nothing.
    ASSERT_GT(renderer.Stats().alive, 0);
    JovTools::JovVisitorClearCache clear;
    d.design.ProcessVisitor(&clear, JovFilter());
    EXPECT_EQ(renderer.Stats().alive, 0);
}
} // namespace
