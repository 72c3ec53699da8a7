/*
 * Exports drawings to DXF and checks the files from two sides: a separate checker audits them and
 * writes a short text summary, and dxflib loads one into a second document that is compared with
 * the first. FillDrawing builds the shared drawing, Write runs the serializer over it and Summary
 * turns the checker's text into a map. Further tests cover an empty drawing, a target that cannot
 * be opened, and exports that stop early, where the old file has to survive. The last test
 * compares the file writer byte for byte with dxflib's own.
 */
#include "DxfFileWriter.h"
#include "DxfTestSupport.h"

#include <JovFactory/JovBlock.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovFilter.h>
#include <JovFactory/JovNurbs.h>
#include <JovFactory/JovPen.h>
#include <JovTools/AttributeInterpretorByLayer.h>
#include <JovTools/JovDxfLoader.h>
#include <JovTools/JovVisitorDxfSerializer.h>
#include <TestSupport/LimitedWrite.h>
#include <TestSupport/ScopedTempDir.h>

#include <dl_dxf.h>
#include <dl_writer_ascii.h>

#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <fstream>
#include <map>

using JovTools::JovVisitorDxfSerializer;

namespace
{
// Cuts, creases and another line type, arcs, a rational spline and a 2 x 3 array of a block.
void FillDrawing(JovEntities::JovFactory& document)
{
    JovEntities::JovGroup* group = document.GetGroupById(0);
    document.CreateNewLayer("custom");
    document.CreateNewSegment(1, group, Point_2(0, 0), Point_2(100.125, 0));
    document.CreateNewSegment(6, group, Point_2(0, 0), Point_2(0, 50.5));
    document.CreateNewSegment(3, group, Point_2(10, 10), Point_2(20, 30));
    // Runs past 360 degrees, so the range crosses the zero angle. The full turn below it is still
    // expected as an ARC, not as a circle.
    document.CreateNewArc(6, group, Point_2(50, 50), 12.5, 350.0, 370.0);
    document.CreateNewArc(1, group, Point_2(-50, 50), 5.0, 0.0, 360.0);
    JovEntities::JovNurbs* nurbs = document.CreateNewNurbs(1, group, 3);
    // Rational: the weights reach the file and come back.
    const double weights[] = {1.0, 2.0, 0.5, 1.0};
    int i = 0;
    for (const Point_2& p : {Point_2(0, 0), Point_2(10, 20), Point_2(30, 20), Point_2(40, 0)})
        nurbs->AddControlPoint(p, weights[i++]);
    // Four control points of degree 3 need 4 + 3 + 1 = 8 knots; the fourfold end values tie the
    // curve to its first and last point.
    for (const double k : {0.0, 0.0, 0.0, 0.0, 1.0, 1.0, 1.0, 1.0})
        nurbs->AddKnot(k);
    JovEntities::JovBlock* block = document.CreateNewBlock("B", 0, Point_3(1, 1, 0));
    block->CreateNewSegment(1, block->GetGroupById(0), Point_2(1, 1), Point_2(6, 1));
    block->CreateNewArc(6, block->GetGroupById(0), Point_2(1, 1), 2.0, 0.0, 90.0);
    document.CreateNewBlockRef(group, "B", Point_3(500, 500, 0), Vector_3(2, 2, 1), 30.0, 2, 3, 100.0, 60.0);
}

void Write(const JovEntities::JovFactory& document, const std::string& path)
{
    JovVisitorDxfSerializer serializer(path);
    document.ProcessVisitor(&serializer, JovEntities::JovFilter());
}

std::map<std::string, std::string> Summary(const std::string& path)
{
    std::map<std::string, std::string> result;
    std::ifstream in(path);
    std::string key, name, value;
    while (in >> key)
    {
        if (key == "layer" || key == "count")
        {
            in >> name >> value;
            result[key + " " + name] = value;
        }
        else
        {
            in >> value;
            result[key] = value;
        }
    }
    return result;
}

// Our curves with the layer the serializer puts them on.
std::vector<DxfTest::Curve> OnWrittenLayers(std::vector<DxfTest::Curve> curves)
{
    // Pen 3 shares layer 10 with pen 1, so the two cannot be told apart by layer after a round
    // trip.
    for (DxfTest::Curve& c : curves)
        c.layer = c.pen == 6 ? "20" : "10";
    return curves;
}

// Switches the locale of the whole process and puts the old one back on leaving the scope, also
// when an ASSERT returns early.
class LocaleScope
{
public:
    // The name is copied because a later setlocale call may overwrite the string that the query
    // returns.
    explicit LocaleScope(const char* name) : _previous(std::setlocale(LC_ALL, nullptr))
    {
        _active = std::setlocale(LC_ALL, name) != nullptr;
    }
    ~LocaleScope() { std::setlocale(LC_ALL, _previous.c_str()); }
    bool Active() const { return _active; }

private:
    std::string _previous;
    bool _active;
};
} // namespace

class JovDxfSerializerLocales : public ::testing::TestWithParam<const char*>
{
};

// What we write passes ezdxf's audit with our layers, units and entity counts, and reads back
// through dxflib to the same drawing, under any numeric locale.
TEST_P(JovDxfSerializerLocales, PeerAndDxflibReadWhatWasWritten)
{
    TestSupport::ScopedTempDir dir;
    const std::string path = (dir.Path() / "out.dxf").string();
    JovEntities::JovFactory document;
    FillDrawing(document);
    {
        // Just the writing runs under the tested locale; the block ends before the checker and
        // dxflib read. A decimal comma would turn 100.125 into 100,125, which is no DXF number.
        LocaleScope locale(GetParam());
        // A missing locale is a machine without scripts/setup, never a pass.
        ASSERT_TRUE(locale.Active()) << GetParam() << " is not installed: scripts/setup installs locales-all";
        Write(document, path);
    }
    // Has to run before summary.txt is created: the one entry is out.dxf, so the export left
    // nothing else beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), std::filesystem::directory_iterator()), 1);

    const std::string summaryPath = (dir.Path() / "summary.txt").string();
    ASSERT_EQ(DxfTest::RunPeer({"check", path, summaryPath}), 0);
    auto summary = Summary(summaryPath);
    EXPECT_EQ(summary["version"], "AC1015");
    // In the DXF header 4 means millimetres, which fits the loader being told inch = false below.
    EXPECT_EQ(summary["insunits"], "4");
    EXPECT_EQ(summary["errors"], "0");
    EXPECT_EQ(summary["layer 10"], "1");
    EXPECT_EQ(summary["layer 20"], "5");
    // Three segments plus one per copy of the block's segment; two arcs plus one per copy.
    EXPECT_EQ(summary["count LINE"], "9");
    EXPECT_EQ(summary["count ARC"], "8");
    EXPECT_EQ(summary["count SPLINE"], "1");
    EXPECT_EQ(summary["written_layers"], "10,20");
    // count() is used for absent keys because operator[] would insert an empty value. Without an
    // INSERT, the block reference must have been written out as its 2 x 3 = 6 copies.
    EXPECT_EQ(summary.count("count INSERT"), 0u);

    JovEntities::JovFactory reread;
    JovTools::AttributeInterpretorByLayer interpretor;
    const bool inch = false;
    JovTools::JovDxfLoader loader(&reread, &interpretor, inch);
    DL_Dxf reader;
    ASSERT_TRUE(reader.in(path, &loader));
    // The file holds layers instead of our pens, so the expected curves are relabelled first. An
    // empty string from Compare means that both drawings match.
    const auto written = OnWrittenLayers(DxfTest::Flatten(document));
    EXPECT_EQ(DxfTest::Compare(written, DxfTest::Flatten(reread), 1.0), "");
}

// GoogleTest accepts letters, digits and underscores in a parameter name, so "de_DE.UTF-8" cannot
// be used as it is.
INSTANTIATE_TEST_SUITE_P(Locales, JovDxfSerializerLocales, ::testing::Values("C", "de_DE.UTF-8"),
                         [](const auto& info) { return std::string(info.param) == "C" ? "C" : "German"; });

TEST(JovDxfSerializer, EmptyDrawingGivesACompleteFile)
{
    TestSupport::ScopedTempDir dir;
    const std::string path = (dir.Path() / "empty.dxf").string();
    JovEntities::JovFactory document;
    Write(document, path);
    const std::string summaryPath = (dir.Path() / "summary.txt").string();
    ASSERT_EQ(DxfTest::RunPeer({"check", path, summaryPath}), 0);
    auto summary = Summary(summaryPath);
    EXPECT_EQ(summary["version"], "AC1015");
    EXPECT_EQ(summary.count("count LINE"), 0u);
    EXPECT_EQ(summary.count("count ARC"), 0u);
    // Both layers are declared even when no curve lies on them.
    EXPECT_EQ(summary["written_layers"], "10,20");
}

TEST(JovDxfSerializer, UnopenableTargetThrowsAndWritesNothing)
{
    TestSupport::ScopedTempDir dir;
    // The parent folder does not exist, so the open fails in the serializer's constructor, before
    // the drawing is walked.
    const std::string path = (dir.Path() / "missing" / "out.dxf").string();
    JovEntities::JovFactory document;
    try
    {
        Write(document, path);
        FAIL() << "no exception";
    }
    catch (const std::exception& e)
    {
        const std::string text = e.what();
        // rfind from position 0 is a starts-with test. The text is matched in two parts so that
        // the source line number between them may change.
        EXPECT_EQ(text.rfind("Exception in JovVisitorDxfSerializer::JovVisitorDxfSerializer() : File "
                             "JovVisitorDxfSerializer.cpp ( Line : ",
                             0),
                  0u)
            << text;
        EXPECT_NE(text.find(" ) : Unable to open file " + path + "\n"), std::string::npos) << text;
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

TEST(JovDxfSerializer, AWalkThatNeverFinishesLeavesTheTargetAlone)
{
    TestSupport::ScopedTempDir dir;
    const std::filesystem::path path = dir.Path() / "out.dxf";
    std::ofstream(path) << "before";
    JovEntities::JovFactory document;
    FillDrawing(document);
    {
        // Initialize starts the export but Finish is not called, so the end of the block destroys
        // a serializer that is only half done. That must neither replace the old content nor leave
        // a second file in the folder.
        JovVisitorDxfSerializer serializer(path.string());
        serializer.Initialize(&document);
    }
    std::ifstream in(path);
    std::string text;
    in >> text;
    EXPECT_EQ(text, "before");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), std::filesystem::directory_iterator()), 1);
}

// A disk that fills up during the export of a large drawing: Finish throws and the previous
// drawing stays (dxflib's own writer would have reported nothing).
TEST(JovDxfSerializer, AWriteCutShortKeepsTheOldFile)
{
    JovEntities::JovFactory document;
    JovEntities::JovGroup* group = document.GetGroupById(0);
    for (int i = 0; i < 20000; ++i)
        document.CreateNewSegment(1, group, Point_2(i, 0), Point_2(i, 10));
    TestSupport::ExpectFailedWriteKeepsOldFile("out.dxf", [&](const std::string& path) {
        // Write reports a failure by throwing, so true is returned just for an export that got
        // through.
        Write(document, path);
        return true;
    });
}

// Our checked writer lays out every group exactly as dxflib's own writer does.
TEST(JovDxfSerializer, TheCheckedWriterWritesWhatDxflibWrites)
{
    TestSupport::ScopedTempDir dir;
    const std::string theirs = (dir.Path() / "dxflib.dxf").string(), ours = (dir.Path() / "ours.dxf").string();
    const double reals[] = {0.0, -0.0, 1.0, 100.125, -12.5, 0.1, 1.0 / 3, 1e-20, 123456789.25, 1e20, -7e-5};
    const int ints[] = {0, 1, -1, 70, 2147483647, -2147483647 - 1};
    // The codes include 9 and 10, 99 and 100, where the number gains a digit and its padding can
    // change. With 11 reals, 6 integers written twice, two strings and a bool, a code gets 26
    // groups, so 9 x 26 = 234 come before the section.
    const int codes[] = {0, 5, 9, 10, 40, 99, 100, 330, 1001};
    // Takes dxflib's writer class, so the same calls reach either writer through its virtual
    // methods. The result is no meaningful drawing; the bytes are what counts.
    auto writeAll = [&](DL_WriterA& w) {
        for (const int gc : codes)
        {
            for (const double r : reals)
                w.dxfReal(gc, r);
            for (const int i : ints)
            {
                w.dxfInt(gc, i);
                w.dxfHex(gc, i);
            }
            w.dxfString(gc, "LINE");
            w.dxfString(gc, std::string("Standard text"));
            w.dxfBool(gc, true);
        }
        w.sectionEntities();
        w.dxfEOF();
    };
    {
        DL_WriterA reference(theirs.c_str(), DL_Codes::AC1015);
        writeAll(reference);
        // Both files must be finished, this one by close and ours by Commit, before their bytes
        // are compared.
        reference.close();
    }
    JovTools::DxfFileWriter checked(DL_Codes::AC1015);
    ASSERT_TRUE(checked.Open(ours));
    writeAll(checked);
    ASSERT_TRUE(checked.Commit()) << checked.GetError();
    EXPECT_EQ(TestSupport::FileBytes(ours), TestSupport::FileBytes(theirs));
}
