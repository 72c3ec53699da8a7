// Fuzz harness: arbitrary bytes as a design's texts. The bytes up to the first "|" are the
// definition text, up to the second the formula text, and each line of the rest one dimension
// formula. Reading, collecting and evaluating must end cleanly with a table that fits, results for
// every formula or an error; never crash, hang or recurse without bound.

#include <Formulas/CExpr_IntrpWrapper.h>
#include <Formulas/CParamException.h>
#include <Formulas/ParametricCommands.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
void Check(bool condition)
{
    if (!condition)
        std::abort();
}

std::string TakeUpTo(std::string& rest, char delimiter)
{
    const std::size_t at = rest.find(delimiter);
    std::string head = rest.substr(0, at);
    rest = at == std::string::npos ? std::string() : rest.substr(at + 1);
    return head;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string rest(reinterpret_cast<const char*>(data), size);
    const std::string definitions = TakeUpTo(rest, '|');
    const std::string formulaText = TakeUpTo(rest, '|');

    CExpr_IntrpWrapper interpreter;
    interpreter.Reset();
    interpreter.ParseDefinitions(definitions);
    if (!interpreter.CheckFormulaText(formulaText))
        Check(!interpreter.GetLastErrorText().empty());
    // The formula dialog's check of the same text, line by line in a fresh interpreter.
    std::string message;
    Check(CheckFormulaDialogText(formulaText, message) == message.empty());
    interpreter.SetFormulaCount(0);
    int32_t accepted = 0;
    double value = 1.0;
    while (!rest.empty())
    {
        const std::string formula = TakeUpTo(rest, '\n');
        if (interpreter.AddDimensionFormula(formula, &value))
            ++accepted;
        else
            Check(interpreter.GetLastError().textNumber != 0);
        value += 1.0;
    }
    Check(interpreter.GetFormulaCount() <= accepted);

    FormulaParameterTable table;
    if (!interpreter.CollectParameters(table))
        Check(table.count == 0 || interpreter.GetLastError().textNumber != 0);
    Check(table.count >= 0 && table.count < FormulaParameterTable::Size);
    for (int32_t i = 1; i < table.count; ++i)
        table.values[i] = table.values[i] * 0.5 + i;
    std::vector<double> results;
    try
    {
        interpreter.EvaluateDimensions(table, results);
        Check(results.size() == static_cast<std::size_t>(interpreter.GetFormulaCount()));
    }
    catch (const CParamException& e)
    {
        Check(results.empty() && !e.GetMessage().empty());
    }
    FormulaDefinitions used;
    interpreter.CollectUsedDefinitions(used);
    return 0;
}
