/*
 * Drives three tool states of the 3D views and checks the model afterwards: placing one solid's
 * face on another's, creating a dimension, and setting fold angles step by step. A test installs a
 * state in the view's state manager, then either calls the state's event handlers directly,
 * passing that manager, or sends mouse and key events to the view. ToolScene supplies the two-box
 * assembly with a player that records step requests; FoldStepBoard supplies the carton board with
 * a page that records what the state shows. Pointers to states are borrowed from the manager and
 * go stale once another state takes over.
 */
#include "AssemblyScene.h"
#include "CartonBoard.h"

#include <Jov3DViews/DlgEditSolidParent.h>
#include <Jov3DViews/Jov3DViewShape.h>
#include <Jov3DViews/JovStateCreateDimension.h>
#include <Jov3DViews/JovStateEditSolids.h>
#include <Jov3DViews/JovStateManager3D.h>
#include <Jov3DViews/JovStateMoveFace2Face.h>
#include <Jov3DViews/JovStateSetFoldSteps.h>

#include <JovFactory/JovDimension.h>
#include <JovFactory/JovFoldingStrategy.h>
#include <JovFactory/JovFace.h>
#include <JovFactory/JovShapeFoldable.h>

#include <JovBasics/JovContactPoint.h>
#include <JovBasics/VectorHelpers.h>

#include <SampleCarton/CartonSample.h>

#include <TestSupport/CapturingAppender.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace
{
using JovBasics::JovContactPoint;
using JovEntities::JovDimension;

// Stands in for the step dialog: it keeps the requests as (step, control) pairs in order of
// arrival, so a test can compare the whole list at once.
class StepPlayer : public CDlgEditSolidParent
{
public:
    void SetSolid(JovEntities::JovSolid*) override {}
    using CDlgEditSolidParent::SetCurrentStep;
    // Overriding one overload would hide the base's others of the same name, so the
    // using-declaration above keeps them callable. The child argument is dropped and does not take
    // part in comparisons.
    void SetCurrentStep(int step, CDlgEditSolidChild*, int control) override { steps.emplace_back(step, control); }
    std::vector<std::pair<int, int>> steps;
};

class ToolScene : public AssemblySceneBase
{
protected:
    void SetUp() override
    {
        AssemblySceneBase::SetUp();
        // A failed ASSERT in the base's SetUp returns from that function only, so without this
        // check the set-up would go on with a half-built scene.
        if (HasFatalFailure())
            return;
        Show();
        view->SetPlayer(&player);
    }
    JovStateManager3D* Manager() const { return view->GetStateManager(); }

    StepPlayer player;
};

// The +X face of the left box and the -X face of the right box, at mid height.
const JovContactPoint kLeftEast(Point_3(-40, 0, 5), Vector_3(1, 0, 0), CGAL::eSide(1));
// Its normal opposes that of kLeftEast, so the two faces can meet by a shift alone. The y of 3
// makes the expected shift differ from zero in a second axis.
const JovContactPoint kRightWest(Point_3(40, 3, 5), Vector_3(-1, 0, 0), CGAL::eSide(1));
} // namespace

// The callback runs after the second pick has placed the solid. It notes the position, applies two
// offsets in a row and notes the position again.
TEST_F(ToolScene, FaceToFacePlacesTheSolidThenOffsetsReplaceEachOther)
{
    std::vector<Point_3> seen;
    auto* state = new JovStateMoveFace2Face([&](JovStateMoveFace2Face& running, JovTools::JovStateManager* m) {
        seen.push_back(left->GetPosition(0).Point());
        running.ApplyOffset(m, 1, 0, 0);
        // Replaces the offset of the line before. If the two added up, the final position would
        // still contain the 1 along the first axis.
        running.ApplyOffset(m, 0, 2, 0.5);
        seen.push_back(left->GetPosition(0).Point());
    });
    Manager()->ChangeState(state);
    EXPECT_EQ(state->GetStateID(), 32997);
    EXPECT_EQ(state->GetCursorKind(false), 10);
    EXPECT_EQ(state->GetStatusText(), "Select point on entity to move");
    state->OnPickHybrid(Manager(), left, 3, kLeftEast, kLeftEast);
    EXPECT_EQ(state->GetStatusText(), "Select point on entity on which previous point ought to be moved");
    state->OnPickHybrid(Manager(), right, 4, kRightWest, kRightWest);

    // Two entries mean that the callback ran exactly once. The shift is the target point minus the
    // picked one: (40, 3, 5) - (-40, 0, 5) = (80, 3, 0), and the solid started at the origin.
    ASSERT_EQ(seen.size(), 2u);
    // The faces meet: the left box's east face goes onto the right box's west face.
    EXPECT_EQ(seen[0], Point_3(80, 3, 0));
    Vector_3 u, v;
    JovBasics::VectorHelpers::SuggestAxes(kRightWest.GetNormal(), u, v);
    // The expected place uses the second offset alone: 0 and 2 along the suggested axes and 0.5
    // along the target's normal (-1, 0, 0), a change of -0.5 in x that leaves a gap between the
    // faces.
    const Point_3 expected = seen[0] + u * 0 + v * 2 + kRightWest.GetNormal() * 0.5;
    EXPECT_NEAR(seen[1].x(), expected.x(), 1e-9);
    EXPECT_NEAR(seen[1].y(), expected.y(), 1e-9);
    EXPECT_NEAR(seen[1].z(), expected.z(), 1e-9);
    EXPECT_EQ(right->GetPosition(0).Point(), CGAL::ORIGIN);
    // One request in all: step 0 with control -1.
    EXPECT_EQ(player.steps, (std::vector<std::pair<int, int>>{{0, -1}}));
    EXPECT_TRUE(Manager()->QuitRequired());
}

TEST_F(ToolScene, FaceToFaceWithAFirstPickOffAnySolidQuitsWithoutMovingAnything)
{
    int dialogs = 0;
    auto* state = new JovStateMoveFace2Face([&](JovStateMoveFace2Face&, JovTools::JovStateManager*) { ++dialogs; });
    Manager()->ChangeState(state);
    state->OnPickHybrid(Manager(), nullptr, 0, kLeftEast, kLeftEast);
    // This second pick is a good one, so the missing entity of the first pick is the sole reason
    // for the move not to happen.
    state->OnPickHybrid(Manager(), right, 4, kRightWest, kRightWest);
    EXPECT_TRUE(Manager()->QuitRequired());
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(left->GetPosition(0).Point(), CGAL::ORIGIN);
    EXPECT_EQ(right->GetPosition(0).Point(), CGAL::ORIGIN);
    EXPECT_TRUE(player.steps.empty());
}

TEST_F(ToolScene, ADimensionIsSuggestedAlongTheLongerAxisAndTabAndBackspaceCycleItsType)
{
    auto* state = new JovStateCreateDimension(0x00FF00);
    Manager()->ChangeState(state);
    EXPECT_EQ(state->GetStatusText(), "Select first point");
    // A pick off any solid keeps the phase.
    state->OnPickHybrid(Manager(), nullptr, 0, kLeftEast, kLeftEast);
    EXPECT_EQ(state->GetPhase(), 0);
    state->OnPickHybrid(Manager(), left, 2, JovContactPoint(Point_3(-60, -15, 10), {0, 0, 1}, CGAL::eSide(0)),
                        JovContactPoint(Point_3(-60, -15, 10), {0, 0, 1}, CGAL::eSide(0)));
    EXPECT_EQ(state->GetStatusText(), "Select second point");
    // The second measured point. The line offsets below are counted from it, as the plane hits are
    // given relative to it.
    const Point_3 origin(-50, 18, 10);
    state->OnPickHybrid(Manager(), left, 2, JovContactPoint(origin, {0, 0, 1}, CGAL::eSide(0)),
                        JovContactPoint(origin, {0, 0, 1}, CGAL::eSide(0)));
    ASSERT_EQ(state->GetPhase(), 2);
    EXPECT_EQ(state->GetStatusText(), "Use tab key to switch dimension direction");
    // From (-60, -15, 10) to (-50, 18, 10) the points differ by 10 in x and 33 in y, so the
    // dimension is suggested along Y.
    EXPECT_EQ(state->GetType(), JovDimension::DimTypeY);
    // With both points known the state stops picking and follows the cursor on a plane instead, to
    // place the dimension line.
    EXPECT_FALSE(state->IsPickingEnabled());
    EXPECT_TRUE(state->IsPlaneIntersectionTrackingEnabled());

    // In the plane across Y the line follows the larger of the x and z moves only.
    state->OnPlaneIntersect(Manager(), origin + Vector_3(3, 0, -7));
    // The offset holds the x and z moves. Of 3 and -7 the second is larger in size, so x becomes 0
    // and z keeps its sign.
    EXPECT_EQ(state->GetOffset(), Vector_2(0, -7));
    state->OnPlaneIntersect(Manager(), origin + Vector_3(4, 0, 4));
    // On a tie, here 4 and 4, z wins.
    EXPECT_EQ(state->GetOffset(), Vector_2(0, 4));

    // Starting from Y, four presses of Tab go once round the cycle and end at Y again.
    const JovDimension::enuDimType forwards[] = {JovDimension::DimTypeZ, JovDimension::DimTypeDirect,
                                                 JovDimension::DimTypeX, JovDimension::DimTypeY};
    for (JovDimension::enuDimType type : forwards)
    {
        state->OnKeyDown(Manager(), 9, 1, 0);
        EXPECT_EQ(state->GetType(), type);
    }
    // Key 8 is Backspace, as 9 above is Tab. It walks the same cycle backwards, from Y to X and
    // then to Direct.
    state->OnKeyDown(Manager(), 8, 1, 0);
    EXPECT_EQ(state->GetType(), JovDimension::DimTypeX);
    state->OnKeyDown(Manager(), 8, 1, 0);
    EXPECT_EQ(state->GetType(), JovDimension::DimTypeDirect);
    // A direct dimension stays on the measured line.
    const Vector_2 kept = state->GetOffset();
    state->OnPlaneIntersect(Manager(), origin + Vector_3(30, 1, 2));
    EXPECT_EQ(state->GetOffset(), kept);
    const Vector_3 direct =
        JovStateCreateDimension::PlaneNormal(JovDimension::DimTypeDirect, Point_3(0, 0, 0), Point_3(0, 3, 4));
    // The normal is the measured direction at unit length: (0, 3, 4) divided by 5.
    EXPECT_NEAR(direct.x(), 0, 1e-12);
    EXPECT_NEAR(direct.y(), 0.6, 1e-12);
    EXPECT_NEAR(direct.z(), 0.8, 1e-12);

    // Once both points are set, a click on empty space accepts the dimension, with the type and
    // colour the state holds at that moment.
    state->OnNoPick(Manager(), 0, 0);
    ASSERT_EQ(assembly->GetDimensions().size(), 1u);
    const JovDimension* made = assembly->GetDimensions().front();
    EXPECT_EQ(made->GetType(), JovDimension::DimTypeDirect);
    EXPECT_EQ(made->GetColor(), 0x00FF00u);
    EXPECT_TRUE(Manager()->QuitRequired());
}

namespace
{
// A move delivered at once: the test's own cursor move reaches the view only when the window
// system gets round to it, which a loaded machine may not do before the next line looks.
void MoveTo(QWidget* view, QPoint at)
{
    // No button is given as pressed, which makes this a hover and not a drag.
    QMouseEvent move(QEvent::MouseMove, at, view->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // sendEvent does not take ownership of the event, so it may live on the stack.
    QApplication::sendEvent(view, &move);
}
} // namespace

TEST_F(ToolScene, TheMouseMakesADimensionAndEscapeLeavesNone)
{
    Manager()->ChangeState(new JovStateCreateDimension());
    QTest::keyClick(view.get(), Qt::Key_Escape);
    // Escape merely asks for the quit; the next event applies it, which is why a move has to
    // follow before the current state is looked at.
    MoveTo(view.get(), WindowPoint(0, 0));
    EXPECT_NE(dynamic_cast<JovStateEditSolids*>(Manager()->GetCurrentState()), nullptr);
    EXPECT_TRUE(assembly->GetDimensions().empty());

    auto* state = new JovStateCreateDimension();
    Manager()->ChangeState(state);
    QTest::mouseDClick(view.get(), Qt::LeftButton, Qt::NoModifier, WindowPoint(-60, 0));
    ASSERT_EQ(state->GetPhase(), 1);
    QTest::mouseDClick(view.get(), Qt::LeftButton, Qt::NoModifier, WindowPoint(60, 0));
    ASSERT_EQ(state->GetPhase(), 2);
    // The two picks lie 120 units apart in x and level in y, hence X.
    EXPECT_EQ(state->GetType(), JovDimension::DimTypeX);
    // Seen from above, the line moves in the plane across Z.
    QTest::keyClick(view.get(), Qt::Key_Tab);
    // Two presses in all lead from X over Y to Z.
    QTest::keyClick(view.get(), Qt::Key_Tab);
    ASSERT_EQ(state->GetType(), JovDimension::DimTypeZ);
    MoveTo(view.get(), WindowPoint(30, 40));
    // The line left the measured points, along one in-plane direction only.
    const Vector_2 offset = state->GetOffset();
    EXPECT_NE(offset, Vector_2(0, 0));
    EXPECT_TRUE(offset.x() == 0 || offset.y() == 0);
    (void)view->grabFramebuffer();
    QTest::mouseDClick(view.get(), Qt::LeftButton, Qt::NoModifier, WindowPoint(30, 40));
    ASSERT_EQ(assembly->GetDimensions().size(), 1u);
    // The colour of a state constructed without one.
    EXPECT_EQ(assembly->GetDimensions().front()->GetColor(), 255u);
}

namespace
{
// The "Definition by STEP" page with the step of its form.
class RecordingDefinitionPage : public CShapeDefinitionPage
{
public:
    std::string GetDefaultAngleText() const override { return defaultAngle; }
    void SetFaceAngle(unsigned int face, double angle) override { shown.emplace_back(face, angle); }
    void RefreshPage() override { calls.push_back("page"); }
    int GetCurrentStep() const override { return step; }
    void SetCurrentStep(int value) override { step = value; }
    void RefreshGrid() override { calls.push_back("grid"); }
    void RefreshStepControls() override { calls.push_back("steps"); }

    std::string defaultAngle = "90";
    // Shared by both sides: the state moves it through SetCurrentStep, and tests also write it
    // directly to choose the step to work on.
    int step = 0;
    std::vector<std::pair<unsigned int, double>> shown;
    std::vector<std::string> calls;
};

class FoldStepBoard : public CartonBoard
{
protected:
    void SetUp() override
    {
        CartonBoard::SetUp();
        if (HasFatalFailure())
            return;
        // Takes the first face the board allows to be picked. 0 means none found, and the state
        // likewise reports 0 when it has no current face.
        for (const JovEntities::JovFace* f : board->GetFaces())
            if (face == 0 && board->CanPickFace(f->GetId()))
                face = f->GetId();
        ASSERT_NE(face, 0u);
        view = std::make_unique<CJov3DViewShape>(nullptr);
        view->resize(200, 200);
        view->OnInitialUpdate();
        view->SetShape(board);
        view->StartSetFoldSteps(&page);
        state = dynamic_cast<JovStateSetFoldSteps*>(view->GetStateManager()->GetCurrentState());
        ASSERT_NE(state, nullptr);
        manager = view->GetStateManager();
    }

    unsigned int face = 0;
    std::unique_ptr<CJov3DViewShape> view;
    // Declared after view and therefore destroyed before it, so a state still installed at the end
    // of a test outlives its page. The state must forget the page by then, as the test with
    // shortLived checks.
    RecordingDefinitionPage page;
    JovStateSetFoldSteps* state = nullptr;
    JovStateManager3D* manager = nullptr;
};
} // namespace

TEST_F(FoldStepBoard, TheStateTakesTheViewAndItsPage)
{
    EXPECT_EQ(page.GetState(), state);
    ASSERT_NE(view->GetStrategy(), nullptr);
    EXPECT_EQ(view->GetStrategy()->GetType(), JovEntities::JovFoldingStrategy::ANGLE_STEP_DEFINITION);
    EXPECT_EQ(view->GetRenderer().GetDrawingContext(), state);
    EXPECT_EQ(view->GetRenderer().GetDrawingMode(), JovEntities::JovGraphics::Mode3DSolidWEdges);
    EXPECT_EQ(state->GetCursorKind(false), 11);
    EXPECT_EQ(state->GetStatusText(), "Ready");
    // Replaced, it lets go of both.
    view->StartEditFoldableShape(nullptr);
    EXPECT_EQ(page.GetState(), nullptr);
    // Compared with null and not with state, which points to a state that has been replaced.
    EXPECT_NE(view->GetRenderer().GetDrawingContext(), nullptr);
    EXPECT_EQ(view->GetStrategy()->GetType(), JovEntities::JovFoldingStrategy::ANIMATION_FOLDABLE);
}

TEST_F(FoldStepBoard, APageThatGoesFirstIsForgottenByItsState)
{
    {
        RecordingDefinitionPage shortLived;
        view->StartSetFoldSteps(&shortLived);
    }
    // Looked up again because the second StartSetFoldSteps replaced the state that SetUp stored.
    auto* current = dynamic_cast<JovStateSetFoldSteps*>(manager->GetCurrentState());
    ASSERT_NE(current, nullptr);
    current->OnPick(manager, nullptr, face);
    current->InsertStep();
    EXPECT_FALSE(current->IsCurrentStepLocked());
    view->StartEditFoldableShape(nullptr);
}

TEST_F(FoldStepBoard, AClickTogglesAFaceBetweenTheDefaultAngleAndItsAngleAtTheStepBefore)
{
    state->InsertStep();
    state->InsertStep();
    ASSERT_EQ(page.step, 2);
    // One InsertStep gives grid, steps, grid; two of them give this list.
    EXPECT_EQ(page.calls, (std::vector<std::string>{"grid", "steps", "grid", "grid", "steps", "grid"}));
    // The current step is 2 and the step before it is 1. With 35 at both, the first click goes to
    // the default 90 and the second back to the 35 of step 1.
    board->SetFoldAngle(face, 1, 35);
    board->SetFoldAngle(face, 2, 35);

    state->OnPick(manager, nullptr, face);
    EXPECT_NEAR(board->GetFoldAngle(face, 2), 90, 1e-9);
    EXPECT_TRUE(state->IsFaceSelected(board, static_cast<int>(face)));
    EXPECT_FALSE(state->IsFaceSelected(nullptr, static_cast<int>(face)));
    state->OnPick(manager, nullptr, face);
    EXPECT_NEAR(board->GetFoldAngle(face, 2), 35, 1e-9);
    ASSERT_EQ(page.shown.size(), 2u);
    EXPECT_EQ(page.shown[0].first, face);
    EXPECT_NEAR(page.shown[0].second, 90, 1e-9);
    EXPECT_NEAR(page.shown[1].second, 35, 1e-9);

    // A default angle that is no number counts as 0.
    page.defaultAngle = "abc";
    // The face is back at its angle of step 1, so this click asks for the default again.
    state->OnPick(manager, nullptr, face);
    EXPECT_NEAR(board->GetFoldAngle(face, 2), 0, 1e-9);
}

TEST_F(FoldStepBoard, ALockedStepTurnsAClickIntoAMissAndRemovingTheLastStepFollowsIt)
{
    state->InsertStep();
    state->InsertStep();
    board->SetFoldAngle(face, 2, 20);
    state->OnPick(manager, nullptr, face);
    ASSERT_EQ(state->GetCurrentFace(), face);
    state->SetStepLocked(true);
    EXPECT_TRUE(state->IsCurrentStepLocked());
    // Locking also drops the current face, and the page is told so with face 0 and angle 0.
    EXPECT_EQ(state->GetCurrentFace(), 0u);
    EXPECT_EQ(page.shown.back(), (std::pair<unsigned int, double>{0, 0.0}));
    // Read here and not assumed to be 20, because the pick before the lock has already toggled the
    // angle.
    const double locked = board->GetFoldAngle(face, 2);
    state->OnPick(manager, nullptr, face);
    EXPECT_EQ(state->GetCurrentFace(), 0u);
    EXPECT_NEAR(board->GetFoldAngle(face, 2), locked, 1e-9);
    state->SetStepLocked(false);
    EXPECT_FALSE(state->IsCurrentStepLocked());

    const int last = board->GetMaxStep();
    page.step = last;
    state->RemoveStep();
    EXPECT_EQ(page.step, board->GetMaxStep());
    // Without this a RemoveStep that did nothing would pass the check above.
    EXPECT_LT(page.step, last);
}

TEST_F(FoldStepBoard, AFaceTheBoardDoesNotKnowIsLoggedAndChangesNothing)
{
    // Must exist before the pick, since it captures what is logged during its lifetime.
    TestSupport::CapturingAppender log;
    state->InsertStep();
    page.step = 1;
    state->OnPick(manager, nullptr, 999999);
    EXPECT_TRUE(
        log.Contains(nsCLog::ERROR, "JovStateSetFoldSteps::OnPick", "Exception (JovStateSetFoldSteps::OnPick) : "));
    state->SetCurrentFaceAngle(45);
    // The list may be empty, where back() would be undefined, or end with another face.
    EXPECT_TRUE(page.shown.empty() || page.shown.back().first != 999999u);
}
