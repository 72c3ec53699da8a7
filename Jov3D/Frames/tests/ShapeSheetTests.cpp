/*
 * Checks how form, sheet, pages and 3D view work together: hosting activates the pages, the page
 * in front decides the state of the view, and the form hears of page changes through events that
 * run later. Test doubles for page and form log what reaches them, and a fixture supplies a view
 * that already shows a sample board. A form needs its view before it can host pages.
 */
#include <Jov3DFrames/FormViews.h>

#include <Jov3DViews/Jov3DViewShape.h>
#include <Jov3DViews/JovStateEditFoldableShape.h>
#include <Jov3DViews/JovStateManager3D.h>
#include <Jov3DViews/JovStateSetFoldSteps.h>

#include <Jov3D/Jov3DDoc.h>

#include <JovFactory/JovFactory.h>
#include <JovFactory/JovShapeFoldable.h>

#include <SampleCarton/CartonSample.h>

#include <QApplication>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Type = JovEntities::JovFoldingStrategy::enuType;

// A page of a given strategy that writes down when it comes to the front.
class TracingPage : public CPropertyPageShape, public CShapeDefinitionPage
{
public:
    // The id serves as tab title and as trace entry. The trace belongs to the caller and must
    // exist for as long as the page can be activated.
    TracingPage(Type type, std::vector<int>* trace, int id)
        : CPropertyPageShape(QString::number(id)), m_type(type), m_trace(trace), m_id(id)
    {
    }
    void UpdateFromShape() override { ++updates; }
    Type GetStrategyType() const override { return m_type; }
    // Logs first and then hands on to the base class, so that tracing does not replace the normal
    // activation.
    void OnSetActive() override
    {
        m_trace->push_back(m_id);
        CPropertyPageShape::OnSetActive();
    }
    // From here on there are only fixed answers and empty bodies; the tests look at the trace, the
    // update count and the strategy type.
    std::string GetDefaultAngleText() const override { return "90"; }
    void SetFaceAngle(unsigned int, double) override {}
    void RefreshPage() override {}
    int GetCurrentStep() const override { return 0; }
    void SetCurrentStep(int) override {}
    void RefreshGrid() override {}
    void RefreshStepControls() override {}
    int updates = 0;

private:
    Type m_type;
    std::vector<int>* m_trace;
    int m_id;
};

// A form that writes down the page index of every sheet message it receives.
class TracingForm : public CShapeFormView
{
public:
    TracingForm() : CShapeFormView(FORM_ASSET, true) {}
    // Only records the index and does not call the base class, so nothing else happens on a
    // message.
    void OnSheetPageChanged(int index) override { received.push_back(index); }
    std::vector<int> received;
};

class ShapeSheet : public ::testing::Test
{
protected:
    // The view gets its board here, but the form does not get the view: each test does that
    // itself, as one of them needs it left out.
    void SetUp() override
    {
        design = SampleCarton::CartonSample::BuildDocument();
        board = SampleCarton::CartonSample::Board(*design);
        ASSERT_NE(board, nullptr);
        view.resize(200, 200);
        view.OnInitialUpdate();
        view.SetShape(board);
    }
    TracingPage* Add(Type type)
    {
        // The id is the number of pages made so far, so pages are numbered 0, 1, 2 in the order
        // they are added.
        pages.push_back(new TracingPage(type, &trace, static_cast<int>(pages.size())));
        return pages.back();
    }
    // A vector of derived pointers does not convert to one of base pointers, so the elements are
    // copied one by one.
    std::vector<CPropertyPageShape*> Hosted() const { return {pages.begin(), pages.end()}; }
    JovTools::JovState* State() const { return view.GetStateManager()->GetCurrentState(); }
    CPropertySheetShape& Sheet() { return *form.GetPropertySheet(); }

    // The board comes from this design, which is declared ahead of the view and the form and so is
    // destroyed after them.
    std::unique_ptr<JovEntities::JovFactory> design;
    JovEntities::JovShapeFoldable* board = nullptr;
    CJov3DDoc document;
    CJov3DViewShape view{&document};
    TracingForm form;
    std::vector<TracingPage*> pages;
    std::vector<int> trace;
};
} // namespace

TEST_F(ShapeSheet, WithoutItsViewTheFormMakesNoSheetPages)
{
    Add(Type::ANIMATION_FOLDABLE);
    EXPECT_FALSE(form.HostShapeSheet(Hosted()));
    EXPECT_EQ(Sheet().count(), 0);
    // The refused page never became a tab, so no sheet deletes it and the test has to.
    delete pages[0];
}

TEST_F(ShapeSheet, HostingActivatesEveryPageOnceInTabOrderThenTheFirstAgain)
{
    Add(Type::ANIMATION_FOLDABLE);
    Add(Type::ANGLE_STEP_DEFINITION);
    Add(Type::ANIMATION_ASSEMBLY);
    form.SetView(&view);
    ASSERT_TRUE(form.HostShapeSheet(Hosted()));
    // The return to page 0 is an activation of its own, which makes four entries for three pages.
    EXPECT_EQ(trace, (std::vector<int>{0, 1, 2, 0}));
    EXPECT_EQ(Sheet().currentIndex(), 0);
    for (TracingPage* page : pages)
    {
        EXPECT_EQ(page->GetSheet(), &Sheet());
        EXPECT_TRUE(page->IsPageCreated());
    }
    EXPECT_EQ(Sheet().tabText(1).toStdString(), "1");
    // The form hears of every activation only once the events run, each time of the page in front.
    EXPECT_TRUE(form.received.empty());
    QApplication::processEvents();
    // Four activations give four messages. All say 0, although pages 1 and 2 were in front in
    // between, because the index is the one current at delivery.
    EXPECT_EQ(form.received, (std::vector<int>(4, 0)));
    // The shape view's refresh reaches every page.
    form.RefreshTable();
    for (TracingPage* page : pages)
        EXPECT_EQ(page->updates, 1);
}

TEST_F(ShapeSheet, ThePageInFrontSwitchesTheViewStateOnlyWhenItsStrategyIsNotRunning)
{
    TracingPage* animation = Add(Type::ANIMATION_FOLDABLE);
    TracingPage* byStep = Add(Type::ANGLE_STEP_DEFINITION);
    TracingPage* assembly = Add(Type::ANIMATION_ASSEMBLY);
    form.SetView(&view);
    ASSERT_TRUE(form.HostShapeSheet(Hosted()));
    ASSERT_NE(dynamic_cast<JovStateEditFoldableShape*>(State()), nullptr);

    Sheet().setCurrentIndex(1);
    auto* steps = dynamic_cast<JovStateSetFoldSteps*>(State());
    ASSERT_NE(steps, nullptr);
    // The page keeps the state that it put into the view.
    EXPECT_EQ(byStep->GetState(), steps);
    // Again in front: the fold-step state stays the same one.
    Sheet().ActivatePage(1);
    // Compares pointers, so a fresh state of the same class would fail too.
    EXPECT_EQ(State(), steps);
    // A page of the assembly's animation never changes the state.
    Sheet().setCurrentIndex(2);
    EXPECT_EQ(State(), steps);
    // Back on the animation page: a face-marking state runs the foldable animation.
    Sheet().setCurrentIndex(0);
    JovTools::JovState* marking = State();
    EXPECT_NE(dynamic_cast<JovStateEditFoldableShape*>(marking), nullptr);
    // The state's class alone does not tell which animation runs, so the strategy's type is
    // checked as well.
    EXPECT_EQ(view.GetStrategy()->GetType(), Type::ANIMATION_FOLDABLE);
    Sheet().ActivatePage(0);
    EXPECT_EQ(State(), marking);
    (void)animation;
    (void)assembly;
}

TEST_F(ShapeSheet, PagesOfASheetWhoseViewIsGoneRedrawNothing)
{
    Add(Type::ANIMATION_FOLDABLE);
    form.SetView(&view);
    ASSERT_TRUE(form.HostShapeSheet(Hosted()));
    // Only the sheet loses the view; the view itself lives on in the fixture, so its state can
    // still be compared.
    Sheet().SetShapeView(nullptr);
    const JovTools::JovState* before = State();
    // Each of these calls must return without a view to work on, and activating the page must not
    // switch the state either.
    pages[0]->RedrawView();
    pages[0]->FitAndRedrawView();
    Sheet().ActivatePage(0);
    EXPECT_EQ(State(), before);
}
