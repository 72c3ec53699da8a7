// The native drawing file against the 64-bit side's own reader and writer, and the independent
// decoder both sides share.

#include <NativeDrawingFixture.h>

#include <Interchange/DES_FileReader.h>
#include <Interchange/DES_Writer.h>
#include <Database/JovGroup.h>
#include <TestSupport/RunProcess.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

using namespace deslib;

namespace
{
// What the reader handed over, in order.
class CallLog : public DES_CreationAdapter
{
public:
    // Logs one call for the whole set, however many groups it holds. The group names are kept and
    // the layers are not.
    void AddGroupLayerSet(const DES_GroupLayerSet& set) override
    {
        calls.push_back("groups");
        for (const DES_NamedId& g : set.groups)
            groups.push_back(g.name);
    }
    void AddPoint(const DES_Point&) override { calls.push_back("point"); }
    // The segment is copied, so a test can check its values after the reader has finished.
    void AddSegment(const DES_Segment& s) override
    {
        calls.push_back("segment");
        segments.push_back(s);
    }
    void AddArc(const DES_Arc& a) override
    {
        calls.push_back("arc");
        arcs.push_back(a);
    }
    void AddEllipse(const DES_Ellipse&) override { calls.push_back("ellipse"); }
    // The text is part of the entry, so matching the call list also checks the string.
    void AddText(const DES_Text& t) override { calls.push_back("text " + t.text); }
    void AddNurbs(const DES_Nurb&) override { calls.push_back("nurbs"); }
    // This callback receives no data, so the log can only show that a distance dimension arrived
    // and where in the order.
    void AddCotDistance() override { calls.push_back("distance"); }
    void AddBitmap(const DES_Bitmap&) override { calls.push_back("picture"); }
    // The two picture overloads log different words, which tells a test which picture form the
    // reader met.
    void AddBitmap(const DES_Bitmap2&) override { calls.push_back("picture2"); }
    void AddSurface(const DES_Surface&) override { calls.push_back("surface"); }
    void AddQuestion() override { calls.push_back("title-block"); }
    void Finish() override { calls.push_back("finish"); }

    std::vector<std::string> calls;
    std::vector<std::string> groups;
    std::vector<DES_Segment> segments;
    std::vector<DES_Arc> arcs;
};

// Runs the Python decoder on path, puts its exit code in rc and returns the text it wrote to
// summary. If no summary was written, the result is an empty string.
std::string Decode(const std::string& path, const std::string& summary, int& rc)
{
    const std::string script = std::string(JOV_SOURCE_DIR) + "/Platform/Interchange/tests/des99_decode.py";
    rc = TestSupport::RunProcess({TestSupport::Python3(), script, path, summary});
    std::ifstream in(summary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
} // namespace

TEST_F(NativeDrawingTest, OurDrawingLoadsThroughTheInterchangeReader)
{
    CSuperBase db;
    db.AddGroup(1, "\xC3\x89tui");
    // The order of this list is the order of the records in the file, and the expected calls below
    // follow it one for one.
    for (EntityTypeCode type : {des99::kTypeSegment, des99::kTypeArc, des99::kTypePoint, des99::kTypeEllipse,
                                des99::kTypeText, des99::kTypeTitleBlockText, des99::kTypeSurface,
                                des99::kTypeDimDistance, des99::kTypeNurbs, des99::kTypePicture})
        db.AddEntity(SampleEntity(type).release());
    const std::string path = PathOf("ours.des");
    ASSERT_EQ(Save(db, path), 1);

    CallLog log;
    DES_FileReader reader;
    ASSERT_TRUE(reader.ReadFile(path, &log)) << reader.GetLastError();
    // ElementsAre demands the exact sequence: the group set, ten entities, then finish. A record
    // skipped, doubled or moved fails it. The title-block text arrives through AddQuestion, hence
    // its entry without a string.
    EXPECT_THAT(log.calls,
                ::testing::ElementsAre("groups", "segment", "arc", "point", "ellipse", "text \xC3\x89tiquette",
                                       "title-block", "surface", "distance", "nurbs", "picture", "finish"));
    // Guards the index on the next line.
    ASSERT_FALSE(log.groups.empty());
    EXPECT_EQ(log.groups[0], "\xC3\x89tui");
    ASSERT_EQ(log.segments.size(), 1u);
    // 12.5 and 3 are the position and layer that SampleEntity sets, and 40 below is its arc sweep.
    EXPECT_EQ(log.segments[0].x, 12.5f);
    EXPECT_EQ(log.segments[0].layer, 3);
    ASSERT_EQ(log.arcs.size(), 1u);
    EXPECT_EQ(log.arcs[0].sweep, 40.0f);
}

// A design of the 3D program: its 3D-only records are passed over, its pictures (known there by
// image id, with no path) are not found, the rest reads as ours.
TEST_F(NativeDrawingTest, DesignOfThe3DProgramLoadsHere)
{
    const std::string path = PathOf("design.des3");
    DES_Header header;
    header.hasTransforms = true;
    // A value that can be recognised when GetViewMatrix is checked after the read.
    header.viewMatrix[0] = 2.0;
    DES_Writer w;
    ASSERT_TRUE(w.Open(path, header));
    DES_SuperBaseHeader h;
    // The records follow the order header, group and layer set, entities; Close must come before
    // the file is read below.
    ASSERT_TRUE(w.WriteSuperBaseHeader(h));
    DES_GroupLayerSet set;
    set.groups.emplace_back(1, "Bo\xC3\xAEte");
    set.layers.emplace_back(2, "Plis");
    ASSERT_TRUE(w.WriteGroupLayerSet(set));
    // Given by its two ends, (0, 0) and (10, 0). The base holds a segment as centre and half
    // length, so it is read back with radius 5.
    ASSERT_TRUE(w.WriteSegment(DES_Segment(0, 0, 10, 0, 1, 2, 1, 0)));
    ASSERT_TRUE(w.WriteArc(DES_Arc(5, 5, 3, 10, 2, 2, 1, 0, 90)));
    DES_Block block;
    block.name = "Patte";
    block.members.emplace_back(DES_Segment(0, 0, 1, 1, 1));
    // The block, with the segment inside it, must add nothing to the base.
    ASSERT_TRUE(w.WriteBlock(block));
    DES_Bitmap2 picture;
    picture.guid = "0f0e0d0c-0000-4000-8000-000000000001";
    picture.width = 4;
    picture.height = 3;
    ASSERT_TRUE(w.WriteBitmap(picture));
    // Written after the block and the picture, so it reads correctly only if the reader is still
    // in step after them. Going from (0, 0) to (0, 10), it has angle 90.
    ASSERT_TRUE(w.WriteSegment(DES_Segment(0, 0, 0, 10, 1)));
    ASSERT_TRUE(w.Close());

    profile.WriteProfileInt("Preferences", "FichiersAfficheMsgErr", 0);
    CSuperBase db;
    // Not done through Load, because the file object is asked for its transforms after the read.
    CFicDes99 file(path, &db);
    ASSERT_EQ(file.Read(0), CFicDes99::ReadComplete);
    EXPECT_EQ(file.HasTransforms(), 1);
    EXPECT_EQ(file.GetViewMatrix()[0], 2.0);
    // Two segments, one arc and one picture; the block is not counted.
    ASSERT_EQ(db.GetCount(), 4);
    EXPECT_EQ(db.GetEntityAt(1)->GetType(), des99::kTypeSegment);
    EXPECT_EQ(db.GetEntityAt(1)->GetRadius(), 5.0f);
    EXPECT_EQ(db.GetEntityAt(2)->GetType(), des99::kTypeArc);
    auto* dib = dynamic_cast<CBddDib*>(db.GetEntityAt(3));
    ASSERT_NE(dib, nullptr);
    // The picture stays in the drawing as an entity without an image.
    EXPECT_EQ(dib->GetImage(), nullptr);
    EXPECT_EQ(db.GetEntityAt(4)->GetAngle(), 90.0f);
    // Groups are counted from 0 here, whereas entities are counted from 1.
    EXPECT_EQ(db.GetGroupAt(0)->GetName(), "Bo\xC3\xAEte");
}

// The independent decoder parses every record of ours, item by item.
TEST_F(NativeDrawingTest, DecoderParsesEveryRecordOfOurs)
{
    CSuperBase db;
    // The literal is split because a hex escape takes in every hex digit that follows: joined, the
    // c of "coupe" would become part of \xA9.
    db.AddGroup(1, "D\xC3\xA9"
                   "coupe");
    for (EntityTypeCode type : RecordTypes())
        db.AddEntity(SampleEntity(type).release());
    // Links the first entity to the second, so the file also holds an association that is not
    // empty.
    db.GetEntityAt(1)->GetAssoList().Add(1, db.GetEntityAt(2));
    const std::string path = PathOf("all.des");
    ASSERT_EQ(Save(db, path), 1);
    int rc = -1;
    const std::string summary = Decode(path, PathOf("summary.txt"), rc);
    EXPECT_EQ(rc, 0) << summary;
    std::string types = "types 5000";
    for (EntityTypeCode type : RecordTypes())
        types += " " + std::to_string(type);
    // The line end is part of the search, so the list must stop after the last expected type; an
    // extra type fails the test.
    EXPECT_NE(summary.find(types + "\n"), std::string::npos) << summary;
    EXPECT_NE(summary.find("items ok"), std::string::npos) << summary;

    // A bridge count that its length does not hold is found.
    std::vector<uint8_t> bytes = FileBytes(path);
    // The last four bytes, 00 00 80 3f, are 1.0 as a little-endian float: the count of one bridge
    // that SampleEntity sets.
    const std::vector<uint8_t> bridges = HexBytes("d9 0c 00 00 00 00 00 80 3f");
    auto at = std::search(bytes.begin(), bytes.end(), bridges.begin(), bridges.end());
    // Without a match, at would be the end iterator and the write below would fall outside the
    // vector.
    ASSERT_NE(at, bytes.end());
    at[8] = 0x40; // 2.0
    WriteFileBytes(path, bytes);
    EXPECT_NE(Decode(path, PathOf("bad.txt"), rc).find("bridge item"), std::string::npos);
    // rc was set by the Decode call in the statement above, so it is checked only after it.
    EXPECT_EQ(rc, 1);
}
