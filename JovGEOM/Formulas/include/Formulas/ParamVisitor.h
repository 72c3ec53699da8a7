#pragma once

#include <Formulas/CExpr_IntrpWrapper.h>
#include <Formulas/ComponentSourceText.h>

#include <Output/LineType.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CBdd;
class CBddCote;

// The numbered texts of a refused component source.
constexpr int32_t ComponentNameRefused = 61463;      // "%1": a name the source cannot declare
constexpr int32_t ComponentFormulaRefused = 61464;   // "%1": the formula line, "%2": why
constexpr int32_t ComponentLineTypeRefused = 61465;  // "%1": the entity number, "%2": the line type
constexpr int32_t ComponentDirectionRefused = 61466; // "%1": the dimension number, "%2": the direction
constexpr int32_t ComponentValueNotFinite = 61467;   // no item
constexpr int32_t ComponentNotWritten = 61468;       // "%1": the path, "%2": why
constexpr int32_t ComponentDimensionRefused = 61469; // "%1": the dimension text, "%2": why

namespace JovParamGenerator
{
// A distance dimension of the design on one axis: its text (a parameter or an expression over
// parameters), its ends, and the expressions of its ends once the spans are chained.
struct DimensionSpan
{
    std::string name;
    double low = 0.0;
    double high = 0.0;
    std::string lowExpression;
    std::string highExpression;
};

struct RadiusParameter
{
    std::string name;
    double radius = 0.0;
};

struct ParameterEntry
{
    std::string name;
    std::string description;
    double value = 0.0;
    double first = 0.0;  // written as the statement's last argument
    double second = 0.0; // never written
};

using Spans = std::vector<std::unique_ptr<DimensionSpan>>;

// Numbers as the source writes them: six significant digits, the shorter of fixed and exponent
// notation ("%g"). Throws CParamException for a value that is not finite.
std::string FormatNumber(double value);
bool IsSameCoordinate(double a, double b);
// The end expressions of chained spans: the lowest span of each chain from its position, the
// others from it. The spans are to be sorted by low, then high.
void ResolveSpanExpressions(Spans& spans);
// The expression of the span end nearest to v, plus or minus what remains beyond 0.4.
std::string CoordinateExpression(double v, const Spans& spans);
std::string PadToCommentColumn(std::string text);
// Empty for a line type or a direction without a name in the component framework.
std::string LineTypeName(LineType lineType);
std::string CotationKindName(int32_t direction);

// The parametrisation of a design's coordinates, independent of the target language: the driver
// hands it the formula and definition texts and the parameter dimensions, asks for the parameter
// list, then hands it the entities one by one and asks for the fixed sections between them.
// Every user text that reaches the source is checked (names declared as variables must be
// identifiers of their own, formula lines and dimension texts only formula operators, numbers and
// known names) or escaped; a refusal throws CParamException with its message.
class ParamVisitor
{
public:
    ParamVisitor() = default;
    virtual ~ParamVisitor() = default;
    ParamVisitor(const ParamVisitor&) = delete;
    ParamVisitor& operator=(const ParamVisitor&) = delete;

    // The formula text, read by the visitor's interpreter (a refused statement throws); its
    // non-empty lines are the formula lines.
    void SetFormulaText(const std::string& text);
    void SetDeclarationText(const std::string& text);
    // A dimension text the interpreter cannot read throws.
    void AddXDimension(const std::string& name, double a, double b);
    void AddYDimension(const std::string& name, double a, double b);
    // A blank name adds nothing: it would be written as an empty radius expression.
    void AddRadius(const std::string& name, double r);
    // The parameters of the definitions the dimensions use: those of names first, in order, then
    // the others by name; then the spans of each axis sorted and chained. Throws when a name,
    // formula line or dimension text cannot go into the source.
    void BuildParameterList(const std::vector<std::string>& names);

    void EmitSegment(const CBdd& segment, double x0, double y0, double x1, double y1);
    void EmitArc(const CBdd& arc, double xc, double yc, double radius, double start, double sweep);
    void EmitHalfCircle(const CBdd& arc, double x0, double y0, double x1, double y1, double start, double sweep);
    void EmitRoundTool(const CBdd& arc, const CBdd& segment0, const CBdd& segment1, double radius);
    // Only a dimension without text is drawn: one with a text is a parameter.
    void EmitCotation(const CBddCote& dimension, double x0, double y0, double x1, double y1, double offset,
                      int32_t direction);

    virtual void WriteParameterStack() = 0;
    virtual void WriteEntitiesHeader() = 0;
    virtual void WriteSegmentVariables() = 0;
    virtual void WriteArcVariables() = 0;
    virtual void WriteCotationVariables() = 0;
    virtual void WriteFooter() = 0;
    virtual void WriteSegment(uint32_t number, int16_t group, int16_t layer, double x0, double y0, double x1, double y1,
                              LineType lineType) = 0;
    virtual void WriteArc(uint32_t number, int16_t group, int16_t layer, double xc, double yc, double radius,
                          double start, double sweep, LineType lineType) = 0;
    virtual void WriteHalfCircle(uint32_t number, int16_t group, int16_t layer, double x0, double y0, double x1,
                                 double y1, double start, double sweep, LineType lineType) = 0;
    virtual void WriteCotation(uint32_t number, int16_t group, int16_t layer, double x0, double y0, double x1,
                               double y1, double offset, const std::string& text, int32_t direction) = 0;
    virtual void WriteRoundTool(uint32_t number, uint32_t segment0, uint32_t segment1, double radius) = 0;

    std::string XExpression(double v) const { return CoordinateExpression(v, m_xSpans); }
    std::string YExpression(double v) const { return CoordinateExpression(v, m_ySpans); }
    std::string RadiusExpression(double r) const;

    const std::vector<ParameterEntry>& GetParameters() const { return m_parameters; }
    const std::vector<std::string>& GetFormulaLines() const { return m_formulaLines; }

private:
    void AddSpan(Spans& spans, const std::string& name, double a, double b);
    void CheckSourceText(const std::string& text, bool conditional) const;

    CExpr_IntrpWrapper m_interpreter;
    Spans m_xSpans;
    Spans m_ySpans;
    std::vector<std::unique_ptr<RadiusParameter>> m_radii;
    std::vector<ParameterEntry> m_parameters;
    std::vector<std::string> m_formulaLines;
};

// The visitor writing C#: member definitions for the component framework, every line ending in
// carriage return and line feed. The text is kept until Close, which writes it in place of the
// file through a safe save; a visitor destroyed without Close leaves the file as it was.
class ParamVisitorCSharp : public ParamVisitor
{
public:
    explicit ParamVisitorCSharp(std::string path) : m_path(std::move(path)) {}

    // False, with the reason (ComponentNotWritten), when the file could not be written whole.
    bool Close(std::string* error = nullptr);
    // The text so far, with "\n" line ends.
    const std::string& GetText() const { return m_text; }

    void WriteParameterStack() override;
    void WriteEntitiesHeader() override;
    void WriteSegmentVariables() override;
    void WriteArcVariables() override;
    void WriteCotationVariables() override;
    void WriteFooter() override;
    void WriteSegment(uint32_t number, int16_t group, int16_t layer, double x0, double y0, double x1, double y1,
                      LineType lineType) override;
    void WriteArc(uint32_t number, int16_t group, int16_t layer, double xc, double yc, double radius, double start,
                  double sweep, LineType lineType) override;
    void WriteHalfCircle(uint32_t number, int16_t group, int16_t layer, double x0, double y0, double x1, double y1,
                         double start, double sweep, LineType lineType) override;
    void WriteCotation(uint32_t number, int16_t group, int16_t layer, double x0, double y0, double x1, double y1,
                       double offset, const std::string& text, int32_t direction) override;
    void WriteRoundTool(uint32_t number, uint32_t segment0, uint32_t segment1, double radius) override;

private:
    ParamVisitorCSharp& operator<<(const std::string& text);
    ParamVisitorCSharp& operator<<(const char* text);
    ParamVisitorCSharp& operator<<(double value);
    ParamVisitorCSharp& Integer(int64_t value);
    void Line(const char* text);

    std::string m_path;
    std::string m_text;
};
} // namespace JovParamGenerator
