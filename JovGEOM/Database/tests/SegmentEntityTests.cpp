/*
 * Checks segment entities from their stored bytes to their drawn lines. The record tests read hex
 * fixtures into a segment and write them back, covering bridge tables, infinite lengths and
 * truncated input; the entity tests cover setters, locks, extents, copying and exploding. The
 * drawing tests record device calls at ten pixels per millimetre and compare coordinates, pens and
 * raster operations. Selection uses Draw as well, with a null device context and a CSelect that
 * collects the hits. Several tests change kernel globals before they draw, so their order within a
 * test matters.
 */
#include "EntityDrawingFixture.h"
#include "RecordBytes.h"

#include <Database/CBddSeg.h>
#include <Database/CPerfo.h>
#include <Services/ProgramContextReset.h>
#include <Des99Format/Des99Format.h>
#include <Framework/CMemFile.h>
#include <Database/CListe.h>
#include <Database/CSelect.h>
#include <Output/CEG.h>
#include <Output/KernelState.h>
#include <Output/PenTables.h>
#include <Database/PickTests.h>
#include <Output/WhiteBackgroundFlag.h>
#include <TestSupport/RecordingDC.h>

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Centre (10, -2), direction 90, half length 50, line type CUT, layer 0, group 0, no locks.
const std::string kSegmentCommon = "01 01 00 00 00 "
                                   "02 00 00 20 41 03 00 00 00 c0 04 00 00 b4 42 05 00 00 48 42 "
                                   "96 01 97 00 98 00";
// Bridges at 0.2 (width 5) and 0.6 (width 3).
const std::string kBridgeItem = "d9 14 00 00 00 00 00 00 40 cd cc 4c 3e 00 00 a0 40 9a 99 19 3f 00 00 40 40";
// The same pairs as in kBridgeItem, each a position as a fraction of the length and a width in
// millimetres. The count is not part of this array but is passed to SetBridges; the table
// GetBridges returns has it in front, so there index 1 is 0.2 and index 4 is 3.
const float kBridgePairs[] = {0.2f, 5.0f, 0.6f, 3.0f};

// The last two arguments are the auxiliary values. They start at -1 here, which lets the tests
// tell them from the 0 found after a record is read.
CBddSeg Segment(float x, float y, float angle, float halfLength, LineType lt = LineTypes::Cut)
{
    return CBddSeg(x, y, angle, halfLength, 0, CListAsso(), 0, lt, 0, -1, -1);
}
} // namespace

TEST(SegmentRecord, WritesAndReadsBackByteForByte)
{
    struct Case
    {
        const char* what;
        std::string record;
    };
    // Each row must come back byte for byte, so the items have to stand in the order in which the
    // entity writes them. The associated row must end in entity number 3, because that is the
    // number ExpectRewrittenAsRead gives the target it links before writing.
    const Case cases[] = {
        {"plain", kSegmentCommon + " 99 00"},
        {"locked, with bridges", kSegmentCommon + " 99 03 " + kBridgeItem},
        {"infinite", "01 01 00 00 00 02 00 00 20 41 03 00 00 00 c0 04 00 00 b4 42 05 ff ff 7f 7f "
                     "96 03 97 00 98 00 99 00"},
        {"perforated, with bridges",
         "01 01 00 00 00 02 00 00 20 41 03 00 00 00 c0 04 00 00 b4 42 05 00 00 48 42 96 04 97 02 98 05 99 00 " +
             kBridgeItem + " aa aa 47 03 00 00 00 48 fe ff ff ff"},
        {"associated", kSegmentCommon + " 99 00 c8 09 00 00 00 01 00 00 00 05 03 00 00 00"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ExpectRewrittenAsRead<CBddSeg>(c.record);
    }
}

TEST(SegmentRecord, ReadsTheFieldsStraightAndKeepsTheInfiniteRadius)
{
    // Tag 4 = -90 and tag 5 = -3 are taken as they are; a maximal radius before tag 150 stays
    // infinite.
    CBddSeg e;
    // Both locks are set before the read, and the values still arrive: reading a segment bypasses
    // the locks. It also bypasses the setter's correction of negative angles, so -90 stays -90
    // where a point's record would give 270.
    e.SetLocks(des99::kLockAngle | des99::kLockRadius);
    PendingAssociations pending;
    ASSERT_EQ(Read(e, Body("01 01 00 00 00 04 00 00 b4 c2 05 00 00 40 c0 96 01"), pending), 0);
    EXPECT_EQ(e.GetAngle(), -90.0f);
    EXPECT_EQ(e.GetRadius(), -3.0f);

    CBddSeg infinite;
    ASSERT_EQ(Read(infinite, Body("01 01 00 00 00 05 ff ff 7f 7f 96 01"), pending), 0);
    EXPECT_EQ(infinite.GetRadius(), FLT_MAX);
    EXPECT_EQ(infinite.IsFinite(), 0);

    // The auxiliary values are not in the record: read back they are 0.
    CBddSeg original = Segment(1, 2, 30, 4);
    original.SetBridges(2, kBridgePairs);
    CMemFile file;
    ASSERT_EQ(original.ReadWriteDes(&file, 1, 0, nullptr), 0);
    CBddSeg copy;
    // The written record opens with tag 1 and a four-byte type code. Those 5 bytes are skipped
    // because an entity reads only what follows them.
    ASSERT_EQ(Read(copy, std::vector<uint8_t>(file.GetBytes().begin() + 5, file.GetBytes().end()), pending), 0);
    EXPECT_EQ(copy.GetAux1(), 0);
    EXPECT_EQ(copy.GetAux2(), 0);
    ASSERT_EQ(copy.GetBridgeCount(), 2);
    EXPECT_EQ(copy.GetBridges()[3], 0.6f);
}

TEST(SegmentRecord, BridgeItemsAreBoundedByTheirLength)
{
    struct Case
    {
        const char* what;
        std::string item;
        int32_t result;
        int32_t pairs; // the table read, -1 for none
    };
    // The item's length counts the bytes after it: 4 for the count, stored as a float, and 8 for
    // each pair. A length of 12 (0c) therefore has room for one pair, even when the count says
    // 1e9. A count of 0.9 yields no table and no error, while NaN and -1 are damage.
    const Case cases[] = {
        {"two pairs", kBridgeItem, 0, 2},
        {"a NaN count", "d9 0c 00 00 00 00 00 c0 7f cd cc 4c 3e 00 00 a0 40", 165, -1},
        {"a negative count", "d9 0c 00 00 00 00 00 80 bf cd cc 4c 3e 00 00 a0 40", 165, -1},
        {"a huge count reads the pairs that fit", "d9 0c 00 00 00 28 6b 6e 4e cd cc 4c 3e 00 00 a0 40", 0, 1},
        {"a count below one", "d9 0c 00 00 00 66 66 66 3f cd cc 4c 3e 00 00 a0 40", 0, -1},
        {"more pairs than counted are passed over",
         "d9 14 00 00 00 00 00 80 3f cd cc 4c 3e 00 00 a0 40 "
         "9a 99 19 3f 00 00 40 40",
         0, 1},
        {"a length past the record", "d9 ff ff ff 7f 00 00 00 40", 165, -1},
        {"a length too short for the count", "d9 02 00 00 00 00 00", 165, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CBddSeg e;
        // The entity starts with a table of one pair, so the rows expecting -1 also prove that a
        // rejected or empty item removes the old table instead of leaving it in place.
        e.SetBridges(1, kBridgePairs);
        PendingAssociations pending;
        // The layer after the item shows that reading went on where the item ended.
        const std::vector<uint8_t> body = HexBytes(c.item + (c.result == 0 ? " 97 07" : ""));
        // The added 97 07 sets layer 7. It is reached only if the reader moves on by the item's
        // length, for instance past the second pair that a count of 1 leaves unread.
        EXPECT_EQ(Read(e, body, pending), c.result);
        EXPECT_EQ(e.GetBridges() ? e.GetBridgeCount() : -1, c.pairs);
        if (c.result == 0)
        {
            EXPECT_EQ(e.GetLayer(), 7);
        }
        if (c.pairs > 0)
        {
            EXPECT_EQ(e.GetBridges()[1], 0.2f);
        }
    }

    // A huge count read keeps its pair: copied and written, the count is what the table holds.
    CBddSeg read;
    PendingAssociations pending;
    // The count in the record is 1e9 but one pair fits. The table must store 1, since copying and
    // writing rely on that number to know how many pairs to take.
    ASSERT_EQ(Read(read, HexBytes("d9 0c 00 00 00 28 6b 6e 4e cd cc 4c 3e 00 00 a0 40"), pending), 0);
    CBddSeg copy;
    copy.CopyFrom(&read);
    EXPECT_EQ(copy.GetBridgeCount(), 1);
    EXPECT_EQ(copy.GetBridges()[0], 1.0f);
    for (CBddSeg* e : {&read, &copy})
    {
        const std::string hex = Written(*e);
        // The bridge item closes the record: 1 tag byte, 4 length bytes and 12 of content make 17.
        // In hex text that is 17 x 3 - 1 = 50 characters, as the last byte has no blank after it.
        EXPECT_EQ(hex.substr(hex.size() - 3 * 17 + 1), "d9 0c 00 00 00 00 00 80 3f cd cc 4c 3e 00 00 a0 40");
    }
}

TEST(SegmentRecord, ARecordCutAnywhereIsDamage)
{
    // One record with locks, an association, bridges and a pattern, so that the cuts fall inside
    // every one of these item kinds as well as between them.
    const std::vector<uint8_t> body = Body(kSegmentCommon + " 99 03 c8 09 00 00 00 01 00 00 00 05 03 00 00 00 " +
                                           kBridgeItem + " aa aa 47 03 00 00 00 48 fe ff ff ff");
    ExpectDamageWhereverCut<CBddSeg>(body);
}

TEST(SegmentEntity, SettersHonourTheLocksAndTheInfiniteRadius)
{
    CBddSeg e = Segment(0, 0, -90, -5);
    EXPECT_EQ(e.GetAngle(), -90.0f); // the constructor keeps the direction as given
    EXPECT_EQ(e.GetRadius(), 5.0f);
    EXPECT_EQ(e.GetAux1(), -1);
    // Only negative angles are changed, by adding full turns until they are no longer negative:
    // -90 gives 270 and -720 gives 0, while 450 is kept.
    e.SetAngle(-90);
    EXPECT_EQ(e.GetAngle(), 270.0f);
    e.SetAngle(450);
    EXPECT_EQ(e.GetAngle(), 450.0f);
    e.SetAngle(-720);
    EXPECT_EQ(e.GetAngle(), 0.0f);
    // The sign is dropped from the stored radius, but only a value passed as +FLT_MAX makes the
    // segment infinite. The radius can thus equal FLT_MAX while IsFinite still answers 1, so the
    // two must not be used in place of each other.
    e.SetRadius(-FLT_MAX);
    EXPECT_EQ(e.GetRadius(), FLT_MAX);
    EXPECT_EQ(e.IsFinite(), 1);
    e.SetRadius(FLT_MAX);
    EXPECT_EQ(e.IsFinite(), 0);
    // With both locks on, the setters leave angle, radius and the infinite state as they were.
    e.SetLocks(des99::kLockAngle | des99::kLockRadius);
    e.SetAngle(10);
    e.SetRadius(3);
    EXPECT_EQ(e.GetAngle(), 0.0f);
    EXPECT_EQ(e.GetRadius(), FLT_MAX);
    EXPECT_EQ(e.IsFinite(), 0);

    // Whether a segment is infinite depends on its radius and not on its line type: a construction
    // line of half length 5 is finite, a cut line of FLT_MAX is not.
    EXPECT_EQ(Segment(0, 0, 0, 5, LineTypes::Construction).IsFinite(), 1);
    EXPECT_EQ(Segment(0, 0, 0, FLT_MAX, LineTypes::Cut).IsFinite(), 0);
    EXPECT_NE(Segment(0, 0, 0, 5, LineTypes::Perfo).GetPerfo(), nullptr);
    EXPECT_EQ(Segment(0, 0, 0, 5, LineTypes::Crease).GetPerfo(), nullptr);
}

TEST(SegmentEntity, SetFromEndsRespectsALockedDirection)
{
    struct Case
    {
        const char* what;
        uint8_t locks;
        float x2, y2;
        int32_t result;
        float cx, halfLength, angle;
    };
    // The locked rows hold a direction of 0.05 degrees. An end at (10, 0.01) lies at about 0.057
    // degrees and is accepted; (10, 0.03) lies at about 0.172, more than 0.1 away, so the call
    // answers 0 and centre and half length stay at 9 and 1. The angle column is compared only in
    // the rows without a lock.
    const Case cases[] = {
        {"free", 0, 10, 0, 1, 5, 5, 0},
        {"downwards", 0, 0, -10, 1, 0, 5, 270},
        {"locked, within 0.1 degree", des99::kLockAngle, 10, 0.01f, 1, 5, 5, 7},
        {"locked, beyond 0.1 degree", des99::kLockAngle, 10, 0.03f, 0, 9, 1, 7},
        {"both ends equal", 0, 0, 0, 1, 0, 0, 90},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CBddSeg e = Segment(9, 9, c.locks ? 0.05f : 7.0f, 1);
        e.SetLocks(c.locks);
        EXPECT_EQ(e.SetFromEnds(0, 0, c.x2, c.y2), c.result);
        EXPECT_FLOAT_EQ(e.GetX(), c.cx);
        EXPECT_NEAR(e.GetRadius(), c.halfLength, 1e-4);
        if (!c.locks)
            EXPECT_NEAR(e.GetAngle(), c.angle, 1e-4);
        else
            EXPECT_EQ(e.GetAngle(), 0.05f);
    }
}

TEST(SegmentEntity, ExtentsCopyAndExplode)
{
    // The box starts inside out, so the first extent replaces all four values. Half length 5 at 90
    // degrees around y = 20 gives 15 to 25.
    float box[4] = {FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX};
    Segment(10, 20, 90, 5).UpdateExtents(nullptr, box);
    EXPECT_NEAR(box[0], 10, 1e-4);
    EXPECT_NEAR(box[1], 15, 1e-4);
    EXPECT_NEAR(box[3], 25, 1e-4);
    float untouched[4] = {0, 0, 1, 1};
    // A construction line leaves the box alone, whereas an infinite cut line stretches it to
    // nearly the largest float.
    Segment(10, 20, 90, 5, LineTypes::Construction).UpdateExtents(nullptr, untouched);
    EXPECT_EQ(untouched[3], 1.0f);
    float infinite[4] = {0, 0, 1, 1};
    Segment(0, 0, 0, FLT_MAX).UpdateExtents(nullptr, infinite);
    EXPECT_GT(infinite[2], 3e38f);

    CBddSeg source = Segment(1, 2, 30, 4, LineTypes::Crease);
    source.SetAux(7, 8);
    source.SetBridges(2, kBridgePairs);
    source.SetLocks(des99::kLockRadius);
    // The target begins as a perforated line with a default pattern. The source is a crease and
    // has none, so the copy has to remove the pattern as well as take over the new values.
    CBddSeg target = Segment(0, 0, 0, 1, LineTypes::Perfo);
    target.CopyFrom(&source);
    EXPECT_EQ(target.GetPerfo(), nullptr);
    EXPECT_EQ(target.GetAux2(), 8);
    EXPECT_EQ(target.GetRadius(), 4.0f);
    EXPECT_EQ(target.GetLocks(), des99::kLockRadius);
    ASSERT_EQ(target.GetBridgeCount(), 2);
    EXPECT_EQ(target.GetBridges()[4], 3.0f);
    // The locks in force are the copy's own, until the end.
    CBddSeg locked = Segment(0, 0, 0, 1);
    // The target's angle lock refuses the source's 30 degrees. Its radius is free and becomes 4,
    // even though the source has its own radius locked.
    locked.SetLocks(des99::kLockAngle);
    locked.CopyFrom(&source);
    EXPECT_EQ(locked.GetAngle(), 0.0f);
    EXPECT_EQ(locked.GetRadius(), 4.0f);

    struct Case
    {
        const char* what;
        LineType lt;
        bool bridges;
        int32_t bridgedOnly;
        bool list;
    };
    // A perforated segment gives no list even with bridges. For the others the last argument of
    // Explode decides: 0 accepts a segment without bridges, 1 requires them.
    const Case cases[] = {
        {"perforated", LineTypes::Perfo, true, 0, false},
        {"plain", LineTypes::Cut, false, 0, true},
        {"plain, bridged only", LineTypes::Cut, false, 1, false},
        {"bridged, bridged only", LineTypes::Cut, true, 1, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CBddSeg e = Segment(1, 2, 30, 4, c.lt);
        if (c.bridges)
            e.SetBridges(2, kBridgePairs);
        std::unique_ptr<CListe> list(e.Explode(0, c.bridgedOnly));
        ASSERT_EQ(list != nullptr, c.list);
        if (!list)
            continue;
        ASSERT_EQ(list->GetCount(), 1);
        // List positions count from 1. The pointer taken here owns the copy, and it is destroyed
        // before the list because it is declared later.
        std::unique_ptr<CBdd> held(list->GetEntityAt(1));
        auto* copy = dynamic_cast<CBddSeg*>(held.get());
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(copy, &e);
        EXPECT_EQ(copy->GetX(), 1.0f);
        EXPECT_EQ(copy->GetBridgeCount(), c.bridges ? 2 : 0);
        // The list is emptied while the copy still exists, so it holds no pointer to a deleted
        // entity when it is destroyed in its turn.
        list->RemoveAll();
    }
}

namespace
{
class SegmentDrawing : public EntityDrawingTest
{
protected:
    // Each call records into its own device context and returns the lines by value, as the context
    // ends with the call.
    std::vector<TestSupport::RecordingDC::Line> Draw(CBdd& e, int32_t mode = 0)
    {
        TestSupport::RecordingDC dc;
        EXPECT_EQ(e.Draw(&dc, &engine, mode, nullptr), 1);
        return dc.Lines();
    }
};

struct Span
{
    int32_t from, to;
};

// The x extents of the lines drawn with the pen of line type pen.
std::vector<Span> SpansOf(const std::vector<TestSupport::RecordingDC::Line>& lines, int32_t pen)
{
    std::vector<Span> spans;
    // Lines are matched by pen colour and must be horizontal on the device, so this suits segments
    // drawn at 0 degrees only. The ends are sorted because a line may be drawn in either
    // direction.
    for (const auto& l : lines)
        if (l.pen.GetColour() == GetPenColour(pen, 0) && l.y1 == l.y2)
            spans.push_back({std::min(l.x1, l.x2), std::max(l.x1, l.x2)});
    return spans;
}
} // namespace

TEST_F(SegmentDrawing, PerforationRowsStretchToTheLength)
{
    // Cuts and creases are told apart by colour alone; if pens 1 and 6 looked the same, the counts
    // below would mean nothing.
    ASSERT_NE(GetPenColour(1, 0), GetPenColour(6, 0));
    struct Case
    {
        const char* what;
        LineType lt;
        int32_t skip, cut;
        std::vector<Span> cuts; // device x, ten pixels a millimetre
        bool crease;
    };
    // The segment is 10 mm, or 100 pixels. With skip -3 and cut 2, three cuts and two skips make
    // 12 mm, shrunk to 10: cuts of about 16.7 pixels and skips of 25. With 0/0, ten cuts and
    // eleven skips of 0.5 make 10.5 mm, so each is about 4.8 pixels.
    const Case cases[] = {
        {"skip 3, cut 2", LineTypes::Perfo, 3, 2, {{30, 44}, {68, 82}}, false},
        {"a negative skip starts and ends with a cut", LineTypes::Perfo, -3, 2, {{0, 16}, {42, 58}, {84, 100}}, false},
        {"0/0 is drawn as 0.5/0.5",
         LineTypes::Perfo,
         0,
         0,
         {{5, 9}, {14, 19}, {24, 28}, {33, 38}, {43, 47}, {52, 57}, {62, 66}, {71, 76}, {81, 85}, {90, 95}},
         false},
        {"the crease under the cuts", LineTypes::PerfoCrease, 3, 2, {{30, 44}, {68, 82}}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CBddSeg e = Segment(5, 50, 0, 5, c.lt);
        const CPerfo pattern(c.skip, c.cut);
        e.SetPerfo(&pattern);
        e.SetBridges(2, kBridgePairs); // a perforated line draws no bridges
        const auto lines = Draw(e);
        const std::vector<Span> cuts = SpansOf(lines, 1);
        ASSERT_EQ(cuts.size(), c.cuts.size());
        for (size_t i = 0; i < cuts.size(); ++i)
        {
            EXPECT_NEAR(cuts[i].from, c.cuts[i].from, 1) << i;
            EXPECT_NEAR(cuts[i].to, c.cuts[i].to, 1) << i;
        }
        const std::vector<Span> crease = SpansOf(lines, 6);
        ASSERT_EQ(crease.size(), c.crease ? 1u : 0u);
        if (c.crease)
        {
            EXPECT_EQ(crease[0].from, 0);
            EXPECT_EQ(crease[0].to, 100);
            EXPECT_EQ(lines.front().pen.GetColour(), GetPenColour(6, 0)); // drawn first, under the cuts
        }
    }
}

TEST_F(SegmentDrawing, BridgesLeaveGapsUnlessHidden)
{
    CBddSeg e = Segment(50, 50, 0, 50);
    e.SetBridges(2, kBridgePairs);
    GetKernelState().bridgeGapCircles = 0;
    const auto lines = Draw(e);
    const std::vector<Span> runs = SpansOf(lines, 1);
    ASSERT_EQ(runs.size(), 3u);
    // The segment covers 1000 pixels. The first bridge starts at 0.2 x 1000 = 200 and is 5 mm
    // wide, so the line resumes at 250; the second leaves 600 to 630 open.
    const Span expected[] = {{0, 200}, {250, 600}, {630, 1000}};
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_NEAR(runs[i].from, expected[i].from, 1);
        EXPECT_NEAR(runs[i].to, expected[i].to, 1);
    }
    // With bridgeGapCircles at 0, each gap is marked by one horizontal line in pen 16.
    ASSERT_EQ(SpansOf(lines, 16).size(), 2u);

    GetKernelState().showBridgeGaps = 0;
    const auto plain = SpansOf(Draw(e), 1);
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0].to - plain[0].from, 1000);
}

TEST_F(SegmentDrawing, InfiniteLinesCrossTheWindow)
{
    struct Case
    {
        const char* what;
        float x, y, angle;
        bool vertical;
        int32_t across; // the device coordinate of the line
    };
    // Device y runs downwards, so y = 30 falls on 1000 - 300 = 700. The rows with a centre at 5000
    // make sure that the line still spans the window when its centre is far outside.
    const Case cases[] = {
        {"centre inside", 50, 30, 0, false, 700},
        {"centre far right", 5000, 30, 0, false, 700},
        {"steep, centre far above", 20, 5000, 90, true, 200},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CBddSeg e = Segment(c.x, c.y, c.angle, FLT_MAX);
        const auto lines = Draw(e);
        ASSERT_EQ(lines.size(), 1u);
        const auto& l = lines[0];
        if (c.vertical)
        {
            EXPECT_NEAR(l.x1, c.across, 1);
            EXPECT_LE(std::min(l.y1, l.y2), 0);
            EXPECT_GE(std::max(l.y1, l.y2), 1000);
        }
        else
        {
            EXPECT_EQ(l.y1, c.across);
            EXPECT_LE(std::min(l.x1, l.x2), 0);
            EXPECT_GE(std::max(l.x1, l.x2), 1000);
        }
        // Drawing fits the line to the window, but that must not be stored: radius and centre have
        // to be unchanged afterwards.
        EXPECT_EQ(e.GetRadius(), FLT_MAX);
        EXPECT_EQ(e.GetX(), c.x);
    }
}

TEST_F(SegmentDrawing, SelectionModesTestTheSegment)
{
    // From (10, 10) to (30, 10).
    struct Case
    {
        int32_t mode;
        std::initializer_list<float> values;
        int32_t selected;
    };
    // The window ending at x = 15 holds only part of the segment: modes 11 and 13 take it, 12 and
    // 14 do not. Mode 12 needs the whole segment inside, mode 13 needs it to cross the border, and
    // mode 14 needs it wholly outside. Modes 15 to 18 compare with a single limit.
    const Case cases[] = {
        {11, {0, 0, 15, 20}, 1},
        {11, {40, 0, 50, 20}, 0},
        {12, {0, 0, 40, 20}, 1},
        {12, {0, 0, 15, 20}, 0},
        {13, {0, 0, 15, 20}, 1},
        {13, {0, 0, 40, 20}, 0},
        {14, {40, 0, 50, 20}, 1},
        {14, {0, 0, 15, 20}, 0},
        {15, {5}, 1},
        {15, {15}, 0},
        {16, {15}, 1},
        {16, {5}, 0},
        {17, {40}, 1},
        {17, {5}, 0},
        {18, {5}, 1},
        {18, {40}, 0},
    };
    CBddSeg e = Segment(20, 10, 0, 10);
    for (const Case& c : cases)
    {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " at " + std::to_string(*c.values.begin()));
        auto sel = World(c.mode, c.values);
        EXPECT_EQ(e.Draw(nullptr, &engine, c.mode, sel.get()), c.selected);
        EXPECT_EQ(sel->GetCount(), c.selected);
        if (c.selected)
        {
            EXPECT_EQ(sel->GetAt(1), &e);
        }
    }

    // A point pick: two millimetres off is twenty pixels.
    auto pick = std::make_unique<CSelect>(10, 25, 10, kCursor);
    // The tolerance is 25 pixels. Two millimetres off the line is 20 pixels and hits, three is 30
    // and misses. The list is cleared in between, or the first hit would still be counted.
    pick->SetEG(&engine);
    pick->GetPickBuffer()[0] = 200;
    pick->GetPickBuffer()[1] = engine.WorldToDeviceY(12);
    EXPECT_EQ(e.Draw(nullptr, &engine, 10, pick.get()), 1);
    EXPECT_EQ(pick->GetCount(), 1);
    pick->GetPickBuffer()[1] = engine.WorldToDeviceY(13);
    pick->Clear();
    EXPECT_EQ(e.Draw(nullptr, &engine, 10, pick.get()), 0);
    EXPECT_EQ(pick->GetCount(), 0);

    // Modes 13 and 14 report the other end as the one beyond the window.
    for (const int32_t mode : {13, 14})
    {
        auto window = World(mode, {0, 0, 15, 20});
        int32_t flag = 0;
        if (mode == 13)
            BoxInsideWindow(window.get(), 10, 10, 30, 10, &flag);
        else
            SegmentCrossesWindow(window.get(), 10, 10, 30, 10, &flag);
        if (e.Draw(nullptr, &engine, mode, window.get()) == 1)
        {
            // The expected end is derived from the flag the window test sets for the same two
            // ends: flag 3 stands for end code 2, flag 2 for code 3, and other values for 1.
            EXPECT_EQ(window->SeekEntity(1), flag == 3 ? 2 : flag == 2 ? 3 : 1) << mode;
        }
    }
}

TEST_F(SegmentDrawing, ModesChooseTheirRasterOperation)
{
    WhiteBackgroundFlag = 1;
    struct Case
    {
        int32_t mode;
        std::vector<std::string> rasterOps; // the SetROP2 calls, in order
    };
    // The numbers are the Windows raster operations: 1 draws black, 13 copies the pen's colour and
    // 16 draws white.
    const Case cases[] = {
        {0, {"SetROP2 13"}},
        {2, {"SetROP2 1"}},
        {3, {"SetROP2 16", "SetROP2 13"}}, // the previous operation back
        {4, {"SetROP2 1", "SetROP2 1"}},   // the marks, then the highlight
        {5, {"SetROP2 13", "SetROP2 13"}}, // the marks, then the normal drawing
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mode);
        CBddSeg e = Segment(50, 50, 0, 10);
        TestSupport::RecordingDC dc;
        ASSERT_EQ(e.Draw(&dc, &engine, c.mode, nullptr), 1);
        EXPECT_EQ(CallsNamed(dc, "SetROP2"), c.rasterOps);
    }
    // A marked entity stops after its marks.
    CBddSeg marked = Segment(50, 50, 0, 10);
    marked.SetMarked(1);
    TestSupport::RecordingDC dc;
    marked.Draw(&dc, &engine, 4, nullptr);
    // The segment is 20 mm, or 200 pixels, long. If each recorded line spans less than 10 pixels
    // across, only the marks were drawn and the highlight was left out.
    for (const auto& l : dc.Lines())
        EXPECT_LT(std::abs(l.x2 - l.x1), 10);
}

TEST_F(SegmentDrawing, TheSideMarkerPointsAcrossFromTheCentre)
{
    struct Case
    {
        float angle;
        int32_t dx, dy; // device offset of the arrow's tip from the centre
    };
    // Three times the default text height (10), taken as millimetres: 300 pixels.
    const Case cases[] = {{0, 0, -300}, {90, 300, 0}, {230, 230, 193}}; // 230 turns to 320 degrees, down on the screen
    // The arrow is square to the segment, but not always turned the same way: 0 degrees turns
    // forward to 90, up on the screen, while 90 turns back to 0, to the right. For 230 the tip
    // lies at 300 x cos 320 = 230 across and 300 x sin 40 = 193 down.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.angle);
        CBddSeg e = Segment(50, 50, c.angle, 10);
        e.SetSideMarker(1);
        const auto lines = Draw(e);
        ASSERT_EQ(lines.size(), 4u); // the segment, the arrow's shaft and its two barbs
        EXPECT_EQ(lines[1].x1, 500);
        EXPECT_EQ(lines[1].y1, 500);
        EXPECT_NEAR(lines[1].x2 - 500, c.dx, 2);
        EXPECT_NEAR(lines[1].y2 - 500, c.dy, 2);
    }
}
