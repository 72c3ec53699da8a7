/*
 * Tests the fold-steps form together with a live view and a sample board: the shape's data in its
 * edits, the animation player, and the drawing mode that goes with the sheet's pages. The fixture
 * links form and view in both directions, fills the sheet with counting pages and only then gives
 * the view its shape, which fills the form and notifies the pages. The animation's position
 * belongs to the view's strategy; the slider and the step spin are compared with it after a move.
 * No case waits for the timer: ticks are made by calling OnTimerTick.
 */
#include <Jov3DFrames/FormViewFoldSteps.h>

#include <Jov3DViews/Jov3DViewShape.h>

#include <Jov3D/Jov3DDoc.h>

#include <JovFactory/JovFactory.h>
#include <JovFactory/JovShapeFoldable.h>
#include <JovFactory/JovStrategyAnimationFoldable.h>

#include <SampleCarton/CartonSample.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

namespace
{
// A page that counts what the form tells it.
class CountingPage : public QLabel, public CShapeSheetPage
{
public:
    void OnSheetNotify() override { ++notified; }
    void OnCurrentStepChanged() override { ++steps; }
    void OnStepCountChanged() override { ++counts; }
    // Kept apart so that a case can ask for exactly one fill and one step count while it allows
    // several step changes.
    int notified = 0, steps = 0, counts = 0;
};

// A foldable board's view with its fold-steps form, as the shape window pairs them.
class FoldStepsForm : public ::testing::Test
{
protected:
    void SetUp() override
    {
        design = SampleCarton::CartonSample::BuildDocument();
        board = SampleCarton::CartonSample::Board(*design);
        ASSERT_NE(board, nullptr);
        // The pages have to be in the sheet before the shape is set, or they would miss the
        // notifications counted by the first case.
        for (int i = 0; i < 6; ++i)
            form.GetPropertySheet()->addTab(pages[i] = new CountingPage(), QString::number(i));
        // Both links are made before SetShape, so that the form is there to be filled when the
        // shape arrives.
        view.SetForm(&form);
        form.SetView(&view);
        view.resize(200, 200);
        view.OnInitialUpdate();
        view.SetShape(board);
        form.show();
        QApplication::processEvents();
        ASSERT_TRUE(form.IsReady());
        ASSERT_NE(Animation(), nullptr);
    }
    // The form is declared after the view and so destroyed before it; the view has to drop its
    // pointer first.
    void TearDown() override { view.SetForm(nullptr); }

    // Asked for afresh at each use, since a page change can start another strategy; null when the
    // view shows something other than an animation.
    JovEntities::JovStrategyAnimation* Animation() const
    {
        return dynamic_cast<JovEntities::JovStrategyAnimation*>(view.GetStrategy());
    }
    void TypeThickness(const char* text)
    {
        // setText() emits textChanged but not textEdited, so the text counts as entered without
        // any key being pressed.
        auto* edit = static_cast<QLineEdit*>(form.Control(CFormViewFoldSteps::ID_THICKNESS_EDIT));
        edit->setText(QString::fromLatin1(text));
    }

    // Members are destroyed from the last to the first: the view goes before its document, and the
    // design goes last because board points into it.
    std::unique_ptr<JovEntities::JovFactory> design;
    JovEntities::JovShapeFoldable* board = nullptr;
    CJov3DDoc document;
    CJov3DViewShape view{&document};
    CFormViewFoldSteps form;
    CountingPage* pages[6] = {};
};
} // namespace

TEST_F(FoldStepsForm, TheShapeFillsTheFormWithoutMarkingTheDocument)
{
    EXPECT_EQ(static_cast<QLineEdit*>(form.Control(CFormViewFoldSteps::ID_NAME))->text().toStdString(),
              board->GetName());
    char thickness[32];
    // The form shows one decimal, so the expected text is rounded the same way.
    std::snprintf(thickness, sizeof thickness, "%.1lf", board->GetThickness());
    EXPECT_EQ(static_cast<QLineEdit*>(form.Control(CFormViewFoldSteps::ID_THICKNESS_EDIT))->text().toStdString(),
              thickness);
    EXPECT_EQ(form.GetFoldPositionSpin()->maximum(), 10);
    // The spin counts tenths from 0 to 10: a relative position of 0.5 shows as 5.
    EXPECT_EQ(form.GetFoldPositionSpin()->value(), static_cast<int>(board->GetFoldRelativePosition() * 10));
    EXPECT_EQ(form.GetStepSpin()->maximum(), board->GetMaxStep());
    EXPECT_EQ(form.GetSlider()->maximum(), 255);
    for (CountingPage* page : pages)
    {
        EXPECT_EQ(page->notified, 1);
        EXPECT_EQ(page->counts, 1);
        // Setting the shape may report the step more than once, so only a lower bound is asked
        // for.
        EXPECT_GE(page->steps, 1);
    }
    // Filling the controls changes their values just as a user would; this check catches a fill
    // that is taken for an edit.
    EXPECT_FALSE(document.IsModified());
}

TEST_F(FoldStepsForm, OnlyAPositiveThicknessIsTakenAndMarksTheDocument)
{
    const double before = board->GetThickness();
    // Zero, a negative number, a word and an empty edit all leave the last valid thickness in
    // place.
    for (const char* text : {"0", "-1", "abc", ""})
    {
        TypeThickness(text);
        EXPECT_EQ(board->GetThickness(), before) << text;
    }
    // Checked before the valid entry, which sets the flag.
    EXPECT_FALSE(document.IsModified());
    TypeThickness("2.5");
    EXPECT_EQ(board->GetThickness(), 2.5);
    EXPECT_TRUE(document.IsModified());
}

TEST_F(FoldStepsForm, TheFoldPositionSpinGivesTenthsAndTheNameRenames)
{
    form.GetFoldPositionSpin()->setValue(7);
    EXPECT_DOUBLE_EQ(board->GetFoldRelativePosition(), 0.7);
    auto* name = static_cast<QLineEdit*>(form.Control(CFormViewFoldSteps::ID_NAME));
    // With the old name selected, the first key replaces it; otherwise the keys would add to it.
    name->selectAll();
    QTest::keyClicks(name, "Tray");
    EXPECT_EQ(board->GetName(), "Tray");
}

TEST_F(FoldStepsForm, TheStepPageHidesThePlayerAndTheFacePageBringsTheAnimationBackAtTheStep)
{
    ASSERT_GE(board->GetMaxStep(), 2);
    form.GetStepSpin()->setValue(2);
    EXPECT_EQ(Animation()->GetCurrentStep(), 2);
    EXPECT_EQ(form.GetCurrentStep(), 2);

    form.OnSheetPageChanged(CFormViewFoldSteps::PAGE_BY_STEP);
    // isVisible() is true only when all the parents are shown as well, so the check that the
    // thickness edit stays visible needs the form.show() in SetUp.
    for (int id : {CFormViewFoldSteps::ID_SLIDER, CFormViewFoldSteps::ID_TO_START, CFormViewFoldSteps::ID_TO_END,
                   CFormViewFoldSteps::ID_STEP, CFormViewFoldSteps::ID_BACKWARD, CFormViewFoldSteps::ID_FORWARD,
                   CFormViewFoldSteps::ID_PAUSE})
        EXPECT_FALSE(form.Control(id)->isVisible()) << id;
    EXPECT_TRUE(form.Control(CFormViewFoldSteps::ID_THICKNESS_EDIT)->isVisible());
    EXPECT_EQ(view.GetRenderer().GetDrawingMode(), JovEntities::JovGraphics::Mode3DSolidWEdges);
    // -1 means that no slider position is remembered.
    EXPECT_EQ(form.GetRememberedSliderPosition(), -1);

    // Meanwhile the view shows another strategy; the face page starts the animation again.
    view.SetStrategy(CJov3DViewShape::STRATEGY_ANIMATION);
    form.OnSheetPageChanged(CFormViewFoldSteps::PAGE_BY_FACE);
    EXPECT_TRUE(form.Control(CFormViewFoldSteps::ID_SLIDER)->isVisible());
    // The step comes from the choice made before the step page was opened, although the animation
    // was started again since.
    EXPECT_EQ(Animation()->GetCurrentStep(), 2);
    EXPECT_EQ(form.GetStepSpin()->value(), 2);
    EXPECT_EQ(view.GetRenderer().GetDrawingMode(), JovEntities::JovGraphics::Mode3DSolidWEdges);
    EXPECT_FALSE(view.GetRenderer().IsTrihedronShown());

    form.OnSheetPageChanged(CFormViewFoldSteps::PAGE_REFERENTIAL);
    EXPECT_TRUE(view.GetRenderer().IsTrihedronShown());
    EXPECT_EQ(view.GetRenderer().GetDrawingMode(), JovEntities::JovGraphics::Mode3DSolid);
    // Leaving the referential page takes the trihedron away, but the drawing stays solid without
    // edges, unlike on the two fold pages.
    form.OnSheetPageChanged(2);
    EXPECT_FALSE(view.GetRenderer().IsTrihedronShown());
    EXPECT_EQ(view.GetRenderer().GetDrawingMode(), JovEntities::JovGraphics::Mode3DSolid);
}

TEST_F(FoldStepsForm, PlayingPausingAndResumingKeepThePositionAndTheButtonsFollow)
{
    auto enabled = [&](int id) { return form.Control(id)->isEnabled(); };
    EXPECT_TRUE(enabled(CFormViewFoldSteps::ID_FORWARD));
    EXPECT_FALSE(enabled(CFormViewFoldSteps::ID_PAUSE));
    // The argument is the direction: 1 plays forward, -1 backward. The button of the running
    // direction is disabled and the opposite one stays enabled.
    form.OnPlay(1);
    EXPECT_TRUE(form.IsPlaying());
    EXPECT_FALSE(enabled(CFormViewFoldSteps::ID_FORWARD));
    EXPECT_TRUE(enabled(CFormViewFoldSteps::ID_BACKWARD));
    EXPECT_TRUE(enabled(CFormViewFoldSteps::ID_PAUSE));
    for (int i = 0; i < 10; ++i)
        form.OnTimerTick();
    const int frame = Animation()->GetPos();
    // Each tick advances two frames, so ten ticks reach frame 20.
    EXPECT_EQ(frame, 20);
    // GetPos() counts frames, while GetCurrentPos() is the position on the slider's scale and ends
    // at GetPosMax().
    EXPECT_EQ(form.GetSlider()->value(), Animation()->GetCurrentPos());
    form.OnPause();
    EXPECT_FALSE(form.IsPlaying());
    EXPECT_EQ(Animation()->GetPos(), frame);
    form.OnPlay(1);
    form.OnTimerTick();
    EXPECT_EQ(Animation()->GetPos(), frame + 2);

    // Backwards from the start jumps to the end first; at the end of a run the player stops.
    form.OnToStart();
    EXPECT_EQ(Animation()->GetPos(), 0);
    form.OnPlay(-1);
    EXPECT_EQ(Animation()->GetCurrentPos(), Animation()->GetPosMax());
    EXPECT_FALSE(enabled(CFormViewFoldSteps::ID_BACKWARD));
    EXPECT_TRUE(enabled(CFormViewFoldSteps::ID_FORWARD));
    // The bound keeps a player that never stops from hanging the test; the run has to end by
    // itself at frame 0.
    for (int i = 0; i < 100000 && form.IsPlaying(); ++i)
        form.OnTimerTick();
    EXPECT_FALSE(form.IsPlaying());
    EXPECT_EQ(Animation()->GetPos(), 0);
    EXPECT_FALSE(enabled(CFormViewFoldSteps::ID_PAUSE));
}

// "<" and ">" move by one step, "<" first back to the start of a step left half-way; the step
// spin follows the slider.
TEST_F(FoldStepsForm, TheArrowButtonsStepByOneAndTheSpinFollowsTheSlider)
{
    const int last = board->GetMaxStep();
    ASSERT_GE(last, 2);
    auto* back = static_cast<QPushButton*>(form.Control(CFormViewFoldSteps::ID_TO_START));
    auto* next = static_cast<QPushButton*>(form.Control(CFormViewFoldSteps::ID_TO_END));
    // Step n starts at frame n * frames, the measure used for the positions below.
    const int frames = Animation()->GetNoFramesPerStep();
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(Animation()->GetPos(), frames);
    EXPECT_EQ(form.GetStepSpin()->value(), 1);
    EXPECT_EQ(form.GetSlider()->value(), Animation()->GetCurrentPos());
    // One step is already taken, so last - 1 clicks would reach the end; the three extra ones have
    // to change nothing.
    for (int i = 0; i < last + 2; ++i)
        QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(Animation()->GetPos(), last * frames) << "the last step stops it";
    EXPECT_EQ(form.GetStepSpin()->value(), last);
    QTest::mouseClick(back, Qt::LeftButton);
    EXPECT_EQ(form.GetStepSpin()->value(), last - 1);

    // Half-way into step 1: the spin shows 1, "<" goes back to its start, then to step 0.
    const int top = form.GetSlider()->maximum();
    // The slider spans the steps evenly. With a top of 255 and 3 steps, 255 * 1.5 / 3 is cut to
    // 127, which lies inside step 1, between 85 and 170.
    form.GetSlider()->setValue(static_cast<int>(top * 1.5 / last));
    EXPECT_EQ(Animation()->GetCurrentStepFloor(), 1);
    EXPECT_EQ(form.GetStepSpin()->value(), 1);
    QTest::mouseClick(back, Qt::LeftButton);
    EXPECT_EQ(Animation()->GetPos(), frames);
    QTest::mouseClick(back, Qt::LeftButton);
    EXPECT_EQ(Animation()->GetPos(), 0);
    EXPECT_EQ(form.GetStepSpin()->value(), 0);
    // At step 0 another click stays where it is.
    QTest::mouseClick(back, Qt::LeftButton);
    EXPECT_EQ(Animation()->GetPos(), 0);
}
