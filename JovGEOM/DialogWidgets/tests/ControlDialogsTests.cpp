// The HPGL pen map, tablet, pen width combo and folder choice.
#include <DialogWidgets/ControlDialogs.h>

#include "DialogTestSupport.h"

#include <Framework/CPen.h>
#include <Services/ProgramProfile.h>
#include <Input/TabletExtents.h>
#include <Output/PenTables.h>
#include <Profile/CProfile.h>
#include <Services/MessageBox.h>
#include <TestSupport/ScopedTempDir.h>

#include <QImage>
#include <QMouseEvent>
#include <QSlider>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Runs each test on a profile file of its own, installed as the program's profile for the life of
// the test.
class ControlDialog : public ::testing::Test
{
protected:
    ControlDialog()
    {
        WidgetApplication();
        SetProgramProfile(&profile);
    }
    // The profile is a member and dies with the test, so the program's pointer to it is cleared
    // first.
    ~ControlDialog() override { SetProgramProfile(nullptr); }

    // Declared before the profile, which needs the folder's path when it is built.
    TestSupport::ScopedTempDir dir;
    Profile::CProfile profile{dir.Path() / "JovGEOM.ini"};
};

std::vector<int> Selected(QWidget* dialog)
{
    std::vector<int> lineTypes;
    // Line types count from 1 and combo rows from 0, hence the added 1. The order of the ids fixes
    // the order of the expected lists below.
    for (const char* id : {"1214", "1215", "1216", "1217", "1218", "1219", "1220", "1221"})
        lineTypes.push_back(Control<QComboBox>(dialog, id)->currentIndex() + 1);
    return lineTypes;
}
} // namespace

TEST_F(ControlDialog, HpglPenMapOpensOnTheDefaultsAndStoresTheChoice)
{
    // One stored colour is enough to tell the profile from the defaults: the third combo opens on
    // 3 while the others show their default line types.
    profile.WriteProfileInt("IMPORTHPGL", "rouge", 3);
    std::vector<int> opened, defaults;
    WhenModal([&](QWidget* top) {
        opened = Selected(top);
        // This button puts the defaults back in the combos, so the third one goes from 3 to 6.
        Click(top, "1049");
        defaults = Selected(top);
        // Row 1 is line type 2, and that number, not the row, is what ends up under "cyan".
        Control<QComboBox>(top, "1221")->setCurrentIndex(1);
        Click(top, "1");
    });
    CConfImpHpgl dialog(nullptr);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(opened, (std::vector<int>{8, 1, 3, 8, 8, 5, 1, 6}));
    // Combo 1216 is "rouge": the defaults' 6; 1221 is "cyan".
    EXPECT_EQ(defaults, (std::vector<int>{8, 1, 6, 8, 8, 5, 1, 6}));
    // No entry existed for this colour and its combo was not touched, so OK writes the whole map
    // and not just the changes.
    EXPECT_EQ(profile.GetProfileInt("IMPORTHPGL", "blanc", -1), 8);
    EXPECT_EQ(profile.GetProfileInt("IMPORTHPGL", "rouge", -1), 6);
    EXPECT_EQ(profile.GetProfileInt("IMPORTHPGL", "cyan", -1), 2);
}

TEST_F(ControlDialog, TabletFactorsFollowFromItsExtents)
{
    class Tablet : public TabletExtentsSource
    {
    public:
        bool GetExtents(float& ex, float& ey) override
        {
            ex = 40000;
            ey = 30000;
            return answers;
        }
        bool answers = true;
    } tablet;
    for (bool installed : {false, true})
    {
        // Each round runs the same steps, once without a tablet and once with one, since the
        // button can only work out factors when there are extents to ask for.
        SetTabletExtentsSource(installed ? &tablet : nullptr);
        CConfTD dialog(nullptr);
        dialog.xFactor = dialog.yFactor = "0.01";
        dialog.width = "400";
        dialog.height = "300";
        WhenModal([&](QWidget* top) {
            Control<QLineEdit>(top, "1171")->setText("800");
            Click(top, "1049");
            Click(top, "1");
        });
        ASSERT_EQ(dialog.DoModal(), IDOK);
        // A factor is the size divided by the extent: 800 / 40000 = 0.02 and 300 / 30000 = 0.01,
        // written with five decimals. Without a tablet the old text stays, though the new width is
        // still taken over.
        EXPECT_EQ(dialog.xFactor, installed ? "0.02000" : "0.01") << installed;
        EXPECT_EQ(dialog.yFactor, installed ? "0.01000" : "0.01") << installed;
        EXPECT_EQ(dialog.width, "800");
    }
    // The source is a local of this test, so it must be taken out before the test ends.
    SetTabletExtentsSource(nullptr);
}

namespace
{
class ScriptedCombo : public CComboStylo
{
public:
    using CComboStylo::CComboStylo;
    int32_t answer = 0xFF0000; // blue

protected:
    // Answers in place of the colour dialog, which would wait for a user. Returning true means
    // that a colour was chosen.
    bool ChooseColour(int32_t& colour) override
    {
        colour = answer;
        return true;
    }
};

// The colours of the combo's face along its middle row, right half only.
bool RightHalfHas(QWidget* combo, QRgb colour)
{
    const QImage image = combo->grab().toImage();
    const int y = image.height() / 2;
    for (int x = image.width() / 2; x < image.width(); ++x)
        for (int dy = -2; dy <= 2; ++dy)
            if ((image.pixel(x, y + dy) & 0xFFFFFF) == (colour & 0xFFFFFF))
                return true;
    return false;
}
} // namespace

TEST_F(ControlDialog, WidthComboDrawsItsSampleAndTakesANewColour)
{
    ScriptedCombo combo(nullptr);
    combo.penStyle = PS_SOLID;
    combo.backgroundColour = 0xFFFFFF;
    combo.penColour = 0x0000FF; // red
    // Set before the list is filled, as FillWidths makes the remembered row the current one.
    combo.selectedRow = 3;
    combo.resize(200, 24);
    combo.FillWidths();
    // The rows stand for the widths 0 to 4, so row and width are the same number.
    ASSERT_EQ(combo.count(), 5);
    EXPECT_EQ(combo.GetWidth(), 3);
    EXPECT_EQ(combo.itemData(4).toInt(), 4);
    EXPECT_TRUE(RightHalfHas(&combo, qRgb(255, 0, 0)));

    // A press of the right button is what opens the colour choice. sendEvent returns after the
    // event has been handled, so the result can be checked at once.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&combo, &press);
    EXPECT_EQ(combo.penColour, 0xFF0000);
    EXPECT_TRUE(RightHalfHas(&combo, qRgb(0, 0, 255)));
    EXPECT_FALSE(RightHalfHas(&combo, qRgb(255, 0, 0)));
}

TEST_F(ControlDialog, FolderChoiceCancelledOrWithoutOwner)
{
    class Scripted : public CDirectoryDialog
    {
    public:
        using CDirectoryDialog::CDirectoryDialog;
        std::string answer;

    protected:
        // Replaces the system's folder dialog. An empty answer is how a cancelled choice is
        // reported.
        std::string AskFolder(const std::string&, const std::string&) override { return answer; }
    };
    QWidget owner;
    Scripted cancelled(&owner, 0, "/");
    // The results are 1 for a chosen folder, 2 for a cancelled choice and -1 when there is no
    // owner window. A cancelled choice leaves the path empty.
    EXPECT_EQ(cancelled.Browse(), 2);
    EXPECT_TRUE(cancelled.GetPath().empty());
    Scripted chosen(&owner, 0, "/");
    chosen.answer = "/tmp";
    EXPECT_EQ(chosen.Browse(), 1);
    EXPECT_EQ(chosen.GetPath(), "/tmp");
    Scripted ownerless(nullptr, 0, "/");
    EXPECT_EQ(ownerless.Browse(), -1);
}

TEST_F(ControlDialog, PenTableAppliesWidthsColoursAndTheRatioToThePensInUse)
{
    profile.WriteProfileInt("Preferences", "Fond Ecran", 1);
    // The pen tables are shared by the whole program, so they are loaded from this test's profile
    // before single entries are changed.
    LoadParamPen();
    // The first number is the line type and the second the device, 0 for the screen and 1 for the
    // printer. The styles are set here because the widths expected below depend on solid or
    // dashed.
    GetPenData(2, 0).style = PS_DASH;
    GetPenData(2, 1).style = PS_DASH;
    GetPenData(1, 1).style = PS_SOLID;
    const std::string storedPen1 = profile.GetProfileString("PARAMETRES", PenTables::PenKey(1, 1), "<none>");

    int32_t screenBackground = -1, printerBackground = -1;
    WhenModal([&](QWidget* top) {
        auto* screen2 = top->findChild<CComboStylo*>("1235");
        auto* printer1 = top->findChild<CComboStylo*>("1275");
        auto* printer2 = top->findChild<CComboStylo*>("1277");
        screenBackground = screen2->backgroundColour;
        printerBackground = printer1->backgroundColour;
        // The row picked is the width: 3 for screen pen 2, 2 for printer pen 1 and 4 for printer
        // pen 2.
        screen2->setCurrentIndex(3);
        printer1->setCurrentIndex(2);
        printer1->penColour = 0x00FF00;
        printer2->setCurrentIndex(4);
        Control<QSlider>(top, "1189")->setValue(3);
        // Apply puts the choices into the pens in use, and the Cancel that follows does not take
        // them back.
        Click(top, "1262");
        Click(top, "2");
    });
    CPenParamBis dialog(nullptr, nullptr);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(screenBackground, 0xFFFFFF);
    EXPECT_EQ(printerBackground, 0xFFFFFF);

    EXPECT_EQ(GetLinePen(1, 1).GetWidth(), 6) << "ratio 3 times width 2, solid";
    EXPECT_EQ(GetLinePen(1, 1).GetColour(), 0x00FF00);
    EXPECT_EQ(GetLinePen(2, 1).GetWidth(), 3) << "a dashed printer pen is the ratio wide";
    // The solid pen of the same line type does get its full width, 3 * 4 = 12, where the dashed
    // one stops at 3.
    EXPECT_EQ(GetSolidPen(2, 1).GetWidth(), 12);
    EXPECT_EQ(GetLinePen(2, 0).GetWidth(), 0) << "a dashed screen pen is drawn one pixel wide";
    // The ratio is for the printer: the solid screen pen keeps its plain width of 3 and does not
    // become 9.
    EXPECT_EQ(GetSolidPen(2, 0).GetWidth(), 3);
    EXPECT_EQ(GetPenWidthRatio(), 3);
    // The ratio is already in the profile at this point, while the pen entries still wait for OK.
    EXPECT_EQ(profile.GetProfileInt("PARAMETRES", "Ratio Largeur", -1), 3);
    EXPECT_EQ(profile.GetProfileString("PARAMETRES", PenTables::PenKey(1, 1), "<none>"), storedPen1)
        << "Cancel after Apply keeps the stored tables";

    // Nothing is changed in this second run. The dialog starts from the pens applied before, and
    // OK is what writes them to the profile.
    WhenModal([&](QWidget* top) { Click(top, "1"); });
    CPenParamBis again(nullptr, nullptr);
    EXPECT_EQ(again.DoModal(), IDOK);
    EXPECT_NE(profile.GetProfileString("PARAMETRES", PenTables::PenKey(1, 1), "<none>"), storedPen1);
    // Loading again with no profile set replaces the pens applied here, which would otherwise stay
    // in the shared tables for later tests.
    SetProgramProfile(nullptr);
    LoadParamPen();
}
