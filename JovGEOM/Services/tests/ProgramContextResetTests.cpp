#include "DatabaseFixtures.h"

#include <Compound/HatchTypes.h>
#include <Compound/TextVariables.h>
#include <Database/CBezierConfig.h>
#include <Database/CCurrentSelect.h>
#include <Database/CPerfo.h>
#include <Database/CurrentBase.h>
#include <Database/JovAttribBase.h>
#include <Database/TextVariableContext.h>
#include <Dialogs/DialogTexts.h>
#include <Files/GestFic.h>
#include <Formulas/ParameterTexts.h>
#include <Input/BezierCreation.h>
#include <Input/MoveCopy.h>
#include <Input/SharedEntityCount.h>
#include <Input/TextSettings.h>
#include <Output/CoteMetrics.h>
#include <Output/KernelState.h>
#include <Output/OutputDeviceCode.h>
#include <Output/PlotSetup.h>
#include <Output/WhiteBackgroundFlag.h>
#include <Production/GeometricCommandList.h>
#include <Services/ProgramContextReset.h>

// Whatever a test left in the program's globals, the reset gives the start-up state back, and
// references to the current selection stay good across it.
TEST(ProgramContext, ResetGivesTheStartUpStateBack)
{
    EventLog log;
    TestEntity entity(&log);
    CCurrentSelect& selection = CurSel;
    selection.Toggle(&entity, 1);
    selection.SetSelectionMode(12);
    GetKernelState().clipOn = 1;
    GetKernelState().currentColour = 0x123456;
    CurrentHatchSettings().angle = 10;
    BezierCurveUnderConstruction().AddSegment(0, 0, 1, 1, 0, 1, 1, 0);
    DefaultPerfo() = CPerfo(3, 4);
    OutputDeviceCode = 5;
    WhiteBackgroundFlag = 1;
    GetOutputSettings().plotScale = 2;
    GetOutputSettings().currentPen = 7;
    GetBezierConfig().Definition = 9;

    ResetProgramContext();

    EXPECT_EQ(selection.GetCount(), 0);
    EXPECT_EQ(selection.GetSelectionMode(), 10);
    EXPECT_EQ(GetKernelState().clipOn, 0);
    EXPECT_EQ(GetKernelState().currentColour, 0);
    EXPECT_EQ(GetKernelState().defaultTextHeight, 10);
    const HatchSettings& hatch = CurrentHatchSettings();
    EXPECT_EQ(hatch.spacing, 5.0f);
    EXPECT_EQ(hatch.angle, 45.0f);
    EXPECT_EQ(hatch.style, 1);
    EXPECT_EQ(hatch.lineType, 8);
    EXPECT_EQ(BezierCurveUnderConstruction().GetCount(), 0);
    const DeviceRect& window = GetFileWriterContext().defaultWindow;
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
    EXPECT_EQ(GetBezierConfig().Definition, CBezierConfig().Definition);
}

// Each layer's part registers its own way back, and the one call reaches them all, from the
// database up to the dialogs. A reference taken before the reset sees the start-up state after
// it: every part goes back where it lies.
TEST(ProgramContext, OneResetReachesThePartOfEveryLayer)
{
    EventLog log;
    TestEntity entity(&log);
    CSuperBase drawing;
    DocBase = &drawing;
    bBaseAttache = 1;
    GetCoteMetrics().textHeight = 3;
    TextVariableContext& variables = GetTextVariableContext();
    variables.userName = "Marie";
    variables.hasValue = 1;
    AttributeNameUnderTest() = "cuts";
    DimensionTextUnderTest() = "%width%";
    SharedEntityCount() = 12;
    SharedTextRecord() = "text";
    EditCommandLists& lists = GetEditCommandLists();
    lists.moveList.AddReference(&entity);
    lists.copyList.AddReference(&entity);
    CListe& geometric = GeometricCommandList();
    geometric.AddReference(&entity);
    SharedParameterTexts()[19] = "L=10";
    DialogTexts& dialogs = GetDialogTexts();
    dialogs.pointOfView[2] = "30";
    dialogs.shared[0] = "A4";
    FileWriterContext& files = GetFileWriterContext();
    files.defaultWindow.right = 1;
    files.text = "writer";

    ResetProgramContext();

    EXPECT_EQ(DocBase, nullptr);
    EXPECT_EQ(bBaseAttache, 0);
    EXPECT_EQ(GetCoteMetrics().textHeight, 10.0f);
    EXPECT_EQ(variables.userName, "");
    EXPECT_EQ(variables.hasValue, 0);
    EXPECT_EQ(AttributeNameUnderTest(), "");
    EXPECT_EQ(DimensionTextUnderTest(), "");
    EXPECT_EQ(SharedEntityCount(), 0);
    EXPECT_EQ(SharedTextRecord(), "");
    EXPECT_EQ(lists.moveList.GetCount(), 0);
    EXPECT_EQ(lists.copyList.GetCount(), 0);
    EXPECT_EQ(geometric.GetCount(), 0);
    EXPECT_EQ(SharedParameterTexts()[19], "");
    EXPECT_EQ(dialogs.pointOfView[2], "");
    EXPECT_EQ(dialogs.shared[0], "");
    EXPECT_EQ(files.defaultWindow.right, 600);
    EXPECT_EQ(files.text, "");
}

namespace
{
// Its own default differs from the start its accessor names, so a part built or set back from the
// wrong one shows.
struct ResetTestMargins
{
    int32_t left = -1;
    int32_t right = -1;
    ResetTestMargins() = default;
    ResetTestMargins(int32_t l, int32_t r) : left(l), right(r) {}
};
ResetTestMargins& ResetTestMarginsPart() { return ProgramContextPart<ResetTestMarginsPart, 5, 7>(); }
} // namespace

// A part with a start of its own has it from its first use, and gets it back from every reset where
// it lies.
TEST(ProgramContext, APartStartsAndComesBackAtTheStartItsAccessorNames)
{
    ResetTestMargins& margins = ResetTestMarginsPart();
    EXPECT_EQ(margins.left, 5);
    EXPECT_EQ(margins.right, 7);
    margins = ResetTestMargins(1, 2);

    ResetProgramContext();

    EXPECT_EQ(&ResetTestMarginsPart(), &margins);
    EXPECT_EQ(margins.left, 5);
    EXPECT_EQ(margins.right, 7);
}
