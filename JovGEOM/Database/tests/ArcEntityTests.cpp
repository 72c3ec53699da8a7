/*
 * Checks the arc entity CBddArc from its stored record to its picture. The record tests compare
 * bytes written and read, and the entity tests cover locks, construction from points, extents,
 * copying and explosion. The drawing tests run on the EntityDrawingTest fixture with a recording
 * device context; PiecesOf turns its recorded calls back into angles, so that expectations can be
 * stated in degrees. A negative sweep means a clockwise arc throughout, and many cases come in
 * both directions.
 */
#include "EntityDrawingFixture.h"
#include "RecordBytes.h"

#include <Database/CBddArc.h>
#include <Database/CBddSeg.h>
#include <Database/CPerfo.h>
#include <Services/ProgramContextReset.h>
#include <Des99Format/Des99Format.h>
#include <Framework/CMemFile.h>
#include <Geometry/MathFunctions.h>
#include <Database/CListe.h>
#include <Database/CSelect.h>
#include <Compound/EntityWalk.h>
#include <Output/CEG.h>
#include <Output/KernelState.h>
#include <Output/PenTables.h>
#include <Output/WhiteBackgroundFlag.h>
#include <TestSupport/RecordingDC.h>

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Centre (10, -2), start 30, radius 20, line type CUT, layer 0, group 0.
const std::string kArcCommon = "01 05 00 00 00 "
                               "02 00 00 20 41 03 00 00 00 c0 04 00 00 f0 41 05 00 00 a0 41 "
                               "96 01 97 00 98 00";
const std::string kSweep90 = "0b 00 00 b4 42";
// Bridges at 0.25 (10 degrees) and 0.5 (5 degrees).
const std::string kBridgeItem = "d9 14 00 00 00 00 00 00 40 00 00 80 3e 00 00 20 41 00 00 00 3f 00 00 a0 40";
// Position and width alternate, so SetBridges(2, ...) reads four floats.
const float kBridgePairs[] = {0.25f, 10.0f, 0.5f, 5.0f};
const std::string kPerfoItem = "aa aa 47 03 00 00 00 48 fe ff ff ff";

// Shorthand for an arc on layer 0 and group 0 with both auxiliary values at -1, which leaves the
// tests to name just the geometry and the line type.
CBddArc Arc(float x, float y, float start, float radius, float sweep, LineType lt = LineTypes::Cut)
{
    return CBddArc(x, y, start, radius, 0, CListAsso(), 0, lt, 0, -1, -1, sweep);
}

// Compares the end points instead of start and sweep, because one arc can be described by two such
// pairs: (10, -30) and (340, 30) are the same curve.
void ExpectEnds(const CBddArc& e, float xs, float ys, float xe, float ye)
{
    float ax, ay, bx, by;
    ArcEndPoints(e.GetX(), e.GetY(), e.GetAngle(), e.GetRadius(), e.GetSweepAngle(), &ax, &ay, &bx, &by);
    // Start and end may have swapped: a clockwise arc turned runs from its other end.
    const bool same = std::hypot(ax - xs, ay - ys) < 1e-3f && std::hypot(bx - xe, by - ye) < 1e-3f;
    const bool swapped = std::hypot(ax - xe, ay - ye) < 1e-3f && std::hypot(bx - xs, by - ys) < 1e-3f;
    EXPECT_TRUE(same || swapped) << ax << "," << ay << " " << bx << "," << by;
}
} // namespace

TEST(ArcRecord, WritesAndReadsBackByteForByte)
{
    struct Case
    {
        // Names the case in the trace of a failure.
        const char* what;
        std::string record;
    };
    const Case cases[] = {
        {"plain", kArcCommon + " 99 00 " + kSweep90},
        {"all locks, with bridges", kArcCommon + " 99 07 " + kBridgeItem + " " + kSweep90},
        {"perforated, with bridges: the sweep last",
         "01 05 00 00 00 02 00 00 20 41 03 00 00 00 c0 04 00 00 f0 41 05 00 00 a0 41 96 04 97 02 98 05 99 00 " +
             kBridgeItem + " " + kPerfoItem + " " + kSweep90},
        {"associated", kArcCommon + " 99 00 c8 09 00 00 00 01 00 00 00 05 03 00 00 00 " + kSweep90},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The bytes have to come back identical, so the order of the items matters as much as
        // their values. The perforated case fixes that the sweep follows the bridges and the
        // pattern.
        ExpectRewrittenAsRead<CBddArc>(c.record);
    }

    // Built in memory the same: the auxiliary values stay out of the record.
    CBddArc built(10, -2, 30, -20, 0, CListAsso(), 0, LineTypes::Cut, 0, 7, 8, 90);
    // The three locks together make the 07 of the expected record. The radius was given as -20 and
    // is expected as 20, and the auxiliary values 7 and 8 leave no trace.
    built.SetLocks(des99::kLockAngle | des99::kLockRadius | des99::kLockPosition);
    built.SetBridges(2, kBridgePairs);
    EXPECT_EQ(Written(built), ToHex(HexBytes(kArcCommon + " 99 07 " + kBridgeItem + " " + kSweep90)));
}

TEST(ArcRecord, ClockwiseArcsAreTurnedOnWritingAndReading)
{
    // The record carries start + sweep as computed; the entity keeps it raised to 0 or above.
    struct Case
    {
        float start, sweep;
        float recordStart, entityStart;
    };
    // For (10, -30) the turned start is 10 - 30 = -20, which the record keeps and the entity
    // raises to 340. For (400, -30) the sum is 370 and both hold 10. A counter-clockwise arc such
    // as (30, 90) is left alone.
    const Case cases[] = {{10, -30, -20, 340}, {350, -30, 320, 320}, {400, -30, 10, 10}, {30, 90, 30, 30}};
    // The turn has to happen under a lock on the angle too: changing the sweep's sign without
    // moving the start would describe another arc.
    for (const uint8_t locks : {uint8_t{0}, uint8_t{des99::kLockAngle}})
    {
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::to_string(c.start) + (locks ? " locked" : ""));
            CBddArc e = Arc(0, 0, c.start, 10, c.sweep);
            e.SetLocks(locks);
            float xs, ys, xe, ye;
            // The ends are worked out from the case's own values before writing, because writing
            // turns the entity itself and not just the record.
            ArcEndPoints(0, 0, c.start, 10, c.sweep, &xs, &ys, &xe, &ye);
            CMemFile file;
            ASSERT_EQ(e.ReadWriteDes(&file, 1, 0, nullptr), 0);
            const std::vector<uint8_t>& bytes = file.GetBytes();
            float recordStart = 0.0f;
            float recordSweep = 0.0f;
            // Three items of one tag byte and four value bytes come first, which puts the angle's
            // tag at 15 and its value at 16. The sweep is the last item, so its tag is five bytes
            // from the end.
            ASSERT_EQ(bytes[15], des99::kTagAngle);
            // Copied byte by byte, since a float inside the byte vector need not be aligned.
            std::memcpy(&recordStart, &bytes[16], 4);
            ASSERT_EQ(bytes[bytes.size() - 5], des99::kTagArcSweep);
            std::memcpy(&recordSweep, &bytes[bytes.size() - 4], 4);
            EXPECT_EQ(recordStart, c.recordStart);
            EXPECT_EQ(recordSweep, std::fabs(c.sweep));
            EXPECT_EQ(e.GetAngle(), c.entityStart);
            EXPECT_EQ(e.GetSweepAngle(), std::fabs(c.sweep));
            // The same arc, whatever the lock.
            ExpectEnds(e, xs, ys, xe, ye);
        }
    }

    // Tag 11 = -90 after tag 4 = 45 reads as (315, 90), also after a lock on the angle, and with
    // no tag 4 the turn starts from 0.
    struct Reading
    {
        const char* what;
        std::string body;
        float start, sweep;
    };
    // 45 - 90 = -45 is raised to 315, and without a start 0 - 90 = -90 is raised to 270. In the
    // second reading the lock arrives before the sweep and still does not stop the turn.
    const Reading readings[] = {
        {"after 45", "04 00 00 34 42 0b 00 00 b4 c2", 315, 90},
        {"locked after 45", "04 00 00 34 42 99 01 0b 00 00 b4 c2", 315, 90},
        {"no start", "0b 00 00 b4 c2", 270, 90},
        {"positive", "04 00 00 34 42 0b 00 00 b4 42", 45, 90},
    };
    for (const Reading& r : readings)
    {
        SCOPED_TRACE(r.what);
        CBddArc e;
        PendingAssociations pending;
        ASSERT_EQ(Read(e, HexBytes(r.body), pending), 0);
        EXPECT_EQ(e.GetAngle(), r.start);
        EXPECT_EQ(e.GetSweepAngle(), r.sweep);
    }
}

TEST(ArcRecord, ARecordCutAnywhereIsDamage)
{
    // The body holds locks, an association, bridges and a pattern together, so the cuts fall
    // inside each of these items as well as between them.
    const std::vector<uint8_t> body = Body(kArcCommon + " 99 03 c8 09 00 00 00 01 00 00 00 05 03 00 00 00 " +
                                           kBridgeItem + " " + kPerfoItem + " " + kSweep90);
    ExpectDamageWhereverCut<CBddArc>(body);
    PendingAssociations pending;
    // A bridge item whose count claims more than it holds keeps what it holds.
    CBddArc bridged;
    ASSERT_EQ(Read(bridged, HexBytes("d9 0c 00 00 00 28 6b 6e 4e 00 00 80 3e 00 00 20 41 97 03"), pending), 0);
    EXPECT_EQ(bridged.GetBridgeCount(), 1);
    // Reading the layer correctly shows that the reader went on right behind the bridge item and
    // did not trust the count for its position.
    EXPECT_EQ(bridged.GetLayer(), 3);
}

TEST(ArcEntity, SettersHonourTheirLocks)
{
    CBddArc e = Arc(1, 2, -90, -20, 45);
    EXPECT_EQ(e.GetAngle(), -90.0f); // the constructor keeps the start as given
    EXPECT_EQ(e.GetRadius(), 20.0f);
    EXPECT_EQ(e.GetAux1(), -1);
    EXPECT_EQ(e.IsFinite(), 1);
    // The setter raises a negative angle into the positive range, -90 + 360 = 270, while 725 below
    // is kept and not reduced to 5.
    e.SetAngle(-90);
    EXPECT_EQ(e.GetAngle(), 270.0f);
    e.SetAngle(725);
    EXPECT_EQ(e.GetAngle(), 725.0f);
    // A value that is not finite is ignored, and the last angle stays.
    e.SetAngle(-INFINITY);
    EXPECT_EQ(e.GetAngle(), 725.0f);
    e.SetLocks(des99::kLockPosition);
    e.SetX(5);
    e.SetY(6);
    EXPECT_EQ(e.GetX(), 1.0f);
    EXPECT_EQ(e.GetY(), 2.0f);
    // SetLocks replaces the whole set, so the position is free again and the SetX below takes
    // effect, while angle and radius now hold.
    e.SetLocks(des99::kLockAngle | des99::kLockRadius);
    e.SetAngle(10);
    e.SetRadius(3);
    e.SetX(5);
    EXPECT_EQ(e.GetAngle(), 725.0f);
    EXPECT_EQ(e.GetRadius(), 20.0f);
    EXPECT_EQ(e.GetX(), 5.0f);

    // Tags 2 and 3 after a tag 153 that locks the centre do not move it.
    CBddArc read = Arc(1, 2, 0, 1, 90);
    PendingAssociations pending;
    // The items are applied in the order they stand, so a lock already protects against the
    // coordinates behind it in the same record.
    ASSERT_EQ(Read(read, HexBytes("99 04 02 00 00 20 41 03 00 00 00 c0 05 00 00 a0 c1"), pending), 0);
    EXPECT_EQ(read.GetX(), 1.0f);
    EXPECT_EQ(read.GetY(), 2.0f);
    EXPECT_EQ(read.GetRadius(), 20.0f);

    // The constructor creates a pattern for the perforated line type and none for a crease; code
    // that sets a pattern has to check GetPerfo first.
    EXPECT_NE(Arc(0, 0, 0, 5, 90, LineTypes::Perfo).GetPerfo(), nullptr);
    EXPECT_EQ(Arc(0, 0, 0, 5, 90, LineTypes::Crease).GetPerfo(), nullptr);

    // The label sits in the middle of the arc.
    float lx, ly;
    // Halfway along a sweep of 180 is the direction 90, and from centre (10, 10) with radius 5
    // that is (10, 15).
    Arc(10, 10, 0, 5, 180).GetLabelPoint(lx, ly);
    EXPECT_NEAR(lx, 10, 1e-4);
    EXPECT_NEAR(ly, 15, 1e-4);
}

TEST(ArcEntity, SetFromCentreAndEnds)
{
    struct Case
    {
        const char* what;
        float from, to; // directions of the two points from the centre
        float sweep;
    };
    // The sweep is the end's direction minus the start's. A small step back, 9.5 - 10, stays -0.5;
    // a large one, 0 - 90, becomes -90 + 360 = 270. A difference of 0.005 counts as none and gives
    // the full 360.
    const Case cases[] = {
        {"a quarter", 0, 90, 90},
        {"the end a little before the start: a tiny clockwise arc", 10, 9.5f, -0.5f},
        {"the end well before the start: counter-clockwise round", 90, 0, 270},
        {"the end in the start's direction: a whole circle", 30, 30.005f, 360},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CBddArc e;
        // The second point lies at distance 20 and the first at 10, yet the radius must come out
        // as 10: the first point sets it, and the second gives a direction alone.
        EXPECT_EQ(e.SetFromCentreAndEnds(0, 0, 10 * CosDegF(c.from), 10 * SinDegF(c.from), 20 * CosDegF(c.to),
                                         20 * SinDegF(c.to)),
                  1);
        EXPECT_NEAR(e.GetAngle(), c.from, 1e-3);
        EXPECT_NEAR(e.GetSweepAngle(), c.sweep, 1e-3);
        EXPECT_NEAR(e.GetRadius(), 10, 1e-4);
    }
    // Locked values stay; the sweep is not locked.
    CBddArc locked = Arc(5, 5, 45, 3, 10);
    locked.SetLocks(des99::kLockPosition | des99::kLockRadius);
    // The directions are taken from the centre passed in, not from the locked one at (5, 5). From
    // (0, 0) the points (0, 10) and (-10, 0) lie at 90 and 180, which gives start 90 and sweep 90.
    locked.SetFromCentreAndEnds(0, 0, 0, 10, -10, 0);
    EXPECT_EQ(locked.GetX(), 5.0f);
    EXPECT_EQ(locked.GetRadius(), 3.0f);
    EXPECT_NEAR(locked.GetAngle(), 90, 1e-4);
    EXPECT_NEAR(locked.GetSweepAngle(), 90, 1e-4);
}

TEST(ArcEntity, ExtentsHoldTheArcsPoints)
{
    struct Case
    {
        const char* what;
        float start, sweep;
        float box[4];
    };
    // The box is min x, min y, max x, max y. The arc across 0 degrees has its ends at x = 7.0711
    // but reaches 10 between them, so a box made from the end points alone would fail here.
    const Case cases[] = {
        {"a quarter", 0, 90, {0, 0, 10, 10}},
        {"the same quarter clockwise", 90, -90, {0, 0, 10, 10}},
        {"across 0 degrees", 315, 90, {7.0711f, -7.0711f, 10, 7.0711f}},
        {"a whole circle", 0, 360, {-10, -10, 10, 10}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // An inside-out box, so that the first point widening it sets all four sides.
        float box[4] = {FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX};
        Arc(0, 0, c.start, 10, c.sweep).UpdateExtents(nullptr, box);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(box[i], c.box[i], 2e-3) << i;
        // Each of the 81 points is inside.
        for (int32_t i = 0; i <= 80; ++i)
        {
            // The signed sweep makes the points follow a clockwise arc in its own direction.
            const float a = c.start + static_cast<float>(i) * c.sweep / 80.0f;
            const float x = 10 * CosDegF(a);
            const float y = 10 * SinDegF(a);
            EXPECT_TRUE(x >= box[0] - 1e-4f && x <= box[2] + 1e-4f && y >= box[1] - 1e-4f && y <= box[3] + 1e-4f) << i;
        }
    }
    // The box given is widened, not replaced.
    float box[4] = {-50, -50, -40, -40};
    Arc(0, 0, 0, 10, 90).UpdateExtents(nullptr, box);
    // The old minimum of -50 survives while the maximum moves out from -40 to 10.
    EXPECT_EQ(box[0], -50.0f);
    EXPECT_NEAR(box[3], 10, 1e-4);
}

TEST(ArcEntity, CopyAndClone)
{
    CBddArc source = Arc(1, 2, 30, 4, -60, LineTypes::Crease);
    source.SetAuxAndSweep(7, 8, -60);
    source.SetBridges(2, kBridgePairs);
    source.SetLocks(des99::kLockRadius);
    source.SetAttribute1(5);
    CBdd target(2);
    // Gives the source an association so that the copy's empty list below means something.
    source.SetAssoTarget(1, &target);

    // The target starts out perforated and so owns a pattern; copying from a crease has to drop
    // it.
    CBddArc copy = Arc(0, 0, 0, 1, 10, LineTypes::Perfo);
    copy.CopyFrom(&source);
    EXPECT_EQ(copy.GetPerfo(), nullptr);
    EXPECT_EQ(copy.GetAux1(), 7);
    EXPECT_EQ(copy.GetAux2(), 8);
    EXPECT_EQ(copy.GetSweepAngle(), -60.0f);
    EXPECT_EQ(copy.GetAngle(), 30.0f);
    EXPECT_EQ(copy.GetRadius(), 4.0f);
    EXPECT_EQ(copy.GetLocks(), des99::kLockRadius);
    EXPECT_EQ(copy.GetAttribute1(), 5);
    // Associations stay with the source, unlike bridges, locks, attribute and auxiliary values.
    EXPECT_EQ(copy.GetAssoList().GetCount(), 0);
    ASSERT_EQ(copy.GetBridgeCount(), 2);
    // GetBridges has the second position at index 3, whereas kBridgePairs, the array handed in,
    // has it at index 2.
    EXPECT_EQ(copy.GetBridges()[3], 0.5f);

    // The copy's own locks hold while it is copied, the position lock among them.
    CBddArc locked = Arc(9, 9, 0, 1, 10);
    locked.SetLocks(des99::kLockPosition | des99::kLockAngle);
    // Two steps show here: the target's locks first shield its position and start angle, then the
    // source's locks replace them. The radius was not locked in the target, so it is copied.
    locked.CopyFrom(&source);
    EXPECT_EQ(locked.GetX(), 9.0f);
    EXPECT_EQ(locked.GetAngle(), 0.0f);
    EXPECT_EQ(locked.GetRadius(), 4.0f);
    EXPECT_EQ(locked.GetLocks(), des99::kLockRadius);

    // The clone belongs to the caller, hence the unique_ptr.
    std::unique_ptr<CBdd> clone(GestBddCloneEntity(&source));
    auto* arc = dynamic_cast<CBddArc*>(clone.get());
    ASSERT_NE(arc, nullptr);
    EXPECT_EQ(arc->GetSweepAngle(), -60.0f);
    EXPECT_EQ(arc->GetBridgeCount(), 2);
    // A type code that does not match the class is not cloned.
    CBdd impostor(des99::kTypeArc);
    EXPECT_EQ(GestBddCloneEntity(&impostor), nullptr);
}

namespace
{
// The pieces of an explosion, freeing them.
std::vector<std::unique_ptr<CBdd>> Take(CListe* raw)
{
    std::unique_ptr<CListe> list(raw);
    std::vector<std::unique_ptr<CBdd>> pieces;
    // A null list gives an empty vector, so callers can pass the result of Explode straight in.
    for (int32_t key = 1; list && key <= list->GetCount(); ++key)
        pieces.emplace_back(list->GetEntityAt(key));
    // Emptied before the list is destroyed, because the pieces now own the entities.
    if (list)
        list->RemoveAll();
    return pieces;
}
} // namespace

TEST(ArcEntity, ExplodesIntoACopyOrItsCutPieces)
{
    struct Case
    {
        const char* what;
        LineType lt;
        bool bridges;
        int32_t perforation, bridgedOnly;
        int32_t pieces; // -1: no list
    };
    // With bridgedOnly set, an arc without bridges yields no list at all instead of an empty one.
    // A perforated arc yields none either unless perforation is asked for. A count of 0 in the
    // table stands for a row of dashes, checked separately below.
    const Case cases[] = {
        {"plain", LineTypes::Cut, false, 0, 0, 1},
        {"plain, bridged only", LineTypes::Cut, false, 0, 1, -1},
        {"bridged, bridged only", LineTypes::Cut, true, 0, 1, 1},
        {"perforated without the flag", LineTypes::Perfo, false, 0, 0, -1},
        // Radius 100 and sweep 90: 50 chords of 3.14 each; skip 3 and cut 3 cut 26 dashes.
        {"perforated", LineTypes::Perfo, false, 1, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CBddArc e = CBddArc(0, 0, 0, 100, 0, CListAsso(), 4, c.lt, 6, -1, -1, 90);
        if (c.bridges)
            e.SetBridges(2, kBridgePairs);
        const CPerfo pattern(3, 3);
        // Arcs of other line types have no pattern to replace.
        if (e.GetPerfo())
            e.SetPerfo(&pattern);
        CListe* list = e.Explode(c.perforation, c.bridgedOnly);
        // Asserted before Take, which would turn a missing list into an empty vector and hide the
        // difference.
        ASSERT_EQ(list != nullptr, c.pieces != -1);
        const auto pieces = Take(list);
        if (c.pieces == 1)
        {
            ASSERT_EQ(pieces.size(), 1u);
            auto* copy = dynamic_cast<CBddArc*>(pieces[0].get());
            ASSERT_NE(copy, nullptr);
            // Even an arc that needs no cutting comes back as a new entity, since the caller frees
            // what it gets.
            EXPECT_NE(copy, &e);
            EXPECT_EQ(copy->GetBridgeCount(), c.bridges ? 2 : 0);
        }
        else if (c.pieces == 0)
        {
            // Dashes of 3 after gaps of 3 along a polyline of about 157 units.
            EXPECT_GE(pieces.size(), 26u);
            // The arc is 100 x pi / 2 = 157 units long and skip plus cut is 6, so 26 dashes fit. A
            // dash that runs over a vertex of the polyline is split in two, which is why 26 is a
            // lower bound.
            for (const auto& piece : pieces)
            {
                auto* seg = dynamic_cast<CBddSeg*>(piece.get());
                ASSERT_NE(seg, nullptr);
                EXPECT_EQ(seg->GetLayer(), 4);
                EXPECT_EQ(seg->GetGroup(), 6);
                EXPECT_EQ(seg->GetLineType(), LineTypes::Perfo);
                EXPECT_LE(2 * seg->GetRadius(), 3.0001f);
                // The pieces lie on chords, not on the circle. Each of the 50 chords spans 1.8
                // degrees, so its middle is 100 x cos(0.9 degrees), about 99.988, from the centre,
                // within the tolerance of 0.02.
                EXPECT_NEAR(std::hypot(seg->GetX(), seg->GetY()), 100, 0.02);
            }
        }
    }

    // The flattening: 0.25 x 10 x 20 = 50, 0.25 x 1 x 20 = 5, and at least 3. A dash longer than
    // the arc, with no gap, is cut at every vertex: one piece per chord.
    struct Flattening
    {
        float radius, sweep;
        size_t pieces;
    };
    // The first factor that changes is the root of the radius: 0.04 would give 0.25 x 0.2 x 20 = 1
    // and is raised to 3. The sweep's sign makes no difference, and a huge radius is held at
    // 1000000.
    const Flattening flattenings[] = {{100, 90, 50}, {1, 90, 5}, {0.04f, 90, 3}, {100, -90, 50}, {1e30f, 360, 1000000}};
    for (const Flattening& f : flattenings)
    {
        SCOPED_TRACE(f.radius);
        EXPECT_EQ(CBddArc::FlatteningPieces(f.radius, f.sweep), static_cast<int32_t>(f.pieces));
        // Exploding into a million pieces would add time and prove nothing new.
        if (f.pieces > 1000)
            continue;
        CBddArc e = Arc(0, 0, 0, f.radius, f.sweep, LineTypes::Perfo);
        const CPerfo pattern(0, 100000);
        e.SetPerfo(&pattern);
        EXPECT_EQ(Take(e.Explode(1, 0)).size(), f.pieces);
    }
    // A radius that is not a number falls back to the minimum, so it cannot reach the conversion
    // to an integer count.
    EXPECT_EQ(CBddArc::FlatteningPieces(NAN, 90), 3);
}

namespace
{
using ArcDrawing = EntityDrawingTest;

// One drawn polyline reduced to its two ends. from is greater than to on a clockwise piece, so the
// direction of drawing is checked as well.
struct Piece
{
    double from, to; // degrees about the centre, from the first point to the last
    int32_t colour;  // of the pen it was drawn with
};

// The polylines drawn, as angles about the device point (cx, cy), with their pen's colour.
std::vector<Piece> PiecesOf(const TestSupport::RecordingDC& dc, int32_t cx, int32_t cy)
{
    std::vector<Piece> pieces;
    // Holds the pen in force while the calls are replayed in order; -1 marks polylines drawn
    // before a pen was selected.
    int32_t colour = -1;
    const auto angle = [&](int32_t x, int32_t y) {
        // Device y grows downwards, so it is subtracted from the centre's to keep angles
        // counter-clockwise.
        double a = std::atan2(static_cast<double>(cy - y), static_cast<double>(x - cx)) * 180.0 / M_PI;
        // atan2 answers between -180 and 180. Shifting what is below -10 makes -170 into 190,
        // while a point rounded slightly below 0 stays near 0 instead of jumping to almost 360.
        return a < -10.0 ? a + 360.0 : a;
    };
    for (const std::string& call : dc.Calls())
    {
        std::istringstream in(call);
        std::string name;
        in >> name;
        if (name == "SelectPen")
        {
            int32_t style = 0, width = 0;
            std::string hex;
            in >> style >> width >> hex;
            colour = static_cast<int32_t>(std::stol(hex, nullptr, 16));
        }
        else if (name == "Polyline")
        {
            int32_t n = 0;
            in >> n;
            std::vector<int32_t> xy(2 * static_cast<size_t>(n));
            for (int32_t& v : xy)
                in >> v;
            // Just the first and the last point count; a polyline of fewer than two points has no
            // extent and is passed over.
            if (n >= 2)
                pieces.push_back({angle(xy[0], xy[1]), angle(xy[xy.size() - 2], xy.back()), colour});
        }
    }
    return pieces;
}

// The pieces drawn with the pen of line type pen.
std::vector<Piece> WithPen(const std::vector<Piece>& pieces, int32_t pen)
{
    std::vector<Piece> kept;
    for (const Piece& p : pieces)
        if (p.colour == GetPenColour(pen, 0))
            kept.push_back(p);
    return kept;
}

void ExpectPieces(const std::vector<Piece>& pieces, const std::vector<std::pair<double, double>>& expected)
{
    // Asserted, because the loop below indexes both lists by the same i.
    ASSERT_EQ(pieces.size(), expected.size());
    for (size_t i = 0; i < pieces.size(); ++i)
    {
        // The drawings map 50 units to 500 pixels, so at a radius of 57.3 units one pixel is about
        // 0.1 degree. The tolerance leaves room for the rounding to whole pixels.
        EXPECT_NEAR(pieces[i].from, expected[i].first, 0.3) << i;
        EXPECT_NEAR(pieces[i].to, expected[i].second, 0.3) << i;
    }
}

// One drawing unit along the arc is one degree.
const float kDegreeRadius = static_cast<float>(180.0 / M_PI);
} // namespace

TEST_F(ArcDrawing, PerforationRowsKeepTheirLengths)
{
    // Cuts and creases are separated by colour alone, so the test would be meaningless if these
    // two pens looked alike.
    ASSERT_NE(GetPenColour(1, 0), GetPenColour(6, 0));
    struct Case
    {
        const char* what;
        LineType lt;
        int32_t skip, cut;
        float start, sweep;
        std::vector<std::pair<double, double>> cuts;
        bool crease;
    };
    // The row repeats every skip + cut units, here 5, beginning with the skip: 3 to 5, 8 to 10 and
    // so on. A negative skip begins with the cut, and the arc's end shortens the last one to 20 to
    // 21. Clockwise, the row is counted from the arc's own start: 21 - 3 = 18 down to 16.
    const Case cases[] = {
        {"skip 3, cut 2", LineTypes::Perfo, 3, 2, 0, 20, {{3, 5}, {8, 10}, {13, 15}, {18, 20}}, false},
        {"a negative skip starts with a cut and ends with a shorter one",
         LineTypes::Perfo,
         -3,
         2,
         0,
         21,
         {{0, 2}, {5, 7}, {10, 12}, {15, 17}, {20, 21}},
         false},
        {"clockwise", LineTypes::Perfo, 3, 2, 21, -21, {{18, 16}, {13, 11}, {8, 6}, {3, 1}}, false},
        {"0/0 is drawn as 0.5/0.5", LineTypes::Perfo, 0, 0, 0, 3, {{0.5, 1}, {1.5, 2}, {2.5, 3}}, false},
        {"the crease under the cuts", LineTypes::PerfoCrease, 3, 2, 0, 10, {{3, 5}, {8, 10}}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CBddArc e = Arc(0, 50, c.start, kDegreeRadius, c.sweep, c.lt);
        const CPerfo pattern(c.skip, c.cut);
        e.SetPerfo(&pattern);
        TestSupport::RecordingDC dc;
        ASSERT_EQ(e.Draw(&dc, &engine, 0, nullptr), 1);
        // The centre (0, 50) lies at device point (0, 500).
        const auto pieces = PiecesOf(dc, 0, 500);
        ExpectPieces(WithPen(pieces, 1), c.cuts);
        const auto crease = WithPen(pieces, 6);
        ASSERT_EQ(crease.size(), c.crease ? 1u : 0u);
        if (c.crease)
        {
            // The crease is the first piece drawn, so the cuts lie on top of it.
            EXPECT_EQ(pieces.front().colour, GetPenColour(6, 0));
        }
    }
    // A radius of 0 or a corrupt sweep draws the arc once, without looping.
    for (const float radius : {0.0f, 1e-30f})
    {
        CBddArc e = Arc(0, 50, 0, radius, 1e30f, LineTypes::Perfo);
        TestSupport::RecordingDC dc;
        EXPECT_EQ(e.Draw(&dc, &engine, 0, nullptr), 1);
    }
}

TEST_F(ArcDrawing, BridgesLeaveTheSameGapsInBothDirections)
{
    GetKernelState().bridgeGapCircles = 0;
    struct Case
    {
        float start, sweep;
        std::vector<std::pair<double, double>> pieces;
    };
    // On 180 degrees the position 0.25 is 45 with a width of 10, and 0.5 is 90 with a width of 5,
    // which leaves gaps from 45 to 55 and from 90 to 95. The clockwise arc expects the same gaps,
    // so positions are measured from its end at 0 and not from its start at 180.
    const Case cases[] = {
        {0, 180, {{0, 45}, {55, 90}, {95, 180}}},
        {180, -180, {{180, 95}, {90, 55}, {45, 0}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.sweep);
        CBddArc e = Arc(50, 50, c.start, 40, c.sweep);
        e.SetBridges(2, kBridgePairs);
        TestSupport::RecordingDC dc;
        ASSERT_EQ(e.Draw(&dc, &engine, 0, nullptr), 1);
        ExpectPieces(WithPen(PiecesOf(dc, 500, 500), 1), c.pieces);
        // The bridges' chords across the gaps, in the bridges pen.
        std::vector<std::pair<int32_t, int32_t>> chords;
        // Each bridge is one straight line, told from other lines by its pen's colour.
        for (const auto& l : dc.Lines())
            if (l.pen.GetColour() == GetPenColour(16, 0))
                chords.emplace_back(l.x1, l.x2);
        ASSERT_EQ(chords.size(), 2u);

        // A perforated arc with bridges shows its bridges, and its cuts while they are hidden.
        CBddArc perforated = Arc(50, 50, c.start, 40, c.sweep, LineTypes::Perfo);
        perforated.SetBridges(2, kBridgePairs);
        TestSupport::RecordingDC bridged;
        perforated.Draw(&bridged, &engine, 0, nullptr);
        // Three pieces, as for the plain arc: while bridges are shown they take the place of the
        // perforation.
        EXPECT_EQ(WithPen(PiecesOf(bridged, 500, 500), 1).size(), 3u);
        GetKernelState().showBridgeGaps = 0;
        TestSupport::RecordingDC cut;
        perforated.Draw(&cut, &engine, 0, nullptr);
        // Without the gaps the pattern is drawn again, which gives more pieces than the three
        // between bridges.
        EXPECT_GT(WithPen(PiecesOf(cut, 500, 500), 1).size(), 3u);
        // Put back because the next direction's case expects the bridges to be shown.
        GetKernelState().showBridgeGaps = 1;
    }
}

TEST_F(ArcDrawing, SelectionModesTestTheArc)
{
    // The upper half of the circle about (50, 50) of radius 10.
    CBddArc e = Arc(50, 50, 0, 10, 180);
    struct Case
    {
        int32_t mode;
        std::initializer_list<float> values;
        int32_t selected;
    };
    // The arc spans x 40 to 60 and y 50 to 60. The window 35 to 45 by 45 to 70 cuts it, 30 to 70
    // by 45 to 70 holds it, and the one from 70 to 80 misses it. In modes 15 to 18 the single
    // value is a line: 45, 65, 65 and 35 leave the whole arc on one side, while the refused value
    // runs through it.
    const Case cases[] = {
        {11, {35, 45, 45, 70}, 1},
        {11, {70, 70, 80, 80}, 0},
        {12, {30, 45, 70, 70}, 1},
        {12, {35, 45, 45, 70}, 0},
        {13, {35, 45, 45, 70}, 1},
        {13, {30, 45, 70, 70}, 0},
        {14, {70, 70, 80, 80}, 1},
        {14, {35, 45, 45, 70}, 0},
        {15, {45}, 1},
        {15, {55}, 0},
        {16, {65}, 1},
        {16, {55}, 0},
        {17, {65}, 1},
        {17, {55}, 0},
        {18, {35}, 1},
        {18, {45}, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " at " + std::to_string(*c.values.begin()));
        auto sel = World(c.mode, c.values);
        // The test modes draw nothing, so no device context is needed; the return value says
        // whether the arc was selected.
        EXPECT_EQ(e.Draw(nullptr, &engine, c.mode, sel.get()), c.selected);
        EXPECT_EQ(sel->GetCount(), c.selected);
        if (c.selected)
        {
            // The selection holds the tested entity itself, not a copy, and counts from 1.
            EXPECT_EQ(sel->GetAt(1), &e);
        }
    }
    // A point pick on the top of the arc, and beside it.
    for (const auto& [y, hit] : {std::pair{60.0f, 1}, std::pair{40.0f, 0}})
    {
        auto pick = std::make_unique<CSelect>(10, 25, 10, kCursor);
        pick->SetEG(&engine);
        // The pick buffer is in device units, so the world point is converted by the same engine
        // that draws.
        pick->GetPickBuffer()[0] = engine.WorldToDeviceX(50);
        pick->GetPickBuffer()[1] = engine.WorldToDeviceY(y);
        EXPECT_EQ(e.Draw(nullptr, &engine, 10, pick.get()), hit) << y;
        EXPECT_EQ(pick->GetCount(), hit);
    }
    // No criterion selects nothing, in every test mode.
    for (int32_t mode = 10; mode <= 18; ++mode)
        EXPECT_EQ(e.Draw(nullptr, &engine, mode, nullptr), 0) << mode;
    // Mode 7 is outside the tested range 10 to 18 and answers 1 even with neither a device context
    // nor a criterion.
    EXPECT_EQ(e.Draw(nullptr, &engine, 7, nullptr), 1);
}

TEST_F(ArcDrawing, ModesChooseTheirRasterOperationAndMarks)
{
    // Set explicitly so that the expected raster operations do not depend on the flag's earlier
    // value.
    WhiteBackgroundFlag = 1;
    struct Case
    {
        int32_t mode;
        std::vector<std::string> rasterOps;
        size_t polylines;
    };
    // Drawing modes and the SetROP2 calls they must make. Mode 6 makes none and so draws with
    // whatever operation is in force, and each mode still draws the arc as a single polyline.
    const Case cases[] = {
        {0, {"SetROP2 13"}, 1},
        {2, {"SetROP2 1"}, 1},
        {3, {"SetROP2 16", "SetROP2 13"}, 1},
        {4, {"SetROP2 1", "SetROP2 1"}, 1},
        {5, {"SetROP2 13", "SetROP2 13"}, 1},
        {6, {}, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mode);
        CBddArc e = Arc(50, 50, 0, 10, 90);
        TestSupport::RecordingDC dc;
        ASSERT_EQ(e.Draw(&dc, &engine, c.mode, nullptr), 1);
        // The whole list is compared in order, so an extra or a missing call fails the case as
        // well as a wrong value.
        EXPECT_EQ(CallsNamed(dc, "SetROP2"), c.rasterOps);
        EXPECT_EQ(CallsNamed(dc, "Polyline").size(), c.polylines);
    }
    // A marked arc stops after its marks: three squares of four sides, and no arc.
    CBddArc marked = Arc(50, 50, 0, 10, 90);
    // The arc was drawn as a polyline in mode 5 above; the mark alone changes the outcome here.
    marked.SetMarked(1);
    TestSupport::RecordingDC dc;
    marked.Draw(&dc, &engine, 5, nullptr);
    EXPECT_EQ(dc.Lines().size(), 12u);
}
