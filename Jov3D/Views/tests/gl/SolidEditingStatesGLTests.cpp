/*
 * Runs the mouse states of the assembly and shape views against a live widget and checks their
 * effect on the model, on the highlight and on the listening player or page. An assembly test
 * shows the scene with a recording player, fetches the current state from the view's state
 * manager, and feeds it Qt events or direct calls in window coordinates. New states go in through
 * ChangeState; a finished one only raises QuitRequired, and ApplyQuit then brings the editing
 * state back. The recorders keep calls in order, so both content and number can be checked.
 */
#include "AssemblyScene.h"
#include "CartonBoard.h"
#include "Jov3DTestSupport.h"

#include <Jov3DViews/DlgEditSolidParent.h>
#include <Jov3DViews/Jov3DViewShape.h>
#include <Jov3DViews/JovStateAttachSolid.h>
#include <Jov3DViews/JovStateEditFoldableShape.h>
#include <Jov3DViews/JovStateEditSolids.h>
#include <Jov3DViews/JovStateManager3D.h>
#include <Jov3DViews/JovStateSplitSolid.h>

#include <Jov3D/Jov3DMessages.h>

#include <JovFactory/JovLinkage.h>
#include <JovBasics/JovContactPoint.h>
#include <JovFactory/JovShapeFoldable.h>
#include <JovFactory/JovShapeRepetition.h>
#include <JovFactory/JovStrategyAnimation.h>

#include <SampleCarton/CartonSample.h>

#include <QTest>

#include <gtest/gtest.h>

namespace
{
// What the assembly view tells its player form.
class RecordingPlayer : public CDlgEditSolidParent
{
public:
    void SetSolid(JovEntities::JovSolid* solid) override { solids.push_back(solid); }
    using CDlgEditSolidParent::SetCurrentStep;
    // Overriding one overload would hide the base's other SetCurrentStep overloads; the using
    // declaration above keeps them callable. The three vectors grow together, so one index
    // describes one call.
    void SetCurrentStep(int step, CDlgEditSolidChild* source, int control) override
    {
        steps.push_back(step);
        sources.push_back(source);
        controls.push_back(control);
    }
    // Null entries are kept as well, since a null solid is how the view reports a cleared
    // selection.
    std::vector<JovEntities::JovSolid*> solids;
    std::vector<int> steps;
    std::vector<CDlgEditSolidChild*> sources;
    std::vector<int> controls;
};

class EditingScene : public AssemblySceneBase
{
protected:
    void ShowWithPlayer()
    {
        Show();
        view->SetPlayer(&player);
    }
    JovStateManager3D* Manager() const { return view->GetStateManager(); }
    // Null when a state of another kind is current, which lets a test ask whether editing is
    // active, as the attach test does after its quit.
    JovStateEditSolids* EditState() const { return dynamic_cast<JovStateEditSolids*>(Manager()->GetCurrentState()); }
    JovEntities::JovStrategyAnimation* Animation() const
    {
        return dynamic_cast<JovEntities::JovStrategyAnimation*>(view->GetStrategy());
    }

    RecordingPlayer player;
};

} // namespace

TEST_F(EditingScene, ADoubleClickSelectsTheSolidUnderTheCursorAndOneOnEmptySpaceClearsIt)
{
    ShowWithPlayer();
    ASSERT_NE(EditState(), nullptr);
    // The event passes through Qt to the widget, so the mapping from window to scene and the pick
    // are exercised along with the state. Scene x -60 lies on the left box and 60 on the right
    // one.
    QTest::mouseDClick(view.get(), Qt::LeftButton, Qt::NoModifier, WindowPoint(-60, 0));
    EXPECT_EQ(EditState()->GetSelectedSolid(), left);
    EXPECT_TRUE(left->IsSelected());
    QTest::mouseDClick(view.get(), Qt::LeftButton, Qt::NoModifier, WindowPoint(60, 0));
    EXPECT_EQ(EditState()->GetSelectedSolid(), right);
    EXPECT_FALSE(left->IsSelected());
    EXPECT_TRUE(right->IsSelected());
    // Stops the test here if nothing was reported, because back() on an empty vector is undefined.
    ASSERT_FALSE(player.solids.empty());
    EXPECT_EQ(player.solids.back(), right);

    // This point hits neither box. The player must hear an explicit null, otherwise its form would
    // go on showing the right solid.
    QTest::mouseDClick(view.get(), Qt::LeftButton, Qt::NoModifier, WindowPoint(0, -60));
    EXPECT_EQ(EditState()->GetSelectedSolid(), nullptr);
    EXPECT_FALSE(left->IsSelected() || right->IsSelected());
    EXPECT_EQ(player.solids.back(), nullptr);
}

TEST_F(EditingScene, HandlesHighlightOnlyWithoutAButtonAndADragMovesTheSolidAtTheShownStepOnly)
{
    ShowWithPlayer();
    // The left box's trihedron stands at its placement, the origin, 40 units long; its ring
    // about X shows as a line along Y up to 20.
    Animation()->SetCurrentStep(1);
    EditState()->SelectSolid(Manager(), left);
    (void)view->grabFramebuffer();
    // At 30 units the point is past the ring's reach of 20 and still within the axis length of 40,
    // so it hits the Y axis and not the ring. The X point is chosen at the same distance.
    const QPoint yAxis = WindowPoint(0, 30);
    const QPoint xAxis = WindowPoint(30, 0);
    // The first argument is the button state. With a button held and no handle grabbed, moving
    // over an axis must leave the highlight at -1, meaning none; the same move with 0 finds handle
    // 1.
    Manager()->OnMouseMove(1, yAxis.x(), yAxis.y());
    EXPECT_EQ(view->GetRenderer().GetHighlightHandle(), -1);
    Manager()->OnMouseMove(0, yAxis.x(), yAxis.y());
    EXPECT_EQ(view->GetRenderer().GetHighlightHandle(), 1);
    (void)view->grabFramebuffer();
    Manager()->OnMouseMove(0, xAxis.x(), xAxis.y());
    EXPECT_EQ(view->GetRenderer().GetHighlightHandle(), 0);
    (void)view->grabFramebuffer();

    // Taken before the drag, to show later that editing at step 1 leaves the placement of step 0
    // alone.
    const Point_3 atStep0 = left->GetPosition(0).Point();
    Manager()->OnLButtonDown(1, xAxis.x(), xAxis.y());
    EXPECT_EQ(EditState()->GetGrabbedHandle(), 0);
    // The cursor goes about 11 units along X and 7 along Y from the grabbed point. Handle 0 is the
    // X axis, so the 7 must be dropped and y and z stay 0.
    const QPoint to = WindowPoint(41, 7);
    Manager()->OnMouseMove(1, to.x(), to.y());
    // Window points are whole pixels, so the real travel is not exactly 11. Picking rays through
    // both pixels give the distance the drag really covered.
    const double dragged = view->GetPickingRay(to).Point().x() - view->GetPickingRay(xAxis).Point().x();
    const Point_3 moved = left->GetPosition(1).Point();
    // The move snaps to whole units: a travel of 10.8 gives floor(11.3), which is 11. The lower
    // bound of 9 on the next line keeps a drag that moved nothing from passing.
    EXPECT_NEAR(moved.x(), std::floor(dragged + 0.5), 1e-9);
    EXPECT_GE(moved.x(), 9);
    EXPECT_NEAR(moved.y(), 0, 1e-9);
    EXPECT_NEAR(moved.z(), 0, 1e-9);
    EXPECT_EQ(left->GetPosition(0).Point(), atStep0);
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // and leaves the numbers open.
    EXPECT_EQ(EditState()->GetMoveText().rfind("xyz : (", 0), 0u);

    Manager()->OnLButtonUp(0, to.x(), to.y());
    EXPECT_EQ(EditState()->GetGrabbedHandle(), -1);
    EXPECT_TRUE(EditState()->GetMoveText().empty());
    // The whole gesture yields a single step notification, for the edited step, with no source
    // form and control -1.
    ASSERT_EQ(player.steps.size(), 1u);
    EXPECT_EQ(player.steps[0], 1);
    EXPECT_EQ(player.sources[0], nullptr);
    EXPECT_EQ(player.controls[0], -1);
}

TEST_F(EditingScene, ARemovedSelectedSolidIsForgotten)
{
    ShowWithPlayer();
    EditState()->SelectSolid(Manager(), left);
    // The selected solid goes away behind the state's back. The later move and release must cope
    // with having no selection and must not report a step to the player.
    assembly->RemoveSolid(left);
    left = nullptr;
    EXPECT_EQ(EditState()->GetSelectedSolid(), nullptr);
    const QPoint somewhere = WindowPoint(0, 30);
    Manager()->OnMouseMove(0, somewhere.x(), somewhere.y());
    Manager()->OnLButtonUp(0, somewhere.x(), somewhere.y());
    EXPECT_TRUE(player.steps.empty());
}

TEST_F(EditingScene, AttachLinksTheEditedSolidFromItsStepToTheLastAndNeedsItsFaceFirst)
{
    ShowWithPlayer();
    // Five steps, 0 to 4, leave room on both sides of step 3, where the attachment begins.
    while (assembly->GetNoAnimationSteps() < 5)
        assembly->AddNewStep();
    Jov3DTest::ScriptedMessagesScope scripted;
    auto* state = new JovStateAttachSolid(static_cast<int>(left->GetId()), 3);
    Manager()->ChangeState(state);
    EXPECT_EQ(state->GetStateID(), 33002);
    EXPECT_EQ(state->GetStatusText(), "Select slave face...");
    EXPECT_EQ(state->GetCursorKind(false), 13);

    // The first click has to be on the edited solid. Another solid brings up a message and a null
    // solid is ignored; neither advances the click count.
    state->OnPick(Manager(), right, 4);
    EXPECT_EQ(state->GetClicks(), 0);
    ASSERT_EQ(scripted->shown.size(), 1u);
    EXPECT_EQ(scripted->shown[0], "Select this face/point from solid Right_0");
    state->OnPick(Manager(), nullptr, 4);
    EXPECT_EQ(state->GetClicks(), 0);

    state->OnPick(Manager(), left, 7);
    EXPECT_EQ(state->GetClicks(), 1);
    EXPECT_EQ(state->GetStatusText(), "Select master face...");
    // A second face of the same solid cannot be the master face, so the count stays at 1 until a
    // face of the other solid is picked.
    state->OnPick(Manager(), left, 8);
    EXPECT_EQ(state->GetClicks(), 1);
    state->OnPickHybrid(Manager(), right, 9, JovBasics::JovContactPoint(), JovBasics::JovContactPoint());
    EXPECT_EQ(state->GetClicks(), 2);
    EXPECT_TRUE(Manager()->QuitRequired());

    for (unsigned int step = 0; step < 5; ++step)
    {
        // The link pointer is read from this local copy, so the copy has to live as long as the
        // link is used.
        const JovEntities::JovPositionLink position = left->GetPosition(step);
        const JovEntities::JovLinkage* link = position.GetLink();
        if (step < 3)
        {
            // Earlier steps may have no link or a link to something else; what they must not have
            // is one based on the right solid.
            EXPECT_TRUE(link == nullptr || link->GetBaseSolidId() != static_cast<int>(right->GetId())) << step;
            continue;
        }
        ASSERT_NE(link, nullptr) << step;
        EXPECT_EQ(link->GetAttachedSolidId(), static_cast<int>(left->GetId()));
        EXPECT_EQ(link->GetBaseSolidId(), static_cast<int>(right->GetId()));
        EXPECT_EQ(link->GetAttachedFaceId(), 7);
        EXPECT_EQ(link->GetBaseFaceId(), 9);
    }
    // Quitting is deferred: the finished state stays current, and its counters readable, until
    // this call.
    Manager()->ApplyQuit();
    EXPECT_NE(EditState(), nullptr);
}

TEST_F(EditingScene, SplitOffersOnlyContainerSolidsAndReplacesTheChosenOne)
{
    ShowWithPlayer();
    std::vector<std::vector<JovEntities::JovSolid*>> offers;
    // The chooser runs inside ChangeState, so its result can be checked straight afterwards. It is
    // called even when there is nothing to offer, and a null answer ends the state.
    Manager()->ChangeState(new JovStateSplitSolid([&](const std::vector<JovEntities::JovSolid*>& offered) {
        offers.push_back(offered);
        return nullptr;
    }));
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_TRUE(offers[0].empty());
    EXPECT_TRUE(Manager()->QuitRequired());

    JovEntities::JovFactory& factory = document.GetFactory();
    // A row of 3 by 1 by 1 boxes at a spacing of 50 makes a solid that contains others. The plain
    // boxes beside it must still be left out of the offer.
    JovEntities::JovShapeRepetition* row = factory.CreateNewShapeRepetition("row", 0, false);
    row->SetInnerShape(left->GetShape());
    row->SetNumberInDirection(0, 3);
    row->SetNumberInDirection(1, 1);
    row->SetNumberInDirection(2, 1);
    row->SetSpacing(Vector_3(50, 0, 0));
    JovEntities::JovSolid* rows = Place(assembly, row, "row_0");
    const size_t before = assembly->GetSolids().size();
    Manager()->ChangeState(new JovStateSplitSolid([&](const std::vector<JovEntities::JovSolid*>& offered) {
        offers.push_back(offered);
        return offered.empty() ? nullptr : offered.front();
    }));
    ASSERT_EQ(offers.size(), 2u);
    ASSERT_EQ(offers[1].size(), 1u);
    EXPECT_EQ(offers[1][0], rows);
    // The row goes and its three boxes come: with 3 solids before, 3 - 1 + 3 leaves 5.
    EXPECT_EQ(assembly->GetSolids().size(), before - 1 + 3);
    for (JovEntities::JovSolid* solid : assembly->GetSolids())
        EXPECT_NE(solid, rows);
    EXPECT_TRUE(Manager()->QuitRequired());
}

namespace
{
class RecordingAnimationPage : public CShapeAnimationPage
{
public:
    void SetSelectedFace(int face) override { faces.push_back(face); }
    std::vector<int> faces;
};
} // namespace

TEST_F(CartonBoard, EditingTheFoldableShapeMarksThePickedFaceForItsPageAndReleasesTheRenderer)
{
    CJov3DViewShape view(nullptr);
    view.resize(200, 200);
    view.OnInitialUpdate();
    view.SetShape(board);
    JovStateManager3D* manager = view.GetStateManager();
    // The manager's own default state has no page: it marks nothing.
    auto* byDefault = dynamic_cast<JovStateEditFoldableShape*>(manager->GetCurrentState());
    ASSERT_NE(byDefault, nullptr);
    ASSERT_NE(view.GetStrategy(), nullptr);
    EXPECT_EQ(view.GetStrategy()->GetType(), JovEntities::JovFoldingStrategy::ANIMATION_FOLDABLE);
    byDefault->OnPick(manager, nullptr, 3);
    EXPECT_FALSE(byDefault->IsFaceSelected(board, 3));

    // Declared after the view, the page is destroyed before it. The state that holds its address
    // is replaced further down, before the test ends.
    RecordingAnimationPage page;
    auto* state = new JovStateEditFoldableShape(&page);
    manager->ChangeState(state);
    // The state itself serves as drawing context: the renderer asks it through IsFaceSelected
    // which face to mark.
    EXPECT_EQ(view.GetRenderer().GetDrawingContext(), state);
    EXPECT_EQ(state->GetStatusText(), "Click a face to edit its relative fold angle and set the sequence number");
    state->OnPick(manager, nullptr, 3);
    EXPECT_TRUE(state->IsFaceSelected(board, 3));
    EXPECT_FALSE(state->IsFaceSelected(board, 4));
    // A click on nothing clears the mark and is passed to the page as face -1.
    state->OnNoPick(manager, 0, 0);
    EXPECT_FALSE(state->IsFaceSelected(board, 3));
    EXPECT_EQ(page.faces, (std::vector<int>{3, -1}));

    // Without the foldable animation the page hears nothing.
    view.SetStrategy(CJov3DViewShape::STRATEGY_FACE_CLICKING);
    // The count stays at the two earlier entries, 3 and -1.
    state->OnPick(manager, nullptr, 5);
    EXPECT_EQ(page.faces.size(), 2u);

    manager->ChangeState(new JovStateEditFoldableShape());
    manager->ClearState();
    // The renderer asks its own context again, never a state that is gone.
    const JovEntities::JovDrawingContext* context = view.GetRenderer().GetDrawingContext();
    EXPECT_NE(context, nullptr);
    EXPECT_FALSE(context->IsFaceSelected(board, 3));
}
