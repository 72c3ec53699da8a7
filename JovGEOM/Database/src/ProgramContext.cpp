/*
 * Keeps one program-wide context on the heap, hands out references to it, and puts it back to
 * defaults together with the output settings, the attached base and the current selection. Text
 * variables are replaced through an installed function pointer, which a reset leaves in place.
 */
#include <Database/ProgramContext.h>

#include <Database/CPerfo.h>
#include <Database/CBezierConfig.h>
#include <Database/CCurrentSelect.h>
#include <Database/CSelect.h>
#include <Output/CoteMetrics.h>
#include <Database/CurrentBase.h>
#include <Output/OutputDeviceCode.h>
#include <Output/PlotSetup.h>
#include <Output/WhiteBackgroundFlag.h>

#include <memory>
#include <new>

namespace
{
std::unique_ptr<ProgramContext>& Holder()
{
    static std::unique_ptr<ProgramContext> context = std::make_unique<ProgramContext>();
    return context;
}
} // namespace

ProgramContext& GetProgramContext() { return *Holder(); }

TextVariableContext& GetTextVariableContext() { return GetProgramContext().textVariables; }

namespace
{
TextVariableSubstitution& InstalledSubstitution()
{
    static TextVariableSubstitution substitution = nullptr;
    return substitution;
}
} // namespace

void SetTextVariableSubstitution(TextVariableSubstitution substitution) { InstalledSubstitution() = substitution; }

void ApplyTextVariables(std::string& text, const TextVariableContext& context)
{
    // With no function installed the text stays as it came.
    if (InstalledSubstitution())
        InstalledSubstitution()(text, context);
}

void ResetProgramContext()
{
    // The old context is destroyed here, so a reference taken earlier from GetProgramContext or
    // GetTextVariableContext must be fetched again after a reset.
    Holder() = std::make_unique<ProgramContext>();
    GetKernelState() = KernelState();
    DefaultPerfo() = CPerfo(0, 0);
    OutputDeviceCode = 0;
    WhiteBackgroundFlag = 0;
    GetOutputSettings() = OutputSettings();
    GetBezierConfig() = CBezierConfig();
    GetCoteMetrics() = CoteMetrics();
    DocBase = nullptr;
    bBaseAttache = 0;
    // The one current selection, built afresh where it lies so that every reference stays good.
    CurSel.~CCurrentSelect();
    new (&CurSel) CCurrentSelect(1, CSelect::PointPick, 1, 1);
}
