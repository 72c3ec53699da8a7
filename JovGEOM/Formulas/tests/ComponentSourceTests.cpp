// The component source written for a small parametric design, checked against its expected
// text, and the texts that cannot go into the source.
#include "ParametricFixture.h"

#include <Formulas/CParamException.h>
#include <Formulas/ParamVisitor.h>

#include <TestSupport/ScopedTempDir.h>

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace
{
using namespace JovParamGenerator;

// Binary mode keeps each "\r\n" as it stands in the file, so that the comparison sees the line
// ends really written. A file that cannot be opened reads as an empty text.
std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Puts '\r' before each '\n', so "a\nb" becomes "a\r\nb". The input must hold bare '\n' only,
// since a "\r\n" already there would come out with two '\r'.
std::string WithCrLf(const std::string& text)
{
    std::string out;
    for (const char c : text)
    {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

// Tray draws the design and fills the entity pointers, Generate writes the source for it and N
// gives the entity numbers for the expected text. The pointers are null until Tray has run, so a
// test calls it before N or any change to an entity.
class ComponentSource : public ParametricFixture
{
protected:
    // A tray: width L on x and height W on y, a rounded corner, a hole of the radius parameter,
    // a half-circle notch, a crease and one drawn dimension.
    void Tray()
    {
        // Each parameter is a name in brackets, a description and a default in parentheses. The
        // quotes in the description of W make the source show how it escapes them.
        definition = Definitions("[L]=Length(100)[W]=Width \"in\"(50)[R]=Radius(5)");
        formulas = Definitions("half = L/2");
        // These two dimensions give the coordinates their names: x = 100 becomes L and y = 50
        // becomes W. The last argument is 0 for the one along x and 1 for the one along y.
        Distance("L", 0, -10, 100, -10, 0);
        Distance("W", -10, 0, -10, 50, 1);
        bottom = Segment(0, 0, 100, 0);
        // Layer and group get different values so that the expected "ltCut, 2, 1" proves the group
        // is written before the layer. The other segments leave both at 0.
        bottom->SetLayer(1);
        bottom->SetGroup(2);
        // Ends at (100, 40), where the corner arc starts, and the top starts at (90, 50), where
        // that arc ends. These shared points let the arc be written as a rounding between the two
        // segments.
        right = Segment(100, 0, 100, 40);
        top = Segment(90, 50, 10, 50);
        crease = Segment(10, 50, 10, 0);
        crease->SetLineType(LineTypes::Crease);
        corner = Arc(90, 40, 10, 0, 90);
        // A full circle whose radius equals the 5 of the dimension R below, so its radius is
        // written as R. The corner's 10 matches no such dimension and stays a number.
        hole = Arc(30, 45, 5, 0, 360);
        // Runs from (60, 20) to (40, 20), where no segment ends, so it cannot become a rounding.
        // Its radius is written as half the distance between those ends: with L = 100, L-40 is 60
        // and half of 60 - 40 is 10.
        notch = Arc(50, 20, 10, 0, 180);
        radius = Add(new CBddCoteRayExt(), LineTypes::Construction);
        radius->SetText("R");
        radius->SetRadius(5.0f);
        // With no text and the line type of a dimension it names no parameter, and it is written
        // as a cotation of its own.
        drawn = Distance("", 0, -20, 100, -20, 0);
        drawn->SetLineType(LineTypes::Dimension);
    }

    // The names say which parameters come first in the source. When the generator returns 0 the
    // result is an empty text and the file is not read; the reason is in error if the caller
    // passed one. A second call within one test writes to the same path.
    std::string Generate(const std::vector<std::string>& names, std::string* error = nullptr)
    {
        const std::filesystem::path path = folder.Path() / "component.cs";
        const int32_t result = Parametrage::GetInstance(&base)->GenerateComponentSource(path.string(), names, error);
        return result ? ReadFile(path) : std::string();
    }

    // The expected texts take entity numbers from the drawing instead of fixing them, so they do
    // not depend on how many entities were numbered before.
    static std::string N(const CBdd* entity) { return std::to_string(entity->GetNumber()); }

    TestSupport::ScopedTempDir folder;
    CBddTextCartouche* definition = nullptr;
    CBddTextCartouche* formulas = nullptr;
    CBddSeg *bottom = nullptr, *right = nullptr, *top = nullptr, *crease = nullptr;
    CBddArc *corner = nullptr, *hole = nullptr, *notch = nullptr;
    CBddCote *radius = nullptr, *drawn = nullptr;
};

// The end of the source, which holds nothing taken from the tray. It is kept with bare '\n' like
// the rest of the expected text, and WithCrLf converts both together.
const char* const kFooter = R"(	factory.AddEntities(fTemp, transform);
}
// layout
public double ImpositionOffsetX(ParameterStack stack) {	return 0.0; }
public double ImpositionOffsetY(ParameterStack stack) {	return 0.0; }

// palletization
public bool IsSupportingPalletization { get { return false; } }
public void OuterDimensions(ParameterStack stack, out double[] dimensions)
{
	dimensions = new double[3];
	dimensions[0]= 0.0;
	dimensions[1]= 0.0;
	dimensions[2]= 0.0;
}
public int CaseType { get { return 0; } }
// Automatic folding
public bool IsSupportingAutomaticFolding { get { return false; } }
public List<Vector2D> ReferencePoints(ParameterStack stack)
{
	List<Vector2D> ltPoints = new List<Vector2D>();
	ltPoints.Add(new Vector2D(0.0, 0.0));
	return ltPoints;
}
// flat palletization
public bool IsSupportingFlatPalletization {  get { return false; } }
// flat dimensions
public void FlatDimensions(ParameterStack stack, out double[] flatDimensions)
{
	flatDimensions = new double[3];
	flatDimensions[0]= 0.0;
	flatDimensions[1]= 0.0;
	flatDimensions[2]= 0.0;
}
/// <summary>
/// Number of parts
/// </summary>
public int NoParts {   get { return 1; } }
/// <summary>
/// Part name
/// </summary>
public string PartName(int i)
{
	string[] partNames = {"Part0"};
	return partNames[i];
}
/// <summary>
/// Layer name
/// </summary>
public string LayerName(int i)
{
	string[] layerName = {"Layer0"};
	return layerName[i];
}
)";

// Compares the whole file byte for byte, then reads its formula section back through
// FormulaContext, so that what is written is also shown to be a formula the interpreter takes.
TEST_F(ComponentSource, TrayWrittenAsExpected)
{
    Tray();
    // A coordinate is written from the nearest end of a dimension plus what remains. On x, 90 is
    // nearer 100 than 0 and becomes L-10, while 10 is nearer 0 and stays 10; on y, 40 becomes W-10
    // and 45 becomes W-5.
    const std::string expected =
        "public ParameterStack BuildParameterStack(ParameterStack stackIn)\n"
        "{\n"
        "\tParameterStackUpdater paramUpdater = new ParameterStackUpdater(stackIn);\n"
        "\tparamUpdater.CreateDoubleParameter( \"W\", \"Width \\\"in\\\"\", 50, 0);\n"
        "\tparamUpdater.CreateDoubleParameter( \"L\", \"Length\", 100, 0);\n"
        "\tparamUpdater.CreateDoubleParameter( \"R\", \"Radius\", 5, 0);\n"
        "\treturn paramUpdater.UpdatedStack;\n"
        "}\n"
        "public void CreateFactoryEntities(JovFactory factory, ParameterStack stack, Transform2D transform)\n"
        "{\n"
        "\tJovFactory fTemp = new JovFactory();\n"
        "\tconst JovGraphics.LT ltCut = JovGraphics.LT.LT_CUT;\n"
        "\tconst JovGraphics.LT ltFold = JovGraphics.LT.LT_CREASING;\n"
        "\tconst JovGraphics.LT ltCotation = JovGraphics.LT.LT_COTATION;\n"
        "\tconst JovGraphics.LT ltPerfoFold = JovGraphics.LT.LT_PERFOCREASING;\n"
        "\tconst JovGraphics.LT ltPerfo = JovGraphics.LT.LT_PERFO;\n"
        "\tconst JovGraphics.LT ltHalfCut = JovGraphics.LT.LT_HALFCUT;\n"
        "\tconst JovGraphics.LT ltAxis = JovGraphics.LT.LT_AXIS;\n"
        "\tconst JovGraphics.LT ltConstruction = JovGraphics.LT.LT_CONSTRUCTION;\n"
        "\n"
        "\t// free variables\n"
        "\tdouble W = stack.GetDoubleParameterValue(\"W\");\n"
        "\tdouble L = stack.GetDoubleParameterValue(\"L\");\n"
        "\tdouble R = stack.GetDoubleParameterValue(\"R\");\n"
        "\n"
        "\t// formulas\n"
        "\tdouble half = L/2;\n"
        "\n"
        "\tSortedList<uint, JovEntity> entities = new SortedList<uint, JovEntity>();\n\n"
        "\t// segments\n"
        "\tdouble  x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;\n\n"
        // the bottom: from the chain's start (0.0) to its end (L)
        "\t// " +
        N(bottom) +
        " : (0, 0) <-> (100, 0)\n"
        "\tx0 = 0.0;\n\ty0 = 0.0;\n\tx1 = L;\n\ty1 = 0.0;\n"
        "\tentities.Add(" +
        N(bottom) +
        ", fTemp.AddSegment(ltCut, 2, 1, x0, y0, x1, y1 ) );\n\n"
        "\t// " +
        N(right) +
        " : (100, 0) <-> (100, 40)\n"
        "\tx0 = L;\n\ty0 = 0.0;\n\tx1 = L;\n\ty1 = W-10;\n"
        "\tentities.Add(" +
        N(right) +
        ", fTemp.AddSegment(ltCut, 0, 0, x0, y0, x1, y1 ) );\n\n"
        "\t// " +
        N(top) +
        " : (90, 50) <-> (10, 50)\n"
        "\tx0 = L-10;\n\ty0 = W;\n\tx1 = 10;\n\ty1 = W;\n"
        "\tentities.Add(" +
        N(top) +
        ", fTemp.AddSegment(ltCut, 0, 0, x0, y0, x1, y1 ) );\n\n"
        "\t// " +
        N(crease) +
        " : (10, 50) <-> (10, 0)\n"
        "\tx0 = 10;\n\ty0 = W;\n\tx1 = 10;\n\ty1 = 0.0;\n"
        "\tentities.Add(" +
        N(crease) +
        ", fTemp.AddSegment(ltFold, 0, 0, x0, y0, x1, y1 ) );\n\n"
        "\t// arcs\n"
        "\tdouble  xc = 0.0, yc = 0.0, radius = 0.0;\n\n"
        // the corner between the right side and the top
        "\t// " +
        N(corner) + " : radius = 10  s0 = " + N(right) + "  s1 = " + N(top) +
        "\n"
        "\tfTemp.ProcessTool( new JovToolRound(\n\t\t  entities[" +
        N(right) + "]\n\t\t, entities[" + N(top) +
        "]"
        "\n\t\t, 10\t\t\t\t\t\t// radius\n\t\t));\n"
        "\t// " +
        N(hole) +
        ": Center = ( 30, 45) radius = 5\n"
        "\txc = 30;\n\tyc = W-5;\n\tradius = R;\n"
        "\tentities.Add(" +
        N(hole) +
        ", fTemp.AddArc(ltCut, 0, 0, xc, yc, radius, 0, 360) );\n"
        "\t// " +
        N(notch) +
        ": Pt0 = ( 60, 20) Pt1 = ( 40, 20)\n"
        "\tentities.Add(" +
        N(notch) +
        ", fTemp.AddArc(ltCut, 0, 0"
        "\n\t\t, 50\t\t\t\t\t\t// xc"
        "\n\t\t, 20\t\t\t\t\t\t// yc"
        "\n\t\t, 0.5 * Math.Sqrt( ( (40) - (L-40) ) * ( (40) - (L-40) ) + ( (20) - (20) ) * ( (20) - (20) ) )"
        "\t\t// radius"
        "\n\t\t, 0\n\t\t, 180\n\t\t));\n"
        "\t// cotations\n"
        "\tdouble offset = 0.0;\n\n"
        "\t// " +
        N(drawn) +
        ": Pt0 = ( 0, -20) Pt1 = ( 100, -20) offset = 0.1\n"
        "\tx0 = 0.0;\n\t\ty0 = -20;\n\t\tx1 = L;\n\t\ty1 = -20;\n\t\toffset = 0.1;\n"
        "\tentities.Add(" +
        N(drawn) +
        ", fTemp.AddCotation(JovCotation.CotType.COT_HORIZONTAL,\n"
        "\t\t0, 0, x0, y0, x1, y1, offset, \"\",1));\n\n" +
        kFooter;
    std::string error;
    // W is named before L although the definition has L first, and the source follows the names
    // given. R is not named and still comes after them.
    const std::string source = Generate({"W", "L"}, &error);
    EXPECT_EQ(source, WithCrLf(expected));
    EXPECT_EQ(error, "");

    // Each formula line of the source, declaration and ";" taken off, reads as a formula.
    const std::string head = "\t// formulas\r\n";
    // The section is looked for in the generated text, hence the "\r\n" in the heading, unlike in
    // the expected text above.
    std::size_t at = source.find(head);
    ASSERT_NE(at, std::string::npos);
    int32_t lines = 0;
    // One context serves all the lines, so a formula could use a name assigned by a line before
    // it.
    FormulaContext context;
    // Each round starts at the beginning of a line and an empty line ends the section. Should that
    // line be missing, the search for ";\r\n" fails in the end and the assertion stops the loop.
    for (at += head.size(); source.compare(at, 2, "\r\n") != 0; ++lines)
    {
        const std::size_t end = source.find(";\r\n", at);
        ASSERT_NE(end, std::string::npos);
        std::string statement = source.substr(at, end - at);
        // rfind with position 0 tests only the start of the text. The prefix is a tab, "double"
        // and a space, which are the 8 characters taken off next.
        ASSERT_EQ(statement.rfind("\tdouble ", 0), 0u) << statement;
        statement = statement.substr(8);
        // FormulaContext assigns with "<-" and refuses "=", so "half = L/2" is read as "half <-
        // L/2".
        statement.replace(statement.find('='), 1, "<-");
        FormulaError refusal;
        EXPECT_TRUE(context.Read(statement, refusal)) << statement;
        at = end + 3;
    }
    // Without this count an empty section would pass, as the loop would then check nothing.
    EXPECT_EQ(lines, 1);
}

// Each case makes one change to a tray that could otherwise be written, and expects the result 0,
// the exact message and a file left as it was.
TEST_F(ComponentSource, TextsThatCannotGoIntoTheSourceAreRefused)
{
    struct Case
    {
        const char* what;
        // Runs after Tray, so it may use the entity pointers of the fixture.
        std::function<void()> change;
        // "%N" stands for the number of the top segment, which is known only once the tray is
        // drawn.
        std::string message;
    };
    const Case cases[] = {
        {"a statement hidden behind an if",
         [this] { formulas->SetText("half = L/2;if (L > 0) System.IO.File.Delete(\"a\")"); },
         "The formula half = L/2;if (L > 0) System.IO.File.Delete(\"a\") cannot go into the component source: half "
         "is not allowed there."}, // passed over by the interpreter, so half is no known name
        {"a call in a conditional line", [this] { formulas->SetText("half = L/2\nif (L > W) Run(half)"); },
         "The formula if (L > W) Run(half) cannot go into the component source: Run is not allowed there."},
        {"a comment that swallows the statement's end", [this] { formulas->SetText("if L > W // wide"); },
         "The formula if L > W // wide cannot go into the component source: // is not allowed there."},
        {"a parameter named as a C# word",
         [this] {
             // The source declares each parameter as a double variable, and C# does not take its
             // own keyword double as a variable's name.
             definition->SetText("[double]=D(1)[W]=W(1)[R]=R(1)");
             Distance("double", 0, -30, 100, -30, 0);
         },
         "double cannot be the name of a parameter in the component source."},
        {"a parameter named as a variable of the source",
         [this] {
             // The source declares its own variable radius for the arcs, so a parameter of that
             // name would be declared twice in one method.
             definition->SetText("[radius]=r(1)[L]=L(1)[W]=W(1)[R]=R(1)");
             Distance("radius", 0, -30, 100, -30, 0);
         },
         "radius cannot be the name of a parameter in the component source."},
        {"a line type without a name in the framework", [this] { top->SetLineType(13); },
         "Entity %N has line type 13, which a component cannot draw."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Tray runs again for each case, so the pointers used by the change and by N(top) are
        // those of the entities just made.
        InOwnDrawing([&] {
            Tray();
            c.change();
            const std::filesystem::path path = folder.Path() / "component.cs";
            // The temporary stream closes at the end of this statement, so the text is in the file
            // before the generator runs. Finding "kept" again afterwards proves that a refusal
            // does not even empty an existing file.
            std::ofstream(path, std::ios::binary) << "kept";
            std::string error;
            EXPECT_EQ(Parametrage::GetInstance(&base)->GenerateComponentSource(path.string(), {"L"}, &error), 0);
            std::string message = c.message;
            // Only the line type case holds "%N"; the other messages are compared as they stand.
            if (const std::size_t number = message.find("%N"); number != std::string::npos)
                message.replace(number, 2, N(top));
            EXPECT_EQ(error, message);
            EXPECT_EQ(ReadFile(path), "kept");
        });
    }
}

TEST_F(ComponentSource, UnwritableFileIsReported)
{
    Tray();
    std::string error;
    // The folder "missing" is never created, so the file cannot be opened for writing.
    const std::string path = (folder.Path() / "missing" / "component.cs").string();
    EXPECT_EQ(Parametrage::GetInstance(&base)->GenerateComponentSource(path, {}, &error), 0);
    // Only the start of the message is compared, and what follows the colon is left open.
    EXPECT_EQ(error.rfind("The component source " + path + " cannot be written: ", 0), 0u) << error;
    EXPECT_FALSE(std::filesystem::exists(path));
}

// Works on spans alone, without a drawing: first each span end gets its expression, then
// coordinates are written from the nearest end.
TEST(ComponentExpressions, CoordinatesOverChainedSpans)
{
    Spans spans;
    // The order of the calls matters: the spans are resolved as a list, and between equally near
    // ends the earlier one is taken.
    const auto add = [&spans](const char* name, double low, double high) {
        auto span = std::make_unique<DimensionSpan>();
        span->name = name;
        span->low = low;
        span->high = high;
        spans.push_back(std::move(span));
    };
    add("A", 0.2, 100);     // the chain's first low end lies within 0.4 of 0
    add("B", 100.375, 150); // within 0.4 of A's end: chained
    add("C+D", 150, 160);   // a compound text is one term
    add("E", 160.41, 170);  // 0.41 from C+D's end: a chain of its own
    add("F", 60, 100);      // ends where A ends: laid back from there
    // Has to come before CoordinateExpression, which builds on the expressions filled in here.
    ResolveSpanExpressions(spans);
    // Low and high expression of each span, in the order added. B starts 0.375 from A's end and so
    // continues from "A"; E starts 0.41 from the end before it and begins with its own number. C+D
    // gets parentheses so that the sum stays one term.
    const std::vector<std::pair<std::string, std::string>> ends = {
        {"", "A"}, {"A", "A+B"}, {"A+B", "A+B+(C+D)"}, {"160.41", "160.41+E"}, {"A-F", "A"}};
    for (std::size_t i = 0; i < ends.size(); ++i)
    {
        EXPECT_EQ(spans[i]->lowExpression, ends[i].first) << i;
        EXPECT_EQ(spans[i]->highExpression, ends[i].second) << i;
    }
    // What remains is the coordinate less the nearest end: -3 - 0.2 = -3.2, 3 - 0.2 = 2.8, 130 -
    // 150 = -20 and 165.5 - 170 = -4.5. A remainder within 0.4 is dropped, as for 99.7 and A's end
    // at 100.
    const std::vector<std::pair<double, std::string>> coordinates = {
        {0.00005, "0.0"}, // below 0.0001 counts as 0; A's low end has no expression
        {0.5, "0.0"},     // within 0.4 of that end
        {-3, "-3.2"},     // beyond it, below
        {3, "2.8"},       // beyond it, above: no sign before a number alone
        {99.7, "A"},      // A's high end, not F's: equal distance keeps the earlier end
        {130, "A+B-20"},  // nearer B's high end (150) than its low (100.4)
        {165.5, "160.41+E-4.5"},
    };
    for (const auto& [v, expression] : coordinates)
        EXPECT_EQ(CoordinateExpression(v, spans), expression) << v;
    // Without spans the number itself is written, and zero is then "0", not the "0.0" given above.
    EXPECT_EQ(CoordinateExpression(0.0, Spans()), "0");
    EXPECT_EQ(CoordinateExpression(12.5, Spans()), "12.5");
}

TEST(ComponentExpressions, TextsAndNumbersAsTheSourceWritesThem)
{
    // With tabs of eight the comment column is 48: six tabs from nothing, one from 40 characters,
    // none once 48 are reached.
    EXPECT_EQ(PadToCommentColumn(""), "\t\t\t\t\t\t");
    EXPECT_EQ(PadToCommentColumn(std::string(40, 'x')), std::string(40, 'x') + "\t");
    EXPECT_EQ(PadToCommentColumn(std::string(48, 'x')), std::string(48, 'x'));
    // Numbers keep six significant digits, so 1234567 is rounded to 1.23457e+06 and the float 0.1f
    // shows as 0.1. Exponents begin below 0.0001.
    const std::vector<std::pair<double, std::string>> numbers = {
        {0, "0"}, {0.1f, "0.1"}, {1234567, "1.23457e+06"}, {0.0001, "0.0001"}, {0.00001, "1e-05"}, {-2.5, "-2.5"}};
    for (const auto& [value, text] : numbers)
        EXPECT_EQ(FormatNumber(value), text);
    // NaN has no text a source could hold, so it throws instead of returning one.
    EXPECT_THROW(FormatNumber(std::nan("")), CParamException);
    EXPECT_EQ(EscapeStringLiteral("a\"b\\c\nd\te\x01"), "a\\\"b\\\\c\\nd\\te\\u0001");
    // Characters C# takes for line ends, and bytes that are no UTF-8.
    EXPECT_EQ(EscapeStringLiteral("\xE2\x80\xA8 \xC2\x85 \xC3\xA9 \xFF"), "\\u2028 \\u0085 \\u00E9 \\uFFFD");
    // Cut gives a constant that the source declares at its top. Type 10 has none there and is
    // written with its full name, and an empty name means the type has no name at all.
    EXPECT_EQ(LineTypeName(LineTypes::Cut), "ltCut");
    EXPECT_EQ(LineTypeName(10), "JovGraphics.LT.LT_GRID");
    EXPECT_EQ(LineTypeName(11), "");
    EXPECT_EQ(CotationKindName(2), "COT_DISTANCE");
    EXPECT_EQ(CotationKindName(3), "");
}
} // namespace
