// The edit commands' dialogs as the program installs them, driven through their controls.
#include <DialogWidgets/QtEditDialogs.h>

#include "DialogTestSupport.h"

#include <Database/CBddSeg.h>
#include <Database/CListAsso.h>
#include <Database/CPerfo.h>
#include <Database/CSuperBase.h>
#include <Output/LineType.h>
#include <Edit/LockEntities.h>
#include <Services/ProgramProfile.h>
#include <Database/CCurrentSelect.h>
#include <Profile/CProfile.h>
#include <Services/MessageBox.h>
#include <TestSupport/ScopedTempDir.h>

#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Installs the dialogs for the whole program, so that a command such as GVerrouillerEntites opens
// them by itself. The destructor uninstalls both while the members still exist.
class InstalledEditDialogs : public ::testing::Test
{
protected:
    InstalledEditDialogs()
    {
        WidgetApplication();
        SetProgramProfile(&profile);
        SetEditDialogs(&dialogs);
    }
    ~InstalledEditDialogs() override
    {
        SetEditDialogs(nullptr);
        SetProgramProfile(nullptr);
    }

    TestSupport::ScopedTempDir dir;
    Profile::CProfile profile{dir.Path() / "JovGEOM.ini"};
    QtEditDialogs dialogs{nullptr};
};
} // namespace

// The lock command on a selection of two segments, one of them angle-locked: the angle box opens
// mixed and is left so; the bit turned on is given to both.
TEST_F(InstalledEditDialogs, LocksOfASelection)
{
    CSuperBase base;
    auto* locked = new CBddSeg(0, 0, 0, 10, 0, CListAsso(), 1, LineTypes::Cut, 1, 0, 0);
    locked->SetLocks(0x01);
    auto* free = new CBddSeg(0, 5, 0, 10, 0, CListAsso(), 1, LineTypes::Cut, 1, 0, 0);
    base.AddEntity(locked);
    base.AddEntity(free);
    // The selection is shared by the whole program. It must be emptied at the end of the test,
    // since the two segments belong to a base that is local to it.
    CurSel.Toggle(locked, 1);
    CurSel.Toggle(free, 1);
    Qt::CheckState angleShown = Qt::Unchecked;
    WhenModal([&](QWidget* top) {
        angleShown = Control<QCheckBox>(top, "1263")->checkState();
        // Neither segment has this lock, so the box starts unchecked and one click turns it on.
        Control<QCheckBox>(top, "1269")->click();
        Click(top, "1");
    });
    EXPECT_EQ(GVerrouillerEntites(nullptr, nullptr), 1);
    EXPECT_EQ(angleShown, Qt::PartiallyChecked);
    // 0x01 | 0x40 = 0x41: the mixed angle box left each segment's own bit alone, so the first
    // keeps 0x01 and the second does not gain it.
    EXPECT_EQ(locked->GetLocks(), 0x41);
    EXPECT_EQ(free->GetLocks(), 0x40);
    CurSel.Clear();
}

TEST_F(InstalledEditDialogs, ThePerforationPatternIsEditedOnlyOnOk)
{
    // Cancel and then OK, each on a new pattern, so that the first round cannot affect the second.
    for (const char* button : {"2", "1"})
    {
        CPerfo pattern(3, 8);
        std::vector<int> shown;
        WhenModal([&](QWidget* top) {
            shown = {Control<QSpinBox>(top, "1007")->value(), Control<QSpinBox>(top, "1008")->value()};
            Control<QSpinBox>(top, "1007")->setValue(12);
            Click(top, button);
        });
        EXPECT_EQ(dialogs.AskPerforation(nullptr, pattern), button[0] == '1');
        // The dialog opens with the pattern's own numbers. Only the skip is changed, so the cut
        // must stay 8 in both rounds.
        EXPECT_EQ(shown, (std::vector<int>{3, 8}));
        EXPECT_EQ(pattern.GetSkip(), button[0] == '1' ? 12 : 3) << button;
        EXPECT_EQ(pattern.GetCut(), 8);
    }
}

TEST_F(InstalledEditDialogs, AttributesComeBackOnlyOnOk)
{
    CSuperBase base;
    base.AddGroup(5, "five");
    base.AddGroup(9, "nine");
    for (const char* button : {"2", "1"})
    {
        AttributeChoice choice;
        WhenModal([&](QWidget* top) {
            // The list holds the groups in the order they were added: index 1 is group 9.
            Control<QComboBox>(top, "1064")->setCurrentIndex(1);
            Click(top, button);
        });
        EXPECT_EQ(dialogs.AskAttributes(nullptr, &base, choice), button[0] == '1');
        EXPECT_EQ(choice.changeGroup, button[0] == '1') << button;
        // After Cancel the choice keeps its defaults, no change and group 0, so a caller may pass
        // it on without asking which button was pressed.
        EXPECT_EQ(choice.group, button[0] == '1' ? 9 : 0) << button;
    }
}

// Cancel keeps what the dialog stored as the user changed it.
TEST_F(InstalledEditDialogs, ACancelledDimensionChangeKeepsItsChecks)
{
    DimensionChangeSettings settings;
    WhenModal([](QWidget* top) {
        Control<QCheckBox>(top, "1079")->click();
        Click(top, "2");
    });
    EXPECT_FALSE(dialogs.AskDimensionChange(nullptr, settings));
    // A false result therefore does not mean that the settings are as they were before the call.
    EXPECT_EQ(settings.complementaryAngle, 1);
}
