// The board-format and register-mark dialogs driven through their controls.
#include <DialogWidgets/BoardFormatDialogs.h>

#include "DialogTestSupport.h"

#include <Compound/CBddCartImpose.h>
#include <Database/CBddSeg.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>
#include <Des99Format/Des99Format.h>
#include <Services/ProgramProfile.h>
#include <Output/CEG.h>
#include <Profile/CProfile.h>
#include <Services/MessageBox.h>
#include <TestSupport/MessageRecorder.h>
#include <TestSupport/ScopedTempDir.h>

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace
{
// Gives each test its own profile file in a temporary folder and installs it as the program's
// profile. The members are built before the constructor body runs, so the profile exists by the
// time its address is handed over.
class DialogProfile : public ::testing::Test
{
protected:
    DialogProfile()
    {
        WidgetApplication();
        SetProgramProfile(&profile);
    }
    // The destructor body runs before the members go, so the program lets go of the profile while
    // it is still alive.
    ~DialogProfile() override { SetProgramProfile(nullptr); }

    // The folder must stay declared ahead of the profile, whose path is built from it.
    TestSupport::ScopedTempDir dir;
    Profile::CProfile profile{dir.Path() / "JovGEOM.ini"};
};

class BoardFormatDialog : public DialogProfile
{
protected:
    BoardFormatDialog()
    {
        // An 80 x 40 drawing from (10, 20).
        base.AddEntity(new CBddSeg(50, 20, 0, 40, 0, CListAsso(), 1, LineTypes::Cut, 1, -1, -1));
        // The first four numbers act as centre, angle and half length. This side lies around x 50
        // with 40 to each side, so it runs from 10 to 90; the upright ones lie around y 40 with 20
        // to each side, from 20 to 60.
        base.AddEntity(new CBddSeg(50, 60, 0, 40, 0, CListAsso(), 1, LineTypes::Cut, 1, -1, -1));
        base.AddEntity(new CBddSeg(10, 40, 90, 20, 0, CListAsso(), 1, LineTypes::Cut, 1, -1, -1));
        base.AddEntity(new CBddSeg(90, 40, 90, 20, 0, CListAsso(), 1, LineTypes::Cut, 1, -1, -1));
    }
    CSuperBase base;
    CEG engine;
};

bool ReadOnly(QWidget* dialog, const char* id) { return Control<QLineEdit>(dialog, id)->isReadOnly(); }

// Setting the text from code does not raise editingFinished, which Qt sends when a user leaves the
// field or presses Enter. It is raised by hand here so that the dialog reacts as it would to
// typing.
void TypeBoardFormat(QWidget* dialog, const char* id, const char* text)
{
    auto* edit = Control<QLineEdit>(dialog, id);
    edit->setText(text);
    emit edit->editingFinished();
}
} // namespace

TEST_F(BoardFormatDialog, MarginsGiveTheSheetAndOkAddsIt)
{
    CDlgFmtCart dialog(nullptr, nullptr);
    dialog.SetDatabase(&base);
    dialog.SetGraphicEngine(&engine);
    dialog.SetCartonMode(1);
    std::string width, pens;
    bool sizeLockedAfter = false, marginLockedBefore = true;
    // DoModal does not return until the dialog closes, so the steps have to be handed over first.
    // They store what they see in locals, which are checked once the dialog is gone.
    WhenModal([&](QWidget* top) {
        width = EditText(top, "1283");
        pens = std::to_string(Control<QComboBox>(top, "1471")->count()) + " " +
               Control<QComboBox>(top, "1471")->currentText().toStdString();
        marginLockedBefore = ReadOnly(top, "1294");
        Control<QCheckBox>(top, "1281")->click(); // the size now follows from the margins
        // Ticking the box turns the roles round: the two size fields become read-only and the
        // sheet size is worked out from the margins.
        sizeLockedAfter = ReadOnly(top, "1283") && ReadOnly(top, "1282");
        TypeBoardFormat(top, "1294", "5");
        Click(top, "1");
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // The dialog opens on the drawing's width of 80 plus 16, which is 8 on either side.
    EXPECT_EQ(width, "96");
    EXPECT_EQ(pens, "13 Half cut");
    EXPECT_FALSE(marginLockedBefore);
    EXPECT_TRUE(sizeLockedAfter);
    // The four segments and the new format make five. Entities are counted from 1, so the last one
    // added is number 5.
    ASSERT_EQ(base.GetCount(), 5);
    auto* format = static_cast<CBddCartImpose*>(base.GetEntityAt(5));
    // Stops the test before the size getters are used on an entity of another type.
    ASSERT_EQ(format->GetType(), des99::kTypeBoardSheetFormat);
    // A margin of 5 all round gives 80 + 10 = 90 by 40 + 10 = 50, and moves the corner from (10,
    // 20) to (5, 15).
    EXPECT_FLOAT_EQ(format->GetSizeX(), 90.0f);
    EXPECT_FLOAT_EQ(format->GetSizeY(), 50.0f);
    EXPECT_FLOAT_EQ(format->GetX(), 5.0f);
    EXPECT_FLOAT_EQ(format->GetY(), 15.0f);
}

TEST_F(BoardFormatDialog, ATextInANumberFieldIsRefusedAndTheDialogStaysOpen)
{
    TestSupport::MessageRecorder boxes{IDOK};
    CDlgFmtCart dialog(nullptr, nullptr);
    dialog.SetDatabase(&base);
    dialog.SetGraphicEngine(&engine);
    std::string shownAgain;
    bool stillOpen = false;
    WhenModal([&](QWidget* top) {
        // The text is set without editingFinished, so it is the OK button that has to find the bad
        // number.
        Control<QLineEdit>(top, "1283")->setText("wide");
        Click(top, "1");
        shownAgain = EditText(top, "1283");
        stillOpen = top->isVisible();
        // The refused OK leaves the dialog running, so it must be cancelled here or DoModal would
        // not return.
        Click(top, "2");
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(stillOpen);
    // The refused text is replaced by the last good width, and nothing has been added to the four
    // segments.
    EXPECT_EQ(shownAgain, "96");
    EXPECT_EQ(base.GetCount(), 4);
}

TEST_F(DialogProfile, RegisterMarkDialogShowsTheSettingsAndWritesAllOnOk)
{
    // A stored value that is not a number is read as 0: it is the "0" among the shown values and
    // is written back as 0.000000 on OK.
    profile.WriteProfileString("Preferences", "JapCornerLength", "twelve");
    std::vector<std::string> shown;
    {
        CDlgJapaneseStyleRegisterMark dialog(nullptr);
        WhenModal([&](QWidget* top) {
            for (const char* id : {"1642", "1643", "1644", "1638", "1640", "1639", "1641"})
                shown.push_back(EditText(top, id));
            Control<QLineEdit>(top, "1644")->setText("30");
            Click(top, "2");
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "8", "25", "3", "3", "0", "3"}));
    EXPECT_EQ(profile.GetProfileString("Preferences", "JapCenterWidth", "<none>"), "<none>");

    CDlgJapaneseStyleRegisterMark dialog(nullptr);
    WhenModal([&](QWidget* top) {
        Control<QLineEdit>(top, "1644")->setText("30");
        Click(top, "1");
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // Numbers are stored with six decimals. OK writes the fields nobody touched as well, so the
    // gap, shown from its default of 3, now has an entry.
    EXPECT_EQ(profile.GetProfileString("Preferences", "JapCenterWidth", ""), "30.000000");
    EXPECT_EQ(profile.GetProfileString("Preferences", "JapCornerLength", ""), "0.000000");
    EXPECT_EQ(profile.GetProfileString("Preferences", "JapCenterGap", ""), "3.000000");
}
