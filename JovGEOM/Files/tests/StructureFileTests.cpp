// The structure file: written from a drawing byte for byte, read back into structure entities,
// and refused whole when it is damaged.

#include <ImportFixture.h>

#include <Compound/StructureEntities.h>
#include <Database/CBddArc.h>
#include <Database/CBddSeg.h>
#include <Database/CBddText.h>
#include <Files/GestFic.h>
#include <Files/StructureFile.h>
#include <Input/SharedEntityCount.h>
#include <Database/CurrentBase.h>
#include <Output/CEG.h>
#include <Services/LanguageLibrary.h>
#include <TestSupport/LimitedWrite.h>
#include <TestSupport/MessageRecorder.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace
{
// Binary mode keeps CR LF, which the exact comparisons and offsets depend on. A missing file gives
// an empty string.
std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The stream is a temporary, closed at the end of the statement, so the file is complete when the
// function returns.
void WriteBytes(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// Names the nodes prefix + 1, prefix + 2 and so on, in list order.
CListNoeud Nodes(std::initializer_list<std::array<float, 3>> points, const char* prefix = "N")
{
    CListNoeud nodes;
    int i = 0;
    for (const auto& p : points)
        nodes.AddNamed(prefix + std::to_string(++i), p[0], p[1], p[2]);
    return nodes;
}

// A structure file from its objects, offsets computed: each object is its code, its name and
// its sections (each the text of its lines, CR LF ended).
struct FixtureObject
{
    // Goes into the LISTE table, not into the object's own head line.
    int code;
    std::string name;
    // BuildIac adds no line ends to a section, so each string brings its own CR LF.
    std::vector<std::string> sections;
};

// Lays the objects out one after another, then the LISTE table with their positions, then the
// NBOBJ line by which the table is found. Offsets are bytes from the start of the file.
std::string BuildIac(const std::vector<FixtureObject>& objects)
{
    std::string out;
    std::vector<std::pair<int, std::size_t>> table;
    for (const FixtureObject& o : objects)
    {
        // Taken before the object is appended, so it is the position of the object's first byte.
        table.push_back({o.code, out.size()});
        const std::size_t n = o.sections.size();
        std::string head = o.name + " " + std::to_string(n) + " ";
        // The head holds n + 1 offset fields of 9 characters, eight digits and a blank, plus CR
        // LF. Its length must be known before the offsets, which lie behind it. "BRISE 1 " gives 8
        // + 2 * 9 + 2 = 28, so its first section starts at 28. The fixed width is what makes this
        // work: an offset of more than eight digits would shift everything after it.
        const std::size_t headSize = head.size() + (n + 1) * 9 + 2;
        std::size_t at = out.size() + headSize;
        for (const std::string& s : o.sections)
        {
            char field[16];
            std::snprintf(field, sizeof field, "%8zu ", at);
            head += field;
            at += s.size();
        }
        char field[16];
        // The last field points past the blank line that closes the object. With one section of 21
        // bytes starting at 28, that is 49 + 2 = 51, where the next object or the list begins.
        std::snprintf(field, sizeof field, "%8zu ", at + 2);
        head += field;
        out += head + "\r\n";
        for (const std::string& s : o.sections)
            out += s;
        out += "\r\n";
    }
    // The position of the LISTE line itself, which NBOBJ gives at the end of the file.
    const std::size_t list = out.size();
    out += "LISTE\r\n";
    // The closing entry 9999 holds the position just after the LISTE line, 7 bytes beyond list.
    table.push_back({9999, out.size()});
    for (const auto& [code, offset] : table)
        out += std::to_string(code) + " " + std::to_string(offset) + " ";
    // The count includes the 9999 entry, so a file with one object says NBOBJ 2.
    out += "\r\n\r\nNBOBJ " + std::to_string(table.size()) + " " + std::to_string(list) + "\r\n";
    return out;
}

class StructureFileTest : public ImportWorkFolderTest
{
protected:
    // Done in the constructor, so the routes are in place before each test body reads or writes.
    StructureFileTest() { InstallIacRoutes(); }
    std::string PathOf(const std::string& name) const { return (dir.Path() / name).string(); }

    TestSupport::MessageRecorder messages;
};

TEST_F(StructureFileTest, OneSegmentIsWrittenByteForByte)
{
    // Centre (5, 0), angle 0 and half length 5: the ends are (0, 0) and (10, 0), as in the NOE
    // section below.
    db.AddEntity(new CBddSeg(5.0f, 0.0f, 0.0f, 5.0f, 0, CListAsso(), 1, 1, 0, 0, 0));
    CEG engine(&db);
    engine.SetDeviceSize(400, 600, 40.0f);
    // The window is 40 by 60 units on a device of 400 by 600, the same proportions, and the BOX
    // line shows it unchanged. The third pair of BOX repeats the first.
    engine.SetWindow(-10.0f, -20.0f, 30.0f, 40.0f);
    ASSERT_EQ(GestFicWrite(&engine, PathOf("one.iac"), 0), 1);
    // Offsets count the CR LF line ends; the head lines keep the blanks of their reserved room.
    EXPECT_EQ(ReadBytes(PathOf("one.iac")), "BRISE 3 42 85 93 141                    \r\n"
                                            "ATT 1 1 1 0 0 -1 -1 -1 0.3 1.00 1.00 1.00\r\n"
                                            "NOM L1\r\n"
                                            "NOE 2\r\n0.000 0.000 0.000\r\n10.000 0.000 0.000\r\n"
                                            "\r\n"
                                            "ENVELOPPE 1 175 245             \r\n"
                                            "BOX -10.000000 30.000000 -20.000000 40.000000 -10.000000 30.000000\r\n"
                                            "\r\n"
                                            "LISTE\r\n"
                                            "200 0 999 141 9999 252 \r\n"
                                            "\r\n"
                                            "NBOBJ 3 245\r\n");
    // The writer leaves the number of entities it wrote in the shared count.
    EXPECT_EQ(SharedEntityCount(), 1);
}

TEST_F(StructureFileTest, WrittenDrawingReadsBackAsStructureEntities)
{
    // A vertical segment with centre (5, 2) and half length 5, so its ends are (5, -3) and (5, 7).
    // The 3 is its layer and the 2 its line type, checked after the read.
    db.AddEntity(new CBddSeg(5.0f, 2.0f, 90.0f, 5.0f, 0, CListAsso(), 3, 2, 4, 0, 0));
    db.AddEntity(new CBddIACBrise(0, 2, 6, 1, "B", 0, Nodes({{0, 0, 1}, {10, 0, 2}, {10, 10, 3}})));
    db.AddEntity(new CBddIACMember(0, 5, 1, 2, 0, 0, "M", "POUTRE", Nodes({{1, 2, 3}, {4, 5, 6}})));
    db.AddEntity(new CBddIACELFacet(0, 1, 5, 0, 0, 0, "F", "Q4", Nodes({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}})));
    // A facet whose type name makes the reader reorder nodes is written with a plain word.
    db.AddEntity(
        new CBddIACELFacet(0, 1, 5, 0, 0, 0, "G", "PLAQ4", Nodes({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}})));
    // Neither this arc nor the hidden segment below is to appear in the file: seven entities go in
    // and five come back.
    db.AddEntity(new CBddArc(0.0f, 0.0f, 0.0f, 5.0f, 0, CListAsso(), 1, 1, 0, 0, 0, 90.0f));
    auto* hidden = new CBddSeg(0.0f, 0.0f, 0.0f, 1.0f, 0, CListAsso(), 1, 1, 0, 0, 0);
    hidden->SetHidden(1);
    db.AddEntity(hidden);
    CEG engine(&db);
    engine.SetDeviceSize(510, 620, 51.0f);
    // 51 by 62 units on 510 by 620, again the device's proportions, so the extents read back equal
    // these four numbers.
    engine.SetWindow(-1.0f, -2.0f, 50.0f, 60.0f);
    ASSERT_EQ(GestFicWrite(&engine, PathOf("model.IAC"), 0), 1);

    // A second base, so that what was read can't be confused with what was written.
    CSuperBase back;
    ASSERT_EQ(ReadInto(back, PathOf("model.IAC")), 1);
    ASSERT_EQ(back.GetCount(), 5);
    EXPECT_EQ(SharedEntityCount(), 5);
    EXPECT_EQ(FileWindowMode, 1);
    // The order is lowest x, lowest y, highest x, highest y.
    EXPECT_FLOAT_EQ(FileExtents[0], -1.0f);
    EXPECT_FLOAT_EQ(FileExtents[1], -2.0f);
    EXPECT_FLOAT_EQ(FileExtents[2], 50.0f);
    EXPECT_FLOAT_EQ(FileExtents[3], 60.0f);

    // The segment becomes a broken line named by its key, on its layer and line type.
    auto* segment = dynamic_cast<CBddIACBrise*>(back.GetEntityAt(1));
    ASSERT_NE(segment, nullptr);
    EXPECT_EQ(segment->GetName(), "L1");
    EXPECT_EQ(segment->GetLayer(), 3);
    EXPECT_EQ(segment->GetLineType(), 2);
    ASSERT_EQ(segment->GetNodes().GetCount(), 2);
    // Node lists are indexed from 1.
    CListNoeud ends = segment->GetNodes();
    // Compared with a tolerance because the ends are computed from centre, angle and half length,
    // and the file keeps three decimals.
    EXPECT_NEAR(ends[1].GetX(), 5.0f, 1e-3f);
    EXPECT_NEAR(ends[1].GetY(), -3.0f, 1e-3f);
    EXPECT_NEAR(ends[2].GetY(), 7.0f, 1e-3f);
    // A segment has no named nodes, so its ends take the name of the whole line.
    EXPECT_EQ(ends[2].GetName(), "L1");

    auto* brise = dynamic_cast<CBddIACBrise*>(back.GetEntityAt(2));
    ASSERT_NE(brise, nullptr);
    CListNoeud points = brise->GetNodes();
    ASSERT_EQ(points.GetCount(), 3);
    EXPECT_FLOAT_EQ(points[3].GetZ(), 3.0f);
    EXPECT_EQ(brise->GetLineType(), 6);

    auto* member = dynamic_cast<CBddIACMember*>(back.GetEntityAt(3));
    ASSERT_NE(member, nullptr);
    // The type name POUTRE given above does not survive the file; a member comes back as MEMBER.
    EXPECT_EQ(member->GetTypeName(), "MEMBER");
    EXPECT_EQ(member->GetLayer(), 5);
    CListNoeud ends3 = member->GetNodes();
    ASSERT_EQ(ends3.GetCount(), 2);
    EXPECT_FLOAT_EQ(ends3[2].GetX(), 4.0f);
    EXPECT_FLOAT_EQ(ends3[2].GetZ(), 6.0f);

    // Facets keep their node order and their type name.
    for (int32_t key : {4, 5})
    {
        auto* facet = dynamic_cast<CBddIACELFacet*>(back.GetEntityAt(key));
        ASSERT_NE(facet, nullptr) << key;
        EXPECT_EQ(facet->GetTypeName(), key == 4 ? "Q4" : "PLAQ4");
        EXPECT_EQ(facet->GetLineType(), 5);
        CListNoeud corners = facet->GetNodes();
        ASSERT_EQ(corners.GetCount(), 4);
        // The two facets are squares of side 1 and side 2, which tells them apart here. Corner 2
        // has x = side, corner 3 has y = side and corner 4 has x = 0, so a changed node order
        // fails.
        const float side = key == 4 ? 1.0f : 2.0f;
        EXPECT_FLOAT_EQ(corners[2].GetX(), side);
        EXPECT_FLOAT_EQ(corners[3].GetY(), side);
        EXPECT_FLOAT_EQ(corners[4].GetX(), 0.0f);
    }
}

TEST_F(StructureFileTest, NodeNumbersGoOnFromOneWrittenFileToTheNext)
{
    db.AddEntity(new CBddIACMember(0, 0, 1, 0, 0, 0, "M", "POUTRE", Nodes({{0, 0, 0}, {1, 0, 0}})));
    // Writes a file and returns the number of its first node. WriteIacFile adds the .IAC ending
    // itself, so the name is passed without it. "NOE 2" with its CR LF is 7 characters, hence noe
    // + 7 is where the first node line starts.
    auto firstNumber = [&](const std::string& name) {
        EXPECT_EQ(WriteIacFile(nullptr, PathOf(name)), 1);
        const std::string text = ReadBytes(PathOf(name) + ".IAC");
        const std::size_t noe = text.find("NOE 2\r\n");
        return std::stoi(text.substr(noe + 7));
    };
    const int first = firstNumber("a");
    // Each file holds two nodes, so the second file starts two numbers later and its second node
    // has first + 3. The first number itself is not fixed, since files written earlier in the same
    // run count too.
    EXPECT_EQ(firstNumber("b"), first + 2);
    EXPECT_NE(ReadBytes(PathOf("b.IAC")).find("\r\n" + std::to_string(first + 3) + " 2 1.000 0.000 0.000\r\n"),
              std::string::npos);
    // The base-saving route counts its own and takes the entities the last read created.
    SharedEntityCount() = 1;
    // No engine is passed on this route: the BOX line takes its first value from FileExtents.
    FileExtents[0] = 1.0f;
    EXPECT_EQ(GestFicSaveBase(PathOf("c.IAC")), 1);
    EXPECT_NE(ReadBytes(PathOf("c.IAC")).find("BOX 1.000000"), std::string::npos);
    // Nothing to write: no file.
    CSuperBase empty;
    // The fixture's base is detached first, so that the empty one can take its place as the
    // current base.
    GestBddDetachBase();
    GestBddAttachBase(&empty);
    EXPECT_EQ(WriteIacFile(nullptr, PathOf("none")), 0);
    EXPECT_FALSE(fs::exists(PathOf("none.IAC")));
}

TEST_F(StructureFileTest, FixtureReadsWithItsElementTypesNamesAndDefaults)
{
    // Each node's x is its position in the file, from 0 to 8, so the stored order can be read from
    // the coordinates. Seen as three rows of three, the order expected for COQ8 (0 1 2 5 8 7 6 3)
    // goes round the edge and leaves out the centre, 4.
    const std::string node9 = "NOE 9\r\n1 a 0 0 0\r\n2 b 1 0 0\r\n3 c 2 0 0\r\n4 d 3 0 0\r\n5 e 4 0 0\r\n"
                              "6 f 5 0 0\r\n7 g 6 0 0\r\n8 h 7 0 0\r\n9 i 8 0 0\r\n";
    const std::string node8 = "NOE 8\r\n1 a 0 0 0\r\n2 b 1 0 0\r\n3 c 2 0 0\r\n4 d 3 0 0\r\n5 e 4 0 0\r\n"
                              "6 f 5 0 0\r\n7 g 6 0 0\r\n8 h 7 0 0\r\n";
    // The byte 9C encloses a name that contains a blank. The literal is split because the d and e
    // of "deck" are hex digits and would join the escape.
    const std::string quoted = "NOM \x9C"
                               "deck beam\x9C\r\n";
    // The objects become entities 1 to 5 in file order: the first BRISE, three facets and the
    // member. The BRISE without sections gives no entity, and ENVELOPPE only sets the extents.
    WriteBytes(
        PathOf("fixture.iac"),
        BuildIac({
            {200, "BRISE", {"COD 1\r\n", "ATR 7 0 3 2\r\n", quoted, "NOE 2\r\n0 0 0\r\n1e1 -2.5 0\r\n"}},
            {210, "ELFACET", {"NOM q\r\n", "IDE 4\r\n", "TYP COQ8\r\n", node9}},
            {210, "ELFACET", {"TYP SIP8\r\n", node8}},
            {210, "ELFACET", {"TYP PLAQ4\r\n", "XYZ 1\r\n", node8}},
            {201, "MEMBER", {"ATT 3 1 9 4 0 -1 -1 -1 0 1 0 0\r\n", "WHAT\r\n", "NOE 1\r\n7 \x9Cn 1\x9C 1 2 3\r\n"}},
            {200, "BRISE", {}},
            {999, "ENVELOPPE", {"BOX 10 -10 5 -5 0 0\r\n"}},
        }));
    CSuperBase back;
    ASSERT_EQ(ReadInto(back, PathOf("fixture.iac")), 1);
    ASSERT_EQ(back.GetCount(), 5);
    // The BOX pairs stand in the file as 10 -10 and 5 -5; the extents come out sorted, lowest
    // first.
    EXPECT_FLOAT_EQ(FileExtents[0], -10.0f);
    EXPECT_FLOAT_EQ(FileExtents[1], -5.0f);
    EXPECT_FLOAT_EQ(FileExtents[2], 10.0f);
    EXPECT_FLOAT_EQ(FileExtents[3], 5.0f);

    auto* brise = dynamic_cast<CBddIACBrise*>(back.GetEntityAt(1));
    ASSERT_NE(brise, nullptr);
    EXPECT_EQ(brise->GetName(), "deck beam");
    // The section ATR 7 0 3 2 gives line type 7, layer 3 and group 2.
    EXPECT_EQ(brise->GetLineType(), 7);
    EXPECT_EQ(brise->GetLayer(), 3);
    EXPECT_EQ(brise->GetGroup(), 2);
    EXPECT_EQ(brise->GetCode(), 0);
    CListNoeud line = brise->GetNodes();
    // The file writes this value as 1e1, so exponents have to be understood.
    EXPECT_FLOAT_EQ(line[2].GetX(), 10.0f);
    // Nodes written without a name take that of the line, here without its enclosing 9C bytes.
    EXPECT_EQ(line[2].GetName(), "deck beam");

    // The file positions each stored node comes from (its x is its file position).
    auto order = [&](int32_t key) {
        auto* facet = dynamic_cast<CBddIACELFacet*>(back.GetEntityAt(key));
        std::vector<int> positions;
        if (!facet)
            return positions;
        CListNoeud nodes = facet->GetNodes();
        for (int32_t k = 1; k <= nodes.GetCount(); ++k)
            positions.push_back(static_cast<int>(nodes[k].GetX()));
        return positions;
    };
    // COQ8: the file's fifth node (position 4) is dropped.
    EXPECT_EQ(order(2), (std::vector<int>{0, 1, 2, 5, 8, 7, 6, 3}));
    // SIP8 takes nodes alternately from the first and second half of the list: 0 and 4, 1 and 5, 2
    // and 6, 3 and 7.
    EXPECT_EQ(order(3), (std::vector<int>{0, 4, 1, 5, 2, 6, 3, 7}));
    // An unknown keyword ends a facet: no nodes were read yet.
    EXPECT_EQ(order(4), std::vector<int>{});
    auto* coq = dynamic_cast<CBddIACELFacet*>(back.GetEntityAt(2));
    ASSERT_NE(coq, nullptr);
    EXPECT_EQ(coq->GetTypeName(), "COQ8");
    EXPECT_EQ(coq->GetName(), "q");
    // This facet has neither an ATT nor an ATR section; line type 5, layer 1 and group 0 are what
    // it gets without them.
    EXPECT_EQ(coq->GetLineType(), 5);
    EXPECT_EQ(coq->GetLayer(), 1);
    EXPECT_EQ(coq->GetGroup(), 0);

    // In a member an unknown keyword is passed over.
    auto* member = dynamic_cast<CBddIACMember*>(back.GetEntityAt(5));
    ASSERT_NE(member, nullptr);
    // In ATT 3 1 9 4 the third number is the layer and the fourth the group.
    EXPECT_EQ(member->GetLayer(), 9);
    EXPECT_EQ(member->GetGroup(), 4);
    CListNoeud ends = member->GetNodes();
    // The node section stands after the unknown keyword WHAT, so finding its node shows that
    // reading went on.
    ASSERT_EQ(ends.GetCount(), 1);
    EXPECT_EQ(ends[1].GetName(), "n 1");
    EXPECT_FLOAT_EQ(ends[1].GetZ(), 3.0f);
    // Unknown keywords and an object without sections are accepted without a message box.
    EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(StructureFileTest, DamagedFilesAddNothingAndSayWhy)
{
    // The damaged copies below each change one place in this text, so a refusal can be put down to
    // that change.
    const std::string good = BuildIac({{200, "BRISE", {"NOE 2\r\n0 0 0\r\n1 1 0\r\n"}}});
    std::string noList = good;
    noList.replace(noList.find("NBOBJ"), 5, "NBOBX");
    std::string emptyList = good;
    // One object and the closing 9999 entry make the count 2 in the sound file.
    emptyList.replace(emptyList.find("NBOBJ 2"), 7, "NBOBJ 0");
    std::string farOffset = good;
    farOffset.replace(farOffset.find("200 0 "), 6, "200 99999 ");
    std::string badNumber = good;
    badNumber.replace(badNumber.find("1 1 0"), 5, "1 x 0");
    const struct
    {
        const char* name;
        // A std::string, since the garbage case contains a zero byte; its length of 20 is given
        // because a plain literal would end there.
        std::string bytes;
    } cases[] = {
        {"no NBOBJ", noList},
        {"no object", emptyList},
        {"offset past the end", farOffset},
        {"unreadable number", badNumber},
        {"huge node count", BuildIac({{200, "BRISE", {"NOE 2000000000\r\n0 0 0\r\n"}}})},
        {"huge section count", "BRISE 2000000000 0 0\r\n\r\nLISTE\r\n200 0 9999 30 \r\n\r\nNBOBJ 2 23\r\n"},
        {"name without its end", BuildIac({{200, "BRISE", {"NOM \x9Copen\r\n"}}})},
        {"truncated", good.substr(0, good.size() / 2)},
        {"garbage", std::string("\x9C\x00\xff NBOBJ 7 -3 LISTE", 20)},
        {"empty", ""},
    };
    for (const auto& c : cases)
    {
        // The recorder serves all the cases, so it is emptied for the count of one box to belong
        // to this case.
        messages.boxes.clear();
        WriteBytes(PathOf("bad.iac"), c.bytes);
        CSuperBase back;
        // An arbitrary value that a refused read must leave in place.
        SharedEntityCount() = 77;
        EXPECT_EQ(ReadInto(back, PathOf("bad.iac")), 0) << c.name;
        EXPECT_EQ(back.GetCount(), 0) << c.name;
        EXPECT_EQ(SharedEntityCount(), 77) << c.name;
        // Stops before the index below when no box was shown.
        ASSERT_EQ(messages.boxes.size(), 1u) << c.name;
        // Position 0 means that the message starts with this text; what follows it is left open.
        EXPECT_EQ(messages.boxes[0].text.find(LanguageLibrary::GetText(59491)), 0u) << c.name;
    }
    // The good one reads; every cut of it fails cleanly or reads whole.
    for (std::size_t cut = 0; cut <= good.size(); ++cut)
    {
        CSuperBase back;
        // The base under test must be attached for the read and detached again before it goes out
        // of scope, after which the fixture's base takes its place for the next round.
        GestBddDetachBase();
        GestBddAttachBase(&back);
        // The view ends at the cut with no zero byte behind it, so the reader has to respect the
        // given length.
        const int32_t read = ReadIacBytes(std::string_view(good).substr(0, cut));
        // Either the one entity is there and the read reports success, or the base is still empty;
        // a partly read object is not accepted.
        EXPECT_EQ(back.GetCount(), read ? 1 : 0) << cut;
        GestBddDetachBase();
        GestBddAttachBase(&db);
    }
    EXPECT_EQ(ReadIacBytes(good), 1);

    // Drops the boxes the cut files left, so the next count covers only the missing file.
    messages.boxes.clear();
    EXPECT_EQ(ReadIacFile(PathOf("missing.iac")), 0);
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, LanguageLibrary::GetText(59490) + PathOf("missing.iac"));
}

TEST_F(StructureFileTest, FailedWriteLeavesTheFileThatStood)
{
    for (int i = 0; i < 200; ++i)
        db.AddEntity(new CBddSeg(5.0f, static_cast<float>(i), 0.0f, 5.0f, 0, CListAsso(), 1, 1, 0, 0, 0));
    // The helper works with the full path, but WriteIacFile adds .IAC itself, so those four
    // characters are taken off. Comparing with 1 turns the result into the success flag the helper
    // asks for.
    TestSupport::ExpectFailedWriteKeepsOldFile("keep.IAC", [](const std::string& path) {
        return WriteIacFile(nullptr, path.substr(0, path.size() - 4)) == 1;
    });
}
} // namespace
