/*
 * Checks point entities on four sides: the tagged record they write and read, their extents and
 * clones, the cross they draw, and the way selection modes hit that cross. The record and copy
 * tests work on bare entities, while the drawing tests share a fixture that resets the program's
 * globals, loads the pens and fixes the engine's scale, so that expected device offsets can be
 * worked out by hand. Selection goes through the same Draw call with a null device context, and
 * the hits collect in a CSelect.
 */
#include "DatabaseFixtures.h"
#include "RecordBytes.h"

#include <Database/CBddPoint.h>
#include <Services/ProgramContextReset.h>
#include <Des99Format/Des99Format.h>
#include <Framework/CMemFile.h>
#include <Database/CSelect.h>
#include <Compound/EntityWalk.h>
#include <Output/CEG.h>
#include <Output/KernelState.h>
#include <Output/PenTables.h>
#include <TestSupport/RecordingDC.h>

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <memory>

namespace
{
// Layer 1 and group 2 are fixed and differ on purpose of the checks below: a swapped pair would
// show in the bytes 97 01 and 98 02 and in the clone's getters.
CBddPoint Point(float x, float y, float angle, float radius, LineType lt = LineTypes::Cut)
{
    return CBddPoint(x, y, angle, radius, 0, CListAsso(), 1, lt, 2);
}

// Ten pixels per millimetre on a 1000-pixel square.
class PointDrawing : public ProgramProfileTest
{
protected:
    PointDrawing()
    {
        // The reset comes before the pens and the engine are set up, so that globals changed by an
        // earlier test cannot reach them; the destructor resets again for the tests that follow.
        ResetProgramContext();
        LoadParamPen();
        engine.SetDeviceSize(1000, 1000, 100.0f);
    }
    ~PointDrawing() override { ResetProgramContext(); }
    CEG engine;
};
} // namespace

TEST(PointRecord, RoundTripsWithoutItsPattern)
{
    // A PERFO-CREASE point gets the default pattern from its line type, but never writes it.
    const std::string record = "01 02 00 00 00 02 00 00 c0 3f 03 00 00 00 c0 04 00 00 f0 41 05 00 00 00 40 "
                               "96 02 97 01 98 02 99 00";
    // The radius goes in as -2, yet the bytes expected after tag 05 are 00 00 00 40, which is 2.0:
    // its sign is dropped. The y of -2 keeps its sign (00 00 00 c0).
    CBddPoint e = Point(1.5f, -2, 30, -2, LineTypes::PerfoCrease);
    EXPECT_NE(e.GetPerfo(), nullptr);
    CMemFile file;
    ASSERT_EQ(e.ReadWriteDes(&file, 1, 0, nullptr), 0);
    EXPECT_EQ(ToHex(file.GetBytes()), ToHex(HexBytes(record)));

    // Read through the setters: a negative angle is raised, a pattern item passed over.
    const std::vector<uint8_t> body =
        HexBytes("04 00 00 b4 c2 05 00 00 40 c0 aa aa 47 03 00 00 00 48 02 00 00 00 96 01");
    // Tag 04 holds -90, which comes out as 270, and tag 05 holds -3, which comes out as 3.
    CBddPoint read;
    PendingAssociations pending;
    CMemFile in(body);
    ASSERT_EQ(read.ReadWriteDes(&in, 0, static_cast<uint32_t>(body.size()), &pending), 0);
    EXPECT_EQ(read.GetAngle(), 270.0f);
    EXPECT_EQ(read.GetRadius(), 3.0f);
    EXPECT_EQ(read.GetPerfo(), nullptr);
    // Offers each shorter piece of the body, the empty one included, while claiming the full size;
    // running short must give 165 wherever it happens.
    for (size_t cut = 0; cut < body.size(); ++cut)
    {
        CBddPoint p;
        CMemFile part(std::vector<uint8_t>(body.begin(), body.begin() + static_cast<std::ptrdiff_t>(cut)));
        EXPECT_EQ(p.ReadWriteDes(&part, 0, static_cast<uint32_t>(body.size()), &pending), 165) << cut;
    }
}

TEST(PointEntity, ExtentsCopyAndClone)
{
    float box[4] = {0, 0, 1, 1};
    // Only the centre counts. With its radius of 100 the cross would push the box to 105 and below
    // zero, but the box grows just to (5, 6).
    Point(5, 6, 0, 100).UpdateExtents(nullptr, box);
    EXPECT_EQ(box[2], 5.0f);
    EXPECT_EQ(box[3], 6.0f);
    EXPECT_EQ(box[0], 0.0f);

    CBddPoint source = Point(5, 6, 30, 2, LineTypes::PerfoCrease);
    source.SetLocks(des99::kLockAngle);
    std::unique_ptr<CBdd> clone(GestBddCloneEntity(&source));
    auto* copy = dynamic_cast<CBddPoint*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetAngle(), 30.0f);
    EXPECT_EQ(copy->GetLayer(), 1);
    EXPECT_EQ(copy->GetGroup(), 2);
    EXPECT_EQ(copy->GetLocks(), des99::kLockAngle);
    EXPECT_NE(copy->GetPerfo(), nullptr);
    EXPECT_EQ(source.Explode(0, 0), nullptr);
    // A type code the copy does not know, or one on the wrong class, gives no copy.
    CBdd other(2);
    // 2 is the type code a point writes in its record, but this object is a plain CBdd, so the
    // code alone must not lead to a copy as a point.
    EXPECT_EQ(GestBddCloneEntity(&other), nullptr);
    CBdd unknown(77);
    EXPECT_EQ(GestBddCloneEntity(&unknown), nullptr);
    EXPECT_EQ(GestBddCloneEntity(nullptr), nullptr);
}

TEST_F(PointDrawing, TheCrossHasItsSizeOrAFixedScreenSize)
{
    struct Case
    {
        const char* what;
        float radius, angle;
        // Device offsets of the first stroke's end from the centre.
        int32_t dx, dy;
    };
    // At ten pixels per millimetre a radius of 2 is 20 pixels: 20 x cos 30 is 17 and 20 x sin 30
    // is 10. With radius 0 the angle of 30 has no effect and the cross stays upright.
    const Case cases[] = {
        // Half the default text height: 5 pixels, whatever the zoom.
        {"radius 0", 0, 30, 0, 5},
        {"radius 2 at 30 degrees", 2, 30, 17, 10},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CBddPoint e = Point(50, 50, c.angle, c.radius);
        TestSupport::RecordingDC dc;
        ASSERT_EQ(e.Draw(&dc, &engine, 0, nullptr), 1);
        const auto& lines = dc.Lines();
        ASSERT_EQ(lines.size(), 2u);
        const int32_t cx = engine.WorldToDeviceX(50);
        const int32_t cy = engine.WorldToDeviceY(50);
        EXPECT_NEAR(std::abs(lines[0].x1 - cx), c.dx, 1);
        EXPECT_NEAR(std::abs(lines[0].y1 - cy), c.dy, 1);
        // The second stroke is square to the first, as long.
        EXPECT_NEAR(std::abs(lines[1].x1 - cx), c.dy, 1);
        EXPECT_NEAR(std::abs(lines[1].y1 - cy), c.dx, 1);
    }
}

TEST_F(PointDrawing, SelectionUsesTheFirstStroke)
{
    // Radius 0: an upright cross; the first stroke is vertical, 0.5 mm each way.
    CBddPoint e = Point(20, 20, 0, 0);
    struct Case
    {
        int32_t mode;
        std::initializer_list<float> values;
        int32_t selected;
    };
    // The vertical stroke runs from 19.5 to 20.5 at x = 20. A window starting at x = 20.3 would
    // still catch the horizontal stroke, which ends at 20.5, so the 0 expected there proves that
    // stroke is not tested. A window ending at y = 20 cuts the stroke: mode 13 takes it, mode 12
    // does not.
    const Case cases[] = {
        {11, {0, 0, 20.2f, 40}, 1},
        {11, {20.3f, 0, 40, 40}, 0},
        {12, {0, 0, 40, 40}, 1},
        {12, {0, 0, 40, 20}, 0},
        {13, {0, 0, 40, 20}, 1},
        {13, {0, 0, 40, 40}, 0},
        {14, {30, 0, 40, 40}, 1},
        {14, {0, 0, 40, 40}, 0},
        {15, {19}, 1},
        {15, {21}, 0},
        {16, {21}, 1},
        {16, {19}, 0},
        {17, {21}, 1},
        {17, {19}, 0},
        {18, {19}, 1},
        {18, {21}, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " at " + std::to_string(*c.values.begin()));
        auto sel = std::make_unique<CSelect>(c.mode, 0.0f, 10, -1);
        sel->SetEG(&engine);
        std::copy(c.values.begin(), c.values.end(), sel->GetCoordinates());
        EXPECT_EQ(e.Draw(nullptr, &engine, c.mode, sel.get()), c.selected);
        EXPECT_EQ(sel->GetCount(), c.selected);
    }
    // The pick meets the vertical stroke only.
    auto pick = std::make_unique<CSelect>(10, 2, 10, -1);
    // The tolerance is 2 pixels and each arm is 5 long. Four pixels along the vertical arm hits;
    // four pixels to the right lies on the horizontal arm but too far from the vertical one, so it
    // misses.
    pick->SetEG(&engine);
    pick->GetPickBuffer()[0] = engine.WorldToDeviceX(20);
    pick->GetPickBuffer()[1] = engine.WorldToDeviceY(20) - 4;
    EXPECT_EQ(e.Draw(nullptr, &engine, 10, pick.get()), 1);
    pick->Clear();
    pick->GetPickBuffer()[0] = engine.WorldToDeviceX(20) + 4;
    pick->GetPickBuffer()[1] = engine.WorldToDeviceY(20);
    EXPECT_EQ(e.Draw(nullptr, &engine, 10, pick.get()), 0);
}
