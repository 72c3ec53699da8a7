// The grid, send format, selection settings and drawing information dialogs driven through their
// controls.
#include <DialogWidgets/SettingsDialogs.h>

#include "DialogTestSupport.h"

#include <Database/CSuperBase.h>
#include <Services/ProgramProfile.h>
#include <Database/CCurrentSelect.h>
#include <Input/CInputView.h>
#include <Output/CEG.h>
#include <Output/PenTables.h>
#include <Profile/CProfile.h>
#include <Services/MessageBox.h>
#include <TestSupport/MessageRecorder.h>
#include <TestSupport/ScopedTempDir.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QMouseEvent>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <ctime>
#include <vector>

namespace
{
// Counts Redraw calls in place of drawing, so a test can tell whether a dialog refreshed the view
// and how often.
class CountingView : public CInputView
{
public:
    explicit CountingView(CEG* engine) : CInputView(engine, nullptr, &target, 100, 100) {}
    void Redraw() override { ++redraws; }
    QObject target;
    int redraws = 0;
};

// Gives each test a profile of its own in a temporary folder and installs it as the program
// profile. The destructor takes the pointer back before the members are destroyed, so the global
// never refers to a dead profile.
class SettingsDialog : public ::testing::Test
{
protected:
    SettingsDialog()
    {
        WidgetApplication();
        SetProgramProfile(&profile);
    }
    ~SettingsDialog() override { SetProgramProfile(nullptr); }
    std::string Setting(const char* section, const char* key)
    {
        return profile.GetProfileString(section, key, "<none>");
    }

    // Members are built in declaration order: the folder has to exist before the profile forms its
    // path from it.
    TestSupport::ScopedTempDir dir;
    Profile::CProfile profile{dir.Path() / "JovGEOM.ini"};
};

// The id must belong to a control of the dialog, since the lookup result is used without a check.
bool Enabled(QWidget* dialog, const char* id) { return dialog->findChild<QWidget*>(id)->isEnabled(); }
} // namespace

// The four cases share one engine, so each starts from the step the previous one left: 10 through
// the first two, 2.5 after the close box, 4 after the last. Reordering them changes the expected
// values.
TEST_F(SettingsDialog, GridClosedFromTheTitleBarKeepsWhatWasTyped)
{
    CEG engine;
    engine.SetGrid(1, 10.0f, 10.0f);
    CountingView view(&engine);
    struct Case
    {
        // Selects the actions in the script below and labels the failures.
        const char* how;
        int32_t result;
        float stepX;
        bool gridOn;
        int redraws;
    };
    // Cancel and the close box both return IDCANCEL, but Cancel drops the typed 7 while the close
    // box applies the typed 2.5 and redraws once. OK without a change redraws nothing.
    const Case cases[] = {
        {"cancel", IDCANCEL, 10.0f, true, 0},
        {"unchanged", IDOK, 10.0f, true, 0},
        {"close box", IDCANCEL, 2.5f, true, 1},
        {"grid off", IDOK, 4.0f, false, 1},
    };
    for (const Case& c : cases)
    {
        // The view is shared by the cases, so its count starts again for each.
        view.redraws = 0;
        const std::string how = c.how;
        bool stepsDisabled = false;
        // The script has to be registered before RunGridDialog, which does not return until the
        // dialog has ended.
        WhenModal([&](QWidget* top) {
            if (how == "cancel" || how == "close box")
                Control<QLineEdit>(top, "1168")->setText(how == "cancel" ? "7" : "2.5");
            if (how == "grid off")
            {
                Control<QLineEdit>(top, "1168")->setText("4");
                Control<QCheckBox>(top, "1165")->click();
                // Read while the dialog is still open: clearing the grid box must disable both
                // step fields at once.
                stepsDisabled = !Enabled(top, "1168") && !Enabled(top, "1167");
            }
            if (how == "close box")
                top->close();
            else
                Click(top, how == "cancel" ? "2" : "1");
        });
        EXPECT_EQ(RunGridDialog(nullptr, &view, &engine), c.result) << how;
        EXPECT_FLOAT_EQ(engine.GetGridStepX(), c.stepX) << how;
        EXPECT_EQ(engine.IsGridOn() != 0, c.gridOn) << how;
        EXPECT_EQ(view.redraws, c.redraws) << how;
        EXPECT_EQ(stepsDisabled, how == "grid off") << how;
    }
    // The profile holds what the last case left: grid off, the X step 4 and the Y step no case
    // touched, both written with three decimals.
    EXPECT_EQ(Setting("Preferences", "Grille"), "0");
    EXPECT_EQ(Setting("Preferences", "Grille X"), "4.000");
    EXPECT_EQ(Setting("Preferences", "Grille Y"), "10.000");
}

// Runs one dialog object twice. The first run ends on .pdf; the second must open on radio 1568
// again instead of the last choice, so OK without a click gives .des.
TEST_F(SettingsDialog, SendFormatAlwaysOpensOnTheNativeFormat)
{
    CDlgEnvoyer dialog(nullptr);
    WhenModal([&](QWidget* top) {
        Control<QRadioButton>(top, "1572")->click();
        Click(top, "1");
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetExtension(), ".pdf");
    bool nativeChecked = false;
    WhenModal([&](QWidget* top) {
        nativeChecked = Control<QRadioButton>(top, "1568")->isChecked();
        Click(top, "1");
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(nativeChecked);
    EXPECT_EQ(dialog.GetExtension(), ".des");
    EXPECT_EQ(CDlgEnvoyer::ExtensionOf(6), ".igs");
    // Index 9 gives the native extension too.
    EXPECT_EQ(CDlgEnvoyer::ExtensionOf(9), ".des");
}

// CurSel is global, so its values are saved first and put back at the end. The checks between are
// all EXPECT, which lets a failed one still reach the restoring lines.
TEST_F(SettingsDialog, SelectionSettingsGoToTheCurrentSelectionAndTheProfile)
{
    const int32_t space = CurSel.GetCoordinateSpace(), pixels = CurSel.GetPixelAperture();
    const int32_t mode = CurSel.GetSelectionMode(), option = CurSel.GetListOption(), assist = CurSel.GetAssist();
    const float world = CurSel.GetWorldAperture();
    // Known starting values: the dialog should open on aperture 6 in the first unit, which is the
    // "6 0" checked below.
    CurSel.SetCoordinateSpace(1);
    CurSel.SetPixelAperture(6);
    CurSel.SetSelectionMode(10);
    CurSel.SetListOption(3);

    std::string shown;
    WhenModal([&](QWidget* top) {
        shown = EditText(top, "158") + " " + std::to_string(Control<QComboBox>(top, "152")->currentIndex());
        Control<QComboBox>(top, "152")->setCurrentIndex(1); // the typed number now in world units
        Control<QLineEdit>(top, "158")->setText("0.25");
        Control<QComboBox>(top, "151")->setCurrentIndex(2);
        // The refused count leaves the dialog open, so the same script can enter 5 and press OK
        // again. The single recorded message box belongs to this refusal.
        Control<QLineEdit>(top, "157")->setText("32628");
        Click(top, "1"); // refused: more candidates than allowed
        Control<QLineEdit>(top, "157")->setText("5");
        Click(top, "1");
    });
    TestSupport::MessageRecorder boxes{IDOK};
    {
        CDlgCurSel dialog(nullptr);
        EXPECT_EQ(dialog.DoModal(), IDOK);
    }
    EXPECT_EQ(shown, "6 0");
    EXPECT_EQ(boxes.Count(), 1);
    // Combo index 1 stands for coordinate space 2, so the typed 0.25 goes to the world aperture
    // rather than the pixel one.
    EXPECT_EQ(CurSel.GetCoordinateSpace(), 2);
    EXPECT_FLOAT_EQ(CurSel.GetWorldAperture(), 0.25f);
    // The third entry of the mode list, index 2, is stored as mode 12.
    EXPECT_EQ(CurSel.GetSelectionMode(), 12);
    EXPECT_EQ(CurSel.GetListOption(), 5);
    EXPECT_NE(Setting("SELECTION", "SEL"), "<none>");

    // A second, newly built dialog shows what the first one stored.
    WhenModal([&](QWidget* top) {
        shown = EditText(top, "158");
        Click(top, "2");
    });
    {
        CDlgCurSel dialog(nullptr);
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    }
    // The aperture is shown with one decimal, padded on the left to eight characters, so the text
    // is coarser than the 0.25 that was stored.
    EXPECT_EQ(shown, "     0.2");

    CurSel.SetCoordinateSpace(space);
    CurSel.SetPixelAperture(pixels);
    CurSel.SetWorldAperture(world);
    CurSel.SetSelectionMode(mode);
    CurSel.SetListOption(option);
    CurSel.SetAssist(assist);
}

// The header is read before the dialog runs and again after it, so that the comment and the
// revision can be seen to change while the creation and file dates stay.
TEST_F(SettingsDialog, DrawingInformationEditsTheTextsAndKeepsTheDates)
{
    CSuperBase base;
    base.ResetHeader();
    std::time_t created = 0, modified = 0, fileDate = 0;
    std::string company, user, comment;
    int32_t revision = 0;
    base.GetHeader(created, modified, fileDate, company, user, comment, revision);

    std::string dates, counter;
    WhenModal([&](QWidget* top) {
        dates = Control<QLabel>(top, "1389")->text().toStdString() + "|" +
                Control<QLabel>(top, "1394")->text().toStdString();
        counter = Control<QLabel>(top, "1392")->text().toStdString();
        Control<QLineEdit>(top, "1391")->setText("Lid moved");
        Click(top, "1");
    });
    CPropFichier dialog(nullptr, &base);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // On a fresh header both labels are expected to show the creation date, the first with the
    // time and the second without.
    EXPECT_EQ(dates, CPropFichier::FormatDate(created, true) + "|" + CPropFichier::FormatDate(created, false));
    EXPECT_EQ(counter, "1");

    std::time_t c2 = 0, m2 = 0, f2 = 0;
    int32_t r2 = 0;
    base.GetHeader(c2, m2, f2, company, user, comment, r2);
    EXPECT_EQ(comment, "Lid moved");
    EXPECT_EQ(c2, created);
    EXPECT_EQ(f2, fileDate);
    // The revision stored on OK is the number the dialog had shown.
    EXPECT_EQ(r2, 1);

    std::tm t{};
    // tm_year counts from 1900 and tm_mon from 0, so 126 and 2 mean March 2026.
    t.tm_year = 126;
    t.tm_mon = 2;
    t.tm_mday = 5;
    t.tm_hour = 9;
    t.tm_min = 7;
    t.tm_sec = 3;
    // A negative value lets mktime work out daylight saving itself, so the hour stays 9 in
    // whatever time zone the test runs.
    t.tm_isdst = -1;
    const std::time_t march = std::mktime(&t);
    // Day and month come first, padded with blanks to two places, while the time is padded with
    // zeros.
    EXPECT_EQ(CPropFichier::FormatDate(march, true), " 5/ 3/2026  09:07:03");
    EXPECT_EQ(CPropFichier::FormatDate(march, false), " 5/ 3/2026");
}

TEST_F(SettingsDialog, PlotterPensOpenOnTheDefaultsAndRefuseAThicknessOutOfRange)
{
    // Written before the dialog is built, so that one pen starts as 0 while the others start on
    // their defaults.
    profile.WriteProfileInt("Traceur", "axe", 0);
    std::vector<int> pens;
    std::vector<std::string> thicknesses;
    bool refusedKeptOpen = false;
    WhenModal([&](QWidget* top) {
        // Pens count from 1 and combo entries from 0. A combo with nothing selected has index -1,
        // so pen 0 reads back as 0 here.
        for (const char* id : {"1196", "1197", "1198", "1199", "1200", "1201", "1202", "1203"})
            pens.push_back(Control<QComboBox>(top, id)->currentIndex() + 1);
        for (const char* id : {"1204", "1205", "1009", "1010", "1011", "1012", "1013", "1014"})
            thicknesses.push_back(EditText(top, id));
        Control<QLineEdit>(top, "1204")->setText("0.8");
        Click(top, "1");
        // Evaluated between the two OK clicks: a refusal must leave the dialog open and must not
        // have written any part of the settings checked here.
        refusedKeptOpen = top->isVisible() && Setting("Traceur", "coupant") == "<none>";
        // 0.1 and 0.7 are both accepted, whereas 0.8 was not.
        Control<QLineEdit>(top, "1204")->setText("0.1");
        Control<QLineEdit>(top, "1014")->setText("0.7");
        Control<QComboBox>(top, "1197")->setCurrentIndex(7);
        Click(top, "1");
    });
    TestSupport::MessageRecorder boxes{IDOK};
    CPenPlotter dialog(nullptr);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(pens, (std::vector<int>{1, 4, 6, 1, 7, 4, 0, 3}));
    EXPECT_EQ(thicknesses, std::vector<std::string>(8, "0.35"));
    EXPECT_TRUE(refusedKeptOpen);
    // Thicknesses are stored in hundredths: 0.1 becomes 10, 0.7 becomes 70 and the untouched 0.35
    // becomes 35.
    EXPECT_EQ(Setting("Traceur", "Ep coupant"), "10");
    EXPECT_EQ(Setting("Traceur", "Ep cotation"), "70");
    EXPECT_EQ(Setting("Traceur", "Ep rainant"), "35");
    // Index 7 is pen 8. The key has two blanks between its words and must be spelt that way.
    EXPECT_EQ(Setting("Traceur", "perfo  rainant"), "8");
    // A combo left without a selection is saved as 0 again, not replaced by a default.
    EXPECT_EQ(Setting("Traceur", "axe"), "0");
}

// Values outside a spin box's range are brought to its nearest limit: the cut of 250 is shown and
// returned as 100, and the gap set to 0 comes back as 1.
TEST_F(SettingsDialog, PerforationPatternStaysWithinItsSpins)
{
    CDlgPerfos dialog(nullptr);
    dialog.SetGap(3);
    dialog.SetCut(250);
    std::vector<int> shown;
    WhenModal([&](QWidget* top) {
        shown = {Control<QSpinBox>(top, "1007")->value(), Control<QSpinBox>(top, "1008")->value()};
        Control<QSpinBox>(top, "1007")->setValue(0);
        Click(top, "1");
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(shown, (std::vector<int>{3, 100}));
    EXPECT_EQ(dialog.GetGap(), 1);
    EXPECT_EQ(dialog.GetCut(), 100);
}

namespace
{
// The bridge settings with the colour dialog answered by the test.
class ScriptedBridgeDialog : public CDlgPts
{
public:
    using CDlgPts::CDlgPts;
    int32_t answer = -1; // -1: the colour dialog is cancelled
    int asked = 0;

protected:
    // Stands in for the colour dialog. On a cancelled answer the colour passed in is left as it
    // was.
    bool ChooseColour(int32_t& colour) override
    {
        ++asked;
        if (answer < 0)
            return false;
        colour = answer;
        return true;
    }
};

// Sends only the press, straight to the widget, and returns once it is handled, so the caller can
// check the effect on the next line.
void RightClick(QWidget* widget, QPoint at)
{
    QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
}
} // namespace

// Two dialogs in turn pick a colour from the sample: the first is cancelled and must leave the pen
// table and profile alone, the second is confirmed and must write both.
TEST_F(SettingsDialog, BridgeSettingsWriteTheirTextsAndThePenColourOnlyOnOk)
{
    LoadParamPen(); // the pen tables of this test's profile
    // Kept to compare with after Cancel and to restore the global table at the end.
    const int32_t before = GetPenColour(11, 0);
    std::vector<std::string> shown;
    int askedOutside = -1;
    {
        ScriptedBridgeDialog dialog(nullptr);
        dialog.answer = 0x0000FF;
        WhenModal([&](QWidget* top) {
            for (const char* id : {"1001", "1002", "1003", "1004"})
                shown.push_back(EditText(top, id));
            RightClick(top, QPoint(1, 1));
            // Taken before the click on the sample, so it counts only the right click outside it,
            // which must ask nothing.
            askedOutside = dialog.asked;
            RightClick(top->findChild<QWidget*>("sample"), QPoint(5, 5));
            Click(top, "2");
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_EQ(dialog.asked, 1);
        // The dialog itself holds the picked colour even when cancelled; only OK carries it to the
        // pen table.
        EXPECT_EQ(dialog.GetPenColour(), 0x0000FF);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"15", "50", "8", "10"}));
    EXPECT_EQ(askedOutside, 0);
    EXPECT_EQ(GetPenColour(11, 0), before);
    EXPECT_EQ(Setting("PONTS", "emini"), "<none>");

    ScriptedBridgeDialog dialog(nullptr);
    dialog.answer = 0x00FF00;
    WhenModal([&](QWidget* top) {
        RightClick(top->findChild<QWidget*>("sample"), QPoint(5, 5));
        Click(top, "1");
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(GetPenColour(11, 0), 0x00FF00);
    // The text shown as 15 is stored with three decimals.
    EXPECT_EQ(Setting("PONTS", "emini"), "15.000");
    EXPECT_EQ(Setting("PONTS", "rmin"), "10.000");
    EXPECT_NE(Setting("PARAMETRES", PenTables::PenKey(11, 0).c_str()), "<none>");
    // The colour is the middle argument here, unlike in GetPenColour, where the last index follows
    // the pen directly.
    SetPenColour(11, before, 0);
}
