// The view's rows of the dialogs and panels, run through the view's dispatch, and the entity
// sheet's dialogs the program installs.
#include "AppFixture.h"
#include "DialogTestSupport.h"
#include "EntityPageTestSupport.h"

#include "../../Dialogs/tests/CatalogueTestSupport.h"

#include <App/CJovGEOMView.h>
#include <App/DialogViewCommands.h>
#include <App/JovGEOMDocument.h>

#include <Compound/CBddHachure.h>
#include <Compound/CBddQuestionnaire.h>
#include <Compound/CBddSousDessin.h>
#include <Compound/HatchTypes.h>
#include <DialogWidgets/AssociationPage.h>
#include <DialogWidgets/CatalogueBrowsers.h>
#include <DialogWidgets/CatalogueItemChoiceDialogs.h>
#include <DialogWidgets/EntitySheetPages.h>
#include <DialogWidgets/EntityTreeDialog.h>
#include <DialogWidgets/HatchDialogs.h>
#include <DialogWidgets/PlotterConfigDialog.h>
#include <DialogWidgets/ReportDialogs.h>
#include <DialogWidgets/SubDrawingPage.h>
#include <DialogWidgets/ViewRotationPanel.h>
#include <Operations/EntityDialogs.h>
#include <Operations/PropertySheetCommands.h>
#include <Output/CEG.h>

#include <QComboBox>
#include <QSlider>
#include <QTabWidget>

using namespace AppTest;

namespace
{
// Gives each test a new, unmodified document with a 200 by 150 view on it. The view angles, the
// hatch settings and the panels are reached through free functions and so outlive a test, which is
// why the angles and settings are reset on both sides of it and the panels are closed after it.
class DialogViewCommands : public AppTestBase
{
protected:
    void SetUp() override
    {
        AppTestBase::SetUp();
        UseProfile();
        SharedView3DAngles() = View3DAngles{};
        CurrentHatchSettings() = HatchSettings{};
        ASSERT_TRUE(document.OnNewDocument());
        view = std::make_unique<CJovGEOMView>(&document);
        view->resize(200, 150);
        view->OnInitialUpdate();
        // Creating the document and running the view's first update may touch the flag, so it is
        // cleared last: a later IsModified() then speaks only for what the test did.
        document.SetModifiedFlag(false);
    }
    void TearDown() override
    {
        // The panels are closed while the view still exists; only then is it destroyed, ahead of
        // the base fixture's own clean-up.
        Ctrl3DEx().Close();
        HatchPanel().OnCancel();
        HatchPanel().SetTypeDialog({});
        CloseCatalogueBrowsersIfIdle();
        // These two hooks are shared by the whole program, so a test that installs them must not
        // leave them to the next one.
        CPropSSd::SetItemChooser(nullptr);
        SetAssociationPageMaker(nullptr);
        view.reset();
        SharedView3DAngles() = View3DAngles{};
        CurrentHatchSettings() = HatchSettings{};
        AppTestBase::TearDown();
    }
    int32_t States() const { return view->GetUndoHistory().GetStateCount(); }
    int32_t LastLabel() const
    {
        // Reads the label at the history's current position, which is the newest step only as long
        // as nothing has been undone.
        const CUndoRedo& undo = view->GetUndoHistory();
        return undo.GetLabelId(undo.GetCurrentIndex());
    }

    // Declared before the view, which holds a pointer to it: members are destroyed in reverse
    // order, so the document outlives the view.
    JovGEOMDocument document;
    std::unique_ptr<CJovGEOMView> view;
};
} // namespace

TEST_F(DialogViewCommands, CataloguesOpenTheBrowserOnceAndTheViewClosesIt)
{
    ASSERT_TRUE(view->ExecuteCommand(32982));
    EXPECT_NE(GetCatalogueBrowser().Window(), nullptr);
    // The function answers 1 for a clear flag, so 0 means that mode 93 is on.
    EXPECT_EQ(IsModeFlagClear(93), 0) << "the browser's mode stays while it is open";
    QDialog* first = GetCatalogueBrowser().Window();
    view->ExecuteCommand(32982);
    EXPECT_EQ(GetCatalogueBrowser().Window(), first) << "no second browser";
    EXPECT_FALSE(document.IsModified());

    view->CloseCataloguePanels();
    EXPECT_EQ(GetCatalogueBrowser().Window(), nullptr);
    EXPECT_EQ(IsModeFlagClear(93), 1);
    EXPECT_EQ(IsModeFlagClear(154), 1);
    EXPECT_TRUE(boxes.boxes.empty()) << "no missing-tool report";
}

// The modal dialogs: which one each command runs, and what its answer records.
TEST_F(DialogViewCommands, ModalDialogsRecordWhatTheirRowSays)
{
    document.GetDatabase()->AddEntity(new CBddSeg(0, 0, 0, 10, 0, CListAsso(), 1, 1, 1, 0, 0), 0);
    // The drawing as an earlier command left it, in its step.
    view->SaveUndoState(0);
    struct Case
    {
        // A row names the command, the button that ends its dialog, and the expected effect;
        // states is the growth of the undo history, not its total.
        int32_t id;
        const char* button;
        bool plotter; // else the entity tree
        bool modified;
        int32_t states;
    };
    // Button "1" is OK and "2" is Cancel. Only OK in the entity tree marks the document and adds
    // one step; the two cancelled dialogs leave both as they were.
    const Case cases[] = {
        {33240, "2", true, false, 0},
        {33089, "2", false, false, 0},
        {33089, "1", false, true, 1},
    };
    for (const Case& c : cases)
    {
        document.SetModifiedFlag(false);
        const int32_t before = States();
        bool shown = false;
        // The handler has to be set before the command runs, because a modal dialog holds
        // ExecuteCommand until the click inside the handler closes it.
        WhenModal([&](QWidget* top) {
            shown = c.plotter ? dynamic_cast<CCfgTrac*>(top) != nullptr : dynamic_cast<CCtrlBase*>(top) != nullptr;
            Click(top, c.button);
        });
        ASSERT_TRUE(view->ExecuteCommand(c.id));
        EXPECT_TRUE(shown) << c.id;
        EXPECT_EQ(document.IsModified(), c.modified) << c.id << " " << c.button;
        EXPECT_EQ(States() - before, c.states) << c.id << " " << c.button;
        // Without a new step the current label still belongs to an earlier state, so there is
        // nothing to compare.
        if (c.states > 0)
        {
            EXPECT_EQ(LastLabel(), c.id);
        }
    }
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(DialogViewCommands, TheLookPanelFollowsTheViewsMouseRotation)
{
    ASSERT_TRUE(view->ExecuteCommand(32786));
    QDialog* panel = Ctrl3DEx().Window();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(IsModeFlagClear(CCtrl3DEx::ModeFlag), 0);
    // The panel turns the view's own angles.
    Control<QSlider>(panel, "1157")->setValue(-20);
    // Slider and view angle have opposite signs: -20 on the slider is 20 degrees in the view, and
    // below, 2 degrees in the view put the other slider at -2.
    EXPECT_FLOAT_EQ(view->GetRotationY(), 20.0f);

    // A drag with Ctrl held on a 3D window: 10 pixels up turn 2 degrees about x.
    view->GetEngine()->SetWindowMode(1);
    view->OnKeyDown(17);
    view->OnLButtonDown(50, 50);
    // Sets the point the next move is measured from: from y 50 to y 40 is 10 pixels, at 0.2
    // degrees each.
    view->SetLastMouse(50, 50);
    view->OnMouseMove(50, 40);
    EXPECT_FLOAT_EQ(view->GetRotationX(), 2.0f);
    EXPECT_EQ(Control<QSlider>(panel, "1153")->value(), -2);
    EXPECT_FALSE(document.IsModified());
}

TEST_F(DialogViewCommands, AHatchTypeEditFromThePanelMarksTheDocumentAndSavesAState)
{
    profile->WriteProfileInt("Hachures", "Nb Hachure Types", 1);
    profile->WriteProfileString("Hachures", "Hachure type 1", "Wide;45.000000;5.000000;2;8");
    auto* hatch = new CBddHachure();
    // The four values set here equal those of the type written to the profile (45, 5, 2 and 8), so
    // this hatch matches the type edited below and must follow its angle to 15.
    hatch->SetHatchAngle(45.0f);
    hatch->SetSpacing(5.0f);
    hatch->SetAttribute1(2);
    hatch->SetLineType(8);
    document.GetDatabase()->AddEntity(hatch);
    view->SaveUndoState(0);

    ASSERT_TRUE(view->ExecuteCommand(33088));
    QDialog* panel = HatchPanel().Window();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(IsModeFlagClear(DlgHach::ModeFlag), 0);
    EXPECT_FALSE(document.IsModified()) << "opening changes nothing";
    const int32_t before = States();
    // Stands in for the modal type dialog: it changes the angle and returns true as an accepted
    // edit would. TearDown puts an empty function back.
    HatchPanel().SetTypeDialog([](CDlgNewHachure& dialog) {
        dialog.angle = 15.0f;
        return true;
    });
    auto* named = Control<QComboBox>(panel, "1684");
    named->setCurrentIndex(0);
    // Qt emits activated only for a user's choice, not for setCurrentIndex, so the test emits it
    // itself.
    emit named->activated(0);
    Click(panel, "1343");
    EXPECT_FLOAT_EQ(hatch->GetHatchAngle(), 15.0f);
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(States() - before, 1);
    EXPECT_EQ(LastLabel(), 33088);
}

// The program's sheet of a sub-drawing carries the association page, and naming a catalogue file
// on its page opens the catalogue item choice.
TEST_F(DialogViewCommands, TheInstalledSheetDialogsReachTheAssociationPageAndTheItemChoice)
{
    const std::string path = (home.Path() / "lids.CD").string();
    ASSERT_TRUE(cataloguetests::WriteTestCatalogue(path, {0, 1}));
    InstallEntitySheetDialogs();
    CBddSousDessin sub;
    PropertySheetRequest request;
    ASSERT_EQ(PlanEntityDialog(sub, request), EntityDialogKind::Sheet);
    request.entity = &sub;
    std::vector<std::string> tabs;
    bool associations = false;
    bool choice = false;
    // Two handlers are nested: the outer one runs inside the sheet, and sets the inner one before
    // typing the path, since that typing opens the second modal dialog.
    WhenModal([&](QWidget* sheet) {
        auto* tabWidget = sheet->findChild<QTabWidget*>();
        for (int i = 0; i < tabWidget->count(); ++i)
            tabs.push_back(tabWidget->tabText(i).toStdString());
        // The pages declare no meta-object: a run-time cast tells the page's class.
        for (QWidget* child : sheet->findChildren<QWidget*>())
            associations = associations || dynamic_cast<CPropAsso*>(child) != nullptr;
        // Tabs count from 0, so 1 is "Sub-drawing", the second name in the list expected below.
        ShowTab(sheet, 1);
        WhenModal([&](QWidget* top) {
            choice = dynamic_cast<CatalogueItemChoiceDialog*>(top) != nullptr;
            Click(top, "2");
        });
        Type(sheet, "1081", path.c_str());
        Click(sheet, "2");
    });
    CBdd* edited = nullptr;
    // Returns only once the handler has cancelled the sheet, so the flags and tab names it filled
    // in are ready to check.
    RunEntityPropertySheet(request, edited);
    EXPECT_TRUE(associations);
    EXPECT_EQ(tabs, (std::vector<std::string>{"General", "Sub-drawing", "Locks", "Associations"}));
    EXPECT_TRUE(choice);
}

// The questionnaire row: OK records the typed answer with the command's undo label; the answer
// Cancel leaves typed is a change too, saved by the view as a late step.
TEST_F(DialogViewCommands, QuestionnaireRecordsTheTypedAnswerAsAStep)
{
    CSuperBase* base = document.GetDatabase();
    auto* target = new CBddSeg(0, 0, 0, 10, 0, CListAsso(), 1, 1, 1, 0, 0);
    base->AddEntity(target, 0);
    auto* questionnaire = new CBddQuestionnaire(0, 0, 0, 0, 0, 1, target, 0, 1, 0);
    questionnaire->SetCount(1);
    questionnaire->SetQuestion(1, "Client", -1);
    base->AddEntity(questionnaire, 0);
    view->SaveUndoState(0);
    // Cancel goes first on purpose: its late step makes LateSteps() hold 1, and the same count
    // after OK shows that OK added none.
    for (const char* button : {"2", "1"})
    {
        document.SetModifiedFlag(false);
        const int32_t before = States();
        WhenModal([&](QWidget* top) {
            // If the field is missing the dialog is still closed by the click, and the answer
            // check below fails instead of the test hanging.
            if (auto* edit = Control<QLineEdit>(top, "1118"))
            {
                // The button's number makes the text differ per round ("typed 2", then "typed 1"),
                // so the second round is a real change too.
                edit->setText(QString("typed ") + button);
                // setText does not emit textEdited, which Qt keeps for typing by the user, so it
                // is emitted by hand.
                emit edit->textEdited(edit->text());
            }
            Click(top, button);
        });
        ASSERT_TRUE(view->ExecuteCommand(33091));
        EXPECT_EQ(questionnaire->GetAnswer(1), std::string("typed ") + button);
        // The answer typed stays after Cancel too: a change of the drawing, so it marks the
        // document and is a step (the view's late one) that Undo takes back.
        EXPECT_TRUE(document.IsModified()) << button;
        EXPECT_EQ(States() - before, 1) << button;
        EXPECT_EQ(LastLabel(), 33091);
        EXPECT_EQ(view->LateSteps().size(), 1u) << "only Cancel's change is saved late";
    }
    EXPECT_TRUE(boxes.boxes.empty()) << "no missing-tool report";
}
