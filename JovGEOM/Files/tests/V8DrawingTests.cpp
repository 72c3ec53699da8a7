#include "NativeDrawingFixture.h"
#include "PeerScript.h"

#include <Compound/CBddCote.h>
#include <Compound/CBddHachure.h>
#include <Compound/CBddProfil.h>
#include <Database/CBddBezier.h>
#include <Compound/CBddPose.h>
#include <Files/GestFic.h>
#include <Files/V8Drawing.h>
#include <Input/SharedEntityCount.h>
#include <Geometry/MathFunctions.h>
#include <Database/Associations.h>
#include <Database/CurrentBase.h>
#include <Compound/SingularPoints.h>
#include <Production/ProfileStructure.h>
#include <Output/CEG.h>
#include <Profile/CProfile.h>
#include <TestSupport/LimitedWrite.h>
#include <TestSupport/RunProcess.h>

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cfloat>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>

namespace fs = std::filesystem;

namespace
{
const std::string kPeer = std::string(JOVGEOM_SOURCE_DIR) + "/Files/tests/v8_peer.py";

// A test whose current base is its own drawing, with the V8 routes in place.
class V8DrawingTest : public NativeDrawingTest
{
protected:
    V8DrawingTest()
    {
        InstallV8DrawingRoutes();
        GestBddAttachBase(&db);
    }
    ~V8DrawingTest() override { GestBddDetachBase(); }

    void WriteFixtures() { WritePeerFixtures(kPeer, dir.Path().string()); }

    QJsonObject Decode(const std::string& path) { return DecodeWithPeer(kPeer, path); }

    // The entity that the reader numbered so.
    CBdd* ByNumber(int32_t number)
    {
        for (int32_t key = 1; key <= db.GetCount(); ++key)
            if (db.GetEntityAt(key)->GetNumber() == number)
                return db.GetEntityAt(key);
        return nullptr;
    }

    // Writes the drawing as a V8 drawing and reads it back into back (which becomes current).
    void RoundTrip(CSuperBase& back, const std::string& name = "round")
    {
        ASSERT_EQ(FicV8WriteCurrent(PathOf(name)), 1);
        GestBddDetachBase();
        GestBddAttachBase(&back);
        ASSERT_EQ(FicReadV8(PathOf(name + ".DES"), nullptr), 1);
        GestBddDetachBase();
        GestBddAttachBase(&db);
    }

    CSuperBase db;
};

CBdd* Target(CBdd* entity, uint8_t kind)
{
    CListAsso& list = entity->GetAssoList();
    for (int32_t k = 1; k <= list.GetCount(); ++k)
        if (list.GetKindAt(k) == kind)
            return list.GetTargetAt(k);
    return nullptr;
}
} // namespace

TEST(V8Format, LayerAndAttributeWords)
{
    struct Case
    {
        int16_t word;
        int32_t layer;
    };
    for (const Case c : {Case{0, 1}, Case{-32768, 1}, Case{12, 3}, Case{1, 1}, Case{16384, 15}, Case{8192, 14}})
        EXPECT_EQ(v8::LayerOfWord(c.word), c.layer) << c.word;
    for (const Case c : {Case{1, 1}, Case{2, 2}, Case{8192, 14}, Case{1, 15}, Case{1, 28}, Case{2, 16}, Case{1, -3}})
        EXPECT_EQ(v8::LayerWord(c.layer), c.word) << c.layer;
    EXPECT_EQ(v8::TruncateValue(NAN), 0);
    EXPECT_EQ(v8::TruncateValue(3e38f), 0);
    EXPECT_EQ(v8::TruncateValue(-7.9f), -7);
}

// Texts keep 80 bytes of Windows-1252: a degree sign is one byte and survives.
TEST(V8Format, TextRecordsHoldEightyBytes)
{
    const std::string eighty = "\xC2\xB0" + std::string(79, 'x');
    const auto record = v8::EncodeTextRecord(eighty);
    EXPECT_EQ(record[0], 80);
    EXPECT_EQ(record[1], 0xB0);
    EXPECT_EQ(v8::DecodeTextRecord(record.data()), eighty);
    EXPECT_EQ(v8::DecodeTextRecord(v8::EncodeTextRecord(std::string(90, 'a')).data()), std::string(80, 'a'));
    EXPECT_EQ(v8::EncodeTextRecord("").at(0), 0);
}

// The peer's drawing of every kind: what each record builds, its number and its words.
TEST_F(V8DrawingTest, EveryKindOfThePeersDrawing)
{
    WriteFixtures();
    db.AddEntity(new CBddPoint()); // replaced by the drawing
    ASSERT_EQ(FicReadV8(PathOf("kinds.DES"), nullptr), 1);

    struct Expect
    {
        int32_t number;
        EntityTypeCode type;
        float x;
        LineType lineType;
        uint8_t layer;
        uint8_t group;
    };
    const Expect expected[] = {
        {3, 1, 10, 1, 3, 2},    {4, 2, 1, 1, 1, 0},    {5, 5, 0, 6, 1, 2},     {6, 8, 5, 1, 3, 0},
        {7, 15, 7, 13, 1, 0},   {8, 16, 1, 1, 1, 0},   {9, 18, 0, 1, 2, 0},    {10, 25, 10, 8, 1, 1},
        {11, 24, 0, 8, 1, 0},   {12, 29, 3, 8, 1, 0},  {13, 20, 1, 8, 1, 0},   {14, 21, 1, 8, 1, 0},
        {15, 22, 1, 8, 1, 0},   {16, 23, 1, 8, 1, 0},  {17, 26, 1, 8, 1, 0},   {18, 34, 1, 12, 1, 0},
        {19, 34, 0, 12, 1, 0},  {20, 34, 0, 12, 1, 0}, {21, 35, 4, 12, 1, 0},  {22, 1, 0, 5, 1, 0},
        {23, 34, -10, 1, 1, 0}, {24, 1, 50, 3, 1, 0},  {27, 67, 10, 1, 14, 0}, {29, 91, 1, 7, 1, 0},
        {38, 1, 0, 1, 1, 0},    {39, 25, 0, 8, 1, 0},
    };
    ASSERT_EQ(db.GetCount(), static_cast<int32_t>(std::size(expected)));
    EXPECT_EQ(SharedEntityCount(), db.GetCount());
    for (const Expect& e : expected)
    {
        CBdd* entity = ByNumber(e.number);
        ASSERT_NE(entity, nullptr) << e.number;
        EXPECT_EQ(entity->GetType(), e.type) << e.number;
        EXPECT_NEAR(entity->GetX(), e.x, 1e-4) << e.number;
        EXPECT_EQ(entity->GetLineType(), e.lineType) << e.number;
        EXPECT_EQ(entity->GetLayer(), e.layer) << e.number;
        EXPECT_EQ(entity->GetGroup(), e.group) << e.number;
    }
    EXPECT_FLOAT_EQ(FileExtents[2], 400.0f);

    // Values by kind.
    auto* arc = static_cast<CBddArc*>(ByNumber(5));
    EXPECT_FLOAT_EQ(arc->GetSweepAngle(), 90.0f);
    auto* ellipse = static_cast<CBddEllipse*>(ByNumber(6));
    EXPECT_FLOAT_EQ(ellipse->GetSweepAngle(), 180.0f);
    EXPECT_FLOAT_EQ(ellipse->GetStartAngle(), 40.0f);
    EXPECT_FLOAT_EQ(ellipse->GetAxisRatio(), 0.5f);
    EXPECT_FLOAT_EQ(static_cast<CBddSurface*>(ByNumber(7))->GetArea(), 42.5f);
    EXPECT_FLOAT_EQ(static_cast<CBddImposedFormat*>(ByNumber(9))->GetSizeY(), 300.0f);
    EXPECT_EQ(ByNumber(24)->GetRadius(), FLT_MAX); // a construction line is infinite

    // Dimensions: decimals, direction, first option, scale and text mode, the text split.
    auto* distance = static_cast<CBddCote*>(ByNumber(10));
    EXPECT_EQ(distance->GetDecimals(), 2);
    EXPECT_EQ(distance->GetDirection(), 1);
    EXPECT_EQ(distance->GetOption1(), 16);
    EXPECT_FLOAT_EQ(distance->GetScale(), 2.5f);
    EXPECT_EQ(distance->GetTextMode(), 0);
    EXPECT_EQ(distance->GetText(), "12");
    EXPECT_EQ(distance->GetOption3(), 1);
    EXPECT_FLOAT_EQ(distance->GetFloatOption1(), 0.5f);
    EXPECT_FLOAT_EQ(distance->GetFloatOption2(), -0.5f);
    auto* cylinder = static_cast<CBddCote*>(ByNumber(11));
    EXPECT_EQ(cylinder->GetDecimals(), 3);
    EXPECT_EQ(cylinder->GetDirection(), 0);
    EXPECT_EQ(cylinder->GetTextMode(), 1);
    EXPECT_FLOAT_EQ(cylinder->GetScale(), 1.0f);
    EXPECT_EQ(cylinder->GetText(), "12\\0.5\\-0.5");
    auto* arrow = static_cast<CBddCoteFleche*>(ByNumber(12));
    EXPECT_FLOAT_EQ(arrow->GetScale(), 3.0f);
    EXPECT_EQ(arrow->GetArrowStyle(), 1);
    EXPECT_EQ(arrow->GetTextMode(), 1);

    // Links, by record position, on both sides.
    EXPECT_EQ(Target(distance, 1), ByNumber(3));
    EXPECT_EQ(Target(ByNumber(3), 6), distance);
    EXPECT_EQ(Target(cylinder, 1), ByNumber(5));
    EXPECT_EQ(Target(ByNumber(5), 12), cylinder);
    EXPECT_EQ(Target(arrow, 1), ByNumber(3));
    EXPECT_EQ(Target(ByNumber(3), 13), arrow);
    EXPECT_EQ(Target(ByNumber(39), 1), ByNumber(38)); // past the numbered line's shift
    EXPECT_EQ(Target(ByNumber(13), 1), nullptr);

    // Texts: line breaks, 80 characters with a degree sign, 79, the numbered line's label.
    EXPECT_EQ(static_cast<CBddText*>(ByNumber(18))->GetText(), "AB\r\nCD");
    EXPECT_EQ(static_cast<CBddText*>(ByNumber(18))->GetOption1(), 2);
    EXPECT_FLOAT_EQ(static_cast<CBddText*>(ByNumber(18))->GetSlant(), 15.0f);
    EXPECT_EQ(static_cast<CBddText*>(ByNumber(19))->GetText(), "\xC2\xB0" + std::string(79, 'x'));
    EXPECT_EQ(static_cast<CBddText*>(ByNumber(20))->GetText(), std::string(79, 'y'));
    EXPECT_EQ(static_cast<CBddTextCartouche*>(ByNumber(21))->GetText(), "Client\r\nNom");
    auto* label = static_cast<CBddText*>(ByNumber(23));
    EXPECT_EQ(label->GetText(), "17");
    EXPECT_EQ(label->GetOption1(), 3);

    // Bridges on the segment and the arc; the ones on nothing or on a text are left.
    auto* segment = static_cast<CBddSeg*>(ByNumber(3));
    ASSERT_EQ(segment->GetBridgeCount(), 1);
    EXPECT_NEAR(segment->GetBridges()[1], 0.65f, 1e-4);
    EXPECT_NEAR(segment->GetBridges()[2], 1.0f, 1e-5);
    ASSERT_EQ(arc->GetBridgeCount(), 1);
    EXPECT_NEAR(arc->GetBridges()[1], (std::atan2(34.6482f, 36.0624f) * 180.0f / M_PI - 10.0f) / 90.0f, 1e-3);
    EXPECT_NEAR(arc->GetBridges()[2], 2.0f * std::asin(1.0f / 50.0f) * 180.0f / M_PI, 1e-2);
    EXPECT_EQ(LastV8ReadReport().bridges, 2);

    // The kinds not built here are counted; the missing picture was told.
    EXPECT_EQ(LastV8ReadReport().skipped, 2);
    auto* pose = dynamic_cast<CBddPose*>(ByNumber(8));
    ASSERT_NE(pose, nullptr);
    EXPECT_EQ(pose->GetSymmetry(), 1);
    EXPECT_FLOAT_EQ(pose->GetPositionX(), 2.0f);
    EXPECT_FLOAT_EQ(pose->GetPositionY(), 3.0f);
    EXPECT_NE(LastV8ReadReport().skippedKinds.find("hatch: 1"), std::string::npos);
    // Sub-drawings, technical sheets and a catalogue item whose files are not there build nothing.
    for (int32_t number = 33; number <= 37; ++number)
        EXPECT_EQ(ByNumber(number), nullptr) << number;
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_NE(boxes.boxes[0].text.find("no-such-picture.bmp"), std::string::npos);
}

// Headers that do not tell the truth, an empty drawing, a long length byte, companions whose
// names differ in case.
TEST_F(V8DrawingTest, HeadersAndCompanionsOfThePeersDrawings)
{
    WriteFixtures();
    ASSERT_EQ(FicReadV8(PathOf("wrapped.DES"), nullptr), 1);
    EXPECT_EQ(db.GetCount(), 3);
    ASSERT_EQ(FicReadV8(PathOf("short.DES"), nullptr), 1);
    EXPECT_EQ(db.GetCount(), 1); // the end of the file ends the records

    ASSERT_EQ(FicReadV8(PathOf("empty.DES"), nullptr), 1);
    EXPECT_EQ(db.GetCount(), 1); // nothing replaced

    fs::rename(PathOf("long.DES"), PathOf("Long.des"));
    ASSERT_EQ(FicReadV8(PathOf("Long.des"), nullptr), 1);
    ASSERT_EQ(db.GetCount(), 1);
    EXPECT_EQ(static_cast<CBddText*>(db.GetEntityAt(1))->GetText(), std::string(80, 'z'));

    fs::remove(PathOf("wrapped.TXT"));
    db.AddEntity(new CBddPoint());
    EXPECT_EQ(FicReadV8(PathOf("wrapped.DES"), nullptr), 0);
    EXPECT_EQ(db.GetCount(), 2); // left as it was
    EXPECT_EQ(FicReadV8(PathOf("none.DES"), nullptr), 0);
}

// Each kind the writer knows, written, decoded by the peer and read back.
TEST_F(V8DrawingTest, EveryWrittenKindComesBack)
{
    const EntityTypeCode types[] = {1, 2, 5, 8, 15, 18, 20, 21, 22, 23, 24, 25, 26, 29, 34, 35, 67, 91};
    for (EntityTypeCode type : types)
    {
        std::unique_ptr<CBdd> sample = SampleEntity(type);
        sample->SetLineType(type >= 20 && type <= 29 ? LineTypes::Dimension : LineTypes::Crease);
        db.AddEntity(sample.release());
    }
    CSuperBase back;
    RoundTrip(back);
    const QJsonObject decoded = Decode(PathOf("round.DES"));
    const QJsonArray records = decoded["records"].toArray();
    ASSERT_EQ(records.size(), static_cast<int>(std::size(types)));
    ASSERT_EQ(back.GetCount(), static_cast<int32_t>(std::size(types)));
    EXPECT_EQ(decoded["header"].toArray()[0].toObject()["attribute"].toInt(), records.size() + 2);
    for (int i = 0; i < records.size(); ++i)
    {
        const EntityTypeCode type = types[i];
        CBdd* before = db.GetEntityAt(i + 1);
        CBdd* after = back.GetEntityAt(i + 1);
        EXPECT_EQ(records[i].toObject()["kind"].toInt(), type);
        EXPECT_EQ(after->GetType(), type);
        EXPECT_EQ(after->GetNumber(), i + 3);
        EXPECT_FLOAT_EQ(after->GetX(), before->GetX()) << type;
        EXPECT_FLOAT_EQ(after->GetY(), before->GetY()) << type;
        EXPECT_EQ(after->GetGroup(), before->GetGroup()) << type;
        if (type != 67)
        {
            EXPECT_EQ(after->GetLayer(), before->GetLayer()) << type;
        }
        if (type < 18 || type == 34 || type == 35)
        {
            EXPECT_EQ(after->GetLineType(), before->GetLineType()) << type;
        }
        if (type != 18 && type != 67)
        {
            EXPECT_FLOAT_EQ(after->GetAngle(), before->GetAngle()) << type;
            EXPECT_FLOAT_EQ(after->GetRadius(), before->GetRadius()) << type;
        }
        if (auto* cote = dynamic_cast<CBddCote*>(before))
        {
            auto* read = static_cast<CBddCote*>(after);
            EXPECT_EQ(read->GetDecimals(), cote->GetDecimals()) << type;
            if (type != 20 && type != 22)
            {
                EXPECT_FLOAT_EQ(read->GetOffset(), cote->GetOffset()) << type;
            }
        }
    }
    EXPECT_EQ(static_cast<CBddText*>(back.GetEntityAt(15))->GetText(), "\xC3\x89tiquette");
    EXPECT_EQ(static_cast<CBddTextCartouche*>(back.GetEntityAt(16))->GetText(), "Client");
    EXPECT_FLOAT_EQ(static_cast<CBddImposedFormat*>(back.GetEntityAt(17))->GetSizeX(), 500.0f);
    EXPECT_EQ(back.GetEntityAt(17)->GetLayer(), 14); // a wood format is written on layer 14
    const QJsonArray texts = decoded["texts"].toArray();
    EXPECT_EQ(texts[2].toString(), "$$JovGEOM");
    EXPECT_EQ(texts[texts.size() - 1].toString(), "Client");
}

// Dimension words: decimals 2 and 5, text mode with scale 2.5, a cylinder's direction and option,
// the link to an entity written after a many-record Bezier chain.
TEST_F(V8DrawingTest, DimensionWordsAndLinksByRecordPosition)
{
    CBezierCurve curve;
    curve.AddSegment(0, 0, 100, 0, 30, 40, 70, 40);
    db.AddEntity(new CBddBezier(curve, 0, CListAsso(), 1, LineTypes::Cut, 0));
    auto* target = new CBddSeg(0, 0, 0, 10, 0, CListAsso(), 1, LineTypes::Cut, 0, -1, -1);
    auto* two = new CBddCoteDistance(0, 0, 0, 10, 0, CListAsso(), 1, 8, 3, 1.0f, 2.5f, 0, 0, 0, 0, 0, 1, 2, "", 0);
    auto* five = new CBddCoteCylindre(0, 0, 0, 10, 0, CListAsso(), 1, 8, 0, 1.0f, 1.0f, 0, 0, 5, 1, 0, 0, 5, "D", 0);
    two->GetAssoList().Add(1, target);
    db.AddEntity(two);
    db.AddEntity(target);
    db.AddEntity(five);

    CSuperBase back;
    RoundTrip(back);
    const QJsonArray records = Decode(PathOf("round.DES"))["records"].toArray();
    const int chords = records.size() - 3;
    ASSERT_GT(chords, 1);
    const QJsonObject twoRecord = records[chords].toObject();
    EXPECT_EQ(twoRecord["attribute"].toInt(), 3 * 32 + 1 + 8);
    EXPECT_EQ(twoRecord["values"].toArray()[5].toDouble(), chords + 4); // the segment's position
    EXPECT_EQ(twoRecord["values"].toArray()[6].toDouble(), 1.0);
    EXPECT_EQ(records[chords + 2].toObject()["attribute"].toInt(), 8 + 16 + 0);

    auto* twoBack = static_cast<CBddCote*>(back.GetEntityAt(chords + 1));
    EXPECT_EQ(twoBack->GetDecimals(), 2);
    EXPECT_EQ(twoBack->GetTextMode(), 1);
    EXPECT_FLOAT_EQ(twoBack->GetScale(), 1.0f);
    EXPECT_EQ(Target(twoBack, 1), back.GetEntityAt(chords + 2));
    auto* fiveBack = static_cast<CBddCote*>(back.GetEntityAt(chords + 3));
    EXPECT_EQ(fiveBack->GetDecimals(), 3);
    EXPECT_EQ(fiveBack->GetText(), "D");
    EXPECT_EQ(fiveBack->GetDirection(), 0);
}

// Bridges on a segment, an arc and a Bezier chain lie where they were after a write and a read.
TEST_F(V8DrawingTest, BridgesComeBackInPlace)
{
    const float pairs[4] = {0.25f, 2.0f, 0.6f, 1.0f};
    auto* segment = new CBddSeg(50, 0, 0, 50, 0, CListAsso(), 1, LineTypes::Cut, 0, -1, -1);
    segment->SetBridges(2, pairs);
    const float arcPairs[2] = {0.5f, 10.0f};
    auto* arc = new CBddArc(0, 0, 30, 40, 0, CListAsso(), 1, LineTypes::Cut, 0, -1, -1, 120);
    arc->SetBridges(1, arcPairs);
    CBezierCurve line;
    line.AddSegment(0, 100, 200, 100, 50, 100, 150, 100); // straight: the chords lie on y = 100
    auto* bezier = new CBddBezier(line, 0, CListAsso(), 1, LineTypes::Cut, 0);
    const float bezierPairs[2] = {0.5f, 4.0f};
    bezier->SetBridges(1, bezierPairs);
    db.AddEntity(segment);
    db.AddEntity(arc);
    db.AddEntity(bezier);

    CSuperBase back;
    RoundTrip(back);
    auto* segmentBack = static_cast<CBddSeg*>(back.GetEntityAt(1));
    ASSERT_EQ(segmentBack->GetBridgeCount(), 2);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(segmentBack->GetBridges()[1 + i], pairs[i], 1e-4) << i;
    auto* arcBack = static_cast<CBddArc*>(back.GetEntityAt(2));
    ASSERT_EQ(arcBack->GetBridgeCount(), 1);
    EXPECT_NEAR(arcBack->GetBridges()[1], 0.5f, 1e-3);
    EXPECT_NEAR(arcBack->GetBridges()[2], 10.0f, 1e-2);

    // The chain comes back as its chords; exactly one carries the bridge, across x = 100.
    int carriers = 0;
    float covered = 0.0f;
    for (int32_t key = 3; key <= back.GetCount(); ++key)
    {
        auto* chord = static_cast<CBddSeg*>(back.GetEntityAt(key));
        ASSERT_EQ(chord->GetType(), 1);
        EXPECT_NEAR(chord->GetY(), 100.0f, 1e-3);
        covered += 2.0f * chord->GetRadius();
        if (chord->GetBridgeCount() == 0)
            continue;
        ++carriers;
        const float start = chord->GetX() - chord->GetRadius() + chord->GetBridges()[1] * 2.0f * chord->GetRadius();
        EXPECT_NEAR(chord->GetBridges()[2], 4.0f, 1e-4);
        EXPECT_GT(start, 98.0f);
        EXPECT_LT(start + 4.0f, 108.5f);
    }
    EXPECT_EQ(carriers, 1);
    EXPECT_NEAR(covered, 200.0f, 0.05f);
}

// Dimension links stay for drawings of any size (3000 records and more).
TEST_F(V8DrawingTest, LinksOfLargeDrawingsAreKept)
{
    for (int i = 0; i < 3200; ++i)
        db.AddEntity(new CBddSeg(i, 0, 90, 1, 0, CListAsso(), 1, LineTypes::Cut, 0, -1, -1));
    auto* dimension = new CBddCoteDistance(0, 0, 0, 1, 0, CListAsso(), 1, 8, 0, 1, 1, 0, 0, 0, 0, 0, 0, 2, "", 2);
    dimension->GetAssoList().Add(1, db.GetEntityAt(3100));
    db.AddEntity(dimension);
    CSuperBase back;
    RoundTrip(back);
    ASSERT_EQ(back.GetCount(), 3201);
    EXPECT_EQ(Target(back.GetEntityAt(3201), 1), back.GetEntityAt(3100));
    EXPECT_EQ(Target(back.GetEntityAt(3100), 6), back.GetEntityAt(3201));
}

// Saves the format cannot hold are refused; what it leaves out is said.
TEST_F(V8DrawingTest, RefusedAndLossySaves)
{
    EXPECT_EQ(FicV8WriteCurrent(PathOf("empty")), 0);
    for (int i = 0; i < 32766; ++i)
        db.AddEntity(new CBddPoint(i, 0, 0, 1, 0, CListAsso(), 1, LineTypes::Cut, 0));
    EXPECT_EQ(FicV8WriteCurrent(PathOf("big")), 0);
    EXPECT_FALSE(fs::exists(PathOf("big.DES")));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_NE(boxes.boxes[0].text.find("32767"), std::string::npos);

    db.RemoveAll();
    db.AddEntity(new CBddPoint());
    db.AddEntity(SampleEntity(des99::kTypeNurbs).release());
    db.AddEntity(SampleEntity(des99::kTypeNurbs).release());
    EXPECT_EQ(FicV8WriteCurrent(PathOf("lossy")), 1);
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_NE(boxes.boxes[1].text.find("2 NURBS curves"), std::string::npos);
    EXPECT_EQ(SharedEntityCount(), 3);
}

// A forced V8 save through the save dispatcher writes the drawing under its own name; the import
// dispatcher reads it back.
TEST_F(V8DrawingTest, ForcedV8SaveThroughTheDispatcher)
{
    ASSERT_TRUE(profile.WriteProfileString("Preferences", "FichiersForcerV8", "1"));
    db.AddEntity(new CBddSeg(1, 2, 30, 4, 0, CListAsso(), 2, LineTypes::Crease, 1, -1, -1));
    CEG engine(&db);
    engine.SetHomeWindow(-10, -20, 300, 200, 0);
    ASSERT_EQ(GestFicWrite(&engine, PathOf("box.des"), 0), 1);
    EXPECT_TRUE(fs::exists(PathOf("box.des")));
    EXPECT_TRUE(fs::exists(PathOf("box.txt")));
    EXPECT_FALSE(fs::exists(PathOf("box.pon")));
    const QJsonArray header = Decode(PathOf("box.des"))["header"].toArray();
    EXPECT_EQ(header[1].toObject()["values"].toArray()[2].toDouble(), engine.GetWindowXMax());

    CSuperBase back;
    GestBddDetachBase();
    GestBddAttachBase(&back);
    ASSERT_EQ(GestFicRead(PathOf("box.des"), nullptr), 1);
    ASSERT_EQ(back.GetCount(), 1);
    EXPECT_EQ(back.GetEntityAt(1)->GetLineType(), LineTypes::Crease);
    EXPECT_EQ(back.GetEntityAt(1)->GetLayer(), 2);
}

// A drawing's companions are found whatever the case of their names, each in its own spelling;
// one that is not there gets the writer's name, its extension in the case of the drawing's.
TEST_F(V8DrawingTest, CompanionsIgnoreTheCaseOfNames)
{
    for (const char* name : {"BOX.des", "box.TXT", "Box.Pon", "OTHER.PRF", "lid.DES", "LID.txt"})
        std::ofstream(PathOf(name)) << "x";
    struct Case
    {
        const char* drawing;
        std::vector<std::string> found; // TXT, PON, PRF
    };
    const Case cases[] = {
        {"BOX.des", {"box.TXT", "Box.Pon", "BOX.prf"}},
        {"box.DES", {"box.TXT", "Box.Pon", "box.PRF"}},
        {"lid.DES", {"LID.txt", "lid.PON", "lid.PRF"}},
        {"other.des", {"other.txt", "other.pon", "OTHER.PRF"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.drawing);
        const std::vector<std::string> paths = V8CompanionPaths(PathOf(c.drawing), {"TXT", "PON", "PRF"});
        ASSERT_EQ(paths.size(), 3u);
        const char* extensions[] = {"TXT", "PON", "PRF"};
        for (std::size_t i = 0; i < 3; ++i)
        {
            EXPECT_EQ(paths[i], PathOf(c.found[i]));
            EXPECT_EQ(V8CompanionPath(PathOf(c.drawing), extensions[i]), paths[i]);
        }
    }
}

// A write that fails half-way (the disk refuses more bytes) leaves the old drawing and its
// companions byte for byte.
TEST_F(V8DrawingTest, FailedWriteLeavesTheOldFiles)
{
    db.AddEntity(new CBddSeg(0, 0, 0, 1, 0, CListAsso(), 1, LineTypes::Cut, 0, -1, -1));
    ASSERT_EQ(FicV8WriteCurrent(PathOf("old")), 1);
    const std::string oldDrawing = TestSupport::FileBytes(PathOf("old.DES"));
    const std::string oldTexts = TestSupport::FileBytes(PathOf("old.TXT"));
    for (int i = 0; i < 400; ++i)
        db.AddEntity(new CBddSeg(i, 0, 0, 1, 0, CListAsso(), 1, LineTypes::Cut, 0, -1, -1));
    const int answer = TestSupport::RunWithFileSizeLimit(8192, [&] { return FicV8WriteCurrent(PathOf("old")) == 1; });
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(TestSupport::FileBytes(PathOf("old.DES")), oldDrawing);
    EXPECT_EQ(TestSupport::FileBytes(PathOf("old.TXT")), oldTexts);
    int files = 0;
    for (const auto& entry : fs::directory_iterator(dir.Path()))
        files += entry.path().filename().string().find("old") != std::string::npos;
    EXPECT_EQ(files, 2);
}

// An import buffer is started, fed and read back; an old bridge companion is reset by a save
// without bridges.
TEST_F(V8DrawingTest, ImportBufferAndOldBridgeCompanion)
{
    V8DrawingFiles buffer;
    ASSERT_TRUE(buffer.Create(PathOf("$buffer")));
    v8::Record line;
    line.kind = 1;
    line.value = {5, 5, 90, 2.5f, 0, 0, 0};
    line.attribute = 1;
    line.layer = 4;
    buffer.WriteRecord(line);
    v8::Record text;
    text.kind = 34;
    text.value = {1, 1, 0, 2, 0, 0, 1};
    text.attribute = 12;
    text.layer = 1;
    text.text = static_cast<int16_t>(buffer.WriteText("Rabat@collé"));
    buffer.WriteRecord(text);
    const float window[4] = {0, 0, 10, 10};
    buffer.WriteHeaders(window, 1);
    ASSERT_TRUE(buffer.Commit());
    ASSERT_EQ(GestFicRead(PathOf("$buffer.DES"), nullptr), 1);
    ASSERT_EQ(db.GetCount(), 2);
    EXPECT_EQ(db.GetEntityAt(1)->GetLayer(), 3);
    EXPECT_EQ(static_cast<CBddText*>(db.GetEntityAt(2))->GetText(), "Rabat\r\ncollé");

    WriteFileBytes(PathOf("$buffer.PON"), std::vector<uint8_t>(100, 1));
    ASSERT_EQ(FicV8WriteCurrent(PathOf("$buffer")), 1);
    EXPECT_EQ(TestSupport::FileBytes(PathOf("$buffer.PON")).size(), v8::kBridgeRecordSize);
    EXPECT_EQ(Decode(PathOf("$buffer.DES"))["bridges"].toArray().size(), 0);
}

// Texts through the writer: 80 characters with a degree sign, 79, two lines joined by "@".
TEST_F(V8DrawingTest, TextsThroughTheWriter)
{
    const std::string texts[] = {"\xC2\xB0" + std::string(79, 'x'), std::string(79, 'y'), "AB\r\nCD",
                                 std::string(85, 'w')};
    for (const std::string& text : texts)
        db.AddEntity(new CBddText(0, 0, 0, 2, 0, CListAsso(), 1, LineTypes::Text, 0, 0, 1, 0, text, "", 400, 0));
    CSuperBase back;
    RoundTrip(back);
    const QJsonArray stored = Decode(PathOf("round.DES"))["texts"].toArray();
    ASSERT_EQ(stored.size(), 14);
    EXPECT_EQ(stored[12].toString(), "AB@CD");
    ASSERT_EQ(back.GetCount(), 4);
    EXPECT_EQ(static_cast<CBddText*>(back.GetEntityAt(1))->GetText(), texts[0]);
    EXPECT_EQ(static_cast<CBddText*>(back.GetEntityAt(2))->GetText(), texts[1]);
    EXPECT_EQ(static_cast<CBddText*>(back.GetEntityAt(3))->GetText(), texts[2]);
    EXPECT_EQ(static_cast<CBddText*>(back.GetEntityAt(4))->GetText(), std::string(80, 'w'));
}

// Bezier chains and structure chains are written as their chords; a facet and a coded broken line
// close, a member does not.
TEST_F(V8DrawingTest, ChainsBecomeChords)
{
    CBezierCurve curve;
    curve.AddSegment(0, 0, 100, 0, 30, 40, 70, 40);
    auto* bezier = new CBddBezier(curve, 0, CListAsso(), 2, LineTypes::Crease, 1);
    db.AddEntity(bezier);
    CListNoeud nodes;
    nodes.AddNumbered(1, 0, 0, 0);
    nodes.AddNumbered(2, 10, 0, 0);
    nodes.AddNumbered(3, 10, 10, 0);
    db.AddEntity(new CBddIACBrise(0, 1, LineTypes::Cut, 0, "B", 1, nodes));
    auto member = SampleEntity(201);
    member->SetLineType(LineTypes::Cut);
    CListNoeud two;
    two.AddNumbered(1, 0, 0, 0);
    two.AddNumbered(2, 0, 10, 0);
    static_cast<CBddStructureChain*>(member.get())->SetNodes(two);
    db.AddEntity(member.release());
    db.AddEntity(new CBddPoint(5, 5, 0, 1, 0, CListAsso(), 1, LineTypes::Cut, 0));
    CSuperBase back;
    RoundTrip(back);
    const std::vector<CJovPoint> polyline = curve.GetPolyline();
    const int32_t chords = static_cast<int32_t>(polyline.size()) - 1;
    ASSERT_EQ(back.GetCount(), chords + 3 + 1 + 1);
    for (int32_t i = 0; i < chords; ++i)
    {
        auto* chord = back.GetEntityAt(i + 1);
        float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        SegmentEndsFromMiddle(chord->GetX(), chord->GetY(), chord->GetAngle(), chord->GetRadius(), &x1, &y1, &x2, &y2);
        EXPECT_NEAR(x1, polyline[i].GetX(), 1e-3) << i;
        EXPECT_NEAR(y2, polyline[i + 1].GetY(), 1e-3) << i;
        EXPECT_EQ(chord->GetLayer(), 2);
        EXPECT_EQ(chord->GetGroup(), 1);
        EXPECT_EQ(chord->GetLineType(), LineTypes::Crease);
    }
    EXPECT_NEAR(back.GetEntityAt(chords + 3)->GetAngle(), 225.0f, 1e-3); // the closing chord
    EXPECT_EQ(back.GetEntityAt(chords + 4)->GetType(), 1);               // the member's one chord
    EXPECT_EQ(back.GetEntityAt(chords + 5)->GetType(), 2);
    EXPECT_EQ(back.GetEntityAt(chords + 5)->GetNumber(), chords + 4 + 3);
}

namespace
{
CBddSeg* AddSide(CSuperBase& db, float x, float y, float angle, float half)
{
    auto* s = new CBddSeg(x, y, angle, half, 0, CListAsso(), 1, LineTypes::Cut, 0, -1, -1);
    db.AddEntity(s);
    return s;
}

// A profile of the given members, linked both ways (kind 4 where reversed).
CBddProfil* AddProfile(CSuperBase& db, int32_t number, const std::vector<CBdd*>& members,
                       const std::vector<bool>& reversed)
{
    auto* profile = new CBddProfil(number, 1, 2, 0, 100, 0, CListAsso(), 3, LineTypes::Cut, 2);
    db.AddEntity(profile);
    for (size_t i = 0; i < members.size(); ++i)
    {
        GestBddAddAssociation(profile, reversed[i] ? ASSO_PROFIL_INVSENS : ASSO_PROFIL, members[i]);
        GestBddAddAssociation(members[i], ASSO_ENT, profile);
    }
    return profile;
}

// A square of side 20 from (0, 0) whose right side has the given angle (90 up, 270 down), the
// profile of its sides (reversed as given) and a hatch of that profile.
struct HatchedSquare
{
    std::vector<CBdd*> sides;
    CBddProfil* profile;
};
HatchedSquare AddHatchedSquare(CSuperBase& db, float rightAngle, const std::vector<bool>& reversed, CBddHachure* hatch)
{
    HatchedSquare square;
    square.sides = {AddSide(db, 10, 0, 0, 10), AddSide(db, 20, 10, rightAngle, 10), AddSide(db, 10, 20, 180, 10),
                    AddSide(db, 0, 10, 270, 10)};
    square.profile = AddProfile(db, 7, square.sides, reversed);
    db.AddEntity(hatch);
    LinkHatchToProfile(square.profile, hatch);
    return square;
}

std::vector<CBdd*> OfType(CSuperBase& db, EntityTypeCode type)
{
    std::vector<CBdd*> out;
    for (int32_t key = 1; key <= db.GetCount(); ++key)
        if (db.GetEntityAt(key)->GetType() == type)
            out.push_back(db.GetEntityAt(key));
    return out;
}

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
} // namespace

// Profiles and hatches survive a save and a read: two owner groups, the members' order and
// directions (a Bezier member comes back as its chords, in its running order), the hatch with
// its attributes, linked both ways, filling its profile's outline.
TEST_F(V8DrawingTest, ProfilesAndHatchesComeBack)
{
    // The square's right side runs down, against the chain.
    const std::vector<CBdd*> square =
        AddHatchedSquare(db, 270, {false, true, false, false},
                         new CBddHachure(2, 4, 30, 1, 2, 0, 100, 0, CListAsso(), 5, LineTypes::Crease, 3))
            .sides;
    // An open chain: a Bezier chain run backwards, then a segment.
    CBezierCurve curve;
    curve.AddSegment(100, 0, 200, 0, 130, 40, 170, 40);
    auto* bezier = new CBddBezier(curve, 0, CListAsso(), 1, LineTypes::Cut, 0);
    db.AddEntity(bezier);
    CBdd* tail = AddSide(db, 95, 0, 0, 5);
    AddProfile(db, 9, {bezier, tail}, {true, true});

    CSuperBase back;
    RoundTrip(back);
    EXPECT_TRUE(fs::exists(V8CompanionPath(PathOf("round.DES"), "PRF")));
    EXPECT_EQ(LastV8ReadReport().profiles, 3);
    EXPECT_EQ(LastV8ReadReport().skipped, 0);
    const std::vector<CBdd*> profiles = OfType(back, des99::kTypeProfile);
    const std::vector<CBdd*> hatches = OfType(back, des99::kTypeHatch);
    ASSERT_EQ(profiles.size(), 2u);
    ASSERT_EQ(hatches.size(), 1u);

    auto* p1 = static_cast<CBddProfil*>(profiles[0]);
    EXPECT_EQ(p1->GetProfileNumber(), 1); // numbered by the file's owner groups
    EXPECT_EQ(p1->GetLayer(), 3);
    EXPECT_EQ(p1->GetGroup(), 2);
    EXPECT_FLOAT_EQ(p1->GetX(), 1.0f);
    const std::vector<CBdd*> m1 = ProfileMembers(p1);
    ASSERT_EQ(m1.size(), 4u);
    const int32_t directions[4] = {1, -1, 1, 1};
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_FLOAT_EQ(m1[i]->GetX(), square[i]->GetX()) << i;
        EXPECT_FLOAT_EQ(m1[i]->GetY(), square[i]->GetY()) << i;
        EXPECT_EQ(ProfileMemberDirection(m1[i], p1), directions[i]) << i;
    }
    auto* h = static_cast<CBddHachure*>(hatches[0]);
    EXPECT_EQ(h->GetAttribute1(), 2);
    EXPECT_EQ(h->GetLineType(), LineTypes::Crease);
    EXPECT_EQ(h->GetLayer(), 5);
    EXPECT_EQ(h->GetGroup(), 3);
    EXPECT_FLOAT_EQ(h->GetHatchAngle(), 30.0f);
    EXPECT_FLOAT_EQ(h->GetSpacing(), 4.0f);
    EXPECT_EQ(Target(h, ASSO_ENT), p1);
    EXPECT_EQ(Target(p1, ASSO_HACHURE), h);
    EXPECT_EQ(h->GetBoundary().GetCount(), 4);

    // The chords of the Bezier member, last chord first and each reversed, then the segment: a
    // chain from (200, 0) to (90, 0).
    const std::vector<CBdd*> m2 = ProfileMembers(profiles[1]);
    const size_t chords = curve.GetPolyline().size() - 1;
    ASSERT_EQ(m2.size(), chords + 1);
    float x = 200, y = 0;
    for (size_t i = 0; i < m2.size(); ++i)
    {
        ASSERT_EQ(ProfileMemberDirection(m2[i], profiles[1]), -1) << i;
        float x1, y1, x2, y2;
        ASSERT_EQ(GestBddGetEntityEnds(m2[i], &x1, &y1, &x2, &y2), 1);
        EXPECT_NEAR(x2, x, 1e-3) << i;
        EXPECT_NEAR(y2, y, 1e-3) << i;
        x = x1;
        y = y1;
    }
    EXPECT_NEAR(x, 90.0f, 1e-3);

    // Saved again without profiles, the old table beside the drawing is reset to no values.
    db.RemoveAll();
    AddSide(db, 0, 0, 0, 1);
    RoundTrip(back);
    EXPECT_EQ(ReadBytes(V8CompanionPath(PathOf("round.DES"), "PRF")), std::string(2, '\0'));
    EXPECT_TRUE(OfType(back, des99::kTypeProfile).empty());
}

// What the format cannot hold: a hatch of no profile and a profile of no written member are
// named among the entities not saved; a member beyond record 9999 refuses the save.
TEST_F(V8DrawingTest, ProfilesTheFormatCannotHold)
{
    CBdd* side = AddSide(db, 0, 0, 0, 1);
    db.AddEntity(new CBddHachure(1, 5, 45, 0, 0, 0, 100, 0, CListAsso(), 1, LineTypes::Cut, 0));
    CBdd* nurbs = SampleEntity(des99::kTypeNurbs).release();
    db.AddEntity(nurbs);
    AddProfile(db, 1, {nurbs}, {false});
    AddProfile(db, 2, {side}, {false});
    CSuperBase back;
    RoundTrip(back);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_NE(boxes.boxes[0].text.find("1 hatches"), std::string::npos);
    EXPECT_NE(boxes.boxes[0].text.find("1 profiles"), std::string::npos);
    // The one-member profile was kept.
    ASSERT_EQ(OfType(back, des99::kTypeProfile).size(), 1u);
    EXPECT_EQ(ProfileMembers(OfType(back, des99::kTypeProfile)[0]).size(), 1u);

    db.RemoveAll();
    for (int i = 0; i < 10000; ++i)
        db.AddEntity(new CBddPoint(i, 0, 0, 1, 0, CListAsso(), 1, LineTypes::Cut, 0));
    AddProfile(db, 1, {AddSide(db, 0, 0, 0, 1)}, {false});
    EXPECT_EQ(FicV8WriteCurrent(PathOf("far")), 0);
    EXPECT_FALSE(fs::exists(PathOf("far.DES")));
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_NE(boxes.boxes[1].text.find("profiles do not fit"), std::string::npos);
}

// A drawing with profiles inserted into a list (a merge or a paste): the profiles link the
// list's copies of their members, not the drawing's.
TEST_F(V8DrawingTest, ProfilesOfAnInsertedDrawing)
{
    const std::vector<CBdd*> square =
        AddHatchedSquare(db, 90, {false, false, true, true},
                         new CBddHachure(1, 5, 45, 0, 0, 0, 100, 0, CListAsso(), 1, LineTypes::Cut, 0))
            .sides;
    ASSERT_EQ(FicV8WriteCurrent(PathOf("insert")), 1);

    CSuperBase list;
    v8::Record at;
    at.kind = 5000;
    at.value = {100, 0, 0, 1, 1, 0, 0};
    ASSERT_EQ(FicV8InsertFile(at, PathOf("insert.DES"), &list, nullptr), 1);
    ASSERT_EQ(list.GetCount(), 6);
    CBdd* copy = OfType(list, des99::kTypeProfile).at(0);
    const std::vector<CBdd*> members = ProfileMembers(copy);
    ASSERT_EQ(members.size(), 4u);
    for (CBdd* m : members)
        EXPECT_EQ(m->GetOwner(), &list);
    EXPECT_FLOAT_EQ(members[0]->GetX(), 110.0f);
    EXPECT_EQ(ProfileMemberDirection(members[3], copy), -1);
    CBdd* hatchCopy = OfType(list, des99::kTypeHatch).at(0);
    EXPECT_EQ(Target(hatchCopy, ASSO_ENT), copy);
    for (CBdd* original : square)
        EXPECT_EQ(original->GetAssoList().GetCount(), 1);
}

// The peer's profile table: a group with a reversed member and a number naming nothing, a second
// group right after it, a profile without a group and a hatch of a missing profile are dropped.
TEST_F(V8DrawingTest, ThePeersProfilesAndHatches)
{
    WriteFixtures();
    ASSERT_EQ(FicReadV8(PathOf("profiles.DES"), nullptr), 1);
    EXPECT_EQ(LastV8ReadReport().profiles, 3);
    EXPECT_EQ(LastV8ReadReport().skipped, 2);
    EXPECT_NE(LastV8ReadReport().skippedKinds.find("hatch: 1"), std::string::npos);
    EXPECT_NE(LastV8ReadReport().skippedKinds.find("profile: 1"), std::string::npos);
    auto* first = dynamic_cast<CBddProfil*>(ByNumber(22));
    auto* second = dynamic_cast<CBddProfil*>(ByNumber(23));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(ByNumber(24), nullptr);
    EXPECT_EQ(ByNumber(26), nullptr);
    EXPECT_EQ(first->GetLayer(), 3);
    EXPECT_EQ(first->GetGroup(), 2);
    EXPECT_EQ(second->GetLayer(), 1);
    const std::vector<CBdd*> members = ProfileMembers(first);
    ASSERT_EQ(members.size(), 4u);
    const int32_t numbers[4] = {12, 15, 20, 21};
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(members[i]->GetNumber(), numbers[i]);
        EXPECT_EQ(ProfileMemberDirection(members[i], first), i == 1 ? -1 : 1) << i;
    }
    ASSERT_EQ(ProfileMembers(second).size(), 1u);
    EXPECT_EQ(ProfileMembers(second)[0], members[0]);
    auto* hatch = dynamic_cast<CBddHachure*>(ByNumber(25));
    ASSERT_NE(hatch, nullptr);
    EXPECT_EQ(hatch->GetLineType(), LineTypes::Crease);
    EXPECT_EQ(hatch->GetAttribute1(), 2);
    EXPECT_EQ(Target(hatch, ASSO_ENT), first);
    EXPECT_EQ(hatch->GetBoundary().GetCount(), 4);
    // The chain closes: ordering keeps it and orientation finds it closed.
    int32_t closed = 0;
    ASSERT_EQ(ProfileOrientMembers(first, &closed, 0, 0), 1);
    EXPECT_EQ(closed, 1);
}
