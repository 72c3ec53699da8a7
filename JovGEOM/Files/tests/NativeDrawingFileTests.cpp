/*
 * Writes small drawings, then compares their bytes, damages them or reads them back. BodyBytes and
 * ReadBody work on a bare body in memory and expose the result code of ReadWriteDes, while Save,
 * Load and CFicDes99 add the container, the message boxes and the companion files. Mode 1 writes,
 * mode 0 reads through the table and mode 2 is the tolerant read. Damaged input is either a good
 * body with a few bytes patched or a body put together by BodyBuilder. Tests that patch a body
 * follow its own offsets, from tag 90 to tag 95 to the table, so a header of another length does
 * not upset them.
 */
#include <NativeDrawingFixture.h>

#include <Database/RecordWriter.h>
#include <Framework/CMemFile.h>
#include <Database/JovGroup.h>
#include <Database/JovLayer.h>
#include <Services/LanguageLibrary.h>

#include <gmock/gmock.h>
#include <TestSupport/DynamicType.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace
{
// Copies with memcpy because the fields follow one-byte tags and are seldom aligned. The bytes are
// taken in the machine's order, which matches the file on a little-endian machine. The caller must
// make sure that at + 4 is within the vector; nothing is checked here.
uint32_t U32At(const std::vector<uint8_t>& bytes, std::size_t at)
{
    uint32_t v = 0;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
}

// The signed twin of U32At, for record types, with the same need for four bytes at the offset.
int32_t I32At(const std::vector<uint8_t>& bytes, std::size_t at)
{
    int32_t v = 0;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
}

// Overwrites four bytes in place and never grows the vector, so the offsets of everything behind
// the patch stay true.
void PutU32(std::vector<uint8_t>& bytes, std::size_t at, uint32_t v) { std::memcpy(bytes.data() + at, &v, 4); }

// The body of a drawing written to memory (no container).
std::vector<uint8_t> BodyBytes(CSuperBase& db, int32_t saveStamp = 0)
{
    CMemFile file;
    // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function returning
    // bytes cannot do. After a failed write the caller still gets whatever was written.
    EXPECT_EQ(db.ReadWriteDes(&file, 1, 0, saveStamp), 0);
    return file.GetBytes();
}

// Returns the code as it comes: 0 for success, otherwise a number such as 165 or 167, which is
// also the number of the message text that Load shows. An exception from the read passes through
// to the test.
int32_t ReadBody(CSuperBase& db, const std::vector<uint8_t>& bytes, int32_t mode)
{
    CMemFile file(bytes);
    return db.ReadWriteDes(&file, mode, 0, 0);
}

// A segment that cannot write its record.
class UnwritableSegment : public CBddSeg
{
public:
    int32_t ReadWriteDes(CFile* file, int32_t mode, uint32_t end, PendingAssociations* pending) override
    {
        if (mode == 1)
        {
            // The record is written whole before the failure is returned, so the save fails with
            // bytes already in its output, not before it has begun.
            CBddSeg::ReadWriteDes(file, mode, end, pending);
            return des99::kResultShortRead;
        }
        return CBddSeg::ReadWriteDes(file, mode, end, pending);
    }
};

class NativeDrawingRoundTrip : public NativeDrawingTest, public ::testing::WithParamInterface<EntityTypeCode>
{
};
} // namespace

// Every class comes back as itself, record for record.
TEST_P(NativeDrawingRoundTrip, EntityComesBackWithTheSameRecord)
{
    const EntityTypeCode type = GetParam();
    CSuperBase db;
    db.AddEntity(SampleEntity(type).release());
    const std::string path = PathOf("one.des");
    ASSERT_EQ(Save(db, path), 1);

    CSuperBase back;
    ASSERT_EQ(Load(back, path), CFicDes99::ReadComplete);
    ASSERT_EQ(back.GetCount(), 1);
    CBdd* read = back.GetEntityAt(1);
    EXPECT_EQ(read->GetType(), type);
    // The type code alone could match while another C++ class was built, so the dynamic class is
    // compared as well.
    EXPECT_EQ(DynamicType(*read), DynamicType(*db.GetEntityAt(1)));
    EXPECT_EQ(Written(*read), Written(*db.GetEntityAt(1)));
    if (type == des99::kTypeRegisterMark)
    {
        // A register mark has no fields of its own: the record is the tag byte 1 and the type as
        // four bytes, low byte first, 0x48 being 72.
        EXPECT_EQ(Written(*read), "01 48 00 00 00");
    }
}

// Test names may hold only letters, digits and underscores, so the type number is given a word in
// front, as in "type72".
INSTANTIATE_TEST_SUITE_P(EveryRecordClass, NativeDrawingRoundTrip, ::testing::ValuesIn(RecordTypes()),
                         [](const auto& info) { return "type" + std::to_string(info.param); });

TEST_F(NativeDrawingTest, DrawingWrittenReadAndWrittenAgainGivesTheSameBytes)
{
    CSuperBase db;
    // The literal is split because a hex escape takes in all hex digits that follow: written in
    // one piece, the "c" of "coupe" would be read as part of \xA9.
    db.AddGroup(1, "D\xC3\xA9"
                   "coupe");
    db.AddLayer(2, "Rainage");
    for (EntityTypeCode type : RecordTypes())
        db.AddEntity(SampleEntity(type).release());
    const std::string first = PathOf("first.des");
    ASSERT_EQ(Save(db, first), 1);

    CSuperBase back;
    ASSERT_EQ(Load(back, first), CFicDes99::ReadComplete);
    EXPECT_EQ(back.GetCount(), db.GetCount());
    ASSERT_GE(back.GetGroupCount(), 1);
    EXPECT_EQ(back.GetGroupAt(0)->GetName(), "D\xC3\xA9"
                                             "coupe");
    EXPECT_EQ(back.GetLayerAt(0)->GetName(), "Rainage");
    const std::string second = PathOf("second.des");
    ASSERT_EQ(Save(back, second, 0), 1);
    // Compared as hex text so that a failure prints readable bytes.
    EXPECT_EQ(ToHex(FileBytes(second)), ToHex(FileBytes(first)));
}

TEST_F(NativeDrawingTest, EmptyDrawingHasTheBlockAndATableOfTwo)
{
    CSuperBase db;
    const std::vector<uint8_t> body = BodyBytes(db);
    // Tag 90 names the tag 95 byte, tag 95 the table, whose last pair names itself.
    const uint32_t tag95 = U32At(body, 1);
    // Checked before the offset is used as an index; a wrong offset would otherwise read outside
    // the vector instead of failing the test.
    ASSERT_LT(tag95 + 5, body.size());
    EXPECT_EQ(body[tag95], des99::kTagTableOffset);
    const uint32_t table = U32At(body, tag95 + 1);
    // The block between tag 95 and the table: record tag 01, type 88 13 00 00 (0x1388, 5000), then
    // two counts of zero, for groups and layers. That makes 13 bytes.
    EXPECT_EQ(ToHex({body.begin() + tag95 + 5, body.begin() + table}), "01 88 13 00 00 00 00 00 00 00 00 00 00");
    EXPECT_EQ(body[table], 255);
    // The count takes in the closing pair, so a drawing without entities has two: the block and
    // the table itself.
    EXPECT_EQ(U32At(body, table + 1), 2u);
    EXPECT_EQ(I32At(body, table + 5), 5000);
    EXPECT_EQ(U32At(body, table + 9), tag95 + 5);
    EXPECT_EQ(I32At(body, table + 13), 0);
    EXPECT_EQ(U32At(body, table + 17), table);
    // One tag byte, four bytes of count and two pairs of eight bytes: 1 + 4 + 16 = 21. Nothing
    // follows the table.
    EXPECT_EQ(body.size(), table + 21u);
}

TEST_F(NativeDrawingTest, HeaderStampsRevisionAndTakesNamesFromTheSettings)
{
    profile.WriteProfileString("Preferences", "societe", "Cartonnerie");
    profile.WriteProfileString("Preferences", "utilisateur", "Zo\xC3\xA9");
    CSuperBase db;
    std::time_t created, modified, fileDate;
    std::string company, user, comment;
    int32_t revision = 0;
    db.GetHeader(created, modified, fileDate, company, user, comment, revision);
    // SetHeader takes all the fields at once, so the ones that are not under test are fetched
    // first and handed back as they were.
    db.SetHeader(created, modified, fileDate, company, user, "note", 4);
    BodyBytes(db, 1);
    BodyBytes(db, 1);
    // Starting from revision 4, the two writes with stamp 1 raise it to 5 and 6; this one has
    // stamp 0 and leaves it at 6. The stamp changes the drawing in memory, not just the bytes
    // written.
    const std::vector<uint8_t> body = BodyBytes(db, 0);

    CSuperBase back;
    ASSERT_EQ(ReadBody(back, body, 0), 0);
    back.GetHeader(created, modified, fileDate, company, user, comment, revision);
    EXPECT_EQ(revision, 6);
    EXPECT_EQ(company, "Cartonnerie");
    EXPECT_EQ(user, "Zo\xC3\xA9");
    EXPECT_EQ(comment, "note");
}

// A group byte is kept modulo 32 with its sign; a layer byte as it is.
TEST_F(NativeDrawingTest, GroupIdentifiersAreReducedLayersKept)
{
    CSuperBase db;
    db.AddGroup(40, "a");
    db.AddGroup(0xF0, "b");
    db.AddLayer(40, "c");
    CSuperBase back;
    ASSERT_EQ(ReadBody(back, BodyBytes(db), 0), 0);
    ASSERT_EQ(back.GetGroupCount(), 2);
    // 40 modulo 32 is 8. As a signed byte 0xF0 is -16, whose remainder by 32 is again -16, so it
    // comes back as 0xF0.
    EXPECT_EQ(back.GetGroupAt(0)->GetId(), 8);
    EXPECT_EQ(back.GetGroupAt(1)->GetId(), 0xF0);
    EXPECT_EQ(back.GetLayerAt(0)->GetId(), 40);
}

// Associations find their targets by record number, also when the target has none itself, and
// those whose target is erased or in another drawing are not written; the drawing keeps them all.
TEST_F(NativeDrawingTest, AssociationsAreLinkedByRecordNumber)
{
    CSuperBase db;
    auto* a = new CBddSeg();
    auto* erased = new CBddSeg();
    auto* b = new CBddSeg();
    auto* plain = new CBddArc();
    db.AddEntity(a);
    db.AddEntity(erased);
    db.AddEntity(b);
    db.AddEntity(plain);
    a->GetAssoList().Add(1, b);
    b->GetAssoList().Add(2, a);
    a->GetAssoList().Add(3, plain); // one way
    a->GetAssoList().Add(4, erased);
    b->GetAssoList().Add(5, b); // itself
    CSuperBase other;
    for (int i = 0; i < 4; ++i)
        other.AddEntity(new CBddPoint());
    a->GetAssoList().Add(6, other.GetEntityAt(2)); // another drawing's number 4 would name b
    // Erased after the associations are made, so a still holds a pointer to it when the save
    // begins.
    erased->SetErased(1, 0);
    const std::string path = PathOf("asso.des");
    ASSERT_EQ(Save(db, path), 1);
    // Kinds 1, 3, 4 and 6 are all still in memory: the save leaves associations out of the file
    // without taking them out of the drawing.
    EXPECT_EQ(a->GetAssoList().GetCount(), 4);

    CSuperBase back;
    ASSERT_EQ(Load(back, path), CFicDes99::ReadComplete);
    ASSERT_EQ(back.GetCount(), 3);
    CBdd* a2 = back.GetEntityAt(1);
    CBdd* b2 = back.GetEntityAt(2);
    CBdd* plain2 = back.GetEntityAt(3);
    // Kinds 1 and 3 remain. Kind 4 pointed to the erased segment and kind 6 to the other drawing.
    ASSERT_EQ(a2->GetAssoList().GetCount(), 2);
    EXPECT_EQ(a2->GetAssoList().GetTargetAt(1), b2);
    EXPECT_EQ(a2->GetAssoList().GetKindAt(2), 3);
    EXPECT_EQ(a2->GetAssoList().GetTargetAt(2), plain2);
    // Just kind 2 comes back; the association of b with itself does not.
    ASSERT_EQ(b2->GetAssoList().GetCount(), 1);
    EXPECT_EQ(b2->GetAssoList().GetTargetAt(1), a2);
    EXPECT_EQ(plain2->GetAssoList().GetCount(), 0);
}

// An entity's record number is its place in the table plus 2: the block has place 0, so the first
// entity, at place 1, gets 3. The erased point takes no number, and the keys 1, 3 and 4 become 3,
// 4 and 5 without a gap.
TEST_F(NativeDrawingTest, RenumberingGivesKeptEntitiesNumbersFromThree)
{
    CSuperBase db;
    for (int i = 0; i < 4; ++i)
        db.AddEntity(new CBddPoint());
    db.GetEntityAt(2)->SetErased(1, 0);
    CFicDes99 file(PathOf("n.des"), &db);
    EXPECT_EQ(file.PrepareSave(1, 0, 0), 1);
    EXPECT_EQ(db.GetEntityAt(1)->GetNumber(), 3);
    EXPECT_EQ(db.GetEntityAt(3)->GetNumber(), 4);
    EXPECT_EQ(db.GetEntityAt(4)->GetNumber(), 5);
}

// The clean-up and duplicate steps run when asked, never for the work and autosave files.
TEST_F(NativeDrawingTest, PrepareSaveRunsItsStepsExceptForWorkFiles)
{
    std::vector<std::string> ran;
    CFicDes99::SetCleanUpStep([&](CSuperBase&) { ran.push_back("clean"); });
    CFicDes99::SetDuplicatesStep([&](CSuperBase&, double tolerance) { ran.push_back(std::to_string(tolerance)); });
    profile.WriteProfileString("Preferences", "PRECPTINT", "0.25mm");
    CSuperBase db;
    for (const char* name : {"x.des", "$tempo.des", "!tempo.des"})
        CFicDes99(PathOf(name), &db).PrepareSave(1, 1, 1);
    CFicDes99(PathOf("y.des"), &db).PrepareSave(1, 0, 0);
    // The steps are shared by all CFicDes99 objects and these lambdas refer to the local vector,
    // so they must be taken out before the test ends; a later save would otherwise write to a
    // vector that is gone.
    CFicDes99::SetCleanUpStep(nullptr);
    CFicDes99::SetDuplicatesStep(nullptr);
    // Of the four calls just the one for x.des runs the steps, clean-up first. The setting
    // "0.25mm" reaches the duplicates step as the number 0.25, which to_string prints with six
    // decimals.
    EXPECT_THAT(ran, ::testing::ElementsAre("clean", "0.250000"));
}

TEST_F(NativeDrawingTest, ContainerCarriesWindowAndMatrices)
{
    CSuperBase db;
    db.AddEntity(new CBddPoint());
    double view[16], second[16];
    for (int i = 0; i < 16; ++i)
    {
        view[i] = i * 0.5;
        second[i] = -i;
    }
    const std::string with = PathOf("with.des3");
    const std::string without = PathOf("without.des");
    CFicDes99 w1(with, &db);
    w1.SetViewWindow(-1, -2, 3, 4);
    w1.SetTransforms(view, second);
    ASSERT_EQ(w1.Write(0, 0), 1);
    ASSERT_EQ(CFicDes99(without, &db).Write(0, 0), 1);
    const std::vector<uint8_t> a = FileBytes(with), b = FileBytes(without);
    EXPECT_EQ(a[des99::kMarkerOffset], des99::kMarkerMatrices);
    EXPECT_EQ(b[des99::kMarkerOffset], des99::kMarkerNoMatrices);
    // Both files hold the same drawing, so the matrices are the whole difference in size.
    EXPECT_EQ(a.size(), b.size() + des99::kMatricesSize);
    // The stored length counts the whole file, container included, not the body alone.
    EXPECT_EQ(U32At(a, des99::kStoredLengthOffset), a.size());
    EXPECT_EQ(a[des99::kBodyOffsetWithMatrices], des99::kTagHeaderOffset);

    CSuperBase back;
    CFicDes99 r(with, &back);
    ASSERT_EQ(r.Read(0), CFicDes99::ReadComplete);
    EXPECT_EQ(r.HasTransforms(), 1);
    EXPECT_EQ(r.GetViewWindow()[3], 4.0f);
    // The last element of each row or matrix shows that nothing was cut short or shifted: 15 * 0.5
    // = 7.5, and the second matrix holds -i, so element 3 is -3.
    EXPECT_EQ(r.GetViewMatrix()[15], 7.5);
    EXPECT_EQ(r.GetSecondMatrix()[3], -3.0);
    EXPECT_EQ(back.GetCount(), 1);
}

TEST_F(NativeDrawingTest, ForeignFilesAreNotNative)
{
    CSuperBase db;
    const std::string good = PathOf("good.des");
    ASSERT_EQ(CFicDes99(good, &db).Write(0, 0), 1);
    std::vector<uint8_t> bytes = FileBytes(good);
    EXPECT_EQ(CFicDes99(good, &db).IsDes99File(), 1);

    const std::string shortFile = PathOf("short.des");
    // 184 bytes end before the body, which starts at 206, yet still take in the accented letter at
    // 144 + 34 = 178 that the second file changes.
    WriteFileBytes(shortFile, std::vector<uint8_t>(bytes.begin(), bytes.begin() + 184));
    bytes[144 + 34] = 'e'; // the first accented letter, unaccented
    const std::string plain = PathOf("plain.des");
    WriteFileBytes(plain, bytes);
    for (const std::string& path : {shortFile, plain})
    {
        SCOPED_TRACE(path);
        boxes.boxes.clear();
        EXPECT_EQ(CFicDes99(path, &db).IsDes99File(), 0);
        EXPECT_EQ(Load(db, path), CFicDes99::ReadFailed);
        // IsDes99File answers without a message; the single box comes from Load.
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_NE(boxes.boxes[0].text.find(LanguageLibrary::GetText(163)), std::string::npos);
    }
}

TEST_F(NativeDrawingTest, MissingFileIsReportedExceptTheAutosave)
{
    CSuperBase db;
    const std::string missing = PathOf("nowhere.des");
    EXPECT_EQ(Load(db, missing), CFicDes99::ReadFailed);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text,
              LanguageLibrary::GetText(155) + "\n" + LanguageLibrary::GetText(203) + "\n" + missing);
    boxes.boxes.clear();
    EXPECT_EQ(Load(db, PathOf("!tempo.des")), CFicDes99::ReadFailed);
    EXPECT_EQ(Load(db, PathOf("!tempo.des.bak")), CFicDes99::ReadFailed);
    // Two loads, one box: the silence goes with the name "!tempo.des" itself, not with names that
    // merely begin with it.
    EXPECT_EQ(boxes.boxes.size(), 1u);
}

// A stored length of 0 (a write cut in the body) asks for the tolerant read; messages off read
// tolerantly without asking. Either way the answer says the read was partial.
TEST_F(NativeDrawingTest, WrongStoredLengthReadsTolerantly)
{
    CSuperBase db;
    db.AddGroup(3, "Pli");
    for (EntityTypeCode type : RecordTypes())
        db.AddEntity(SampleEntity(type).release());
    // The first entity points to the last, so the target has not been read yet when the
    // association is met and has to be linked afterwards.
    db.GetEntityAt(1)->GetAssoList().Add(1, db.GetEntityAt(db.GetCount()));
    const std::string path = PathOf("cut.des");
    ASSERT_EQ(Save(db, path), 1);
    std::vector<uint8_t> bytes = FileBytes(path);
    PutU32(bytes, des99::kStoredLengthOffset, 0);
    WriteFileBytes(path, bytes);

    for (int32_t show : {1, 0})
    {
        SCOPED_TRACE(show);
        boxes.boxes.clear();
        CSuperBase back;
        CFicDes99 file(path, &back);
        file.SetShowErrors(show);
        EXPECT_EQ(file.Read(0), CFicDes99::ReadPartial);
        int asked = 0;
        for (const MessageBoxRequest& box : boxes.boxes)
            asked += box.text.find(LanguageLibrary::GetText(164)) != std::string::npos;
        // With messages on, the question is put once; with messages off, never. The count is
        // therefore equal to the flag.
        EXPECT_EQ(asked, show);
        // Every class, the NURBS curve and the structure records included, and the block.
        ASSERT_EQ(back.GetCount(), db.GetCount());
        EXPECT_EQ(back.GetGroupAt(0)->GetName(), "Pli");
        for (int32_t key = 1; key <= db.GetCount(); ++key)
            EXPECT_EQ(Written(*back.GetEntityAt(key)), Written(*db.GetEntityAt(key))) << key;
    }
    // Declined: nothing is read.
    TestSupport::MessageRecorder no(IDNO);
    CSuperBase declined;
    EXPECT_EQ(Load(declined, path), CFicDes99::ReadFailed);
    EXPECT_EQ(declined.GetCount(), 0);
}

// Damage gives its code; a read through the table that fails empties the drawing and offers the
// tolerant read.
TEST_F(NativeDrawingTest, DamagedBodiesGiveTheirCodes)
{
    CSuperBase db;
    db.AddEntity(new CBddSeg());
    db.AddEntity(new CBddArc());
    const std::vector<uint8_t> body = BodyBytes(db);
    // Offset 1 holds the place of tag 95, and the four bytes behind that tag hold the place of the
    // table.
    const uint32_t table = U32At(body, U32At(body, 1) + 1);
    // The pairs start 5 bytes into the table and take 8 bytes each, type then offset. Pair 0 is
    // the block, 1 the segment and 2 the arc, so the arc's offset stands at table + 5 + 16 + 4.
    const uint32_t arcAt = U32At(body, table + 5 + 8 * 2 + 4);

    struct Case
    {
        const char* name;
        std::vector<uint8_t> bytes;
        int32_t mode;
        int32_t code;
    };
    std::vector<Case> cases;
    // Seven bytes keep the arc's tag and type (5 bytes) and break off inside its first field. The
    // table, which follows the records, is gone as well, so both modes meet the end of the file.
    cases.push_back({"truncated", {body.begin(), body.begin() + arcAt + 7}, 0, 165});
    cases.push_back({"truncated tolerant", {body.begin(), body.begin() + arcAt + 7}, 2, 165});
    std::vector<uint8_t> wrongType = body;
    PutU32(wrongType, table + 5 + 8 * 2, 1); // the arc's pair says segment
    cases.push_back({"wrong table type", wrongType, 0, 167});
    std::vector<uint8_t> noTable = body;
    noTable[table] = 254;
    cases.push_back({"no table byte", noTable, 0, 165});
    std::vector<uint8_t> hugeCount = body;
    // At eight bytes a pair this count needs 0x200000000 bytes, which wraps to 0 in 32 bits: a
    // size worked out in 32 bits would seem to fit.
    PutU32(hugeCount, table + 1, 0x40000000);
    cases.push_back({"table count past the file", hugeCount, 0, 165});
    std::vector<uint8_t> pastEnd = body;
    // Far past the end but still positive as a signed 32-bit number, so a test for negative
    // offsets would not catch it.
    PutU32(pastEnd, table + 5 + 8 * 2 + 4, 0x7FFFFFF0);
    cases.push_back({"record offset past the file", pastEnd, 0, 165});
    std::vector<uint8_t> stray = body;
    stray[U32At(body, 1) + 5] = 7; // where the block should open
    cases.push_back({"stray byte opening a record", stray, 2, 167});
    std::vector<uint8_t> noBlockNames = body;
    // The first 5 skips tag 95 and its offset to reach the block, the second skips the block's tag
    // and type to reach the group count.
    PutU32(noBlockNames, U32At(body, 1) + 5 + 5, 1000);
    cases.push_back({"group count past the block", noBlockNames, 0, 165});
    cases.push_back({"tolerant group count", noBlockNames, 2, 165});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CSuperBase back;
        EXPECT_EQ(ReadBody(back, c.bytes, c.mode), c.code);
    }
    // A null file has a code of its own, 166, and is not an exception.
    EXPECT_EQ(db.ReadWriteDes(nullptr, 0, 0, 0), 166);
}

TEST_F(NativeDrawingTest, DateOutOfRangeFailsTheRead)
{
    CSuperBase db;
    db.AddEntity(new CBddSeg());
    const std::string path = PathOf("date.des");
    ASSERT_EQ(Save(db, path), 1);
    std::vector<uint8_t> bytes = FileBytes(path);
    // The month of the creation date (tag 203): the header section starts at offset 206.
    std::size_t at = 206;
    // Steps from tag to tag: below 100 a tag has a four-byte value, 5 bytes in all; from 100 up a
    // length follows the tag, then that many bytes. A date has no length, so the walk must stop at
    // it and cannot step over it.
    while (bytes[at] != des99::kTagCreated)
        at += bytes[at] < 100 ? 5 : 5 + U32At(bytes, at + 1);
    // Skips the tag (1 byte) and the day (4 bytes) to reach the month.
    PutU32(bytes, at + 1 + 4, 13);
    WriteFileBytes(path, bytes);
    CSuperBase back;
    // The bare body lets the exception out, whereas Load turns it into ReadFailed and leaves no
    // entity behind, even though this same drawing was used for the read that threw.
    EXPECT_THROW(ReadBody(back, {bytes.begin() + 206, bytes.end()}, 0), std::range_error);
    EXPECT_EQ(Load(back, path), CFicDes99::ReadFailed);
    EXPECT_EQ(back.GetCount(), 0);
}

// A record that cannot be written fails the save and the target keeps its old contents.
TEST_F(NativeDrawingTest, FailedWriteLeavesTheTargetAndItsCompanions)
{
    // Two dots in the name show that just the last extension is replaced: the companions are
    // a.b.txt and so on, not a.txt.
    const std::string path = PathOf("a.b.des");
    CSuperBase good;
    good.AddEntity(new CBddPoint());
    ASSERT_EQ(Save(good, path), 1);
    const std::vector<uint8_t> before = FileBytes(path);
    for (const char* ext : {".txt", ".prf", ".pon"})
        WriteFileBytes(PathOf(std::string("a.b") + ext), {1});

    CSuperBase bad;
    bad.AddEntity(new CBddPoint());
    bad.AddEntity(new UnwritableSegment());
    EXPECT_EQ(Save(bad, path), 0);
    EXPECT_EQ(FileBytes(path), before);
    EXPECT_TRUE(std::filesystem::exists(PathOf("a.b.txt")));
    // Counts the names that begin with the target's, so a temporary file left beside it under a
    // longer name would make this 2.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        files += entry.path().filename().string().rfind("a.b.des", 0) == 0;
    EXPECT_EQ(files, 1);

    // The companions survive a failed save and go with a successful one.
    ASSERT_EQ(Save(good, path), 1);
    for (const char* ext : {".txt", ".prf", ".pon"})
        EXPECT_FALSE(std::filesystem::exists(PathOf(std::string("a.b") + ext))) << ext;
}

// Only the companions of a file with an extension go: "x" alone names no ".txt".
TEST_F(NativeDrawingTest, NameWithoutExtensionDeletesNoCompanion)
{
    const std::filesystem::path before = std::filesystem::current_path();
    // The names must be relative for a bare "x", so the test moves into its folder. The current
    // folder belongs to the whole process, hence the EXPECTs below: an ASSERT would leave before
    // it is put back.
    std::filesystem::current_path(dir.Path());
    WriteFileBytes(".txt", {1});
    WriteFileBytes("x.pon", {1});
    CSuperBase db;
    EXPECT_EQ(CFicDes99("x", &db).Write(0, 0), 1);
    EXPECT_TRUE(std::filesystem::exists(".txt"));
    EXPECT_TRUE(std::filesystem::exists("x.pon"));
    std::filesystem::current_path(before);
}

TEST_F(NativeDrawingTest, WriteIntoAMissingFolderIsReported)
{
    CSuperBase db;
    EXPECT_EQ(CFicDes99(PathOf("no/such/folder.des"), &db).Write(0, 0), 0);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text.rfind(LanguageLibrary::GetText(155), 0), 0u);
}

namespace
{
// A body built item by item, with records of classes this program does not build.
class BodyBuilder
{
public:
    BodyBuilder() : out(file) {}

    void Header(bool dated = false)
    {
        out.WriteU8(des99::kTagHeaderOffset);
        // After the tag the position is at the offset field itself, so adding its 4 bytes names
        // the byte right behind it. Offsets count from the start of the file in memory, also for
        // an embedded body.
        out.WriteU32(static_cast<uint32_t>(file.GetPosition() + 4));
        if (dated)
            Date(des99::kTagCreated);
        out.WriteU8(des99::kTagTableOffset);
        // Remembers where the placeholder stands, for Table to fill in; Table therefore needs a
        // Header before it.
        tableAt = file.GetPosition();
        out.WriteU32(0);
    }
    void Record(int32_t type)
    {
        // The offset is noted before the tag is written, since the table names the tag byte of a
        // record.
        table.emplace_back(type, static_cast<uint32_t>(file.GetPosition()));
        out.WriteTagI32(des99::kTagRecord, type);
    }
    void EmptyBlock()
    {
        Record(des99::kTypeGroupLayerBlock);
        out.WriteU32(0);
        out.WriteU32(0);
    }
    void Date(uint8_t tag)
    {
        out.WriteU8(tag);
        // Day, month, year, then the time of day.
        for (int32_t v : {1, 2, 2020, 3, 4, 5})
            out.WriteI32(v);
    }
    void Table()
    {
        const uint32_t at = static_cast<uint32_t>(file.GetPosition());
        const uint64_t back = file.GetPosition();
        // The table's place is known only now, so the placeholder is patched and the position put
        // back; without the second seek the table would be written over the records.
        file.Seek(static_cast<int64_t>(tableAt), CFile::begin);
        out.WriteU32(at);
        file.Seek(static_cast<int64_t>(back), CFile::begin);
        // Added before the count is written, because the closing pair is included in it.
        table.emplace_back(0, at);
        out.WriteU8(des99::kTagTable);
        out.WriteU32(static_cast<uint32_t>(table.size()));
        for (const CFicTableDesElt& pair : table)
        {
            out.WriteI32(pair.GetType());
            out.WriteU32(pair.GetOffset());
        }
        // Emptied so that the next body does not list these records again.
        table.clear();
    }

    CMemFile file;
    // Must stay declared after the file it writes to: members are built in the order of
    // declaration.
    RecordWriter out;
    uint64_t tableAt = 0;
    CFicTableDes table;
};
} // namespace

// Records without a class here are passed over by their layouts in both modes, and keep their
// numbers: an association after them still finds its target. The sub-drawings read, one with
// its embedded body, the other with the placeholder of its stored box.
TEST_F(NativeDrawingTest, RecordsWithoutAClassArePassedOverKeepingTheirNumbers)
{
    BodyBuilder b;
    b.Header();
    b.EmptyBlock();
    b.Record(des99::kTypeBezier); // number 3
    b.out.WriteTagI32(des99::kTagBezierCount, 1);
    for (uint8_t tag : {66, 66, 67, 67, 68, 68, 69, 69})
        b.out.WriteTagF32(tag, 1.0f);
    b.Record(des99::kTypeSubDrawing); // 4, with an embedded body holding its own table
    b.out.WriteTagI32(12, 0);
    b.out.WriteTagText(211, "part.des");
    b.out.WriteU8(215);
    b.out.WriteU32(16);
    for (int i = 0; i < 4; ++i)
        b.out.WriteF32(static_cast<float>(i));
    b.out.WriteU8(des99::kTagSubDrawingBody);
    // Header and Table work on one table and one placeholder, so the outer body's are put aside
    // while the embedded body is built and restored after it. Otherwise the outer records would be
    // listed in the inner table.
    CFicTableDes outer;
    std::swap(outer, b.table);
    const uint64_t outerTableAt = b.tableAt;
    b.Header(true);
    b.EmptyBlock();
    b.Record(des99::kTypeSegment);
    b.Table();
    std::swap(outer, b.table);
    b.tableAt = outerTableAt;
    b.Record(des99::kTypeSubDrawing); // 5, contents not embedded
    b.out.WriteTagI32(12, 0);
    b.out.WriteU8(des99::kTagSubDrawingNoBody);
    b.Record(des99::kTypeHatch); // 6
    b.out.WriteTagF32(35, 45.0f);
    b.out.WriteU8(248);
    // The length covers what follows it: 4 + 4 + 1 + 4 * 4 = 25.
    b.out.WriteU32(25);
    b.out.WriteU32(1);
    b.out.WriteI32(0);
    b.out.WriteU8(1);
    for (int i = 0; i < 4; ++i)
        b.out.WriteF32(1.0f);
    b.Record(des99::kType3DBlock); // 7
    b.out.WriteU8(des99::kTag3DPayload);
    b.out.WriteU32(3);
    // The payload 1, 255, 1 looks like a record tag and a table tag. A reader has to jump by the
    // length of 3; one searching for the next tag would stop inside.
    b.out.WriteU8(1);
    b.out.WriteU8(255);
    b.out.WriteU8(1);
    b.Record(des99::kTypeSegment); // 8, associated with the point
    b.out.WriteTagF32(des99::kTagX, 5.0f);
    b.out.WriteU8(des99::kTagAssociations);
    b.out.WriteU32(9);
    b.out.WriteU32(1);
    b.out.WriteU8(7);
    // The target's record number, 9, not its key: the 3D block uses up number 7 but yields no
    // entity, so the point ends up at key 6.
    b.out.WriteI32(9);
    b.Record(des99::kTypePoint); // 9
    b.Table();

    for (int32_t mode : {0, 2})
    {
        SCOPED_TRACE(mode);
        CSuperBase db;
        ASSERT_EQ(ReadBody(db, b.file.GetBytes(), mode), 0);
        // The Bezier chain, the sub-drawings and the hatch read as entities; the 3D block is
        // passed over.
        ASSERT_EQ(db.GetCount(), 6);
        EXPECT_EQ(db.GetEntityAt(1)->GetType(), des99::kTypeBezier);
        auto* embedded = dynamic_cast<CBddSousDessin*>(db.GetEntityAt(2));
        ASSERT_NE(embedded, nullptr);
        ASSERT_NE(embedded->GetBase(), nullptr);
        ASSERT_EQ(embedded->GetBase()->GetCount(), 1);
        EXPECT_EQ(embedded->GetBase()->GetEntityAt(1)->GetType(), des99::kTypeSegment);
        EXPECT_EQ(embedded->GetFileName(), "part.des");
        auto* placeholder = dynamic_cast<CBddSousDessin*>(db.GetEntityAt(3));
        ASSERT_NE(placeholder, nullptr);
        ASSERT_NE(placeholder->GetBase(), nullptr);
        EXPECT_EQ(placeholder->GetBase()->GetCount(), 5);
        EXPECT_EQ(db.GetEntityAt(4)->GetType(), des99::kTypeHatch);
        CBdd* seg = db.GetEntityAt(5);
        EXPECT_EQ(seg->GetX(), 5.0f);
        ASSERT_EQ(seg->GetAssoList().GetCount(), 1);
        EXPECT_EQ(seg->GetAssoList().GetKindAt(1), 7);
        EXPECT_EQ(seg->GetAssoList().GetTargetAt(1), db.GetEntityAt(6));
    }
}

// Through the table a picture whose record is damaged is left out and the rest is read, keeping
// the record numbers; the tolerant read stops there.
TEST_F(NativeDrawingTest, DamagedPictureIsLeftOutThroughTheTable)
{
    BodyBuilder b;
    b.Header();
    b.EmptyBlock();
    b.Record(des99::kTypePicture); // 3
    b.out.WriteU8(des99::kTagPicturePath);
    b.out.WriteU32(1000);          // past the record
    b.Record(des99::kTypeSegment); // 4
    b.out.WriteU8(des99::kTagAssociations);
    b.out.WriteU32(9);
    b.out.WriteU32(1);
    b.out.WriteU8(1);
    b.out.WriteI32(5);
    b.Record(des99::kTypePoint); // 5
    b.Table();

    CSuperBase db;
    ASSERT_EQ(ReadBody(db, b.file.GetBytes(), 0), 0);
    ASSERT_EQ(db.GetCount(), 2);
    EXPECT_EQ(db.GetEntityAt(1)->GetAssoList().GetTargetAt(1), db.GetEntityAt(2));
    CSuperBase tolerant;
    // The tolerant read has no offsets to restart from and must trust the lengths in the records;
    // 1000 leads past the end of this short body.
    EXPECT_EQ(ReadBody(tolerant, b.file.GetBytes(), 2), 165);
    EXPECT_EQ(tolerant.GetCount(), 0);
}

// An entity of a type without a class here is written as its type code alone, and listed.
TEST_F(NativeDrawingTest, EntityWithoutARecordClassIsWrittenAsItsTypeAlone)
{
    CSuperBase db;
    db.AddEntity(new TestEntity(nullptr, des99::kType3DBlock));
    db.AddEntity(new CBddPoint());
    const std::vector<uint8_t> body = BodyBytes(db);
    const uint32_t table = U32At(body, U32At(body, 1) + 1);
    // The block, the 3D entity, the point and the closing pair.
    ASSERT_EQ(U32At(body, table + 1), 4u);
    EXPECT_EQ(I32At(body, table + 13), des99::kType3DBlock);
    const uint32_t at = U32At(body, table + 17);
    // The next record's offset less this one's gives its length: 5 bytes, a tag and a type with no
    // fields.
    EXPECT_EQ(U32At(body, table + 25) - at, 5u);
    CSuperBase back;
    ASSERT_EQ(ReadBody(back, body, 0), 0);
    ASSERT_EQ(back.GetCount(), 1);
    EXPECT_EQ(back.GetEntityAt(1)->GetType(), des99::kTypePoint);
}

// A read through the table that fails empties the drawing and offers the tolerant read, whose
// answer is partial; declined, nothing stays.
TEST_F(NativeDrawingTest, FailedTableReadOffersTheTolerantRead)
{
    CSuperBase db;
    db.AddEntity(new CBddSeg());
    db.AddEntity(new CBddArc());
    const std::string path = PathOf("table.des");
    ASSERT_EQ(Save(db, path), 1);
    std::vector<uint8_t> bytes = FileBytes(path);
    // The table closes the file: 5 bytes of tag and count, then four pairs of 8 for the block, the
    // segment, the arc and the table itself, 37 bytes in all.
    const uint32_t table = static_cast<uint32_t>(bytes.size()) - 5 - 4 * 8;
    ASSERT_EQ(bytes[table], 255);
    PutU32(bytes, table + 5 + 8 * 2, des99::kTypeText); // the arc's pair says text
    WriteFileBytes(path, bytes);

    CSuperBase back;
    EXPECT_EQ(Load(back, path), CFicDes99::ReadPartial);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_NE(boxes.boxes[0].text.find(LanguageLibrary::GetText(167)), std::string::npos);
    // The mask keeps just the bits for the buttons, so the icon may change without failing the
    // test.
    EXPECT_EQ(boxes.boxes[0].style & MB_TYPEMASK, MB_YESNO);
    // Both entities return because the damage is in the table, while the type in the arc's own
    // record is still right.
    EXPECT_EQ(back.GetCount(), 2);

    TestSupport::MessageRecorder no(IDNO);
    CSuperBase declined;
    EXPECT_EQ(Load(declined, path), CFicDes99::ReadFailed);
    EXPECT_EQ(declined.GetCount(), 0);
}

// The classes the body builds today; a class that registers adds its type here.
TEST(EntityRecordClasses, ListEveryClassOnce)
{
    // ElementsAre compares the order too, so a new type goes in at its place by number.
    EXPECT_THAT(RecordTypes(), ::testing::ElementsAre(1, 2, 5, 7, 8, 15, 16, 18, 20, 21, 22, 23, 24, 25, 26, 29, 34, 35,
                                                      49, 67, 69, 72, 90, 91, 200, 201, 210, 1000, 1001, 4000));
    for (EntityTypeCode type : RecordTypes())
    {
        CSuperBase db;
        // The entity is not added to the drawing, so the test owns it; being declared after the
        // drawing, it is destroyed first.
        std::unique_ptr<CBdd> made(FindEntityRecordClass(type)->make(db));
        EXPECT_EQ(made->GetType(), type);
    }
    // An unregistered type gives null, so callers must test the result before using make.
    EXPECT_EQ(FindEntityRecordClass(des99::kType3DBlock), nullptr);
    EXPECT_EQ(FindEntityRecordClass(des99::kType3DShapeFoldable), nullptr);
}
