#include <Formulas/FormulaContext.h>

#include <Services/StringHelpers.h>
#include <Geometry/ArithmeticParser.h>
#include <Services/LanguageLibrary.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>
#include <unordered_map>
#include <utility>

namespace
{
using Op = FormulaExpression::Op;

struct FunctionEntry
{
    std::string_view name;
    std::string_view lower;
    double (*apply)(double);
};

double Sign(double x) { return x > 0.0 ? 1.0 : x < 0.0 ? -1.0 : 0.0; }

const FunctionEntry kFunctions[] = {
    {"Abs", "abs", [](double x) { return std::fabs(x); }},
    {"Sin", "sin", [](double x) { return std::sin(x); }},
    {"Cos", "cos", [](double x) { return std::cos(x); }},
    {"Tan", "tan", [](double x) { return std::tan(x); }},
    {"ASin", "asin", [](double x) { return std::asin(x); }},
    {"ACos", "acos", [](double x) { return std::acos(x); }},
    {"ATan", "atan", [](double x) { return std::atan(x); }},
    {"Sinh", "sinh", [](double x) { return std::sinh(x); }},
    {"Cosh", "cosh", [](double x) { return std::cosh(x); }},
    {"Tanh", "tanh", [](double x) { return std::tanh(x); }},
    {"ASinh", "asinh", [](double x) { return std::asinh(x); }},
    {"ACosh", "acosh", [](double x) { return std::acosh(x); }},
    {"ATanh", "atanh", [](double x) { return std::atanh(x); }},
    {"Exp", "exp", [](double x) { return std::exp(x); }},
    {"Log", "log", [](double x) { return std::log(x); }},
    {"Ln", "ln", [](double x) { return std::log(x); }},
    {"Sqrt", "sqrt", [](double x) { return std::sqrt(x); }},
    {"Sign", "sign", Sign},
};
constexpr int kFunctionCount = static_cast<int>(sizeof(kFunctions) / sizeof(kFunctions[0]));

int FindFunction(std::string_view name)
{
    for (int i = 0; i < kFunctionCount; ++i)
        if (name == kFunctions[i].name || name == kFunctions[i].lower)
            return i;
    return -1;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsNameStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool IsNameChar(char c) { return IsNameStart(c) || IsDigit(c); }

} // namespace

std::string FormulaText(int32_t number, std::initializer_list<std::string> items)
{
    const std::string pattern = LanguageLibrary::GetText(number);
    std::string text;
    // One pass, so that an item holding "%2" is never taken for a marker.
    for (std::size_t i = 0; i < pattern.size(); ++i)
    {
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        if (pattern[i] == '%' && next >= '1' && next <= '9')
        {
            const std::size_t index = static_cast<std::size_t>(next - '1');
            if (index < items.size())
                text += *(items.begin() + index);
            ++i;
            continue;
        }
        text += pattern[i];
    }
    return text;
}

std::string FormulaErrorText(const FormulaError& error)
{
    const std::string text = FormulaText(error.textNumber, {error.item});
    std::string place;
    if (error.line > 0)
        place = FormulaText(FormulaPlaceLine, {std::to_string(error.line), std::to_string(error.column)});
    else if (error.column > 0)
        place = FormulaText(FormulaPlaceColumn, {std::to_string(error.column)});
    return place.empty() ? text : place + ": " + text;
}

const std::vector<std::string_view>& FormulaFunctionNames()
{
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> all;
        for (const FunctionEntry& f : kFunctions)
            all.push_back(f.name);
        return all;
    }();
    return names;
}

// Recursive descent over one statement; it recurses only into parentheses, whose depth it bounds.
class FormulaParser
{
public:
    FormulaParser(std::string_view text, const std::vector<int32_t>* columns, int32_t line, FormulaExpression& out)
        : m_text(text), m_columns(columns), m_line(line), m_out(out)
    {
    }

    // The name of an assignment "name <-" at the start, with the position after the arrow.
    bool AssignedName(std::string& name, std::size_t& after)
    {
        std::size_t p = 0;
        while (p < m_text.size() && strings::IsWhiteSpace(m_text[p]))
            ++p;
        if (p == m_text.size() || !IsNameStart(m_text[p]))
            return false;
        const std::size_t start = p;
        while (p < m_text.size() && IsNameChar(m_text[p]))
            ++p;
        std::size_t q = p;
        while (q < m_text.size() && strings::IsWhiteSpace(m_text[q]))
            ++q;
        if (q + 1 >= m_text.size() || m_text[q] != '<' || m_text[q + 1] != '-')
            return false;
        name.assign(m_text.substr(start, p - start));
        after = q + 2;
        return true;
    }

    bool ParseFrom(std::size_t start, FormulaError& error)
    {
        m_pos = start;
        Expression();
        Peek();
        if (!m_error && m_pos < m_text.size())
            Unexpected();
        if (m_error)
        {
            error = m_error;
            return false;
        }
        return true;
    }

    int32_t ColumnAt(std::size_t index) const
    {
        if (!m_columns || m_columns->empty())
            return static_cast<int32_t>(index) + 1;
        if (index < m_columns->size())
            return (*m_columns)[index];
        return m_columns->back() + 1;
    }

private:
    char Peek()
    {
        while (m_pos < m_text.size() && strings::IsWhiteSpace(m_text[m_pos]))
            ++m_pos;
        return m_pos < m_text.size() ? m_text[m_pos] : '\0';
    }

    void Fail(int32_t number, std::string item = {})
    {
        if (m_error)
            return;
        m_error.textNumber = number;
        m_error.line = m_line;
        m_error.column = ColumnAt(m_pos);
        m_error.item = std::move(item);
    }

    void Unexpected()
    {
        std::size_t end = m_pos + 1;
        if (m_text.compare(m_pos, 2, "<-") == 0)
            end = m_pos + 2;
        else if (IsNameStart(m_text[m_pos]))
            while (end < m_text.size() && IsNameChar(m_text[end]))
                ++end;
        // A character beyond ASCII is shown whole, not as one byte of it.
        while (end < m_text.size() && (static_cast<unsigned char>(m_text[end]) & 0xC0) == 0x80)
            ++end;
        Fail(FormulaUnexpected, std::string(m_text.substr(m_pos, end - m_pos)));
    }

    int32_t Add(Op op, int32_t left, int32_t right, int32_t column)
    {
        FormulaExpression::Node node;
        node.op = op;
        node.left = left;
        node.right = right;
        node.column = column;
        m_out.m_nodes.push_back(node);
        return static_cast<int32_t>(m_out.m_nodes.size()) - 1;
    }

    // One level of two-operand operators, left to right: (first, firstOp) or (second, secondOp)
    // between operands that next reads. At "*" a "**" is never met: the power took it already.
    int32_t Level(char first, Op firstOp, char second, Op secondOp, int32_t (FormulaParser::*next)())
    {
        int32_t value = (this->*next)();
        for (char c = Peek(); !m_error && (c == first || c == second); c = Peek())
        {
            const int32_t column = ColumnAt(m_pos++);
            const int32_t right = (this->*next)();
            value = Add(c == first ? firstOp : secondOp, value, right, column);
        }
        return value;
    }

    int32_t Expression() { return Level('+', Op::Add, '-', Op::Subtract, &FormulaParser::Term); }
    int32_t Term() { return Level('*', Op::Multiply, '/', Op::Divide, &FormulaParser::Signed); }

    // Signs bind below the power: -2^2 is -(2^2). A chain of signs costs no stack; the column is
    // the last minus sign's.
    bool TakeSigns(int32_t& column)
    {
        bool negative = false;
        for (char c = Peek(); c == '+' || c == '-'; c = Peek())
        {
            if (c == '-')
                column = ColumnAt(m_pos);
            negative ^= c == '-';
            ++m_pos;
        }
        return negative;
    }

    int32_t Negated(bool negative, int32_t value, int32_t column)
    {
        return negative && !m_error ? Add(Op::Negate, value, -1, column) : value;
    }

    int32_t Signed()
    {
        int32_t column = 0;
        const bool negative = TakeSigns(column);
        return Negated(negative, Power(), column);
    }

    bool AtPower()
    {
        const char c = Peek();
        if (c == '^')
        {
            ++m_pos;
            return true;
        }
        if (c == '*' && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == '*')
        {
            m_pos += 2;
            return true;
        }
        return false;
    }

    int32_t Power()
    {
        int32_t value = Primary();
        while (!m_error)
        {
            Peek();
            const int32_t column = ColumnAt(m_pos);
            if (!AtPower())
                break;
            // The exponent may carry signs of its own: 2^-1 is 0.5.
            int32_t signColumn = 0;
            const bool negative = TakeSigns(signColumn);
            const int32_t exponent = Negated(negative, Primary(), signColumn);
            value = Add(Op::Power, value, exponent, column);
        }
        return value;
    }

    int32_t Group(int32_t function, int32_t column)
    {
        if (++m_depth > MaxArithmeticNesting)
        {
            Fail(FormulaTooDeep);
            return -1;
        }
        ++m_pos; // the "("
        const int32_t inner = Expression();
        if (!m_error && Peek() != ')')
            Fail(FormulaCloseExpected);
        if (m_error)
            return -1;
        ++m_pos;
        --m_depth;
        if (function < 0)
            return inner;
        const int32_t node = Add(Op::Function, inner, -1, column);
        m_out.m_nodes[node].function = static_cast<uint8_t>(function);
        return node;
    }

    int32_t Primary()
    {
        const char c = Peek();
        if (c == '(')
            return Group(-1, 0);
        if (IsDigit(c) || (c == '.' && m_pos + 1 < m_text.size() && IsDigit(m_text[m_pos + 1])))
            return Number();
        if (IsNameStart(c))
            return Name();
        if (m_pos >= m_text.size())
            Fail(FormulaOperandExpected);
        else if (c == ')' || c == '*' || c == '/' || c == '^')
            Fail(FormulaOperandExpected);
        else
            Unexpected();
        return -1;
    }

    int32_t Number()
    {
        // The decimal pattern is strtod's, which from_chars follows; the value is the one the
        // arithmetic strings give the same digits, so that a number means one thing everywhere
        // (a huge one infinite, a tiny one 0).
        const char* first = m_text.data() + m_pos;
        double ignored = 0.0;
        const std::size_t length =
            static_cast<std::size_t>(std::from_chars(first, m_text.data() + m_text.size(), ignored).ptr - first);
        const ArithmeticResult read = ParseArithmetic(m_text.substr(m_pos, length));
        const int32_t node = Add(Op::Number, -1, -1, ColumnAt(m_pos));
        m_out.m_nodes[node].value = read.value;
        m_pos += length;
        return node;
    }

    int32_t Name()
    {
        const std::size_t start = m_pos;
        while (m_pos < m_text.size() && IsNameChar(m_text[m_pos]))
            ++m_pos;
        const std::string_view name = m_text.substr(start, m_pos - start);
        if (Peek() == '(')
        {
            const int function = FindFunction(name);
            if (function < 0)
            {
                m_pos = start;
                Fail(FormulaUnknownFunction, std::string(name));
                return -1;
            }
            return Group(function, ColumnAt(start));
        }
        const int32_t node = Add(Op::Name, -1, -1, ColumnAt(start));
        // Looked up by hash: a formula of many names costs no quadratic search.
        const auto [found, added] = m_nameIndex.emplace(name, static_cast<int32_t>(m_out.m_names.size()));
        if (added)
            m_out.m_names.emplace_back(name);
        m_out.m_nodes[node].name = found->second;
        return node;
    }

    std::string_view m_text;
    const std::vector<int32_t>* m_columns;
    int32_t m_line;
    FormulaExpression& m_out;
    std::size_t m_pos = 0;
    int m_depth = 0;
    FormulaError m_error;
    std::unordered_map<std::string_view, int32_t> m_nameIndex; // views into m_text
};

bool FormulaContext::Read(std::string_view statement, FormulaError& error, const std::vector<int32_t>* columns,
                          int32_t line)
{
    error = {};
    FormulaExpression expression;
    FormulaParser parser(statement, columns, line, expression);
    std::string name;
    std::size_t start = 0;
    const bool assignment = parser.AssignedName(name, start);
    if (!parser.ParseFrom(assignment ? start : 0, error))
        return false;
    if (assignment)
    {
        if (Reaches(expression, name))
        {
            error.textNumber = FormulaCircular;
            error.line = line;
            error.column = parser.ColumnAt(statement.find_first_not_of(" \t\r\n\f\v"));
            error.item = name;
            return false;
        }
        auto found = m_assigned.find(name);
        if (found == m_assigned.end() && static_cast<int32_t>(m_assigned.size()) >= MaxAssignedNames)
        {
            error.textNumber = FormulaTooManyNames;
            error.line = line;
            error.column = parser.ColumnAt(0);
            error.item = std::to_string(MaxAssignedNames);
            return false;
        }
        if (found == m_assigned.end())
            found = m_assigned.emplace(name, FormulaExpression()).first;
        Uses(found->second, -1);
        found->second = expression;
        Uses(found->second, +1);
    }
    m_last = std::move(expression);
    return true;
}

void FormulaContext::Uses(const FormulaExpression& formula, int32_t change)
{
    for (const std::string& used : formula.Names())
    {
        int32_t& users = m_users[used];
        users += change;
        if (users <= 0)
            m_users.erase(used);
    }
}

const FormulaExpression* FormulaContext::Assignment(const std::string& name) const
{
    const auto found = m_assigned.find(name);
    return found == m_assigned.end() ? nullptr : &found->second;
}

// Depth first over the assignments with a stack of its own: a chain of assignments as long as
// the formula text costs no recursion.
bool FormulaContext::Reaches(const FormulaExpression& expression, const std::string& name) const
{
    // Beyond the expression itself the walk can only meet the name in a formula that uses it:
    // a name no formula uses (the usual new variable) needs no walk.
    const auto& own = expression.Names();
    if (std::find(own.begin(), own.end(), name) != own.end())
        return true;
    if (m_users.count(name) == 0)
        return false;
    std::set<std::string_view> seen;
    std::vector<const FormulaExpression*> pending{&expression};
    while (!pending.empty())
    {
        const FormulaExpression* current = pending.back();
        pending.pop_back();
        for (const std::string& used : current->Names())
        {
            if (used == name)
                return true;
            if (!seen.insert(used).second)
                continue;
            if (const FormulaExpression* formula = Assignment(used))
                pending.push_back(formula);
        }
    }
    return false;
}

std::vector<std::string> FormulaContext::FreeNames(const FormulaExpression& expression) const
{
    std::vector<std::string> free;
    std::set<std::string_view> seen;
    // Each frame is an expression and the index of its next name, so that names come out in the
    // order met, an assignment's formula walked where its name stands.
    std::vector<std::pair<const FormulaExpression*, std::size_t>> stack{{&expression, 0}};
    while (!stack.empty())
    {
        auto& [current, next] = stack.back();
        if (next == current->Names().size())
        {
            stack.pop_back();
            continue;
        }
        const std::string& name = current->Names()[next++];
        if (!seen.insert(name).second)
            continue;
        if (const FormulaExpression* formula = Assignment(name))
            stack.emplace_back(formula, 0);
        else
            free.push_back(name);
    }
    return free;
}

FormulaContext::Evaluator::Evaluator(const FormulaContext& context, ValueOf valueOf)
    : m_context(context), m_valueOf(std::move(valueOf))
{
}

bool FormulaContext::Evaluator::Evaluate(const FormulaExpression& expression, double& result, FormulaError& error)
{
    error = {};
    result = 0.0;
    // The assigned names the expression needs, each after the names its own formula needs.
    struct Frame
    {
        const FormulaExpression* expression;
        std::size_t next;
        const std::string* name;
    };
    std::set<std::string_view> started;
    std::vector<Frame> stack{{&expression, 0, nullptr}};
    while (stack.size() > 1 || stack.back().next < expression.Names().size())
    {
        Frame& top = stack.back();
        if (top.next < top.expression->Names().size())
        {
            const std::string& name = top.expression->Names()[top.next++];
            const FormulaExpression* formula = m_context.Assignment(name);
            if (formula && !m_done.count(name) && started.insert(name).second)
                stack.push_back({formula, 0, &name});
            continue;
        }
        double value = 0.0;
        if (!EvaluateNodes(*top.expression, value, error))
            return false;
        m_done[*top.name] = value;
        stack.pop_back();
    }
    return EvaluateNodes(expression, result, error);
}

bool FormulaContext::Evaluator::EvaluateNodes(const FormulaExpression& expression, double& result, FormulaError& error)
{
    const std::vector<FormulaExpression::Node>& nodes = expression.Nodes();
    std::vector<double> values(nodes.size(), 0.0);
    for (std::size_t i = 0; i < nodes.size(); ++i)
    {
        const FormulaExpression::Node& node = nodes[i];
        const double a = node.left >= 0 ? values[node.left] : 0.0;
        const double b = node.right >= 0 ? values[node.right] : 0.0;
        double& v = values[i];
        switch (node.op)
        {
        case Op::Number:
            v = node.value;
            break;
        case Op::Name:
        {
            const std::string& name = expression.Names()[node.name];
            const auto done = m_done.find(name);
            if (done != m_done.end())
                v = done->second;
            else if (m_context.IsAssigned(name) || !m_valueOf || !m_valueOf(name, v))
            {
                error.textNumber = FormulaNoValue;
                error.item = name;
                return false;
            }
            break;
        }
        case Op::Negate:
            v = -a;
            break;
        case Op::Add:
            v = a + b;
            break;
        case Op::Subtract:
            v = a - b;
            break;
        case Op::Multiply:
            v = a * b;
            break;
        case Op::Divide:
            if (b == 0.0)
            {
                error.textNumber = FormulaDivisionByZero;
                return false;
            }
            v = a / b;
            break;
        case Op::Power:
            v = std::pow(a, b);
            break;
        case Op::Function:
            v = kFunctions[node.function].apply(a);
            break;
        }
        if (!std::isfinite(v))
        {
            error.textNumber = FormulaNotFinite;
            return false;
        }
    }
    result = nodes.empty() ? 0.0 : values.back();
    return true;
}
