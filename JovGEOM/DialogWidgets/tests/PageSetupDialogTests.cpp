// The page set-up dialog driven through its controls.
#include <DialogWidgets/PageSetupDialog.h>

#include "DialogTestSupport.h"

#include <Services/ProgramProfile.h>
#include <Profile/CProfile.h>
#include <Services/MessageBox.h>
#include <TestSupport/MessageRecorder.h>
#include <TestSupport/ScopedTempDir.h>

#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace
{
// Stands in for the font chooser by returning a fixed face at the size held in points. The height
// is computed from the dialog's own resolution, so the 20 points can be read back as 20 whatever
// the screen.
class ScriptedPageSetup : public CMisePage
{
public:
    using CMisePage::CMisePage;
    int32_t points = 20;

protected:
    bool ChooseFont(LogicalFont& font) override
    {
        font.faceName = "DejaVu Serif";
        font.height = FontDialogHeight(points, PixelsPerInch());
        return true;
    }
};

// CurrentPageSetup returns a reference to a setting shared by the whole program. The fixture keeps
// a copy, starts each test from a default PAGESETUP and puts the copy back afterwards, so no test
// sees another's margins or fonts.
class PageSetupDialog : public ::testing::Test
{
protected:
    PageSetupDialog()
    {
        WidgetApplication();
        SetProgramProfile(&profile);
        saved = CurrentPageSetup();
        CurrentPageSetup() = PAGESETUP();
    }
    ~PageSetupDialog() override
    {
        CurrentPageSetup() = saved;
        SetProgramProfile(nullptr);
    }

    TestSupport::ScopedTempDir dir;
    Profile::CProfile profile{dir.Path() / "JovGEOM.ini"};
    PAGESETUP saved;
};

} // namespace

TEST_F(PageSetupDialog, AMarginBeyondTheSheetIsRefusedAndNothingIsStored)
{
    TestSupport::MessageRecorder boxes{IDOK};
    bool open = false;
    WhenModal([&](QWidget* top) {
        // One more than the sheet allows: 298 is refused with a message and the dialog stays open,
        // while 297, equal to the limit, is accepted further down.
        Control<QLineEdit>(top, "1515")->setText("298");
        Click(top, "1");
        open = top->isVisible();
        // The spin box holds the right margin, saved under "droite", and the radio button below
        // gives an orientation of 2.
        Control<QSpinBox>(top, "1103")->setValue(12);
        Control<QLineEdit>(top, "1515")->setText("297");
        Control<QRadioButton>(top, "1601")->click();
        Click(top, "1");
    });
    ScriptedPageSetup dialog(nullptr);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(open);
    EXPECT_EQ(boxes.Count(), 1);
    EXPECT_EQ(profile.GetProfileInt("MISE EN PAGE", "bas", -1), 297);
    EXPECT_EQ(profile.GetProfileInt("MISE EN PAGE", "droite", -1), 12);
    EXPECT_EQ(profile.GetProfileInt("MISE EN PAGE", "Orientation", -1), 2);
    EXPECT_EQ(CurrentPageSetup().bottomMargin, 297u);
}

TEST_F(PageSetupDialog, TemplatesAndFontsChangeTheCurrentSetUpEvenOnCancel)
{
    std::string description;
    WhenModal([&](QWidget* top) {
        Control<QLineEdit>(top, "1122")->setText("Drawing &f");
        // The typed 40 is overtaken by the font choice that follows: the chosen 20 becomes the
        // header size and shows in the description.
        Control<QLineEdit>(top, "1128")->setText("40");
        Click(top, "1132");
        description = Control<QLabel>(top, "1133")->text().toStdString();
        // Cancel undoes neither the template nor the font in the current set-up, but nothing
        // reaches the profile.
        Click(top, "2");
    });
    ScriptedPageSetup dialog(nullptr);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(description, "DejaVu Serif,  20");
    EXPECT_EQ(CurrentPageSetup().header, "Drawing &f");
    EXPECT_EQ(CurrentPageSetup().headerSize, 20);
    EXPECT_EQ(CurrentPageSetup().topMargin, 10u) << "the margins wait for OK";
    EXPECT_EQ(profile.GetProfileString("MISE EN PAGE", "Entete", "<none>"), "<none>");

    // The second dialog starts from the set-up the cancelled one left behind, so a plain OK is
    // enough to save the header font.
    WhenModal([&](QWidget* top) { Click(top, "1"); });
    ScriptedPageSetup again(nullptr);
    ASSERT_EQ(again.DoModal(), IDOK);
    EXPECT_EQ(profile.GetProfileInt("POLICE ENTETE", "Size", -1), 20);
    EXPECT_EQ(profile.GetProfileString("POLICE ENTETE", "FaceName", ""), "DejaVu Serif");
}
