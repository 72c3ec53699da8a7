#include <Database/CBddSeg.h>
#include "RecordBytes.h"

#include <Database/CBdd.h>
#include <Database/CPerfo.h>
#include <Database/RecordReader.h>
#include <Des99Format/Des99Format.h>
#include <Framework/CMemFile.h>

#include <gtest/gtest.h>

#include <cfloat>

namespace
{
// A point's common items: x 1.5, y -2, angle 90, radius 10, line type 6, layer 3, group 7, angle
// locked; its record body is everything after the 5 bytes of tag 1 and the type.
const char* const kPointRecord = "01 02 00 00 00 "
                                 "02 00 00 c0 3f 03 00 00 00 c0 04 00 00 b4 42 05 00 00 20 41 "
                                 "96 06 97 03 98 07 99 01";

void FillPoint(CBdd& e)
{
    e.SetX(1.5f);
    e.SetY(-2.0f);
    e.SetAngle(90.0f);
    e.SetRadius(10.0f);
    e.SetLineType(LineTypes::Crease);
    e.SetLayer(3);
    e.SetGroup(7);
    e.SetLocks(des99::kLockAngle);
}

// Reads a record body held in bytes (from just after the type code) into e.
int32_t ReadBody(CBdd& e, const std::vector<uint8_t>& body, int32_t mode, uint32_t end, PendingAssociations& pending)
{
    CMemFile file(body);
    return e.ReadWriteDes(&file, mode, end, &pending);
}

std::vector<uint8_t> BodyOf(const std::vector<uint8_t>& record)
{
    return std::vector<uint8_t>(record.begin() + 5, record.end());
}

TEST(EntityRecord, CommonItemsAreWrittenInTheirOrder)
{
    CBdd e(des99::kTypePoint);
    FillPoint(e);
    CMemFile file;
    ASSERT_EQ(e.ReadWriteDes(&file, 1, 0, nullptr), 0);
    EXPECT_EQ(ToHex(file.GetBytes()), ToHex(HexBytes(kPointRecord)));

    CBdd target(2);
    target.SetNumber(3);
    e.SetAssoTarget(5, &target);
    CMemFile withAsso;
    ASSERT_EQ(e.ReadWriteDes(&withAsso, 1, 0, nullptr), 0);
    EXPECT_EQ(ToHex(withAsso.GetBytes()),
              ToHex(HexBytes(std::string(kPointRecord) + " c8 09 00 00 00 01 00 00 00 05 03 00 00 00")));
    EXPECT_EQ(e.ReadWriteDes(nullptr, 1, 0, nullptr), 166);
}

TEST(EntityRecord, ReadingSetsTheEntityThroughItsSetters)
{
    CBdd target(2);
    target.SetNumber(3);
    CBdd e(des99::kTypePoint);
    FillPoint(e);
    e.SetAssoTarget(5, &target);
    CMemFile file;
    ASSERT_EQ(e.ReadWriteDes(&file, 1, 0, nullptr), 0);
    const std::vector<uint8_t> body = BodyOf(file.GetBytes());

    for (int32_t mode : {0, 2})
    {
        CBdd read(des99::kTypePoint);
        PendingAssociations pending;
        ASSERT_EQ(ReadBody(read, body, mode, static_cast<uint32_t>(body.size()), pending), 0);
        EXPECT_EQ(read.GetX(), 1.5f);
        EXPECT_EQ(read.GetY(), -2.0f);
        EXPECT_EQ(read.GetAngle(), 90.0f);
        EXPECT_EQ(read.GetRadius(), 10.0f);
        EXPECT_EQ(read.GetLineType(), LineTypes::Crease);
        EXPECT_EQ(read.GetLayer(), 3);
        EXPECT_EQ(read.GetGroup(), 7);
        EXPECT_EQ(read.GetLocks(), des99::kLockAngle);
        // The list waits for the database to resolve the pending items.
        EXPECT_EQ(read.GetAssoList().GetCount(), 0);
        ASSERT_EQ(pending.size(), 1u);
        EXPECT_EQ(pending[0]->GetOwner(), &read);
        EXPECT_EQ(pending[0]->GetTargetNumber(), 3);
    }
}

TEST(EntityRecord, TagsTheClassDoesNotReadAreSkippedByTheirWidth)
{
    // Tag 60 with 4 bytes, 120 with 2, 180 with 1, 230 with 3, 230 with none, 0 with 4, then x;
    // any misframing would read x from the wrong bytes or run into the end.
    const std::vector<uint8_t> body =
        HexBytes("3c 02 02 02 02 78 02 02 b4 02 e6 03 00 00 00 02 02 02 e6 00 00 00 00 00 02 02 02 02 "
                 "02 00 00 80 40");
    CBdd e(2);
    PendingAssociations pending;
    CMemFile file(body);
    ASSERT_EQ(e.ReadWriteDes(&file, 0, static_cast<uint32_t>(body.size()), &pending), 0);
    EXPECT_EQ(e.GetX(), 4.0f);
    EXPECT_EQ(file.GetPosition(), body.size());
}

TEST(EntityRecord, EveryCutInsideTheRecordGives165)
{
    const std::vector<uint8_t> body =
        BodyOf(HexBytes(std::string(kPointRecord) + " c8 09 00 00 00 01 00 00 00 05 03 00 00 00"
                                                    " e6 02 00 00 00 aa bb aa aa 47 01 00 00 00"));
    const uint32_t end = static_cast<uint32_t>(body.size());
    for (std::size_t cut = 0; cut < body.size(); ++cut)
    {
        CBdd e(2);
        PendingAssociations pending;
        const std::vector<uint8_t> cutBody(body.begin(), body.begin() + cut);
        EXPECT_EQ(ReadBody(e, cutBody, 0, end, pending), 165) << "cut at " << cut;
    }
    CBdd e(2);
    PendingAssociations pending;
    EXPECT_EQ(ReadBody(e, body, 0, end, pending), 0);
}

TEST(EntityRecord, AValueReachingPastTheRecordEndIsDamage)
{
    // The file goes on, but the record ends inside x's value, or inside a skipped item.
    const std::vector<uint8_t> body = HexBytes("02 00 00 80 40 e6 04 00 00 00 01 02 03 04 05");
    CBdd e(2);
    PendingAssociations pending;
    EXPECT_EQ(ReadBody(e, body, 0, 3, pending), 165);
    EXPECT_EQ(ReadBody(e, body, 0, 12, pending), 165);
    EXPECT_EQ(ReadBody(e, body, 0, 14, pending), 0);
    // A stored length with its top bit set is not a way back or a way past the file.
    EXPECT_EQ(ReadBody(e, HexBytes("e6 ff ff ff ff 02 00 00 80 40"), 2, 10, pending), 165);
}

TEST(EntityRecord, ArgumentsAndEndPositionByMode)
{
    const std::vector<uint8_t> body = HexBytes("02 00 00 80 40");
    CBdd e(2);
    PendingAssociations pending;
    CMemFile file(body);
    EXPECT_EQ(e.ReadWriteDes(nullptr, 0, 5, &pending), 166);
    EXPECT_EQ(e.ReadWriteDes(&file, 0, 5, nullptr), 166);
    EXPECT_EQ(e.ReadWriteDes(&file, 0, 0, &pending), 166);
    EXPECT_EQ(e.ReadWriteDes(&file, 2, 0, &pending), 0);
    EXPECT_EQ(e.GetX(), 0.0f);
    EXPECT_EQ(file.GetPosition(), 0u);
}

TEST(EntityRecord, LocksReadAfterTheGeometryDoNotStopIt)
{
    // 153 first locks the angle for what follows; in the written order it comes last.
    CBdd e(2);
    PendingAssociations pending;
    EXPECT_EQ(ReadBody(e, HexBytes("04 00 00 b4 42 99 03"), 0, 7, pending), 0);
    EXPECT_EQ(e.GetAngle(), 90.0f);
    EXPECT_EQ(e.GetLocks(), 3);
    CBdd locked(2);
    EXPECT_EQ(ReadBody(locked, HexBytes("99 01 04 00 00 b4 42"), 0, 7, pending), 0);
    EXPECT_EQ(locked.GetAngle(), 0.0f);
}

TEST(EntityRecord, RadiusOfFloatMaximumThenLineTypeAsRead)
{
    // Tag 5 makes the entity infinite, tag 150 decides again: CUT makes it finite.
    CBdd e(1);
    PendingAssociations pending;
    EXPECT_EQ(ReadBody(e, HexBytes("05 ff ff 7f 7f"), 0, 5, pending), 0);
    EXPECT_EQ(e.GetRadius(), FLT_MAX);
    EXPECT_EQ(e.IsFinite(), 0);
    EXPECT_EQ(ReadBody(e, HexBytes("96 01"), 0, 2, pending), 0);
    EXPECT_EQ(e.IsFinite(), 1);
}

TEST(PerforationRecord, IsTwelveBytesAndReplacesTheDefaultPattern)
{
    CPerfo pattern(3, 2);
    CMemFile file;
    ASSERT_EQ(pattern.ReadWriteDes(&file, 1), 0);
    EXPECT_EQ(ToHex(file.GetBytes()), "aa aa 47 03 00 00 00 48 02 00 00 00");

    // The perforated line type gives the default first, the record's tag 170 replaces it.
    CBddSeg e;
    PendingAssociations pending;
    const std::vector<uint8_t> body = HexBytes("96 04 aa aa 00 07 00 00 00 00 fe ff ff ff 02 00 00 80 40");
    ASSERT_EQ(ReadBody(e, body, 0, static_cast<uint32_t>(body.size()), pending), 0);
    ASSERT_NE(e.GetPerfo(), nullptr);
    EXPECT_EQ(e.GetPerfo()->GetSkip(), 7);
    EXPECT_EQ(e.GetPerfo()->GetCut(), -2);
    EXPECT_EQ(e.GetX(), 4.0f);

    // Written back: the common items, then the pattern.
    CMemFile out;
    ASSERT_EQ(e.ReadWriteDes(&out, 1, 0, nullptr), 0);
    const std::vector<uint8_t>& bytes = out.GetBytes();
    ASSERT_GE(bytes.size(), 12u);
    EXPECT_EQ(ToHex(std::vector<uint8_t>(bytes.end() - 12, bytes.end())), "aa aa 47 07 00 00 00 48 fe ff ff ff");

    // A class without a pattern passes the record over by the width rule.
    CBdd plain(2);
    ASSERT_EQ(ReadBody(plain, body, 0, static_cast<uint32_t>(body.size()), pending), 0);
    EXPECT_EQ(plain.GetPerfo(), nullptr);
    EXPECT_EQ(plain.GetX(), 4.0f);
}

TEST(PerforationRecord, CutRecordGives165AndKeepsThePattern)
{
    const std::vector<uint8_t> full = HexBytes("aa 47 07 00 00 00 48 fe ff ff ff");
    for (std::size_t cut = 0; cut < full.size(); ++cut)
    {
        CPerfo pattern(1, 1);
        CMemFile file(std::vector<uint8_t>(full.begin(), full.begin() + cut));
        EXPECT_EQ(pattern.ReadWriteDes(&file, 0), 165) << cut;
        EXPECT_EQ(pattern.GetSkip(), 1);
    }
    CPerfo pattern;
    CMemFile file(full);
    EXPECT_EQ(pattern.ReadWriteDes(&file, 2, 6), 165); // bounded by the record's end
    EXPECT_EQ(pattern.ReadWriteDes(nullptr, 0), 166);
}
} // namespace
