// The beam model files: written from a drawing in their fixed formats, read back into members
// and facets, with the node capacity of the settings.

#include <ImportFixture.h>

#include <Compound/StructureEntities.h>
#include <Database/CBddArc.h>
#include <Database/CBddPoint.h>
#include <Database/CBddSeg.h>
#include <Database/CBddText.h>
#include <Files/BeamModel.h>
#include <Files/GestFic.h>
#include <Input/SharedEntityCount.h>
#include <Profile/CProfile.h>
#include <Services/LanguageLibrary.h>
#include <TestSupport/LimitedWrite.h>
#include <TestSupport/MessageRecorder.h>
#include <TestSupport/StatusRecorder.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace
{
// Binary mode keeps each "\n" a single byte on a platform that would otherwise write CR LF. The
// temporary stream is closed at the end of the statement, so the file is complete before a test
// reads it.
void WriteBytes(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// The first line of all three written files. It carries its own CR LF, so comparisons with text
// that has lost its line end must add "\r\n" back.
const std::string kTitle = " DORVEL - TALMERO RELEASE 4.51  . CREATED BY DORVEL - JOVALEN JOVGEOM RELEASE 1.0\r\n";

class BeamModelTest : public ImportWorkFolderTest
{
protected:
    // The routes have to be in place before a test body runs, because the tests reach the beam
    // model code through GestFicWrite and ReadInto with only a file name.
    BeamModelTest() { InstallBeamModelRoutes(); }
    std::string PathOf(const std::string& name) const { return (dir.Path() / name).string(); }

    // The x of each node of the entity at key.
    static std::vector<float> Xs(CSuperBase& base, int32_t key)
    {
        // An entity that is missing or is no structure chain gives an empty list, so a wrong type
        // shows up as a failed comparison and not as a null access.
        std::vector<float> xs;
        auto* chain = dynamic_cast<CBddStructureChain*>(base.GetEntityAt(key));
        if (!chain)
            return xs;
        CListNoeud nodes = chain->GetNodes();
        // Nodes are numbered from 1, so the count itself is a valid index.
        for (int32_t k = 1; k <= nodes.GetCount(); ++k)
            xs.push_back(nodes[k].GetX());
        return xs;
    }

    TestSupport::MessageRecorder messages;
    TestSupport::StatusRecorder status;
};

TEST_F(BeamModelTest, OneSegmentOnLayerThreeIsWrittenInTheFixedFormats)
{
    // Centre x 5 and half length 5 put the ends at x 0 and 10, the two nodes expected below.
    db.AddEntity(new CBddSeg(5.0f, 0.0f, 0.0f, 5.0f, 0, CListAsso(), 3, 1, 0, 0, 0));
    ASSERT_EQ(GestFicWrite(nullptr, PathOf("frame.COO"), 0), 1);
    // A node line is its number in 10 columns, then three coordinates in 16 columns each.
    EXPECT_EQ(TestSupport::FileBytes(PathOf("frame.COO")),
              kTitle + "         1   0.0000000E+00   0.0000000E+00   0.0000000E+00\r\n"
                       "         2   1.0000000E+01   0.0000000E+00   0.0000000E+00\r\n");
    // Element number, element code, then the node numbers, each right-aligned in 10 columns.
    EXPECT_EQ(TestSupport::FileBytes(PathOf("frame.INC")), kTitle + "         1       431         1         2\r\n");
    // The layer number 3 of the segment comes back in the group name NIV3.
    EXPECT_EQ(TestSupport::FileBytes(PathOf("frame.OBJ")), kTitle + ".GRO    \r\n"
                                                                    "         1\r\n"
                                                                    "                      BASE    \r\n"
                                                                    "         1         1  NIV3    \r\n");
}

TEST_F(BeamModelTest, WrittenModelReadsBackAsMembersOfItsSegments)
{
    // Nodes are numbered in entity order: the segment takes 1 and 2, the point 3 and the arc 4 to
    // 7.
    db.AddEntity(new CBddSeg(5.0f, 2.0f, 0.0f, 5.0f, 0, CListAsso(), 1, 1, 0, 0, 0));
    db.AddEntity(new CBddPoint(7.0f, 8.0f, 0.0f, 0.0f, 0, CListAsso(), 1, 1, 0));
    db.AddEntity(new CBddArc(0.0f, 0.0f, 0.0f, 10.0f, 0, CListAsso(), 2, 1, 0, 0, 0, 90.0f));
    db.AddEntity(new CBddText());
    ASSERT_EQ(GestFicWrite(nullptr, PathOf("m.coo"), 0), 1);
    // The extension's case is kept for all three files.
    const std::string inc = TestSupport::FileBytes(PathOf("m.inc"));
    EXPECT_NE(inc.find("         2         1         3\r\n"), std::string::npos);
    // The arc's element names its centre first (7), then its two ends (4 and 6), and its middle
    // (5) last. With radius 10 and a sweep of 90 the middle lies at 45 degrees, 7.0710678 in x and
    // y.
    EXPECT_NE(inc.find("         3       432         7         4         6         5\r\n"), std::string::npos);
    EXPECT_TRUE(fs::exists(PathOf("m.obj")));
    const std::string coo = TestSupport::FileBytes(PathOf("m.coo"));
    // The arc's middle, at half its sweep, and its centre last.
    EXPECT_NE(coo.find("         5   7.0710678E+00   7.0710678E+00"), std::string::npos);
    EXPECT_NE(coo.find("         7   0.0000000E+00   0.0000000E+00"), std::string::npos);

    CSuperBase back;
    ASSERT_EQ(ReadInto(back, PathOf("m.coo")), 1);
    // Of the three elements written, only the segment's becomes an entity; codes 1 and 432 add
    // none.
    ASSERT_EQ(back.GetCount(), 1);
    EXPECT_EQ(SharedEntityCount(), 1);
    auto* member = dynamic_cast<CBddIACMember*>(back.GetEntityAt(1));
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(member->GetTypeName(), "POUTRE");
    EXPECT_EQ(member->GetName(), "1");
    EXPECT_EQ(member->GetLineType(), 1);
    EXPECT_EQ(Xs(back, 1), (std::vector<float>{0.0f, 10.0f}));
    CListNoeud nodes = member->GetNodes();
    EXPECT_EQ(nodes[2].GetName(), "2");
    // The extents of every node read, the arc's included.
    EXPECT_FLOAT_EQ(FileExtents[0], 0.0f);
    // The largest y comes from the arc's end at (0, 10), as the segment lies at y 2 and the point
    // at y 8.
    EXPECT_FLOAT_EQ(FileExtents[3], 10.0f);
    EXPECT_EQ(FileWindowMode, 1);
    ASSERT_GE(status.texts.size(), 2u);
    EXPECT_EQ(status.texts[0].text + "\r\n", kTitle);
    // The fallback is 0, so a match shows that the default capacity was really stored in the
    // settings.
    EXPECT_EQ(profile.GetProfileInt("TALMERO", "NBNOEUDS", 0), kDefaultBeamNodeCapacity);
}

TEST_F(BeamModelTest, FixtureElementsNeedNodesTheFileDefinesWithinTheCapacity)
{
    // Node 9 comes first to break the ascending order. Nodes 30000 and -1 have numbers out of
    // range, the garbage line has no number, and node 10 lacks its third coordinate; none of these
    // counts as defined.
    WriteBytes(PathOf("fix.COO"), "title\n"
                                  "        9  9.0E+00 0 0\n"
                                  "        1  1.0 -1 0\n"
                                  "        2  2.0 5 0\n"
                                  "        3  3.0 0 0\n"
                                  "        4  4.0 0 0\n"
                                  "        5  5.0 0 0\n"
                                  "        6  6.0 0 0\n"
                                  "        7  7.0 0 0\n"
                                  "        8  8.0 0 0\n"
                                  "    30000  1e6 1e6 0\n"
                                  "       -1  -50 0 0\n"
                                  "   garbage line\n"
                                  "       10  1 2\n");
    // Only elements 1 to 4 survive. Element 2 spans two literals but is one line with eight nodes,
    // and element 4 is spaced freely, outside the 10-column layout. Elements 5 to 7 each name an
    // undefined node, 8 and 9 have codes that add nothing, 10 has two nodes where its code needs
    // four, and 11 has no code.
    WriteBytes(PathOf("fix.INC"), "title\n"
                                  "         1       104         1         2         3         4\n"
                                  "         2       108         1         2         3         4         5         6"
                                  "         7         8\n"
                                  "         3        21         8         9\n"
                                  "  4 431 9 1\n"
                                  "         5       431         1     30000\n"
                                  "         6       431         1        -1\n"
                                  "         7       431         1        10\n"
                                  "         8         1         1\n"
                                  "         9       432         1         2         3         4\n"
                                  "        10       104         1         2\n"
                                  "        11\n");
    CSuperBase back;
    ASSERT_EQ(ReadInto(back, PathOf("fix.COO")), 1);
    ASSERT_EQ(back.GetCount(), 4);
    auto* q4 = dynamic_cast<CBddIACELFacet*>(back.GetEntityAt(1));
    ASSERT_NE(q4, nullptr);
    EXPECT_EQ(q4->GetTypeName(), "Q4");
    EXPECT_EQ(q4->GetLineType(), 5);
    EXPECT_EQ(q4->GetName(), "1");
    // The file lists the four corners 1 to 4 before the mid-side nodes 5 to 8, so the reader has
    // to interleave them. Each node's x equals its number, which lets Xs show the order directly.
    auto* q8 = dynamic_cast<CBddIACELFacet*>(back.GetEntityAt(2));
    ASSERT_NE(q8, nullptr);
    EXPECT_EQ(q8->GetTypeName(), "Q8");
    // Corners and mid-side nodes alternate.
    EXPECT_EQ(Xs(back, 2), (std::vector<float>{1, 5, 2, 6, 3, 7, 4, 8}));
    EXPECT_EQ(Xs(back, 3), (std::vector<float>{8, 9}));
    EXPECT_EQ(Xs(back, 4), (std::vector<float>{9, 1}));
    // Nodes in decreasing x still give the whole range; the ignored ones count for nothing.
    EXPECT_FLOAT_EQ(FileExtents[0], 1.0f);
    // The extents are ordered smallest x, smallest y, largest x, largest y. Node 1 gives the -1
    // here and node 2 the 5 below; the -50 and 1e6 of the ignored nodes would show at once.
    EXPECT_FLOAT_EQ(FileExtents[1], -1.0f);
    EXPECT_FLOAT_EQ(FileExtents[2], 9.0f);
    EXPECT_FLOAT_EQ(FileExtents[3], 5.0f);

    // A capacity of the settings bounds the node numbers.
    ASSERT_TRUE(profile.WriteProfileInt("TALMERO", "NBNOEUDS", 5));
    CSuperBase few;
    ASSERT_EQ(ReadInto(few, PathOf("fix.COO")), 1);
    // With capacity 5, element 1 keeps its nodes 1 to 4, while elements 2, 3 and 4 name nodes 6 to
    // 9 and drop out.
    ASSERT_EQ(few.GetCount(), 1);
    EXPECT_EQ(Xs(few, 1), (std::vector<float>{1, 2, 3, 4}));
    // Unusable lines are skipped without a message box, as long as something could be read.
    EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(BeamModelTest, MissingFilesAndNodelessModelsAddNothing)
{
    // A valid node file without its .INC gives 0 and no message box, unlike the model without
    // nodes below.
    WriteBytes(PathOf("only.COO"), "title\n         1 0 0 0\n");
    WriteBytes(PathOf("none.COO"), "title\n1 2 3\nx y z w\n");
    WriteBytes(PathOf("none.INC"), "title\n         1       431         1         1\n");
    CSuperBase back;
    EXPECT_EQ(ReadInto(back, PathOf("only.COO")), 0);
    EXPECT_TRUE(messages.boxes.empty());
    // A preset value other than 0 shows that a failed read leaves the shared count alone.
    SharedEntityCount() = 5;
    EXPECT_EQ(ReadInto(back, PathOf("none.COO")), 0);
    EXPECT_EQ(back.GetCount(), 0);
    EXPECT_EQ(SharedEntityCount(), 5);
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, LanguageLibrary::GetText(59494) + PathOf("none.COO"));
    // Bytes of no shape at all.
    EXPECT_EQ(ReadBeamModelBytes(std::string("\0\xff\n\n", 4), "", 10), 0);
    // A negative capacity and the node number 0 must both be refused without touching any node
    // storage.
    EXPECT_EQ(ReadBeamModelBytes("t\n0 1 1 1\n", "t\n1 431 0 0\n", -3), 0);
}

TEST_F(BeamModelTest, FailedWriteLeavesTheFilesThatStood)
{
    // Each segment has its own y, so no two ends coincide: 400 node lines of 60 bytes, about 24 KB
    // in the .COO.
    for (int i = 0; i < 200; ++i)
        db.AddEntity(new CBddSeg(5.0f, static_cast<float>(i), 0.0f, 5.0f, 0, CListAsso(), 1, 1, 0, 0, 0));
    // WriteBeamModel answers 1 on success; the lambda turns that into the bool the helper expects.
    TestSupport::ExpectFailedWriteKeepsOldFile("keep.COO",
                                               [](const std::string& path) { return WriteBeamModel(path) == 1; });
}
} // namespace
