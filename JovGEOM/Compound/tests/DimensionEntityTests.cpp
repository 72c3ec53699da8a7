/*
 * Checks dimension and arrow entities in three ways: the value they measure, the record they read
 * and write, and their drawing, extents and answers to selection. The record tests put a hex
 * string together piece by piece, read it into an entity and compare what the entity writes back
 * with that same string. The drawing tests share a fixture whose engine has a fixed scale, so
 * expected positions can be worked out by hand, and they record the device calls to look at
 * afterwards. OutputDeviceCode and WhiteBackgroundFlag are program-wide, so they have to be set
 * before the entity draws or measures.
 */
#include <Compound/CBddCote.h>

#include "DatabaseFixtures.h"
#include "RecordBytes.h"

#include <Services/ProgramContextReset.h>
#include <Des99Format/Des99Format.h>
#include <Framework/CMemFile.h>
#include <Database/CSelect.h>
#include <Compound/EntityWalk.h>
#include <Output/CEG.h>
#include <Output/OutputDeviceCode.h>
#include <Output/PenTables.h>
#include <Output/WhiteBackgroundFlag.h>
#include <TestSupport/DynamicType.h>
#include <TestSupport/RecordingDC.h>

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The record and copy tests loop over this list, so a kind added here is covered by them at once.
// It then also needs a case in MakeKind and, if its record ends differently, a branch in Record.
const int32_t kKinds[] = {des99::kTypeDimRadiusInner,   des99::kTypeDimRadiusOuter, des99::kTypeDimDiameterInner,
                          des99::kTypeDimDiameterOuter, des99::kTypeDimCylinder,    des99::kTypeDimDistance,
                          des99::kTypeDimAngle,         des99::kTypeArrow};

// Builds a default-constructed entity of the class that belongs to the type code. The arrow has no
// case of its own and is reached through default, so a code without a case silently yields a
// CBddCoteFleche instead of failing here.
std::unique_ptr<CBddCote> MakeKind(int32_t type)
{
    switch (type)
    {
    case des99::kTypeDimRadiusInner:
        return std::make_unique<CBddCoteRayInt>();
    case des99::kTypeDimRadiusOuter:
        return std::make_unique<CBddCoteRayExt>();
    case des99::kTypeDimDiameterInner:
        return std::make_unique<CBddCoteDiaInt>();
    case des99::kTypeDimDiameterOuter:
        return std::make_unique<CBddCoteDiaExt>();
    case des99::kTypeDimCylinder:
        return std::make_unique<CBddCoteCylindre>();
    case des99::kTypeDimDistance:
        return std::make_unique<CBddCoteDistance>();
    case des99::kTypeDimAngle:
        return std::make_unique<CBddCoteAngle>();
    default:
        return std::make_unique<CBddCoteFleche>();
    }
}

// Only the low byte of the code is kept and the other three are written as zero, so this holds for
// type codes up to 255.
std::string TypeHex(int32_t type) { return ToHex({static_cast<uint8_t>(type), 0, 0, 0}); }

// (10, -2), direction 90, radius 50, line type DIMENSION, layer 0, group 0, no locks.
std::string Common(int32_t type)
{
    // The order of the tags matters: the string is the input of the read and also the expected
    // output of the write, so it has to follow the order in which the entity writes its fields.
    return "01 " + TypeHex(type) +
           " 02 00 00 20 41 03 00 00 00 c0 04 00 00 b4 42 05 00 00 48 42 96 08 97 00 98 00 99 00";
}
const std::string kAssociation = "c8 09 00 00 00 01 00 00 00 05 03 00 00 00";
// TextMode 1, Option2 1, Option3 0, Offset 30, tolerances -0.2 and 0.1, Direction 2, Option1 1,
// Decimals 2, Scale 1.
const std::string kSettings = "14 01 00 00 00 15 01 00 00 00 16 00 00 00 00 17 00 00 f0 41 18 cd cc 4c be "
                              "19 cd cc cc 3d 9b 02 1a 01 00 00 00 65 02 00 1b 00 00 80 3f";
// "L" and a degree sign, in Windows-1252.
const std::string kText = "d9 02 00 00 00 4c b0";
// The text tag stays in the record even when the text has no characters. The round trip of the
// "empty text" case fails if the writer leaves the tag out.
const std::string kEmptyText = "d9 00 00 00 00";
const std::string kStyle2 = "1c 02 00 00 00";

// Runs the entity's reader over the whole body and returns its result code, 0 when the read
// succeeds. References to other entities come back in pending rather than in the entity, so they
// are resolved here before the caller writes the entity again.
int32_t Read(CBdd& e, const std::vector<uint8_t>& body, int32_t mode = 0)
{
    PendingAssociations pending;
    CMemFile file(body);
    const int32_t result = e.ReadWriteDes(&file, mode, static_cast<uint32_t>(body.size()), &pending);
    // Associations wait for the database; written again they need their target.
    static CBdd target(2);
    // The target is static so that its address stays valid after this call, because the entity it
    // is handed to lives on in the caller. All reads share this one target.
    target.SetNumber(3);
    for (const auto& item : pending)
        e.SetAssoTarget(static_cast<uint8_t>(item->GetKind()), &target);
    return result;
}

// Joins the common fields, an optional middle part, the settings and the text, and ends with the
// style tag for arrows only. An empty middle adds nothing, so a plain record and an associated one
// differ only by kAssociation.
std::string Record(int32_t type, const std::string& middle, const std::string& text = kText)
{
    return Common(type) + (middle.empty() ? "" : " " + middle) + " " + kSettings + " " + text +
           (type == des99::kTypeArrow ? " " + kStyle2 : "");
}
} // namespace

TEST(DimensionValue, MeasuresScalesAndRounds)
{
    struct Case
    {
        const char* what;
        // A factory rather than a finished entity, so the table can mix classes and each case gets
        // a fresh object when the loop reaches it.
        std::function<std::unique_ptr<CBddCote>()> make;
        float expected;
    };
    // The segment (0, 0)-(30, 40): middle (15, 20), direction 53.13, half length 25.
    const float angle = std::atan2(40.0f, 30.0f) * 57.2957795131f;
    // The returned lambda runs after this call has ended, so both lambdas capture by value.
    // Direction picks the measured length: 0 gives 2 * 25 * cos(53.13) = 30, 1 gives 2 * 25 *
    // sin(53.13) = 40, and 2 gives the full 50. The scale divides the result, so 30 at scale 10 is
    // 3.
    const auto linear = [angle](uint8_t direction, float scale, int16_t decimals) {
        return [=] {
            return std::unique_ptr<CBddCote>(new CBddCoteDistance(15, 20, angle, 25, 0, CListAsso(), 0,
                                                                  LineTypes::Dimension, 0, 5, scale, 0, 0, 0, 0, 0, 0,
                                                                  decimals, "", direction));
        };
    };
    // Isolates scaling and rounding, since an inner radius returns its radius with nothing else
    // applied. 0.125 is exactly representable in binary, so at two decimals it is a true tie and
    // shows which way ties go; 0.1251 lies above it and gives 0.13.
    const auto radius = [](float value, float scale, int16_t decimals) {
        return [=] {
            auto e = std::make_unique<CBddCoteRayInt>();
            e->SetRadius(value);
            e->SetScale(scale);
            e->SetDecimals(decimals);
            return std::unique_ptr<CBddCote>(std::move(e));
        };
    };
    // Every kind gets the same radius of 12.5, so the expected value shows which kinds double it:
    // the two diameters give 25, the radii and the arrow 12.5.
    const auto circle = [](int32_t type) {
        return [type] {
            auto e = MakeKind(type);
            e->SetRadius(12.5f);
            e->SetScale(1);
            e->SetDecimals(1);
            return e;
        };
    };
    const Case cases[] = {
        {"horizontal", linear(0, 1, 2), 30},
        {"vertical", linear(1, 1, 2), 40},
        {"aligned", linear(2, 1, 2), 50},
        {"horizontal at scale 10", linear(0, 10, 1), 3},
        {"vertical at scale 10", linear(1, 10, 1), 4},
        {"aligned at scale 10", linear(2, 10, 1), 5},
        {"an exact half toward zero", radius(0.125f, 1, 2), 0.12f},
        {"above the half", radius(0.1251f, 1, 2), 0.13f},
        {"five decimals: unrounded", radius(0.1251f, 1, 5), 0.1251f},
        {"decimals -1: unrounded", radius(0.1251f, 1, -1), 0.1251f},
        {"scale 0 undivided", radius(7, 0, 0), 7},
        {"scale 2 halves", radius(7, 2, 1), 3.5f},
        {"inner radius", circle(des99::kTypeDimRadiusInner), 12.5f},
        {"outer radius", circle(des99::kTypeDimRadiusOuter), 12.5f},
        {"inner diameter", circle(des99::kTypeDimDiameterInner), 25},
        {"outer diameter", circle(des99::kTypeDimDiameterOuter), 25},
        {"arrow: the radius", circle(des99::kTypeArrow), 12.5f},
    };
    for (const Case& c : cases)
    {
        auto e = c.make();
        ASSERT_NE(e, nullptr) << c.what;
        EXPECT_FLOAT_EQ(e->GetValue(), c.expected) << c.what;
    }
    // The angle keeps its sweep in the offset; scale 0 leaves it as it is.
    CBddCoteAngle a(0, 0, 0, 10, 0, CListAsso(), 0, LineTypes::Dimension, 0, 90, 0, 0, 0, 0, 0, 0, 0, "");
    EXPECT_FLOAT_EQ(a.GetValue(), 90);
    a.SetScale(1);
    EXPECT_FLOAT_EQ(a.GetValue(), 90);
}

// Reads in modes 0 and 2 must give the same entity. The expected string goes through HexBytes and
// ToHex first, so spacing in the constants plays no part and only the bytes are compared.
TEST(DimensionRecord, EveryKindWritesAndReadsBackByteForByte)
{
    for (const int32_t type : kKinds)
    {
        struct Case
        {
            const char* what;
            std::string record;
        };
        const Case cases[] = {
            {"plain", Record(type, "")},
            {"associated", Record(type, kAssociation)},
            {"empty text", Record(type, "", kEmptyText)},
        };
        for (const Case& c : cases)
        {
            for (const int32_t mode : {0, 2})
            {
                SCOPED_TRACE(std::to_string(type) + " " + c.what + " mode " + std::to_string(mode));
                auto e = MakeKind(type);
                ASSERT_EQ(Read(*e, Body(c.record), mode), 0);
                // IsFinite is expected to be 0 after each read checked in these tests, including a
                // short or an empty one. The entity in ReferenceValuesAreKeptExactly, which is
                // only set in memory, answers 1.
                EXPECT_EQ(e->IsFinite(), 0);
                EXPECT_EQ(Written(*e), ToHex(HexBytes(c.record)));
            }
        }
        auto e = MakeKind(type);
        ASSERT_EQ(Read(*e, Body(Record(type, ""))), 0);
        // The text is held in memory as UTF-8, so the degree sign that takes one byte in the
        // record takes two here. The writer has to convert it back, or the byte comparison above
        // fails.
        EXPECT_EQ(e->GetText(), "L\xC2\xB0");
        EXPECT_EQ(e->GetDirection(), 2);
        EXPECT_EQ(e->GetDecimals(), 2);
        EXPECT_FLOAT_EQ(e->GetFloatOption2(), -0.2f);
        EXPECT_EQ(e->GetLineType(), LineTypes::Dimension);
    }
}

// The writer puts the style tag last, but a reader may meet it earlier. Checking the text as well
// as the style shows that the first pass carried on past the tag and still read the fields behind
// it.
TEST(DimensionRecord, TheArrowStyleIsReadInASecondPass)
{
    // Tag 28 before the settings: the base passes over it, the arrow's second pass takes it.
    const std::string moved = Common(des99::kTypeArrow) + " 1c 07 00 00 00 " + kSettings + " " + kText;
    CBddCoteFleche arrow;
    ASSERT_EQ(Read(arrow, Body(moved)), 0);
    EXPECT_EQ(arrow.GetArrowStyle(), 7);
    EXPECT_EQ(arrow.GetText(), "L\xC2\xB0");
    // Any other kind skips it and writes it no more.
    CBddCoteDistance distance;
    const std::string withTag28 = Common(des99::kTypeDimDistance) + " 1c 07 00 00 00 " + kSettings + " " + kText;
    ASSERT_EQ(Read(distance, Body(withTag28)), 0);
    EXPECT_EQ(Written(distance), ToHex(HexBytes(Record(des99::kTypeDimDistance, ""))));
    // Without tag 28 the style stays 0, which draws nothing.
    CBddCoteFleche bare;
    ASSERT_EQ(Read(bare, Body(Common(des99::kTypeArrow) + " " + kSettings + " " + kText)), 0);
    EXPECT_EQ(bare.GetArrowStyle(), 0);
}

// Result codes expected here: 165 when the data ends before the record does, 166 when the file or
// the pending list is null or the size is zero, and 0 for an operation the entity does not handle.
TEST(DimensionRecord, DamageAndArgumentsAreReported)
{
    for (const int32_t type : kKinds)
    {
        SCOPED_TRACE(type);
        const std::vector<uint8_t> body = Body(Record(type, kAssociation));
        // Cut anywhere inside a value: short.
        for (std::size_t cut = 1; cut < body.size(); ++cut)
        {
            auto e = MakeKind(type);
            PendingAssociations pending;
            // The file holds only the first cut bytes while the size argument still promises the
            // full body, so the reader runs out of data in the middle of the record. This is tried
            // for each length from 1 to one byte short of the whole.
            CMemFile file(std::vector<uint8_t>(body.begin(), body.begin() + static_cast<std::ptrdiff_t>(cut)));
            const int32_t result = e->ReadWriteDes(&file, 0, static_cast<uint32_t>(body.size()), &pending);
            EXPECT_EQ(result, 165) << cut;
            EXPECT_EQ(e->IsFinite(), 0);
        }
        auto e = MakeKind(type);
        PendingAssociations pending;
        CMemFile file(body);
        EXPECT_EQ(e->ReadWriteDes(nullptr, 0, 10, &pending), 166);
        EXPECT_EQ(e->ReadWriteDes(&file, 0, 10, nullptr), 166);
        EXPECT_EQ(e->ReadWriteDes(&file, 0, 0, &pending), 166);
        // Another operation does nothing.
        EXPECT_EQ(e->ReadWriteDes(&file, 3, 10, &pending), 0);
        // Position 0 after all four calls shows that neither the rejected arguments nor the
        // ignored operation took a byte from the file.
        EXPECT_EQ(file.GetPosition(), 0u);
    }
    // A text longer than its record is damage, however long it claims to be.
    CBddCoteDistance d;
    EXPECT_EQ(Read(d, Body(Common(des99::kTypeDimDistance) + " d9 ff ff ff 7f 41 42")), 165);
    // A record that ends at its first tag reads nothing; the fields stay zero.
    const std::vector<uint8_t> whole = HexBytes(Record(des99::kTypeDimDistance, ""));
    CMemFile file(whole);
    // The five bytes skipped are tag 01 and its four-byte type code. The size passed is also 5, so
    // the record counts as finished although more tags follow in the file, and none of them may
    // reach the entity.
    file.Seek(5, CFile::begin);
    PendingAssociations pending;
    CBddCoteDistance empty;
    EXPECT_EQ(empty.ReadWriteDes(&file, 0, 5, &pending), 0);
    EXPECT_EQ(empty.GetX(), 0.0f);
    EXPECT_EQ(empty.GetText(), "");
    EXPECT_EQ(empty.GetOffset(), 0.0f);
    EXPECT_EQ(empty.IsFinite(), 0);
}

// The setters store what they are given: -30 is not turned into 330, and a radius of -4 keeps its
// sign. Direction is the exception, being cut to eight bits, so 0x1FF comes back as 0xFF.
TEST(DimensionRecord, ReferenceValuesAreKeptExactly)
{
    CBddCoteRayInt e;
    e.SetLocks(des99::kLockAngle | des99::kLockRadius);
    e.SetAngle(-30);
    e.SetRadius(-4);
    EXPECT_EQ(e.GetAngle(), -30.0f);
    EXPECT_EQ(e.GetRadius(), -4.0f);
    EXPECT_EQ(e.IsFinite(), 1);
    e.SetDirection(0x1FF);
    EXPECT_EQ(e.GetDirection(), 0xFF);
}

// Directions 0 and 1 decide the answer whatever the angle is. Direction 2 follows the angle: 180
// counts as horizontal, 90 as vertical and 30 as neither. The row with 270.05 shows that a small
// deviation from the axis is accepted.
TEST(DimensionValue, OrientationQueriesOfThePropertyPage)
{
    struct Case
    {
        float angle;
        uint8_t direction;
        bool horizontal, vertical;
    };
    const Case cases[] = {
        {30, 0, true, false},  {30, 1, false, true}, {30, 2, false, false},
        {180, 2, true, false}, {90, 2, false, true}, {270.05f, 2, false, true},
    };
    for (const Case& c : cases)
    {
        CBddCoteDistance d;
        d.SetAngle(c.angle);
        d.SetDirection(c.direction);
        EXPECT_EQ(d.IsHorizontal(), c.horizontal) << c.angle << " " << int(c.direction);
        EXPECT_EQ(d.IsVertical(), c.vertical) << c.angle << " " << int(c.direction);
        EXPECT_EQ(d.IsHorizontalOrVertical(), c.horizontal || c.vertical);
    }
}

TEST(DimensionCopy, TheCloneOfEveryKindIsTheSameRecord)
{
    for (const int32_t type : kKinds)
    {
        SCOPED_TRACE(type);
        auto e = MakeKind(type);
        ASSERT_EQ(Read(*e, Body(Record(type, kAssociation))), 0);
        e->SetLocks(des99::kLockAngle);
        e->SetMarked(1);
        // The clone comes back as a raw pointer that the caller must delete, hence the unique_ptr.
        // Locks and mark are set after the read, so the clone has to take them from the entity and
        // not from the record.
        std::unique_ptr<CBdd> clone(GestBddCloneEntity(e.get()));
        ASSERT_NE(clone, nullptr);
        EXPECT_EQ(DynamicType(*clone), DynamicType(*e));
        EXPECT_EQ(Written(*clone), Written(*e));
        EXPECT_EQ(clone->IsMarked(), 1);
        EXPECT_EQ(clone->GetAssoList().GetCount(), 1);
        // Onto itself nothing changes.
        const std::string before = Written(*e);
        EXPECT_EQ(e->CopyFrom(e.get()), e.get());
        EXPECT_EQ(Written(*e), before);
    }
    // The copy between kinds takes the source's type code.
    CBddCoteRayInt from(1, 2, 3, 4, 0, CListAsso(), 0, LineTypes::Cut, 0, 1, 0, 0, 0, 0, 0, 2, "x");
    CBddCoteDistance to;
    // A copy can change the type code but not the C++ class: afterwards the object is still a
    // CBddCoteDistance while GetType names an inner radius. Code that casts by GetType must not
    // assume the two agree after such a copy.
    to.CopyFrom(static_cast<const CBddCote*>(&from));
    EXPECT_EQ(to.GetType(), des99::kTypeDimRadiusInner);
    EXPECT_EQ(to.GetText(), "x");
    EXPECT_EQ(to.GetRadius(), 4.0f);
}

namespace
{
// Ten pixels per millimetre on a 1000-pixel square: device (x, y) is world (x / 10, 100 - y / 10).
class DimensionDrawing : public ProgramProfileTest
{
protected:
    // The context is reset before the pens are loaded, and again in the destructor, so
    // program-wide state is not carried from one test to the next. 1000 pixels over 100 mm give
    // the ten pixels per millimetre that the expected numbers rely on.
    DimensionDrawing()
    {
        ResetProgramContext();
        LoadParamPen();
        engine.SetDeviceSize(1000, 1000, 100.0f);
    }
    ~DimensionDrawing() override { ResetProgramContext(); }

    // Makes a criterion with world coordinates in its first places, in the order low x, low y,
    // high x, high y for a window. The number of values depends on the mode, and the caller owns
    // the result.
    std::unique_ptr<CSelect> World(int32_t mode, std::initializer_list<float> values)
    {
        auto sel = std::make_unique<CSelect>(mode, 0.0f, 10, -1);
        sel->SetEG(&engine);
        std::copy(values.begin(), values.end(), sel->GetCoordinates());
        return sel;
    }
    // Keeps the calls that start with the name and a blank, in drawing order. The blank keeps out
    // calls whose name merely begins with TextOut.
    static std::vector<std::string> TextOuts(const TestSupport::RecordingDC& dc)
    {
        std::vector<std::string> out;
        for (const std::string& call : dc.Calls())
            if (call.rfind("TextOut ", 0) == 0)
                out.push_back(call);
        return out;
    }
    // An inverted box, with lows at the largest float and highs at the smallest, so the first
    // point added sets all four sides. A box starting at zero would wrongly take in the origin.
    static void Empty(float box[4])
    {
        box[0] = box[1] = FLT_MAX;
        box[2] = box[3] = -FLT_MAX;
    }

    CEG engine;
};
} // namespace

TEST_F(DimensionDrawing, ExtentsOfTheKinds)
{
    struct Case
    {
        const char* what;
        std::function<std::unique_ptr<CBddCote>()> make;
        uint16_t device;
        float box[4];
    };
    // The middle (50, 10) with this slope and half length gives the end points (0, 0) and (100,
    // 20): half * cos(slope) is 50 and half * sin(slope) is 10.
    const float slope = std::atan2(20.0f, 100.0f) * 57.2957795131f;
    const float half = std::hypot(100.0f, 20.0f) / 2.0f;
    const auto distance = [](float x, float y, float angle, float radius, float offset, uint8_t direction) {
        return [=] {
            return std::unique_ptr<CBddCote>(new CBddCoteDistance(x, y, angle, radius, 0, CListAsso(), 0,
                                                                  LineTypes::Dimension, 0, offset, 1, 0, 0, 0, 0, 0, 0,
                                                                  1, "", direction));
        };
    };
    // Radius 10 and leader 5: the value "10" is two characters of 9 pixels, 1.8 mm.
    const auto outer = [](float angle, float offset) {
        return [=] {
            return std::unique_ptr<CBddCote>(new CBddCoteRayExt(
                0, 0, angle, 10, 0, CListAsso(), 0, LineTypes::Dimension, 0, offset, 1, 0, 0, 0, 0, 0, 1, ""));
        };
    };
    const auto arrow = [](int32_t style) {
        return [=] {
            return std::unique_ptr<CBddCote>(new CBddCoteFleche(0, 0, 180, 10, 0, CListAsso(), 0, LineTypes::Dimension,
                                                                0, 5, 1, 0, 0, 1, "", style));
        };
    };
    // The dimension line lies at the offset, so -10 gives a low side of -10 on screen. With device
    // code 5 the box reaches 10 beyond that line: -10 - 10 = -20, 5 - 10 = -5, 5 + 10 = 15. An
    // outer radius pointing left ends at -10 - 5 - 1.8 = -16.8, its radius, leader and text added
    // up.
    const Case cases[] = {
        {"horizontal, offset -10", distance(50, 10, slope, half, -10, 0), 0, {0, -10, 100, 20}},
        {"horizontal, offset -10, plotted", distance(50, 10, slope, half, -10, 0), 5, {0, -20, 100, 20}},
        {"horizontal, between the points", distance(50, 10, slope, half, 5, 0), 5, {0, -5, 100, 20}},
        {"vertical, offset -10", distance(0, 50, 90, 50, -10, 1), 0, {0, 0, 10, 100}},
        {"aligned, offset 5, plotted", distance(50, 0, 0, 50, 5, 2), 5, {0, 0, 100, 15}},
        {"outer radius left", outer(180, 5), 0, {-16.8f, 0, -10, 0}},
        {"outer radius left, offset -5", outer(180, -5), 0, {-10, 0, -5 + 1.8f, 0}},
        {"outer radius right", outer(0, 5), 0, {10, 0, 16.8f, 0}},
        {"arrow style 1 left", arrow(1), 0, {-15 - 1.8f, 0, 10, 0}},
        {"arrow style 2", arrow(2), 0, {-15, 0, 0, 0}},
        {"arrow style 3: its leader", arrow(3), 0, {-15, 0, -10, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // UpdateExtents depends on this global, so it is set before the call and put back to 0
        // right after it. Left at 5, it would change the boxes of later cases.
        OutputDeviceCode = c.device;
        auto e = c.make();
        float box[4];
        Empty(box);
        e->UpdateExtents(&engine, box);
        OutputDeviceCode = 0;
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(box[i], c.box[i], 1e-3f) << i;
    }
    // The outer diameter's text always widens toward +x: the value "20" is 1.8 mm.
    CBddCoteDiaExt d(0, 0, 180, 10, 0, CListAsso(), 0, LineTypes::Dimension, 0, 5, 1, 0, 0, 0, 0, 0, 1, "");
    float box[4];
    Empty(box);
    d.UpdateExtents(&engine, box);
    EXPECT_NEAR(box[0], -15 + 1.8f, 1e-3f);
    EXPECT_NEAR(box[2], -10, 1e-3f);
}

TEST_F(DimensionDrawing, ModesChooseTheirRasterOperationAndTheBaseDrawsNothing)
{
    WhiteBackgroundFlag = 1;
    struct Case
    {
        int32_t mode;
        std::vector<std::string> rasterOps;
        bool draws;
    };
    // In GDI numbering 1 is black, 13 copies the pen and 16 is white. The whole list of calls is
    // compared, so an extra or reordered SetROP2 fails. Mode 6 draws without choosing an
    // operation; mode 19 draws nothing, yet Draw still returns 1.
    const Case cases[] = {
        {0, {"SetROP2 13"}, true},
        {2, {"SetROP2 1"}, true},
        {3, {"SetROP2 16", "SetROP2 13"}, true},
        {4, {"SetROP2 1", "SetROP2 1"}, true},
        {5, {"SetROP2 13", "SetROP2 13"}, true},
        {6, {}, true},
        {19, {}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mode);
        CBddCoteDistance e(50, 50, 0, 20, 0, CListAsso(), 0, LineTypes::Dimension, 0, 10, 1, 0, 0, 0, 0, 0, 0, 0, "",
                           0);
        TestSupport::RecordingDC dc;
        ASSERT_EQ(e.Draw(&dc, &engine, c.mode, nullptr), 1);
        std::vector<std::string> ops;
        for (const std::string& call : dc.Calls())
            if (call.rfind("SetROP2", 0) == 0)
                ops.push_back(call);
        EXPECT_EQ(ops, c.rasterOps);
        EXPECT_EQ(!dc.Lines().empty(), c.draws);
    }
    // A selected dimension that is also marked shows only its end marks.
    CBddCoteDistance marked(50, 50, 0, 20, 0, CListAsso(), 0, LineTypes::Dimension, 0, 10, 1, 0, 0, 0, 0, 0, 0, 0, "",
                            0);
    marked.SetMarked(1);
    TestSupport::RecordingDC marks;
    ASSERT_EQ(marked.Draw(&marks, &engine, 4, nullptr), 1);
    EXPECT_FALSE(marks.Lines().empty());
    // The dimension spans 40 mm, which is 400 pixels, so lines all shorter than 20 pixels in x
    // show that the dimension line itself was not drawn.
    for (const auto& l : marks.Lines())
        EXPECT_LT(std::abs(l.x2 - l.x1), 20);
    // The base has the type code of a distance but still draws nothing and returns 0, so drawing
    // follows the C++ class and not the code.
    CBddCote base(des99::kTypeDimDistance);
    TestSupport::RecordingDC dc;
    EXPECT_EQ(base.Draw(&dc, &engine, 0, nullptr), 0);
    EXPECT_TRUE(dc.Calls().empty());
}

TEST_F(DimensionDrawing, AnArrowOfAnotherStyleIsOnlyFoundByItsLeader)
{
    // Leader from (-10, 50) to (-15, 50) on the left of (0, 50).
    CBddCoteFleche e(0, 50, 180, 10, 0, CListAsso(), 0, LineTypes::Dimension, 0, 5, 1, 0, 0, 1, "", 3);
    for (const int32_t mode : {0, 2, 3, 6})
    {
        TestSupport::RecordingDC dc;
        EXPECT_EQ(e.Draw(&dc, &engine, mode, nullptr), 1);
        EXPECT_TRUE(dc.Lines().empty()) << mode;
    }
    auto pick = std::make_unique<CSelect>(10, 25, 10, -1);
    pick->SetEG(&engine);
    // The pick buffer holds device pixels, unlike the window coordinates from World, so the point
    // goes through the engine first. It lies on the leader, between -15 and -10, and is still not
    // picked, while the window that encloses the leader finds the arrow.
    pick->GetPickBuffer()[0] = engine.WorldToDeviceX(-12);
    pick->GetPickBuffer()[1] = engine.WorldToDeviceY(50);
    EXPECT_EQ(e.Draw(nullptr, &engine, 10, pick.get()), 0);
    auto window = World(12, {-20, 40, -5, 60});
    EXPECT_EQ(e.Draw(nullptr, &engine, 12, window.get()), 1);
    EXPECT_EQ(window->GetCount(), 1);
    // Style 1 is drawn and picked on its shaft.
    e.SetArrowStyle(1);
    TestSupport::RecordingDC dc;
    e.Draw(&dc, &engine, 0, nullptr);
    EXPECT_FALSE(dc.Lines().empty());
    // Only x changes, so the pick stays at height 50. The shaft of style 1 reaches across to x =
    // 10, so x = 5 lies on it.
    pick->GetPickBuffer()[0] = engine.WorldToDeviceX(5);
    EXPECT_EQ(e.Draw(nullptr, &engine, 10, pick.get()), 1);
}

TEST_F(DimensionDrawing, PicksAndWindowsFollowTheKind)
{
    // An inner radius is found along the whole diameter in its direction.
    CBddCoteRayInt r(50, 50, 0, 10, 0, CListAsso(), 0, LineTypes::Dimension, 0, 1, 0, 0, 0, 0, 0, 1, "");
    auto pick = std::make_unique<CSelect>(10, 25, 10, -1);
    pick->SetEG(&engine);
    // Direction 0 points toward x = 60, so 43 lies on the far side of the centre. It is found
    // because the pick covers the diameter from 40 to 60.
    pick->GetPickBuffer()[0] = engine.WorldToDeviceX(43);
    pick->GetPickBuffer()[1] = engine.WorldToDeviceY(50);
    EXPECT_EQ(r.Draw(nullptr, &engine, 10, pick.get()), 1);
    EXPECT_EQ(pick->GetCount(), 1);
    // Wholly inside, and the window not wholly holding it.
    EXPECT_EQ(r.Draw(nullptr, &engine, 12, World(12, {30, 40, 70, 60}).get()), 1);
    EXPECT_EQ(r.Draw(nullptr, &engine, 12, World(12, {45, 40, 70, 60}).get()), 0);
    // The same window that mode 12 refuses, because it cuts the diameter at 45, is accepted by
    // mode 13, for which a part inside is enough. The temporary criterion lives until the Draw
    // call's full expression ends, so passing its raw pointer is valid.
    EXPECT_EQ(r.Draw(nullptr, &engine, 13, World(13, {45, 40, 70, 60}).get()), 1);
    EXPECT_EQ(r.Draw(nullptr, &engine, 15, World(15, {40}).get()), 1);
    EXPECT_EQ(r.Draw(nullptr, &engine, 15, World(15, {55}).get()), 0);
}

TEST_F(DimensionDrawing, UserTextsShowTheirVariablesUnlessTheEngineShowsThemRaw)
{
    // A construction dimension shows its text as a screen label: the main text alone.
    CBddCoteDistance e(50, 50, 0, 20, 0, CListAsso(), 0, LineTypes::Construction, 0, 10, 1, 0, 0, 0, 1, 0, 1, 0,
                       "W=%W% &(1+1)&", 0);
    TestSupport::RecordingDC dc;
    e.Draw(&dc, &engine, 0, nullptr);
    ASSERT_EQ(TextOuts(dc).size(), 1u);
    EXPECT_NE(TextOuts(dc)[0].find("W=40 40"), std::string::npos) << TextOuts(dc)[0];

    engine.SetRawTextMode(1);
    // The recorder keeps adding calls, so it must be emptied before each redraw, or the count of
    // one TextOut would include the earlier drawing.
    dc.Clear();
    e.Draw(&dc, &engine, 0, nullptr);
    ASSERT_EQ(TextOuts(dc).size(), 1u);
    EXPECT_NE(TextOuts(dc)[0].find("W=%W% &(1+1)&"), std::string::npos) << TextOuts(dc)[0];
    // The stored text never changes.
    EXPECT_EQ(e.GetText(), "W=%W% &(1+1)&");

    // A dimension without a user text leaves its markers alone; on a cutting line it draws its
    // text with the stroke font, never as a label.
    engine.SetRawTextMode(0);
    // With raw mode off again, the marker can only survive because Option2 is 0. If raw mode were
    // still on, this check would pass without testing that.
    e.SetOption2(0);
    dc.Clear();
    e.Draw(&dc, &engine, 0, nullptr);
    ASSERT_EQ(TextOuts(dc).size(), 1u);
    EXPECT_NE(TextOuts(dc)[0].find("%W%"), std::string::npos);
    e.SetLineType(LineTypes::Cut);
    dc.Clear();
    e.Draw(&dc, &engine, 0, nullptr);
    EXPECT_TRUE(TextOuts(dc).empty());
}
