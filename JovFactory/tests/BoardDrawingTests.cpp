// Drawing a folded board into a recording renderer: transformation and name stacks, folds drawn
// once, cached and direct drawing, selection outlines.
#include "BoardFixture.h"

#include <JovFactory/JovDrawingContext.h>
#include <JovFactory/JovFaceVisitorDrawingNonOptimized.h>
#include <JovFactory/JovFaceVisitorDrawingOptimized.h>
#include <JovFactory/JovStrategyFoldStatus.h>

#include <TestSupport/RecordingGraphics.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace JovEntities;
using TestSupport::RecordingGraphics;

namespace
{
// Marks one face as selected by its id alone; the shape argument is ignored.
class SelectedFace : public JovDrawingContext
{
public:
    explicit SelectedFace(int id) : _id(id) {}
    bool IsFaceSelected(const JovShapeFoldable*, const int& faceId) const override { return faceId == _id; }

private:
    int _id;
};

std::size_t Count(const RecordingGraphics& renderer, const std::string& call)
{
    const std::vector<std::string>& calls = renderer.Calls();
    return static_cast<std::size_t>(std::count(calls.begin(), calls.end(), call));
}

// Every pop has its push before it, and nothing is left pushed.
void ExpectBalanced(const RecordingGraphics& renderer)
{
    int transformations = 0, names = 0;
    for (const std::string& call : renderer.Calls())
    {
        // Checking the depth after each call catches what the final sums would miss: a pop
        // followed by a push ends at 0 but passes through -1.
        transformations += call == "PushTransformation()" ? 1 : call == "PopTransformation()" ? -1 : 0;
        names += call.rfind("PushName(", 0) == 0 ? 1 : call == "PopName()" ? -1 : 0;
        ASSERT_GE(transformations, 0);
        ASSERT_GE(names, 0);
    }
    EXPECT_EQ(transformations, 0);
    EXPECT_EQ(names, 0);
}

struct DrawnBoard : BoardTests::ThreePanelBoard
{
    // Clearing the log right before drawing limits it to this one draw, while the cache statistics
    // go on adding up over several draws. The null at the end means the shape is drawn outside a
    // container.
    void Draw(JovGraphics::enuDrawingMode drawing, JovGraphics::enuRenderingMode rendering)
    {
        renderer.SetDrawingMode(drawing);
        renderer.SetRenderingMode(rendering);
        renderer.ClearCalls();
        shape->Draw(&renderer, &strategy, Aff_transformation_3(CGAL::IDENTITY), nullptr);
    }

    JovStrategyFoldStatus strategy{1.0};
    // Members are destroyed before the base part, so the renderer goes while the shape it has
    // drawn still exists.
    RecordingGraphics renderer;
};
} // namespace

TEST(BoardDrawing, StacksStayBalancedAndNamesArePushedInPickingPassesOnly)
{
    const JovGraphics::enuDrawingMode drawingModes[] = {JovGraphics::Mode3DSolid, JovGraphics::Mode3DSolidWEdges,
                                                        JovGraphics::Mode3DWireframe, JovGraphics::Mode3DHiddenEdges};
    const struct
    {
        JovGraphics::enuRenderingMode mode;
        // Expected number of pushed names: one for each of the three faces when sub-entities are
        // picked, alone or together with entities, and none otherwise.
        std::size_t names;
    } renderingModes[] = {{JovGraphics::RenderingNormal, 0},
                          {JovGraphics::RenderingPickSubEntities, 3},
                          {JovGraphics::RenderingPickEntities, 0},
                          {JovGraphics::RenderingPickBoth, 3},
                          {JovGraphics::RenderingShadow, 0}};
    for (const auto drawing : drawingModes)
        for (const auto& rendering : renderingModes)
        {
            SCOPED_TRACE(::testing::Message() << "drawing " << drawing << ", rendering " << rendering.mode);
            // A fresh board for each combination keeps caches recorded in an earlier one from
            // hiding a drawing path.
            DrawnBoard board;
            SelectedFace selected(2);
            board.renderer.SetDrawingContext(&selected);
            board.Draw(drawing, rendering.mode);
            ExpectBalanced(board.renderer);
            EXPECT_EQ(Count(board.renderer, "PushTransformation()"), 3u);
            EXPECT_EQ(board.renderer.CallsStartingWith("PushName(").size(), rendering.names);
            if (rendering.names > 0)
            {
                // The walk starts at the anchored face, whose id is 1.
                EXPECT_EQ(board.renderer.CallsStartingWith("PushName(").front(), "PushName(1)");
            }
        }
}

TEST(BoardDrawing, EachFoldIsDrawnOnceByTheFaceReachedFirst)
{
    DrawnBoard board;
    board.renderer.ShowFolds(true);
    // The normal pass replays caches and the shadow pass draws directly; in both, a fold shared by
    // two faces has to come out once.
    for (const auto rendering : {JovGraphics::RenderingNormal, JovGraphics::RenderingShadow})
    {
        SCOPED_TRACE(rendering);
        board.Draw(JovGraphics::Mode3DSolid, rendering);
        // The fold lines on the interior side of the board, in the frame of the face that draws them.
        EXPECT_EQ(Count(board.renderer, "DrawSegment3D(10,0,0,10,10,0)"), 1u);
        EXPECT_EQ(Count(board.renderer, "DrawSegment3D(20,0,0,20,10,0)"), 1u);
        // Two folds of 20 triangles each; a fold drawn from both of its faces would bring the
        // count above 40.
        EXPECT_EQ(board.renderer.CallsStartingWith("DrawTriangle").size(), 2u * 20u);
    }
    // Wireframe: the cached drawing draws no fold.
    board.renderer.ShowFolds(false);
    board.Draw(JovGraphics::Mode3DWireframe, JovGraphics::RenderingNormal);
    EXPECT_TRUE(board.renderer.CallsStartingWith("DrawTriangle").empty());
    EXPECT_EQ(Count(board.renderer, "SetPen(0,1,0)"), 3u) << "black pen before each face";
}

TEST(BoardDrawing, CachesAreRebuiltOnlyAfterAModification)
{
    DrawnBoard board;
    board.Draw(JovGraphics::Mode3DSolid, JovGraphics::RenderingNormal);
    // The first draw fills the caches for all four drawing modes, not just the solid one asked
    // for: 3 faces times 4 gives 12.
    const int perDraw = board.renderer.Stats().created;
    EXPECT_EQ(perDraw, 3 * 4) << "one cache per face and drawing mode";
    EXPECT_FALSE(board.shape->IsModified());
    board.Draw(JovGraphics::Mode3DSolid, JovGraphics::RenderingNormal);
    EXPECT_EQ(board.renderer.Stats().created, perDraw);
    EXPECT_EQ(board.renderer.CallsStartingWith("CallList(").size(), 3u);

    // The new thickness marks the shape modified, so the next draw builds 12 more caches, 24 in
    // total. With 12 still alive, the old set was released and not left behind in the renderer.
    board.shape->SetThickness(2.0);
    board.Draw(JovGraphics::Mode3DSolid, JovGraphics::RenderingNormal);
    EXPECT_EQ(board.renderer.Stats().created, 2 * perDraw);
    EXPECT_EQ(board.renderer.Stats().alive, perDraw);
    board.Draw(JovGraphics::Mode3DSolid, JovGraphics::RenderingNormal);
    EXPECT_EQ(board.renderer.Stats().created, 2 * perDraw);

    // The shadow pass draws directly.
    board.Draw(JovGraphics::Mode3DSolid, JovGraphics::RenderingShadow);
    EXPECT_TRUE(board.renderer.CallsStartingWith("CallList(").empty());
    EXPECT_EQ(board.renderer.CallsStartingWith("DrawMesh(").size(), 3u * 4u);
    EXPECT_EQ(board.renderer.Stats().created, 2 * perDraw);
}

TEST(BoardDrawing, SelectedFaceGetsARedOutline)
{
    const struct
    {
        JovGraphics::enuDrawingMode mode;
        bool shadow;
        // Red pens are counted to find outlines, one for the one selected face. The 40 triangles
        // are the two folds at 20 each, drawn here without ShowFolds being called; wireframe has
        // none.
        std::size_t redPens, foldTriangles;
    } cases[] = {{JovGraphics::Mode3DSolidWEdges, false, 1, 40},
                 {JovGraphics::Mode3DWireframe, false, 1, 0},
                 {JovGraphics::Mode3DSolid, true, 1, 40}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.mode << (c.shadow ? " shadow" : ""));
        DrawnBoard board;
        SelectedFace selected(2);
        board.renderer.SetDrawingContext(&selected);
        board.Draw(c.mode, c.shadow ? JovGraphics::RenderingShadow : JovGraphics::RenderingNormal);
        EXPECT_EQ(Count(board.renderer, "SetPen(255,1,0)"), c.redPens);
        EXPECT_EQ(board.renderer.CallsStartingWith("DrawTriangle").size(), c.foldTriangles);
    }
}

TEST(BoardDrawing, HiddenEdgesDrawTheFacesFlatWithoutFolds)
{
    DrawnBoard board;
    SelectedFace selected(2);
    board.renderer.SetDrawingContext(&selected);
    // The shadow pass draws directly, so the calls for each face are logged without a cache
    // replay.
    board.Draw(JovGraphics::Mode3DHiddenEdges, JovGraphics::RenderingShadow);
    EXPECT_EQ(Count(board.renderer, "EnableOffsetFill(1)"), 3u);
    EXPECT_TRUE(board.renderer.CallsStartingWith("DrawMesh(").empty());
    EXPECT_TRUE(board.renderer.CallsStartingWith("SetMaterial(").empty()) << "no fold drawn";
    EXPECT_TRUE(board.renderer.CallsStartingWith("SetPen(255").empty()) << "no selection outline";
    // The answer follows the renderer's current drawing mode and is not fixed when the visitor is
    // built: the same visitor says false for hidden edges and true once the mode is solid.
    JovFaceVisitorDrawingNonOptimized flat(&board.renderer, nullptr, Aff_transformation_3(CGAL::IDENTITY), nullptr);
    EXPECT_FALSE(flat.IsThicknessAware());
    board.renderer.SetDrawingMode(JovGraphics::Mode3DSolid);
    EXPECT_TRUE(flat.IsThicknessAware());
}

TEST(BoardDrawing, AFailingFaceInTheDirectDrawingLeavesTheStacksBalanced)
{
    BoardTests::ThreePanelBoard board;
    RecordingGraphics renderer;
    // This mode pushes names as well as transformations, so both stacks are in use when the face
    // fails.
    renderer.SetRenderingMode(JovGraphics::RenderingPickBoth);
    // Outside a walk the visitor knows no shape, so the face refuses to draw.
    JovFaceVisitorDrawingNonOptimized visitor(&renderer, nullptr, Aff_transformation_3(CGAL::IDENTITY), nullptr);
    // The direct visitor swallows the failure itself. The name 2, logged once, shows that it had
    // pushed before failing, and the balance shows that it popped again.
    EXPECT_NO_THROW(visitor.ProcessFace(board.faces[1], board.faces[0], Aff_transformation_3(CGAL::IDENTITY)));
    ExpectBalanced(renderer);
    EXPECT_EQ(Count(renderer, "PushName(2)"), 1u);

    // The cached drawing lets the failure through, with its stacks popped on the way out.
    renderer.ClearCalls();
    JovFaceVisitorDrawingOptimized cached(&renderer, nullptr, Aff_transformation_3(CGAL::IDENTITY), nullptr);
    // Here the exception reaches the caller, so code using this visitor has to expect a throw. The
    // log was cleared to check its stacks apart from those of the first visitor.
    EXPECT_THROW(cached.ProcessFace(board.faces[1], nullptr, Aff_transformation_3(CGAL::IDENTITY)), std::exception);
    ExpectBalanced(renderer);
}

TEST(BoardDrawing, InsideAContainerNoTrihedronNorBox)
{
    DrawnBoard board;
    board.renderer.ShowTrihedron(true);
    board.renderer.ShowBoundingBox(true, false);
    board.shape->Draw(&board.renderer, &board.strategy, Aff_transformation_3(CGAL::IDENTITY), nullptr);
    EXPECT_EQ(board.renderer.CallsStartingWith("DrawTrihedron(").size(), 1u);
    EXPECT_EQ(board.renderer.CallsStartingWith("DrawBoundingBox3D(").size(), 1u);
    board.renderer.ClearCalls();
    // The shape serves as its own container; what sets this draw apart from the first is that the
    // argument is not null.
    board.shape->Draw(&board.renderer, &board.strategy, Aff_transformation_3(CGAL::IDENTITY), board.shape.get());
    EXPECT_TRUE(board.renderer.CallsStartingWith("DrawTrihedron").empty());
    EXPECT_TRUE(board.renderer.CallsStartingWith("DrawBoundingBox3D").empty());
}

TEST(FaceTrace, ASolidsTraceOnTheFlatBoardKeepsWhatTheListHeld)
{
    BoardTests::ThreePanelBoard board;
    // Status 0 keeps the board flat at z = 0. The triangle rises from z = -1 to 2, so the board
    // cuts it a third of the way up, where x runs from 2 + 1 = 3 to 8 - 1 = 7.
    JovStrategyFoldStatus flat(0.0);
    // A vertical triangle standing across face 1 along y = 5; it meets the board from x = 3 to 7.
    const std::vector<Triangle_3> solid{Triangle_3(Point_3(2, 5, -1), Point_3(8, 5, -1), Point_3(5, 5, 2))};
    // A segment off the board, put in beforehand, shows that the trace appends to the list and
    // does not clear it.
    std::vector<Segment_2> segments{Segment_2(Point_2(-1, -1), Point_2(-2, -2))};
    std::vector<const JovFace*> visited;
    board.faces[0]->ComputeIntersectionWithSolid(Aff_transformation_3(CGAL::IDENTITY), nullptr, board.shape.get(),
                                                 &flat, visited, solid, segments, nullptr, nullptr);
    // The walk goes through all three faces although the triangle meets just the first.
    EXPECT_EQ(visited.size(), 3u);
    ASSERT_GE(segments.size(), 2u);
    EXPECT_EQ(segments.front(), Segment_2(Point_2(-1, -1), Point_2(-2, -2)));
    // Starts at 1 to skip the earlier segment. The trace may come in more than one piece, but the
    // triangle stands in the plane y = 5, so both ends of each piece lie there.
    for (std::size_t i = 1; i < segments.size(); ++i)
    {
        EXPECT_NEAR(segments[i].source().y(), 5.0, 1e-9);
        EXPECT_NEAR(segments[i].target().y(), 5.0, 1e-9);
    }
    // The trace does not move the folds' walk points.
    for (const JovFold* fold : board.folds)
        EXPECT_EQ(fold->GetWalkStartPoint(), Point_3(CGAL::ORIGIN));
}
