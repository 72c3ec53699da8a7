#include <Formulas/ParamVisitor.h>

#include <Formulas/CParamException.h>
#include <Formulas/Parametrage.h>

#include <Compound/CBddCote.h>
#include <Database/CBdd.h>
#include <Services/StringHelpers.h>
#include <SafeSave/SafeSaveFile.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string_view>

namespace JovParamGenerator
{
namespace
{
constexpr double kSame = 0.4;

bool IsNameStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsNameChar(char c) { return IsNameStart(c) || IsDigit(c); }

// The words C# reserves, and the names the generated members declare or use themselves: a
// variable of one of these names would not compile or would change what the source does.
bool IsReservedName(const std::string& name)
{
    static const std::set<std::string> reserved = {
        "abstract", "as", "base", "bool", "break", "byte", "case", "catch", "char", "checked", "class", "const",
        "continue", "decimal", "default", "delegate", "do", "double", "else", "enum", "event", "explicit", "extern",
        "false", "finally", "fixed", "float", "for", "foreach", "goto", "if", "implicit", "in", "int", "interface",
        "internal", "is", "lock", "long", "namespace", "new", "null", "object", "operator", "out", "override", "params",
        "private", "protected", "public", "readonly", "ref", "return", "sbyte", "sealed", "short", "sizeof",
        "stackalloc", "static", "string", "struct", "switch", "this", "throw", "true", "try", "typeof", "uint", "ulong",
        "unchecked", "unsafe", "ushort", "using", "virtual", "void", "volatile", "while",
        // the members' own names
        "factory", "stack", "stackIn", "transform", "fTemp", "entities", "paramUpdater", "x0", "y0", "x1", "y1", "xc",
        "yc", "radius", "offset", "dimensions", "flatDimensions", "ltPoints", "partNames", "layerName", "ltCut",
        "ltFold", "ltCotation", "ltPerfoFold", "ltPerfo", "ltHalfCut", "ltAxis", "ltConstruction", "JovFactory",
        "JovGraphics", "JovEntity", "JovCotation", "JovToolRound", "SortedList", "List", "Math", "ParameterStack",
        "ParameterStackUpdater", "Transform2D", "Vector2D"};
    return reserved.count(name) != 0;
}

// A dimension text as one term of an expression: a name or a number as it is, anything else in
// parentheses, so that "a-" followed by it subtracts all of it.
std::string Term(const std::string& name)
{
    if (IsSourceIdentifier(name))
        return name;
    const char* end = name.data() + name.size();
    double value = 0.0;
    const auto parsed = std::from_chars(name.data(), end, value);
    if (!name.empty() && parsed.ec == std::errc() && parsed.ptr == end)
        return name;
    return "(" + name + ")";
}

} // namespace

std::string FormatNumber(double value)
{
    if (!std::isfinite(value))
        throw CParamException(FormulaText(ComponentValueNotFinite, {}));
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    return std::string(buffer, result.ptr);
}

bool IsSameCoordinate(double a, double b) { return std::fabs(a - b) <= kSame; }

void ResolveSpanExpressions(Spans& spans)
{
    enum class State
    {
        Unresolved,
        LowKnown,
        HighKnown,
        Resolved
    };
    std::vector<State> state(spans.size(), State::Unresolved);
    const auto first = [&](auto accept) {
        for (std::size_t i = 0; i < spans.size(); ++i)
            if (accept(state[i]))
                return static_cast<std::ptrdiff_t>(i);
        return std::ptrdiff_t(-1);
    };
    for (;;)
    {
        const std::ptrdiff_t r = first([](State s) { return s == State::LowKnown || s == State::HighKnown; });
        if (r >= 0)
        {
            DimensionSpan& span = *spans[static_cast<std::size_t>(r)];
            const bool lowKnown = state[static_cast<std::size_t>(r)] == State::LowKnown;
            if (lowKnown)
                span.highExpression =
                    span.lowExpression.empty() ? Term(span.name) : span.lowExpression + "+" + Term(span.name);
            else
                span.lowExpression = span.highExpression + "-" + Term(span.name);
            state[static_cast<std::size_t>(r)] = State::Resolved;
            const double at = lowKnown ? span.high : span.low;
            const std::string& expression = lowKnown ? span.highExpression : span.lowExpression;
            for (std::size_t k = 0; k < spans.size(); ++k)
            {
                DimensionSpan& other = *spans[k];
                // Low known: this high reaches k's high, else k's low; high known: this low
                // reaches k's low, else k's high.
                const bool meetsFirst = IsSameCoordinate(lowKnown ? other.high : other.low, at);
                const bool meetsSecond = !meetsFirst && IsSameCoordinate(lowKnown ? other.low : other.high, at);
                if (!meetsFirst && !meetsSecond)
                    continue;
                const bool toHigh = lowKnown == meetsFirst;
                std::string& target = toHigh ? other.highExpression : other.lowExpression;
                const State waiting = toHigh ? State::LowKnown : State::HighKnown;
                if (state[k] == State::Unresolved)
                {
                    target = expression;
                    state[k] = toHigh ? State::HighKnown : State::LowKnown;
                }
                else if (state[k] == waiting)
                {
                    target = expression;
                    state[k] = State::Resolved;
                }
            }
            continue;
        }
        const std::ptrdiff_t seed = first([](State s) { return s == State::Unresolved; });
        if (seed < 0)
            break;
        DimensionSpan& span = *spans[static_cast<std::size_t>(seed)];
        span.lowExpression = std::fabs(span.low) > kSame ? FormatNumber(span.low) : std::string();
        span.highExpression = span.lowExpression.empty() ? Term(span.name) : span.lowExpression + "+" + Term(span.name);
        state[static_cast<std::size_t>(seed)] = State::Resolved;
        const double low = span.low;
        const double high = span.high;
        const std::string lowExpression = span.lowExpression;
        const std::string highExpression = span.highExpression;
        for (std::size_t k = 0; k < spans.size(); ++k)
        {
            DimensionSpan& other = *spans[k];
            if (IsSameCoordinate(other.low, low))
            {
                other.lowExpression = lowExpression;
                state[k] = State::LowKnown;
            }
            else if (IsSameCoordinate(other.low, high))
            {
                other.lowExpression = highExpression;
                state[k] = State::LowKnown;
            }
            else if (IsSameCoordinate(other.high, high))
            {
                other.highExpression = highExpression;
                state[k] = State::HighKnown;
            }
        }
    }
}

std::string CoordinateExpression(double v, const Spans& spans)
{
    if (std::fabs(v) < 0.0001)
        v = 0.0;
    if (spans.empty())
        return FormatNumber(v);
    const DimensionSpan* best = spans.front().get();
    bool high = false;
    double distance = std::fabs(v - best->low);
    for (std::size_t i = 1; i < spans.size(); ++i)
        if (std::fabs(v - spans[i]->low) < distance)
        {
            best = spans[i].get();
            distance = std::fabs(v - best->low);
        }
    for (const auto& span : spans)
        if (std::fabs(v - span->high) < distance)
        {
            best = span.get();
            high = true;
            distance = std::fabs(v - best->high);
        }
    std::string result = high ? best->highExpression : best->lowExpression;
    const double d = v - (high ? best->high : best->low);
    if (std::fabs(d) > kSame)
    {
        if (d < 0.0)
            result += "-";
        else if (!result.empty())
            result += "+";
        result += FormatNumber(std::fabs(d));
    }
    return result.empty() ? "0.0" : result;
}

std::string PadToCommentColumn(std::string text)
{
    for (std::size_t n = text.size(); n < 48; n += 8)
        text += '\t';
    return text;
}

std::string LineTypeName(LineType lineType)
{
    static const char* const names[] = {"ltCut",
                                        "ltPerfoFold",
                                        "ltConstruction",
                                        "ltPerfo",
                                        "ltHalfCut",
                                        "ltFold",
                                        "ltAxis",
                                        "ltCotation",
                                        "JovGraphics.LT.LT_ORIGIN",
                                        "JovGraphics.LT.LT_GRID"};
    const int32_t code = static_cast<int32_t>(lineType);
    return code >= 1 && code <= 10 ? names[code - 1] : std::string();
}

std::string CotationKindName(int32_t direction)
{
    static const char* const names[] = {"COT_HORIZONTAL", "COT_VERTICAL", "COT_DISTANCE"};
    return direction >= 0 && direction <= 2 ? names[direction] : std::string();
}

void ParamVisitor::SetFormulaText(const std::string& text)
{
    if (!m_interpreter.CheckFormulaText(text))
        throw CParamException(FormulaText(FormulaTextRefused, {m_interpreter.GetLastErrorText()}));
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i)
        if (i == text.size() || text[i] == '\r' || text[i] == '\n')
        {
            if (i > start)
                m_formulaLines.push_back(text.substr(start, i - start));
            start = i + 1;
        }
}

void ParamVisitor::SetDeclarationText(const std::string& text) { m_interpreter.ParseDefinitions(text); }

void ParamVisitor::AddSpan(Spans& spans, const std::string& name, double a, double b)
{
    const double zero = 0.0;
    if (!m_interpreter.AddDimensionFormula(name, &zero))
        throw CParamException(FormulaText(ComponentDimensionRefused, {name, m_interpreter.GetLastErrorText()}));
    auto span = std::make_unique<DimensionSpan>();
    span->name = name;
    span->low = std::fmin(a, b);
    span->high = std::fmax(a, b);
    spans.push_back(std::move(span));
}

void ParamVisitor::AddXDimension(const std::string& name, double a, double b) { AddSpan(m_xSpans, name, a, b); }
void ParamVisitor::AddYDimension(const std::string& name, double a, double b) { AddSpan(m_ySpans, name, a, b); }

void ParamVisitor::AddRadius(const std::string& name, double r)
{
    if (strings::IsEmptyOrOnly(name, strings::kSpacesTabsAndLineEnds))
        return;
    const double zero = 0.0;
    if (!m_interpreter.AddDimensionFormula(name, &zero))
        throw CParamException(FormulaText(ComponentDimensionRefused, {name, m_interpreter.GetLastErrorText()}));
    m_radii.push_back(std::make_unique<RadiusParameter>(RadiusParameter{name, r}));
}

void ParamVisitor::CheckSourceText(const std::string& text, bool conditional) const
{
    const auto refuse = [&](const std::string& why) {
        throw CParamException(FormulaText(ComponentFormulaRefused, {text, why}));
    };
    const std::vector<std::string_view>& functions = FormulaFunctionNames();
    for (std::size_t i = 0; i < text.size();)
    {
        const char c = text[i];
        if (c == ' ' || c == '\t')
            ++i;
        else if (IsNameStart(c))
        {
            std::size_t end = i;
            while (end < text.size() && IsNameChar(text[end]))
                ++end;
            const std::string name = text.substr(i, end - i);
            const bool keyword = conditional && (name == "if" || name == "else");
            const bool known = std::find(functions.begin(), functions.end(), name) != functions.end() ||
                               m_interpreter.IsAssigned(name) ||
                               std::any_of(m_parameters.begin(), m_parameters.end(),
                                           [&](const ParameterEntry& p) { return p.name == name; });
            if (!keyword && (IsReservedName(name) || !known))
                refuse(name);
            i = end;
        }
        else if (IsDigit(c) || (c == '.' && i + 1 < text.size() && IsDigit(text[i + 1])))
        {
            double value = 0.0;
            const auto parsed = std::from_chars(text.data() + i, text.data() + text.size(), value);
            std::size_t end = static_cast<std::size_t>(parsed.ptr - text.data());
            if (parsed.ec != std::errc() || end == i)
                end = i + 1;
            i = end;
        }
        else if (std::string_view("+-*/^<>=!&|(),%").find(c) != std::string_view::npos)
        {
            // A comment would swallow the rest of the line, the statement's end included.
            if (c == '/' && i + 1 < text.size() && (text[i + 1] == '/' || text[i + 1] == '*'))
                refuse(text.substr(i, 2));
            ++i;
        }
        else
            refuse(std::string(1, c));
    }
}

void ParamVisitor::BuildParameterList(const std::vector<std::string>& names)
{
    FormulaDefinitions used;
    m_interpreter.CollectUsedDefinitions(used);
    m_parameters.clear();
    for (const std::string& name : names)
    {
        const auto found = used.find(name);
        if (found == used.end())
            continue;
        m_parameters.push_back(ParameterEntry{name, found->second.text, found->second.value, 0.0, 0.0});
        used.erase(found);
    }
    for (const auto& [name, definition] : used)
        m_parameters.push_back(ParameterEntry{name, definition.text, definition.value, 0.0, 0.0});
    for (const ParameterEntry& entry : m_parameters)
        if (!IsSourceIdentifier(entry.name) || IsReservedName(entry.name))
            throw CParamException(FormulaText(ComponentNameRefused, {entry.name}));
    for (const std::string& line : m_formulaLines)
        CheckSourceText(line, line.compare(0, 3, "if ") == 0);
    for (const Spans* spans : {&m_xSpans, &m_ySpans})
        for (const auto& span : *spans)
            CheckSourceText(span->name, false);
    for (const auto& radius : m_radii)
        CheckSourceText(radius->name, false);

    for (Spans* spans : {&m_xSpans, &m_ySpans})
    {
        std::stable_sort(spans->begin(), spans->end(), [](const auto& a, const auto& b) {
            return a->low < b->low || (a->low == b->low && a->high < b->high);
        });
        ResolveSpanExpressions(*spans);
    }
}

std::string ParamVisitor::RadiusExpression(double r) const
{
    for (const auto& radius : m_radii)
        if (IsSameCoordinate(radius->radius, r))
            return Term(std::string(strings::Trim(radius->name, strings::kSpacesTabsAndLineEnds)));
    return FormatNumber(r);
}

namespace
{
int16_t SignedByte(uint8_t value) { return static_cast<int8_t>(value); }

void CheckLineType(const CBdd& entity)
{
    if (LineTypeName(entity.GetLineType()).empty())
        throw CParamException(
            FormulaText(ComponentLineTypeRefused, {std::to_string(entity.GetNumber()),
                                                   std::to_string(static_cast<int32_t>(entity.GetLineType()))}));
}

uint32_t Number(const CBdd& entity) { return static_cast<uint32_t>(entity.GetNumber()); }
} // namespace

void ParamVisitor::EmitSegment(const CBdd& segment, double x0, double y0, double x1, double y1)
{
    CheckLineType(segment);
    WriteSegment(Number(segment), SignedByte(segment.GetGroup()), SignedByte(segment.GetLayer()), x0, y0, x1, y1,
                 segment.GetLineType());
}

void ParamVisitor::EmitArc(const CBdd& arc, double xc, double yc, double radius, double start, double sweep)
{
    CheckLineType(arc);
    WriteArc(Number(arc), SignedByte(arc.GetGroup()), SignedByte(arc.GetLayer()), xc, yc, radius, start, sweep,
             arc.GetLineType());
}

void ParamVisitor::EmitHalfCircle(const CBdd& arc, double x0, double y0, double x1, double y1, double start,
                                  double sweep)
{
    CheckLineType(arc);
    WriteHalfCircle(Number(arc), SignedByte(arc.GetGroup()), SignedByte(arc.GetLayer()), x0, y0, x1, y1, start, sweep,
                    arc.GetLineType());
}

void ParamVisitor::EmitRoundTool(const CBdd& arc, const CBdd& segment0, const CBdd& segment1, double radius)
{
    WriteRoundTool(Number(arc), Number(segment0), Number(segment1), radius);
}

void ParamVisitor::EmitCotation(const CBddCote& dimension, double x0, double y0, double x1, double y1, double offset,
                                int32_t direction)
{
    if (!dimension.GetText().empty())
        return;
    if (CotationKindName(direction).empty())
        throw CParamException(
            FormulaText(ComponentDirectionRefused, {std::to_string(dimension.GetNumber()), std::to_string(direction)}));
    WriteCotation(Number(dimension), SignedByte(dimension.GetGroup()), SignedByte(dimension.GetLayer()), x0, y0, x1, y1,
                  offset, dimension.GetText(), direction);
}

// --- C# ---

ParamVisitorCSharp& ParamVisitorCSharp::operator<<(const std::string& text)
{
    m_text += text;
    return *this;
}

ParamVisitorCSharp& ParamVisitorCSharp::operator<<(const char* text)
{
    m_text += text;
    return *this;
}

ParamVisitorCSharp& ParamVisitorCSharp::operator<<(double value)
{
    m_text += FormatNumber(value);
    return *this;
}

ParamVisitorCSharp& ParamVisitorCSharp::Integer(int64_t value)
{
    m_text += std::to_string(value);
    return *this;
}

void ParamVisitorCSharp::Line(const char* text)
{
    m_text += text;
    m_text += '\n';
}

bool ParamVisitorCSharp::Close(std::string* error)
{
    std::string bytes;
    bytes.reserve(m_text.size() + m_text.size() / 16);
    for (const char c : m_text)
    {
        if (c == '\n')
            bytes += '\r';
        bytes += c;
    }
    std::string reason;
    if (SafeSave::SaveFile(m_path, bytes, &reason))
        return true;
    if (error)
        *error = FormulaText(ComponentNotWritten, {m_path, reason});
    return false;
}

void ParamVisitorCSharp::WriteParameterStack()
{
    *this << "public ParameterStack BuildParameterStack(ParameterStack stackIn)\n"
          << "{\n"
          << "\tParameterStackUpdater paramUpdater = new ParameterStackUpdater(stackIn);\n";
    for (const ParameterEntry& entry : GetParameters())
        *this << "\tparamUpdater.CreateDoubleParameter( \"" << EscapeStringLiteral(entry.name) << "\", \""
              << EscapeStringLiteral(entry.description) << "\", " << entry.value << ", " << entry.first << ");\n";
    *this << "\treturn paramUpdater.UpdatedStack;\n"
          << "}\n";
}

void ParamVisitorCSharp::WriteEntitiesHeader()
{
    Line("public void CreateFactoryEntities(JovFactory factory, ParameterStack stack, Transform2D transform)");
    Line("{");
    Line("\tJovFactory fTemp = new JovFactory();");
    Line("\tconst JovGraphics.LT ltCut = JovGraphics.LT.LT_CUT;");
    Line("\tconst JovGraphics.LT ltFold = JovGraphics.LT.LT_CREASING;");
    Line("\tconst JovGraphics.LT ltCotation = JovGraphics.LT.LT_COTATION;");
    Line("\tconst JovGraphics.LT ltPerfoFold = JovGraphics.LT.LT_PERFOCREASING;");
    Line("\tconst JovGraphics.LT ltPerfo = JovGraphics.LT.LT_PERFO;");
    Line("\tconst JovGraphics.LT ltHalfCut = JovGraphics.LT.LT_HALFCUT;");
    Line("\tconst JovGraphics.LT ltAxis = JovGraphics.LT.LT_AXIS;");
    Line("\tconst JovGraphics.LT ltConstruction = JovGraphics.LT.LT_CONSTRUCTION;");
    Line("");
    *this << "\t// free variables\n";
    for (const ParameterEntry& entry : GetParameters())
        *this << "\tdouble " << entry.name << " = stack.GetDoubleParameterValue(\"" << EscapeStringLiteral(entry.name)
              << "\");\n";
    *this << "\n"
          << "\t// formulas\n";
    for (const std::string& line : GetFormulaLines())
        *this << (line.compare(0, 3, "if ") == 0 ? "\t" : "\tdouble ") << line << ";\n";
    *this << "\n"
          << "\tSortedList<uint, JovEntity> entities = new SortedList<uint, JovEntity>();\n\n";
}

void ParamVisitorCSharp::WriteSegmentVariables()
{
    *this << "\t// segments\n"
          << "\tdouble  x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;\n\n";
}

void ParamVisitorCSharp::WriteArcVariables()
{
    *this << "\t// arcs\n"
          << "\tdouble  xc = 0.0, yc = 0.0, radius = 0.0;\n\n";
}

void ParamVisitorCSharp::WriteCotationVariables()
{
    *this << "\t// cotations\n"
          << "\tdouble offset = 0.0;\n\n";
}

void ParamVisitorCSharp::WriteSegment(uint32_t number, int16_t group, int16_t layer, double x0, double y0, double x1,
                                      double y1, LineType lineType)
{
    *this << "\t// ";
    Integer(number) << " : (" << x0 << ", " << y0 << ") <-> (" << x1 << ", " << y1 << ")\n";
    *this << "\tx0 = " << XExpression(x0) << ";\n\ty0 = " << YExpression(y0) << ";\n\tx1 = " << XExpression(x1)
          << ";\n\ty1 = " << YExpression(y1) << ";\n";
    *this << "\tentities.Add(";
    Integer(number) << ", fTemp.AddSegment(" << LineTypeName(lineType) << ", ";
    Integer(group) << ", ";
    Integer(layer) << ", x0, y0, x1, y1 ) );\n\n";
}

void ParamVisitorCSharp::WriteArc(uint32_t number, int16_t group, int16_t layer, double xc, double yc, double radius,
                                  double start, double sweep, LineType lineType)
{
    *this << "\t// ";
    Integer(number) << ": "
                    << "Center = ( " << xc << ", " << yc << ") radius = " << radius << "\n";
    *this << "\txc = " << XExpression(xc) << ";\n\tyc = " << YExpression(yc)
          << ";\n\tradius = " << RadiusExpression(radius) << ";\n";
    *this << "\tentities.Add(";
    Integer(number) << ", fTemp.AddArc(" << LineTypeName(lineType) << ", ";
    Integer(group) << ", ";
    Integer(layer) << ", xc, yc, radius, " << start << ", " << start + sweep << ") );\n";
}

void ParamVisitorCSharp::WriteHalfCircle(uint32_t number, int16_t group, int16_t layer, double x0, double y0, double x1,
                                         double y1, double start, double sweep, LineType lineType)
{
    *this << "\t// ";
    Integer(number) << ": "
                    << "Pt0 = ( " << x0 << ", " << y0 << ") Pt1 = ( " << x1 << ", " << y1 << ")\n";
    *this << "\tentities.Add(";
    Integer(number) << ", fTemp.AddArc(" << LineTypeName(lineType) << ", ";
    Integer(group) << ", ";
    Integer(layer);
    *this << "\n\t\t, " << PadToCommentColumn(XExpression((x0 + x1) / 2)) << "// xc";
    *this << "\n\t\t, " << PadToCommentColumn(YExpression((y0 + y1) / 2)) << "// yc";
    const std::string ax = XExpression(x0), bx = XExpression(x1), ay = YExpression(y0), by = YExpression(y1);
    *this << "\n\t\t, 0.5 * Math.Sqrt( ( (" << bx << ") - (" << ax << ") ) * ( (" << bx << ") - (" << ax << ") ) + ( ("
          << by << ") - (" << ay << ") ) * ( (" << by << ") - (" << ay << ") ) )\t\t// radius";
    *this << "\n\t\t, " << start << "\n\t\t, " << start + sweep << "\n\t\t));\n";
}

void ParamVisitorCSharp::WriteCotation(uint32_t number, int16_t group, int16_t layer, double x0, double y0, double x1,
                                       double y1, double offset, const std::string& text, int32_t direction)
{
    *this << "\t// ";
    Integer(number) << ": "
                    << "Pt0 = ( " << x0 << ", " << y0 << ") Pt1 = ( " << x1 << ", " << y1 << ") offset = " << offset
                    << "\n";
    *this << "\tx0 = " << XExpression(x0) << ";\n\t\ty0 = " << YExpression(y0) << ";\n\t\tx1 = " << XExpression(x1)
          << ";\n\t\ty1 = " << YExpression(y1) << ";\n\t\toffset = " << offset << ";\n";
    *this << "\tentities.Add(";
    Integer(number) << ", fTemp.AddCotation(JovCotation.CotType." << CotationKindName(direction) << ",\n\t\t";
    Integer(group) << ", ";
    Integer(layer) << ", x0, y0, x1, y1, offset, \"" << EscapeStringLiteral(text) << "\",1));\n\n";
}

void ParamVisitorCSharp::WriteRoundTool(uint32_t number, uint32_t segment0, uint32_t segment1, double radius)
{
    *this << "\t// ";
    Integer(number) << " : radius = " << radius << "  s0 = ";
    Integer(segment0) << "  s1 = ";
    Integer(segment1) << "\n";
    *this << "\tfTemp.ProcessTool( new JovToolRound("
          << "\n\t\t  entities[";
    Integer(segment0) << "]"
                      << "\n\t\t, entities[";
    Integer(segment1) << "]";
    *this << "\n\t\t, " << PadToCommentColumn(RadiusExpression(radius)) << "// radius"
          << "\n\t\t));\n";
}

void ParamVisitorCSharp::WriteFooter()
{
    static const char* const lines[] = {
        "\tfactory.AddEntities(fTemp, transform);",
        "}",
        "// layout",
        "public double ImpositionOffsetX(ParameterStack stack) {\treturn 0.0; }",
        "public double ImpositionOffsetY(ParameterStack stack) {\treturn 0.0; }",
        "",
        "// palletization",
        "public bool IsSupportingPalletization { get { return false; } }",
        "public void OuterDimensions(ParameterStack stack, out double[] dimensions)",
        "{",
        "\tdimensions = new double[3];",
        "\tdimensions[0]= 0.0;",
        "\tdimensions[1]= 0.0;",
        "\tdimensions[2]= 0.0;",
        "}",
        "public int CaseType { get { return 0; } }",
        "// Automatic folding",
        "public bool IsSupportingAutomaticFolding { get { return false; } }",
        "public List<Vector2D> ReferencePoints(ParameterStack stack)",
        "{",
        "\tList<Vector2D> ltPoints = new List<Vector2D>();",
        "\tltPoints.Add(new Vector2D(0.0, 0.0));",
        "\treturn ltPoints;",
        "}",
        "// flat palletization",
        "public bool IsSupportingFlatPalletization {  get { return false; } }",
        "// flat dimensions",
        "public void FlatDimensions(ParameterStack stack, out double[] flatDimensions)",
        "{",
        "\tflatDimensions = new double[3];",
        "\tflatDimensions[0]= 0.0;",
        "\tflatDimensions[1]= 0.0;",
        "\tflatDimensions[2]= 0.0;",
        "}",
        "/// <summary>",
        "/// Number of parts",
        "/// </summary>",
        "public int NoParts {   get { return 1; } }",
        "/// <summary>",
        "/// Part name",
        "/// </summary>",
        "public string PartName(int i)",
        "{",
        "\tstring[] partNames = {\"Part0\"};",
        "\treturn partNames[i];",
        "}",
        "/// <summary>",
        "/// Layer name",
        "/// </summary>",
        "public string LayerName(int i)",
        "{",
        "\tstring[] layerName = {\"Layer0\"};",
        "\treturn layerName[i];",
        "}",
    };
    for (const char* line : lines)
        Line(line);
}
} // namespace JovParamGenerator
