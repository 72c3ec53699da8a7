#include "DxfGeometry.h"
#include "DxfTestSupport.h"

#include <Interchange/DES_FileReader.h>
#include <JovFactory/JovArc.h>
#include <JovFactory/JovBlock.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovLayer.h>
#include <JovFactory/JovNurbs.h>
#include <JovFactory/JovPen.h>
#include <JovTools/AttributeInterpretorByColour.h>
#include <JovTools/AttributeInterpretorByLayer.h>
#include <JovTools/JovDesLoader.h>
#include <JovTools/JovDxfLoader.h>
#include <JovTools/JovVisitorDesSerializer.h>
#include <JovTools/JovVisitorTopologyBuilder.h>
#include <JovBasics/AngleMath.h>
#include <JovFactory/JovFilter.h>
#include <TestSupport/RunProcess.h>
#include <TestSupport/CapturingAppender.h>
#include <TestSupport/ScopedTempDir.h>

#include <dl_dxf.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <iterator>
#include <limits>
#include <set>
#include <sstream>
#include <utility>

using JovTools::AttributeInterpretorByColour;
using JovTools::AttributeInterpretorByLayer;
using JovTools::DxfReadResult;
using JovTools::JovDxfLoader;
using JovTools::ReadDxfFile;

namespace
{
DL_Attributes OnLayer(const std::string& layer, int colour = 256)
{
    return DL_Attributes(layer, colour, -1, "BYLAYER", 1.0);
}

} // namespace

TEST(JovDxfInterpretors, LayerNamesAndColoursGiveCutCreaseOrOther)
{
    const AttributeInterpretorByLayer builtIn;
    const AttributeInterpretorByLayer otherByDefault({"CUT"}, {"CREASE", "20"}, 3);
    const AttributeInterpretorByLayer creaseByDefault({"CUT"}, {}, 2);
    const AttributeInterpretorByColour byColour({1}, {5});
    struct Case
    {
        const JovTools::JovDxfAttributeInterpretor* interpretor;
        DL_Attributes attributes;
        unsigned int lineType;
    } cases[] = {
        {&builtIn, OnLayer("20"), 6},
        {&builtIn, OnLayer("10"), 1},
        {&builtIn, OnLayer("0"), 1},
        {&otherByDefault, OnLayer("CUT"), 1},
        {&otherByDefault, OnLayer("CREASE"), 6},
        {&otherByDefault, OnLayer("cut"), 3},
        {&otherByDefault, OnLayer("0"), 3},
        {&creaseByDefault, OnLayer("0"), 6},
        {&byColour, OnLayer("20", 5), 6},
        {&byColour, OnLayer("20", 1), 1},
        {&byColour, OnLayer("20", 3), 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.interpretor->GetLineType(c.attributes), c.lineType)
            << c.attributes.getLayer() << " colour " << c.attributes.getColor();
}

TEST(JovDxfGeometry, AnglesNormaliseIntoOneTurnWithoutLooping)
{
    const struct
    {
        double in, out;
    } cases[] = {{0, 0}, {360, 360}, {20, 20}, {-90, 270}, {-360, 0}, {370, 10}, {720, 360}, {-1e-9, 360 - 1e-9}};
    for (const auto& c : cases)
        EXPECT_NEAR(JovTools::DxfGeometry::NormalizeDegrees(c.in), c.out, 1e-9) << c.in;
    const double huge = JovTools::DxfGeometry::NormalizeDegrees(1e300);
    EXPECT_GE(huge, 0.0);
    EXPECT_LE(huge, 360.0);
}

// A copied arc's angles are the file's: a sweep that is no number (1e308 apart, then doubled to
// infinity and back) made the piece count an int out of range; beyond a turn it made a piece per
// quarter turn of the whole sweep.
TEST(JovDxfGeometry, AnEllipticArcTakesAtMostOneTurnWhateverItsAngles)
{
    const double inf = std::numeric_limits<double>::infinity();
    const struct
    {
        double t0, t1;
        std::size_t points;
    } cases[] = {{0, std::nan(""), 3}, {-inf, inf, 3}, {0, 1e300, 9}, {0, 2 * JovBasics::AngleMath::kPi, 9}, {0, 1, 3}};
    for (const auto& c : cases)
    {
        const JovTools::DxfGeometry::RationalCurve curve =
            JovTools::DxfGeometry::EllipticArc(Point_2(0, 0), Vector_2(2, 0), Vector_2(0, 1), c.t0, c.t1);
        EXPECT_EQ(curve.points.size(), c.points) << c.t0 << " to " << c.t1;
    }
}

// Drives the loader's callbacks as dxflib would, for the cases a written file cannot show.
class JovDxfLoaderCallbacks : public ::testing::Test
{
protected:
    void Entity(const std::string& layer) { loader.setAttributes(OnLayer(layer)); }

    JovEntities::JovFactory document;
    AttributeInterpretorByLayer interpretor;
    bool inch = false;
    JovDxfLoader loader{&document, &interpretor, inch};
};

TEST_F(JovDxfLoaderCallbacks, ArcsTakeStartAndSweepInOneTurn)
{
    const struct
    {
        double a1, a2, start, end;
    } cases[] = {{350, 10, 350, 370}, {-90, 90, 270, 450}, {0, 360, 0, 360}, {1e300, 1e300 + 1, -1, -1}};
    for (const auto& c : cases)
    {
        document.Remove2DEntities();
        Entity("10");
        loader.addArc(DL_ArcData(1, 2, 0, 3, c.a1, c.a2));
        const auto curves = DxfTest::Flatten(document);
        ASSERT_EQ(curves.size(), 1u);
        if (c.start < 0)
        {
            EXPECT_LE(curves[0].values[4] - curves[0].values[3], 360.0);
            continue;
        }
        EXPECT_DOUBLE_EQ(curves[0].values[3], c.start) << c.a1;
        EXPECT_DOUBLE_EQ(curves[0].values[4], c.end) << c.a1;
    }
}

TEST_F(JovDxfLoaderCallbacks, NonFiniteValuesAreBypassed)
{
    TestSupport::CapturingAppender log;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    Entity("10");
    loader.addLine(DL_LineData(0, 0, 0, nan, 1, 0));
    loader.addArc(DL_ArcData(0, 0, 0, 1, std::numeric_limits<double>::infinity(), 10));
    loader.addCircle(DL_CircleData(0, 0, 0, nan));
    EXPECT_TRUE(DxfTest::Flatten(document).empty());
    EXPECT_TRUE(log.Contains(nsCLog::WARNING, "JovTools::JovDxfLoader", "non-finite"));
}

TEST_F(JovDxfLoaderCallbacks, PolylinesCloseAndBulgeOnlyWhenTheFileSaysSo)
{
    Entity("10");
    loader.addPolyline(DL_PolylineData(4, 0, 0, 0));
    for (const auto& v : {DL_VertexData(0, 0), DL_VertexData(10, 0), DL_VertexData(10, 10), DL_VertexData(0, 10)})
        loader.addVertex(v);
    loader.endSequence();
    EXPECT_EQ(DxfTest::Flatten(document).size(), 3u);

    document.Remove2DEntities();
    loader.addPolyline(DL_PolylineData(4, 0, 0, 1));
    // A half circle counter-clockwise from (10, 0) to (10, 10), out to the right, then the closing
    // segment once the next entity shows the polyline is over.
    for (const auto& v :
         {DL_VertexData(0, 0), DL_VertexData(10, 0, 0, 1.0), DL_VertexData(10, 10), DL_VertexData(0, 10)})
        loader.addVertex(v);
    loader.addLine(DL_LineData(100, 100, 0, 200, 100, 0));
    const auto curves = DxfTest::Flatten(document);
    ASSERT_EQ(curves.size(), 5u);
    const auto arc = std::find_if(curves.begin(), curves.end(), [](const auto& c) { return c.kind == "ARC"; });
    ASSERT_NE(arc, curves.end());
    EXPECT_NEAR(arc->values[0], 10.0, 1e-12);
    EXPECT_NEAR(arc->values[1], 5.0, 1e-12);
    EXPECT_NEAR(arc->values[2], 5.0, 1e-12);
    EXPECT_NEAR(arc->values[3], 270.0, 1e-9);
    EXPECT_NEAR(arc->values[4], 450.0, 1e-9);
    EXPECT_EQ(std::count_if(curves.begin(), curves.end(),
                            [](const auto& c) { return c.kind == "LINE" && c.values[0] == 0 && c.values[1] == 10; }),
              1);
}

TEST_F(JovDxfLoaderCallbacks, ASecondBlockBeforeTheEndJoinsTheFirst)
{
    TestSupport::CapturingAppender log;
    loader.addBlock(DL_BlockData("A", 0, 0, 0, 0));
    loader.addBlock(DL_BlockData("B", 0, 0, 0, 0));
    EXPECT_TRUE(log.Contains(nsCLog::ERROR, "JovTools::JovDxfLoader",
                             "Trying to insert block even thought previous block was not closed"));
    Entity("20");
    loader.addSpline(DL_SplineData(2, 0, 0, 0, 0));
    loader.addControlPoint(DL_ControlPointData(1, 2, 0, 1));
    loader.addKnot(DL_KnotData(0.5));
    loader.endBlock();
    EXPECT_EQ(document.GetBlockByName("B"), nullptr);
    const JovEntities::JovBlock* a = document.GetBlockByName("A");
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->GetEntities().size(), 1u);
    const auto* nurbs = dynamic_cast<const JovEntities::JovNurbs*>(a->GetEntities()[0]);
    ASSERT_NE(nurbs, nullptr);
    EXPECT_EQ(nurbs->GetDegree(), 2u);
    EXPECT_EQ(nurbs->CtrlPoints().size(), 1u);
    EXPECT_EQ(nurbs->Knots().size(), 1u);
    EXPECT_EQ(nurbs->GetPen()->GetCode(), 6);
    // The spline is the block's only.
    EXPECT_TRUE(DxfTest::Flatten(document).empty());
    // An INSERT of a block nobody defined creates nothing and does not crash.
    loader.addInsert(DL_InsertData("MISSING", 0, 0, 0, 1, 1, 1, 0, 1, 1, 0, 0));
    EXPECT_TRUE(DxfTest::Flatten(document).empty());
}

TEST(JovDxfLoader, WithoutDocumentNothingIsCreated)
{
    AttributeInterpretorByLayer interpretor;
    const bool inch = false;
    auto feed = [](JovDxfLoader& loader) {
        loader.onBegin();
        loader.addLine(DL_LineData(0, 0, 0, 1, 1, 0));
        loader.addBlock(DL_BlockData("A", 0, 0, 0, 0));
        loader.addSpline(DL_SplineData(2, 0, 0, 0, 0));
        loader.addControlPoint(DL_ControlPointData(1, 2, 0, 1));
        loader.addPolyline(DL_PolylineData(2, 0, 0, 1));
        loader.addVertex(DL_VertexData(0, 0));
        loader.addVertex(DL_VertexData(1, 0));
        loader.endSequence();
        loader.endSection();
    };
    TestSupport::CapturingAppender log;
    JovDxfLoader loader(nullptr, &interpretor, inch);
    feed(loader);
    // Without a document the calls are ignored quietly: nothing reports a failure.
    for (const auto& line : log.Lines())
        EXPECT_NE(line.severity, nsCLog::ERROR) << line.message;

    // The same calls with a document make the line and the block, so the run above had
    // something to ignore.
    JovEntities::JovFactory document;
    JovDxfLoader withDocument(&document, &interpretor, inch);
    feed(withDocument);
    EXPECT_EQ(DxfTest::Flatten(document).size(), 1u);
    ASSERT_NE(document.GetBlockByName("A"), nullptr);
    EXPECT_FALSE(document.GetBlockByName("A")->GetEntities().empty());
}

// Files written by ezdxf: what we load is what ezdxf reads from the same file, block references
// and polylines decomposed, in millimetres and in inches.
class JovDxfLoaderFiles : public ::testing::TestWithParam<bool>
{
};

TEST_P(JovDxfLoaderFiles, LoadedGeometryMatchesThePeer)
{
    const bool inch = GetParam();
    TestSupport::ScopedTempDir dir;
    const std::string dxf = (dir.Path() / "fixture.dxf").string();
    const std::string expected = (dir.Path() / "expected.txt").string();
    ASSERT_EQ(DxfTest::RunPeer({"make", dxf, expected}), 0);

    JovEntities::JovFactory document;
    // Left over from an earlier drawing: the read starts by clearing it.
    document.CreateNewSegment(1, document.GetGroupById(0), Point_2(-5, -5), Point_2(-6, -6));
    AttributeInterpretorByLayer interpretor;
    JovDxfLoader loader(&document, &interpretor, inch);
    DL_Dxf reader;
    ASSERT_TRUE(reader.in(dxf, &loader));

    const auto curves = DxfTest::Flatten(document);
    EXPECT_EQ(DxfTest::Compare(DxfTest::ReadExpected(expected), curves, inch ? 25.4 : 1.0), "");
    for (const DxfTest::Curve& c : curves)
        EXPECT_EQ(c.pen, c.layer == "20" ? 6 : 1) << c.kind << " on " << c.layer;
    bool unlisted = false;
    for (const JovEntities::JovLayer* layer : document.GetLayers())
        unlisted = unlisted || layer->GetName() == "unlisted";
    EXPECT_TRUE(unlisted);
}

INSTANTIATE_TEST_SUITE_P(Units, JovDxfLoaderFiles, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Inch" : "Millimetre"; });

TEST_F(JovDxfLoaderCallbacks, ArraysOfBillionsOfCopiesAreLeftOut)
{
    TestSupport::CapturingAppender log;
    loader.addBlock(DL_BlockData("A", 0, 0, 0, 0));
    Entity("10");
    loader.addLine(DL_LineData(0, 0, 0, 1, 0, 0));
    loader.endBlock();
    loader.addBlock(DL_BlockData("B", 0, 0, 0, 0));
    loader.addInsert(DL_InsertData("A", 0, 0, 0, 1, 1, 1, 0, 40000, 40000, 1, 1));
    loader.endBlock();
    loader.endSection();
    // A turned array is placed copy by copy.
    loader.addInsert(DL_InsertData("A", 0, 0, 0, 1, 1, 1, 30, 30000, 30000, 1, 1));
    loader.Finish();
    EXPECT_TRUE(log.Contains(nsCLog::WARNING, "JovTools::JovDxfLoader", "too many copies"));
    EXPECT_LE(document.GetBlockByName("B")->GetEntities().size(), 250001u + 32767u);
    EXPECT_TRUE(DxfTest::Flatten(document).empty());
}

namespace
{
// DXF text from its groups, one per line.
std::string Groups(std::initializer_list<std::string> groups)
{
    std::string text;
    for (const std::string& g : groups)
        text += g + "\n";
    return text;
}

std::string Block(const std::string& name, const std::string& body)
{
    return Groups({"0", "BLOCK", "8", "0", "2", name, "70", "0", "10", "0", "20", "0", "30", "0"}) + body +
           Groups({"0", "ENDBLK", "8", "0"});
}

std::string Line(double x0, double x1 = 0)
{
    return Groups({"0", "LINE", "8", "10", "10", std::to_string(x0), "20", "0", "30", "0", "11", std::to_string(x1),
                   "21", "1", "31", "0"});
}

std::string Insert(const std::string& name, int columns, int rows, double spacing)
{
    return Groups({"0",  "INSERT",
                   "8",  "10",
                   "2",  name,
                   "10", "0",
                   "20", "0",
                   "30", "0",
                   "70", std::to_string(columns),
                   "71", std::to_string(rows),
                   "44", std::to_string(spacing),
                   "45", std::to_string(spacing)});
}

std::string Drawing(const std::string& blocks, const std::string& entities = "")
{
    return Groups({"0", "SECTION", "2", "BLOCKS"}) + blocks + Groups({"0", "ENDSEC"}) +
           Groups({"0", "SECTION", "2", "ENTITIES"}) + entities + Groups({"0", "ENDSEC", "0", "EOF"});
}

std::string Seed(const std::string& name)
{
    std::ifstream in(std::string(JOV_SOURCE_DIR) + "/JovTools/tests/fuzz/JovDxfLoaderFuzz/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Entities in the blocks N0 ... N16 and the named ones.
size_t BlockEntities(const JovEntities::JovFactory& document, std::vector<std::string> names = {})
{
    for (int level = 0; level <= 16; ++level)
        names.push_back("N" + std::to_string(level));
    size_t n = 0;
    for (const std::string& name : names)
        if (const JovEntities::JovBlock* b = document.GetBlockByName(name))
            n += b->GetEntities().size();
    return n;
}

struct Expected
{
    size_t lines;        // in the blocks counted
    bool partial;        // lines is a bound: some, at most it
    const char* warning; // empty: none
};

void Check(const char* what, const TestSupport::CapturingAppender& log, size_t lines, const Expected& e)
{
    if (e.partial)
    {
        EXPECT_GT(lines, 0u) << what;
        EXPECT_LE(lines, e.lines) << what;
    }
    else
        EXPECT_EQ(lines, e.lines) << what;
    if (*e.warning != '\0')
        EXPECT_TRUE(log.Contains(nsCLog::WARNING, "JovTools::JovDxfLoader", e.warning)) << what;
    else
        EXPECT_FALSE(log.Contains(nsCLog::WARNING, "JovTools::JovDxfLoader")) << what;
}
} // namespace

// Nested inserts whose arrays multiply at every level and blocks that insert themselves end
// quickly with a warning, keeping what was made before the stop; honest nesting loads whole.
TEST(JovDxfLoaderNestedInserts, FilesThatAskForEndlessCopiesEndWithAWarning)
{
    const std::string carton = Line(0) + Line(1) + Line(2) + Line(3);
    // Innermost first, as a file must define a block before inserting it.
    std::string deep = Block("N16", Line(0));
    for (int level = 15; level >= 0; --level)
        deep += Block("N" + std::to_string(level), Insert("N" + std::to_string(level + 1), 100, 100, 1));
    const struct
    {
        const char* what;
        std::string dxf;
        std::vector<std::string> blocks;
        Expected expected;
    } cases[] = {
        {"array of an empty block", Seed("empty-block-array.dxf"), {"B", "C"}, {0, false, "stopped at block C"}},
        {"block inserting itself", Seed("self-insert-hang.dxf"), {"INNER"}, {0, false, "through INNER -> INNER"}},
        {"block with a line inserting itself",
         Drawing(Block("A", Line(0) + Insert("A", 2, 2, 5))),
         {"A"},
         {1, false, "through A -> A"}},
        {"arrays of a line nested 16 deep", Drawing(deep), {}, {250000, true, "Nested INSERTs stopped"}},
        {"sheet of cartons",
         Drawing(Block("CARTON", carton) + Block("BOXED", Insert("CARTON", 1, 1, 0)) +
                 Block("SHEET", Insert("BOXED", 10, 10, 50))),
         {"SHEET"},
         {400, false, ""}},
    };
    for (const auto& c : cases)
    {
        TestSupport::CapturingAppender log;
        JovEntities::JovFactory document;
        AttributeInterpretorByLayer interpretor;
        JovDxfLoader loader(&document, &interpretor, false);
        std::istringstream stream(c.dxf);
        DL_Dxf reader;
        reader.in(stream, &loader);
        loader.Finish();
        Check(c.what, log, BlockEntities(document, c.blocks), c.expected);
    }
}

// Inserts that wait together (a reader that hands every block over before ending the section)
// are expanded through each other: cycles among them are refused, deep arrays stop at the budget.
TEST_F(JovDxfLoaderCallbacks, InsertsExpandedTogetherAreBoundedAndRefuseCycles)
{
    struct Definition
    {
        std::string name;
        int lines;
        std::vector<std::string> inserts; // each a 100 x 100 array, except in the cycle
    };
    std::vector<Definition> deepEmpty, deepLine;
    for (int level = 0; level < 16; ++level)
    {
        deepEmpty.push_back({"N" + std::to_string(level), 0, {"N" + std::to_string(level + 1)}});
        deepLine.push_back(deepEmpty.back());
    }
    deepEmpty.push_back({"N16", 0, {}});
    deepLine.push_back({"N16", 1, {}});
    const struct
    {
        const char* what;
        std::vector<Definition> blocks;
        int side;
        Expected expected;
    } cases[] = {
        {"cycle of two blocks", {{"A", 1, {"B"}}, {"B", 1, {"a"}}}, 1, {3, false, "through A -> B -> A"}},
        {"arrays of an empty block nested 16 deep", deepEmpty, 100, {0, false, "Nested INSERTs stopped"}},
        {"arrays of a line nested 16 deep", deepLine, 100, {250000, true, "Nested INSERTs stopped"}},
    };
    for (const auto& c : cases)
    {
        TestSupport::CapturingAppender log;
        JovEntities::JovFactory doc;
        JovDxfLoader reader(&doc, &interpretor, false);
        for (const Definition& d : c.blocks)
        {
            reader.addBlock(DL_BlockData(d.name, 0, 0, 0, 0));
            reader.setAttributes(OnLayer("10"));
            for (int i = 0; i < d.lines; ++i)
                reader.addLine(DL_LineData(i, 0, 0, i, 1, 0));
            for (const std::string& inner : d.inserts)
                reader.addInsert(DL_InsertData(inner, 0, 0, 0, 1, 1, 1, 0, c.side, c.side, 1, 1));
            reader.endBlock();
        }
        reader.Finish();
        Check(c.what, log, BlockEntities(doc, {"A", "B"}), c.expected);
    }
}

// The caller may lower the budget of copies (the fuzz harness does, to stay fast under the
// sanitizers): nested arrays stop at it, a turned array larger than it is left out.
TEST(JovDxfLoaderNestedInserts, TheCallersBudgetBoundsTheCopies)
{
    std::string deep = Block("N16", Line(0));
    for (int level = 15; level >= 0; --level)
        deep += Block("N" + std::to_string(level), Insert("N" + std::to_string(level + 1), 100, 100, 1));
    const auto turned = [](int side) {
        return Groups({"0",  "INSERT",
                       "8",  "10",
                       "2",  "B",
                       "10", "0",
                       "20", "0",
                       "30", "0",
                       "50", "30",
                       "70", std::to_string(side),
                       "71", std::to_string(side),
                       "44", "2",
                       "45", "2"});
    };
    const struct
    {
        const char* what;
        std::string dxf;
        std::vector<std::string> blocks;
        Expected expected;
    } cases[] = {
        {"arrays of a line nested 16 deep", Drawing(deep), {}, {1000, true, "more than 1000 placements"}},
        {"turned array over the budget",
         Drawing(Block("B", Line(0)), turned(32)),
         {"B"},
         {1, false, "INSERT of block B left out: too many copies"}},
        {"turned array within it", Drawing(Block("B", Line(0)), turned(31)), {"B"}, {1, false, ""}},
    };
    for (const auto& c : cases)
    {
        TestSupport::CapturingAppender log;
        JovEntities::JovFactory document;
        AttributeInterpretorByLayer interpretor;
        JovDxfLoader loader(&document, &interpretor, false);
        loader.SetCopyBudget(1000);
        std::FILE* file = ::fmemopen(const_cast<char*>(c.dxf.data()), c.dxf.size(), "rb");
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(ReadDxfFile(file, loader), DxfReadResult::Read) << c.what;
        std::fclose(file);
        Check(c.what, log, BlockEntities(document, c.blocks), c.expected);
        if (std::string(c.what) == "turned array within it")
        {
            EXPECT_EQ(DxfTest::Flatten(document).size(), 31u * 31u) << c.what;
        }
    }
}

TEST(JovDxfLoaderNestedInserts, ASheetOfCartonsIsPlacedWhole)
{
    // A carton's outline in a block, boxed in another, arrayed 10 x 10 on a sheet 50 apart.
    const std::string dxf = Drawing(Block("CARTON", Line(0, 40)) + Block("BOXED", Insert("CARTON", 1, 1, 0)) +
                                        Block("SHEET", Insert("BOXED", 10, 10, 50)),
                                    Insert("SHEET", 1, 1, 0));
    JovEntities::JovFactory document;
    AttributeInterpretorByLayer interpretor;
    JovDxfLoader loader(&document, &interpretor, false);
    std::istringstream stream(dxf);
    DL_Dxf reader;
    ASSERT_TRUE(reader.in(stream, &loader));
    loader.Finish();
    const auto curves = DxfTest::Flatten(document);
    ASSERT_EQ(curves.size(), 100u);
    std::set<std::pair<double, double>> starts;
    for (const DxfTest::Curve& c : curves)
    {
        ASSERT_EQ(c.kind, "LINE");
        EXPECT_NEAR(c.values[2] - c.values[0], 40.0, 1e-9);
        starts.emplace(c.values[0], c.values[1]);
    }
    EXPECT_EQ(starts.size(), 100u);
    EXPECT_EQ(*starts.begin(), std::make_pair(0.0, 0.0));
    EXPECT_EQ(*starts.rbegin(), std::make_pair(450.0, 450.0));
}

namespace
{
struct FileCase
{
    const char* name;
    // 0: no topology check.
    std::size_t faces, folds;
    // Each must appear in a WARNING of the loader.
    std::vector<std::string> warnings;
};

std::size_t TopologyCount(JovEntities::JovFactory& document, std::size_t& folds)
{
    JovTools::JovVisitorTopologyBuilder builder(0.3, 0.5 * JovBasics::AngleMath::kPi / 180.0);
    document.ProcessVisitor(&builder, JovEntities::JovFilter());
    folds = builder.GetFolds().size();
    return builder.GetFaces().size();
}
} // namespace

// Drawings as die-lines carry them, written by ezdxf in each version and read through dxflib:
// what we load has the length and extent per layer that ezdxf's own flattening gives, within
// 0.01 mm, typed by layer name and by colour (BYLAYER resolved), and a tray gives its faces and
// folds.
class JovDxfLoaderVersions : public ::testing::TestWithParam<std::string>
{
};

TEST_P(JovDxfLoaderVersions, DrawingsMatchEzdxfsFlattening)
{
    TestSupport::ScopedTempDir dir;
    ASSERT_EQ(TestSupport::RunProcess(
                  {TestSupport::Python3(), JOV_TEST_DATA_DIR "/dxf_cases.py", "make", GetParam(), dir.Path().string()}),
              0);
    const FileCase cases[] = {
        {"tray_polyline", 5, 4, {}},
        {"tray_crease_block", 5, 4, {}},
        {"mirrored", 0, 0, {}},
        {"curves", 0, 0, {}},
        {"spline_block", 0, 0, {}},
        {"nested_ellipses", 0, 0, {}},
        {"paper_space", 0, 0, {"DXF 3DFACE left out: 1", "DXF SOLID left out: 2"}},
        {"inch", 0, 0, {}},
    };
    const std::map<int, int> penOfColour{{1, 1}, {2, 6}};
    const AttributeInterpretorByColour byColour({1}, {2});
    const AttributeInterpretorByLayer byLayer;
    for (const FileCase& c : cases)
    {
        const std::string dxf = (dir.Path() / (std::string(c.name) + ".dxf")).string();
        const std::string summary = (dir.Path() / (std::string(c.name) + ".txt")).string();
        if (!std::filesystem::exists(dxf))
            continue; // a kind this version cannot hold
        for (const bool fromStream : {false, true})
        {
            TestSupport::CapturingAppender log;
            JovEntities::JovFactory document;
            JovDxfLoader loader(
                &document, fromStream ? static_cast<const JovTools::JovDxfAttributeInterpretor*>(&byColour) : &byLayer,
                false);
            DL_Dxf reader;
            if (fromStream)
            {
                std::ifstream stream(dxf, std::ios::binary);
                ASSERT_TRUE(reader.in(stream, &loader)) << c.name;
            }
            else
            {
                ASSERT_TRUE(reader.in(dxf, &loader)) << c.name;
            }
            loader.Finish();
            const auto curves = DxfTest::Flatten(document);
            EXPECT_EQ(DxfTest::CompareSummary(summary, curves, 0.01, fromStream ? &penOfColour : nullptr), "")
                << c.name << (fromStream ? " by colour" : " by layer");
            // What the document draws, block references through their blocks, is all of it: the
            // drawn polylines of curves (ten points a curve) fall short of their length by far
            // less than a hundredth, a curve left out by far more.
            const double total = DxfTest::SummaryLength(summary);
            EXPECT_NEAR(DxfTest::DrawnLength(document), total, 1e-2 * total) << c.name;
            // Saved as a design and read back (layers by their numbers, single precision), it
            // holds the same curves: no spline stays in a block, whose records take lines and
            // arcs only.
            if (!fromStream)
            {
                const std::string saved = (dir.Path() / (std::string(c.name) + ".des3")).string();
                std::string error;
                ASSERT_TRUE(JovTools::JovVisitorDesSerializer::SaveDocument(document, saved, error)) << error;
                JovEntities::JovFactory reread;
                JovTools::JovDesLoader desLoader(&reread);
                deslib::DES_FileReader desReader;
                ASSERT_TRUE(desReader.ReadFile(saved, &desLoader)) << c.name;
                EXPECT_NEAR(DxfTest::CurvesLength(DxfTest::Flatten(reread)), total, 1e-3 * total)
                    << c.name << " saved and read back";
            }
            if (!fromStream)
            {
                for (const DxfTest::Curve& curve : curves)
                    EXPECT_EQ(curve.pen, curve.layer == "20" ? 6 : 1)
                        << c.name << " " << curve.kind << " on " << curve.layer;
            }
            for (const std::string& warning : c.warnings)
                EXPECT_TRUE(log.Contains(nsCLog::WARNING, "JovTools::JovDxfLoader", warning))
                    << c.name << ": " << warning;
            if (c.faces != 0)
            {
                std::size_t folds = 0;
                EXPECT_EQ(TopologyCount(document, folds), c.faces) << c.name;
                EXPECT_EQ(folds, c.folds) << c.name;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Versions, JovDxfLoaderVersions, ::testing::Values("R12", "R2000", "R2018"),
                         [](const auto& info) { return info.param; });

// Layers past the document's limit share one overflow layer and one warning; extrusions that are
// neither up nor down are read as seen from above, with one warning.
TEST(JovDxfLoaderFiles, WhatCannotBeTakenWholeIsReportedOnce)
{
    std::string entities;
    for (int i = 0; i < 300; ++i)
        entities += Groups({"0", "LINE", "8", "L" + std::to_string(i), "10", std::to_string(i), "20", "0", "11",
                            std::to_string(i), "21", "1"});
    entities += Groups({"0", "CIRCLE", "8", "10", "10", "0", "20", "0", "40", "1", "210", "1", "220", "0", "230", "0"});
    TestSupport::CapturingAppender log;
    JovEntities::JovFactory document;
    AttributeInterpretorByLayer interpretor;
    JovDxfLoader loader(&document, &interpretor, false);
    std::istringstream stream(Drawing("", entities));
    DL_Dxf reader;
    ASSERT_TRUE(reader.in(stream, &loader));
    loader.Finish();
    const auto curves = DxfTest::Flatten(document);
    ASSERT_EQ(curves.size(), 301u);
    std::set<std::string> layers;
    std::size_t overflow = 0;
    for (const DxfTest::Curve& c : curves)
    {
        layers.insert(c.layer);
        overflow += c.layer == "OVERFLOW" ? 1 : 0;
    }
    EXPECT_LE(document.GetLayers().size(), 256u);
    EXPECT_GT(overflow, 0u);
    // Every line keeps a layer: its own or the overflow layer.
    EXPECT_EQ(layers.count("<none>"), 0u);
    std::size_t warnings = 0;
    for (const auto& line : log.Lines())
        warnings += line.severity == nsCLog::WARNING ? 1 : 0;
    EXPECT_EQ(warnings, 2u);
    EXPECT_TRUE(log.Contains(nsCLog::WARNING, "JovTools::JovDxfLoader",
                             std::to_string(overflow) + " DXF layers past the limit"));
    EXPECT_TRUE(log.Contains(nsCLog::WARNING, "JovTools::JovDxfLoader", "1 DXF entities with an extrusion other than"));
}

// A large drawing of every kind a die-line carries loads with ezdxf's length on every layer.
TEST(JovDxfLoaderFiles, FiftyThousandMixedEntitiesKeepTheirLengthPerLayer)
{
    TestSupport::ScopedTempDir dir;
    const std::string dxf = (dir.Path() / "mixed.dxf").string();
    const std::string summary = (dir.Path() / "mixed.txt").string();
    ASSERT_EQ(TestSupport::RunProcess(
                  {TestSupport::Python3(), JOV_TEST_DATA_DIR "/dxf_cases.py", "mixed", "50000", dxf, summary}),
              0);
    JovEntities::JovFactory document;
    const AttributeInterpretorByLayer interpretor;
    JovDxfLoader loader(&document, &interpretor, false);
    DL_Dxf reader;
    ASSERT_TRUE(reader.in(dxf, &loader));
    loader.Finish();
    std::map<std::string, double> lengths;
    for (const DxfTest::Curve& c : DxfTest::Flatten(document))
    {
        const std::vector<Point_2> points = DxfTest::Trace(c, 64);
        for (std::size_t i = 1; i < points.size(); ++i)
            lengths[c.layer] += std::sqrt(CGAL::squared_distance(points[i - 1], points[i]));
    }
    std::ifstream in(summary);
    std::string kind, layer;
    double expected = 0.0;
    std::size_t layers = 0;
    while (in >> kind >> layer >> expected)
    {
        ++layers;
        EXPECT_NEAR(lengths[layer], expected, 1e-4 * expected) << layer;
    }
    EXPECT_EQ(layers, 2u);
    EXPECT_EQ(lengths.size(), 2u);
}

// Reading a whole file: the earlier drawing goes, kinds dxflib does not deliver are still
// counted, and a file that cannot be opened or holds nothing says so.
TEST(JovDxfReadFile, ReplacesTheDrawingAndTellsWhatTheFileGave)
{
    struct Case
    {
        const char* name;
        const char* text; // nullptr: no file
        DxfReadResult result;
        std::size_t segments;
        const char* warning;
    };
    const Case cases[] = {
        {"line",
         "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n5\n21\n0\n0\nMLINE\n8\n0\n0\nENDSEC\n0\nEOF\n",
         DxfReadResult::Read, 1, "DXF MLINE left out: 1"},
        {"empty", "", DxfReadResult::NoDrawing, 1, nullptr}, // no group: nothing touched
        {"sections", "0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n", DxfReadResult::NoDrawing, 0, nullptr},
        {"absent", nullptr, DxfReadResult::Unreadable, 1, nullptr},
    };
    for (const Case& c : cases)
    {
        TestSupport::ScopedTempDir dir;
        const std::string path = (dir.Path() / (std::string(c.name) + ".dxf")).string();
        if (c.text != nullptr)
            std::ofstream(path, std::ios::binary) << c.text;
        TestSupport::CapturingAppender log;
        JovEntities::JovFactory document;
        document.CreateNewSegment(1, nullptr, Point_2(0, 0), Point_2(0, 9));
        AttributeInterpretorByLayer interpretor;
        JovDxfLoader loader(&document, &interpretor, false);
        EXPECT_EQ(ReadDxfFile(path, loader), c.result) << c.name;
        EXPECT_EQ(DxfTest::Flatten(document).size(), c.segments) << c.name;
        if (c.warning != nullptr)
        {
            EXPECT_TRUE(log.Contains(nsCLog::WARNING, "JovTools::JovDxfLoader", c.warning)) << c.name;
        }
    }
}

// The DXF library sizes an entity's arrays by the count the entity states, before reading an item:
// a damaged count asked for 7.5 GB. Counts above the file's number of groups are lowered to it.
TEST(JovDxfReadFile, ItemCountsAboveWhatTheFileHoldsAreLowered)
{
    const std::string spline = Groups({"0", "SPLINE", "8", "10", "71", "3", "72", "937000000", "73", "4"}) +
                               Groups({"40", "0",  "40", "0", "40", "0", "40", "0",  "40", "1",  "40", "1",  "40", "1",
                                       "40", "1",  "10", "0", "20", "0", "30", "0",  "10", "10", "20", "10", "30", "0",
                                       "10", "20", "20", "0", "30", "0", "10", "30", "20", "10", "30", "0"});
    const auto lowered = [](std::string text, const std::string& from, const std::string& to) {
        return text.replace(text.find(from), from.size(), to);
    };
    const std::string file = Drawing("", spline);
    const std::string groups = std::to_string(std::count(file.begin(), file.end(), '\n') / 2);
    const struct
    {
        const char* what;
        std::string in;
        std::string out;
    } cases[] = {
        {"a spline's knot count", file, lowered(file, "\n937000000\n", "\n" + groups + "\n")},
        {"a sound spline", Drawing("", lowered(spline, "937000000", "8")),
         Drawing("", lowered(spline, "937000000", "8"))},
        {"a polyline's vertex count, with CR LF", Groups({"0", "LWPOLYLINE", "90", "2147483647\r", "0", "EOF"}),
         Groups({"0", "LWPOLYLINE", "90", "3\r", "0", "EOF"})},
        // Read as strtol reads them: leading zeros, a sign, a number past an int's range.
        {"a count with leading zeros", Groups({"0", "SPLINE", "72", "000937000", "0", "EOF"}),
         Groups({"0", "SPLINE", "72", "3", "0", "EOF"})},
        {"a signed count", Groups({"0", "SPLINE", "72", "+937000", "0", "EOF"}),
         Groups({"0", "SPLINE", "72", "3", "0", "EOF"})},
        // The library reads these as the lowest int, and its item check wrapped on it.
        {"a count read as the lowest int", Groups({"0", "SPLINE", "72", "2147483648", "0", "EOF"}),
         Groups({"0", "SPLINE", "72", "-1", "0", "EOF"})},
        {"the lowest int itself", Groups({"0", "LWPOLYLINE", "90", "-2147483648", "0", "EOF"}),
         Groups({"0", "LWPOLYLINE", "90", "-1", "0", "EOF"})},
        {"a count an int cannot hold, read as another negative",
         Groups({"0", "SPLINE", "72", "4294967295", "0", "EOF"}),
         Groups({"0", "SPLINE", "72", "4294967295", "0", "EOF"})},
        {"the same code in a text is no count", Groups({"0", "TEXT", "72", "999999", "0", "EOF"}),
         Groups({"0", "TEXT", "72", "999999", "0", "EOF"})},
        // A line that starts with a NUL is no code to the library: the one before it stays.
        {"after a code line the library skips",
         Groups({"0", "SPLINE", "330", "17", std::string("\0d100", 5), "AcDbEnt", "72", "937000000", "0", "EOF"}),
         Groups({"0", "SPLINE", "330", "17", std::string("\0d100", 5), "AcDbEnt", "72", "5", "0", "EOF"})},
        {"a spline begun by code 9", Groups({"0", "TOLJ", "9", "SPLINE", "72", "937000000", "0", "EOF"}),
         Groups({"0", "TOLJ", "9", "SPLINE", "72", "4", "0", "EOF"})},
        // A value line that starts with a NUL leaves the count before it to the next code as well.
        {"a count kept for the next group, lowered once",
         Groups({"0", "SPLINE", "72", "937000000", "73", std::string("\0x", 2), "0", "EOF"}),
         Groups({"0", "SPLINE", "72", "4", "73", std::string("\0x", 2), "0", "EOF"})},
        // The library reads a line longer than its buffer in parts: the 1 500 characters are two
        // reads, so "72" comes as a value and "937000000" as a code.
        {"a long line shifts the pairs",
         Groups({"0", "SPLINE", "999", std::string(1500, 'c'), "72", "937000000", "0", "EOF"}),
         Groups({"0", "SPLINE", "999", std::string(1500, 'c'), "72", "937000000", "0", "EOF"})},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JovTools::BoundDxfCounts(c.in), c.out) << c.what;

    // The damaged splines still read, with the rest of the file. dxflib takes an item while its
    // index is below the count less one: for a count it reads as the lowest int, that wrapped, and
    // it stored the knots through an array it never made.
    for (const std::string& damaged :
         {spline, lowered(spline, "937000000", "2147483648"), lowered(spline, "937000000", "-2147483648")})
    {
        JovEntities::JovFactory document;
        AttributeInterpretorByLayer interpretor;
        JovDxfLoader loader(&document, &interpretor, false);
        const std::string text = Drawing("", damaged + Line(0, 5));
        std::FILE* in = ::fmemopen(const_cast<char*>(text.data()), text.size(), "rb");
        ASSERT_NE(in, nullptr);
        EXPECT_EQ(ReadDxfFile(in, loader), DxfReadResult::Read) << damaged;
        std::fclose(in);
        EXPECT_EQ(loader.GetNoEntitiesRead(), 2u) << damaged;
    }
}

// The block drawings the 2D program's import is measured with (JovGEOM's dxf_block_cases.py: blocks
// plain, nested, mirrored in x and in y, stretched, turned; bulges, near-full arcs, curves and
// layer 0 inside blocks, in R12, R2000 and R2007) load here too with ezdxf's length and box per
// layer.
TEST(JovDxfLoaderFiles, BlockDrawingsOfThe2DTableMatchEzdxfsFlattening)
{
    TestSupport::ScopedTempDir dir;
    ASSERT_EQ(
        TestSupport::RunProcess({TestSupport::Python3(), JOV_SOURCE_DIR "/JovGEOM/Files/tests/data/dxf_block_cases.py",
                                 dir.Path().string()}),
        0)
        << "ezdxf (scripts/setup: python3-ezdxf) wrote no drawings";
    const AttributeInterpretorByLayer byLayer;
    int drawings = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
    {
        if (entry.path().extension() != ".dxf")
            continue;
        ++drawings;
        const std::string name = entry.path().stem().string();
        JovEntities::JovFactory document;
        JovDxfLoader loader(&document, &byLayer, false);
        DL_Dxf reader;
        ASSERT_TRUE(reader.in(entry.path().string(), &loader)) << name;
        loader.Finish();
        const std::string summary = (dir.Path() / (name + ".txt")).string();
        EXPECT_EQ(DxfTest::CompareSummary(summary, DxfTest::Flatten(document), 0.01), "") << name;
    }
    EXPECT_EQ(drawings, 29);
}
