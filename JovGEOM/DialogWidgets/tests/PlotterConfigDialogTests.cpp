// The plotter configuration dialog driven through its fields.
#include <DialogWidgets/PlotterConfigDialog.h>

#include "DialogTestSupport.h"

#include <Services/ProgramProfile.h>
#include <Profile/CProfile.h>
#include <Services/MessageBox.h>
#include <TestSupport/MessageRecorder.h>
#include <TestSupport/ScopedTempDir.h>

#include <QComboBox>

#include <gtest/gtest.h>

namespace
{
// A settings file of the test's own, installed as the program's.
struct PlotterDialogProfile
{
    // Declared before the profile, which takes its path from it, and so destroyed after it. The
    // destructor body runs before both, so the program drops its pointer while the profile still
    // exists.
    TestSupport::ScopedTempDir dir;
    Profile::CProfile profile{dir.Path() / "JovGEOM.ini"};
    PlotterDialogProfile() { SetProgramProfile(&profile); }
    ~PlotterDialogProfile() { SetProgramProfile(nullptr); }
};
} // namespace

TEST(CCfgTrac, AFormatChoiceFillsTheLimitsAndARefusedFieldWritesNothing)
{
    WidgetApplication();
    PlotterDialogProfile installed;
    Profile::CProfile& profile = installed.profile;
    TestSupport::MessageRecorder boxes{IDOK};

    std::string right, shownFormat;
    WhenModal([&](QWidget* top) {
        auto* formats = Control<QComboBox>(top, "1227");
        shownFormat = formats->currentText().toStdString();
        formats->setCurrentIndex(3);
        // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so the
        // test sends it itself to have the limits filled in.
        emit formats->activated(3);
        right = EditText(top, "1010");
        Control<QLineEdit>(top, "1175")->setText("many");
        // Refused with one message because "many" is no number. The dialog must stay open, since
        // the lines below go on using its fields.
        Click(top, "1");
        // Still open: the buffer is no number and nothing was written.
        Control<QLineEdit>(top, "1175")->setText("64");
        Control<QLineEdit>(top, "1010")->setText("400");
        Click(top, "1");
    });
    CCfgTrac dialog(nullptr);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(shownFormat, "A4 Portrait");
    EXPECT_EQ(right, "420");
    EXPECT_EQ(boxes.Count(), 1);
    EXPECT_EQ(profile.GetProfileInt("Traceur", "buffer", 0), 64);
    // The format at index 3 is stored under number 4. The 400 typed by hand replaces the 420 that
    // came with the format, and each limit is padded with blanks to seven characters.
    EXPECT_EQ(profile.GetProfileString("Traceur", "Format Papier Standard 4", ""),
              "A3 Paysage;0.00   ;0.00   ;400.00 ;297.00 ;0");
}

TEST(CCfgTrac, CancelWritesNothing)
{
    WidgetApplication();
    PlotterDialogProfile installed;
    Profile::CProfile& profile = installed.profile;
    WhenModal([](QWidget* top) {
        Control<QLineEdit>(top, "1010")->setText("10");
        Click(top, "2");
    });
    CCfgTrac dialog(nullptr);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // The right limit was typed, but its key was never written.
    EXPECT_EQ(profile.GetProfileString("Traceur", "droit", "<none>"), "<none>");
}
