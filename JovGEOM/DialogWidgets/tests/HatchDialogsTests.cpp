// The hatch panel over a profile's named hatch types: choosing, adding, deleting and editing them,
// the edit reaching the drawing's hatches of the old values, and the named-type dialog's name.
#include <DialogWidgets/HatchDialogs.h>

#include "EntityPageTestSupport.h"

#include <Compound/CBddHachure.h>
#include <Database/CSuperBase.h>
#include <Database/ModeFlags.h>
#include <Services/ProgramProfile.h>
#include <Profile/CProfile.h>
#include <Services/MessageBox.h>
#include <TestSupport/ScopedTempDir.h>

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The style and line type are the numbers used in the profile, counted from 1, not the list
// indexes of the dialogs.
CBddHachure* Hatch(float angle, float spacing, int32_t style, LineType lineType)
{
    auto* hatch = new CBddHachure();
    hatch->SetHatchAngle(angle);
    hatch->SetSpacing(spacing);
    hatch->SetAttribute1(style);
    hatch->SetLineType(lineType);
    return hatch;
}

// The panel, its current settings and the mode flags are global, so the fixture resets them both
// before and after each test.
class HatchPanelWidget : public ::testing::Test
{
protected:
    HatchPanelWidget()
    {
        WidgetApplication();
        ResetModeFlags();
        SetProgramProfile(&profile);
        CurrentHatchSettings() = HatchSettings{};
        // The count tells how many numbered entries to read. Each entry is
        // "name;angle;spacing;style;line type".
        profile.WriteProfileInt("Hachures", "Nb Hachure Types", 2);
        profile.WriteProfileString("Hachures", "Hachure type 1", "Fine;30.000000;2.000000;1;4");
        profile.WriteProfileString("Hachures", "Hachure type 2", "Wide;45.000000;5.000000;2;8");
    }
    ~HatchPanelWidget() override
    {
        // Closes a panel that a test left open while the profile and the drawing it works on still
        // exist. It also runs when the test has already closed it.
        HatchPanel().OnCancel();
        HatchPanel().SetTypeDialog({});
        SetProgramProfile(nullptr);
        CurrentHatchSettings() = HatchSettings{};
        ResetModeFlags();
    }
    // Returns the panel's window, which becomes null once OK or Cancel has closed it. The changed
    // callback is the one told about edits to the drawing's hatches.
    QDialog* Open(std::function<void()> changed = {})
    {
        OpenHatchPanel(nullptr, nullptr, &base, std::move(changed));
        return HatchPanel().Window();
    }
    static void Choose(QDialog* panel, int row)
    {
        auto* named = Control<QComboBox>(panel, "1684");
        named->setCurrentIndex(row);
        // setCurrentIndex does not send activated, and that signal is what stands for a user's
        // choice.
        emit named->activated(row);
    }
    std::vector<std::string> Names(QDialog* panel) const
    {
        std::vector<std::string> names;
        auto* named = Control<QComboBox>(panel, "1684");
        for (int i = 0; i < named->count(); ++i)
            names.push_back(named->itemText(i).toStdString());
        return names;
    }

    TestSupport::ScopedTempDir dir;
    Profile::CProfile profile{dir.Path() / "JovGEOM.ini"};
    CSuperBase base;
};
} // namespace

TEST_F(HatchPanelWidget, OpensOnTheNamedTypeOfTheCurrentValuesAndAChoiceSetsItsLineType)
{
    QDialog* panel = Open();
    ASSERT_NE(panel, nullptr);
    // The flag is set for as long as the panel is open, so "clear" gives 0 here and 1 after
    // Cancel.
    EXPECT_EQ(IsModeFlagClear(DlgHach::ModeFlag), 0);
    EXPECT_EQ(Names(panel), (std::vector<std::string>{"Fine", "Wide"}));
    // The current settings (45, 5, line type 8) are those of "Wide".
    EXPECT_EQ(Control<QComboBox>(panel, "1684")->currentIndex(), 1);
    // The angle of a named type is only displayed in the panel; it is changed through the edit
    // button.
    EXPECT_FALSE(Control<QLineEdit>(panel, "1085")->isEnabled());

    Choose(panel, 0);
    EXPECT_EQ(EditText(panel, "1085"), "30");
    // A choice makes the line type current at once, while angle, spacing and style wait for OK.
    EXPECT_EQ(CurrentHatchSettings().lineType, 4);
    // Cancel keeps the chosen type's line type; the angle was never made current.
    Click(panel, "2");
    EXPECT_EQ(HatchPanel().Window(), nullptr);
    EXPECT_EQ(IsModeFlagClear(DlgHach::ModeFlag), 1);
    EXPECT_EQ(CurrentHatchSettings().lineType, 4);
    EXPECT_FLOAT_EQ(CurrentHatchSettings().angle, 45.0f);
}

TEST_F(HatchPanelWidget, OkMakesTheShownTypeCurrent)
{
    QDialog* panel = Open();
    Choose(panel, 0);
    Click(panel, "1");
    EXPECT_FLOAT_EQ(CurrentHatchSettings().angle, 30.0f);
    EXPECT_FLOAT_EQ(CurrentHatchSettings().spacing, 2.0f);
    EXPECT_EQ(CurrentHatchSettings().style, 1);
}

TEST_F(HatchPanelWidget, NewAndDeleteKeepTheProfileAndTheLastTypeStays)
{
    QDialog* panel = Open();
    // Replaces the modal dialog: the function fills in the fields, and returning true counts as
    // OK.
    HatchPanel().SetTypeDialog([](CDlgNewHachure& dialog) {
        dialog.name = "Cross";
        dialog.angle = 60.0f;
        dialog.spacing = 3.0f;
        dialog.hatchTypeIndex = 1;
        dialog.lineTypeIndex = 2;
        return true;
    });
    Click(panel, "1677");
    EXPECT_EQ(Names(panel), (std::vector<std::string>{"Fine", "Wide", "Cross"}));
    // The dialog's indexes count from 0 and the profile's numbers from 1, so style index 1 and
    // line type index 2 are stored as 2 and 3.
    EXPECT_EQ(profile.GetProfileString("Hachures", "Hachure type 3", ""), "Cross;60.000000;3.000000;2;3");
    EXPECT_EQ(CurrentHatchSettings().lineType, 3);

    // The new type is selected, so it goes first; then the first each time, never the last one.
    for (int i = 0; i < 4; ++i)
        Click(panel, "1676");
    // Four clicks meet three types: "Cross" goes, then "Fine", and the last two clicks leave
    // "Wide" in place.
    EXPECT_EQ(Names(panel), (std::vector<std::string>{"Wide"}));
    EXPECT_EQ(profile.GetProfileInt("Hachures", "Nb Hachure Types", 0), 1);
}

TEST_F(HatchPanelWidget, EditingATypeChangesTheHatchesOfExactlyItsOldValues)
{
    CBddHachure* same = Hatch(45.0f, 5.0f, 2, 8);
    // Differs by 0.0001 in spacing only, which already makes it a different hatch: the match has
    // no such tolerance.
    CBddHachure* near = Hatch(45.0f, 5.0001f, 2, 8);
    CBddHachure* otherKind = Hatch(45.0f, 5.0f, 1, 8);
    CBddHachure* erased = Hatch(45.0f, 5.0f, 2, 8);
    for (CBddHachure* hatch : {same, near, otherKind, erased})
        base.AddEntity(hatch);
    // Erased hatches are skipped even when all their values match.
    erased->SetErased(1, 0);
    int changes = 0;
    QDialog* panel = Open([&] { ++changes; });
    HatchPanel().SetTypeDialog([](CDlgNewHachure& dialog) {
        // The dialog opens with the values of the chosen type, turned into indexes: style 2 as 1
        // and line type 8 as 7.
        EXPECT_EQ(dialog.name, "Wide");
        EXPECT_EQ(dialog.hatchTypeIndex, 1);
        EXPECT_EQ(dialog.lineTypeIndex, 7);
        dialog.angle = 15.0f;
        dialog.spacing = 4.0f;
        dialog.lineTypeIndex = 5;
        return true;
    });
    Choose(panel, 1);
    Click(panel, "1343");
    EXPECT_FLOAT_EQ(same->GetHatchAngle(), 15.0f);
    EXPECT_FLOAT_EQ(same->GetSpacing(), 4.0f);
    // Index 5 means line type 6. The style index was left alone, so the profile entry below keeps
    // style 2.
    EXPECT_EQ(same->GetLineType(), 6);
    for (CBddHachure* untouched : {near, otherKind, erased})
        EXPECT_FLOAT_EQ(untouched->GetHatchAngle(), 45.0f);
    // The edit is reported once, after which the same values also stand in the profile.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(profile.GetProfileString("Hachures", "Hachure type 2", ""), "Wide;15.000000;4.000000;2;6");

    // A cancelled edit changes nothing.
    HatchPanel().SetTypeDialog([](CDlgNewHachure&) { return false; });
    Click(panel, "1343");
    EXPECT_EQ(changes, 1);
}

TEST(HatchTypeDialogWidget, TheNameMustBeShortNotEmptyAndWithoutTheFieldSeparator)
{
    WidgetApplication();
    TestSupport::MessageRecorder boxes{IDOK};
    CDlgNewHachure dialog(nullptr);
    WhenModal([&](QWidget* top) {
        auto* ok = top->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        EXPECT_FALSE(ok->isEnabled());
        auto* name = Control<QLineEdit>(top, "3081");
        name->setText("a;b");
        // Any text enables OK. The separator is looked for only on the click, which shows one
        // message and leaves the dialog open for another name.
        EXPECT_TRUE(ok->isEnabled());
        ok->click();
        EXPECT_EQ(boxes.Texts().size(), 1u);
        name->setText("123456789012345678901234");
        // The field holds at most 20 characters, so the 24 given are cut to the first 20.
        EXPECT_EQ(name->text().size(), 20);
        ok->click();
    });
    EXPECT_EQ(dialog.DoModal(), 1);
    EXPECT_EQ(dialog.name, "12345678901234567890");
    // The remaining checks are the values a new type starts with; index 7 is line type 8.
    EXPECT_FLOAT_EQ(dialog.angle, 45.0f);
    EXPECT_FLOAT_EQ(dialog.spacing, 10.0f);
    EXPECT_EQ(dialog.lineTypeIndex, 7);
}
