/*
 * Tests the text placement dialog, its numbering dialog and the text settings dialog by clicking
 * and typing in their real controls. The placement dialog belongs to the CTexte singleton, and the
 * settings, recent texts and program profile are global as well, so the fixture sets them to known
 * values before each test and clears them afterwards. Modal dialogs are answered by a script
 * registered before they start, and a placement is ended by an Escape key queued in advance. The
 * results are then read from the controls, the global settings, the drawing or the profile.
 */
#include <DialogWidgets/TextDialogs.h>

#include <Database/CSuperBase.h>
#include <Database/ModeFlags.h>
#include <Operations/RecentTexts.h>
#include <Input/TextSettings.h>
#include <Services/ProgramProfile.h>
#include <Input/CInputView.h>
#include <Output/CEG.h>
#include <Profile/CProfile.h>
#include <Services/ValuePrompt.h>
#include <TestSupport/ScopedTempDir.h>

#include "DialogTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <fstream>

namespace
{
// Chooses the file given for the open-file dialog.
class ChosenFile : public ValuePromptProvider
{
public:
    // Installs itself for its own lifetime, so a test only has to keep the object in scope.
    ChosenFile() { SetValuePromptProvider(this); }
    ~ChosenFile() override { SetValuePromptProvider(nullptr); }
    bool AskValue(CWnd*, const std::string&, std::string&, const PromptAnswerCheck&) override { return false; }
    bool AskTwoValues(CWnd*, std::string&, std::string&, const PromptAnswerCheck&) override { return false; }
    bool AskGroup(CWnd*, CSuperBase*, uint8_t&) override { return false; }
    bool AskOpenFile(CWnd*, const std::string& filter, const std::string& startFolder, const std::string&,
                     std::string& chosen) override
    {
        // Filter and folder are recorded even when the answer is a cancel, which an empty path
        // stands for.
        filters.push_back(filter);
        folder = startFolder;
        chosen = path;
        return !path.empty();
    }
    std::string path;
    std::string folder;
    std::vector<std::string> filters;
};

// The text dialog over a view whose input the test scripts.
class TextDialog : public ::testing::Test
{
protected:
    TextDialog()
    {
        SetProgramProfile(&profile);
        RecentTexts().clear();
        // Starts from a fresh settings object, then sets values the tests can recognise in the
        // controls.
        TextSettings = CTextSettings();
        TextSettings.size = 7.0f;
        TextSettings.orientation = 30.0f;
        TextSettings.labelOrigin = 2;
        TextSettings.style = 1;
        TextSettings.useWindowsFont = 1;
        TextSettings.faceName = "Courier New";
        // 400 by 300 pixels over a window of 400 by 300 units makes one pixel one unit, with the
        // origin in the middle.
        engine.SetDeviceSize(400, 300, 400.0f);
        engine.SetWindow(-200, -150, 200, 150);
        ResetModeFlags();
    }
    ~TextDialog() override
    {
        // The singleton outlives the fixture, so its window is closed while the view, engine and
        // drawing it was opened with still exist.
        CTexte::Instance().Close();
        SetEntityDialogs(nullptr);
        SetProgramProfile(nullptr);
        RecentTexts().clear();
        TextSettings = CTextSettings();
    }
    // Returns the singleton's window, which is null once the dialog has been closed.
    QDialog* Open()
    {
        SetEntityDialogs(&dialogs);
        dialogs.OpenTextDialog(&view, &engine, &drawing, nullptr, 227);
        return CTexte::Instance().Window();
    }
    void Escape()
    {
        // Posted rather than sent: the key waits in the queue until an event loop runs, so it can
        // be prepared before the click that starts a placement.
        QCoreApplication::postEvent(&widget, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    }

    // Comes first because no QWidget may be built before the application exists. The view further
    // down likewise needs the engine, drawing and widget declared before it.
    QApplication& application = WidgetApplication();
    TestSupport::ScopedTempDir dir;
    Profile::CProfile profile{dir.Path() / "JovGEOM.ini"};
    QWidget widget;
    CEG engine;
    CSuperBase drawing;
    CInputView view{&engine, &drawing, &widget, 400, 300};
    QtTextDialogs dialogs;
};
} // namespace

TEST_F(TextDialog, OpensOnTheSettingsAndTheDefaultTexts)
{
    profile.WriteProfileInt("ListeDefautTextes", "Nb DefautTextes", 2);
    // Only text 2 gets content, and the bar in it separates its two lines.
    profile.WriteProfileString("ListeDefautTextes", "DefTexte 2", "first|second");
    QDialog* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->parentWidget(), &widget);
    // Both mode flags are set for as long as the dialog is open; the end of the test checks that
    // closing clears them.
    EXPECT_FALSE(IsModeFlagClear(15));
    EXPECT_FALSE(IsModeFlagClear(134));
    EXPECT_EQ(EditText(window, "1138"), "7");
    EXPECT_EQ(EditText(window, "1139"), "30");
    EXPECT_EQ(Control<QSpinBox>(window, "1142")->value(), 7);
    EXPECT_TRUE(Control<QRadioButton>(window, "1137")->isChecked());
    EXPECT_TRUE(Control<QRadioButton>(window, "1134")->isChecked());
    EXPECT_EQ(Control<QLabel>(window, "1468")->text(), "Courier New");
    EXPECT_TRUE(Control<QCheckBox>(window, "1469")->isEnabled());
    // Distance editable only along a segment.
    EXPECT_TRUE(Control<QLineEdit>(window, "1337")->isReadOnly());
    Control<QCheckBox>(window, "1336")->click();
    EXPECT_FALSE(Control<QLineEdit>(window, "1337")->isReadOnly());

    // The empty first entry, then the second by its first line; choosing it gives both lines.
    auto* list = Control<QComboBox>(window, "1341");
    ASSERT_EQ(list->count(), 2);
    // A text of several lines is listed by its first line followed by dots.
    EXPECT_EQ(list->itemText(1), "first ...");
    list->setCurrentIndex(1);
    // Qt emits activated only when the user picks an entry, not on setCurrentIndex, so the test
    // has to emit it itself.
    emit list->activated(1);
    EXPECT_EQ(Control<QPlainTextEdit>(window, "1470")->toPlainText(), "first\nsecond");

    Click(window, "2");
    EXPECT_EQ(CTexte::Instance().Window(), nullptr);
    EXPECT_TRUE(IsModeFlagClear(15));
    EXPECT_TRUE(IsModeFlagClear(134));
}

TEST_F(TextDialog, OlderFormatTurnsTheOutlineFontOff)
{
    // Set before opening. The fixture asks for the outline font, so an unticked box shows that
    // this preference overrides the setting.
    profile.WriteProfileInt("Preferences", "FichiersForcerV8", 1);
    QDialog* window = Open();
    EXPECT_FALSE(Control<QCheckBox>(window, "1467")->isChecked());
    EXPECT_FALSE(Control<QCheckBox>(window, "1467")->isEnabled());
    EXPECT_FALSE(Control<QPushButton>(window, "1345")->isEnabled());
}

TEST_F(TextDialog, OkPlacesAndOpensAgainWithTheSettingsKept)
{
    QDialog* window = Open();
    // An empty text: the dialog only shows again.
    Click(window, "1");
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(RecentTexts().empty());

    Control<QPlainTextEdit>(window, "1470")->setPlainText("two\nlines");
    Control<QLineEdit>(window, "1138")->setText("4.5");
    Control<QLineEdit>(window, "1139")->setText("45");
    // Has to be queued before OK is clicked, because the click runs the placement and returns only
    // when it has ended.
    Escape(); // the placement is abandoned
    Click(window, "1");
    EXPECT_EQ(drawing.GetCount(), 0);
    EXPECT_TRUE(window->isVisible());
    // The edit box separates lines with a line feed, the recent texts with carriage return and
    // line feed. The text is remembered although nothing was placed.
    EXPECT_EQ(RecentTexts(), (std::vector<std::string>{"two\r\nlines"}));
    EXPECT_EQ(Control<QComboBox>(window, "1341")->itemText(0), "two ...");
    EXPECT_EQ(Control<QPlainTextEdit>(window, "1470")->toPlainText(), "two\nlines");
    EXPECT_EQ(TextSettings.size, 4.5f);
    EXPECT_EQ(TextSettings.orientation, 30.0f); // the angle is not kept
    // Drops whatever is still queued for the widget, so that a leftover key cannot reach a later
    // step.
    QCoreApplication::removePostedEvents(&widget);

    // A field without a number refuses OK.
    Control<QLineEdit>(window, "1138")->setText("x");
    Click(window, "1");
    EXPECT_TRUE(window->isVisible());
    // The refused "x" leaves the size from the previous OK in place.
    EXPECT_EQ(TextSettings.size, 4.5f);
}

TEST_F(TextDialog, NumberingButtonSetsTheNextSeries)
{
    QDialog* window = Open();
    // Registered before the button is clicked, since that click opens the numbering dialog and
    // waits for it.
    WhenModal([](QWidget* d) {
        Control<QCheckBox>(d, "1351")->click();
        Control<QRadioButton>(d, "1360")->click();
        Control<QLineEdit>(d, "1358")->setText("A");
        Control<QLineEdit>(d, "1009")->setText("D");
        Click(d, "1");
    });
    Click(window, "1343");
    const TextNumbering& n = CTexte::Instance().numbering;
    EXPECT_EQ(n.numbering, 1);
    EXPECT_EQ(n.format, NumberFormat::Letters);
    EXPECT_EQ(n.firstNumber, 0);
    // In the letters format A counts as 0, so A to D is the series 0 to 3. The step was not typed
    // and stays 1.
    EXPECT_EQ(n.lastNumber, 3);
    EXPECT_EQ(n.step, 1);
    // Opening again clears it.
    Open();
    EXPECT_EQ(CTexte::Instance().numbering.numbering, 0);
}

TEST(CTexteAvance, RefusesWhatDoesNotParseAndKeepsValuesOnCancel)
{
    WidgetApplication();
    TextNumbering values;
    values.numbering = 1;
    values.format = NumberFormat::Letters;
    // The largest number of four letters: with A as 0 and Z as 25, ZZZZ is 26 to the fourth power
    // minus 1, or 456975.
    values.firstNumber = 456975;
    values.lastNumber = 2;
    values.step = 0;
    CTexteAvance dialog(nullptr);
    dialog.SetValues(values);
    std::string shownFirst, stepAfterRefusal;
    WhenModal([&](QWidget* d) {
        shownFirst = EditText(d, "1358");
        Control<QRadioButton>(d, "1361")->click(); // hexadecimal: "ZZZZ" does not parse
        Click(d, "1");
        stepAfterRefusal = EditText(d, "1010");
        Control<QRadioButton>(d, "1360")->click();
        // A step of 0 is not refused. It comes back as 1, just as the 0 given through SetValues
        // was shown as 1.
        Control<QLineEdit>(d, "1010")->setText("0");
        Click(d, "1");
    });
    EXPECT_EQ(dialog.DoModal(), 1);
    EXPECT_EQ(shownFirst, "ZZZZ");
    EXPECT_EQ(stepAfterRefusal, "1");
    // Starts with the step of 0, so the 1 checked below must have been written by GetValues.
    TextNumbering back = values;
    dialog.GetValues(back);
    EXPECT_EQ(back.firstNumber, 456975);
    EXPECT_EQ(back.lastNumber, 2);
    EXPECT_EQ(back.step, 1);

    // A count that is no whole number keeps the dialog open; Cancel then gives nothing back.
    CTexteAvance cancelled(nullptr);
    cancelled.SetValues(values);
    bool stillOpen = false;
    WhenModal([&](QWidget* d) {
        Control<QCheckBox>(d, "1350")->click();
        Control<QLineEdit>(d, "1362")->setText("2.5");
        Click(d, "1");
        stillOpen = d->isVisible();
        Click(d, "2");
    });
    EXPECT_EQ(cancelled.DoModal(), 2);
    EXPECT_TRUE(stillOpen);
    TextNumbering kept;
    // A marker that neither the dialog nor its input uses. If it is still there, GetValues wrote
    // nothing after the Cancel.
    kept.step = 7;
    cancelled.GetValues(kept);
    EXPECT_EQ(kept.step, 7);
}

// One dialog object runs three times: OK after a refused size, Cancel, then OK under the older
// file format.
TEST_F(TextDialog, TextSettingsDialogStoresAllTenOnOk)
{
    CTextExpress dialog(nullptr);
    WhenModal([](QWidget* d) {
        Control<QLineEdit>(d, "1139")->setText("12.5");
        Control<QLineEdit>(d, "1138")->setText("x"); // refused: stays open
        Click(d, "1");
        Control<QLineEdit>(d, "1138")->setText("9");
        Control<QRadioButton>(d, "1135")->click();
        Control<QCheckBox>(d, "1336")->click();
        Click(d, "1");
    });
    EXPECT_EQ(dialog.DoModal(), 1);
    EXPECT_EQ(TextSettings.orientation, 12.5f);
    EXPECT_EQ(TextSettings.size, 9.0f);
    // Radio 1135 stores origin 0 in place of the fixture's 2, whereas the style, which the script
    // does not touch, must come through OK unchanged.
    EXPECT_EQ(TextSettings.labelOrigin, 0);
    EXPECT_EQ(TextSettings.alignOnLine, 1);
    EXPECT_EQ(TextSettings.style, 1);

    // Cancel stores nothing; the older format stores no outline font.
    WhenModal([](QWidget* d) {
        Control<QLineEdit>(d, "1138")->setText("1");
        Click(d, "2");
    });
    EXPECT_EQ(dialog.DoModal(), 2);
    EXPECT_EQ(TextSettings.size, 9.0f);
    // Written after the dialog was built, so the preference has to take effect on a later run and
    // not only at construction.
    profile.WriteProfileInt("Preferences", "FichiersForcerV8", 1);
    WhenModal([](QWidget* d) { Click(d, "1"); });
    EXPECT_EQ(dialog.DoModal(), 1);
    EXPECT_EQ(TextSettings.useWindowsFont, 0);
}

TEST_F(TextDialog, LoadsAListFileIntoTheDefaultTexts)
{
    // The work folder from the profile is where the file question is expected to start.
    profile.WriteProfileString("FILES", "REP TRAVAUX", dir.Path().string());
    QDialog* window = Open();
    ChosenFile files;
    Click(window, "1683"); // cancelled: nothing changes
    EXPECT_EQ(Control<QComboBox>(window, "1341")->count(), 1);
    files.path = (dir.Path() / "list.ini").string();
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the button reads it.
    std::ofstream(files.path) << "[ListeDefautTextes]\nNb DefautTextes=1\nDefTexte 1=from the file\n";
    Click(window, "1683");
    // Two filters, because the cancelled click asked as well.
    ASSERT_EQ(files.filters.size(), 2u);
    EXPECT_EQ(files.filters[0], "Texte Default List (*.ini)");
    EXPECT_EQ(files.folder, dir.Path().string());
    auto* list = Control<QComboBox>(window, "1341");
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->itemText(1), "from the file");
    // Loading also copies the texts into the program's own profile.
    EXPECT_EQ(profile.GetProfileString("ListeDefautTextes", "DefTexte 1"), "from the file");
}
