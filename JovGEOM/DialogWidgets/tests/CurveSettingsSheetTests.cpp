// The curve settings sheet driven through its controls: the values go back only on OK, a refused
// field keeps the sheet open on its page, and the settings reach the profile either way.
#include <DialogWidgets/CurveSettingsSheet.h>

#include "EntityPageTestSupport.h"

#include <Services/ProgramProfile.h>
#include <Database/CBezierConfig.h>
#include <Profile/CProfile.h>
#include <TestSupport/ScopedTempDir.h>

#include <QSpinBox>

#include <gtest/gtest.h>

#include <string>

namespace
{
// The fixture gives each test six known settings and an ini profile in a temporary directory,
// installed as the program profile. A test first queues its steps with WhenModal, then calls
// RunCurveSettingsSheet, which returns only once one of those steps has closed the sheet. What the
// sheet leaves behind is checked in config, and in the profile through Setting.
class CurveSettingsSheet : public ::testing::Test
{
protected:
    CurveSettingsSheet()
    {
        WidgetApplication();
        SetProgramProfile(&profile);
        config.Courbure = 25;
        config.Definition = 6;
        config.LengthStep = 12.5;
        config.RadiusMax = 800.0;
        config.NoStepMin = 4;
        config.RadiusError = 5;
    }
    // The program profile is held by address, so it is cleared here, in the destructor body, while
    // the profile member still exists.
    ~CurveSettingsSheet() override { SetProgramProfile(nullptr); }
    // The fallback text keeps a key that was not written apart from one written with an empty
    // value.
    std::string Setting(const char* key) { return profile.GetProfileString("Bezier", key, "<none>"); }

    // dir must stay declared before profile: the profile's path is built from it, and members are
    // destroyed in reverse, so the directory outlives the profile.
    TestSupport::ScopedTempDir dir;
    Profile::CProfile profile{dir.Path() / "JovGEOM.ini"};
    CBezierConfig config;
};
} // namespace

TEST_F(CurveSettingsSheet, ShowsTheSettingsAndTakesThemBackOnlyOnOk)
{
    // Cancel ("2") has to come before OK ("1"): the cancelled round leaves config at the fixture's
    // values, which it compares with the text shown. After an OK round the sheet would open on 40
    // and 9 instead of 25 and 6.
    for (const char* end : {"2", "1"})
    {
        std::string shown;
        WhenModal([&](QWidget* sheet) {
            // Read before anything is typed, in the order Courbure, Definition, NoStepMin,
            // LengthStep, RadiusMax, RadiusError. The fixture's values give "25 6 4 12.5 800 5",
            // so 800.0 is shown without decimals.
            shown = std::to_string(Control<QSpinBox>(sheet, "1501")->value()) + " " +
                    std::to_string(Control<QSpinBox>(sheet, "1502")->value()) + " " + EditText(sheet, "1571") + " " +
                    EditText(sheet, "1572") + " " + EditText(sheet, "1573") + " " + EditText(sheet, "1624");
            Control<QSpinBox>(sheet, "1501")->setValue(40);
            Control<QSpinBox>(sheet, "1502")->setValue(9);
            // 32627 is accepted here while 32628 is refused in the next test, so the two together
            // fix the upper limit of this field.
            Type(sheet, "1571", "32627");
            Type(sheet, "1572", "0.25");
            Type(sheet, "1573", "1500.5");
            Type(sheet, "1624", "-3");
            Click(sheet, end);
        });
        const bool ok = std::string(end) == "1";
        EXPECT_EQ(RunCurveSettingsSheet(nullptr, config), ok ? IDOK : IDCANCEL);
        if (!ok)
        {
            EXPECT_EQ(shown, "25 6 4 12.5 800 5");
            EXPECT_EQ(config.Courbure, 25);
            EXPECT_EQ(config.NoStepMin, 4);
            EXPECT_DOUBLE_EQ(config.LengthStep, 12.5);
            // Cancelled, the settings are written all the same.
            EXPECT_EQ(Setting("Courbure"), "25");
            continue;
        }
        EXPECT_EQ(config.Courbure, 40);
        EXPECT_EQ(config.Definition, 9);
        EXPECT_EQ(config.NoStepMin, 32627);
        EXPECT_DOUBLE_EQ(config.LengthStep, 0.25);
        EXPECT_DOUBLE_EQ(config.RadiusMax, 1500.5);
        EXPECT_EQ(config.RadiusError, -3);
        // The cancelled round left "25" under this key, so "40" shows that OK overwrites it.
        EXPECT_EQ(Setting("Courbure"), "40");
        EXPECT_EQ(Setting("NoStepMin"), "32627");
    }
}

TEST_F(CurveSettingsSheet, RefusedFieldKeepsTheSheetOpenOnItsPage)
{
    struct Case
    {
        const char* id;
        const char* text;
    };
    const Case cases[] = {
        {"1571", "0"}, {"1571", "40000"}, {"1571", "32628"}, {"1572", "-1"}, {"1572", "10000.5"}, {"1573", "big"},
    };
    for (const Case& c : cases)
    {
        // A new recorder for each case, so the count of one message below belongs to that case
        // alone.
        TestSupport::MessageRecorder boxes{IDOK};
        bool stayed = false;
        int page = -1;
        std::string shownAgain;
        WhenModal([&](QWidget* sheet) {
            // Starting from the first page makes the later check meaningful: the sheet ends on
            // page 1 only if the refusal brought it there.
            ShowTab(sheet, 0);
            Type(sheet, c.id, c.text);
            Click(sheet, "1");
            stayed = sheet->isVisible();
            page = sheet->findChild<QTabWidget*>()->currentIndex();
            shownAgain = EditText(sheet, c.id);
            // The step runs just once, so it must also close the sheet it expects to be still
            // open; otherwise the modal call would not return.
            Click(sheet, "2");
        });
        EXPECT_EQ(RunCurveSettingsSheet(nullptr, config), IDCANCEL) << c.id << " " << c.text;
        EXPECT_TRUE(stayed) << c.id << " " << c.text;
        EXPECT_EQ(page, 1) << c.id << " " << c.text;
        EXPECT_EQ(boxes.Texts().size(), 1u) << c.id << " " << c.text;
        // The refused text does not remain in the field after the message.
        EXPECT_NE(shownAgain, c.text) << c.id;
        EXPECT_EQ(config.NoStepMin, 4);
        EXPECT_DOUBLE_EQ(config.LengthStep, 12.5);
    }
}

TEST_F(CurveSettingsSheet, SpinsStopAtTheirRanges)
{
    config.Definition = 99; // a profile value beyond the range opens clamped
    int curvatureHigh = 0, definitionLow = 0, definitionHigh = 0, definitionShown = 0;
    WhenModal([&](QWidget* sheet) {
        auto* curvature = Control<QSpinBox>(sheet, "1501");
        auto* definition = Control<QSpinBox>(sheet, "1502");
        definitionShown = definition->value();
        // setValue on a QSpinBox clamps instead of refusing: 150 becomes 100, 0 becomes 1 and 21
        // becomes 20.
        curvature->setValue(150);
        curvatureHigh = curvature->value();
        definition->setValue(0);
        definitionLow = definition->value();
        definition->setValue(21);
        definitionHigh = definition->value();
        Click(sheet, "1");
    });
    EXPECT_EQ(RunCurveSettingsSheet(nullptr, config), IDOK);
    EXPECT_EQ(definitionShown, 20);
    EXPECT_EQ(curvatureHigh, 100);
    EXPECT_EQ(definitionLow, 1);
    EXPECT_EQ(definitionHigh, 20);
    EXPECT_EQ(config.Definition, 20);
}

TEST_F(CurveSettingsSheet, PagesOutliveTheSheet)
{
    // The page lives on the stack and outlasts the inner block. If the sheet were destroyed with
    // the page still its Qt child, it would delete an object it did not allocate, so the parent
    // must be null afterwards.
    CPropBezierConfig page;
    {
        CPropNurbs sheet(std::string("x"), nullptr);
        sheet.AddPage(&page);
        EXPECT_EQ(sheet.GetPageCount(), 1);
    }
    EXPECT_EQ(page.parent(), nullptr);
}
