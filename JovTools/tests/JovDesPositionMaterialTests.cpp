// Positions and materials between the entity model and their native records, both ways.
#include <JovTools/JovDesLoader.h>
#include <JovBasics/AngleMath.h>
#include <JovTools/JovVisitorDesSerializer.h>

#include <Interchange/DES_FileReader.h>
#include <Interchange/DES_Writer.h>
#include <TestSupport/ScopedTempDir.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

using JovEntities::JovLinkage;
using JovEntities::JovMaterial;
using JovEntities::JovPosition;
using JovEntities::JovPositionBase;
using JovEntities::JovPositionLink;
using JovTools::JovDesLoader;
using JovTools::JovVisitorDesSerializer;

namespace
{
template <class A, class B>
bool SameBits(const A& a, const B& b)
{
    static_assert(sizeof(A) == sizeof(B), "different sizes");
    return std::memcmp(&a, &b, sizeof(A)) == 0;
}

// Copying the bytes gives exactly the wanted bit pattern; a cast from the integer would convert
// its value instead.
float FloatOfBits(uint32_t bits)
{
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}

// A material with every carried field distinct, including bit patterns that arithmetic would
// disturb: a signalling NaN, a negative zero and a subnormal.
JovMaterial PatternedMaterial(int row)
{
    // Starts from the predefined material of that row, so the fields not overwritten below still
    // differ between rows where the table does.
    JovMaterial m(static_cast<JovMaterial::DefaultMaterial>(row));
    for (int i = 0; i < 4; ++i)
        m.emisMat[i] = 0.01f * static_cast<float>(row + i);
    for (int i = 0; i < 4; ++i)
        m.ambiMatBright[i] = 0.5f + 0.1f * static_cast<float>(i);
    // All exponent bits are set and the top fraction bit is clear, which is a signalling NaN.
    // Arithmetic or a conversion to double and back may turn it into a quiet NaN and change the
    // bits, so only a plain copy passes.
    m.ambiMatBright[3] = FloatOfBits(0x7FA00001u);
    m.transparency = -0.0f;
    // A subnormal of three times the smallest float step. It would become zero if anything on the
    // way flushed subnormals.
    m.reflectivity = FloatOfBits(0x00000003u);
    // The patterns begin just above 0x7F800000, the bits of infinity, so the first of them would
    // be a NaN if read as a float. This catches a conversion that moves these integers through a
    // float. The step of 7919 keeps neighbouring entries distinct.
    for (int i = 0; i < JovMaterial::EXTRA_VALUE_COUNT; ++i)
        m.extraValues[i] = static_cast<int32_t>(0x7F800001u + static_cast<uint32_t>(i * 7919 + row));
    // Neighbouring bytes differ by 17, so a shifted or swapped byte shows up. Should the value
    // fall below zero, the cast wraps it modulo 256.
    for (int i = 0; i < JovMaterial::COLOR_BYTE_COUNT; ++i)
        m.colorBytes[i] = static_cast<unsigned char>(250 - 17 * i - row);
    // Filled in although the record has no place for it, so that the test on the values not stored
    // has something to lose.
    for (int i = 0; i < 4; ++i)
        m.transpMat[i] = 0.25f * static_cast<float>(i + 1);
    return m;
}

// transpMat is left out on purpose, because it is not carried by the record and comes back with
// its default values.
void ExpectCarriedFieldsEqual(const JovMaterial& expected, const JovMaterial& actual)
{
    EXPECT_TRUE(SameBits(expected.ambiMat, actual.ambiMat));
    EXPECT_TRUE(SameBits(expected.diffMat, actual.diffMat));
    EXPECT_TRUE(SameBits(expected.specMat, actual.specMat));
    EXPECT_TRUE(SameBits(expected.emisMat, actual.emisMat));
    EXPECT_TRUE(SameBits(expected.ambiMatBright, actual.ambiMatBright));
    EXPECT_TRUE(SameBits(expected.shininess, actual.shininess));
    EXPECT_TRUE(SameBits(expected.transparency, actual.transparency));
    EXPECT_TRUE(SameBits(expected.reflectivity, actual.reflectivity));
    EXPECT_TRUE(SameBits(expected.extraValues, actual.extraValues));
    EXPECT_TRUE(SameBits(expected.colorBytes, actual.colorBytes));
}

// The constructor is given the angle in radians, so callers can write degrees: Turn(90, 1, 0, 0)
// passes pi / 2 and the x axis.
_3dmath::unitquaternion Turn(double degrees, double x, double y, double z)
{
    return _3dmath::unitquaternion(degrees * JovBasics::AngleMath::kPi / 180.0, _3dmath::vector(x, y, z));
}

// Rotations compared component by component at single precision (the record's precision).
void ExpectSameRotation(const _3dmath::unitquaternion& expected, const _3dmath::unitquaternion& actual)
{
    // A quaternion and its negative describe the same rotation but would fail here, so the signs
    // have to survive as well. A NaN in any component fails too, since it is not near anything.
    EXPECT_NEAR(expected.w(), actual.w(), 1e-6);
    EXPECT_NEAR(expected.x(), actual.x(), 1e-6);
    EXPECT_NEAR(expected.y(), actual.y(), 1e-6);
    EXPECT_NEAR(expected.z(), actual.z(), 1e-6);
}

// The expected point is narrowed to float first, because the record stores floats; 0.1 must come
// back as the float nearest to 0.1. After that the match has to be exact. The arguments cannot be
// swapped: the original goes first and the one read back second.
void ExpectSamePoint(const Point_3& expected, const Point_3& actual)
{
    EXPECT_EQ(static_cast<float>(expected.x()), actual.x());
    EXPECT_EQ(static_cast<float>(expected.y()), actual.y());
    EXPECT_EQ(static_cast<float>(expected.z()), actual.z());
}

// The order here is base solid, base face, attached solid, attached face, as in the record.
// SetLink takes attached solid, base solid, attached face, base face. All are plain integers, so a
// mix-up compiles without complaint.
void ExpectLinkFields(const deslib::DES_Position& r, int baseSolid, int baseFace, int attachedSolid, int attachedFace)
{
    EXPECT_EQ(r.linkBaseSolid, baseSolid);
    EXPECT_EQ(r.linkBaseFace, baseFace);
    EXPECT_EQ(r.linkAttachedSolid, attachedSolid);
    EXPECT_EQ(r.linkAttachedFace, attachedFace);
}

// The expected result for a record that cannot be read: exactly the origin, with the rotation of a
// default-made quaternion.
void ExpectIdentity(const JovPositionBase& p)
{
    EXPECT_EQ(p.Point(), CGAL::ORIGIN);
    ExpectSameRotation(_3dmath::unitquaternion(), p.Quaternion());
}
} // namespace

// Looks at the written record itself. A round trip alone would not notice two fields exchanged by
// the writer and exchanged back by the reader.
TEST(JovMaterialRecord, FieldsGoToTheirRecordFieldsBitForBit)
{
    const JovMaterial m = PatternedMaterial(JovMaterial::RUBY);
    const deslib::DES_Material r = JovVisitorDesSerializer::JovMat_2_DES_Mat(m);
    EXPECT_TRUE(SameBits(r.ambient, m.ambiMat));
    EXPECT_TRUE(SameBits(r.diffuse, m.diffMat));
    EXPECT_TRUE(SameBits(r.specular, m.specMat));
    EXPECT_TRUE(SameBits(r.emissive, m.emisMat));
    EXPECT_TRUE(SameBits(r.fifth, m.ambiMatBright));
    EXPECT_TRUE(SameBits(r.shininess, m.shininess));
    EXPECT_TRUE(SameBits(r.transparency, m.transparency));
    EXPECT_TRUE(SameBits(r.reflectivity, m.reflectivity));
    EXPECT_TRUE(SameBits(r.values, m.extraValues));
    EXPECT_TRUE(SameBits(r.bytes, m.colorBytes));
}

TEST(JovMaterialRecord, EveryPredefinedMaterialComesBackBitExact)
{
    for (int row = 0; row < JovMaterial::MATERIAL_COUNT; ++row)
    {
        // Names the row in a failure message, since the checks sit in a helper shared by all rows.
        SCOPED_TRACE(row);
        const JovMaterial m = PatternedMaterial(row);
        const JovMaterial back = JovDesLoader::DES_Mat_2_JovMat(JovVisitorDesSerializer::JovMat_2_DES_Mat(m));
        ExpectCarriedFieldsEqual(m, back);
    }
}

TEST(JovMaterialRecord, TheFourValuesAfterTheFifthColourAreNotStored)
{
    // The material goes in with 0.25, 0.5, 0.75 and 1 in these four values. They must come back as
    // in a default material, so the loss is a fixed part of the format's behaviour.
    const JovMaterial back =
        JovDesLoader::DES_Mat_2_JovMat(JovVisitorDesSerializer::JovMat_2_DES_Mat(PatternedMaterial(3)));
    EXPECT_TRUE(SameBits(back.transpMat, JovMaterial().transpMat));
}

TEST(JovPositionRecord, PlainPositionWritesPointAndRotationOnly)
{
    // 1.5 and -2.25 are exact in a float, but 1e6 + 0.3 is not: floats of that size are 1/16
    // apart, so it is stored as 1000000.3125, and the check below narrows its expectation in the
    // same way. A turn of 30 degrees is stored by its half angle, 15 degrees, hence the cosine and
    // sine of pi / 12.
    const JovPositionBase p(Point_3(1.5, -2.25, 1e6 + 0.3), Turn(30, 0, 0, 1));
    const deslib::DES_Position r = JovVisitorDesSerializer::JovPositionToDES_Position(p);
    const deslib::DES_Position defaults;
    EXPECT_EQ(r.form, 1);
    EXPECT_EQ(r.point[0], 1.5f);
    EXPECT_EQ(r.point[1], -2.25f);
    EXPECT_EQ(r.point[2], static_cast<float>(1e6 + 0.3));
    // w first, as getPointQuaternionArrays gives them.
    EXPECT_EQ(r.rotation[0], static_cast<float>(std::cos(JovBasics::AngleMath::kPi / 12)));
    EXPECT_EQ(r.rotation[1], 0.0f);
    EXPECT_EQ(r.rotation[2], 0.0f);
    EXPECT_EQ(r.rotation[3], static_cast<float>(std::sin(JovBasics::AngleMath::kPi / 12)));
    // A plain position has no visibility, fold status or link, so these record fields must keep
    // the values of a newly made record. The older point and angles are compared in the same way,
    // since the writer only fills form 1.
    EXPECT_EQ(r.visibility, defaults.visibility);
    EXPECT_EQ(r.foldStatus, defaults.foldStatus);
    ExpectLinkFields(r, defaults.linkBaseSolid, defaults.linkBaseFace, defaults.linkAttachedSolid,
                     defaults.linkAttachedFace);
    EXPECT_TRUE(SameBits(r.oldPoint, defaults.oldPoint));
    EXPECT_TRUE(SameBits(r.oldEuler, defaults.oldEuler));
}

TEST(JovPositionRecord, StepPositionsAddVisibilityFoldStatusAndLink)
{
    // 0.375 has an exact binary form, so the fold status can be compared with == after it has been
    // narrowed to float.
    const JovPosition hidden(Point_3(3, 4, 5), Turn(90, 1, 0, 0), JovPosition::HIDDEN, 0.375);
    const deslib::DES_Position r1 = JovVisitorDesSerializer::JovPositionToDES_Position(hidden);
    EXPECT_EQ(r1.visibility, 0);
    EXPECT_EQ(r1.foldStatus, 0.375f);

    // Being of the link type is not enough: without a call to SetLink all four ids are written as
    // -1, the value for no link.
    JovPositionLink unlinked(hidden);
    ExpectLinkFields(JovVisitorDesSerializer::JovPositionToDES_Position(unlinked), -1, -1, -1, -1);

    JovPositionLink linked(hidden);
    linked.SetLink(/*attached solid*/ 7, /*base solid*/ 3, /*attached face*/ 12, /*base face*/ 4);
    const deslib::DES_Position r2 = JovVisitorDesSerializer::JovPositionToDES_Position(linked);
    // The four different numbers show that each one lands in its own field: base solid 3 with face
    // 4, attached solid 7 with face 12.
    ExpectLinkFields(r2, 3, 4, 7, 12);
    EXPECT_EQ(r2.visibility, 0);
    EXPECT_EQ(r2.foldStatus, 0.375f);
}

TEST(JovPositionRecord, EachReaderByForm)
{
    // One record carries the data of both forms at once, with different values, and only the form
    // number changes between the blocks. A reader that took the fields of the wrong form would
    // return the wrong point or rotation.
    deslib::DES_Position r;
    const float oldPoint[3] = {10, 20, 30};
    const float oldEuler[3] = {90, 0, 45};
    std::memcpy(r.oldPoint, oldPoint, sizeof oldPoint);
    std::memcpy(r.oldEuler, oldEuler, sizeof oldEuler);
    const float point[3] = {-1, -2, -3};
    const float rotation[4] = {0, 0, 1, 0};
    std::memcpy(r.point, point, sizeof point);
    std::memcpy(r.rotation, rotation, sizeof rotation);
    r.visibility = 0;
    r.foldStatus = 0.5f;
    r.linkBaseSolid = 3;
    r.linkBaseFace = 4;
    r.linkAttachedSolid = 7;
    r.linkAttachedFace = 12;
    const Point_3 older(10, 20, 30);
    const Vector_3 angles(90, 0, 45);

    r.form = 0;
    {
        const JovPositionBase expected(older, angles);
        const JovPositionBase base = JovDesLoader::DES_PositionToJovPositionBase(r);
        EXPECT_EQ(base.Point(), expected.Point());
        ExpectSameRotation(expected.Quaternion(), base.Quaternion());

        // For the older form the offset reader takes the same point and angles through
        // PointEulerToPositionOffset instead of the ordinary constructor, and so arrives at
        // another point.
        const JovPositionBase offset = JovDesLoader::DES_PositionToJovPositionBaseOffset(r);
        const JovPositionBase expectedOffset = JovPositionBase::PointEulerToPositionOffset(older, angles);
        EXPECT_EQ(offset.Point(), expectedOffset.Point());
        ExpectSameRotation(expectedOffset.Quaternion(), offset.Quaternion());
        // Guards the test data: if both readings gave the same point, the checks above could not
        // tell the two readers apart.
        EXPECT_NE(offset.Point(), base.Point()) << "the two older-form readings must differ here";

        const JovPositionLink linked = JovDesLoader::DES_PositionToJovPosition(r);
        EXPECT_EQ(linked.Point(), expected.Point());
        ExpectSameRotation(expected.Quaternion(), linked.Quaternion());
        EXPECT_EQ(linked.GetVisibilityStatus(), JovPosition::HIDDEN);
        EXPECT_EQ(linked.GetFoldStatus(), 0.5);
        EXPECT_EQ(linked.GetLink(), nullptr) << "the older form carries no link";
    }

    r.form = 1;
    // With form 1 the two readers must agree, because the point and quaternion are taken as they
    // stand. The stored rotation has w = 0 and y = 1, a half turn about the y axis.
    for (const JovPositionBase& p :
         {JovDesLoader::DES_PositionToJovPositionBase(r), JovDesLoader::DES_PositionToJovPositionBaseOffset(r)})
    {
        EXPECT_EQ(p.Point(), Point_3(-1, -2, -3));
        ExpectSameRotation(_3dmath::unitquaternion(_3dmath::quaternion(0, 0, 1, 0)), p.Quaternion());
    }
    {
        const JovPositionLink linked = JovDesLoader::DES_PositionToJovPosition(r);
        EXPECT_EQ(linked.GetVisibilityStatus(), JovPosition::HIDDEN);
        ASSERT_NE(linked.GetLink(), nullptr);
        EXPECT_EQ(linked.GetLink()->GetAttachedSolidId(), 7);
        EXPECT_EQ(linked.GetLink()->GetBaseSolidId(), 3);
        EXPECT_EQ(linked.GetLink()->GetAttachedFaceId(), 12);
        EXPECT_EQ(linked.GetLink()->GetBaseFaceId(), 4);
    }

    // Values next to the known forms 0 and 1 and one far away. The record still holds points, a
    // visibility of 0 and a complete link, none of which may leak into the result: what comes back
    // must equal a default position without a link.
    for (int form : {2, -1, 1000})
    {
        SCOPED_TRACE(form);
        r.form = form;
        ExpectIdentity(JovDesLoader::DES_PositionToJovPositionBase(r));
        ExpectIdentity(JovDesLoader::DES_PositionToJovPositionBaseOffset(r));
        const JovPositionLink p = JovDesLoader::DES_PositionToJovPosition(r);
        ExpectIdentity(p);
        EXPECT_EQ(p.GetVisibilityStatus(), JovPosition().GetVisibilityStatus());
        EXPECT_EQ(p.GetFoldStatus(), JovPosition().GetFoldStatus());
        EXPECT_EQ(p.GetLink(), nullptr);
    }
}

// A missing solid id is -1, and one missing id is enough to leave the position without a link.
// Zero is a usable id, so the pair 0 and 0 does make a link. The face ids play no part in the
// decision and are left at their defaults.
TEST(JovPositionRecord, ALinkNeedsBothSolidIds)
{
    struct Case
    {
        int baseSolid, attachedSolid;
        bool linked;
    };
    for (const Case& c :
         {Case{-1, -1, false}, Case{3, -1, false}, Case{-1, 7, false}, Case{3, 7, true}, Case{0, 0, true}})
    {
        SCOPED_TRACE(testing::Message() << c.baseSolid << " " << c.attachedSolid);
        deslib::DES_Position r;
        r.linkBaseSolid = c.baseSolid;
        r.linkAttachedSolid = c.attachedSolid;
        EXPECT_EQ(JovDesLoader::DES_PositionToJovPosition(r).GetLink() != nullptr, c.linked);
    }
}

TEST(JovPositionRecord, ARecordRotationIsNormalisedOnReading)
{
    deslib::DES_Position r;
    // The quaternion (0, 0, 0, 2) has length 2 and must be scaled to (0, 0, 0, 1), a half turn
    // about z.
    const float rotation[4] = {0, 0, 0, 2};
    std::memcpy(r.rotation, rotation, sizeof rotation);
    ExpectSameRotation(_3dmath::unitquaternion(_3dmath::quaternion(0, 0, 0, 1)),
                       JovDesLoader::DES_PositionToJovPositionBase(r).Quaternion());
    // A damaged all-zero rotation reads as no rotation rather than as NaN.
    std::memset(r.rotation, 0, sizeof r.rotation);
    ExpectSameRotation(_3dmath::unitquaternion(), JovDesLoader::DES_PositionToJovPositionBase(r).Quaternion());
}

TEST(JovPositionRecord, LinkedPositionsRoundTrip)
{
    struct Case
    {
        Point_3 point;
        _3dmath::unitquaternion rotation;
        JovPosition::eVisibilityStatus visibility;
        double foldStatus;
        bool linked;
        int attachedSolid, baseSolid, attachedFace, baseFace;
    };
    // The cases mix values a float holds exactly with others it has to round, such as 0.1 and 3.3.
    // The turn by 360 degrees has a half angle of 180 degrees and so a cosine of -1, which checks
    // that the sign of the quaternion survives. For unlinked cases the four ids are unused
    // fillers.
    const std::vector<Case> cases = {
        {Point_3(0, 0, 0), _3dmath::unitquaternion(), JovPosition::VISIBLE, 0.0, false, 0, 0, 0, 0},
        {Point_3(0.1, 0.2, 0.3), Turn(45, 0, 1, 0), JovPosition::HIDDEN, 1.0, false, 0, 0, 0, 0},
        {Point_3(-250.125, 1e5, 3.3), Turn(179.9, 1, 1, 0), JovPosition::VISIBLE, 0.3, true, 12, 5, 8, 2},
        // A base shape of another kind has no faces: its face ids stay -1.
        {Point_3(1, 2, 3), Turn(-120, 1, 2, 3), JovPosition::VISIBLE, 0.75, true, 9, 4, -1, -1},
        {Point_3(7, 7, 7), Turn(360, 0, 0, 1), static_cast<JovPosition::eVisibilityStatus>(2), 0.5, true, 1, 2, 3, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.attachedSolid);
        JovPositionLink p(JovPosition(c.point, c.rotation, c.visibility, c.foldStatus));
        if (c.linked)
            p.SetLink(c.attachedSolid, c.baseSolid, c.attachedFace, c.baseFace);
        const JovPositionLink back =
            JovDesLoader::DES_PositionToJovPosition(JovVisitorDesSerializer::JovPositionToDES_Position(p));
        ExpectSamePoint(c.point, back.Point());
        ExpectSameRotation(c.rotation, back.Quaternion());
        EXPECT_EQ(back.GetVisibilityStatus(), c.visibility);
        // The status passes through a float, so 0.3 comes back as the float nearest to 0.3,
        // widened to double again, and not as the double 0.3.
        EXPECT_EQ(back.GetFoldStatus(), static_cast<float>(c.foldStatus));
        // This has to stop the test on a mismatch, because the lines below dereference the link.
        ASSERT_EQ(back.GetLink() != nullptr, c.linked);
        if (!c.linked)
            continue;
        EXPECT_EQ(back.GetLink()->GetAttachedSolidId(), c.attachedSolid);
        EXPECT_EQ(back.GetLink()->GetBaseSolidId(), c.baseSolid);
        EXPECT_EQ(back.GetLink()->GetAttachedFaceId(), c.attachedFace);
        EXPECT_EQ(back.GetLink()->GetBaseFaceId(), c.baseFace);
    }
}

TEST(JovPositionRecord, ShapeOffsetsRoundTripAsPlainPositions)
{
    // A plain position is written with form 1, for which the two readers agree, so a shape offset
    // survives whichever of them is used. Only form 0 records are read differently as offsets.
    const JovPositionBase offset(Point_3(12.5, -3, 0.001), Turn(33, 0.2, 0.3, 0.9));
    for (const JovPositionBase& back :
         {JovDesLoader::DES_PositionToJovPositionBase(JovVisitorDesSerializer::JovPositionToDES_Position(offset)),
          JovDesLoader::DES_PositionToJovPositionBaseOffset(
              JovVisitorDesSerializer::JovPositionToDES_Position(offset))})
    {
        ExpectSamePoint(offset.Point(), back.Point());
        ExpectSameRotation(offset.Quaternion(), back.Quaternion());
    }
}

namespace
{
// Keeps copies of the two record kinds the file test writes, in the order in which the reader
// delivers them, so they can still be inspected after the reading is over.
struct ShapeAndSolidReader : deslib::DES_CreationAdapter
{
    std::vector<deslib::DES_ShapeTessellated> shapes;
    std::vector<deslib::DES_Solid> solids;
    void AddShapeTessellated(const deslib::DES_ShapeTessellated& s) override { shapes.push_back(s); }
    void AddSolid(const deslib::DES_Solid& s) override { solids.push_back(s); }
};
} // namespace

// What the conversions make must also survive the file's own encoding.
TEST(JovRecordFile, MaterialsAndLinkedPositionsSurviveAWriteAndARead)
{
    const JovMaterial material = PatternedMaterial(JovMaterial::POLISHED_GOLD);
    JovPositionLink linked(JovPosition(Point_3(1, 2, 3), Turn(60, 0, 0, 1), JovPosition::HIDDEN, 0.25));
    // The attached face is left at -1 while both solids are given. That is a complete link, and
    // the -1 must survive the file as a negative number.
    linked.SetLink(4, 2, -1, 6);
    const JovPositionLink unlinked(JovPosition(Point_3(-4, 5, -6), Turn(10, 1, 0, 0), JovPosition::VISIBLE, 1.0));

    deslib::DES_ShapeTessellated shape;
    shape.id = 5;
    shape.material = JovVisitorDesSerializer::JovMat_2_DES_Mat(material);
    deslib::DES_Solid solid;
    solid.positions = {{0, JovVisitorDesSerializer::JovPositionToDES_Position(linked)},
                       {1, JovVisitorDesSerializer::JovPositionToDES_Position(unlinked)}};

    // The directory object stays in scope until the end of the test, so the file is still there
    // when the reader opens it.
    TestSupport::ScopedTempDir dir;
    const std::string path = (dir.Path() / "records.des3").string();
    deslib::DES_Writer writer;
    ASSERT_TRUE(writer.Open(path));
    // The header goes in ahead of the shape and the solid. Every write is asserted, so a failed
    // one stops the test here and does not surface later as a confusing reading error.
    ASSERT_TRUE(writer.WriteSuperBaseHeader(deslib::DES_SuperBaseHeader()));
    ASSERT_TRUE(writer.WriteShapeTessellated(shape));
    ASSERT_TRUE(writer.WriteSolid(solid));
    // The writer must be closed before the reader opens the same path, so that the file is
    // complete on disk.
    ASSERT_TRUE(writer.Close());

    ShapeAndSolidReader reader;
    deslib::DES_FileReader file;
    ASSERT_TRUE(file.ReadFile(path, &reader)) << file.GetLastError();
    ASSERT_EQ(reader.shapes.size(), 1u);
    ASSERT_EQ(reader.solids.size(), 1u);
    // The sizes are asserted before the elements are indexed below.
    ASSERT_EQ(reader.solids[0].positions.size(), 2u);

    ExpectCarriedFieldsEqual(material, JovDesLoader::DES_Mat_2_JovMat(reader.shapes[0].material));

    const JovPositionLink first = JovDesLoader::DES_PositionToJovPosition(reader.solids[0].positions[0].position);
    ASSERT_NE(first.GetLink(), nullptr);
    EXPECT_EQ(first.GetLink()->GetAttachedSolidId(), 4);
    EXPECT_EQ(first.GetLink()->GetBaseSolidId(), 2);
    EXPECT_EQ(first.GetLink()->GetAttachedFaceId(), -1);
    EXPECT_EQ(first.GetLink()->GetBaseFaceId(), 6);
    EXPECT_EQ(first.GetVisibilityStatus(), JovPosition::HIDDEN);
    ExpectSameRotation(linked.Quaternion(), first.Quaternion());

    const deslib::DES_Position& second = reader.solids[0].positions[1].position;
    // Looks at the raw record before it is converted. The converted position would lack a link
    // even if only one solid id were -1, so this is what shows that all four ids came through the
    // file as -1.
    ExpectLinkFields(second, -1, -1, -1, -1);
    const JovPositionLink secondBack = JovDesLoader::DES_PositionToJovPosition(second);
    EXPECT_EQ(secondBack.GetLink(), nullptr);
    ExpectSamePoint(unlinked.Point(), secondBack.Point());
    EXPECT_EQ(secondBack.GetFoldStatus(), 1.0);
}
