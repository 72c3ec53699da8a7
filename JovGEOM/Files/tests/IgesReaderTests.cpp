// The IGES reader: a hand-written file of lines, arcs, copious data and a drawing view converted
// into the import buffer and read back, in both line ends, and damaged files refused.

#include <ImportFixture.h>

#include <Database/CBddArc.h>
#include <Database/CBddSeg.h>
#include <Files/GestFic.h>
#include <Files/IgesReader.h>
#include <Files/ImportBuffer.h>
#include <Files/TextImporters.h>
#include <Files/V8Drawing.h>
#include <Geometry/MathFunctions.h>
#include <Services/LanguageLibrary.h>
#include <TestSupport/LimitedWrite.h>
#include <TestSupport/MessageRecorder.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace
{
const std::string kFixture = JOV_TEST_DATA_DIR "/views.igs";

void WriteIgesBytes(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::string WithoutCarriageReturns(std::string bytes)
{
    bytes.erase(std::remove(bytes.begin(), bytes.end(), '\r'), bytes.end());
    return bytes;
}

// The entity records of the import buffer (its two headers left out).
std::vector<v8::Record> BufferRecords()
{
    const std::string bytes = TestSupport::FileBytes(ImportBufferPath());
    std::vector<v8::Record> records;
    for (std::size_t at = 2 * v8::kRecordSize; at + v8::kRecordSize <= bytes.size(); at += v8::kRecordSize)
        records.push_back(v8::DecodeRecord(reinterpret_cast<const uint8_t*>(bytes.data() + at)));
    return records;
}

struct IgesExpected
{
    int16_t kind;
    // A segment's two ends, or an arc's centre, start angle, radius and sweep.
    std::array<float, 4> geometry;
    int16_t attribute;
    int16_t layer;
};

void ExpectRecords(const std::vector<v8::Record>& records, const std::vector<IgesExpected>& expected)
{
    ASSERT_EQ(records.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        const v8::Record& r = records[i];
        const IgesExpected& e = expected[i];
        EXPECT_EQ(r.kind, e.kind) << i;
        EXPECT_EQ(r.attribute, e.attribute) << i;
        EXPECT_EQ(r.layer, e.layer) << i;
        std::array<float, 4> got{r.value[0], r.value[1], r.value[2], r.value[4]};
        if (r.kind == 5)
        {
            EXPECT_NEAR(r.value[3], 5.0f, 1e-3f) << i << " radius";
        }
        else
        {
            SegmentEndsFromMiddle(r.value[0], r.value[1], r.value[2], r.value[3], &got[0], &got[1], &got[2], &got[3]);
        }
        for (std::size_t k = 0; k < 4; ++k)
            EXPECT_NEAR(got[k], e.geometry[k], 1e-3f) << i << " value " << k;
    }
}

class IgesReaderTest : public ImportWorkFolderTest
{
protected:
    IgesReaderTest()
    {
        InstallV8DrawingRoutes();
        InstallIgesRoute();
    }
    std::string PathOf(const std::string& name) const { return (dir.Path() / name).string(); }

    TestSupport::MessageRecorder messages;
};

TEST_F(IgesReaderTest, HandWrittenFileConvertsInEitherLineEnd)
{
    // Arcs: centre x, y, start angle, sweep (radius 5 each); segments: their two ends.
    const std::vector<IgesExpected> expected = {
        // A solid line of colour 4 on level 3.
        {1, {0, 0, 10, 0}, 5, 4},
        // The quarter arc turned by its matrix (90 degrees, then 10 along x): the arc is taken
        // from the moved centre, start and end.
        {5, {10, 0, 90, 90}, 4, 1},
        // Copious data of form 1: one polyline; level 28 gives its own word.
        {1, {0, 0, 10, 0}, 3, 28},
        {1, {10, 0, 10, 10}, 3, 28},
        {1, {10, 10, 0, 10}, 3, 28},
        // Form 31 (over two records): separate segments of pairs of points.
        {1, {0, 0, 1, 0}, 7, 1},
        {1, {0, 1, 1, 1}, 7, 1},
        // Through the view of the drawing (scale 2 from the view entity, origin 100, 50); the end's
        // x is written 1.5D1; the dotted pattern 5 is a solid line.
        {1, {102, 52, 130, 52}, 1, 2},
        // Start and end in one point: a full circle.
        {5, {20, 20, 0, 360}, 1, 1},
        // The mirrored quarter arc runs from the moved end to the moved start.
        {5, {0, 0, 90, 90}, 1, 1},
    };
    const std::string crlf = TestSupport::FileBytes(kFixture);
    ASSERT_EQ(crlf.size(), 40u * 82u);
    // Each conversion decides its record size anew; the last line end may be missing.
    const std::string lf = WithoutCarriageReturns(crlf);
    for (const std::string& bytes : {crlf, lf, crlf, lf.substr(0, lf.size() - 1), crlf.substr(0, crlf.size() - 2)})
    {
        ASSERT_EQ(ConvertIgesBytes(bytes), 1);
        ExpectRecords(BufferRecords(), expected);
    }
    EXPECT_FLOAT_EQ(ImportBufferState().maxX, 130.0f);
}

TEST_F(IgesReaderTest, DispatcherReadsTheConvertedFileIntoTheDrawing)
{
    fs::copy_file(kFixture, PathOf("views.IGS"));
    ASSERT_EQ(GestFicRead(PathOf("views.IGS"), nullptr), 1);
    ASSERT_EQ(db.GetCount(), 10);
    auto* arc = dynamic_cast<CBddArc*>(db.GetEntityAt(2));
    ASSERT_NE(arc, nullptr);
    EXPECT_NEAR(arc->GetX(), 10.0f, 1e-4f);
    EXPECT_NEAR(arc->GetAngle(), 90.0f, 1e-4f);
    EXPECT_NEAR(arc->GetSweepAngle(), 90.0f, 1e-4f);
    EXPECT_EQ(arc->GetLineType(), 4);
    auto* viewed = dynamic_cast<CBddSeg*>(db.GetEntityAt(8));
    ASSERT_NE(viewed, nullptr);
    EXPECT_NEAR(viewed->GetX(), 116.0f, 1e-4f);
    EXPECT_NEAR(viewed->GetRadius(), 14.0f, 1e-4f);
    EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(IgesReaderTest, LineTypesAndLayerWordsFollowPatternColourAndLevel)
{
    const struct
    {
        int32_t pattern, colour, lineType;
    } types[] = {
        {1, 3, 8}, {1, 4, 5}, {1, 5, 6}, {1, 7, 5}, {1, 1, 1}, {1, 9, 1}, {6, 3, 8},  {2, 6, 4},
        {2, 7, 4}, {2, 1, 2}, {3, 0, 3}, {4, 0, 7}, {5, 3, 1}, {0, 3, 1}, {-1, 3, 1},
    };
    for (const auto& c : types)
        EXPECT_EQ(IgesLineType(c.pattern, c.colour), c.lineType) << c.pattern << " " << c.colour;
    const struct
    {
        int32_t level, word;
    } layers[] = {{0, 1}, {1, 1}, {14, 8192}, {15, 1}, {16, 2}, {28, 28}, {-4, -4}};
    for (const auto& c : layers)
        EXPECT_EQ(IgesLayerWord(c.level), c.word) << c.level;
}

// One 80-column record ended by LF: the text in columns 1 to 72, the section letter and the
// sequence number.
std::string Record(std::string text, char letter, int seq)
{
    text.resize(72, ' ');
    char tail[16];
    std::snprintf(tail, sizeof tail, "%c%7d", letter, seq);
    return text + tail + "\n";
}

// A file of one directory entry and its parameter records.
std::string OneEntity(const std::string& directory1, const std::string& directory2,
                      const std::vector<std::string>& parameters, const std::string& terminate = "")
{
    std::string out = Record("", 'S', 1) + Record("", 'G', 1) + Record(directory1, 'D', 1) + Record(directory2, 'D', 2);
    for (std::size_t i = 0; i < parameters.size(); ++i)
    {
        std::string text = parameters[i];
        text.resize(64, ' ');
        out += Record(text + "       1", 'P', static_cast<int>(i) + 1);
    }
    char counts[40];
    std::snprintf(counts, sizeof counts, "S%7dG%7dD%7dP%7zu", 1, 1, 2, parameters.size());
    return out + Record(terminate.empty() ? counts : terminate, 'T', 1);
}

TEST_F(IgesReaderTest, ParametersSkipHollerithStringsAndEndEarly)
{
    // The string ",;" is one value; the values after it keep their places.
    ASSERT_EQ(ConvertIgesBytes(OneEntity("     110       1       0       1       1       0       0",
                                         "     110       0       0       1       0", {"110,2H,;,2.,0.,3.,4.,0.;"})),
              1);
    ExpectRecords(BufferRecords(), {{1, {0, 2, 3, 4}, 1, 1}});
    // A line whose parameters end before its end point, and copious data claiming more points than
    // it gives: only what was read is used.
    ASSERT_EQ(ConvertIgesBytes(OneEntity("     110       1       0       1       1       0       0",
                                         "     110       0       0       9       0", {"110,0.,0.,0.,1.,"})),
              1);
    EXPECT_TRUE(BufferRecords().empty());
    ASSERT_EQ(
        ConvertIgesBytes(OneEntity("     106       1       0       1       1       0       0",
                                   "     106       0       0       1      11", {"106,1,99999999,0.,0.,0.,3.,0.;"})),
        1);
    ExpectRecords(BufferRecords(), {{1, {0, 0, 3, 0}, 1, 1}});
}

TEST_F(IgesReaderTest, DamagedFilesLeaveTheBufferThatStood)
{
    ASSERT_EQ(ConvertIgesBytes(TestSupport::FileBytes(kFixture)), 1);
    const std::string good = TestSupport::FileBytes(ImportBufferPath());
    const std::string fixture = WithoutCarriageReturns(TestSupport::FileBytes(kFixture));
    const struct
    {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"garbage", std::string(500, '\xff')},
        {"no counts", OneEntity("     110       1", "     110", {"110;"}, "X      1G      1D      2P      1")},
        {"directory past the end",
         OneEntity("     110       1", "     110", {"110;"}, "S      1G      1D9999999P      1")},
        {"truncated", fixture.substr(0, fixture.size() / 2) + fixture.substr(fixture.size() - 81)},
        // Every entity claims the whole parameter section without ending.
        {"parameters read over and over",
         [] {
             std::string d;
             for (int i = 0; i < 400; ++i)
                 d += Record("     110       1       0       1       1       0       0", 'D', 2 * i + 1) +
                      Record("     110       0       0 9999999       0", 'D', 2 * i + 2);
             std::string p;
             for (int i = 0; i < 400; ++i)
                 p += Record(std::string(64, '1') + "       1", 'P', i + 1);
             return Record("", 'S', 1) + Record("", 'G', 1) + d + p +
                    Record("S      1G      1D    800P    400", 'T', 1);
         }()},
    };
    for (const auto& c : cases)
    {
        std::string why;
        EXPECT_EQ(ConvertIgesBytes(c.bytes, &why), 0) << c.name;
        EXPECT_FALSE(why.empty()) << c.name;
        EXPECT_EQ(TestSupport::FileBytes(ImportBufferPath()), good) << c.name;
    }
    // The file's converter says why; a file that cannot be opened fails without a word.
    WriteIgesBytes(PathOf("bad.igs"), cases[1].bytes);
    EXPECT_EQ(GestFicRead(PathOf("bad.igs"), nullptr), 0);
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, LanguageLibrary::GetText(59496) + PathOf("bad.igs"));
    EXPECT_EQ(GestFicRead(PathOf("missing.igs"), nullptr), 0);
    EXPECT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(db.GetCount(), 0);
}
} // namespace
