/*
 * Drives the by-face and by-step pages of a fold-steps form on a sample board; the board, view and
 * form come from BoardForm. SetUp takes both pages from the property sheet by index and finds a
 * face that can be picked and has a fold. The face page is tested through its grid, while the step
 * page is first brought forward by StepState, which puts the view in its fold-step state, and then
 * gets its clicks through that state. Results are read from the board as well as from the
 * controls, so the two have to agree.
 */
#include "BoardForm.h"

#include <Jov3DFrames/FoldAnglePages.h>
#include <Jov3DFrames/FormViewFoldSteps.h>
#include <Jov3DFrames/UGFaceAngleStepPairs.h>

#include <Jov3DViews/Jov3DViewShape.h>
#include <Jov3DViews/JovStateEditFoldableShape.h>
#include <Jov3DViews/JovStateManager3D.h>
#include <Jov3DViews/JovStateSetFoldSteps.h>

#include <Jov3D/Jov3DDoc.h>

#include <JovFactory/JovFactory.h>
#include <JovFactory/JovShapeFoldable.h>
#include <JovFactory/JovStrategyAnimation.h>

#include <SampleCarton/CartonSample.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace
{
// A foldable board's view with its fold-steps form, which hosts the fold angle pages itself.
class FoldAnglePages : public ::testing::Test, protected BoardForm
{
protected:
    void SetUp() override
    {
        // A fatal assertion inside a helper returns from that helper only; the wrapper makes SetUp
        // stop too, before it reads the sheet.
        ASSERT_NO_FATAL_FAILURE(ShowBoard());
        // The index fixes the page order, by face at 0 and by step at 1; a page of another class
        // gives null and fails the checks below.
        byFace = dynamic_cast<CDialogFShapeAnimation*>(form.GetPropertySheet()->widget(0));
        byStep = dynamic_cast<CDialogFShapeDefinition*>(form.GetPropertySheet()->widget(1));
        ASSERT_NE(byFace, nullptr);
        ASSERT_NE(byStep, nullptr);
        // The search starts at 2 because the face page case uses face 1 as its face without pairs.
        // It stops at the first match, and face still 0 afterwards means that no id below 200
        // would do.
        for (unsigned int id = 2; id < 200 && face == 0; ++id)
            if (board->CanPickFace(id) && board->GetFoldFromSingleFaceId(id) != nullptr)
                face = id;
        ASSERT_NE(face, 0u);
    }
    JovTools::JovState* State() const { return view.GetStateManager()->GetCurrentState(); }
    // The sample locks its step 0: the cases start on a free step 0.
    JovStateSetFoldSteps* StepState()
    {
        board->SetStepLocked(0, false);
        // Bringing this page forward changes the view's state; the cast gives null if the view is
        // in another state, so callers assert the result.
        form.GetPropertySheet()->setCurrentIndex(CFormViewFoldSteps::PAGE_BY_STEP);
        QApplication::processEvents();
        return dynamic_cast<JovStateSetFoldSteps*>(State());
    }
    // The cast is unchecked: Widget has to be the real class of the control with this id, or a
    // base of it.
    template <class Widget>
    Widget* On(CFoldAnglePage* page, int id) const
    {
        return static_cast<Widget*>(page->Control(id));
    }

    CDialogFShapeAnimation* byFace = nullptr;
    CDialogFShapeDefinition* byStep = nullptr;
    // 0 means not found yet.
    unsigned int face = 0;
};
} // namespace

TEST_F(FoldAnglePages, TheFacePageShowsThePairsOfAFoldedFaceOnly)
{
    EXPECT_EQ(form.GetPropertySheet()->tabText(0).toStdString(), "Definition by FACE");
    EXPECT_EQ(form.GetPropertySheet()->tabText(1).toStdString(), "Definition by STEP");
    EXPECT_NE(dynamic_cast<JovStateEditFoldableShape*>(State()), nullptr);
    struct Case
    {
        // -1 selects no face at all; grid tells whether the grid is shown and holds pairs.
        int face;
        const char* label;
        bool grid;
    };
    // Kept in a named string because the case stores only a pointer into it, which has to stay
    // valid through the loop.
    const std::string picked = "Selected face (" + std::to_string(face) + ") step/angle pairs";
    for (const Case& c :
         {Case{-1, "No face selected! Double-click a face.", false},
          Case{1, "Selected face (1) step/angle pairs", false}, Case{static_cast<int>(face), picked.c_str(), true}})
    {
        byFace->SetSelectedFace(c.face);
        SCOPED_TRACE(c.face);
        EXPECT_EQ(byFace->GetLabel()->text().toStdString(), c.label);
        // isHidden() reports the widget's own hide flag, so the check holds even while the page
        // itself is not on screen.
        EXPECT_EQ(!byFace->GetGrid()->isHidden(), c.grid);
        // No fold rule drives the board's folds: no rule controls.
        EXPECT_TRUE(byFace->Control(CFoldAnglePage::ID_CHECK)->isHidden());
        EXPECT_TRUE(byFace->Control(CFoldAnglePage::ID_DEFAULT_EDIT)->isHidden());
        EXPECT_TRUE(byFace->IsReady());
        EXPECT_EQ(byFace->GetGrid()->GetPairs(),
                  c.grid ? board->GetFoldAngles(face) : std::vector<CUGFaceAngleStepPairs::StepAngle>{});
    }
}

TEST_F(FoldAnglePages, AGridEditSetsTheFoldAnglesAndAnEditStartTheAnimationStep)
{
    byFace->SetSelectedFace(static_cast<int>(face));
    ASSERT_FALSE(byFace->GetGrid()->GetPairs().empty());
    // Cell (0, 0) belongs to the first pair, so the new angle comes back as the second member of
    // the board's pair 0.
    byFace->GetGrid()->SetCell(0, 0, "45");
    EXPECT_DOUBLE_EQ(board->GetFoldAngles(face).at(0).second, 45.0);
    auto* animation = dynamic_cast<JovEntities::JovStrategyAnimation*>(view.GetStrategy());
    ASSERT_NE(animation, nullptr);
    // The notification below names step 1, which a board with step 0 alone does not have.
    if (board->GetMaxStep() >= 1)
    {
        byFace->OnGridNotify(CUGFaceAngleStepPairs::kEditStarted, 1, 0);
        EXPECT_EQ(animation->GetCurrentStep(), 1);
    }
}

TEST_F(FoldAnglePages, AClickGivesTheDefaultAngleThenTheAngleOfTheStepBefore)
{
    JovStateSetFoldSteps* state = StepState();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(byStep->GetState(), state);
    // In front again: the same state.
    form.GetPropertySheet()->ActivatePage(CFormViewFoldSteps::PAGE_BY_STEP);
    EXPECT_EQ(State(), state);
    EXPECT_EQ(On<QLabel>(byStep, CDialogFShapeDefinition::ID_MAX_STEP)->text().toInt(), board->GetMaxStep());

    // A cleared default-angle edit clicks the up-down's angle, not 0.
    On<QLineEdit>(byStep, CFoldAnglePage::ID_DEFAULT_EDIT)->clear();
    EXPECT_EQ(byStep->GetDefaultAngleText(), "90");
    On<QSpinBox>(byStep, CFoldAnglePage::ID_DEFAULT_SPIN)->setValue(60);
    EXPECT_EQ(byStep->GetDefaultAngleText(), "60");

    // A pick changes the current step, so this has to be 0 for the checks of GetFoldAngle(face, 0)
    // to see its effect.
    ASSERT_EQ(form.GetCurrentStep(), 0);
    // The state gets the face id directly, so no mouse position or hit test takes part.
    state->OnPick(view.GetStateManager(), nullptr, face);
    EXPECT_DOUBLE_EQ(board->GetFoldAngle(face, 0), 60.0);
    EXPECT_EQ(On<QLabel>(byStep, CDialogFShapeDefinition::ID_FACE_LABEL)->text().toStdString(),
              "Selected (" + std::to_string(face) + ") face angle");
    EXPECT_EQ(On<QLineEdit>(byStep, CDialogFShapeDefinition::ID_FACE_EDIT)->text().toStdString(), "60.0");
    // The bar's position is the angle plus 180: 60 gives 240.
    EXPECT_EQ(On<QSlider>(byStep, CDialogFShapeDefinition::ID_TRACK)->value(), 240);
    EXPECT_TRUE(byStep->IsAngleTimerRunning());
    // Already at the default angle: back to the step before, 0 at step 0.
    state->OnPick(view.GetStateManager(), nullptr, face);
    EXPECT_DOUBLE_EQ(board->GetFoldAngle(face, 0), 0.0);
    // The track bar's lowest position is -180.
    On<QSlider>(byStep, CDialogFShapeDefinition::ID_TRACK)->setValue(0);
    EXPECT_DOUBLE_EQ(board->GetFoldAngle(face, 0), -180.0);
    // An angle set by the track bar is written in whole degrees, where the pick above wrote one
    // decimal.
    EXPECT_EQ(On<QLineEdit>(byStep, CDialogFShapeDefinition::ID_FACE_EDIT)->text().toStdString(), "-180");

    // The fold turns on the timer until it reaches its angle.
    for (int tick = 0; tick < 1000 && byStep->IsAngleTimerRunning(); ++tick)
        byStep->OnAngleTimer();
    // The loop gives up after 1000 ticks, so a fold that never reaches its angle fails here
    // instead of hanging the test.
    EXPECT_FALSE(byStep->IsAngleTimerRunning());
}

TEST_F(FoldAnglePages, ALockedStepDisablesItsAngleControlsAndIgnoresClicks)
{
    JovStateSetFoldSteps* state = StepState();
    ASSERT_NE(state, nullptr);
    const double before = board->GetFoldAngle(face, 0);
    // StepState left step 0 unlocked, so a single click locks it.
    On<QCheckBox>(byStep, CFoldAnglePage::ID_CHECK)->click();
    EXPECT_TRUE(board->IsStepLocked(0));
    for (int id : {CDialogFShapeDefinition::ID_REMOVE, CDialogFShapeDefinition::ID_TRACK,
                   CDialogFShapeDefinition::ID_FACE_SPIN, CDialogFShapeDefinition::ID_ZERO})
        EXPECT_FALSE(byStep->Control(id)->isEnabled()) << id;
    EXPECT_TRUE(byStep->Control(CDialogFShapeDefinition::ID_INSERT)->isEnabled());
    state->OnPick(view.GetStateManager(), nullptr, face);
    EXPECT_DOUBLE_EQ(board->GetFoldAngle(face, 0), before);
    // The ignored click selects nothing either: the label still shows face 0.
    EXPECT_EQ(On<QLabel>(byStep, CDialogFShapeDefinition::ID_FACE_LABEL)->text().toStdString(),
              "Selected (0) face angle");

    // Inserting still works: the form and the page move to the new step.
    const int last = board->GetMaxStep();
    // click() does nothing on a disabled button, so this also relies on the insert button staying
    // enabled under the lock.
    static_cast<QAbstractButton*>(byStep->Control(CDialogFShapeDefinition::ID_INSERT))->click();
    EXPECT_EQ(board->GetMaxStep(), last + 1);
    EXPECT_EQ(form.GetCurrentStep(), 1);
    EXPECT_EQ(On<QSpinBox>(byStep, CDialogFShapeDefinition::ID_STEP_SPIN)->value(), 1);
    EXPECT_EQ(On<QLabel>(byStep, CDialogFShapeDefinition::ID_MAX_STEP)->text().toInt(), last + 1);
    // The remove button follows the current step: disabled on the locked step 0, enabled on the
    // new step 1.
    EXPECT_TRUE(byStep->Control(CDialogFShapeDefinition::ID_REMOVE)->isEnabled());
}
