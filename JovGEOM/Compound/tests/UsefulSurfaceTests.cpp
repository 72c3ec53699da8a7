/*
 * Checks a rectangular surface held as a corner plus a width and a height, where the width lives
 * in the angle field and the height in the radius field. The first tests follow those values
 * through construction, setters, locks and cloning, then through a record written to memory and
 * read back. The last one draws the surface on a recording device and runs the selection modes on
 * it. It alone uses the fixture, because drawing and picking need an engine with a device size and
 * loaded pens.
 */
#include "CompoundTestSupport.h"
#include "DatabaseFixtures.h"
#include "RecordBytes.h"

#include <Compound/CBddSurfUtile.h>
#include <Services/ProgramContextReset.h>
#include <Des99Format/Des99Format.h>
#include <Framework/CMemFile.h>
#include <Database/CSelect.h>
#include <Compound/EntityWalk.h>
#include <Output/CEG.h>
#include <Output/PenTables.h>
#include <TestSupport/RecordingDC.h>

#include <gtest/gtest.h>

#include <cfloat>
#include <memory>

namespace
{
// The constructor resets the program context before loading the pens, and the destructor resets it
// again so that a later test does not start from this one's settings.
class UsefulSurfaceDrawing : public ProgramProfileTest
{
protected:
    UsefulSurfaceDrawing()
    {
        ResetProgramContext();
        LoadParamPen();
        engine.SetDeviceSize(1000, 1000, 100.0f);
    }
    ~UsefulSurfaceDrawing() override { ResetProgramContext(); }
    CEG engine;
};
} // namespace

TEST(UsefulSurface, FromTwoCornersWithItsWidthInTheAngleField)
{
    // The corners come in reverse order: the origin must be the smaller of each coordinate, (10,
    // 20), and the size the differences, 50 - 10 = 40 and 40 - 20 = 20.
    const auto s = CBddSurfUtile::FromCorners(50, 40, 10, 20, 2, LineTypes::Axis, 3);
    EXPECT_EQ(s->GetX(), 10.0f);
    EXPECT_EQ(s->GetY(), 20.0f);
    EXPECT_EQ(s->GetWidth(), 40.0f);
    EXPECT_EQ(s->GetHeight(), 20.0f);
    EXPECT_EQ(s->GetType(), des99::kTypeUsefulSurface);
    EXPECT_EQ(s->IsFinite(), 0);
    // The box starts inverted, so the first point replaces all four values. It ends as min x, min
    // y, max x, max y, with 10 + 40 = 50 and 20 + 20 = 40.
    float box[4] = {FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX};
    s->UpdateExtents(nullptr, box);
    EXPECT_EQ(std::vector<float>(box, box + 4), (std::vector<float>{10, 20, 50, 40}));

    // Through the setters: a negative width is raised by 360, a negative height made positive,
    // and the locks freeze both; the surface stays not finite.
    CBddSurfUtile u(0, 0, -10, -5, 0, CListAsso(), 1, LineTypes::Axis, 0);
    EXPECT_EQ(u.GetWidth(), 350.0f);
    EXPECT_EQ(u.GetHeight(), 5.0f);
    u.SetLocks(des99::kLockAngle | des99::kLockRadius);
    u.SetAngle(20);
    u.SetRadius(30);
    EXPECT_EQ(u.GetWidth(), 350.0f);
    EXPECT_EQ(u.GetHeight(), 5.0f);
    u.SetLocks(0);
    // With the locks cleared the height can change again, and even a change that goes through must
    // not make the surface finite.
    u.SetRadius(30);
    EXPECT_EQ(u.IsFinite(), 0);
}

TEST(UsefulSurface, CopyAndCloneAreNotFiniteAndKeepTheLocks)
{
    CBddSurfUtile source(1, 2, 30, 40, 0, CListAsso(), 5, LineTypes::Axis, 6);
    source.SetLocks(des99::kLockAngle);
    // The clone comes back as a raw pointer that the caller owns. Its locked width must still
    // arrive as 30: a lock stops the setter, not the copy.
    std::unique_ptr<CBdd> clone(GestBddCloneEntity(&source));
    auto* copy = dynamic_cast<CBddSurfUtile*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetWidth(), 30.0f);
    EXPECT_EQ(copy->GetHeight(), 40.0f);
    EXPECT_EQ(copy->GetLayer(), 5);
    EXPECT_EQ(copy->GetLocks(), des99::kLockAngle);
    EXPECT_EQ(copy->IsFinite(), 0);
}

TEST(UsefulSurfaceRecord, RoundTripsAndSkipsTagsItDoesNotUse)
{
    const std::string record = "01 5b 00 00 00 02 00 00 20 41 03 00 00 a0 41 04 00 00 20 42 05 00 00 a0 41 "
                               "96 07 97 02 98 03 99 01";
    CBddSurfUtile s(10, 20, 40, 20, 0, CListAsso(), 2, LineTypes::Axis, 3);
    s.SetLocks(des99::kLockAngle);
    CMemFile file;
    ASSERT_EQ(s.ReadWriteDes(&file, 1, 0, nullptr), 0);
    EXPECT_EQ(ToHex(file.GetBytes()), ToHex(HexBytes(record)));

    // Tag 210 with six bytes is passed over whole; the locks come after the values they lock.
    std::vector<uint8_t> body(file.GetBytes().begin() + 5, file.GetBytes().end());
    // The tag d2 is followed by a four-byte length, 6, and the payload. Payload bytes 02 to 05 are
    // also the tags of x, y, width and height, so a skip of the wrong length would disturb the
    // values read.
    const std::vector<uint8_t> unused = HexBytes("d2 06 00 00 00 01 02 03 04 05 06");
    // Offset 10 lies just after the x and y items, each a tag byte and a four-byte float, so width
    // and height must still be found behind the unused item.
    body.insert(body.begin() + 10, unused.begin(), unused.end());
    CBddSurfUtile read;
    PendingAssociations pending;
    CMemFile in(body);
    ASSERT_EQ(read.ReadWriteDes(&in, 0, static_cast<uint32_t>(body.size()), &pending), 0);
    EXPECT_EQ(read.GetX(), 10.0f);
    EXPECT_EQ(read.GetY(), 20.0f);
    EXPECT_EQ(read.GetWidth(), 40.0f);
    EXPECT_EQ(read.GetHeight(), 20.0f);
    EXPECT_EQ(read.GetLayer(), 2);
    EXPECT_EQ(read.GetLocks(), des99::kLockAngle);
    EXPECT_EQ(read.IsFinite(), 0);
}

TEST_F(UsefulSurfaceDrawing, DrawsItsFourSidesAndIsPickedLikeThem)
{
    CBddSurfUtile s(10, 20, 40, 20, 0, CListAsso(), 2, LineTypes::Axis, 3);
    TestSupport::RecordingDC dc;
    ASSERT_EQ(s.Draw(&dc, &engine, 0, nullptr), 1);
    ASSERT_EQ(dc.Lines().size(), 4u);
    EXPECT_EQ(dc.Lines()[0].x1, engine.WorldToDeviceX(10));
    EXPECT_EQ(dc.Lines()[0].y1, engine.WorldToDeviceY(20));
    // The second side starts where the first ends, at x = 10 + 40.
    EXPECT_EQ(dc.Lines()[1].x1, engine.WorldToDeviceX(50));
    // A marked surface shows nothing in the selected look; an unmarked one the marked look.
    s.SetMarked(1);
    // Recorded lines add up from one drawing to the next; without this the four earlier sides
    // would hide an empty result.
    dc.Clear();
    EXPECT_EQ(s.Draw(&dc, &engine, 4, nullptr), 1);
    EXPECT_TRUE(dc.Lines().empty());
    s.SetMarked(0);
    EXPECT_EQ(s.Draw(&dc, &engine, 4, nullptr), 1);
    EXPECT_EQ(dc.Lines().size(), 4u);

    struct Case
    {
        const char* what;
        int32_t mode;
        std::initializer_list<float> window;
        int32_t result, selected;
    };
    // The surface spans x 10 to 50 and y 20 to 40. Modes 14 and 15 return 1 even when nothing is
    // selected, so result and count are checked apart. The four crossing windows each cut one
    // side, and for mode 15 the single value is a height: 10 lies below the whole surface, 30 cuts
    // through it.
    const Case cases[] = {
        {"touching", 11, {45, 0, 60, 100}, 1, 1},
        {"inside", 12, {0, 0, 60, 60}, 1, 1},
        {"partly inside", 12, {0, 0, 30, 60}, 0, 0},
        {"not wholly inside", 13, {0, 0, 30, 60}, 1, 1},
        {"wholly inside, mode 13", 13, {0, 0, 60, 60}, 0, 0},
        {"far", 14, {70, 70, 90, 90}, 1, 1},
        {"inside it", 14, {0, 0, 60, 60}, 1, 0},
        {"bottom crosses", 14, {20, 15, 30, 25}, 1, 0},
        {"right crosses", 14, {45, 25, 55, 30}, 1, 0},
        {"top crosses", 14, {20, 35, 30, 45}, 1, 0},
        {"left crosses", 14, {5, 25, 15, 30}, 1, 0},
        {"above", 15, {10}, 1, 1},
        {"not all above", 15, {30}, 1, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        int32_t count = 0;
        EXPECT_EQ(CompoundTestSupport::SelectWith(s, engine, c.mode, c.window, count), c.result);
        EXPECT_EQ(count, c.selected);
    }
}
