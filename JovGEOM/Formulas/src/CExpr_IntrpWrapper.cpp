/*
 * Turns the dimension formulas of a design into numbered assignments in one formula context, finds
 * the names they leave open, and computes a value for each formula. Definitions have to be parsed
 * before the parameters are collected, or their values are missed, and the parameters have to be
 * collected before evaluation, which works from the list of unknowns stored then. Refused text is
 * reported by a false or zero result with the error kept for later reading, whereas a failed
 * evaluation throws. The state lives in one shared interpreter until it is reset.
 */
#include <Formulas/CExpr_IntrpWrapper.h>

#include <Formulas/CParamException.h>
#include <Formulas/CParamItemParser.h>
#include <Services/StringHelpers.h>

#include <algorithm>

namespace
{
// The value of the table's closing "pi" entry, as the designs have always been given it.
constexpr double kTablePi = 3.141592653;

// A blank-trimmed stretch of text with the columns of its characters.
struct Trimmed
{
    std::string text;
    std::vector<int32_t> columns;
};

// Expects one column per character of text. The columns are cut together with the text so that an
// error can still be placed in what the user typed; a text of blanks gives an empty result.
Trimmed Trim(const std::string& text, const std::vector<int32_t>& columns)
{
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && strings::IsIn(text[first], strings::kSpacesTabsAndLineEnds))
        ++first;
    while (last > first && strings::IsIn(text[last - 1], strings::kSpacesTabsAndLineEnds))
        --last;
    Trimmed out;
    out.text = text.substr(first, last - first);
    out.columns.assign(columns.begin() + static_cast<std::ptrdiff_t>(first),
                       columns.begin() + static_cast<std::ptrdiff_t>(last));
    return out;
}

} // namespace

std::string CExpr_IntrpWrapper::NumberedName(int32_t k) { return FormulaNamePrefix + std::to_string(k); }

// Returns false every time, so that a caller can record the error and leave in one statement. A
// later success does not clear the recorded error.
bool CExpr_IntrpWrapper::Fail(const FormulaError& error)
{
    m_lastError = error;
    return false;
}

std::string CExpr_IntrpWrapper::GetLastErrorText() const
{
    return m_lastError ? FormulaErrorText(m_lastError) : std::string();
}

void CExpr_IntrpWrapper::Reset()
{
    // Every design starts from its own definitions: values kept from an earlier drawing would
    // show as this one's.
    m_context = FormulaContext();
    m_formulaCount = 0;
    m_registered = 0;
    m_formulas.clear();
    m_unknowns.clear();
    m_definitions.clear();
    m_dimensionValues.clear();
    m_lastError = {};
}

void CExpr_IntrpWrapper::SetFormulaCount(int32_t count)
{
    // The limit is the highest number read since the reset, not the current count: with 5
    // registered, asking for 9 gives 5. After lowering the count to 3, the next formula takes
    // number 4 again.
    m_formulaCount = std::clamp(count, 0, m_registered);
    m_formulas.resize(static_cast<std::size_t>(m_formulaCount));
}

int32_t CExpr_IntrpWrapper::AddDimensionFormula(const std::string& formula, const double* value)
{
    // The value is stored under the text as passed, before trimming and reading, so blank and
    // refused formulas leave an entry too. A repeated formula overwrites the earlier value, and a
    // null pointer stores 0.
    m_dimensionValues[formula] = value ? *value : 0.0;
    std::vector<int32_t> columns(formula.size());
    for (std::size_t i = 0; i < formula.size(); ++i)
        columns[i] = static_cast<int32_t>(i) + 1;
    const Trimmed trimmed = Trim(formula, columns);
    // A blank formula counts as accepted but takes no number. Leaving here also guarantees that
    // the columns have a first element below.
    if (trimmed.text.empty())
        return 1;

    const int32_t k = m_formulaCount + 1;
    const std::string head = NumberedName(k) + "<-";
    // The added head has no place in the user's text, so its characters all take the column of the
    // first real one. For two blanks followed by L+2, the head gets column 3 and the formula keeps
    // columns 3 to 5.
    std::vector<int32_t> statementColumns(head.size(), trimmed.columns.front());
    statementColumns.insert(statementColumns.end(), trimmed.columns.begin(), trimmed.columns.end());
    FormulaError error;
    // A refused formula takes no number, so that it is never collected as a parameter.
    if (!m_context.Read(head + trimmed.text, error, &statementColumns))
    {
        Fail(error);
        return 0;
    }
    m_formulaCount = k;
    m_registered = std::max(m_registered, k);
    m_formulas.resize(static_cast<std::size_t>(k));
    m_formulas[static_cast<std::size_t>(k) - 1] = trimmed.text;
    return 1;
}

// Splits the text into statements at line ends and reads them into the same context that holds the
// numbered formulas. It stops at the first refusal, and the statements accepted before it stay
// read.
bool CExpr_IntrpWrapper::CheckFormulaText(const std::string& text)
{
    std::string statement;
    std::vector<int32_t> columns;
    bool seenI = false;
    bool conditional = false;
    int32_t line = 1;
    int32_t column = 0;
    int32_t statementLine = 1;

    const auto endStatement = [&]() {
        const Trimmed trimmed = Trim(statement, columns);
        bool accepted = true;
        // A conditional statement is passed over unread and counts as accepted, as does a blank
        // one.
        if (!trimmed.text.empty() && !conditional)
        {
            FormulaError error;
            accepted = m_context.Read(trimmed.text, error, &trimmed.columns, statementLine);
            if (!accepted)
                Fail(error);
        }
        statement.clear();
        columns.clear();
        seenI = false;
        conditional = false;
        return accepted;
    };

    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        // Either character ends a statement but only the line feed advances the line number, so a
        // carriage return and line feed pair counts once; the empty statement between them is
        // accepted.
        if (c == '\n' || c == '\r')
        {
            if (!endStatement())
                return false;
            if (c == '\n')
                ++line, column = 0;
            statementLine = line;
            continue;
        }
        ++column;
        if (statement.empty() && columns.empty())
            statementLine = line;
        if (c == '=')
        {
            // One typed character becomes two, so its column is entered twice to keep both lists
            // in step: A=5 becomes A<-5 with columns 1, 2, 2, 3.
            statement += "<-";
            columns.insert(columns.end(), 2, column);
            continue;
        }
        // Only the first i of a statement is tested, and it must be followed by f and then a space
        // or tab.
        if (c == 'i' && !seenI)
        {
            seenI = true;
            conditional = i + 2 < text.size() && text[i + 1] == 'f' && (text[i + 2] == ' ' || text[i + 2] == '\t');
        }
        statement += c;
        columns.push_back(column);
    }
    return endStatement();
}

bool CExpr_IntrpWrapper::ParseDefinitions(const std::string& text)
{
    if (text.size() < CParamItemParser::ShortestEntry)
        return false;
    CParamItemParser::ReadEntries(text, [this](const std::string& name, const std::string& description, double value) {
        // Emplace keeps an existing entry, so the first definition of a repeated name wins, also
        // over later calls. The result below is therefore true if an earlier call left
        // definitions.
        m_definitions.emplace(name, FormulaDefinition{description, value});
    });
    return !m_definitions.empty();
}

bool CExpr_IntrpWrapper::SumFreeNames(std::vector<std::string>& names)
{
    // Adding up all numbered names makes one expression that depends on every formula, so a single
    // query finds their open names. The leading 0 keeps the sum readable when there are no
    // formulas.
    std::string sum = "0";
    for (int32_t k = 1; k <= m_formulaCount; ++k)
        sum += "+" + NumberedName(k);
    FormulaError error;
    if (!m_context.Read(sum, error))
        return Fail(error);
    // LastExpression has to be taken straight after the sum is read, since it refers to the latest
    // expression.
    names = m_context.FreeNames(m_context.LastExpression());
    return true;
}

// A definition supplies a name's value first, then a dimension measured under that name, and
// otherwise the value is 0. A false result without a new error means that the formulas have no
// open names.
bool CExpr_IntrpWrapper::CollectParameters(FormulaParameterTable& table)
{
    std::vector<std::string> names;
    if (!SumFreeNames(names))
        return false;
    const std::size_t n = names.size();
    // The table keeps 63 parameters of 63 characters; a design beyond that gets no table rather
    // than one cut short.
    if (n + 1 >= FormulaParameterTable::Size)
        return Fail({FormulaTooManyParameters, 0, 0, {}});
    for (const std::string& name : names)
        if (name.size() > static_cast<std::size_t>(FormulaParameterTable::MaxNameLength))
            return Fail({FormulaNameTooLong, 0, 0, name});

    std::vector<double> values(n + 1, 0.0);
    for (std::size_t j = 0; j < n; ++j)
    {
        const auto definition = m_definitions.find(names[j]);
        if (definition != m_definitions.end())
            values[j] = definition->second.value;
    }
    names.push_back("pi");
    values[n] = kTablePi;

    // Pi is listed only alongside other parameters: two names give a count of 3 with pi in slot 3,
    // while no names give 0.
    table.count = n == 0 ? 0 : static_cast<int32_t>(n) + 1;
    m_unknowns.assign(names.begin(), names.begin() + table.count);
    for (int32_t j = 0; j < table.count; ++j)
    {
        const std::string& name = names[static_cast<std::size_t>(j)];
        double& value = values[static_cast<std::size_t>(j)];
        auto definition = m_definitions.find(name);
        if (definition == m_definitions.end())
        {
            // A dimension whose whole formula is the name gives it its measured value.
            const auto measured = m_dimensionValues.find(name);
            if (measured != m_dimensionValues.end())
                value = measured->second;
            // A new record is described by its name, as the parameter items show it.
            definition = m_definitions.emplace(name, FormulaDefinition{name, value}).first;
        }
        definition->second.value = value;
        table.names[static_cast<std::size_t>(j) + 1] = name;
        table.values[static_cast<std::size_t>(j) + 1] = value;
    }
    return table.count >= 1;
}

// On failure the error is recorded and the map is left as it came. Entries the caller already had
// in it count towards the result.
bool CExpr_IntrpWrapper::CollectUsedDefinitions(FormulaDefinitions& used)
{
    std::vector<std::string> names;
    if (SumFreeNames(names))
        for (const std::string& name : names)
        {
            const auto definition = m_definitions.find(name);
            if (definition != m_definitions.end())
                used[name] = definition->second;
        }
    return !used.empty();
}

bool CExpr_IntrpWrapper::EvaluateDimensions(const FormulaParameterTable& table, std::vector<double>& results)
{
    results.clear();
    // Leaves out the closing pi entry: a count of 3 writes back slots 1 and 2, and a count of 0
    // gives -1, so both loops are skipped.
    const int32_t last = std::min(table.count - 1, FormulaParameterTable::Size - 1);
    for (int32_t i = 1; i <= last; ++i)
    {
        const auto definition = m_definitions.find(table.names[static_cast<std::size_t>(i)]);
        if (definition != m_definitions.end())
            definition->second.value = table.values[static_cast<std::size_t>(i)];
    }

    std::map<std::string, double> known;
    // The names come from the last CollectParameters call, not from this table, so a table from
    // another collection would not match them.
    for (int32_t j = 1; j <= last && j <= static_cast<int32_t>(m_unknowns.size()); ++j)
    {
        const std::string& name = m_unknowns[static_cast<std::size_t>(j) - 1];
        const auto definition = m_definitions.find(name);
        known[name] = definition != m_definitions.end() ? definition->second.value : 0.0;
    }
    FormulaContext::Evaluator evaluator(m_context, [&known](const std::string& name, double& value) {
        const auto found = known.find(name);
        if (found == known.end())
            return false;
        value = found->second;
        return true;
    });

    // Values gather in a separate list and are handed over only when every formula has succeeded;
    // after an exception the caller's list is empty.
    std::vector<double> computed(static_cast<std::size_t>(m_formulaCount), 0.0);
    for (int32_t k = 1; k <= m_formulaCount; ++k)
    {
        const std::string name = NumberedName(k);
        const FormulaExpression* formula = m_context.Assignment(name);
        if (!formula)
            throw CParamException(FormulaText(FormulaNameUnreadable, {name}));
        FormulaError error;
        if (!evaluator.Evaluate(*formula, computed[static_cast<std::size_t>(k) - 1], error))
        {
            m_lastError = error;
            throw CParamException(FormulaText(FormulaNotEvaluable,
                                              {m_formulas[static_cast<std::size_t>(k) - 1], FormulaErrorText(error)}));
        }
    }
    results = std::move(computed);
    return true;
}

CExpr_IntrpWrapper& FormulaInterpreter()
{
    // Created on the first call and shared by all callers, so formulas and definitions carry over
    // between them until Reset.
    static CExpr_IntrpWrapper interpreter;
    return interpreter;
}
