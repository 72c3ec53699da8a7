// The pointing pens dialog driven through its lists.
#include <DialogWidgets/PointingPensDialog.h>

#include "DialogTestSupport.h"

#include <Database/CBddSeg.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>
#include <DialogWidgets/AttributeCombos.h>
#include <Services/ProgramProfile.h>
#include <Profile/CProfile.h>
#include <Services/MessageBox.h>
#include <TestSupport/ScopedTempDir.h>

#include <gtest/gtest.h>

TEST(CDlgConfigPointages, OpensAtNumberOneAndStoresWhatWasChosen)
{
    WidgetApplication();
    TestSupport::ScopedTempDir dir;
    Profile::CProfile profile{dir.Path() / "JovGEOM.ini"};
    SetProgramProfile(&profile);
    // Declared after the profile and so destroyed before it. The pointer is cleared even when a
    // failed ASSERT leaves the test early.
    struct Uninstall
    {
        ~Uninstall() { SetProgramProfile(nullptr); }
    } uninstall;
    CSuperBase base;
    auto* cut = new CBddSeg(0, 0, 0, 5, 0, CListAsso(), 3, LineTypes::Cut, 0, -1, -1);
    base.AddEntity(cut);

    int items = 0, selected = 0;
    WhenModal([&](QWidget* top) {
        auto* first = Control<CComboDegrade>(top, "1548");
        items = first->count();
        selected = first->currentIndex();
        // The list counts from 1, so index 4 is number 5.
        first->setCurrentIndex(4);
        Click(top, "1");
    });
    CDlgConfigPointages dialog(nullptr);
    dialog.SetBase(&base);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(items, 16);
    EXPECT_EQ(selected, 0);
    EXPECT_EQ(profile.GetProfileInt("POINTAGES", "Stylo1", -9), 5);
    // A list nobody touched is stored as well, with the number 1 it opened at.
    EXPECT_EQ(profile.GetProfileInt("POINTAGES", "Stylo8", -9), 1);
    // OK also changes the base: the cut segment gets the number just chosen.
    EXPECT_EQ(cut->GetLayer(), 5);

    // No valid index, so the check fails if the dialog never opens. The same dialog object runs
    // again and must show the stored 5, at index 4.
    int reopened = -9;
    WhenModal([&](QWidget* top) {
        reopened = Control<CComboDegrade>(top, "1548")->currentIndex();
        Click(top, "2");
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(reopened, 4);
}
