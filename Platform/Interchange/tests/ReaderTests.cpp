/*
 * Tests the drawing reader by giving it files and checking the calls and values a recording
 * adapter receives. The files come from RawDes99, for records built by hand, or from DES_Writer
 * through Written, whose output is then cut or patched at known offsets. The Reader fixture holds
 * the temporary directory and one reader for the whole test, so reads that follow one another also
 * show that an earlier error does not linger.
 */
#include "RawDes99.h"
#include "RecordingAdapter.h"
#include "SampleRecords.h"
#include "TempDir.h"

#include <Interchange/DES_FileReader.h>
#include <Interchange/DES_Writer.h>
#include <TestSupport/CapturingAppender.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>

using namespace deslib;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace
{
class Reader : public ::testing::Test
{
protected:
    bool Read(const RawDes99::Bytes& bytes, RecordingAdapter& a)
    {
        const std::string path = dir.File("in.des");
        RawDes99::Save(path, bytes);
        const bool ok = reader.ReadFile(path, &a);
        // Ties the two ways of reporting together for every file read this way: an error text
        // exactly when the read fails.
        EXPECT_EQ(ok, reader.GetLastError().empty());
        return ok;
    }

    RawDes99::Bytes Written()
    {
        const std::string path = dir.File("written.des3");
        // The order of these four records is relied on by the damage tests: table entries 0 to 3
        // are the group and layer block, the segment, the foldable shape and the arc, and entry 4
        // closes the table.
        DES_Writer w;
        EXPECT_TRUE(w.Open(path));
        EXPECT_TRUE(w.WriteGroupLayerSet(Samples::GroupLayers()));
        EXPECT_TRUE(w.WriteSegment(Samples::Segment()));
        EXPECT_TRUE(w.WriteShapeFoldable(Samples::Foldable()));
        EXPECT_TRUE(w.WriteArc(Samples::Arc()));
        EXPECT_TRUE(w.Close());
        return RawDes99::Load(path);
    }

    TempDir dir;
    DES_FileReader reader;
};
} // namespace

// Records of the 2D program that the 64-bit writer never makes, as the 2D program writes them.
TEST_F(Reader, DrawingRecordsOfThe2DProgram)
{
    RawDes99 f;
    f.Begin(des99::kTypePoint);
    f.Common(1, 2, 3, 4, 9, 1, 2, 0x80);
    f.Begin(des99::kTypeBezier);
    f.Common(0, 0, 0, 0, 2);
    f.U8(des99::kTagBridges); // one bridge, passed over
    // Byte length of the block, three floats of 4 bytes, which lets the reader step over it.
    f.U32(12);
    f.F32(1);
    f.F32(0.5f);
    f.F32(2);
    f.U8(65);
    f.I32(2);
    // Each point has its tag twice, for x and then y. The values tell pieces and tags apart: tag
    // 66 gives 132 in piece 0 and 232 in piece 1.
    for (int piece = 0; piece < 2; ++piece)
        for (uint8_t tag : {66, 66, 67, 67, 68, 68, 69, 69})
            f.F(tag, static_cast<float>(piece * 100 + tag * 2));
    f.Begin(des99::kTypeEllipse);
    f.Common(5, 6, 30, 10, 1);
    f.F(32, 10);
    f.F(33, 200);
    f.F(34, 0.5f);
    f.U8(170); // perforation: 12 bytes
    f.U8(170);
    f.U8(71);
    f.I32(3);
    f.U8(72);
    f.I32(7);
    f.Begin(des99::kTypeSurface);
    f.Common(0, 0, 0, 0);
    f.F(31, 123.5f);
    f.Begin(des99::kTypePose);
    f.Common(1, 1, 90, 0);
    f.F(38, 11);
    f.F(39, 12);
    f.U8(156);
    f.U8(3);
    f.Begin(des99::kTypeText);
    f.Common(10, 20, 45, 3.5f, 1, 0, 40); // group byte 40 is group 8
    f.F(18, 15);
    f.U8(154);
    f.U8(2);
    // The bytes B0 and E9 are the degree sign and the e with acute accent in Windows-1252; the
    // adapter must get them as UTF-8.
    f.Str(216, "Rabat \xB0 d\xE9");
    f.Str(225, "");
    f.U8(61);
    f.I32(1);
    f.U8(62);
    f.I32(700);
    f.Begin(des99::kTypeDimDistance);
    f.Common(0, 0, 0, 0);
    // A record with no items at all. It leads to no adapter call, and the records after it must
    // still arrive.
    f.Begin(des99::kTypeRegisterMark);
    f.Begin(des99::kTypePicture);
    f.Common(1, 9, 0, 0, 1, 3, 4);
    f.F(54, 5);
    f.F(55, 8);
    f.Str(221, "c:\\jovalen\\logo.bmp");
    f.Begin(4242); // a kind nobody knows
    f.F(2, 1);
    f.Begin(des99::kTypeSegment);
    f.Common(1, 2, 90, des99::kInfiniteRadius, 3);
    f.F(7, 1); // unknown items of every size class
    f.U8(120);
    f.I16(5);
    f.U8(160);
    f.U8(1);
    f.Str(230, "abc");
    f.U8(des99::kTagAssociations);
    // Length of the association block: 4 + 1 + 4 = 9 bytes.
    f.U32(9);
    f.U32(1);
    f.U8(1);
    f.U32(3);
    f.Begin(des99::kTypeQuestionnaire);

    RecordingAdapter a;
    ASSERT_TRUE(Read(f.Finish(), a)) << reader.GetLastError();
    // The exact order of calls: the header calls come before the records, and the first
    // AddGroupLayerSet is the builder's own empty block. The register mark and type 4242 leave no
    // trace.
    EXPECT_THAT(a.calls,
                ElementsAre("onBegin", "SetViewWindow", "Set2D", "AddSuperBaseHeader", "AddGroupLayerSet", "AddPoint",
                            "AddBezier", "AddEllipse", "AddSurface", "AddPose", "AddText", "AddCotDistance",
                            "AddBitmap", "AddSegment", "AddAssociation", "AddQuestionForm", "Finish", "onEnd"));
    EXPECT_EQ(a.header.company, "ACME");
    EXPECT_EQ(a.header.revision, 3);
    // The year of the second date in the builder's header; the first has 2001, so mixing up the
    // two would show.
    EXPECT_EQ(a.header.modified.year, 2002);
    EXPECT_EQ(a.window[2], 3.0);
    EXPECT_EQ(a.points[0].radius, 4);
    EXPECT_EQ(a.points[0].penCode, 9);
    EXPECT_EQ(a.points[0].lock, 0x80);
    ASSERT_EQ(a.beziers[0].pieces.size(), 2u);
    EXPECT_EQ(a.beziers[0].pieces[1].start.x, 100 + 66 * 2);
    EXPECT_EQ(a.beziers[0].pieces[1].end.y, 100 + 67 * 2);
    EXPECT_EQ(a.beziers[0].pieces[1].control2.x, 100 + 69 * 2);
    EXPECT_EQ(a.ellipses[0].sweep, 200);
    EXPECT_EQ(a.ellipses[0].ratio, 0.5f);
    EXPECT_EQ(a.surfaces[0].area, 123.5f);
    EXPECT_EQ(a.poses[0].poseY, 12);
    EXPECT_EQ(a.poses[0].symmetry, 3);
    EXPECT_EQ(a.texts[0].text, "Rabat ° dé");
    EXPECT_EQ(a.texts[0].group, 8);
    EXPECT_EQ(a.texts[0].weight, 700);
    EXPECT_EQ(a.texts[0].height, 3.5f);
    EXPECT_EQ(a.bitmaps[0].path, "c:\\jovalen\\logo.bmp");
    EXPECT_EQ(a.bitmaps[0].height, 5);
    EXPECT_EQ(a.bitmaps[0].group, 4);
    EXPECT_EQ(a.segments[0].halfLength, des99::kInfiniteRadius);
    EXPECT_EQ(a.segments[0].direction, 90);
    EXPECT_EQ(a.segments[0].penCode, 3);
}

// A Bezier record with two piece blocks gives one chain of both, as the 2D program reads it.
TEST_F(Reader, ASecondBezierBlockContinuesTheChain)
{
    RawDes99 f;
    f.Begin(des99::kTypeBezier);
    f.Common(0, 0, 0, 0, 2);
    // Block 0 holds one piece and block 1 two, so the chain must have 3 pieces. The second block
    // must not replace the first.
    for (int block = 0; block < 2; ++block)
    {
        f.U8(65);
        f.I32(block + 1);
        for (int piece = 0; piece <= block; ++piece)
            for (uint8_t tag : {66, 66, 67, 67, 68, 68, 69, 69})
                f.F(tag, static_cast<float>(block * 1000 + piece * 100 + tag));
    }
    RecordingAdapter a;
    ASSERT_TRUE(Read(f.Finish(), a)) << reader.GetLastError();
    ASSERT_EQ(a.beziers.size(), 1u);
    ASSERT_EQ(a.beziers[0].pieces.size(), 3u);
    EXPECT_EQ(a.beziers[0].pieces[0].start.x, 66);
    EXPECT_EQ(a.beziers[0].pieces[1].start.x, 1000 + 66);
    // Block 1, piece 1, tag 69: 1000 + 100 + 69 = 1169.
    EXPECT_EQ(a.beziers[0].pieces[2].control2.y, 1000 + 100 + 69);
}

// Identifiers 37 and 160 come back as 37 - 32 = 5 and 160 - 5 * 32 = 0, while 229 and 0xF0 keep
// their value; 0xF0 is 240, or -16 as a signed byte. Layer identifiers are not reduced: 37 stays
// 37.
TEST_F(Reader, GroupIdentifiersAreKeptModulo32)
{
    RecordingAdapter a;
    RawDes99 g; // a second group and layer block after the builder's empty one
    g.Begin(des99::kTypeGroupLayerBlock);
    g.U32(4);
    for (uint8_t id : {37, 160, 229, 0xF0})
    {
        g.U8(id);
        g.U32(1);
        g.U8('g');
    }
    g.U32(1);
    g.U8(37);
    g.U32(0);
    ASSERT_TRUE(Read(g.Finish(), a)) << reader.GetLastError();
    // The builder's empty set is at index 0, so the one under test is at index 1.
    ASSERT_EQ(a.groupLayers.size(), 2u);
    const auto& set = a.groupLayers.at(1);
    ASSERT_EQ(set.groups.size(), 4u);
    EXPECT_EQ(set.groups[0].id, 5);
    EXPECT_EQ(set.groups[1].id, 0);
    EXPECT_EQ(set.groups[2].id, 229);
    EXPECT_EQ(static_cast<int8_t>(set.groups[3].id), -16);
    EXPECT_EQ(set.layers.at(0).id, 37);
}

// Each case damages one place of a sound file and names a word the error must contain, so a file
// refused for another reason fails the test. The fixed offsets follow the layout: signature at
// 144, stored length at 185, body at 206.
TEST_F(Reader, DamagedFilesFailCleanly)
{
    const RawDes99::Bytes good = Written();
    struct Case
    {
        const char* name;
        std::function<void(RawDes99::Bytes&)> damage;
        const char* why;
    };
    const std::vector<Case> cases = {
        {"stored length 0", [](auto& b) { RawDes99::Patch(b, 185, 0); }, "stored length"},
        {"accent of the signature", [](auto& b) { b[144 + 34] = 'e'; }, "signature"},
        {"shorter than the signature", [](auto& b) { b.resize(150); }, "signature"},
        {"empty file", [](auto& b) { b.clear(); }, "signature"},
        {"truncated body",
         [](auto& b) {
             // Nine bytes take away the 8-byte closing entry and one byte more. The stored length
             // is then corrected, or the read would stop at that check and not reach the table.
             b.resize(b.size() - 9);
             RawDes99::Patch(b, 185, uint32_t(b.size()));
         },
         "table"},
        {"wrong type in the table",
         [](auto& b) {
             // The table is found from the end of the file: 5 bytes for its tag and count, then
             // five entries of 8 bytes.
             const std::size_t table = b.size() - 5 - 8 * 5;
             // Skips the 5 leading bytes and entry 0 to reach the type of entry 1.
             RawDes99::Patch(b, table + 5 + 8, 5); // the segment listed as an arc
         },
         "type differs"},
        {"table offsets out of order",
         [](auto& b) {
             const std::size_t table = b.size() - 5 - 8 * 5;
             // Four bytes further is the offset of entry 1; 0 puts it before that of entry 0.
             RawDes99::Patch(b, table + 5 + 8 + 4, 0);
         },
         "out of order"},
        {"no table where the header says", [](auto& b) { RawDes99::Patch(b, 206 + 5 + 5 * 3 + 5 + 50 + 1, 300); },
         "no entity table"},
        {"date out of range", [](auto& b) { RawDes99::Patch(b, 206 + 5 + 15 + 5 + 1 + 4, 13); }, "date"},
    };
    for (const Case& c : cases)
    {
        // A fresh copy per case, so that damage does not add up.
        RawDes99::Bytes bytes = good;
        c.damage(bytes);
        RecordingAdapter a;
        EXPECT_FALSE(Read(bytes, a)) << c.name;
        EXPECT_THAT(reader.GetLastError(), HasSubstr(c.why)) << c.name;
        // Nothing reaches the adapter from a file whose header or table is unsound.
        if (std::string(c.why) != "type differs")
        {
            EXPECT_TRUE(a.calls.empty()) << c.name;
        }
    }

    RecordingAdapter none;
    EXPECT_FALSE(reader.ReadFile(dir.File("absent.des"), &none));
    EXPECT_THAT(reader.GetLastError(), HasSubstr("no such file"));
    // A directory exists but is no file to read, so it must be refused as well.
    EXPECT_FALSE(reader.ReadFile(dir.Path().string(), &none));
    EXPECT_FALSE(reader.ReadFile(dir.File("absent.des"), nullptr));
}

TEST_F(Reader, RecordsBeforeADamagedRecordStayDelivered)
{
    RawDes99::Bytes bytes = Written();
    // Cut the foldable shape's contents short: its length now says more than the record holds.
    const std::size_t table = bytes.size() - 5 - 8 * 5;
    uint32_t shapeOffset = 0;
    // The offset of entry 2, the shape: past 5 bytes of table head, two entries of 8 and the
    // 4-byte type.
    std::memcpy(&shapeOffset, &bytes[table + 5 + 16 + 4], 4);
    // The record starts with its marker byte and 4-byte type, then one tag byte, so the length
    // lies at 6.
    RawDes99::Patch(bytes, shapeOffset + 6, 0x7FFFFFFF);
    // Must exist before the read to catch what the reader logs.
    TestSupport::CapturingAppender log;
    RecordingAdapter a;
    EXPECT_FALSE(Read(bytes, a));
    // The segment before the damaged shape stays delivered; the shape and the arc after it do not
    // arrive.
    EXPECT_THAT(a.RecordCalls(), ElementsAre("AddGroupLayerSet", "AddSegment"));
    EXPECT_EQ(a.calls.back(), "onEnd");
    EXPECT_TRUE(log.Contains(nsCLog::ERROR, "DES_FileReader::ReadFile", "cut off"));
}

TEST_F(Reader, ExceptionsOfCallbacksStopTheReadCleanly)
{
    const RawDes99::Bytes bytes = Written();
    // One callback from each stage: the start, a plain record, the damage tests' shape and the
    // finish. onEnd must close the read even when onBegin was the one to throw.
    for (const char* name : {"onBegin", "AddSegment", "AddShapeFoldable", "Finish"})
    {
        RecordingAdapter a;
        a.throwIn = name;
        EXPECT_FALSE(Read(bytes, a)) << name;
        EXPECT_THAT(reader.GetLastError(), HasSubstr(std::string("callback ") + name + " failed: refused by the test"));
        EXPECT_EQ(a.calls.back(), "onEnd");
    }
}

TEST_F(Reader, EveryTruncationAndRandomBytesFailWithoutCrash)
{
    const RawDes99::Bytes good = Written();
    // Steps of 7 keep the number of reads down yet cut at different places within the items; n = 0
    // is the empty file.
    for (std::size_t n = 0; n < good.size(); n += 7)
    {
        RawDes99::Bytes cut(good.begin(), good.begin() + n);
        RecordingAdapter a;
        EXPECT_FALSE(Read(cut, a)) << n;
        // With the stored length made to match, the reader still finds the damage itself.
        if (n > 189)
        {
            RawDes99::Patch(cut, 185, static_cast<uint32_t>(n));
            RecordingAdapter b;
            EXPECT_FALSE(Read(cut, b)) << n;
        }
    }
    // The fixed seed makes a failure repeatable.
    std::mt19937 rng(7);
    for (int i = 0; i < 50; ++i)
    {
        // The first 206 bytes stay valid, so the noise meets the code that reads the body and is
        // not refused at the signature.
        RawDes99::Bytes noise(good.begin(), good.begin() + 206);
        noise.resize(206 + rng() % 400);
        for (std::size_t k = 206; k < noise.size(); ++k)
            noise[k] = static_cast<uint8_t>(rng());
        // Without the matching length the read would end at the length check, before the noise is
        // looked at.
        RawDes99::Patch(noise, 185, static_cast<uint32_t>(noise.size()));
        RecordingAdapter a;
        EXPECT_FALSE(Read(noise, a));
    }
}

// Writes the seed files of the ReadFile fuzz target; run by hand after a change of the format:
//   InterchangeTests --gtest_also_run_disabled_tests --gtest_filter='*WriteFuzzSeeds'
TEST_F(Reader, DISABLED_WriteFuzzSeeds)
{
    const std::string out = std::string(JOV_SOURCE_DIR) + "/Platform/Interchange/tests/fuzz/ReadFile/";
    RawDes99::Save(out + "drawing.des3", Written());
    {
        // A file without records, the smallest one the writer makes.
        DES_Writer w;
        ASSERT_TRUE(w.Open(out + "empty.des"));
        ASSERT_TRUE(w.Close());
    }
    {
        DES_Writer w;
        ASSERT_TRUE(w.Open(out + "scene.des3", Samples::Header3D()));
        ASSERT_TRUE(w.WriteNurb(Samples::Nurb()));
        ASSERT_TRUE(w.WriteBlock(Samples::Block()));
        ASSERT_TRUE(w.WriteBitmap(Samples::Bitmap()));
        ASSERT_TRUE(w.WriteShapeAsset(Samples::Asset()));
        ASSERT_TRUE(w.WriteShapeExtrusion(Samples::Extrusion()));
        ASSERT_TRUE(w.WriteShapeComposite(Samples::Composite()));
        ASSERT_TRUE(w.WriteSolid(Samples::Solid()));
        ASSERT_TRUE(w.WriteDimension(Samples::Dimension()));
        ASSERT_TRUE(w.WriteCameraPositions(Samples::Cameras()));
        ASSERT_TRUE(w.WriteImageStore(Samples::ImageStore()));
        ASSERT_TRUE(w.Close());
    }
    // Records of the 2D program, built by hand because the writer does not make them.
    RawDes99 f;
    f.Begin(des99::kTypeBezier);
    f.Common(0, 0, 0, 0, 2);
    f.U8(65);
    f.I32(1);
    for (uint8_t tag : {66, 66, 67, 67, 68, 68, 69, 69})
        f.F(tag, tag);
    f.Begin(des99::kTypeText);
    f.Common(10, 20, 45, 3.5f);
    f.Str(216, "d\xE9");
    f.Begin(des99::kTypePicture);
    f.Common(1, 9, 0, 0);
    f.Str(221, "logo.bmp");
    f.Begin(des99::kTypeEllipse);
    f.Common(5, 6, 30, 10);
    f.F(33, 200);
    RawDes99::Save(out + "records2d.des", f.Finish());
}
