#include "NativeDrawingFixture.h"
#include "PeerScript.h"

#include <Compound/CBddSousDessin.h>
#include <Files/Catalogue.h>
#include <Services/LanguageLibrary.h>
#include <TestSupport/RunProcess.h>

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <array>
#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace
{
const std::string kPeer = std::string(JOVGEOM_SOURCE_DIR) + "/Files/tests/catalogue_peer.py";

class CatalogueTest : public NativeDrawingTest
{
protected:
    CatalogueTest()
    {
        for (auto& list : owned)
            list = std::make_unique<CSuperBase>();
        for (int32_t i = 0; i < catalogue::kSlotCount; ++i)
            lists[i] = owned[i].get();
    }

    void WriteFixture() { WritePeerFixtures(kPeer, dir.Path().string()); }

    QJsonObject Decode(const std::string& path) { return DecodeWithPeer(kPeer, path); }

    // The fixture's slot 2 inserted by insertion into a fresh list.
    int32_t InsertSlot2(const v8::Record& insertion, CSuperBase& into, float& b, float& a)
    {
        return LoadCatalogueDrawing(1, &b, &a, PathOf("fixture"), insertion, nullptr, &into);
    }

    std::array<std::unique_ptr<CSuperBase>, catalogue::kSlotCount> owned;
    std::array<CSuperBase*, catalogue::kSlotCount> lists{};
    std::array<float, catalogue::kSlotCount> refA{}, refB{};
};

v8::Record Insertion(int16_t kind, float x, float y, float angle, float size, LineType lineType)
{
    v8::Record r;
    r.kind = kind;
    r.value[0] = x;
    r.value[1] = y;
    r.value[2] = angle;
    r.value[3] = size;
    r.attribute = lineType;
    r.layer = 4;
    return r;
}
} // namespace

// What the writer stores, read by an independent decoder: the count record, the slot headers,
// the entity records of the shown entities, and the slot texts after the names (a name of 80
// characters whole, read back whole).
TEST_F(CatalogueTest, WrittenCatalogueDecodes)
{
    const CListAsso none;
    lists[0]->AddEntity(new CBddSeg(10, 20, 30, 5, 0, none, 1, LineTypes::HalfCut, 2, -1, -1));
    lists[0]->AddEntity(new CBddArc(1, 2, 45, 7, 0, none, 1, LineTypes::Cut, 0, -1, -1, 90));
    lists[0]->AddEntity(
        new CBddText(3, 4, 0, 2.5f, 0, none, 1, LineTypes::Cut, 0, 0, 1, 0, "Fold\r\nhere", "", 400, 0));
    lists[0]->AddEntity(
        new CBddTextCartouche(3, 8, 0, 2.5f, 0, none, 1, LineTypes::Cut, 0, 0, 0, 0, "Caf\xC3\xA9", "", 400, 0));
    lists[0]->AddEntity(new CBddSeg(0, 0, 0, 1, 1, none, 1, LineTypes::Cut, 0, -1, -1)); // hidden: left out
    lists[2]->AddEntity(new CBddSeg(0, 0, 90, 4, 0, none, 1, LineTypes::Crease, 0, -1, -1));
    refA[0] = 12;
    refB[0] = 100;
    refB[2] = 8;
    std::array<std::string, catalogue::kSlotCount> names;
    for (int32_t i = 0; i < catalogue::kSlotCount; ++i)
        names[i] = "Name " + std::to_string(i + 1);
    names[1] = std::string(80, 'x');
    const std::string cd = PathOf("cat.cd");
    ASSERT_EQ(WriteCatalogueIndex(cd, names.data()), 1);
    ASSERT_EQ(WriteCatalogue(cd, lists.data(), refA.data(), refB.data(), catalogue::kSlotCount), 1);
    EXPECT_TRUE(fs::exists(PathOf("cat.ct")));

    const QJsonObject decoded = Decode(cd);
    const QJsonObject slotMap = decoded["slots"].toObject();
    ASSERT_EQ(slotMap.keys(), (QStringList{"1", "3"}));
    const QJsonObject slot1 = slotMap["1"].toObject();
    EXPECT_EQ(slot1["A"].toDouble(), 12.0);
    EXPECT_EQ(slot1["B"].toDouble(), 100.0);
    const QJsonArray entities = slot1["entities"].toArray();
    ASSERT_EQ(entities.size(), 4);
    const double want[4][7] = {
        {1, 10, 20, 30, 5, 0, 2 * 32 + 5}, {5, 1, 2, 45, 7, 90, 1}, {34, 3, 4, 0, 2.5, 1, 1}, {35, 3, 8, 0, 2.5, 0, 1}};
    for (int i = 0; i < 4; ++i)
        for (int f = 0; f < 7; ++f)
            EXPECT_EQ(entities[i].toArray()[f].toDouble(), want[i][f]) << i << " " << f;
    const QJsonArray texts = decoded["texts"].toArray();
    ASSERT_EQ(texts.size(), 70);
    EXPECT_EQ(texts[0].toString(), "Name 1");
    EXPECT_EQ(texts[1].toString().toStdString(), std::string(80, 'x'));
    EXPECT_EQ(texts[35].toString(), QString::fromUtf8("Fold@here\\Caf\xC3\xA9"));
    EXPECT_EQ(texts[36].toString(), "");

    std::array<std::string, catalogue::kSlotCount> back;
    ASSERT_EQ(ReadCatalogueIndex(cd, back.data()), 1);
    EXPECT_EQ(back, names);
}

// A slot whose joined texts do not fit one text record is refused, and nothing is written.
TEST_F(CatalogueTest, LongSlotTextIsRefused)
{
    const CListAsso none;
    for (int i = 0; i < 3; ++i)
        lists[4]->AddEntity(new CBddText(0, 0, 0, 2, 0, none, 1, 1, 0, 0, 1, 0, std::string(30, 'a'), "", 400, 0));
    const std::string cd = PathOf("long.cd");
    EXPECT_EQ(WriteCatalogue(cd, lists.data(), refA.data(), refB.data(), catalogue::kSlotCount), 0);
    EXPECT_FALSE(fs::exists(cd));
    EXPECT_FALSE(fs::exists(PathOf("long.ct")));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, LanguageLibrary::GetText(59447) + "5");
}

// An insertion sizes by the measure over B, mirrors in the horizontal line through its point,
// then turns; the line type passes except to AXIS lines of group 0 or under CUT; everything
// comes on group 0 and the insertion's layer; the ellipse stays behind; the slot text splits at
// the backslash with "@" a line break.
TEST_F(CatalogueTest, InsertionPlacesTheSlot)
{
    WriteFixture();
    struct Case
    {
        float size, angle;
        LineType lineType;
        float axisX, axisY, axisAngle, axisHalf; // the AXIS segment at (0, 20), 90 degrees, 20 long
        LineType firstLineType;
    };
    const Case cases[] = {
        {-50, 0, LineTypes::Crease, 10, 10, 270, 10, LineTypes::Crease},
        {100, 0, LineTypes::Cut, 10, 40, 90, 20, LineTypes::Cut},
        {100, 90, LineTypes::Cut, -10, 20, 180, 20, LineTypes::Cut},
    };
    for (const Case& c : cases)
    {
        CSuperBase into;
        float b = 0, a = 0;
        ASSERT_EQ(InsertSlot2(Insertion(102, 10, 20, c.angle, c.size, c.lineType), into, b, a), 1);
        EXPECT_EQ(b, 100.0f);
        ASSERT_EQ(into.GetCount(), 5);
        for (int32_t key = 1; key <= 5; ++key)
        {
            EXPECT_EQ(into.GetEntityAt(key)->GetGroup(), 0);
            EXPECT_EQ(into.GetEntityAt(key)->GetLayer(), 4);
        }
        EXPECT_EQ(into.GetEntityAt(1)->GetLineType(), c.firstLineType);
        CBdd* axis = into.GetEntityAt(2);
        EXPECT_EQ(axis->GetLineType(), LineTypes::Axis);
        EXPECT_NEAR(axis->GetX(), c.axisX, 1e-3) << c.size << " " << c.angle;
        EXPECT_NEAR(axis->GetY(), c.axisY, 1e-3) << c.size << " " << c.angle;
        EXPECT_NEAR(std::fmod(axis->GetAngle() + 720.0f, 360.0f), c.axisAngle, 1e-3) << c.size << " " << c.angle;
        EXPECT_NEAR(axis->GetRadius(), c.axisHalf, 1e-4);
        auto* text = dynamic_cast<CBddText*>(into.GetEntityAt(3));
        auto* titleBlock = dynamic_cast<CBddTextCartouche*>(into.GetEntityAt(4));
        ASSERT_NE(text, nullptr);
        ASSERT_NE(titleBlock, nullptr);
        EXPECT_EQ(text->GetText(), "Fold\r\nhere");
        EXPECT_EQ(text->GetOption1(), 1);
        EXPECT_EQ(titleBlock->GetText(), "Caf\xC3\xA9");
        EXPECT_EQ(titleBlock->GetType(), des99::kTypeTitleBlockText);
        EXPECT_EQ(into.GetEntityAt(5)->GetType(), des99::kTypeArc);
    }
}

// Slots and files that are not there: a missing slot loads nothing and keeps the references; a
// missing record or text file fails; a text file spelt "a.cT" beside "a.cd" is found.
TEST_F(CatalogueTest, MissingSlotsAndFiles)
{
    WriteFixture();
    CSuperBase into;
    float b = -1, a = -1;
    EXPECT_EQ(InsertSlot2(Insertion(107, 0, 0, 0, 0, 1), into, b, a), 1);
    EXPECT_EQ(into.GetCount(), 0);
    EXPECT_EQ(b, -1.0f);
    EXPECT_EQ(InsertSlot2(Insertion(202, 0, 0, 0, 0, 1), into, b, a), 1); // another catalogue's number
    EXPECT_EQ(into.GetCount(), 0);
    fs::rename(PathOf("fixture.ct"), PathOf("fixture.cT"));
    EXPECT_EQ(InsertSlot2(Insertion(105, 0, 0, 0, 0, 1), into, b, a), 1);
    EXPECT_EQ(into.GetCount(), 1);
    EXPECT_EQ(b, 40.0f);
    EXPECT_EQ(a, 12.0f);
    fs::remove(PathOf("fixture.cT"));
    EXPECT_EQ(InsertSlot2(Insertion(105, 0, 0, 0, 0, 1), into, b, a), 0);
    EXPECT_EQ(LoadCatalogueDrawing(1, &b, &a, PathOf("absent"), Insertion(105, 0, 0, 0, 0, 1), nullptr, &into), 0);
}

// All slots at once, as the catalogue dialog loads them: at the origin, unscaled, own line types,
// layer 1.
TEST_F(CatalogueTest, DialogLoadsEverySlot)
{
    WriteFixture();
    ASSERT_EQ(
        LoadCatalogueDrawings(catalogue::kSlotCount, PathOf("fixture.cd"), lists.data(), refB.data(), refA.data()), 1);
    for (int32_t slot = 1; slot <= catalogue::kSlotCount; ++slot)
        EXPECT_EQ(lists[slot - 1]->GetCount(), slot == 2 ? 5 : slot == 5 ? 1 : 0) << slot;
    CBdd* seg = lists[4]->GetEntityAt(1);
    EXPECT_EQ(seg->GetLineType(), LineTypes::HalfCut);
    EXPECT_EQ(seg->GetLayer(), 1);
    EXPECT_FLOAT_EQ(seg->GetX(), 1.0f);
    EXPECT_FLOAT_EQ(seg->GetRadius(), 2.0f);
    EXPECT_EQ(refB[1], 100.0f);
    EXPECT_EQ(LoadCatalogueDrawings(35, PathOf("absent.cd"), lists.data(), refB.data(), refA.data()), 0);
}

// A catalogue item as a sub-drawing: placed by the sub-drawing, its title-block text showing the
// answer.
TEST_F(CatalogueTest, SubDrawingLoadsItsItem)
{
    WriteFixture();
    CBddSousDessin sub(100, 0, 0, 2, 2, PathOf("fixture"), new CSuperBase, 0, CListAsso(), 1, LineTypes::Cut, 0);
    sub.SetCatalogueRef(1, 2);
    sub.SetTitleBlockAnswers("Answer\\");
    ASSERT_EQ(sub.LoadContents(1), 1);
    CSuperBase* contents = sub.GetBase();
    ASSERT_EQ(contents->GetCount(), 5);
    // (10, 0) at measure 2 over B = 100, from (100, 0).
    EXPECT_FLOAT_EQ(contents->GetEntityAt(1)->GetX(), 100.2f);
    CBdd* answered = contents->GetEntityAt(4);
    EXPECT_EQ(answered->GetType(), des99::kTypeText);
    EXPECT_FALSE(answered->IsHidden());
    EXPECT_EQ(dynamic_cast<CBddTextCartouche*>(answered)->GetText(), "Answer");
    sub.SetCatalogueRef(1, 7); // an empty slot loads nothing: the load fails, the contents stay
    EXPECT_EQ(sub.LoadContents(1), 0);
    EXPECT_EQ(sub.GetBase(), contents);
}
