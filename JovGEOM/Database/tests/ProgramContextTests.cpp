/*
 * Dirties a wide range of the program's globals, calls ResetProgramContext once, and compares each
 * group of settings with its start-up value. No fixture resets anything here, so the single call
 * in the middle has to do all the work. Some values checked afterwards, such as the default window
 * and text height, are not changed first and simply pin the defaults.
 */
#include "DatabaseFixtures.h"

#include <Database/CPerfo.h>
#include <Database/ProgramContext.h>
#include <Database/CBezierConfig.h>
#include <Database/CCurrentSelect.h>
#include <Output/KernelState.h>
#include <Output/OutputDeviceCode.h>
#include <Output/PlotSetup.h>
#include <Output/WhiteBackgroundFlag.h>

// Whatever a test left in the program's globals, the reset gives the start-up state back, and
// references to the current selection stay good across it.
TEST(ProgramContext, ResetGivesTheStartUpStateBack)
{
    EventLog log;
    TestEntity entity(&log);
    // The reference is taken before the reset and read after it, so the reset has to restore the
    // selection in place rather than put a new object elsewhere.
    CCurrentSelect& selection = CurSel;
    selection.Toggle(&entity, 1);
    selection.SetSelectionMode(12);
    GetKernelState().clipOn = 1;
    GetKernelState().currentColour = 0x123456;
    GetProgramContext().hatch.angle = 10;
    GetProgramContext().bezierUnderConstruction.AddSegment(0, 0, 1, 1, 0, 1, 1, 0);
    DefaultPerfo() = CPerfo(3, 4);
    OutputDeviceCode = 5;
    WhiteBackgroundFlag = 1;
    GetOutputSettings().plotScale = 2;
    GetOutputSettings().currentPen = 7;
    GetBezierConfig().Definition = 9;

    ResetProgramContext();

    // The selection held a pointer to a local entity; the reset must drop it.
    EXPECT_EQ(selection.GetCount(), 0);
    EXPECT_EQ(selection.GetSelectionMode(), 10);
    EXPECT_EQ(GetKernelState().clipOn, 0);
    EXPECT_EQ(GetKernelState().currentColour, 0);
    EXPECT_EQ(GetKernelState().defaultTextHeight, 10);
    const HatchValues& hatch = GetProgramContext().hatch;
    EXPECT_EQ(hatch.spacing, 5.0f);
    EXPECT_EQ(hatch.angle, 45.0f);
    EXPECT_EQ(hatch.lineType, 1);
    EXPECT_EQ(hatch.kind, 8);
    EXPECT_EQ(GetProgramContext().bezierUnderConstruction.GetCount(), 0);
    const DeviceRect& window = GetProgramContext().defaultWindow;
    EXPECT_EQ(window.left, 10);
    EXPECT_EQ(window.top, 10);
    EXPECT_EQ(window.right, 600);
    EXPECT_EQ(window.bottom, 450);
    EXPECT_EQ(DefaultPerfo().GetSkip(), 0);
    EXPECT_EQ(DefaultPerfo().GetCut(), 0);
    EXPECT_EQ(OutputDeviceCode, 0);
    EXPECT_EQ(WhiteBackgroundFlag, 0);
    EXPECT_EQ(GetOutputSettings().plotScale, 1.0f);
    EXPECT_EQ(GetOutputSettings().currentPen, 0);
    // Compared with a newly built configuration, so a changed default needs no edit here.
    EXPECT_EQ(GetBezierConfig().Definition, CBezierConfig().Definition);
}
