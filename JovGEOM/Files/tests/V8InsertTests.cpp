#include "NativeDrawingFixture.h"
#include "PeerScript.h"

#include <Compound/CBddCote.h>
#include <Compound/CBddQuestionnaire.h>
#include <Compound/CBddSousDessin.h>
#include <Compound/CBddSurfUtile.h>
#include <Files/V8Drawing.h>
#include <Database/CurrentBase.h>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
v8::Record Make(int16_t kind, std::array<float, 7> values, int16_t attribute = 1, int32_t layer = 1, int16_t text = 0)
{
    v8::Record r;
    r.kind = kind;
    r.value = values;
    r.attribute = attribute;
    r.layer = v8::LayerWord(layer);
    r.text = text;
    return r;
}

v8::Record InsertionOf(int16_t kind, float x, float y, float angle, float scale)
{
    v8::Record r;
    r.kind = kind;
    r.value = {x, y, angle, 1.0f, scale, 0, 0};
    return r;
}

class V8Insert : public NativeDrawingTest
{
protected:
    // A V8 drawing of: a segment at (10, 5), 30 degrees; a distance dimension of offset 4 and
    // value 7 = 0; a useful surface on layer 14; a title-block text "Client".
    std::string WriteDrawing(const std::string& name)
    {
        V8DrawingFiles files;
        EXPECT_TRUE(files.Create(PathOf(name)));
        files.WriteRecord(Make(1, {10, 5, 30, 8, 0, 0, 0}));
        files.WriteRecord(Make(25, {0, 0, 0, 50, 4, 0, 0}, 8));
        files.WriteRecord(Make(91, {3, 4, 100, 50, 0, 0, 0}, 7, 14));
        const int32_t text = files.WriteText("Client");
        files.WriteRecord(Make(35, {20, 30, 0, 3, 0, 0, 0}, 1, 1, static_cast<int16_t>(text)));
        const float window[4] = {0, 0, 100, 100};
        files.WriteHeaders(window, 0);
        EXPECT_TRUE(files.Commit());
        return files.DrawingPath();
    }
};
} // namespace

// Mirrored (S = -1) the segment goes to (10, -5) at 330 degrees; at S = 2 the distance dimension
// takes value 7 = 2 (its scale) and twice its offset, at S = 1.0005 it keeps them; a paste (kind
// 5000) drops the useful surface of layer 14 and collects the title-block text, a sub-drawing load
// keeps the surface hidden and unmoved.
TEST_F(V8Insert, TransformsEachKind)
{
    const std::string path = WriteDrawing("part");
    struct Case
    {
        int16_t kind;
        float x, y, angle, scale;
        float segX, segY, segAngle, segHalf;
        float dimScale, dimOffset;
        bool surface;
        size_t texts;
    };
    const Case cases[] = {
        {0, 0, 0, 0, -1, 10, -5, 330, 8, 1, -4, true, 0},
        {5000, 0, 0, 0, 2, 20, 10, 30, 16, 2, 8, false, 1},
        {5000, 0, 0, 0, 1.0005f, 10.005f, 5.0025f, 30, 8.004f, 1, 4.002f, false, 1},
        {99, 100, 0, 90, 1, 95, 10, 120, 8, 1, 4, true, 1},
    };
    for (const Case& c : cases)
    {
        CSuperBase list;
        std::vector<std::string> texts;
        ASSERT_EQ(FicV8InsertFile(InsertionOf(c.kind, c.x, c.y, c.angle, c.scale), path, &list, &texts), 1);
        ASSERT_EQ(list.GetCount(), c.surface ? 4 : 3) << c.kind << " " << c.scale;
        CBdd* seg = list.GetEntityAt(1);
        EXPECT_NEAR(seg->GetX(), c.segX, 1e-3) << c.scale;
        EXPECT_NEAR(seg->GetY(), c.segY, 1e-3) << c.scale;
        EXPECT_NEAR(std::fmod(seg->GetAngle() + 720.0f, 360.0f), c.segAngle, 1e-3) << c.scale;
        EXPECT_NEAR(seg->GetRadius(), c.segHalf, 1e-3) << c.scale;
        auto* dim = dynamic_cast<CBddCote*>(list.GetEntityAt(2));
        ASSERT_NE(dim, nullptr);
        EXPECT_FLOAT_EQ(dim->GetScale(), c.dimScale) << c.scale;
        EXPECT_NEAR(dim->GetOffset(), c.dimOffset, 1e-4) << c.scale;
        if (c.surface)
        {
            CBdd* surface = list.GetEntityAt(3);
            EXPECT_EQ(surface->GetType(), des99::kTypeUsefulSurface);
            EXPECT_TRUE(surface->IsHidden());
            EXPECT_EQ(surface->GetX(), 3.0f);
            EXPECT_EQ(surface->GetY(), 4.0f);
        }
        EXPECT_EQ(texts.size(), c.texts);
        if (!texts.empty())
        {
            EXPECT_EQ(texts[0], "Client");
        }
        // Numbers local to the list, in the order of appending.
        for (int32_t key = 1; key <= list.GetCount(); ++key)
            EXPECT_EQ(list.GetEntityAt(key)->GetNumber(), key + 2);
    }
}

// Without a list the entities go to the current database, beside what it holds.
TEST_F(V8Insert, IntoTheCurrentDrawing)
{
    const std::string path = WriteDrawing("part");
    CSuperBase db;
    db.AddEntity(new CBddSeg(0, 0, 0, 1, 0, CListAsso(), 1, 1, 0, -1, -1));
    GestBddAttachBase(&db);
    EXPECT_EQ(FicV8InsertFile(InsertionOf(5000, 0, 0, 0, 1), path, nullptr, nullptr), 1);
    GestBddDetachBase();
    EXPECT_EQ(db.GetCount(), 4);
    EXPECT_EQ(db.GetEntityAt(2)->GetX(), 10.0f);
}

// Files that cannot be inserted: a header announcing no entity record, a missing text companion,
// a missing drawing.
TEST_F(V8Insert, Refusals)
{
    V8DrawingFiles empty;
    ASSERT_TRUE(empty.Create(PathOf("empty")));
    const float window[4] = {0, 0, 1, 1};
    empty.WriteHeaders(window, 0);
    ASSERT_TRUE(empty.Commit());
    CSuperBase list;
    EXPECT_EQ(FicV8InsertFile(InsertionOf(5000, 0, 0, 0, 1), empty.DrawingPath(), &list, nullptr), 0);
    const std::string path = WriteDrawing("part");
    std::filesystem::remove(V8CompanionPath(path, "TXT"));
    EXPECT_EQ(FicV8InsertFile(InsertionOf(5000, 0, 0, 0, 1), path, &list, nullptr), 0);
    EXPECT_EQ(FicV8InsertFile(InsertionOf(5000, 0, 0, 0, 1), PathOf("absent.des"), &list, nullptr), 0);
    EXPECT_EQ(list.GetCount(), 0);
    v8::Record header;
    EXPECT_EQ(FicV8ReadHeader(header, PathOf("absent.des")), 0);
}

// A sub-drawing whose file is a V8 drawing loads it, the title-block text it collects being no
// failure, and places it; the useful surface stays where it was drawn.
TEST_F(V8Insert, SubDrawingLoadsAV8Drawing)
{
    const std::string path = WriteDrawing("part");
    CBddSousDessin sub(100, 50, 90, 2, 2, path, new CSuperBase, 0, CListAsso(), 1, LineTypes::Cut, 0);
    sub.SetMirrored(1);
    ASSERT_EQ(sub.LoadContents(1), 1);
    CSuperBase* contents = sub.GetBase();
    ASSERT_EQ(contents->GetCount(), 4);
    // (10, 5) mirrored, doubled, moved to (100, 50) and turned by 90 degrees there.
    EXPECT_NEAR(contents->GetEntityAt(1)->GetX(), 110.0f, 1e-3);
    EXPECT_NEAR(contents->GetEntityAt(1)->GetY(), 70.0f, 1e-3);
    CBdd* surface = contents->GetEntityAt(3);
    EXPECT_EQ(surface->GetType(), des99::kTypeUsefulSurface);
    EXPECT_TRUE(surface->IsHidden());
    // The title-block text of a drawing that is no catalogue item is erased.
    EXPECT_TRUE(contents->GetEntityAt(4)->IsErased());
}

namespace
{
class V8ReadCompound : public V8Insert
{
protected:
    V8ReadCompound() { GestBddAttachBase(&db); }
    ~V8ReadCompound() override { GestBddDetachBase(); }

    // Writes the records as a V8 drawing at name, catalogueMark in the catalogue table.
    std::string Write(const std::string& name, const std::vector<std::pair<v8::Record, std::string>>& records,
                      const std::string& catalogueMark = "$$$$$$$$$$")
    {
        V8DrawingFiles files;
        EXPECT_TRUE(files.Create(PathOf(name), catalogueMark));
        for (auto [record, text] : records)
        {
            if (!text.empty())
                record.text = static_cast<int16_t>(files.WriteText(text));
            files.WriteRecord(record);
        }
        const float window[4] = {0, 0, 100, 100};
        files.WriteHeaders(window, 0);
        EXPECT_TRUE(files.Commit());
        return files.DrawingPath();
    }

    CBdd* FirstOf(int32_t type)
    {
        for (int32_t key = 1; key <= db.GetCount(); ++key)
            if (db.GetEntityAt(key)->GetType() == type)
                return db.GetEntityAt(key);
        return nullptr;
    }

    CSuperBase db;
};
} // namespace

// A sub-drawing record loads its drawing, placed by the record; its title-block texts are erased.
TEST_F(V8ReadCompound, SubDrawingRecordLoadsItsDrawing)
{
    const std::string part = WriteDrawing("part");
    const std::string outer = Write("outer", {{Make(1001, {100, 50, 0, 2, 2, 0, 0}), part}});
    ASSERT_EQ(FicReadV8(outer, nullptr), 1);
    auto* sub = dynamic_cast<CBddSousDessin*>(FirstOf(des99::kTypeSubDrawing));
    ASSERT_NE(sub, nullptr);
    EXPECT_FALSE(sub->IsTechnicalSheet());
    CSuperBase* contents = sub->GetBase();
    ASSERT_EQ(contents->GetCount(), 4);
    EXPECT_NEAR(contents->GetEntityAt(1)->GetX(), 120.0f, 1e-3); // (10, 5) doubled from (100, 50)
    EXPECT_TRUE(contents->GetEntityAt(4)->IsErased());
}

// A technical sheet record: the sheet's own drawing (its name ending in "F") with its title-block
// texts becomes a technical sheet with a questionnaire; the title-block texts of the file that
// follow take the sheet's positions and answer the questions in turn.
TEST_F(V8ReadCompound, TechnicalSheetRecordBuildsItsQuestionnaire)
{
    Write("sheeF", {{Make(91, {0, 0, 100, 50, 0, 0, 0}, 7), ""},
                    {Make(35, {5, 5, 0, 3, 0, 0, 0}), "Client"},
                    {Make(35, {5, 10, 0, 3, 0, 0, 0}), "Ref"}});
    const std::string outer = Write("outer", {{Make(99, {0, 0, 0, 1, 1, 0, 0}), PathOf("sheet.DES")},
                                              {Make(35, {0, 0, 0, 3, 0, 0, 0}), "ACME"},
                                              {Make(35, {0, 0, 0, 3, 0, 0, 0}), "42"}});
    ASSERT_EQ(FicReadV8(outer, nullptr), 1);
    auto* sheet = dynamic_cast<CBddSousDessin*>(FirstOf(des99::kTypeSubDrawing));
    auto* questions = dynamic_cast<CBddQuestionnaire*>(FirstOf(des99::kTypeQuestionnaire));
    ASSERT_NE(sheet, nullptr);
    ASSERT_NE(questions, nullptr);
    EXPECT_TRUE(sheet->IsTechnicalSheet());
    ASSERT_EQ(questions->GetCount(), 2);
    EXPECT_EQ(questions->GetQuestion(1), "Client");
    EXPECT_EQ(questions->GetAnswer(1), "ACME");
    EXPECT_EQ(questions->GetAnswer(2), "42");
    std::vector<CBdd*> answers;
    for (int32_t key = 1; key <= db.GetCount(); ++key)
        if (db.GetEntityAt(key)->GetType() == des99::kTypeTitleBlockText)
            answers.push_back(db.GetEntityAt(key));
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_FLOAT_EQ(answers[1]->GetX(), 5.0f);
    EXPECT_FLOAT_EQ(answers[1]->GetY(), 10.0f);
}

// A catalogue insertion record: the slot of the catalogue named by text record 3, inserted at half
// size and mirrored, becomes a catalogue item whose title-block text shows the record's text; the
// drawing remembers the catalogue.
TEST_F(V8ReadCompound, CatalogueRecordBuildsAnItem)
{
    WritePeerFixtures(std::string(JOVGEOM_SOURCE_DIR) + "/Files/tests/catalogue_peer.py", dir.Path().string());
    const std::string base = PathOf("fixture");
    const std::string outer =
        Write("outer", {{Make(102, {10, 20, 0, -50, 0, 0, 0}, LineTypes::Crease, 3), "Yes"}}, base);
    ASSERT_EQ(FicReadV8(outer, nullptr), 1);
    auto* item = dynamic_cast<CBddSousDessin*>(FirstOf(des99::kTypeSubDrawing));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetCatalogueNumber(), 1);
    EXPECT_EQ(item->GetCataloguePosition(), 2);
    EXPECT_EQ(item->IsMirrored(), 1);
    EXPECT_FLOAT_EQ(item->GetScale(), 50.0f);
    EXPECT_EQ(item->GetTitleBlockAnswers(), "Yes");
    CSuperBase* contents = item->GetBase();
    ASSERT_EQ(contents->GetCount(), 5);
    // The AXIS segment at (0, 20) of the slot, halved and mirrored about (10, 20).
    EXPECT_NEAR(contents->GetEntityAt(2)->GetY(), 10.0f, 1e-3);
    EXPECT_EQ(contents->GetEntityAt(1)->GetLayer(), 3);
    EXPECT_EQ(contents->GetEntityAt(1)->GetLineType(), LineTypes::Crease);
    EXPECT_EQ(dynamic_cast<CBddTextCartouche*>(contents->GetEntityAt(4))->GetText(), "Yes");
    EXPECT_EQ(db.GetCatalogue(0), base + ".cd");
}
