/*
 * These tests pin down how CListAsso, a list of kind-and-target items with a current position, is
 * walked, copied, written to a binary record and read back, and how CNoeud and CListNoeud name,
 * find and project nodes. Writing stores a target's number instead of its address. Reading
 * therefore yields pending entries that carry an owner, a kind and a number. Indexes in both lists
 * count from 1. Several list calls move the current item, so the order of the checks within a test
 * matters.
 */
#include "RecordBytes.h"

#include <Database/CBdd.h>
#include <Database/CListAsso.h>
#include <Database/CListNoeud.h>
#include <Des99Format/Des99Format.h>
#include <Framework/CMemFile.h>
#include <Output/CEG.h>

#include <TestSupport/AssignToItself.h>

#include <gtest/gtest.h>

#include <stdexcept>

namespace
{
// Items in order: kind 5 to a (number 3), kind 1 to b (number 4), kind 200 to c (number 7). Kind
// 200 is above 127, so it shows whether a kind byte is read as signed or unsigned.
struct ThreeTargets : ::testing::Test
{
    ThreeTargets()
    {
        a.SetNumber(3);
        b.SetNumber(4);
        c.SetNumber(7);
        list.Add(5, &a);
        list.Add(1, &b);
        list.Add(200, &c);
    }
    // The targets are declared before the list, so the list, which holds their addresses, is
    // destroyed first.
    CBdd a{2}, b{2}, c{2};
    CListAsso list;
};

TEST_F(ThreeTargets, IndexedAccessOutsideTheListAnswersTheMissingValuesAndKeepsTheCurrentItem)
{
    ASSERT_EQ(list.GoTo(2), 1);
    // Just below the first index, just past the last one, and a negative one.
    for (int32_t k : {0, 4, -1})
    {
        EXPECT_EQ(list.GetKindAt(k), CListAsso::NoKind) << k;
        EXPECT_EQ(list.GetTargetAt(k), nullptr) << k;
        EXPECT_EQ(list.SetKindAt(k, 9), CListAsso::NoKind) << k;
        EXPECT_EQ(list.GetCurrentIndex(), 2) << k;
    }
    // A successful read by index also moves the current item, here from 2 to 3.
    EXPECT_EQ(list.GetKindAt(3), 200);
    EXPECT_EQ(list.GetCurrentIndex(), 3);
    // The 1 answered here reports success; the kind being replaced was 5.
    EXPECT_EQ(list.SetKindAt(1, 9), 1);
    EXPECT_EQ(list.GetKindAt(1), 9);
    EXPECT_EQ(list.GetTargetAt(2), &b);

    try
    {
        // Unlike GetKindAt and GetTargetAt, operator[] has no missing value to answer and throws.
        list[4];
        FAIL() << "no exception";
    }
    catch (const std::out_of_range& e)
    {
        EXPECT_STREQ(e.what(), "Invalid index required in CListAsso::operator[]");
    }
}

TEST_F(ThreeTargets, WalksReportTheirNeighbours)
{
    EXPECT_EQ(list.First().GetTarget(), &a);
    EXPECT_EQ(list.HasPrev(), 0);
    EXPECT_EQ(list.HasNext(), 1);
    // Get-and-move answers the item it leaves.
    EXPECT_EQ(list.GetAndMoveNext(0).GetTarget(), &a);
    EXPECT_EQ(list.GetCurrentIndex(), 2);
    // The first call moves from item 2 to item 3; the second finds no successor and stays on c.
    EXPECT_EQ(list.MoveNextOrStay().GetTarget(), &c);
    EXPECT_EQ(list.MoveNextOrStay().GetTarget(), &c);
    EXPECT_EQ(list.HasNext(), 0);
    // This answers c and moves to item 2, so Last is needed to start the backward walk from the
    // tail again.
    EXPECT_EQ(list.GetAndMovePrev(0).GetTarget(), &c);
    EXPECT_EQ(list.Last().GetTarget(), &c);
    EXPECT_EQ(list.MovePrev().GetTarget(), &b);
    EXPECT_EQ(list.MovePrevOrStay().GetTarget(), &a);
    EXPECT_EQ(list.MovePrevOrStay().GetTarget(), &a);
    // At the head, get-and-move-back stays and answers the successor.
    EXPECT_EQ(list.GetAndMovePrev(0).GetTarget(), &b);
    // The answer was b, yet the current item is still a: at an end, the returned item is not the
    // current one.
    EXPECT_EQ(list.GetCurrentIndex(), 1);
}

TEST(CListAsso, AddingSetsTheFlagsAndMakesTheNewItemCurrent)
{
    CBdd a(2), b(2);
    CListAsso list;
    EXPECT_EQ(list.IsValid(), 0);
    EXPECT_EQ(list.GoTo(1), 0);
    // With no current item, GetCurrent still answers an item that can be asked for its target,
    // which is null.
    EXPECT_EQ(list.GetCurrent().GetTarget(), nullptr);
    list.Add(1, &a);
    EXPECT_EQ(list.HasNext(), 0);
    EXPECT_EQ(list.HasPrev(), 0);
    EXPECT_EQ(list.IsValid(), 1);
    // The CAsso is a temporary that ends with this statement, so the list has to hold its own
    // copy.
    list.AddCopy(CAsso(2, &b));
    EXPECT_EQ(list.GetCurrentIndex(), 2);
    EXPECT_EQ(list.HasPrev(), 1);
    // At the tail of two, get-and-move-next stays and answers the first item.
    EXPECT_EQ(list.GetAndMoveNext(0).GetTarget(), &a);
    EXPECT_EQ(list.GetCurrentIndex(), 2);
    list.RemoveAll();
    EXPECT_EQ(list.GetCount(), 0);
    // The four answers are summed so that one comparison covers them.
    EXPECT_EQ(list.IsValid() + list.HasNext() + list.HasPrev() + list.GetCurrentIndex(), 0);
}

TEST_F(ThreeTargets, CopiesAppendAndCompareItemByItem)
{
    CListAsso copy;
    copy = list;
    EXPECT_TRUE(copy == list);
    AssignToItself(copy);
    EXPECT_EQ(copy.GetCount(), 3);
    // Appending a list to itself changes nothing: the count stays 3 instead of doubling to 6.
    copy.AppendList(copy);
    EXPECT_EQ(copy.GetCount(), 3);
    copy.AppendList(list);
    EXPECT_EQ(copy.GetCount(), 6);
    // Appended items follow the existing three, so item 4 is the first one of the source.
    EXPECT_EQ(copy.GetTargetAt(4), &a);
    EXPECT_TRUE(copy != list);

    CListAsso other(list);
    // Only the kind differs now, 8 instead of 1, which is enough to make the lists unequal.
    other.SetKindAt(2, 8);
    EXPECT_TRUE(other != list);
    // SetSingle replaces the whole contents, so three items become one.
    other.SetSingle(CAsso(3, &c));
    EXPECT_EQ(other.GetCount(), 1);
    EXPECT_EQ(other.GetKindAt(1), 3);
}

TEST_F(ThreeTargets, RecordIsTheTagTheLengthTheCountAndFiveBytesPerItem)
{
    CMemFile file;
    ASSERT_EQ(list.ReadWriteDes(&file, 1, 0, nullptr, nullptr), 0);
    // The tag is c8. The length 13 hex is 19: 4 bytes of count plus 3 items of 5 bytes, a kind
    // byte and a four-byte number, low byte first. With the tag and the length field that makes 1
    // + 4 + 19 = 24 bytes.
    EXPECT_EQ(ToHex(file.GetBytes()), "c8 13 00 00 00 03 00 00 00 05 03 00 00 00 01 04 00 00 00 c8 07 00 00 00");
    EXPECT_EQ(file.GetBytes().size(), 24u);

    CMemFile in(file.GetBytes());
    uint8_t tag = 0;
    // The caller consumes the tag; ReadWriteDes starts reading at the length.
    in.Read(&tag, 1);
    PendingAssociations pending;
    CBdd owner(1);
    ASSERT_EQ(list.ReadWriteDes(&in, 0, 0, &pending, &owner), 0);
    EXPECT_EQ(in.GetPosition(), 24u);
    ASSERT_EQ(pending.size(), 3u);
    const int32_t kinds[] = {5, 1, -56}; // the kind byte taken as signed
    const int32_t numbers[] = {3, 4, 7};
    for (std::size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(pending[i]->GetOwner(), &owner);
        EXPECT_EQ(pending[i]->GetKind(), kinds[i]);
        EXPECT_EQ(pending[i]->GetTargetNumber(), numbers[i]);
    }
}

TEST(CListAsso, ItemsWithoutTargetAreNeitherWrittenNorCollected)
{
    CBdd target(2);
    target.SetNumber(9);
    CListAsso list;
    list.Add(1, nullptr);
    list.Add(2, &target);
    CMemFile file;
    ASSERT_EQ(list.ReadWriteDes(&file, 1, 0, nullptr, nullptr), 0);
    // The item without target is left out of the count as well: the count is 1 and the length 4 +
    // 5 = 9.
    EXPECT_EQ(ToHex(file.GetBytes()), "c8 09 00 00 00 01 00 00 00 02 09 00 00 00");

    PendingAssociations pending;
    EXPECT_EQ(list.CollectPending(&target, pending), 1);
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0]->GetTargetNumber(), 9);
    // An empty list adds nothing and leaves the entries already collected in place.
    EXPECT_EQ(CListAsso().CollectPending(&target, pending), 0);
    EXPECT_EQ(pending.size(), 1u);
}

// Bytes after the tag: length, count, items. Each damaged form fails with 165 and leaves no
// pending item, whatever the count claims.
TEST(CListAsso, DamagedRecordsFailWithoutReadingPastTheirBytes)
{
    // The length covers the count field and the items, so two items need 4 + 2 * 5 = 14, or 0e. In
    // "count beyond the length" the file does hold both items, but a length of 9 has room for one,
    // and the record is refused as a whole.
    const struct
    {
        const char* name;
        const char* hex;
        int32_t result;
        std::size_t pending;
    } cases[] = {
        {"empty count", "04 00 00 00 00 00 00 00", 0, 0},
        {"two items", "0e 00 00 00 02 00 00 00 01 03 00 00 00 02 04 00 00 00", 0, 2},
        {"no length", "", 165, 0},
        {"length cut", "0e 00", 165, 0},
        {"no count", "04 00 00 00", 165, 0},
        {"length below the count field", "03 00 00 00 00 00 00 00", 165, 0},
        {"length past the file", "ff 00 00 00 01 00 00 00 01 03 00 00 00", 165, 0},
        {"huge count", "09 00 00 00 ff ff ff ff 01 03 00 00 00", 165, 0},
        {"count beyond the length", "09 00 00 00 02 00 00 00 01 03 00 00 00 02 04 00 00 00", 165, 0},
        {"item cut", "09 00 00 00 01 00 00 00 01 03 00", 165, 0},
    };
    CBdd owner(1);
    for (const auto& c : cases)
    {
        CMemFile file(HexBytes(c.hex));
        PendingAssociations pending;
        EXPECT_EQ(CListAsso().ReadWriteDes(&file, 2, 0, &pending, &owner), c.result) << c.name;
        EXPECT_EQ(pending.size(), c.pending) << c.name;
    }

    // The record's end bounds the item even when the file goes on.
    CMemFile file(HexBytes("09 00 00 00 01 00 00 00 01 03 00 00 00"));
    PendingAssociations pending;
    // The item occupies bytes 8 to 12, so an end of 10 cuts it although the file has 13 bytes. The
    // calls that pass 0 set no such bound.
    EXPECT_EQ(CListAsso().ReadWriteDes(&file, 0, 10, &pending, &owner), 165);
    // A missing file or pending list answers 166, which keeps a wrong call apart from a damaged
    // record's 165.
    EXPECT_EQ(CListAsso().ReadWriteDes(nullptr, 0, 0, &pending, &owner), 166);
    EXPECT_EQ(CListAsso().ReadWriteDes(&file, 0, 0, nullptr, &owner), 166);
}

TEST(CListAsso, LongerLengthFramesTheItem)
{
    // One item and two bytes more than it needs, then the next tag.
    CMemFile file(HexBytes("0b 00 00 00 01 00 00 00 05 03 00 00 00 aa bb 02"));
    PendingAssociations pending;
    CBdd owner(1);
    ASSERT_EQ(CListAsso().ReadWriteDes(&file, 0, 0, &pending, &owner), 0);
    EXPECT_EQ(pending.size(), 1u);
    // The length 0b is 11, so the record ends at 4 + 11 = 15: aa and bb are skipped and the next
    // tag, 02, is left unread.
    EXPECT_EQ(file.GetPosition(), 15u);
}

TEST(CNoeud, NumberedNamesReadBackAsNumbers)
{
    // Leading blanks and one sign are accepted, and reading stops at the first character that is
    // not a digit. A name without a leading number, or with one too large for int32_t, gives 0
    // instead of a wrapped value.
    const struct
    {
        const char* name;
        int32_t number;
    } cases[] = {
        {"12a", 12},
        {"a12", 0},
        {"  7", 7},
        {"-15", -15},
        {"+4", 4},
        {"", 0},
        {"-", 0},
        {"+-3", 0},
        {"2147483647", 2147483647},
        {"2147483648", 0},
        {"99999999999999999999", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CNoeud(c.name, 0, 0, 0).GetNodeNumber(), c.number) << '"' << c.name << '"';

    // Numbers of ten characters keep every digit.
    CNoeud node(-999999999, 1, 2, 3);
    EXPECT_EQ(node.GetName(), "-999999999");
    EXPECT_EQ(node.GetNodeNumber(), -999999999);
    // The magnitude of INT32_MIN does not fit in an int32_t, so reading it back fails if the
    // digits are gathered as a positive int32_t and negated afterwards.
    node.SetNameNumber(INT32_MIN);
    EXPECT_EQ(node.GetNodeNumber(), INT32_MIN);
}

TEST(CListNoeud, FindByNumbersFillsEveryEntryThatAsksForANumber)
{
    CListNoeud nodes;
    nodes.AddNumbered(1, 0, 0, 0);
    nodes.AddNumbered(3, 30, 31, 32);
    nodes.AddNamed("x", 0, 0, 0);
    CNoeud out[2];
    const int32_t same[] = {3, 3};
    // The same number asked for twice fills both entries; a search that stopped after one match
    // per node would leave the second untouched.
    EXPECT_EQ(nodes.FindByNumbers(2, same, out), 1);
    EXPECT_EQ(out[0], CNoeud("3", 30, 31, 32));
    EXPECT_EQ(out[1], CNoeud("3", 30, 31, 32));

    CNoeud partial[2] = {CNoeud("keep", 9, 9, 9), CNoeud("keep", 9, 9, 9)};
    const int32_t some[] = {5, 1};
    // Number 5 is not in the list, so the answer is 0 and its entry keeps its contents, but the
    // search goes on and still fills the entry for 1.
    EXPECT_EQ(nodes.FindByNumbers(2, some, partial), 0);
    EXPECT_EQ(partial[0].GetName(), "keep");
    EXPECT_EQ(partial[1].GetName(), "1");

    EXPECT_THROW(nodes[0], std::out_of_range);
    EXPECT_EQ(nodes[2].GetX(), 30.0f);
    CListNoeud copy(nodes);
    EXPECT_TRUE(copy == nodes);
    // The copy's first node was at (0, 0, 0). Changing its z must not reach the original, and the
    // comparison must notice it.
    copy[1].SetXYZ(0, 0, 1);
    EXPECT_TRUE(copy != nodes);
}

TEST(CListNoeud, ExtentsAreTheBoxOfTheProjectedNodes)
{
    float box[4] = {-1, -2, -3, -4};
    CEG engine;
    CListNoeud nodes;
    nodes.GetExtents(&engine, box);
    EXPECT_EQ(box[0], -1.0f); // empty: unchanged

    // A view that swaps x and y and moves by (10, 20, 0).
    const double view[16] = {0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 10, 20, 0, 1};
    engine.SetViewMatrices(view, view);
    nodes.AddNamed("a", 1, 5, 100);
    EXPECT_EQ(box[0], -1.0f);
    nodes.GetExtents(&engine, box);
    // Node a (1, 5) projects to (5 + 10, 1 + 20) = (15, 21). The box is replaced, not widened:
    // merging with the old contents would have kept -1.
    EXPECT_EQ(box[0], 15.0f);
    EXPECT_EQ(box[2], 15.0f);
    EXPECT_EQ(box[1], 21.0f);
    nodes.AddNamed("b", -2, 3, 0);
    nodes.AddNamed("c", 4, -6, 0);
    nodes.GetExtents(&engine, box);
    // The box holds lowest x, lowest y, highest x, highest y. Node b projects to (13, 18) and c to
    // (4, 24), so with a at (15, 21) x runs from 4 to 15 and y from 18 to 24.
    EXPECT_EQ(box[0], 4.0f);
    EXPECT_EQ(box[1], 18.0f);
    EXPECT_EQ(box[2], 15.0f);
    EXPECT_EQ(box[3], 24.0f);
}
} // namespace
