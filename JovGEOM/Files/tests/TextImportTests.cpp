// The import buffer writers, the importer settings files and the HPGL, cutting-table and LCD
// readers, read back through the dispatcher into a drawing.

#include <ImportFixture.h>

#include <Compound/CBddPose.h>

#include <Database/CBddArc.h>
#include <Database/CBddSeg.h>
#include <Database/CBddText.h>
#include <Database/CSuperBase.h>
#include <Files/GestFic.h>
#include <Files/ImportBuffer.h>
#include <Files/ImportSettings.h>
#include <Files/TextImporters.h>
#include <Files/V8Drawing.h>
#include <Database/CurrentBase.h>
#include <Profile/CProfile.h>
#include <Services/Pathes.h>
#include <Services/ValuePrompt.h>
#include <TestSupport/LimitedWrite.h>
#include <TestSupport/RunProcess.h>

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace fs = std::filesystem;

namespace
{
void WriteText(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::vector<v8::Record> RecordsOf(const std::string& bytes)
{
    std::vector<v8::Record> records;
    for (std::size_t at = 0; at + v8::kRecordSize <= bytes.size(); at += v8::kRecordSize)
        records.push_back(v8::DecodeRecord(reinterpret_cast<const uint8_t*>(bytes.data() + at)));
    return records;
}

// Each test has its own work folder (the buffer's) and base directory (the settings'), and a
// current drawing the buffer is read into.
class TextImportTest : public ImportWorkFolderTest
{
protected:
    TextImportTest()
    {
        InstallV8DrawingRoutes();
        InstallTextImportRoutes();
        ImportGroupLevel() = 0;
    }
    ~TextImportTest() override { SetValuePromptProvider(nullptr); }

    std::string Input(const std::string& name, const std::string& text)
    {
        const fs::path path = dir.Path() / name;
        WriteText(path, text);
        return path.string();
    }

    std::vector<v8::Record> Buffer() const { return RecordsOf(TestSupport::FileBytes(ImportBufferPath())); }
    std::vector<v8::BridgeRecord> Bridges() const
    {
        const std::string bytes = TestSupport::FileBytes(V8CompanionPath(ImportBufferPath(), "PON"));
        std::vector<v8::BridgeRecord> out;
        for (std::size_t at = 0; at + v8::kBridgeRecordSize <= bytes.size(); at += v8::kBridgeRecordSize)
            out.push_back(v8::DecodeBridgeRecord(reinterpret_cast<const uint8_t*>(bytes.data() + at)));
        return out;
    }

    CBddSeg* Seg(int32_t key) { return dynamic_cast<CBddSeg*>(db.GetEntityAt(key)); }
    CBddArc* Arc(int32_t key) { return dynamic_cast<CBddArc*>(db.GetEntityAt(key)); }
};

// Records as the writers fill them: scaling on write, extents, arc thresholds, texts, poses.
TEST_F(TextImportTest, BufferRecordsAndHeaders)
{
    ImportBufferState().Reset(0.025f);
    ImportBuffer buffer;
    ASSERT_TRUE(buffer.Start(false));
    ASSERT_TRUE(ImpBufWriteSegment(buffer, 0, 0, 400, 0, 3, 1));
    ASSERT_TRUE(buffer.Finish());
    std::vector<v8::Record> r = Buffer();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[2].kind, 1);
    EXPECT_FLOAT_EQ(r[2].value[0], 5.0f);
    EXPECT_FLOAT_EQ(r[2].value[1], 0.0f);
    EXPECT_FLOAT_EQ(r[2].value[2], 0.0f);
    EXPECT_FLOAT_EQ(r[2].value[3], 5.0f);
    EXPECT_EQ(r[2].attribute, 3);
    EXPECT_EQ(r[0].kind, 1001);
    EXPECT_EQ(r[0].attribute, 3); // records, headers included
    EXPECT_EQ(r[0].layer, 10);    // texts
    for (const v8::Record& header : {r[0], r[1]})
    {
        EXPECT_FLOAT_EQ(header.value[0], 0.0f);
        EXPECT_FLOAT_EQ(header.value[2], 10.0f);
        EXPECT_FLOAT_EQ(header.value[3], 0.0f);
    }

    // Arcs: coincident ends and a sweep of 359.6 are full circles; 0.05 degrees is one for the
    // bridged writer only; equal angles sweep 0, a smaller end angle adds 360.
    ImportBufferState().Reset(1.0f);
    ASSERT_TRUE(buffer.Start(true));
    const float a = 359.6f * 0.017453292f;
    const float b = 0.05f * 0.017453292f;
    ImpBufWriteArc(buffer, 1, 10, 0, 10, 0, 0, 0, 1, 1);
    ImpBufWriteArc(buffer, 1, 10, 0, 10 * std::cos(a), 10 * std::sin(a), 0, 0, 1, 1);
    ImpBufWriteArc(buffer, 1, 10, 0, 10 * std::cos(b), 10 * std::sin(b), 0, 0, 1, 1);
    ImpBufWriteBridgedArc(buffer, 1, 10, 0, 10 * std::cos(b), 10 * std::sin(b), 0, 0, 1, 1, 0, 0);
    ImpBufWriteArc(buffer, -1, 0, 10, 10, 0, 0, 0, 1, 1); // clockwise quarter: from (10, 0) to (0, 10)
    ImpBufWriteArcAngles(buffer, 0, 0, 5, 30, 30, 1, 1);
    ImpBufWriteArcAngles(buffer, 0, 0, 5, 300, 30, 1, 1);
    ImpBufWritePose(buffer, 1000, 1000, 0, 0, 0, 2, 1);
    ImpBufWriteText(buffer, 1, 2, 3, 0, 1, 1, 1, std::string(100, 'x'));
    ImpBufWriteDistanceDimension(buffer, 1, 2, 3, 4, 5, 1, 1, "");
    ASSERT_TRUE(buffer.Finish());
    r = Buffer();
    ASSERT_EQ(r.size(), 12u);
    const float sweeps[] = {360.0f, 360.0f, 0.05f, 360.0f, 90.0f, 0.0f, 90.0f};
    for (int i = 0; i < 7; ++i)
        EXPECT_NEAR(r[2 + i].value[4], sweeps[i], 0.002f) << i;
    EXPECT_NEAR(r[6].value[2], 0.0f, 1e-4f);
    EXPECT_EQ(r[9].kind, 16);
    EXPECT_EQ(r[9].attribute, 2 * 32 + 1);
    EXPECT_EQ(r[10].text, 11);
    EXPECT_EQ(r[11].text, 0);
    // The pose at (1000, 1000) widened nothing.
    EXPECT_FLOAT_EQ(r[0].value[2], 10.0f);
    EXPECT_FLOAT_EQ(r[0].value[3], 10.0f);
    EXPECT_EQ(r[0].layer, 11);
    const std::string texts = TestSupport::FileBytes(V8CompanionPath(ImportBufferPath(), "TXT"));
    ASSERT_EQ(texts.size(), 11 * v8::kTextRecordSize);
    EXPECT_EQ(v8::DecodeTextRecord(reinterpret_cast<const uint8_t*>(texts.data()) + 10 * v8::kTextRecordSize),
              std::string(80, 'x'));

    // A buffer of poses only keeps the initial extents.
    ImportBufferState().Reset(1.0f);
    ASSERT_TRUE(buffer.Start(false));
    ImpBufWritePose(buffer, 1, 1, 0, 0, 0, 0, 1);
    ASSERT_TRUE(buffer.Finish());
    EXPECT_FLOAT_EQ(Buffer()[0].value[0], 9e9f);
    EXPECT_FLOAT_EQ(Buffer()[0].value[2], -9e9f);
}

// Bridges: at (k - 0.5) / n of a segment whatever their width, on a zero-length segment at its
// point, and the count record holding their number.
TEST_F(TextImportTest, BridgesOnSegmentsAndArcs)
{
    ImportBufferState().Reset(1.0f);
    ImportBuffer buffer;
    ASSERT_TRUE(buffer.Start(true));
    ImpBufWriteBridgedSegment(buffer, 0, 0, 100, 0, 1, 1, 4, 40);
    ImpBufWriteBridgedSegment(buffer, 7, 7, 7, 7, 1, 1, 2, 1);
    ImpBufWriteBridgedArc(buffer, 1, 10, 0, -10, 0, 0, 0, 1, 1, 2, 2);
    ASSERT_TRUE(buffer.Finish());
    const std::vector<v8::BridgeRecord> b = Bridges();
    ASSERT_EQ(b.size(), 9u);
    EXPECT_EQ(b[0].carrier, 8);
    const float along[] = {12.5f, 37.5f, 62.5f, 87.5f};
    for (int k = 0; k < 4; ++k)
    {
        EXPECT_FLOAT_EQ(b[1 + k].x, along[k]);
        EXPECT_FLOAT_EQ(b[1 + k].halfLength, 20.0f);
        EXPECT_EQ(b[1 + k].carrier, 3);
    }
    EXPECT_FLOAT_EQ(b[5].x, 7.0f);
    EXPECT_FLOAT_EQ(b[6].y, 7.0f);
    // Half circle, two bridges at 45 and 135 degrees, crossing the arc.
    EXPECT_NEAR(b[7].x, 7.0711f, 1e-3f);
    EXPECT_NEAR(b[7].angle, 135.0f, 1e-3f);
    EXPECT_NEAR(b[8].x, -7.0711f, 1e-3f);
    EXPECT_EQ(b[8].carrier, 5);
}

// A write that fails fails the import and leaves the buffer that stood before.
TEST_F(TextImportTest, FailedBufferWriteFailsTheImport)
{
    ASSERT_EQ(ConvertHpglBytes("IN;SP2;PD400,0;", nullptr), 1);
    const std::string before = TestSupport::FileBytes(ImportBufferPath());
    std::string big = "IN;SP2;PD";
    for (int i = 0; i < 2000; ++i)
        big += std::to_string(i) + "," + std::to_string(i % 7) + ",";
    big += "0,0;";
    EXPECT_EQ(TestSupport::RunWithFileSizeLimit(8192, [&] { return ConvertHpglBytes(big, nullptr) == 1; }), 0);
    EXPECT_EQ(TestSupport::FileBytes(ImportBufferPath()), before);
}

// The example plot: two segments of half length 5 with the "noir" pen's line type.
TEST_F(TextImportTest, HpglExampleAndCommands)
{
    ASSERT_EQ(GestFicRead(Input("plot.plt", "IN;SP2;PU0,0;PD400,0,400,400;"), nullptr), 1);
    ASSERT_EQ(db.GetCount(), 2);
    EXPECT_FLOAT_EQ(Seg(1)->GetX(), 5.0f);
    EXPECT_FLOAT_EQ(Seg(1)->GetRadius(), 5.0f);
    EXPECT_FLOAT_EQ(Seg(2)->GetX(), 10.0f);
    EXPECT_FLOAT_EQ(Seg(2)->GetY(), 5.0f);
    EXPECT_FLOAT_EQ(Seg(2)->GetRadius(), 5.0f);
    EXPECT_EQ(Seg(1)->GetLineType(), 1);

    // The pen table of the profile, then a settings file in the base directory.
    GetProgramProfile().WriteProfileInt("IMPORTHPGL", "rouge", 4);
    ASSERT_EQ(ImportHpglFile(Input("plot.hgl", "SP3;PD400,0;")), 1);
    EXPECT_EQ(Seg(1)->GetLineType(), 4);
    WriteText(base / "hpgljov.jov", "scale\n0.05\np1\n2\np2\n5\np3\n3\n");
    ASSERT_EQ(ImportHpglFile(Input("plot.hgl", "SP3;PD400,0;")), 1);
    EXPECT_EQ(Seg(1)->GetLineType(), 5);
    EXPECT_FLOAT_EQ(Seg(1)->GetRadius(), 10.0f);
    fs::remove(base / "hpgljov.jov");

    // Conversions of small plots: the records written after the headers, (kind, x, y, radius).
    struct Case
    {
        const char* plot;
        std::vector<std::array<float, 4>> records;
    };
    const std::vector<Case> cases = {
        {"PA10,20", {}},                      // the last number meets the end
        {"PD;PU;PA40,0;", {}},                // pen up again: a move
        {"SP;PA40,0;", {{1, 0.5f, 0, 0.5f}}}, // SP without a number puts the pen down
        {"PD;PR40,0,40,0;", {{1, 0.5f, 0, 0.5f}, {1, 1.5f, 0, 0.5f}}},
        {"PR40,0;PD40,0;PA0,0;", {{1, 1.5f, 0, 0.5f}, {1, 1, 0, 1}}}, // PD pairs are offsets after PR
        {"pd10,10;PD;", {}},                                          // lower case is no command
        {"PU400,0;AA0,0,90;", {{5, 0, 0, 10}}},                       // arc written pen up
        {"PU400,0;CI40;", {{5, 10, 0, 1}}},                           // circle around the position
        {"IN;", {}},
    };
    for (const Case& c : cases)
    {
        const int32_t answer = ConvertHpglBytes(c.plot, nullptr);
        EXPECT_EQ(answer, c.records.empty() ? 0 : 1) << c.plot;
        if (!answer)
            continue;
        const std::vector<v8::Record> r = Buffer();
        ASSERT_EQ(r.size(), c.records.size() + 2) << c.plot;
        for (std::size_t i = 0; i < c.records.size(); ++i)
        {
            EXPECT_EQ(r[2 + i].kind, c.records[i][0]) << c.plot;
            EXPECT_NEAR(r[2 + i].value[0], c.records[i][1], 1e-5f) << c.plot;
            EXPECT_NEAR(r[2 + i].value[1], c.records[i][2], 1e-5f) << c.plot;
            EXPECT_NEAR(r[2 + i].value[3], c.records[i][3], 1e-5f) << c.plot;
        }
    }
    EXPECT_NEAR(Buffer()[2].value[4], 360.0f, 1e-4f);
}

// A larger plot, imported here and converted by hp2xx in true size: the same segments (hp2xx
// moves its picture to the origin, so both sets are compared from their lowest corner).
TEST_F(TextImportTest, HpglMatchesHp2xx)
{
    std::ostringstream plot;
    plot << "IN;SP1;PU1000,2000;";
    uint32_t seed = 12345;
    auto next = [&] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    for (int i = 0; i < 300; ++i)
    {
        const int x = static_cast<int>(next() % 8000), y = static_cast<int>(next() % 6000);
        if (i % 50 == 25)
            plot << "PR;PD" << (x % 400) << "," << (y % 400) << ";PA;";
        else
            plot << (i % 7 == 0 ? "PU" : "PD") << x << "," << y << ";";
        if (i % 40 == 0)
            plot << "SP" << (1 + i % 6) << ";";
    }
    const std::string input = Input("big.plt", plot.str() + "\n");
    const std::string dxf = (dir.Path() / "big.dxf").string();
    std::string output;
    ASSERT_EQ(TestSupport::RunProcess({"hp2xx", "-t", "-m", "dxf", "-f", dxf, input}, output), 0) << output;
    ASSERT_EQ(TestSupport::RunProcess({TestSupport::Python3(), "-c",
                                       "import ezdxf,sys\n"
                                       "for e in ezdxf.readfile(sys.argv[1]).modelspace().query('LINE'):\n"
                                       "  print(e.dxf.start.x, e.dxf.start.y, e.dxf.end.x, e.dxf.end.y)\n",
                                       dxf},
                                      output),
              0)
        << output;
    std::vector<std::array<double, 4>> theirs;
    std::istringstream lines(output);
    for (std::array<double, 4> s{}; lines >> s[0] >> s[1] >> s[2] >> s[3];)
        theirs.push_back(s);

    ASSERT_EQ(ImportHpglFile(input), 1);
    std::vector<std::array<double, 4>> ours;
    for (int32_t key = 1; key <= db.GetCount(); ++key)
    {
        const CBddSeg* s = Seg(key);
        ASSERT_NE(s, nullptr);
        const double a = s->GetAngle() * M_PI / 180.0, h = s->GetRadius();
        ours.push_back({s->GetX() - h * std::cos(a), s->GetY() - h * std::sin(a), s->GetX() + h * std::cos(a),
                        s->GetY() + h * std::sin(a)});
    }
    auto fromCorner = [](std::vector<std::array<double, 4>>& set) {
        double mx = 1e30, my = 1e30;
        for (const auto& s : set)
            mx = std::min({mx, s[0], s[2]}), my = std::min({my, s[1], s[3]});
        for (auto& s : set)
            s = {s[0] - mx, s[1] - my, s[2] - mx, s[3] - my};
    };
    fromCorner(theirs);
    fromCorner(ours);
    ASSERT_EQ(ours.size(), theirs.size());
    ASSERT_GT(ours.size(), 200u);
    for (std::size_t i = 0; i < ours.size(); ++i)
        for (int k = 0; k < 4; ++k)
            ASSERT_NEAR(ours[i][k], theirs[i][k], 2e-3) << "segment " << i;
}

// The G-code dialect: the G word is a number, coordinates are modal.
TEST_F(TextImportTest, GcodePrograms)
{
    struct Case
    {
        const char* program;
        std::vector<std::array<float, 5>> records; // kind, x, y, value 3 (angle/start), value 4
    };
    const float r45 = 7.0710678f;
    const std::vector<Case> cases = {
        {"N10 G1 X10 Y10\n", {{1, 5, 5, 45, r45}}},
        {"G01 X10 Y10\n", {{1, 5, 5, 45, r45}}},
        {"G1 X10 Y10 X20\n", {{1, 5, 5, 45, r45}, {1, 15, 10, 0, 5}}},
        {"G1 X10\nG1 Y10\n", {{1, 5, 0, 0, 5}, {1, 10, 5, 90, 5}}},
        {"G0 X10 Y10\n", {}},
        {"G3 X10 Y0\n", {{5, 10, 0, 0, 10}}}, // no centre: a full circle around the end
        {"G1 X10 Y0\nG03 X0 Y10 I0 J0\n", {{1, 5, 0, 0, 5}, {5, 0, 0, 0, 10}}},
        {"G91 G1 X10 Y0 X10\n", {{1, 5, 0, 0, 5}, {1, 15, 0, 0, 5}}},
        {"M63 G1 X10 Y0\n", {{1, 5, 0, 0, 5}}},
    };
    for (const Case& c : cases)
    {
        const int32_t answer = ConvertCncBytes(CncDialect::Gcode, c.program);
        EXPECT_EQ(answer, c.records.empty() ? 0 : 1) << c.program;
        if (!answer)
            continue;
        const std::vector<v8::Record> r = Buffer();
        ASSERT_EQ(r.size(), c.records.size() + 2) << c.program;
        for (std::size_t i = 0; i < c.records.size(); ++i)
        {
            EXPECT_EQ(r[2 + i].kind, c.records[i][0]) << c.program;
            EXPECT_NEAR(r[2 + i].value[0], c.records[i][1], 1e-4f) << c.program << " " << i;
            EXPECT_NEAR(r[2 + i].value[1], c.records[i][2], 1e-4f) << c.program << " " << i;
            EXPECT_NEAR(r[2 + i].value[2], c.records[i][3], 1e-3f) << c.program << " " << i;
            EXPECT_NEAR(r[2 + i].value[3], c.records[i][4], 1e-4f) << c.program << " " << i;
        }
    }
    // Arc sweeps: the counter-clockwise quarter, the full circle.
    ASSERT_EQ(ConvertCncBytes(CncDialect::Gcode, "G1 X10 Y0\nG03 X0 Y10 I0 J0\n"), 1);
    EXPECT_NEAR(Buffer()[3].value[4], 90.0f, 1e-3f);
    // The table entry 3 (6 by default) chosen by M63.
    ASSERT_EQ(ConvertCncBytes(CncDialect::Gcode, "M63 G1 X10 Y0\n"), 1);
    EXPECT_EQ(Buffer()[2].attribute, 6);
    // R100 turns y 90 into 157.08.
    ASSERT_EQ(ConvertCncBytes(CncDialect::Gcode, "R100 G1 X0 Y90\n"), 1);
    EXPECT_NEAR(Buffer()[2].value[3] * 2.0f, 157.08f, 0.01f);
}

// The pen dialects: Kongsberg pens and arcs, the WILD quarter circle.
TEST_F(TextImportTest, PenDialectPrograms)
{
    ASSERT_EQ(ConvertCncBytes(CncDialect::Kongsberg, "P9;D1;G1 400,0;P1;G1 400,400;P2;G1 0,400;"), 1);
    std::vector<v8::Record> r = Buffer();
    ASSERT_EQ(r.size(), 5u);
    EXPECT_EQ(r[2].attribute, 1); // P9 changed nothing
    EXPECT_EQ(r[3].attribute, 8);
    EXPECT_EQ(r[4].attribute, 6);
    EXPECT_FLOAT_EQ(r[2].value[3], 5.0f);
    // G3 with its centre relative to the current point.
    ASSERT_EQ(ConvertCncBytes(CncDialect::Kongsberg, "D1;G1 400,0;G3 0,400,-400,0;"), 1);
    r = Buffer();
    ASSERT_EQ(r.size(), 4u);
    EXPECT_NEAR(r[3].value[0], 0.0f, 1e-5f);
    EXPECT_NEAR(r[3].value[3], 10.0f, 1e-5f);
    EXPECT_NEAR(r[3].value[4], 90.0f, 1e-3f);
    EXPECT_EQ(ConvertCncBytes(CncDialect::Kongsberg, "D2;G1 400,0;"), 0);

    ASSERT_EQ(ConvertCncBytes(CncDialect::Wild, "E0,0,1000;A0,9000;D0,0;"), 1);
    r = Buffer();
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[2].kind, 5);
    EXPECT_FLOAT_EQ(r[2].value[2], 0.0f);
    EXPECT_FLOAT_EQ(r[2].value[3], 25.0f);
    EXPECT_FLOAT_EQ(r[2].value[4], 90.0f);
    // The segment back to the origin starts at (0, 1000).
    EXPECT_NEAR(r[3].value[1], 12.5f, 1e-4f);
}

// The post-processor choice picks the reader; a cancelled choice or an empty program reads nothing.
TEST_F(TextImportTest, CncImportThroughTheChoice)
{
    struct Chooser : ValuePromptProvider
    {
        bool AskValue(CWnd*, const std::string&, std::string&, const PromptAnswerCheck&) override { return false; }
        bool AskTwoValues(CWnd*, std::string&, std::string&, const PromptAnswerCheck&) override { return false; }
        bool AskGroup(CWnd*, CSuperBase*, uint8_t&) override { return false; }
        bool AskChoice(CWnd*, const std::string&, const std::vector<std::string>& items, int32_t& index) override
        {
            offered = items;
            preselected = index;
            index = choice;
            return choice >= 0;
        }
        std::vector<std::string> offered;
        int32_t preselected = -1;
        int32_t choice = -1;
    } chooser;
    SetValuePromptProvider(&chooser);
    const std::string program = Input("table.CNC", "G1 X10 Y0\n");
    EXPECT_EQ(GestFicRead(program, nullptr), 0);
    ASSERT_EQ(chooser.offered.size(), 10u);
    EXPECT_EQ(chooser.offered[chooser.preselected], "ARISTO");
    chooser.choice = 1; // Elcede NCP: G-code
    ASSERT_EQ(GestFicRead(program, nullptr), 1);
    ASSERT_EQ(db.GetCount(), 1);
    EXPECT_FLOAT_EQ(Seg(1)->GetX(), 5.0f);
    chooser.choice = 8; // ZUND: HPGL
    EXPECT_EQ(GestFicRead(Input("empty.CNC", "IN;"), nullptr), 0);
    EXPECT_EQ(db.GetCount(), 1);
}

// LCD files: bridges, sheets as groups, placements; the state of an earlier import is not kept.
TEST_F(TextImportTest, LcdFiles)
{
    ASSERT_EQ(ImportNFile(Input("a.N", "L]0]0]0]100]0]1]0]4]10]\n")), 1);
    ASSERT_EQ(db.GetCount(), 1);
    EXPECT_EQ(Seg(1)->GetBridgeCount(), 4);
    std::vector<v8::BridgeRecord> b = Bridges();
    ASSERT_EQ(b.size(), 5u);
    for (int k = 0; k < 4; ++k)
        EXPECT_FLOAT_EQ(b[1 + k].x, 12.5f + 25.0f * static_cast<float>(k));

    const std::string sheets = "S]0]0]1]0]0]\nS]0]0]1]0]0]\nL]0]0]0]10]0]1]\n"
                               "I]1]100]0]0]1]\nL]0]0]0]10]0]30]\nL]0]0]0]10]0]25]\nL]0]0]0]10]0]9]\n"
                               "A]0]10]0]0]10]1]0]0]0]0]0]0]0]-1]\nT]0]2]0]0]0]1]5]5]0]\nABC]\n";
    const std::string path = Input("b.N", sheets);
    ASSERT_EQ(ImportNFile(path), 1);
    std::vector<v8::Record> r = Buffer();
    ASSERT_EQ(r.size(), 2u + 6u);
    const int16_t words[] = {1 + 64, 7 + 64, 8 + 64, 1 + 64};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(r[2 + i].attribute, words[i]) << i;
    EXPECT_FLOAT_EQ(r[3].value[0], 105.0f); // placed at x 100 (sheet flag 1)
    // The arc ran from its end to its start: counter-clockwise from (0, 10) to (10, 0).
    EXPECT_NEAR(r[6].value[2], 90.0f, 1e-3f);
    EXPECT_NEAR(r[6].value[4], 270.0f, 1e-3f);
    EXPECT_FLOAT_EQ(r[7].value[0], 105.0f);
    const CBddText* text = nullptr;
    for (int32_t key = 1; key <= db.GetCount(); ++key)
        if (auto* t = dynamic_cast<CBddText*>(db.GetEntityAt(key)))
            text = t;
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetText(), "ABC");

    // Again after another importer left a group level: the same buffer.
    const std::string first = TestSupport::FileBytes(ImportBufferPath());
    ImportGroupLevel() = 5;
    ASSERT_EQ(ConvertLcdFile(path), 1);
    EXPECT_EQ(TestSupport::FileBytes(ImportBufferPath()), first);

    // More bridges than the format numbers fail the import instead of wrapping.
    EXPECT_EQ(ConvertLcdBytes("L]0]0]0]100]0]1]0]40000]1]\n"), 0);
    EXPECT_EQ(TestSupport::FileBytes(ImportBufferPath()), first);

    // A placement without a sheet: the base placement is the identity, nothing collapses.
    ASSERT_EQ(ConvertLcdBytes("I]1]50]0]90]2]\nL]0]0]0]10]0]1]\n"), 1);
    r = Buffer();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_NEAR(r[2].value[0], 50.0f, 1e-4f);
    EXPECT_NEAR(r[2].value[1], 10.0f, 1e-4f);
    EXPECT_NEAR(r[2].value[3], 10.0f, 1e-4f);
}

// Parameter files: only in the base directory, read the same whatever the locale.
TEST_F(TextImportTest, ParameterFiles)
{
    struct Case
    {
        const char* text;
        float scale;
        std::array<int32_t, 9> values;
    };
    const std::array<int32_t, 9> start = {1, 1, 6, 6, 8, 8, 8, 8, 8};
    const std::vector<Case> cases = {
        {"", 1.0f, start},
        {"label\n", 1.0f, start},
        {"label\n 0.025 mm\n", 0.025f, start},
        {"l\r\n2\r\nv\r\n6.9\r\nv\r\n-1\r\nv\r\n", 2.0f, {1, 6, -1, 6, 8, 8, 8, 8, 8}},
        {"l\n2\nv\n1\nv\n2\nv\n3\nv\n4\nv\n5\nv\n6\nv\n7\nv\n8\nv\n9\nv\n10\n", 2.0f, {1, 1, 2, 3, 4, 5, 6, 7, 8}},
        {"l\n2\nv\nnothing\n", 2.0f, {1, 0, 6, 6, 8, 8, 8, 8, 8}},
    };
    const char* const locales[] = {"C", "de_DE.UTF-8"};
    for (const char* locale : locales)
    {
        ASSERT_NE(std::setlocale(LC_ALL, locale), nullptr) << locale;
        for (const Case& c : cases)
        {
            WriteText(base / "set.jov", c.text);
            float scale = 1.0f;
            std::array<int32_t, 9> values = start;
            ImportSettingsRead(scale, values.data(), ImportSettingsPath("set.jov"));
            EXPECT_FLOAT_EQ(scale, c.scale) << c.text << locale;
            EXPECT_EQ(values, c.values) << c.text << locale;
        }
    }
    std::setlocale(LC_ALL, "C");

    // A settings file beside the plot (the working folder) is not read.
    const fs::path old = fs::current_path();
    fs::current_path(dir.Path());
    WriteText(dir.Path() / "hpgljov.jov", "scale\n1\n");
    const int32_t answer = ConvertHpglBytes("PD400,0;", nullptr);
    fs::current_path(old);
    ASSERT_EQ(answer, 1);
    EXPECT_FLOAT_EQ(Buffer()[2].value[3], 5.0f);
}

// DXF mapping files: the dialog's save and load in modes 0 and 4, the reader's 256 entries.
TEST_F(TextImportTest, DxfMappingFiles)
{
    EXPECT_EQ(DxfMappingFileName(0), base.string() + "/dxfjov.jov");
    EXPECT_EQ(DxfMappingFileName(4), base.string() + "/dxfjovc.jov");
    EXPECT_EQ(DxfMappingFileName(2), base.string() + "/pdfjov.jov");
    DxfMapping map;
    EXPECT_EQ(DxfMappingFileLoad(4, map), 0);

    const DxfMapping colours = {{"1", {6, 2}}, {"7", {1, 1}}};
    ASSERT_EQ(DxfMappingFileSave(4, colours), 1);
    EXPECT_EQ(TestSupport::FileBytes(DxfMappingFileName(4)), "C1\n6\n2\nC7\n1\n1\n");
    ASSERT_EQ(DxfMappingFileLoad(4, map), 1);
    EXPECT_EQ(map, colours);
    const DxfMapping layers = {{"CUT", {1, 1}}, {"Crease lines", {2, -3}}};
    ASSERT_EQ(DxfMappingFileSave(0, layers), 1);
    ASSERT_EQ(DxfMappingFileLoad(0, map), 1);
    EXPECT_EQ(map, layers);
    fs::copy_file(DxfMappingFileName(4), DxfMappingFileName(0), fs::copy_options::overwrite_existing);
    ASSERT_EQ(DxfMappingFileLoad(0, map), 1);
    EXPECT_EQ(map.count("C1"), 1u);
    TestSupport::ExpectFailedWriteKeepsOldFile("dxfjov.jov", [&](const std::string& path) {
        ::setenv("JOVGEOM_INSTALL_ROOT", fs::path(path).parent_path().c_str(), 1);
        DxfMapping large;
        for (int i = 0; i < 3000; ++i)
            large["layer" + std::to_string(i)] = {1, 1};
        return DxfMappingFileSave(0, large) == 1;
    });

    // 300 triples: 256 entries, the last holding the 300th; a final line end or none alike.
    std::string triples;
    for (int i = 1; i <= 300; ++i)
        triples += "L" + std::to_string(i) + "\n" + std::to_string(i % 9) + ".7\n" + std::to_string(i % 14) + "\n";
    for (const std::string& text : {triples, triples.substr(0, triples.size() - 1)})
    {
        WriteText(base / "dxfjov.jov", text);
        DxfLayerMap table;
        int32_t count = -1;
        DxfLayerMapLoad(count, table, DxfMappingFileName(0));
        EXPECT_EQ(count, 256);
        EXPECT_EQ(table[0].key, "L1");
        EXPECT_EQ(table[0].lineType, 1);
        EXPECT_EQ(table[255].key, "L300");
        EXPECT_EQ(table[255].lineType, 300 % 9);
        EXPECT_EQ(table[255].layer, 300 % 14);
    }
    DxfLayerMap table;
    int32_t count = 7;
    DxfLayerMapLoad(count, table, (base / "missing.jov").string());
    EXPECT_EQ(count, 7);
}
} // namespace

// A record after the two headers: kind, word 1 and the leading values.
struct ExpectedRecord
{
    int16_t kind;
    int16_t attribute;
    std::vector<float> values;
};
struct ConversionCase
{
    const char* name;
    std::string file;
    std::vector<ExpectedRecord> records;
};

void ExpectRecords(const ConversionCase& c, const std::vector<v8::Record>& r)
{
    ASSERT_EQ(r.size(), 2u + c.records.size()) << c.name;
    for (std::size_t i = 0; i < c.records.size(); ++i)
    {
        const v8::Record& got = r[2 + i];
        EXPECT_EQ(got.kind, c.records[i].kind) << c.name << " record " << i;
        EXPECT_EQ(got.attribute, c.records[i].attribute) << c.name << " record " << i;
        EXPECT_EQ(got.layer, 1) << c.name << " record " << i;
        for (std::size_t k = 0; k < c.records[i].values.size(); ++k)
            EXPECT_NEAR(got.value[k], c.records[i].values[k], 1e-3f) << c.name << " record " << i << " value " << k;
    }
}

// CF2 files: models as groups placed by their first call, later calls as poses. Each case lists
// the records after the two headers: kind, word 1 and the leading values.
TEST_F(TextImportTest, Cf2Cases)
{
    const ConversionCase cases[] = {
        // Three calls: the entities once, where the first call put them, and two poses. The pose
        // of the turned call maps the first placement's origin (10, 20) onto (10, 120).
        {"model called three times",
         "$BOF\nV2\nMAIN,die\nC,box,10,20,0,1,1\nC,box,110,20,0,1,1\nC,box,10,120,90,1,1\nEND\n"
         "SUB,box\nL,1,1,0,0,0,10,0,0\nEND\n$EOF\n",
         {{16, 33, {100, 0, 0, 1, 0, 100, 0}}, {16, 33, {0, 100, 90, 1, 0, 30, 110}}, {1, 33, {15, 20, 0, 5}}}},
        // y scale -1: x scale -1 and 180 degrees, a mirror image about the y axis.
        {"mirrored call", "C,m,0,0,0,1,-1\nSUB,m\nL,1,1,0,2,0,2,4,0\nEND\n", {{1, 33, {-2, 2, 90, 2}}}},
        {"order block without end",
         "L,1,1,0,0,0,1,0,0\nORDER\nL,1,1,0,0,0,2,0,0\nL,1,1,0,0,0,3,0,0\n",
         {{1, 1, {0.5f, 0, 0, 0.5f}}}},
        {"code 42 in the main drawing and the second model",
         "C,a,0,0,0,1,1\nC,b,0,0,0,1,1\nL,1,42,0,0,0,1,0,0\nSUB,b\nL,1,42,0,0,0,1,0,0\nEND\n",
         {{1, 2, {}}, {1, 2 + 64, {}}}},
        // Direction -1: counter-clockwise from the end point (0, 10) to the start point (10, 0).
        {"arc against the clock",
         "A,1,1,0,10,0,0,10,0,0,-1,0\nA,1,1,0,10,0,0,10,0,0,-1,1,2\n",
         {{5, 1, {0, 0, 90, 10, 270}}, {5, 1, {0, 0, 90, 10, 270}}}},
        {"short lines ignored", "L,1,1,0,0,0,1,0\nA,1,1,0,10,0,0,10,0,0\nT,1,1,5,5,0,2,0\nX\n", {}},
        // A model never called stays where it is defined, in a group of its own.
        {"model without a call",
         "SUB,lone\nL,1,3,0,0,0,2,0,0\nEND\nL,1,3,0,0,0,2,0,0\n",
         {{1, 4 + 32, {1, 0, 0, 1}}, {1, 4, {1, 0, 0, 1}}}},
    };
    for (const ConversionCase& c : cases)
    {
        ASSERT_EQ(ConvertCf2Bytes(c.file), 1) << c.name;
        ExpectRecords(c, Buffer());
    }
}

// More models than the old table's eleven each get their group and their poses, up to the groups a
// drawing numbers; beyond that a model's entities stay in the main drawing and its calls are lost.
// A conversion starts from its own level whatever another reader left.
TEST_F(TextImportTest, Cf2ManyModels)
{
    std::string file;
    for (int i = 1; i <= kCf2ModelGroups + 1; ++i)
        file += "C,m" + std::to_string(i) + ",0,0,0,1,1\nC,m" + std::to_string(i) + ",5,0,0,1,1\n";
    file += "SUB,m12\nL,1,1,0,0,0,1,0,0\nEND\nSUB,m" + std::to_string(kCf2ModelGroups + 1) +
            "\nL,1,1,0,0,0,1,0,0\nEND\nL,1,1,0,0,0,1,0,0\n";
    ImportGroupLevel() = 7;
    ASSERT_EQ(ConvertCf2Bytes(file), 1);
    const std::vector<v8::Record> r = Buffer();
    ASSERT_EQ(r.size(), 2u + kCf2ModelGroups + 3u);
    for (int i = 0; i < kCf2ModelGroups; ++i)
    {
        EXPECT_EQ(r[2 + i].kind, 16);
        EXPECT_EQ(r[2 + i].attribute, 32 * (i + 1) + 1) << i;
    }
    const std::size_t after = 2 + kCf2ModelGroups;
    EXPECT_EQ(r[after].attribute, 32 * 12 + 1);
    EXPECT_EQ(r[after + 1].attribute, 1);
    EXPECT_EQ(r[after + 2].attribute, 1);
}

// Through the dispatcher: bridges reach the drawing, texts and model names arrive as Windows-1252
// and are kept as UTF-8; a name the profile cannot hold leaves the group its default name; a file
// that does not open fails and leaves the buffer that stood.
TEST_F(TextImportTest, Cf2ThroughTheDispatcher)
{
    const std::string longName(300, 'n');
    const std::string file = "C,caf\xe9,0,0,0,1,1\nC," + longName +
                             ",0,0,0,1,1\nC,[GROUPNAME],0,0,0,1,1\nSUB,caf\xe9\n" +
                             "L,1,1,0,0,0,100,0,4,3\nT,1,1,5,5,0,2,0,0\nd\xe9j\xe0\r\nEND\nSUB," + longName +
                             "\nA,1,2,0,10,0,0,10,0,0,1,2,1\nEND\nSUB,[GROUPNAME]\nEND\n";
    const std::string path = Input("die.cf2", file);
    ASSERT_EQ(GestFicRead(path, nullptr), 1);
    ASSERT_EQ(db.GetCount(), 3);
    EXPECT_EQ(Seg(1)->GetBridgeCount(), 4);
    EXPECT_EQ(Seg(1)->GetGroup(), 1);
    const auto* text = dynamic_cast<CBddText*>(db.GetEntityAt(2));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetText(), "d\xc3\xa9j\xc3\xa0");
    EXPECT_EQ(text->GetGroup(), 1);
    ASSERT_NE(Arc(3), nullptr);
    EXPECT_EQ(Arc(3)->GetGroup(), 2);
    EXPECT_EQ(Arc(3)->GetBridgeCount(), 2);
    EXPECT_EQ(db.GetProfileGroupName(1), "caf\xc3\xa9");
    EXPECT_EQ(db.GetProfileGroupName(2), "Grp_2 ");
    // A bracket in a name is a name like any other: the profile keeps it and the others.
    EXPECT_EQ(db.GetProfileGroupName(3), "[GROUPNAME]");
    EXPECT_EQ(db.GetProfileGroupName(1), "caf\xc3\xa9");

    // A model called three times: its segment once and two poses of its group.
    ASSERT_EQ(Cf2Open(Input("poses.cf2", "C,box,10,20,0,1,1\nC,box,110,20,0,1,1\nC,box,10,120,90,1,1\n"
                                         "SUB,box\nL,1,1,0,0,0,10,0,0\nEND\n")),
              1);
    ASSERT_EQ(db.GetCount(), 3);
    for (int32_t key = 1; key <= 2; ++key)
    {
        const auto* pose = dynamic_cast<CBddPose*>(db.GetEntityAt(key));
        ASSERT_NE(pose, nullptr) << key;
        EXPECT_EQ(pose->GetGroup(), 1);
    }
    EXPECT_FLOAT_EQ(db.GetEntityAt(1)->GetX(), 100.0f);
    EXPECT_FLOAT_EQ(db.GetEntityAt(2)->GetAngle(), 90.0f);
    EXPECT_FLOAT_EQ(dynamic_cast<CBddPose*>(db.GetEntityAt(2))->GetPositionX(), 30.0f);
    EXPECT_FLOAT_EQ(dynamic_cast<CBddPose*>(db.GetEntityAt(2))->GetPositionY(), 110.0f);
    ASSERT_NE(Seg(3), nullptr);
    EXPECT_EQ(Seg(3)->GetGroup(), 1);

    const std::string before = TestSupport::FileBytes(ImportBufferPath());
    EXPECT_EQ(GestFicRead((dir.Path() / "missing.cf2").string(), nullptr), 0);
    EXPECT_EQ(TestSupport::FileBytes(ImportBufferPath()), before);
    // A conversion that fails (more bridges than the format numbers) names no group either.
    EXPECT_EQ(ConvertCf2Bytes("C,other,0,0,0,1,1\nSUB,other\nL,1,1,0,0,0,100,0,40000,1\nEND\n"), 0);
    EXPECT_EQ(TestSupport::FileBytes(ImportBufferPath()), before);
    EXPECT_EQ(db.GetProfileGroupName(1), "box");
}

// DDES2 files: models as groups placed by their first placement, every other copy of the
// placement grids as a pose (x and y of the record: the copy's column and row times the steps
// plus the placement; the move in values 6 and 7). Files in inches are read in millimetres.
TEST_F(TextImportTest, DdesCases)
{
    const std::string box = "DDES2\nM\n*\nbox\nLINE 0 0 10 0 100 0.5 0 0\nEND\n";
    const std::string grid = "%\nLAYOUT\nbox\n10 20 3 2 100 50 0 1 1\nEND\n";
    const ExpectedRecord boxLine{1, 1 + 32, {15, 20, 0, 5}};
    const ConversionCase cases[] = {
        {"inches",
         "DDES2\nI\nLINE 0 0 1 0 100 0.5 0 0\nTEXT 1 2 0.5 0.4 30 800\nABC\n",
         {{1, 1, {12.7f, 0, 0, 12.7f}}, {34, 8, {25.4f, 50.8f, 30, 12.7f}}}},
        // Three columns and two rows: the model once where the first copy lies, five poses.
        {"three by two",
         box + grid + "EOF\n",
         {boxLine,
          {16, 33, {110, 120, 0, 1, 0, 0, 50}},
          {16, 33, {210, 70, 0, 1, 0, 100, 0}},
          {16, 33, {210, 120, 0, 1, 0, 100, 50}},
          {16, 33, {310, 70, 0, 1, 0, 200, 0}},
          {16, 33, {310, 120, 0, 1, 0, 200, 50}}}},
        // A second block naming the model makes every copy a pose, its first included; turned a
        // quarter, the first placement's origin (10, 20) goes to (0, 0).
        {"second placement",
         box + "%\nL\nbox\n10 20 1 1 0 0 0 1 1\nEND\n%\nL\nbox\n0 0 1 1 0 0 90 1 1\nEND\n",
         {boxLine, {16, 33, {0, 0, 90, 1, 0, 20, -10}}}},
        {"comment before the name",
         "*\n\\ the model\nbox\nLINE 0 0 10 0 100 0.5 0 0\nEND\n" + grid.substr(0, grid.find("3 2")) +
             "1 1 0 0 0 1 1\nEND\n",
         {boxLine}},
        {"codes 400 and 43 in the second model",
         "%\nX\na\n0 0 1 1 0 0 0 1 1\nb\n0 0 1 1 0 0 0 1 1\nEND\n*\nb\nLINE 0 0 1 0 43 0 0 0\nEND\n"
         "LINE 0 0 1 0 400 0 0 0\n",
         {{1, 7 + 64, {}}, {1, 2, {}}}},
        // Without its closing line the block reads the rest as pairs: the LINE is a model name.
        {"block without end",
         "%\nX\nm\n5 0 2 1 10 0 0 1 1\nLINE 0 0 1 0 100 0 0 0\n0 0 1 1 0 0 0 1 1\n",
         {{16, 33, {25, 0, 0, 1, 0, 10, 0}}}},
        {"model without placement", "*\nlone\nLINE 0 0 2 0 300 0 0 0\nEND\n", {{1, 4 + 32, {1, 0, 0, 1}}}},
        // Direction -1: counter-clockwise from the end point (0, 10) to the start point (10, 0).
        {"arc against the clock",
         "ARC 10 0 0 10 0 0 -1 100 0 0 0\nARC 10 0 0 10 0 0 -1 100 0 2 1\n",
         {{5, 1, {0, 0, 90, 10, 270}}, {5, 1, {0, 0, 90, 10, 270}}}},
        {"short lines ignored", "LINE 0 0 1 0\nARC 1 2 3 4 5 6 7 8 9\nTEXT 1 2 3 4 5\nX\n", {}},
        // A grid of more copies than a file may ask for places nothing: the first copy of the
        // next grid is still the model's own.
        {"grid beyond the limit",
         "%\nX\nm\n0 0 200 100 1 1 0 1 1\n%\nX\nm\n0 0 2 1 10 0 0 1 1\n",
         {{16, 33, {20, 0, 0, 1, 0, 10, 0}}}},
    };
    for (const ConversionCase& c : cases)
    {
        ASSERT_EQ(ConvertDdesBytes(c.file), 1) << c.name;
        ExpectRecords(c, Buffer());
    }
    // The limit holds for the file's grids together: after 6000 copies one of 5000 is refused.
    ASSERT_EQ(ConvertDdesBytes("%\nX\nm\n0 0 100 60 1 1 0 1 1\nn\n0 0 100 50 1 1 0 1 1\nm\n0 0 2 1 1 1 0 1 1\n"), 1);
    EXPECT_EQ(Buffer().size(), 2u + 5999u + 2u);
}

// Through the dispatcher, both extensions: bridges in millimetres of an inch file reach the
// drawing, the grid's copies are poses of the model's group; a missing file fails.
TEST_F(TextImportTest, DdesThroughTheDispatcher)
{
    const std::string file =
        "DDES2\nI\n*\nbox\nLINE 0 0 4 0 100 0.5 4 0.1\nEND\n%\nL\nbox\n1 1 2 1 5 0 0 1 1\nEND\nEOF\n";
    for (const char* name : {"die.dd2", "die.DDE"})
    {
        SCOPED_TRACE(name);
        ASSERT_EQ(GestFicRead(Input(name, file), nullptr), 1);
        // Four bridges of 2.54 mm on the 101.6 mm segment.
        const std::vector<v8::BridgeRecord> b = Bridges();
        ASSERT_EQ(b.size(), 5u);
        EXPECT_NEAR(b[1].halfLength, 1.27f, 1e-4f);
        ASSERT_EQ(db.GetCount(), 2);
        ASSERT_NE(Seg(1), nullptr);
        EXPECT_EQ(Seg(1)->GetGroup(), 1);
        EXPECT_EQ(Seg(1)->GetBridgeCount(), 4);
        EXPECT_NEAR(Seg(1)->GetRadius(), 50.8f, 1e-4f);
        const auto* pose = dynamic_cast<CBddPose*>(db.GetEntityAt(2));
        ASSERT_NE(pose, nullptr);
        EXPECT_EQ(pose->GetGroup(), 1);
        EXPECT_NEAR(pose->GetPositionX(), 127.0f, 1e-3f);
    }
    EXPECT_EQ(GestFicRead((dir.Path() / "missing.dde").string(), nullptr), 0);
}
