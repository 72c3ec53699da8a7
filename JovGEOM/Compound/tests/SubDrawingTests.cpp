#include <Compound/CBddPose.h>
#include <Compound/CBddSousDessin.h>
#include <Compound/CBddSurfUtile.h>
#include <Compound/AttributeFilter.h>
#include <Database/CBddSeg.h>
#include <Database/CBddText.h>
#include <Database/CBddTextCartouche.h>
#include <Database/CSuperBase.h>
#include <Des99Format/Des99Format.h>
#include <Files/CFicDes99.h>
#include <Framework/CMemFile.h>
#include <Output/CEG.h>
#include <Output/KernelState.h>
#include <Services/LanguageLibrary.h>

#include "NativeDrawingFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace
{
CBddSeg* Segment(float x, float y, LineType lineType = 1, uint8_t layer = 1)
{
    return new CBddSeg(x, y, 0, 5, 0, CListAsso(), layer, lineType, 0, -1, -1);
}

CBddTextCartouche* TitleBlockText(const std::string& text)
{
    return new CBddTextCartouche(0, 0, 0, 3, 0, CListAsso(), 1, 12, 0, 0, 0, 0, text, "", 400, 0);
}

// A sub-drawing of contents at (0, 0), line type CUT.
CBddSousDessin* MakeSubDrawing(CSuperBase* contents, const std::string& file = "part.des")
{
    return new CBddSousDessin(0, 0, 0, 1, 1, file, contents, 0, CListAsso(), 0, 1, 0);
}

std::vector<uint8_t> BodyOf(CSuperBase& db)
{
    CMemFile file;
    EXPECT_EQ(db.ReadWriteDes(&file, 1, 0, 0), 0);
    return file.GetBytes();
}

class SubDrawing : public NativeDrawingTest
{
protected:
    void SetPreference(const char* key, int32_t value) { profile.WriteProfileInt("Preferences", key, value); }
};
} // namespace

TEST_F(SubDrawing, FullConstructorTakesScaleZeroAsOne)
{
    CBddSousDessin sub(0, 0, 0, 3, 0, "a.des", new CSuperBase, 0, CListAsso(), 0, 1, 0);
    EXPECT_EQ(sub.GetScale(), 1.0f);
    EXPECT_EQ(sub.GetRadius(), 3.0f);
    sub.SetScale(2.5f);
    EXPECT_EQ(sub.GetRadius(), 2.5f);
}

// The line type of the sub-drawing passes to its contents (one level into a nested one); the
// AXIS entities of a catalogue item keep theirs; useful surfaces are hidden.
TEST_F(SubDrawing, PreparationPassesTheLineType)
{
    struct Case
    {
        LineType subLineType;
        bool catalogue;
        LineType plain, axis, nested;
    };
    const Case cases[] = {
        {LineTypes::Cut, true, LineTypes::Cut, LineTypes::Axis, LineTypes::Cut},
        {LineTypes::Crease, true, LineTypes::Crease, LineTypes::Axis, LineTypes::Crease},
        {LineTypes::Crease, false, LineTypes::Crease, LineTypes::Crease, LineTypes::Crease},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.subLineType) * 10 + c.catalogue);
        auto* contents = new CSuperBase;
        contents->AddEntity(Segment(0, 0));
        contents->AddEntity(Segment(0, 0, LineTypes::Axis));
        auto* innerContents = new CSuperBase;
        innerContents->AddEntity(Segment(0, 0));
        contents->AddEntity(MakeSubDrawing(innerContents));
        contents->AddEntity(new CBddSurfUtile(0, 0, 10, 10, 0, CListAsso(), 0, 1, 0));
        std::unique_ptr<CBddSousDessin> sub(MakeSubDrawing(contents));
        sub->SetLineType(c.subLineType);
        if (c.catalogue)
            sub->SetCatalogueRef(1, 2);
        sub->PrepareContents();
        EXPECT_EQ(contents->GetEntityAt(1)->GetLineType(), c.plain);
        EXPECT_EQ(contents->GetEntityAt(2)->GetLineType(), c.axis);
        EXPECT_EQ(innerContents->GetEntityAt(1)->GetLineType(), c.nested);
        EXPECT_EQ(contents->GetEntityAt(4)->IsHidden(), 1);
    }
}

// A catalogue item's title-block texts show the answers in order; with no backslash left a text
// becomes empty. Another sub-drawing's title-block texts are erased.
TEST_F(SubDrawing, PreparationAnswersTitleBlockTexts)
{
    struct Case
    {
        const char* answers;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {"A\\B\\C\\", {"A", "B", "C"}},
        {"A\\B", {"A", "", ""}},
        {"", {"", "", ""}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.answers);
        auto* contents = new CSuperBase;
        for (int i = 0; i < 3; ++i)
            contents->AddEntity(TitleBlockText("?"));
        std::unique_ptr<CBddSousDessin> sub(MakeSubDrawing(contents));
        sub->SetCatalogueRef(1, 2);
        sub->SetTitleBlockAnswers(c.answers);
        sub->PrepareContents();
        for (int32_t key = 1; key <= 3; ++key)
        {
            auto* text = dynamic_cast<CBddTextCartouche*>(contents->GetEntityAt(key));
            EXPECT_EQ(text->GetType(), des99::kTypeText);
            EXPECT_EQ(text->IsHidden(), 0);
            EXPECT_EQ(text->GetText(), c.texts[key - 1]);
        }
        EXPECT_EQ(sub->GetTitleBlockAnswers(), c.answers);
    }
    auto* contents = new CSuperBase;
    contents->AddEntity(TitleBlockText("?"));
    std::unique_ptr<CBddSousDessin> plain(MakeSubDrawing(contents));
    plain->PrepareContents();
    EXPECT_EQ(contents->GetEntityAt(1)->IsErased(), 1);
    EXPECT_EQ(contents->GetEntityAt(1)->IsHidden(), 1);
    EXPECT_EQ(contents->HasErasedEntities(), 0);
}

TEST_F(SubDrawing, TitleBlockTextsStopAtTwoHundred)
{
    auto* contents = new CSuperBase;
    for (int i = 0; i < 250; ++i)
        contents->AddEntity(TitleBlockText(std::to_string(i)));
    std::unique_ptr<CBddSousDessin> sub(MakeSubDrawing(contents));
    std::vector<std::string> texts(200);
    std::vector<int32_t> links(200);
    EXPECT_EQ(sub->GetTitleBlockTexts(texts.data(), links.data()), 200);
    EXPECT_EQ(texts[199], "199");
    EXPECT_EQ(links[0], -1);
    EXPECT_EQ(sub->GetTitleBlockTexts(nullptr, nullptr), -1);
    CBddSousDessin empty;
    EXPECT_EQ(empty.GetTitleBlockTexts(texts.data(), nullptr), -1);
}

// Written without its body, a sub-drawing reads back as the frame of its saved extents with its
// file name, the referenced file being missing; asking to refresh changes nothing.
TEST_F(SubDrawing, WithoutBodyReadsAsThePlaceholder)
{
    SetPreference("FichiersIncluSsd", 0);
    SetPreference("FichiersActuSsd", 1);
    auto* contents = new CSuperBase;
    contents->AddEntity(Segment(10, 20)); // from (5, 20) to (15, 20)
    contents->AddEntity(Segment(10, 40));
    std::unique_ptr<CBddSousDessin> sub(MakeSubDrawing(contents, PathOf("missing.des")));
    const std::string record = Written(*sub);
    EXPECT_EQ(record.substr(record.size() - 2), "d6");

    CSuperBase db;
    db.AddEntity(sub.release());
    const std::string path = PathOf("outer.des");
    ASSERT_EQ(Save(db, path), 1);
    CSuperBase back;
    ASSERT_EQ(Load(back, path), CFicDes99::ReadComplete);
    auto* read = dynamic_cast<CBddSousDessin*>(back.GetEntityAt(1));
    ASSERT_NE(read, nullptr);
    CSuperBase* frame = read->GetBase();
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->GetCount(), 5);
    // Left, top, right and bottom sides of the box (5, 20) - (15, 40): middle, angle, half length.
    const float sides[4][4] = {{5, 30, 90, 10}, {10, 40, 0, 5}, {15, 30, 90, 10}, {10, 20, 0, 5}};
    for (int32_t key = 1; key <= 4; ++key)
    {
        CBdd* side = frame->GetEntityAt(key);
        EXPECT_EQ(side->GetType(), des99::kTypeSegment);
        EXPECT_EQ(side->GetLineType(), LineTypes::Dimension);
        EXPECT_EQ(side->GetLayer(), 1);
        EXPECT_EQ(side->GetGroup(), 1);
        const float* want = sides[key - 1];
        EXPECT_FLOAT_EQ(side->GetX(), want[0]) << key;
        EXPECT_FLOAT_EQ(side->GetY(), want[1]) << key;
        EXPECT_FLOAT_EQ(side->GetAngle(), want[2]) << key;
        EXPECT_FLOAT_EQ(side->GetRadius(), want[3]) << key;
    }
    auto* label = dynamic_cast<CBddText*>(frame->GetEntityAt(5));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetText(), PathOf("missing.des"));
    EXPECT_EQ(label->GetX(), 9.0f);
    EXPECT_EQ(label->GetY(), 24.0f);
    // The reload that tag 214 asks for fails, and says so once with an OK button.
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, LanguageLibrary::GetText(169) + PathOf("missing.des"));
    EXPECT_EQ(boxes.boxes[0].style & MB_TYPEMASK, MB_OK);
}

// A sub-drawing holding a pose and another sub-drawing (tag 213 inside tag 213) comes back whole
// in both read modes, without the referenced files being opened; its contents get the stored
// filter text, applied.
TEST_F(SubDrawing, NestedBodiesComeBackInBothModes)
{
    SetPreference("FichiersActuSsd", 0);
    auto* innerContents = new CSuperBase;
    innerContents->AddEntity(Segment(1, 1));
    auto* contents = new CSuperBase;
    contents->AddEntity(Segment(2, 2, LineTypes::Cut, 4));
    contents->AddEntity(MakeSubDrawing(innerContents, PathOf("inner-missing.des")));
    contents->AddEntity(new CBddPose(0, 0, 90, 0, 0, CListAsso(), 1, 1, 0, 100, 0, 1));
    contents->SetFilterText("NIV= 4");
    ApplyAttributeFilter("NIV= 4", contents);
    auto* sub = MakeSubDrawing(contents, PathOf("outer-missing.des"));
    sub->SetCatalogueRef(2, 5);
    sub->SetTitleBlockAnswers("X\\");
    CSuperBase db;
    db.AddEntity(sub);
    db.AddEntity(Segment(3, 3));
    const std::vector<uint8_t> body = BodyOf(db);

    for (int32_t mode : {0, 2})
    {
        SCOPED_TRACE(mode);
        CSuperBase back;
        CMemFile file(body);
        ASSERT_EQ(back.ReadWriteDes(&file, mode, 0, 0), 0);
        ASSERT_EQ(back.GetCount(), 2);
        auto* outer = dynamic_cast<CBddSousDessin*>(back.GetEntityAt(1));
        ASSERT_NE(outer, nullptr);
        EXPECT_EQ(outer->GetCatalogueNumber(), 2);
        EXPECT_EQ(outer->GetCataloguePosition(), 5);
        EXPECT_EQ(outer->GetTitleBlockAnswers(), "X\\");
        CSuperBase* c = outer->GetBase();
        ASSERT_NE(c, nullptr);
        ASSERT_EQ(c->GetCount(), 3);
        EXPECT_EQ(c->GetFilterText(), "NIV= 4");
        EXPECT_EQ(c->GetEntityAt(1)->IsHidden(), 1);
        auto* inner = dynamic_cast<CBddSousDessin*>(c->GetEntityAt(2));
        ASSERT_NE(inner, nullptr);
        ASSERT_NE(inner->GetBase(), nullptr);
        ASSERT_EQ(inner->GetBase()->GetCount(), 1);
        EXPECT_EQ(inner->GetBase()->GetEntityAt(1)->GetX(), 1.0f);
        auto* pose = dynamic_cast<CBddPose*>(c->GetEntityAt(3));
        ASSERT_NE(pose, nullptr);
        EXPECT_EQ(pose->GetPositionX(), 100.0f);
        EXPECT_EQ(pose->GetSymmetry(), 1);
        EXPECT_EQ(back.GetEntityAt(2)->GetX(), 3.0f);
        // Written again, the same bytes.
        EXPECT_EQ(ToHex(BodyOf(back)), ToHex(body));
    }
}

// A body nested deeper than the reader takes is damage, as is a text reaching past its record.
TEST_F(SubDrawing, DamagedRecordsAreRefused)
{
    CSuperBase* deepest = new CSuperBase;
    deepest->AddEntity(Segment(0, 0));
    for (int32_t level = 0; level < CBddSousDessin::MaxNesting; ++level)
    {
        auto* up = new CSuperBase;
        up->AddEntity(MakeSubDrawing(deepest));
        deepest = up;
    }
    CSuperBase db;
    db.AddEntity(MakeSubDrawing(deepest));
    const std::vector<uint8_t> body = BodyOf(db);
    for (int32_t mode : {0, 2})
    {
        CSuperBase back;
        CMemFile file(body);
        EXPECT_EQ(back.ReadWriteDes(&file, mode, 0, 0), des99::kResultShortRead) << mode;
    }

    std::unique_ptr<CBddSousDessin> sub(MakeSubDrawing(new CSuperBase, "name"));
    CMemFile file;
    ASSERT_EQ(sub->ReadWriteDes(&file, 1, 0, nullptr), 0);
    std::vector<uint8_t> bytes = file.GetBytes();
    // The length of tag 211 ("name") claims more than the record holds.
    const std::vector<uint8_t> name = {211, 4, 0, 0, 0, 'n', 'a', 'm', 'e'};
    const auto at = std::search(bytes.begin(), bytes.end(), name.begin(), name.end());
    ASSERT_NE(at, bytes.end());
    at[1] = 0xFF;
    at[2] = 0xFF;
    const std::vector<uint8_t> record(bytes.begin() + 5, bytes.end());
    CBddSousDessin back;
    PendingAssociations pending;
    EXPECT_EQ(Read(back, record, pending, 0), des99::kResultShortRead);
}

// A copy holds a deep copy of the other's contents in place of its own.
TEST_F(SubDrawing, CopyReplacesTheContents)
{
    auto* contents = new CSuperBase;
    contents->AddEntity(Segment(7, 7));
    contents->AddEntity(Segment(8, 8));
    contents->GetEntityAt(1)->GetAssoList().Add(1, contents->GetEntityAt(2));
    std::unique_ptr<CBddSousDessin> other(MakeSubDrawing(contents, "other.des"));
    other->SetCatalogueRef(4, 9);
    other->SetTitleBlockAnswers("Q\\");
    other->SetTechnicalSheet(1);
    other->SetSheetFlag(1);
    other->SetMirrored(1);
    other->SetScale(3.0f);
    other->SetMarked(1);
    auto* old = new CSuperBase;
    old->AddEntity(Segment(0, 0));
    std::unique_ptr<CBddSousDessin> sub(MakeSubDrawing(old));
    sub->CopyFrom(other.get());
    CSuperBase* copied = sub->GetBase();
    ASSERT_NE(copied, nullptr);
    ASSERT_NE(copied, contents);
    ASSERT_EQ(copied->GetCount(), 2);
    EXPECT_EQ(copied->GetEntityAt(1)->GetX(), 7.0f);
    EXPECT_EQ(copied->GetEntityAt(1)->GetAssoList().GetTargetAt(1), copied->GetEntityAt(2));
    EXPECT_EQ(sub->GetFileName(), "other.des");
    EXPECT_EQ(sub->GetCatalogueNumber(), 4);
    EXPECT_EQ(sub->GetTitleBlockAnswers(), "Q\\");
    EXPECT_EQ(sub->IsTechnicalSheet(), 1);
    EXPECT_EQ(sub->GetSheetFlag(), 1);
    EXPECT_EQ(sub->IsMirrored(), 1);
    EXPECT_EQ(sub->GetScale(), 3.0f);
    EXPECT_EQ(sub->IsMarked(), 0);

    // Its extents widen the box it is given.
    CEG engine;
    float box[4] = {-100, -100, 0, 0};
    sub->UpdateExtents(&engine, box);
    EXPECT_EQ(box[0], -100.0f);
    EXPECT_FLOAT_EQ(box[2], 13.0f);
    EXPECT_FLOAT_EQ(box[3], 8.0f);
}

// The fuzz seed written by an independent script: a sub-drawing nested in a sub-drawing, with a
// pose inside, reads completely.
TEST_F(SubDrawing, ScriptWrittenNestedDrawingReads)
{
    CSuperBase db;
    CFicDes99 file(std::string(JOVGEOM_SOURCE_DIR) + "/Files/tests/fuzz/NativeDrawing/nested-sub-drawing.des", &db);
    file.SetShowErrors(0);
    ASSERT_EQ(file.Read(0), CFicDes99::ReadComplete);
    ASSERT_EQ(db.GetCount(), 2);
    auto* outer = dynamic_cast<CBddSousDessin*>(db.GetEntityAt(1));
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(outer->GetTitleBlockAnswers(), "A\\B\\");
    ASSERT_EQ(outer->GetBase()->GetCount(), 2);
    auto* inner = dynamic_cast<CBddSousDessin*>(outer->GetBase()->GetEntityAt(2));
    ASSERT_NE(inner, nullptr);
    ASSERT_EQ(inner->GetBase()->GetCount(), 2);
    auto* pose = dynamic_cast<CBddPose*>(inner->GetBase()->GetEntityAt(2));
    ASSERT_NE(pose, nullptr);
    EXPECT_EQ(pose->GetPositionX(), 100.0f);
    EXPECT_EQ(db.GetEntityAt(2)->GetType(), des99::kTypeText);
}

// A damaged embedded body is damage to the sub-drawing's record (165): the body's own verdict (a
// stray byte where a record opens, a record of another type than its table names) never reaches
// the drawing, which would take it for a damaged table of its own.
TEST_F(SubDrawing, DamagedEmbeddedBodyIsDamageToTheRecord)
{
    struct Case
    {
        const char* what;
        std::vector<uint8_t> file; // the record from its opener on
        int32_t mode;
        uint32_t cut = 0; // how many of the bytes lie past the record's end
    };
    std::vector<Case> cases;
    // Found by the entity record harness: X, Y, stray bytes, then tag 213 and a body whose table
    // offset is followed by a byte that opens no record.
    cases.push_back(
        {"stray byte after the table offset, tolerant read",
         {1,    32,   0,    0,    0,    0x02, 0x00, 0x00, 0xc0, 0x3f, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x08,
          0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x33, 0xd5, 0x10, 0x00, 0x5f, 0x00, 0x56, 0x00, 0x00, 0x00, 0x85},
         2});
    {
        auto* contents = new CSuperBase;
        contents->AddEntity(Segment(1, 2));
        std::unique_ptr<CBddSousDessin> sub(MakeSubDrawing(contents));
        CMemFile file;
        ASSERT_EQ(sub->ReadWriteDes(&file, 1, 0, nullptr), 0);
        std::vector<uint8_t> bytes = file.GetBytes();
        // The group and layer block's opener names another type than the body's table.
        const std::vector<uint8_t> opener = {1, 0x88, 0x13, 0, 0};
        const auto at = std::search(bytes.begin(), bytes.end(), opener.begin(), opener.end());
        ASSERT_NE(at, bytes.end());
        at[1] = 0x89;
        cases.push_back({"record of another type than the table names", bytes, 0});
    }
    {
        auto* contents = new CSuperBase;
        contents->AddEntity(Segment(1, 2));
        std::unique_ptr<CBddSousDessin> sub(MakeSubDrawing(contents));
        CMemFile file;
        ASSERT_EQ(sub->ReadWriteDes(&file, 1, 0, nullptr), 0);
        // The body's table comes last: its final entry lies past the record's end.
        cases.push_back({"table reaching past the record's end", file.GetBytes(), 0, 4});
    }
    for (const Case& c : cases)
    {
        CMemFile file(c.file);
        file.Seek(5, CFile::begin);
        CBddSousDessin back;
        PendingAssociations pending;
        const uint32_t end = static_cast<uint32_t>(c.file.size() - c.cut);
        EXPECT_EQ(back.ReadWriteDes(&file, c.mode, end, &pending), des99::kResultShortRead) << c.what;
        EXPECT_EQ(file.GetPosition(), end) << c.what;
    }
    // Found by the entity record harness: a body read past the end its record names. The next
    // record starts where this one ends.
    const std::vector<uint8_t> body = {0x00, 0x44, 0x00, 0x00, 0x33, 0xd5, 0x10, 0x00, 0x5f, 0x02,
                                       0x56, 0x00, 0x00, 0x01, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00,
                                       0x00, 0x00, 0x14, 0x00, 0x41, 0x96, 0x04, 0x99, 0x01};
    CMemFile file(body);
    CBddSousDessin back;
    PendingAssociations pending;
    const uint32_t end = static_cast<uint32_t>(body.size()) - 8;
    EXPECT_EQ(back.ReadWriteDes(&file, 2, end, &pending), des99::kResultShortRead);
    EXPECT_EQ(file.GetPosition(), end);

    // Those bodies' own read stops at the record's end and calls them short: a record in the body
    // whose end was sought past it, and a table offset beyond it, are damage there already, so the
    // record's own check on its end has nothing left to mend. The seeds are the harness's inputs:
    // byte 0 the mode and entity, byte 1 how far before the bytes' end the record ends.
    const struct
    {
        const char* seed;
        std::size_t bodyAt; // just after tag 213, in the record's bytes
    } seeds[] = {{"sub-drawing-body-past-its-record-end.bin", 6}, {"sub-drawing-body-past-its-record-end-2.bin", 21}};
    for (const auto& seed : seeds)
    {
        SCOPED_TRACE(seed.seed);
        std::ifstream in(std::string(JOVGEOM_SOURCE_DIR) + "/Database/tests/fuzz/EntityRecord/" + seed.seed,
                         std::ios::binary);
        const std::vector<uint8_t> input{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        ASSERT_GT(input.size(), seed.bodyAt + 2);
        ASSERT_EQ(input[0], 0x83); // the tolerant read of a sub-drawing, its end inside the bytes
        ASSERT_EQ(input[seed.bodyAt + 1], des99::kTagSubDrawingBody);
        const std::vector<uint8_t> record(input.begin() + 2, input.end());
        const uint32_t recordEnd = static_cast<uint32_t>(record.size() - input[1]);
        CMemFile embedded(record);
        embedded.Seek(static_cast<int64_t>(seed.bodyAt), CFile::begin);
        CSuperBase contents;
        EXPECT_EQ(contents.ReadEmbeddedBody(&embedded, 2, recordEnd), des99::kResultShortRead);
        EXPECT_LE(embedded.GetPosition(), recordEnd);
    }
}

// The contents draw with the end marks off: selected ones in mode 4, marked ones in mode 2 for
// a requested 0, hidden and invisible ones not at all.
TEST_F(SubDrawing, DrawsItsContents)
{
    EventLog log;
    auto* contents = new CSuperBase;
    const char* names[] = {"plain", "selected", "marked", "hidden", "invisible"};
    for (const char* name : names)
        contents->AddEntity(new TestEntity(&log, 1, name));
    contents->GetEntityAt(2)->SetSelected(1);
    contents->GetEntityAt(3)->SetMarked(1);
    contents->GetEntityAt(4)->SetHidden(1);
    contents->GetEntityAt(5)->SetInvisible(1);
    std::unique_ptr<CBddSousDessin> sub(MakeSubDrawing(contents));
    GetKernelState().endMarks = 1;
    CEG engine;
    EXPECT_EQ(sub->Draw(nullptr, &engine, 0, nullptr), 1);
    EXPECT_EQ(sub->Draw(nullptr, &engine, 6, nullptr), 1);
    EXPECT_EQ(GetKernelState().endMarks, 1);
    GetKernelState().endMarks = 0;
    const EventLog expected = {
        "plain drawn in mode 0 without dc", "selected drawn in mode 4 without dc", "marked drawn in mode 2 without dc",
        "plain drawn in mode 6 without dc", "selected drawn in mode 4 without dc", "marked drawn in mode 6 without dc",
    };
    EXPECT_EQ(log, expected);
    log.clear();
    CBddSousDessin empty;
    EXPECT_EQ(empty.Draw(nullptr, &engine, 0, nullptr), 0);
}

// Erased contents are not written: the associations between the entities after them still find
// each other once read, and a pose of the contents places the contents' own entities.
TEST_F(SubDrawing, ContentsNumbersFollowTheWrittenRecords)
{
    auto* contents = new CSuperBase;
    contents->AddEntity(TitleBlockText("?"));
    contents->AddEntity(Segment(1, 1));
    contents->AddEntity(Segment(2, 2));
    contents->AddEntity(new CBddPose(0, 0, 0, 0, 0, CListAsso(), 1, 1, 0, 100, 0, 0));
    contents->GetEntityAt(3)->GetAssoList().Add(1, contents->GetEntityAt(2));
    std::unique_ptr<CBddSousDessin> sub(MakeSubDrawing(contents));
    sub->PrepareContents(); // erases the title-block text
    ASSERT_EQ(contents->GetEntityAt(1)->IsErased(), 1);
    CSuperBase db;
    db.AddEntity(sub.release());
    const std::vector<uint8_t> body = BodyOf(db);
    for (int32_t mode : {0, 2})
    {
        SCOPED_TRACE(mode);
        CSuperBase back;
        CMemFile file(body);
        ASSERT_EQ(back.ReadWriteDes(&file, mode, 0, 0), 0);
        auto* read = dynamic_cast<CBddSousDessin*>(back.GetEntityAt(1));
        ASSERT_NE(read, nullptr);
        CSuperBase* c = read->GetBase();
        ASSERT_EQ(c->GetCount(), 3);
        ASSERT_EQ(c->GetEntityAt(2)->GetAssoList().GetCount(), 1);
        EXPECT_EQ(c->GetEntityAt(2)->GetAssoList().GetTargetAt(1), c->GetEntityAt(1));
        auto* pose = dynamic_cast<CBddPose*>(c->GetEntityAt(3));
        ASSERT_NE(pose, nullptr);
        EXPECT_EQ(pose->GetBase(), c);
    }
}

// The record's items in their documented order: the common ones with the association, 12 to 17,
// the three texts, the extents, and tag 214 last when the contents are not embedded.
TEST_F(SubDrawing, RecordItemsInOrder)
{
    SetPreference("FichiersIncluSsd", 0);
    auto* contents = new CSuperBase;
    contents->AddEntity(Segment(10, 20));
    contents->SetFilterText("NIV= 2");
    CBddSousDessin sub(1, 2, 0, 1, 2, "b.des", contents, 0, CListAsso(), 3, 6, 4);
    sub.SetCatalogueRef(5, 6);
    sub.SetTitleBlockAnswers("A\\");
    sub.SetTechnicalSheet(1);
    sub.SetMirrored(1);
    CBddSeg target;
    target.SetNumber(3);
    sub.GetAssoList().Add(2, &target);
    EXPECT_EQ(Written(sub), "01 e9 03 00 00 02 00 00 80 3f 03 00 00 00 40 04 00 00 00 00 05 00 00 80 3f "
                            "96 06 97 03 98 04 99 00 c8 09 00 00 00 01 00 00 00 02 03 00 00 00 "
                            "0c 01 00 00 00 0d 01 00 00 00 0e 05 00 00 00 0f 06 00 00 00 10 00 00 00 40 "
                            "11 01 00 00 00 d2 02 00 00 00 41 5c d3 05 00 00 00 62 2e 64 65 73 "
                            "d4 06 00 00 00 4e 49 56 3d 20 32 d7 10 00 00 00 00 00 a0 40 00 00 a0 41 "
                            "00 00 70 41 00 00 a0 41 d6");
}
