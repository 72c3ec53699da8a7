/*
 * Tests facets, members and broken lines, entities built on a list of named nodes. Their records
 * are written, read back and damaged on purpose, and their drawing, picking, window selection and
 * transformation are checked on one small triangle. The damage tests fix how much survives a bad
 * record: nodes read completely before the fault are kept, and an error code is returned.
 */
#include <Compound/StructureEntities.h>
#include <Services/ProgramContextReset.h>
#include <Framework/CMemFile.h>
#include <Database/CSelect.h>
#include <Output/CEG.h>
#include <TestSupport/RecordingDC.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
// A right triangle with its corner at the origin and legs of 10, all at z = 7. Its bounding box is
// twice its area, which the picking test uses.
CListNoeud Triangle()
{
    CListNoeud nodes;
    nodes.AddNamed("N1", 0, 0, 7);
    nodes.AddNamed("N2", 10, 0, 7);
    nodes.AddNamed("N3", 0, 10, 7);
    return nodes;
}

std::vector<uint8_t> Body(CBdd& e)
{
    CMemFile file;
    EXPECT_EQ(e.ReadWriteDes(&file, 1, 0, nullptr), 0);
    // Skips the five bytes that open the record, leaving what ReadInto expects.
    return std::vector<uint8_t>(file.GetBytes().begin() + 5, file.GetBytes().end());
}

// The result is returned and not asserted, because the damage tests expect an error code. The
// length passed is that of the bytes given, so a shortened body is also announced as shorter.
int32_t ReadInto(CBdd& e, const std::vector<uint8_t>& body)
{
    CMemFile file(body);
    PendingAssociations pending;
    return e.ReadWriteDes(&file, 0, static_cast<uint32_t>(body.size()), &pending);
}

class StructureEntities : public ::testing::Test
{
protected:
    StructureEntities()
    {
        ResetProgramContext();
        engine.SetDeviceSize(1000, 1000, 1000.0f);
    }
    ~StructureEntities() override { ResetProgramContext(); }
    CEG engine;
};

TEST_F(StructureEntities, FacetRecordCarriesItsNamesAndNodes)
{
    CBddIACELFacet facet(0, 2, 1, 3, 0, 0, "F7", "PLAQ4", Triangle());
    const std::vector<uint8_t> body = Body(facet);
    // Tags 150-153 (8 bytes), then the name and the type name with their lengths.
    ASSERT_GT(body.size(), 8u + 5 + 2 + 5 + 5);
    // A text item is a tag byte, a four-byte length and the characters. The name's tag at 8 puts
    // "F7" at 13 to 14, the type name's tag at 15 puts "PLAQ4" at 20 to 24, and the node count
    // follows at 25.
    EXPECT_EQ(body[8], 222);
    EXPECT_EQ(body[9], 2);
    EXPECT_EQ(std::string(body.begin() + 13, body.begin() + 15), "F7");
    EXPECT_EQ(body[15], 223);
    EXPECT_EQ(body[16], 5);
    EXPECT_EQ(std::string(body.begin() + 20, body.begin() + 25), "PLAQ4");
    EXPECT_EQ(body[25], 57);
    EXPECT_EQ(body[26], 3);

    CBddIACELFacet back;
    ASSERT_EQ(ReadInto(back, body), 0);
    EXPECT_EQ(back.GetName(), "F7");
    EXPECT_EQ(back.GetTypeName(), "PLAQ4");
    EXPECT_EQ(back.GetLayer(), 2);
    EXPECT_EQ(back.GetGroup(), 3);
    EXPECT_TRUE(back.GetNodes() == facet.GetNodes());

    // The broken line has a code in its record besides the nodes, so it gets its own round trip.
    CBddIACBrise line(0, 0, 1, 0, "B", 1, Triangle());
    CBddIACBrise lineBack;
    ASSERT_EQ(ReadInto(lineBack, Body(line)), 0);
    EXPECT_EQ(lineBack.GetCode(), 1);
    EXPECT_TRUE(lineBack.GetNodes() == line.GetNodes());
}

TEST_F(StructureEntities, BadNodeKeepsTheNodesReadBeforeIt)
{
    CListNoeud two;
    two.AddNamed("A", 1, 2, 3);
    two.AddNamed("B", 4, 5, 6);
    CBddIACMember member(0, 0, 1, 0, 0, 0, "M", "MEMBER", two);
    const std::vector<uint8_t> good = Body(member);
    // The second node's tag 60 and z are the last five bytes.
    std::vector<uint8_t> cut(good.begin(), good.end() - 5);
    CBddIACMember back;
    EXPECT_EQ(ReadInto(back, cut), 165);
    // The second node had its name, x and y, but without z it is dropped as a whole.
    EXPECT_EQ(back.GetNodes().GetCount(), 1);
    EXPECT_EQ(back.GetNodes()[1].GetName(), "A");

    // A wrong tag where z belongs is damage too.
    std::vector<uint8_t> wrongTag = good;
    // Five bytes from the end is the tag before the last z. The length stays right, so this fault
    // is found by the tag alone.
    wrongTag[wrongTag.size() - 5] = 61;
    CBddIACMember wrong;
    EXPECT_EQ(ReadInto(wrong, wrongTag), 165);
    EXPECT_EQ(wrong.GetNodes().GetCount(), 1);

    // A node count far beyond the record reads what is there and stops.
    std::vector<uint8_t> huge = good;
    // The search finds the count's tag because none of the bytes before it, small values and the
    // letters of "M" and "MEMBER", equals 57.
    const auto count = std::find(huge.begin(), huge.end(), uint8_t{57});
    ASSERT_NE(count, huge.end());
    // The count is stored low byte first, so its fourth byte is the highest: 2 becomes 0x7f000002,
    // over two billion nodes. The reader must stop at the end of the bytes and keep the two real
    // ones.
    count[4] = 0x7f;
    CBddIACMember bounded;
    EXPECT_EQ(ReadInto(bounded, huge), 165);
    EXPECT_EQ(bounded.GetNodes().GetCount(), 2);
}

TEST_F(StructureEntities, BrokenLineClosesByItsCode)
{
    for (const int32_t code : {0, 1})
    {
        CBddIACBrise line(0, 0, 1, 0, "B", code, Triangle());
        TestSupport::RecordingDC dc;
        EXPECT_EQ(line.Draw(&dc, &engine, 6, nullptr), 1);
        // Recorded calls are strings, and those starting with "LineTo" are the segments drawn.
        // Three nodes give 2 segments when open and 3 when the last joins the first.
        const auto segments = std::count_if(dc.Calls().begin(), dc.Calls().end(),
                                            [](const std::string& c) { return c.rfind("LineTo", 0) == 0; });
        EXPECT_EQ(segments, code == 0 ? 2 : 3) << "code " << code;
    }
    // A member with the same three nodes stays open, like a broken line with code 0.
    CBddIACMember member(0, 0, 1, 0, 0, 0, "M", "MEMBER", Triangle());
    TestSupport::RecordingDC dc;
    member.Draw(&dc, &engine, 6, nullptr);
    EXPECT_EQ(std::count_if(dc.Calls().begin(), dc.Calls().end(),
                            [](const std::string& c) { return c.rfind("LineTo", 0) == 0; }),
              2);
}

TEST_F(StructureEntities, PicksAndWindowsComplementEachOther)
{
    CBddIACELFacet facet(0, 0, 1, 0, 0, 0, "F", "PLAQ4", Triangle());
    const auto pick = [&](float x, float y) {
        // A new selection for each pick makes the count start from nothing, so 1 or 0 belongs to
        // that point.
        auto sel = std::make_unique<CSelect>(10, 2.0f, 10, int32_t{-1});
        sel->SetEG(&engine);
        sel->GetCoordinates()[0] = x;
        sel->GetCoordinates()[1] = y;
        facet.Draw(nullptr, &engine, 10, sel.get());
        return sel->GetCount();
    };
    // (3, 3) is inside the triangle, where x + y stays below 10. (9, 9) is within the bounding box
    // but well past the slanted side, so a test against the box would wrongly take it.
    EXPECT_EQ(pick(3, 3), 1);
    EXPECT_EQ(pick(9, 9), 0);

    // One window contains the triangle, one cuts it and one lies far away.
    const float windows[][4] = {{-1, -1, 11, 11}, {-1, -1, 5, 5}, {50, 50, 60, 60}};
    for (const auto& w : windows)
    {
        // Indexed directly by mode number, so the array has to reach past 14.
        int32_t added[19] = {};
        for (const int32_t mode : {11, 12, 13, 14})
        {
            auto sel = std::make_unique<CSelect>(mode, 0.0f, 10, int32_t{-1});
            sel->SetEG(&engine);
            std::copy(w, w + 4, sel->GetCoordinates());
            EXPECT_EQ(facet.Draw(nullptr, &engine, mode, sel.get()), 1);
            added[mode] = sel->GetCount();
        }
        // Mode 13 must select exactly when 12 does not, and 14 when 11 does not. The window's
        // right edge in the message tells which of the three failed.
        EXPECT_EQ(added[13], 1 - added[12]) << w[2];
        EXPECT_EQ(added[14], 1 - added[11]) << w[2];
    }
}

TEST_F(StructureEntities, ApplyMatrixMovesTheNodesOnly)
{
    CBddIACBrise line(0, 0, 1, 0, "B", 0, Triangle());
    // The shift is in the last row: element 12 adds 10 to x, and y and z have no shift.
    const double matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 10, 0, 0, 1};
    EXPECT_EQ(line.ApplyMatrix(matrix), 1);
    const CListNoeud original = Triangle();
    for (int32_t i = 1; i <= 3; ++i)
    {
        EXPECT_EQ(line.GetNodes()[i].GetName(), const_cast<CListNoeud&>(original)[i].GetName());
        EXPECT_FLOAT_EQ(line.GetNodes()[i].GetX(), const_cast<CListNoeud&>(original)[i].GetX() + 10);
        EXPECT_FLOAT_EQ(line.GetNodes()[i].GetY(), const_cast<CListNoeud&>(original)[i].GetY());
    }
    CBddIACBrise copy;
    // Starts from a default entity so that the assignment operator is used and not the copy
    // constructor. The nodes compared are the moved ones.
    copy = line;
    EXPECT_TRUE(copy.GetNodes() == line.GetNodes());
    EXPECT_EQ(copy.GetName(), "B");
}
} // namespace
