#include <Production/AutoValidate.h>

#include "DatabaseFixtures.h"
#include "InputLoopFixture.h"

#include <Database/CCurrentSelect.h>

#include <gtest/gtest.h>

namespace
{
class AutoValidateToggle : public ProgramProfileTest
{
protected:
    SavedSelectionSettings saved;
};

TEST_F(AutoValidateToggle, AlternatesBetweenOneCandidateAndTheStoredNumberAndSavesTheSettings)
{
    ASSERT_TRUE(profile.WriteProfileString("SELECTION", "NBPROP", "7"));
    CurSel.SetCoordinateSpace(1);
    CurSel.SetPixelAperture(9);

    // The next state is program-wide: bring it to "on" whatever ran before.
    ToggleAutoValidate();
    if (CurSel.GetAutoValidate() != 1)
        ToggleAutoValidate();
    EXPECT_EQ(CurSel.GetAutoValidate(), 1);
    EXPECT_EQ(CurSel.GetListOption(), 1);
    EXPECT_EQ(profile.GetProfileInt("SELECTION", "TOL", 0), 9); // the settings were saved

    ToggleAutoValidate();
    EXPECT_EQ(CurSel.GetAutoValidate(), 0);
    EXPECT_EQ(CurSel.GetListOption(), 7);
    EXPECT_EQ(profile.GetProfileInt("SELECTION", "NBPROP", 0), 7); // saved back unchanged

    ToggleAutoValidate();
    EXPECT_EQ(CurSel.GetAutoValidate(), 1);
    EXPECT_EQ(CurSel.GetListOption(), 1);

    // A stored number changed in between is read again at the next switch off.
    ASSERT_TRUE(profile.WriteProfileString("SELECTION", "NBPROP", "3"));
    ToggleAutoValidate();
    EXPECT_EQ(CurSel.GetListOption(), 3);
    ToggleAutoValidate();
}
} // namespace
