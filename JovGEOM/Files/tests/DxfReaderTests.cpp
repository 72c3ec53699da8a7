// The DXF reader on both its routes, against what ezdxf reads from the files it wrote, and the
// tokenizer and layer map rules on small hand-made files.

#include <ImportFixture.h>

#include <Compound/CBddCote.h>
#include <Compound/CBddNurbs.h>
#include <Compound/CBddSousDessin.h>
#include <Compound/LineStatistics.h>
#include <Compound/StructureEntities.h>
#include <Database/CBddArc.h>
#include <Database/CBddEllipse.h>
#include <Database/CBddSeg.h>
#include <Database/CBddText.h>
#include <Database/CSuperBase.h>
#include <Files/DxfReader.h>
#include <Files/CFicDes99.h>
#include <Files/FilePreview.h>
#include <Files/GestFic.h>
#include <Files/ImportBuffer.h>
#include <Files/TextImporters.h>
#include <Files/V8Drawing.h>
#include <Framework/CMemFile.h>
#include <Geometry/MathFunctions.h>
#include <Output/CEG.h>
#include <Database/CurrentBase.h>
#include <Edit/ExplodeCommands.h>
#include <Profile/CProfile.h>
#include <Services/MessageBox.h>
#include <TestSupport/LimitedWrite.h>
#include <TestSupport/RunProcess.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace
{
struct Expected
{
    std::string kind;
    std::vector<double> v;
    std::string text;
    bool conversionOnly = false;
    bool directOnly = false;
};

std::vector<Expected> LoadExpected(const fs::path& path)
{
    std::vector<Expected> out;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line))
    {
        if (line.empty())
            continue;
        Expected e;
        e.conversionOnly = line[0] == '*';
        e.directOnly = line[0] == '!';
        if (e.conversionOnly || e.directOnly)
            line.erase(0, 1);
        std::istringstream words(line);
        words >> e.kind;
        if (e.kind == "TEXT" || e.kind == "BLOCK" || e.kind == "INSERT")
        {
            std::string word;
            std::vector<std::string> all;
            while (words >> word)
                all.push_back(word);
            std::size_t numbers = e.kind == "TEXT" ? 4 : 0;
            if (e.kind != "TEXT")
                e.text = all.empty() ? "" : all[0];
            for (std::size_t i = e.kind == "TEXT" ? 0 : 1; i < all.size() && (e.kind != "TEXT" || i < numbers); ++i)
                e.v.push_back(std::atof(all[i].c_str()));
            if (e.kind == "TEXT")
            {
                // The text is what follows the fifth word and its blank.
                std::size_t at = 0;
                for (int word = 0; word < 5; ++word)
                    at = line.find(' ', at) + 1;
                e.text = line.substr(at);
            }
        }
        else
        {
            std::string word;
            while (words >> word)
                if (word != ";")
                    e.v.push_back(std::atof(word.c_str()));
        }
        out.push_back(e);
    }
    return out;
}

bool Close(double a, double b, double tolerance = 2e-3) { return std::fabs(a - b) <= tolerance; }
bool CloseAngle(double a, double b)
{
    const double d = std::fmod(std::fabs(a - b), 360.0);
    return d < 0.01 || d > 359.99;
}

// Whether entity e is what x says, in drawing units (file units times scale).
bool Matches(CBdd* e, const Expected& x, double scale)
{
    const std::vector<double>& v = x.v;
    auto s = [&](std::size_t i) { return v[i] * scale; };
    if (x.kind == "SEG")
    {
        auto* seg = dynamic_cast<CBddSeg*>(e);
        if (!seg)
            return false;
        float x1, y1, x2, y2;
        SegmentEndsFromMiddle(seg->GetX(), seg->GetY(), seg->GetAngle(), seg->GetRadius(), &x1, &y1, &x2, &y2);
        return (Close(x1, s(0)) && Close(y1, s(1)) && Close(x2, s(2)) && Close(y2, s(3))) ||
               (Close(x1, s(2)) && Close(y1, s(3)) && Close(x2, s(0)) && Close(y2, s(1)));
    }
    if (x.kind == "ARC")
    {
        auto* arc = dynamic_cast<CBddArc*>(e);
        return arc && Close(arc->GetX(), s(0)) && Close(arc->GetY(), s(1)) && Close(arc->GetRadius(), s(2)) &&
               (v[4] == 360.0 || CloseAngle(arc->GetAngle(), v[3])) && Close(arc->GetSweepAngle(), v[4], 0.01);
    }
    if (x.kind == "TEXT")
    {
        auto* text = dynamic_cast<CBddText*>(e);
        return text && Close(text->GetX(), s(0)) && Close(text->GetY(), s(1)) && Close(text->GetRadius(), s(2)) &&
               text->GetOption1() == static_cast<int>(v[3]) && text->GetText() == x.text;
    }
    if (x.kind == "NURBS" || x.kind == "FIT")
    {
        auto* curve = dynamic_cast<CBddNurbs*>(e);
        if (!curve)
            return false;
        std::vector<CJovPoint> points;
        std::vector<double> weights;
        curve->GetControlPoints(points, weights);
        const bool fit = x.kind == "FIT";
        const auto n = static_cast<std::size_t>(v[fit ? 0 : 1]);
        if (points.size() != n || (!fit && curve->GetDegree() != static_cast<int>(v[0])))
            return false;
        const std::size_t stride = fit ? 2 : 3;
        const std::size_t first = fit ? 1 : 2;
        for (std::size_t i = 0; i < n; ++i)
            if (!Close(points[i].GetX(), s(first + stride * i)) ||
                !Close(points[i].GetY(), s(first + stride * i + 1)) ||
                (!fit && !Close(weights[i], v[first + stride * i + 2])))
                return false;
        if (fit)
            return true;
        const std::vector<double>& knots = curve->GetKnots();
        const std::size_t k0 = first + stride * n;
        if (knots.size() != v.size() - k0)
            return false;
        for (std::size_t i = 0; i < knots.size(); ++i)
            if (!Close(knots[i], v[k0 + i], 1e-5))
                return false;
        return true;
    }
    if (x.kind == "FACET")
    {
        auto* facet = dynamic_cast<CBddIACELFacet*>(e);
        if (!facet)
            return false;
        const CListNoeud& nodes = facet->GetNodes();
        if (nodes.GetCount() != static_cast<int32_t>(v[0]))
            return false;
        CListNoeud copy = nodes;
        for (int32_t k = 1; k <= copy.GetCount(); ++k)
        {
            const CNoeud& node = copy[k];
            const std::size_t at = 1 + 3 * static_cast<std::size_t>(k - 1);
            if (!Close(node.GetX(), s(at)) || !Close(node.GetY(), s(at + 1)) || !Close(node.GetZ(), s(at + 2)))
                return false;
        }
        return facet->GetType() == CBddIACELFacet::kType;
    }
    if (x.kind == "ELLIPSE")
    {
        auto* ellipse = dynamic_cast<CBddEllipse*>(e);
        return ellipse && Close(ellipse->GetX(), s(0)) && Close(ellipse->GetY(), s(1)) &&
               Close(ellipse->GetRadius(), s(2)) && CloseAngle(ellipse->GetAngle(), v[3]) &&
               Close(ellipse->GetAxisRatio(), v[4]) && CloseAngle(ellipse->GetStartAngle(), v[5]) &&
               Close(ellipse->GetSweepAngle(), v[6], 0.01);
    }
    if (x.kind == "DIM")
    {
        auto* dim = dynamic_cast<CBddCoteDistance*>(e);
        return dim && Close(dim->GetX(), s(0)) && Close(dim->GetY(), s(1)) && Close(dim->GetRadius(), s(2));
    }
    return false;
}

// Distance of (x, y) from the polyline of pairs.
double DistanceToPolyline(double x, double y, const std::vector<double>& v)
{
    double best = 1e30;
    for (std::size_t i = 1; i + 3 < v.size(); i += 2)
    {
        const double ax = v[i], ay = v[i + 1], bx = v[i + 2], by = v[i + 3];
        const double dx = bx - ax, dy = by - ay;
        const double len = dx * dx + dy * dy;
        double t = len > 0 ? ((x - ax) * dx + (y - ay) * dy) / len : 0.0;
        t = std::max(0.0, std::min(1.0, t));
        best = std::min(best, std::hypot(x - (ax + t * dx), y - (ay + t * dy)));
    }
    return best;
}

// Length and box of what one layer (one line type on our side) holds.
struct Drawn
{
    double length = 0.0;
    double box[4] = {1e300, 1e300, -1e300, -1e300};
};
using DrawnByLayer = std::map<std::string, Drawn>;

// The summaries dxf_block_cases.py wrote, by drawing.
std::map<std::string, DrawnByLayer> LoadCaseSummaries(const std::string& path)
{
    std::map<std::string, DrawnByLayer> out;
    std::ifstream in(path);
    std::string word, current;
    while (in >> word)
    {
        if (word == "CASE")
            in >> current;
        else if (word == "LAYER")
        {
            std::string layer;
            Drawn d;
            in >> layer >> d.length >> d.box[0] >> d.box[1] >> d.box[2] >> d.box[3];
            out[current][layer] = d;
        }
    }
    return out;
}

// What base draws, by the layer its line type came from, every sub-drawing opened as the
// program opens an imported DXF.
DrawnByLayer MeasureDrawing(CSuperBase& base)
{
    ExplodeNestedSubDrawings(&base);
    DrawnByLayer out;
    for (int32_t key = 1; key <= base.GetCount(); ++key)
    {
        CBdd* e = base.GetEntityAt(key);
        if (!e || e->IsErased() || e->IsHidden())
            continue;
        const double length = OutlineLength(e);
        if (length <= 0.0)
            continue;
        Drawn& d = out[e->GetLineType() == LineTypes::Cut      ? "CUT"
                       : e->GetLineType() == LineTypes::Crease ? "CREASE"
                                                               : "?"];
        d.length += length;
        float own[4];
        ResetBoundingBox(own);
        e->UpdateExtents(nullptr, own);
        for (int i = 0; i < 2; ++i)
        {
            d.box[i] = std::min<double>(d.box[i], own[i]);
            d.box[i + 2] = std::max<double>(d.box[i + 2], own[i + 2]);
        }
    }
    return out;
}

// Empty when every layer has ezdxf's length within 0.1 % and its box; else what differs.
std::string CompareDrawn(const DrawnByLayer& expected, const DrawnByLayer& actual)
{
    std::ostringstream why;
    for (const auto& [layer, x] : expected)
    {
        const auto found = actual.find(layer);
        if (found == actual.end())
        {
            why << layer << " missing (" << x.length << " mm); ";
            continue;
        }
        const Drawn& a = found->second;
        if (std::fabs(a.length - x.length) > 1e-3 * x.length + 1e-3)
            why << layer << " length " << a.length << " against " << x.length << "; ";
        for (int i = 0; i < 4; ++i)
            if (std::fabs(a.box[i] - x.box[i]) > 0.02)
            {
                why << layer << " box " << a.box[0] << " " << a.box[1] << " " << a.box[2] << " " << a.box[3]
                    << " against " << x.box[0] << " " << x.box[1] << " " << x.box[2] << " " << x.box[3] << "; ";
                break;
            }
    }
    for (const auto& [layer, a] : actual)
        if (!expected.count(layer))
            why << "unexpected " << layer << " (" << a.length << " mm); ";
    return why.str();
}

// Keeps the texts of the boxes asked.
class KeptMessages : public MessageBoxAnswerer
{
public:
    KeptMessages() : m_previous(GetMessageBoxAnswerer()) { SetMessageBoxAnswerer(this); }
    ~KeptMessages() override { SetMessageBoxAnswerer(m_previous); }
    int32_t Answer(const MessageBoxRequest& request) override
    {
        texts.push_back(request.text);
        return DefaultAnswer(request.style);
    }
    std::vector<std::string> texts;

private:
    MessageBoxAnswerer* m_previous;
};

class DxfReaderTest : public ImportWorkFolderTest
{
protected:
    static void SetUpTestSuite()
    {
        fixtures = new TestSupport::ScopedTempDir();
        // The oracle is part of the test: without ezdxf the test fails.
        ran = TestSupport::RunProcess(
            {TestSupport::Python3(), JOV_TEST_DATA_DIR "/dxf_fixtures.py", fixtures->Path().string()});
    }
    static void TearDownTestSuite()
    {
        delete fixtures;
        fixtures = nullptr;
    }

    DxfReaderTest()
    {
        InstallV8DrawingRoutes();
        InstallDxfRoutes();
    }
    ~DxfReaderTest() override { GestFicDeleteBlockBuffers(); }
    void SetUp() override { ASSERT_EQ(ran, 0) << "ezdxf (scripts/setup: python3-ezdxf) wrote no fixtures"; }

    static std::string Fixture(const std::string& name) { return (fixtures->Path() / name).string(); }
    std::string Input(const std::string& name, const std::string& text)
    {
        const fs::path path = dir.Path() / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    std::vector<CBdd*> Entities(CSuperBase& base) const
    {
        std::vector<CBdd*> out;
        for (int32_t key = 1; key <= base.GetCount(); ++key)
            if (CBdd* e = base.GetEntityAt(key))
                out.push_back(e);
        return out;
    }

    // Every expected primitive is one entity of base, and no other segment, arc, text, curve,
    // facet or dimension stands there; on the conversion route curves arrive as segments on
    // ezdxf's flattening.
    void ExpectSame(CSuperBase& base, const std::vector<Expected>& expected, bool conversion, double scale = 1.0)
    {
        std::vector<CBdd*> left = Entities(base);
        std::vector<const Expected*> polylines;
        for (const Expected& x : expected)
        {
            if (x.kind == "POLY")
            {
                if (conversion)
                    polylines.push_back(&x);
                continue;
            }
            if ((x.conversionOnly && !conversion) || (x.directOnly && conversion) ||
                (conversion && (x.kind == "NURBS" || x.kind == "FIT")) || x.kind == "BLOCK" || x.kind == "ENDBLK" ||
                x.kind == "INSERT")
                continue;
            Expected wanted = x;
            // The buffer's text records hold 80 bytes.
            if (conversion && wanted.text.size() > 80 && wanted.kind == "TEXT")
                wanted.text.resize(80);
            auto it = std::find_if(left.begin(), left.end(), [&](CBdd* e) { return Matches(e, wanted, scale); });
            if (it == left.end())
            {
                ADD_FAILURE() << "missing " << x.kind << " " << (x.v.empty() ? 0 : x.v[0]) << " "
                              << (x.v.size() > 1 ? x.v[1] : 0) << " " << x.text;
                continue;
            }
            left.erase(it);
        }
        for (CBdd* e : left)
        {
            if (auto* seg = dynamic_cast<CBddSeg*>(e); seg && !polylines.empty())
            {
                float x1, y1, x2, y2;
                SegmentEndsFromMiddle(seg->GetX(), seg->GetY(), seg->GetAngle(), seg->GetRadius(), &x1, &y1, &x2, &y2);
                bool on = false;
                for (const Expected* p : polylines)
                    on = on || (DistanceToPolyline(x1 / scale, y1 / scale, p->v) < 0.01 &&
                                DistanceToPolyline(x2 / scale, y2 / scale, p->v) < 0.01);
                EXPECT_TRUE(on) << "segment off every curve at " << x1 << " " << y1;
                continue;
            }
            const bool counted = dynamic_cast<CBddSeg*>(e) || dynamic_cast<CBddArc*>(e) ||
                                 dynamic_cast<CBddEllipse*>(e) || dynamic_cast<CBddText*>(e) ||
                                 dynamic_cast<CBddNurbs*>(e) || dynamic_cast<CBddIACELFacet*>(e) ||
                                 dynamic_cast<CBddCoteDistance*>(e);
            EXPECT_FALSE(counted) << "unexpected entity of type " << e->GetType() << " at " << e->GetX() << " "
                                  << e->GetY();
        }
    }

    std::vector<v8::Record> Records(const std::string& path) const
    {
        const std::string bytes = TestSupport::FileBytes(path);
        std::vector<v8::Record> records;
        for (std::size_t at = 0; at + v8::kRecordSize <= bytes.size(); at += v8::kRecordSize)
            records.push_back(v8::DecodeRecord(reinterpret_cast<const uint8_t*>(bytes.data() + at)));
        return records;
    }

    static inline TestSupport::ScopedTempDir* fixtures = nullptr;
    static inline int ran = -1;
};

// Every kind of entity the direct route knows, read as ezdxf reads it: bulges of both polyline
// kinds, closed by bit 0, splines from their own control points and weights or their fit points,
// texts by alignment, dimensions by kind, facets, ellipses, SOLID outlines; XLINE and RAY give
// nothing.
TEST_F(DxfReaderTest, DirectRouteReadsWhatEzdxfReads)
{
    ASSERT_EQ(DxfReadDirect(Fixture("shapes.dxf"), 1, 1.0f), 1);
    ExpectSame(db, LoadExpected(Fixture("shapes.txt")), false);
}

TEST_F(DxfReaderTest, DirectRouteScalesLengthsNotAngles)
{
    ASSERT_EQ(DxfReadDirect(Fixture("shapes.dxf"), 1, 25.4f), 1);
    ExpectSame(db, LoadExpected(Fixture("shapes.txt")), false, 25.4);
}

// A 2000-vertex polyline, a 150-point spline, a 300-character text on a 120-character layer.
TEST_F(DxfReaderTest, LongEntitiesImportWhole)
{
    ASSERT_EQ(DxfReadDirect(Fixture("long.dxf"), 1, 1.0f), 1);
    ExpectSame(db, LoadExpected(Fixture("long.txt")), false);
    EXPECT_EQ(db.GetCount(), 1999 + 2);
}

// The conversion route through the buffer and the V8 reader gives the same drawing, curves as
// segments on them.
TEST_F(DxfReaderTest, ConversionRouteReadsWhatEzdxfReads)
{
    for (const char* name : {"shapes", "long"})
    {
        SCOPED_TRACE(name);
        CSuperBase back;
        ASSERT_EQ(DxfConvert(Fixture(std::string(name) + ".dxf"), 1, 1.0f), 1);
        GestBddDetachBase();
        GestBddAttachBase(&back);
        ASSERT_EQ(GestFicRead(ImportBufferPath(), nullptr), 1);
        GestBddDetachBase();
        GestBddAttachBase(&db);
        ExpectSame(back, LoadExpected(Fixture(std::string(name) + ".txt")), true);
    }
}

// Blocks become block files in their own coordinates, each INSERT a sub-drawing record naming
// the file as it is on disk; the drawing being imported into is not touched by the blocks.
TEST_F(DxfReaderTest, ConversionRouteWritesBlocksAndInsertions)
{
    std::vector<Expected> expected = LoadExpected(Fixture("blocks.txt"));
    ASSERT_EQ(DxfConvert(Fixture("blocks.dxf"), 1, 1.0f), 1);
    EXPECT_EQ(db.GetCount(), 0);
    // Block k's expectations, moved to its base point.
    std::vector<std::vector<Expected>> blocks;
    std::vector<std::string> names;
    std::vector<Expected> inserts;
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        if (expected[i].kind == "BLOCK")
        {
            names.push_back(expected[i].text);
            blocks.emplace_back();
            const double bx = expected[i].v[0], by = expected[i].v[1];
            for (++i; expected[i].kind != "ENDBLK"; ++i)
            {
                Expected x = expected[i];
                x.conversionOnly = false;
                if (x.kind == "INSERT")
                {
                    inserts.push_back(x);
                    continue;
                }
                for (std::size_t k = 0; k < (x.kind == "SEG" ? 4u : 2u); k += 2)
                {
                    x.v[k] -= bx;
                    x.v[k + 1] -= by;
                }
                blocks.back().push_back(x);
            }
        }
        else if (expected[i].kind == "INSERT")
            inserts.push_back(expected[i]);
    }
    ASSERT_EQ(blocks.size(), 2u);
    for (std::size_t k = 0; k < blocks.size(); ++k)
    {
        SCOPED_TRACE(names[k]);
        const std::string file = BlockBufferPath(static_cast<int32_t>(k + 1), ".DES");
        ASSERT_TRUE(fs::exists(file));
        CSuperBase block;
        GestBddDetachBase();
        GestBddAttachBase(&block);
        EXPECT_EQ(GestFicRead(file, nullptr), 1);
        GestBddDetachBase();
        GestBddAttachBase(&db);
        ExpectSame(block, blocks[k], true);
    }
    // OUT inserted plain is a sub-drawing record of the main buffer; mirrored and stretched, no
    // sub-drawing can hold it: its entities are written in its place.
    std::vector<v8::Record> main;
    const std::vector<v8::Record> records = Records(ImportBufferPath());
    for (std::size_t i = 2; i < records.size(); ++i)
        if (records[i].kind == 1001)
            main.push_back(records[i]);
    ASSERT_EQ(main.size(), 1u);
    ASSERT_EQ(inserts.size(), 3u);
    const Expected& plain = inserts[2];
    EXPECT_FLOAT_EQ(main[0].value[0], static_cast<float>(plain.v[0]));
    EXPECT_FLOAT_EQ(main[0].value[1], static_cast<float>(plain.v[1]));
    EXPECT_FLOAT_EQ(main[0].value[2], static_cast<float>(plain.v[4]));
    EXPECT_FLOAT_EQ(main[0].value[4], static_cast<float>(plain.v[3]));
}

// The dispatcher's DXF route takes the route the preferences choose and leaves no block file
// behind; both routes give the same drawing, blocks placed.
TEST_F(DxfReaderTest, DispatcherRouteFollowsThePreference)
{
    const fs::path copy = dir.Path() / "drawing.dxf";
    fs::copy_file(Fixture("blocks.dxf"), copy);
    std::vector<DrawnByLayer> drawn;
    for (const int32_t convType : {1, 0})
    {
        SCOPED_TRACE(convType);
        profile.WriteProfileInt("Preferences", "DXFConvType", convType);
        BddTermine();
        ASSERT_EQ(GestFicRead(copy.string(), nullptr), 1);
        drawn.push_back(MeasureDrawing(db));
        // This process's block files: the name of block 1 without its number.
        const fs::path first = BlockBufferPath(1, "");
        const std::string prefix = first.filename().string().substr(0, first.filename().string().size() - 1);
        for (const auto& entry : fs::directory_iterator(first.parent_path()))
            EXPECT_NE(entry.path().filename().string().rfind(prefix, 0), 0u) << entry.path();
    }
    EXPECT_GT(drawn[0].size(), 0u);
    EXPECT_EQ(CompareDrawn(drawn[0], drawn[1]), "");
    EXPECT_EQ(GestFicRead((dir.Path() / "missing.dxf").string(), nullptr), 0);
}

// A block defined between two ENTITIES sections leaves the main buffer's texts their numbers.
TEST_F(DxfReaderTest, BlockBetweenEntitySectionsKeepsTheTexts)
{
    auto text = [](const char* t) { return std::string("0\nTEXT\n40\n2\n1\n") + t + "\n"; };
    const std::string file = "0\nSECTION\n2\nENTITIES\n" + text("A") +
                             "0\nENDSEC\n0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nB\n" + text("B1") + text("B2") +
                             "0\nENDBLK\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" + text("C") + "0\nENDSEC\n0\nEOF\n";
    ASSERT_EQ(DxfConvert(Input("sections.dxf", file), 1, 1.0f), 1);
    ASSERT_EQ(GestFicRead(ImportBufferPath(), nullptr), 1);
    std::vector<std::string> texts;
    for (CBdd* e : Entities(db))
        if (auto* t = dynamic_cast<CBddText*>(e))
            texts.push_back(t->GetText());
    EXPECT_EQ(texts, (std::vector<std::string>{"A", "C"}));
}

// Tokenizer, layer map and entity rules on hand-made groups.
TEST_F(DxfReaderTest, GroupAndMapRules)
{
    std::ofstream(base / "dxfjovc.jov") << "C7\n6\n15\nC1\n5\n16\n";
    const std::string head = "0\nSECTION\n2\nENTITIES\n";
    struct Case
    {
        const char* what;
        std::string body;
        int32_t byLayer;
        int count;
        int lineType;
        int layer;
    };
    const Case cases[] = {
        {"blank code lines and an empty line are group 0; 10.9 is 10",
         "  0\nLINE\n10.9\n1\n20\n2\n11\n3\n21\n4\n\nLINE\n10\n0\n20\n0\n11\n1\n21\n0\n0\nEOF\n", 1, 2, 1, 1},
        {"3DLINE is a line, XLINE and RAY nothing",
         "0\n3DLINE\n10\n0\n20\n0\n11\n5\n21\n0\n0\nXLINE\n10\n0\n20\n0\n11\n1\n21\n0\n0\nRAY\n0\nEOF\n", 1, 1, 1, 1},
        {"colour 7 finds C7, layer 15 gives 14", "0\nLINE\n62\n7\n10\n0\n20\n0\n11\n1\n21\n0\n0\nEOF\n", 0, 1, 6, 14},
        {"no group 62 keeps the previous colour; layer 16 gives 1", "0\nLINE\n62\n1\n11\n1\n0\nLINE\n11\n2\n0\nEOF\n",
         0, 2, 5, 1},
        {"an unmapped colour is line type 1, layer 1", "0\nLINE\n62\n3\n11\n1\n0\nEOF\n", 0, 1, 1, 1},
        {"the last line needs no line end", "0\nLINE\n11\n1\n0\nEOF", 1, 1, 1, 1},
        {"a file cut inside an entity keeps the entities before it", "0\nLINE\n11\n1\n0\nLINE\n11\n2\n21", 1, 1, 1, 1},
        {"nothing past ENDSEC is read", "0\nENDSEC\n0\nLINE\n11\n1\n0\nEOF\n", 1, 0, 1, 1},
        {"a negative control count drops the spline",
         "0\nSPLINE\n71\n1\n73\n-2\n10\n0\n20\n0\n10\n1\n20\n0\n40\n0\n40\n0\n40\n1\n40\n1\n0\nEOF\n", 1, 0, 1, 1},
        {"knots that do not fit the control points leave only the fit points",
         "0\nSPLINE\n71\n3\n40\n0\n10\n0\n20\n0\n10\n1\n20\n0\n11\n0\n21\n0\n11\n2\n21\n2\n0\nEOF\n", 1, 1, 1, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        BddTermine();
        ASSERT_EQ(DxfReadDirect(Input("rules.dxf", head + c.body), c.byLayer, 1.0f), 1);
        ASSERT_EQ(db.GetCount(), c.count);
        if (c.count)
        {
            CBdd* last = db.GetEntityAt(db.GetCount());
            EXPECT_EQ(last->GetLineType(), c.lineType);
            EXPECT_EQ(last->GetLayer(), c.layer);
        }
    }
    EXPECT_EQ(DxfReadDirect((dir.Path() / "missing.dxf").string(), 1, 1.0f), 0);
    EXPECT_EQ(DxfConvert((dir.Path() / "missing.dxf").string(), 1, 1.0f), 0);
}

// The mapping file is kept from read to read: every change to it must still show at the next
// read, an edit of the same length written at once included.
TEST_F(DxfReaderTest, EachReadSeesTheMappingFileAsItIsNow)
{
    const std::string line = Input("map.dxf", "0\nSECTION\n2\nENTITIES\n0\nLINE\n62\n7\n11\n1\n0\nEOF\n");
    struct Case
    {
        const char* what;
        const char* mapping; // null: no mapping file
        int lineType;
        int layer;
    };
    const Case cases[] = {
        {"the first map", "C7\n6\n13\n", 6, 13},        {"the same length, other values", "C7\n5\n12\n", 5, 12},
        {"the same bytes again", "C7\n5\n12\n", 5, 12}, {"a longer file", "C1\n2\n3\nC7\n4\n11\n", 4, 11},
        {"no file: the defaults", nullptr, 1, 1},       {"the first map back", "C7\n6\n13\n", 6, 13},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::error_code ec;
        fs::remove(base / "dxfjovc.jov", ec);
        if (c.mapping)
            std::ofstream(base / "dxfjovc.jov", std::ios::binary) << c.mapping;
        BddTermine();
        ASSERT_EQ(DxfReadDirect(line, 0, 1.0f), 1);
        ASSERT_EQ(db.GetCount(), 1);
        EXPECT_EQ(db.GetEntityAt(1)->GetLineType(), c.lineType);
        EXPECT_EQ(db.GetEntityAt(1)->GetLayer(), c.layer);
    }
}

// Bulge arcs: a half circle each way, a bulge too small for an arc, one just large enough, and a
// small arc in inches whose centre the absolute tolerance could not tell.
TEST_F(DxfReaderTest, BulgeArcs)
{
    struct Case
    {
        float x2, bulge;
        bool arc;
        float cx, cy, radius, start, sweep;
    };
    const Case cases[] = {
        {10.0f, 1.0f, true, 5.0f, 0.0f, 5.0f, 180.0f, 180.0f},
        {10.0f, -1.0f, true, 5.0f, 0.0f, 5.0f, 0.0f, 180.0f},
        {10.0f, 0.00001f, false, 0, 0, 0, 0, 0},
        {10.0f, 0.0001f, true, 5.0f, 25000.0f, 25000.0f, 269.98854f, 0.0229183f},
        {0.05f, -0.25f, true, 0.025f, -0.046875f, 0.053125f, 61.9275f, 56.1450f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.bulge);
        BddTermine();
        std::ostringstream body;
        body << "0\nSECTION\n2\nENTITIES\n0\nPOLYLINE\n70\n0\n0\nVERTEX\n10\n0\n20\n0\n42\n"
             << c.bulge << "\n0\nVERTEX\n10\n"
             << c.x2 << "\n20\n0\n0\nSEQEND\n0\nEOF\n";
        ASSERT_EQ(DxfReadDirect(Input("bulge.dxf", body.str()), 1, 1.0f), 1);
        ASSERT_EQ(db.GetCount(), 1);
        CBdd* e = db.GetEntityAt(1);
        auto* arc = dynamic_cast<CBddArc*>(e);
        ASSERT_EQ(arc != nullptr, c.arc);
        if (!arc)
            continue;
        const float tolerance = 1e-3f * c.radius;
        EXPECT_NEAR(arc->GetX(), c.cx, tolerance);
        EXPECT_NEAR(arc->GetY(), c.cy, tolerance);
        EXPECT_NEAR(arc->GetRadius(), c.radius, tolerance);
        EXPECT_NEAR(arc->GetAngle(), c.start, 0.01f);
        EXPECT_NEAR(arc->GetSweepAngle(), c.sweep, 0.001f);
    }
}
// The preview lists what the drawing's entities use, by layer or by colour, each once with its
// mapping, and reads the work DXF by either route.
TEST_F(DxfReaderTest, PreviewListsLayersAndReads)
{
    std::string work;
    int32_t kind = -1;
    EXPECT_EQ(GestFicConvertForPreview(Input("notes.txt", "x"), work, kind), 0);
    EXPECT_EQ(GestFicConvertForPreview("no extension", work, kind), 0);
    ASSERT_EQ(GestFicConvertForPreview(Fixture("layers.dxf"), work, kind), 1);
    EXPECT_EQ(kind, PreviewDxfByLayer);
    ASSERT_TRUE(fs::exists(work));
    std::set<std::string> layers;
    std::set<std::string> colours;
    std::ifstream expected(Fixture("layers.txt"));
    for (std::string line; std::getline(expected, line);)
        (line.rfind("LAYER ", 0) == 0 ? layers : colours)
            .insert(line.rfind("LAYER ", 0) == 0 ? line.substr(6) : "C" + line.substr(7));
    const DxfMapping table = {{"0", {6, 3}}, {"C7", {5, 2}}};
    for (const int32_t mode : {1, 4})
    {
        DxfMapping listing;
        ASSERT_EQ(GestFicListDxfLayers(work, mode, table, listing), 1);
        std::set<std::string> keys;
        for (const auto& [key, mapping] : listing)
            keys.insert(key);
        EXPECT_EQ(keys, mode == 1 ? layers : colours);
        const std::string mapped = mode == 1 ? "0" : "C7";
        const std::string unmapped = mode == 1 ? "CUT" : "C1";
        EXPECT_EQ(listing[mapped], table.at(mapped));
        EXPECT_EQ(listing[unmapped], (std::pair<int32_t, int8_t>(1, 0)));
    }
    DxfMapping none;
    EXPECT_EQ(GestFicListDxfLayers((dir.Path() / "missing.dxf").string(), 1, table, none), 0);

    ASSERT_EQ(GestFicConvertForPreview(Fixture("shapes.dxf"), work, kind), 1);
    for (const int32_t convType : {1, 0})
    {
        SCOPED_TRACE(convType);
        profile.WriteProfileInt("Preferences", "DXFConvType", convType);
        CSuperBase preview;
        GestBddDetachBase();
        GestBddAttachBase(&preview);
        EXPECT_EQ(GestFicReadPreviewDxf(work, kind), 1);
        GestBddDetachBase();
        GestBddAttachBase(&db);
        ExpectSame(preview, LoadExpected(Fixture("shapes.txt")), convType == 0);
    }
}

// A 72 point line in an EPS and a PDF that Ghostscript made imports as a 25.4 mm segment, through
// the import dispatcher and through the preview.
TEST_F(DxfReaderTest, PostScriptLineImportsInMillimetres)
{
    const std::string ps = Input("line.ps", "%!PS\n<< /PageSize [200 200] >> setpagedevice\n"
                                            "newpath 10 20 moveto 82 20 lineto 1 setlinewidth stroke showpage\n");
    for (const char* device : {"eps2write", "pdfwrite"})
    {
        SCOPED_TRACE(device);
        const std::string out = (dir.Path() / (std::string("line.") + (device[0] == 'e' ? "eps" : "pdf"))).string();
        ASSERT_EQ(TestSupport::RunProcess({"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE",
                                           std::string("-sDEVICE=") + device, "-o", out, ps}),
                  0)
            << "Ghostscript (scripts/setup: ghostscript)";
        for (const bool preview : {false, true})
        {
            SCOPED_TRACE(preview);
            CSuperBase read;
            GestBddDetachBase();
            GestBddAttachBase(&read);
            if (preview)
            {
                std::string work;
                int32_t kind = -1;
                ASSERT_EQ(GestFicConvertForPreview(out, work, kind), 1);
                EXPECT_EQ(kind, device[0] == 'e' ? PreviewEps : PreviewPdf);
                EXPECT_EQ(GestFicReadPreviewDxf(work, kind), 1);
            }
            else
                EXPECT_EQ(GestFicRead(out, nullptr), 1);
            GestBddDetachBase();
            GestBddAttachBase(&db);
            std::vector<CBddSeg*> segments;
            for (CBdd* e : Entities(read))
                if (auto* seg = dynamic_cast<CBddSeg*>(e))
                    segments.push_back(seg);
            ASSERT_EQ(segments.size(), 1u) << "entities: " << read.GetCount();
            EXPECT_NEAR(segments[0]->GetRadius() * 2.0f, 25.4f, 0.05f);
            EXPECT_NEAR(std::fmod(segments[0]->GetAngle(), 180.0f), 0.0f, 0.01f);
        }
    }
}
} // namespace

// Read back, the main buffer's insertions are sub-drawings holding their block file's drawing.
TEST_F(DxfReaderTest, InsertedBlocksComeBackAsSubDrawingsWithTheirContents)
{
    ASSERT_EQ(DxfConvert(Fixture("blocks.dxf"), 1, 1.0f), 1);
    std::set<int32_t> blockCounts;
    for (int32_t k = 1; k <= 2; ++k)
    {
        CSuperBase block;
        GestBddDetachBase();
        GestBddAttachBase(&block);
        EXPECT_EQ(GestFicRead(BlockBufferPath(k, ".DES"), nullptr), 1);
        blockCounts.insert(block.GetCount());
    }
    GestBddDetachBase();
    GestBddAttachBase(&db);
    ASSERT_EQ(GestFicRead(ImportBufferPath(), nullptr), 1);
    int subDrawings = 0;
    for (CBdd* e : Entities(db))
        if (auto* s = dynamic_cast<CBddSousDessin*>(e))
        {
            ++subDrawings;
            ASSERT_NE(s->GetBase(), nullptr);
            EXPECT_GT(s->GetBase()->GetCount(), 0);
            EXPECT_EQ(blockCounts.count(s->GetBase()->GetCount()), 1u);
        }
    // The mirrored insertion is written entity by entity.
    EXPECT_EQ(subDrawings, 1);
}

// A block inserted many times is read from its file once, at its first insertion, and copied for
// every further one, by the conversion and the buffer's read alike (the file reader's own copies
// are never reached); each insertion still holds it in its own place: A is inserted four times by
// B, B three times by the drawing.
TEST_F(DxfReaderTest, RepeatedInsertionsReadTheirBlockOnce)
{
    auto insert = [](const char* name, int x, int y) {
        return "0\nINSERT\n2\n" + std::string(name) + "\n10\n" + std::to_string(x) + "\n20\n" + std::to_string(y) +
               "\n";
    };
    const std::string file = "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nA\n10\n0\n20\n0\n"
                             "0\nLINE\n10\n0\n20\n0\n11\n10\n21\n0\n0\nENDBLK\n0\nBLOCK\n2\nB\n10\n0\n20\n0\n" +
                             insert("A", 0, 0) + insert("A", 20, 0) + insert("A", 40, 0) + insert("A", 60, 0) +
                             "0\nENDBLK\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" + insert("B", 0, 0) +
                             insert("B", 0, 100) + insert("B", 0, 200) + "0\nENDSEC\n0\nEOF\n";
    profile.WriteProfileInt("Preferences", "DXFConvType", 0);
    const int64_t before = SubDrawingSourceReuse::ReusedCount();
    ASSERT_EQ(GestFicRead(Input("repeated.dxf", file), nullptr), 1);
    EXPECT_EQ(SubDrawingSourceReuse::ReusedCount() - before, 0);
    std::multiset<std::pair<int, int>> corners; // of each copy of A: its extents' lower left
    int outer = 0;
    for (CBdd* e : Entities(db))
        if (auto* b = dynamic_cast<CBddSousDessin*>(e))
        {
            ++outer;
            ASSERT_NE(b->GetBase(), nullptr);
            for (CBdd* inner : Entities(*b->GetBase()))
                if (auto* a = dynamic_cast<CBddSousDessin*>(inner))
                {
                    ASSERT_NE(a->GetBase(), nullptr);
                    ASSERT_EQ(a->GetBase()->GetCount(), 1);
                    CEG engine;
                    float box[4];
                    a->GetBase()->GetExtents(&engine, box);
                    EXPECT_NEAR(box[2] - box[0], 10.0f, 1e-3f);
                    corners.insert({static_cast<int>(std::lround(box[0])), static_cast<int>(std::lround(box[1]))});
                }
        }
    EXPECT_EQ(outer, 3);
    std::multiset<std::pair<int, int>> expected;
    for (int y : {0, 100, 200})
        for (int x : {0, 20, 40, 60})
            expected.insert({x, y});
    EXPECT_EQ(corners, expected);
}

namespace
{
// A drawing of many blocks: every kind of entity the conversion writes, blocks that insert the one
// before them turned and scaled (six deep), one that inserts itself, an empty one that
// gives its number back, and the main drawing inserting them plain, mirrored and turned.
std::string ManyBlocksDxf()
{
    std::ostringstream f;
    auto insert = [&](int k, double x, double y, double xscale, double scale, double angle) {
        f << "0\nINSERT\n2\nB" << k << "\n10\n"
          << x << "\n20\n"
          << y << "\n41\n"
          << xscale << "\n42\n"
          << scale << "\n50\n"
          << angle << "\n";
    };
    f << "0\nSECTION\n2\nBLOCKS\n";
    for (int k = 1; k <= 30; ++k)
    {
        f << "0\nBLOCK\n2\nB" << k << "\n10\n" << k << "\n20\n" << -k << "\n";
        f << "0\nLINE\n8\nL" << k % 3 << "\n62\n" << k % 8 << "\n10\n0\n20\n0\n11\n" << 10 + k << "\n21\n5\n";
        f << "0\nCIRCLE\n10\n" << k << "\n20\n2\n40\n" << 1.5 + k * 0.25 << "\n";
        f << "0\nARC\n10\n3\n20\n" << k << "\n40\n4\n50\n" << 10 * k << "\n51\n" << 200 + k << "\n";
        f << "0\nLWPOLYLINE\n90\n3\n70\n1\n10\n0\n20\n0\n42\n0.5\n10\n"
          << k << "\n20\n0\n10\n"
          << k << "\n20\n"
          << k << "\n42\n-1\n";
        if (k % 2 == 0)
            f << "0\nELLIPSE\n10\n5\n20\n5\n11\n" << k << "\n21\n2\n40\n0.4\n41\n0\n42\n3.1\n";
        if (k % 3 == 0)
            f << "0\nTEXT\n10\n1\n20\n1\n40\n2.5\n50\n" << 5 * k << "\n1\nBlock " << k << "\n";
        if (k % 4 == 0)
            f << "0\nSPLINE\n71\n3\n72\n8\n73\n4\n40\n0\n40\n0\n40\n0\n40\n0\n40\n1\n40\n1\n40\n1\n40\n1\n"
                 "10\n0\n20\n0\n10\n"
              << k << "\n20\n7\n10\n9\n20\n-3\n10\n12\n20\n"
              << k << "\n";
        if (k % 6 != 1 && k > 1)
            insert(k - 1, 20, k, (k % 5 == 0 ? -1 : 1) * (0.5 + k * 0.05), 0.5 + k * 0.05, 15 * k);
        if (k == 17)
            insert(17, 40, 0, 1, 1, 90);
        f << "0\nENDBLK\n";
        if (k == 11)
            f << "0\nBLOCK\n2\nEMPTY\n10\n0\n20\n0\n0\nENDBLK\n";
    }
    f << "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
    for (int k = 1; k <= 30; k += 3)
        insert(k, 100 * k, 0, (k % 2 ? 1 : -1) * (k % 4 ? 1 : 2), k % 4 ? 1 : 2, 7 * k);
    insert(30, 0, 500, 1, 1, 0);
    f << "0\nLINE\n10\n0\n20\n0\n11\n1\n21\n0\n0\nENDSEC\n0\nEOF\n";
    return f.str();
}

uint64_t Fnv1a(const uint8_t* bytes, std::size_t size, uint64_t hash = 0xcbf29ce484222325ull)
{
    for (std::size_t i = 0; i < size; ++i)
        hash = (hash ^ bytes[i]) * 0x100000001b3ull;
    return hash;
}

// What of base varies from run to run made the same: the sub-drawings (at any depth) name their
// block files by number only, without the work folder and the process's number, and every body
// has the same dates.
void SteadyForComparison(CSuperBase& base)
{
    base.SetHeader(86400, 86400, 86400, "", "", "", 1);
    for (int32_t key = 1; key <= base.GetCount(); ++key)
        if (auto* sub = dynamic_cast<CBddSousDessin*>(base.GetEntityAt(key)))
        {
            const std::string& name = sub->GetFileName();
            sub->SetFileName("block" + name.substr(name.rfind('_') + 1));
            if (sub->GetBase())
                SteadyForComparison(*sub->GetBase());
        }
}

// The digest of the drawing read last: its window and its body as the native file writes it.
uint64_t DrawingDigest(CSuperBase& read)
{
    SteadyForComparison(read);
    CMemFile body;
    EXPECT_EQ(CFicDes99::PrepareNumbers(read, 1), 1);
    EXPECT_EQ(read.ReadWriteDes(&body, 1, 0, 0), 0);
    const uint64_t window = Fnv1a(reinterpret_cast<const uint8_t*>(FileExtents), sizeof FileExtents);
    return Fnv1a(body.GetBytes().data(), body.GetBytes().size(), window);
}
} // namespace

// Converted, a drawing of many blocks gives the block files and the main buffer it gave when each
// block went through a buffer file of its own (but for the mirrored insertions, now written
// entity by entity, and the blocks that hold them): each read back, its sub-drawings named by
// block number, saved natively and compared by the bytes' digest.
TEST_F(DxfReaderTest, ManyBlocksConvertAsBefore)
{
    struct Case
    {
        int32_t block; // 0: the main buffer
        int32_t entities;
        uint64_t digest;
    };
    const Case cases[] = {
        {0, 502, 0xc108eb1ebff4f933ull},  {1, 6, 0x1335b7b4ca9d3cebull},    {2, 8, 0x2c7db07a261accb3ull},
        {3, 8, 0x38b085634583f2f1ull},    {4, 107, 0x37c5645301d337caull},  {5, 132, 0xb6635921422161e6ull},
        {6, 9, 0xaa40d0d393acc2d9ull},    {7, 6, 0x2b842830cfa8cb2full},    {8, 107, 0x0a5ed409919fa958ull},
        {9, 8, 0xe5ff1c60f1e3f3b5ull},    {10, 126, 0x0d19a1453df49c03ull}, {11, 7, 0x27c9905511bc6f96ull},
        {12, 108, 0x9a4802f1082aba30ull}, {13, 6, 0x555d292dd449e927ull},   {14, 8, 0x11f55f0f4d9f2dbbull},
        {15, 20, 0x34f8f8e7517f2dcbull},  {16, 107, 0x3abc33296afa4e57ull}, {17, 8, 0xc57911bf69165f04ull},
        {18, 9, 0x3b442b34621f5fe9ull},   {19, 6, 0x882a9406eaa10bdcull},   {20, 112, 0xb7ff4615df85f496ull},
        {21, 8, 0xddf807d90c7ad1e4ull},   {22, 8, 0x909f411e23b15b9full},   {23, 7, 0x4bde1f02d843e15aull},
        {24, 108, 0x72a1afaa0192aa79ull}, {25, 6, 0xddd29c5b5f22ad5eull},   {26, 8, 0x6ea08cb2589eee4bull},
        {27, 8, 0x2f8a90deab890d75ull},   {28, 107, 0xe91c8daee801af4cull}, {29, 7, 0xbd7cb27b6704ae42ull},
        {30, 140, 0x528599a4df394afbull},
    };
    // The dates are written as local times: UTC while the test runs.
    struct UtcTime
    {
        UtcTime() : old(std::getenv("TZ") ? std::getenv("TZ") : "")
        {
            ::setenv("TZ", "UTC0", 1);
            ::tzset();
        }
        ~UtcTime()
        {
            old.empty() ? ::unsetenv("TZ") : ::setenv("TZ", old.c_str(), 1);
            ::tzset();
        }
        std::string old;
    } utc;
    ASSERT_EQ(DxfConvert(Input("many.dxf", ManyBlocksDxf()), 1, 1.0f), 1);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.block);
        CSuperBase read;
        ASSERT_EQ(ReadInto(read, c.block == 0 ? ImportBufferPath() : BlockBufferPath(c.block, ".DES")), 1);
        EXPECT_EQ(read.GetCount(), c.entities);
        EXPECT_EQ(DrawingDigest(read), c.digest);
    }
    // The empty block gave its number to the next one.
    EXPECT_FALSE(fs::exists(BlockBufferPath(31, ".DES")));
}

namespace
{
// Block B0 holds one line; each further block inserts the one before twice, one above the other,
// and the drawing inserts the last: 2^depth lines in a file that grows by a few lines a level.
std::string NestedBlocksDxf(int depth)
{
    auto insert = [](int k, int y) {
        return "0\nINSERT\n2\nB" + std::to_string(k) + "\n10\n0\n20\n" + std::to_string(y) + "\n";
    };
    std::string file = "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nB0\n10\n0\n20\n0\n"
                       "0\nLINE\n10\n0\n20\n0\n11\n10\n21\n0\n0\nENDBLK\n";
    for (int k = 1; k <= depth; ++k)
        file += "0\nBLOCK\n2\nB" + std::to_string(k) + "\n10\n0\n20\n0\n" + insert(k - 1, 0) +
                insert(k - 1, 1 << (k - 1)) + "0\nENDBLK\n";
    return file + "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" + insert(depth, 0) + "0\nENDSEC\n0\nEOF\n";
}

struct Expanded
{
    int64_t lines = 0;
    int64_t subDrawings = 0;
};

void CountExpanded(CSuperBase& base, Expanded& out)
{
    for (int32_t key = 1; key <= base.GetCount(); ++key)
    {
        CBdd* e = base.GetEntityAt(key);
        if (dynamic_cast<CBddSeg*>(e))
            ++out.lines;
        if (auto* s = dynamic_cast<CBddSousDessin*>(e))
        {
            ++out.subDrawings;
            if (s->GetBase())
                CountExpanded(*s->GetBase(), out);
        }
    }
}
} // namespace

// Nested blocks are expanded whole while the file is small beside what they expand to; past a
// budget proportional to the file's size the conversion stops at once and the import fails. The
// direct route places the same lines, blocks nested deeper than a sub-drawing may nest left out
// and named.
TEST_F(DxfReaderTest, NestedBlocksExpandWithinABudget)
{
    struct Case
    {
        int depth;
        bool converted; // else the direct route
        bool whole;     // else the import fails over budget
    };
    const Case cases[] = {
        {0, true, true},   {1, true, true},  {6, true, true},   {10, true, true},  {14, true, false},
        {24, true, false}, {6, false, true}, {14, false, true}, {24, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("depth " + std::to_string(c.depth) + (c.converted ? " converted" : " direct"));
        db.RemoveAll();
        profile.WriteProfileInt("Preferences", "DXFConvType", c.converted ? 0 : 1);
        const std::string path = Input("nest" + std::to_string(c.depth) + ".dxf", NestedBlocksDxf(c.depth));
        // Unbounded, depth 24 would expand 2^26 entities: the budget's stop is what ends it.
        const int32_t read = GestFicRead(path, nullptr);
        EXPECT_EQ(read, c.whole ? 1 : 0);
        EXPECT_EQ(DxfLastImportOverBudget(), !c.whole);
        if (!c.whole)
            continue;
        Expanded found;
        CountExpanded(db, found);
        const bool tooDeep = c.depth >= 16;
        EXPECT_EQ(found.lines, tooDeep ? 0 : int64_t{1} << c.depth);
        EXPECT_EQ(DxfLastImportUnread().find("INSERT") != std::string::npos, tooDeep);
        // Every block but B0 is inserted twice by the one above, the last once by the drawing.
        if (c.converted)
        {
            EXPECT_EQ(found.subDrawings, (int64_t{1} << (c.depth + 1)) - 1);
        }
    }
}

namespace
{
// A drawing of nested blocks drawn from seed: each block holds a few entities on a few layers and
// inserts blocks defined before it, now and then itself, turned, scaled and mirrored; some blocks
// stay empty; the drawing inserts the blocks many times over.
std::string SeededBlocksDxf(uint32_t seed)
{
    std::mt19937 random(seed);
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    std::ostringstream f;
    auto insert = [&](int k) {
        f << "0\nINSERT\n8\nL" << pick(0, 3) << "\n2\nB" << k << "\n10\n" << pick(-50, 50) << "\n20\n" << pick(-50, 50);
        const int sign = pick(0, 4) == 0 ? -1 : 1;
        const double scale = 0.25 * pick(1, 8);
        f << "\n41\n" << sign * scale << "\n42\n" << scale << "\n50\n" << 15 * pick(0, 23) << "\n";
    };
    const int blocks = pick(6, 12);
    f << "0\nSECTION\n2\nBLOCKS\n";
    for (int k = 1; k <= blocks; ++k)
    {
        f << "0\nBLOCK\n2\nB" << k << "\n10\n" << pick(-5, 5) << "\n20\n" << pick(-5, 5) << "\n";
        const bool empty = pick(0, 7) == 0;
        for (int n = empty ? 0 : pick(1, 5); n > 0; --n)
        {
            f << "0\n";
            switch (pick(0, 4))
            {
            case 0:
                f << "LINE\n8\nL" << pick(0, 3) << "\n10\n"
                  << pick(0, 20) << "\n20\n"
                  << pick(0, 20) << "\n11\n"
                  << pick(0, 20) << "\n21\n"
                  << pick(0, 20) << "\n";
                break;
            case 1:
                f << "CIRCLE\n8\nL1\n62\n"
                  << pick(1, 7) << "\n10\n"
                  << pick(0, 20) << "\n20\n"
                  << pick(0, 20) << "\n40\n"
                  << pick(1, 9) << "\n";
                break;
            case 2:
                f << "ARC\n8\nL" << pick(0, 3) << "\n10\n"
                  << pick(0, 20) << "\n20\n"
                  << pick(0, 20) << "\n40\n"
                  << pick(1, 9) << "\n50\n"
                  << pick(0, 359) << "\n51\n"
                  << pick(0, 359) << "\n";
                break;
            case 3:
                f << "TEXT\n8\nL2\n10\n"
                  << pick(0, 20) << "\n20\n"
                  << pick(0, 20) << "\n40\n2\n50\n"
                  << pick(0, 90) << "\n1\nT" << k << "\n";
                break;
            default:
                f << "LWPOLYLINE\n8\nL3\n90\n3\n70\n"
                  << pick(0, 1) << "\n10\n0\n20\n0\n42\n0.5\n10\n"
                  << pick(1, 20) << "\n20\n0\n10\n"
                  << pick(1, 20) << "\n20\n"
                  << pick(1, 20) << "\n";
                break;
            }
        }
        for (int n = k > 1 && !empty ? pick(0, 2) : 0; n > 0; --n)
            insert(pick(std::max(1, k - 3), k - 1));
        if (!empty && pick(0, 5) == 0)
            insert(k);
        f << "0\nENDBLK\n";
    }
    f << "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
    for (int n = pick(10, 30); n > 0; --n)
        insert(pick(1, blocks));
    f << "0\nLINE\n10\n0\n20\n0\n11\n5\n21\n5\n0\nENDSEC\n0\nEOF\n";
    return f.str();
}

// Entity by entity, in order, every sub-drawing's contents after it: what a drawing holds, with
// the block files named by number.
void Describe(CSuperBase& base, const std::string& indent, std::vector<std::string>& out)
{
    for (int32_t key = 1; key <= base.GetCount(); ++key)
    {
        CBdd* e = base.GetEntityAt(key);
        if (!e)
            continue;
        std::ostringstream line;
        line << indent << e->GetType() << " n" << e->GetNumber() << " layer " << int{e->GetLayer()} << " type "
             << static_cast<int>(e->GetLineType()) << " group " << int{e->GetGroup()} << " erased " << e->IsErased()
             << " hidden " << e->IsHidden() << " at " << e->GetX() << " " << e->GetY() << " " << e->GetAngle() << " "
             << e->GetRadius();
        if (auto* text = dynamic_cast<CBddText*>(e))
            line << " '" << text->GetText() << "'";
        auto* sub = dynamic_cast<CBddSousDessin*>(e);
        if (sub)
        {
            const std::string& name = sub->GetFileName();
            line << " block" << name.substr(name.rfind('_') + 1) << " scale " << sub->GetScale() << " mirrored "
                 << sub->IsMirrored();
        }
        out.push_back(line.str());
        if (sub && sub->GetBase())
            Describe(*sub->GetBase(), indent + "  ", out);
    }
}

struct Imported
{
    int32_t converted = 0;             // DxfConvert's answer
    int32_t opened = 0;                // the import's
    bool overBudget = false;           // the import's
    std::vector<std::string> entities; // the drawings read back, one after the other
    std::vector<uint64_t> digests;     // of their bodies as the native file writes them
};
} // namespace

// Keeping each block's read changes nothing: the block files, the buffer and the drawing an import
// reads are what the route that reads every insertion from its block file gives, entity by entity,
// for drawings of blocks nested in each other and inserted many times.
TEST_F(DxfReaderTest, KeptBlockReadsGiveWhatEveryInsertionReadFromItsFileGave)
{
    struct Restore
    {
        ~Restore()
        {
            SetDxfBlockReadsKept(true);
            SetDxfExpansionCeiling(0);
        }
    } restore;
    profile.WriteProfileInt("Preferences", "DXFConvType", 0);
    auto add = [&](Imported& to, CSuperBase& read) {
        Describe(read, "", to.entities);
        to.entities.push_back("--");
        to.digests.push_back(DrawingDigest(read));
    };
    int64_t insertions = 0;
    for (uint32_t seed = 1; seed <= 24; ++seed)
    {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const std::string path = Input("seeded" + std::to_string(seed) + ".dxf", SeededBlocksDxf(seed));
        // Every fourth drawing expands past a budget: both routes stop at the same insertion.
        SetDxfExpansionCeiling(seed % 4 == 0 ? 60 : 0);
        Imported routes[2]; // every insertion from its file, then the reads kept
        for (const bool kept : {false, true})
        {
            Imported& route = routes[kept ? 1 : 0];
            SetDxfBlockReadsKept(kept);
            GestFicDeleteBlockBuffers();
            route.converted = DxfConvert(path, 1, 1.0f);
            for (int32_t k = 1; fs::exists(BlockBufferPath(k, ".DES")); ++k)
            {
                CSuperBase block;
                EXPECT_EQ(ReadInto(block, BlockBufferPath(k, ".DES")), 1);
                add(route, block);
            }
            CSuperBase buffer;
            EXPECT_EQ(ReadInto(buffer, ImportBufferPath()), 1);
            add(route, buffer);
            GestFicDeleteBlockBuffers();
            // The import itself: the conversion and the buffer's read in one scope.
            db.RemoveAll();
            route.opened = GestFicRead(path, nullptr);
            route.overBudget = DxfLastImportOverBudget();
            add(route, db);
            db.RemoveAll();
            // A failed import leaves no block files either.
            EXPECT_FALSE(fs::exists(BlockBufferPath(1, ".DES")));
        }
        EXPECT_EQ(routes[0].overBudget, seed % 4 == 0);
        EXPECT_EQ(routes[0].opened, routes[0].overBudget ? 0 : 1);
        EXPECT_EQ(routes[1].converted, routes[0].converted);
        EXPECT_EQ(routes[1].opened, routes[0].opened);
        EXPECT_EQ(routes[1].overBudget, routes[0].overBudget);
        EXPECT_EQ(routes[1].entities, routes[0].entities);
        EXPECT_EQ(routes[1].digests, routes[0].digests);
        insertions += std::count_if(routes[0].entities.begin(), routes[0].entities.end(),
                                    [](const std::string& e) { return e.find(" block") != std::string::npos; });
    }
    // The drawings do nest and insert: many sub-drawings were compared (mirrored insertions are none).
    EXPECT_GT(insertions, 1500);
}

// Drawings of blocks as other programs write them (plain, nested two levels, mirrored in x and in
// y, scaled unevenly, turned; bulged polylines, near-full arcs, ellipses and splines inside blocks,
// layer 0 inside blocks), each in R12, R2000 and R2007, open on both routes with the length per
// layer and the box ezdxf's flattening gives them; the conversion the same under a work folder
// whose path is longer than a text record.
TEST_F(DxfReaderTest, BlocksOfOtherProgramsOpenWholeOnEveryRoute)
{
    TestSupport::ScopedTempDir cases;
    ASSERT_EQ(TestSupport::RunProcess(
                  {TestSupport::Python3(), JOV_TEST_DATA_DIR "/dxf_block_cases.py", cases.Path().string()}),
              0)
        << "ezdxf (scripts/setup: python3-ezdxf) wrote no drawings";
    const std::map<std::string, DrawnByLayer> summaries = LoadCaseSummaries((cases.Path() / "cases.txt").string());
    ASSERT_EQ(summaries.size(), 29u);
    std::ofstream(base / "dxfjov.jov") << "CUT\n1\n1\nCREASE\n6\n2\n";
    const fs::path longCache = dir.Path() / std::string(100, 'c');
    fs::create_directories(longCache);
    struct Route
    {
        const char* what;
        int32_t convType;
        bool longCache;
    };
    for (const Route& route :
         {Route{"direct", 1, false}, Route{"conversion", 0, false}, Route{"conversion, long work folder", 0, true}})
    {
        SCOPED_TRACE(route.what);
        profile.WriteProfileInt("Preferences", "DXFConvType", route.convType);
        Set("XDG_CACHE_HOME", route.longCache ? longCache.string() : (dir.Path() / "cache").string());
        for (const auto& [name, expected] : summaries)
        {
            SCOPED_TRACE(name);
            db.RemoveAll();
            KeptMessages messages;
            ASSERT_EQ(GestFicRead((cases.Path() / (name + ".dxf")).string(), nullptr), 1);
            EXPECT_EQ(CompareDrawn(expected, MeasureDrawing(db)), "");
            EXPECT_TRUE(messages.texts.empty()) << messages.texts.front();
        }
    }
}

// What an import does not read is named with its count, on both routes: kinds it has no entity
// for, and insertions of blocks it cannot place.
TEST_F(DxfReaderTest, WhatIsNotReadIsNamed)
{
    const std::string file = "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nSELF\n10\n0\n20\n0\n"
                             "0\nLINE\n10\n0\n20\n0\n11\n1\n21\n0\n0\nHATCH\n8\n0\n"
                             "0\nINSERT\n2\nSELF\n10\n5\n20\n0\n41\n-1\n0\nENDBLK\n0\nENDSEC\n"
                             "0\nSECTION\n2\nENTITIES\n0\nHATCH\n8\n0\n0\nXLINE\n0\nLINE\n11\n1\n"
                             "0\nINSERT\n2\nNOWHERE\n0\nINSERT\n2\nSELF\n0\nENDSEC\n0\nEOF\n";
    const std::string path = Input("unread.dxf", file);
    for (const int32_t convType : {1, 0})
    {
        SCOPED_TRACE(convType);
        profile.WriteProfileInt("Preferences", "DXFConvType", convType);
        db.RemoveAll();
        KeptMessages messages;
        ASSERT_EQ(GestFicRead(path, nullptr), 1);
        ASSERT_EQ(messages.texts.size(), 1u);
        const std::string& text = messages.texts[0];
        EXPECT_NE(text.find("2 HATCH"), std::string::npos) << text;
        EXPECT_NE(text.find("1 XLINE"), std::string::npos) << text;
        EXPECT_NE(text.find("INSERT"), std::string::npos) << text;
        EXPECT_EQ(DxfLastImportUnread().empty(), false);
    }
    // A file read whole says nothing.
    KeptMessages messages;
    ASSERT_EQ(GestFicRead(Input("whole.dxf", "0\nSECTION\n2\nENTITIES\n0\nLINE\n11\n1\n0\nENDSEC\n0\nEOF\n"), nullptr),
              1);
    EXPECT_TRUE(messages.texts.empty());
    EXPECT_EQ(DxfLastImportUnread(), "");
}
