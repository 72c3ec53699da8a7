#pragma once

#include <Formulas/FormulaContext.h>

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The parameters of a design as a table: entries 1 to count (slot 0 is not used); after a
// collection entries 1 to count-1 are the design's parameters and entry count is "pi".
struct FormulaParameterTable
{
    static constexpr int32_t Size = 65;          // slot 0 and 64 entries: 63 parameters and "pi"
    static constexpr int32_t MaxNameLength = 63; // as the parameter items and files keep them
    int32_t count = 0;
    std::array<std::string, Size> names;
    std::array<double, Size> values{};
};

// A parameter's definition: its description and its value.
struct FormulaDefinition
{
    std::string text;
    double value = 0.0;
};
using FormulaDefinitions = std::map<std::string, FormulaDefinition>;

// The numbered texts of the wrapper's failures.
constexpr int32_t FormulaNameUnreadable = 61460;    // "%1": the numbered name of a formula
constexpr int32_t FormulaNotEvaluable = 59399;      // "%1": the formula, "%2": why
constexpr int32_t FormulaTooManyParameters = 61483; // "%1": the most a table holds
constexpr int32_t FormulaNameTooLong = 61484;       // "%1": the name, "%2": the longest allowed

// The formulas of a parametric design in one interpreter context. Each dimension formula is
// assigned to a numbered name, "CoTaTiOn" and its number from 1, so that the formulas can be
// evaluated again by name with new parameter values; the design's formula text supplies the
// intermediate variables, and the free names the dimension formulas reach are the parameters.
class CExpr_IntrpWrapper
{
public:
    static constexpr const char* FormulaNamePrefix = "CoTaTiOn";

    CExpr_IntrpWrapper() = default;
    virtual ~CExpr_IntrpWrapper() = default;

    // A new context for the next design: no formula, no definition, no dimension value.
    void Reset();
    int32_t GetFormulaCount() const { return m_formulaCount; }
    // Taken between 0 and the number of formulas registered since the last reset.
    void SetFormulaCount(int32_t count);

    // Registers a dimension's formula with the dimension's measured value: non-zero when it was
    // accepted (a blank formula is, and takes no number), 0 when it was refused (GetLastError).
    int32_t AddDimensionFormula(const std::string& formula, const double* value);
    // Reads the design's formula text, one statement a line, "=" for "<-"; statements whose
    // first "i" begins "if " are passed over. False at the first statement refused.
    bool CheckFormulaText(const std::string& text);
    // Reads the entries of a parameter definition text (CParamItemParser::ReadEntries); a name
    // already defined keeps its definition. True when some name is defined; false at once for a
    // text shorter than an entry.
    bool ParseDefinitions(const std::string& text);
    // Fills the table from the registered formulas; false, the table unchanged, when the
    // formulas cannot be summed or overflow the table (GetLastError), and false with count 0 when
    // they have no free name.
    bool CollectParameters(FormulaParameterTable& table);
    // The definitions of the free names the registered formulas reach; true when there is one.
    bool CollectUsedDefinitions(FormulaDefinitions& used);
    // Writes the table's values back into the definitions and evaluates every registered
    // formula with them: results[k-1] is formula k. Throws CParamException with the texts
    // FormulaNameUnreadable or FormulaNotEvaluable, results then empty.
    bool EvaluateDimensions(const FormulaParameterTable& table, std::vector<double>& results);

    const FormulaDefinitions& GetDefinitions() const { return m_definitions; }
    // Whether a statement read so far assigns the name.
    bool IsAssigned(const std::string& name) const { return m_context.IsAssigned(name); }
    const std::map<std::string, double>& GetDimensionValues() const { return m_dimensionValues; }
    // The last refusal, and its message.
    const FormulaError& GetLastError() const { return m_lastError; }
    std::string GetLastErrorText() const;

private:
    static std::string NumberedName(int32_t k);
    // The free names of the sum of the registered formulas; false when it cannot be read.
    bool SumFreeNames(std::vector<std::string>& names);
    bool Fail(const FormulaError& error);

    int32_t m_formulaCount = 0;
    int32_t m_registered = 0;
    FormulaContext m_context;
    std::vector<std::string> m_unknowns; // the free names of the last collection, "pi" last
    std::vector<std::string> m_formulas; // the registered formulas, as trimmed
    FormulaDefinitions m_definitions;
    std::map<std::string, double> m_dimensionValues;
    FormulaError m_lastError;
};

// The program's interpreter, which the parameter table and the regeneration work on.
CExpr_IntrpWrapper& FormulaInterpreter();
