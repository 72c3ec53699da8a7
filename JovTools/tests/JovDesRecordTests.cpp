// The 2D and scene records as the serializer fills them from a document, and the parts the
// loader reads back by the same conversions.
#include <JovTools/JovDesLoader.h>
#include <JovBasics/AngleMath.h>
#include <JovTools/JovVisitorDesSerializer.h>

#include <JovFactory/JovArc.h>
#include <JovFactory/JovAssembly.h>
#include <JovFactory/JovBitmap.h>
#include <JovFactory/JovBlock.h>
#include <JovFactory/JovBlockRef.h>
#include <JovFactory/JovDimension.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovGroup.h>
#include <JovFactory/JovImage.h>
#include <JovFactory/JovLayer.h>
#include <JovFactory/JovNurbs.h>
#include <JovFactory/JovPen.h>
#include <JovFactory/JovSegment.h>
#include <JovFactory/JovShapeTessellated.h>
#include <JovFactory/JovSolid.h>
#include <TestSupport/MemoryImageStore.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace JovEntities;
using JovTools::JovDesLoader;
using JovTools::JovVisitorDesSerializer;

namespace
{
// Pen codes are plain numbers in the records. In the layer test below, code 6 is the one that
// gives layer byte 1, while 0, 1, 2 and 9 give 0.
constexpr unsigned char kCut = 1;
constexpr unsigned char kCrease = 6;

// Pairs each group id with its name in the document's order. The id passes through unsigned char
// because groups are created with a char: where char is signed, 200 is held as -56, and without
// the cast it would not equal the 200 expected in the record.
std::vector<std::pair<int, std::string>> GroupsOf(const JovFactoryBase& document)
{
    std::vector<std::pair<int, std::string>> result;
    for (const JovGroup* g : document.GetGroups())
        result.emplace_back(static_cast<unsigned char>(g->GetId()), g->GetName());
    return result;
}

// Same list for the layers. Keeping ids and names together as pairs lets one EXPECT_EQ compare a
// whole list, including its order and length.
std::vector<std::pair<int, std::string>> LayersOf(const JovFactoryBase& document)
{
    std::vector<std::pair<int, std::string>> result;
    for (const JovLayer* l : document.GetLayers())
        result.emplace_back(l->GetId(), l->GetName());
    return result;
}

// Brings the record's groups or layers into the pair form of GroupsOf and LayersOf, so that both
// sides of a comparison have the same type.
std::vector<std::pair<int, std::string>> Entries(const std::vector<deslib::DES_NamedId>& list)
{
    std::vector<std::pair<int, std::string>> result;
    for (const deslib::DES_NamedId& e : list)
        result.emplace_back(e.id, e.name);
    return result;
}

// A drawing with a lid group and a crease layer 5 that holds every entity below.
struct Drawing : ::testing::Test
{
    // googletest builds a new fixture for each test, so changes that one test makes to the
    // document do not reach the next.
    Drawing()
    {
        lid = document.CreateNewGroupWithId(3, "Lid");
        // An id above 127 and a name with a two-byte UTF-8 character test the sign of the char id
        // and the passage of non-ASCII text.
        document.CreateNewGroupWithId(static_cast<char>(200), "Base \xC2\xB0");
        // Layer 5 is created before layer 2, so ids and creation order differ. The test compares
        // with the document's own list and therefore does not depend on which of the two orders
        // the document keeps.
        layer5 = document.CreateNewLayerWithId(5, "Creases");
        document.CreateNewLayerWithId(2, "Cuts");
    }
    // Puts an entity on the crease layer, sets its lock and returns the same pointer with its own
    // type, so a create call can be wrapped in place. The entity is dereferenced at once and must
    // not be null.
    template <class E>
    E* OnLayer5(E* entity, unsigned char lock = 1)
    {
        entity->SetLayer(layer5);
        entity->SetLock(lock);
        return entity;
    }

    // The two pointers below come from this document's create calls and are not deleted by the
    // fixture.
    JovFactory document;
    JovGroup* lid;
    JovLayer* layer5;
};
} // namespace

TEST_F(Drawing, GroupsThenLayersWithTheirIdsAndNamesComeBack)
{
    const deslib::DES_GroupLayerSet record = JovVisitorDesSerializer::JovGroupsLayersToDES_GroupLayerSet(document);
    EXPECT_EQ(Entries(record.groups), GroupsOf(document));
    EXPECT_EQ(Entries(record.layers), LayersOf(document));
    // The fixture creates two groups and two layers. The lower bound keeps the comparisons above
    // from passing on two empty lists, and still allows a document that holds more than these.
    EXPECT_GE(record.groups.size(), 2u);
    EXPECT_GE(record.layers.size(), 2u);

    JovFactory reread;
    JovDesLoader::DES_GroupLayerSetToJovFactory(record, reread);
    // Looks each id up instead of comparing whole lists, so groups that the new document might
    // hold on its own do not disturb the test.
    for (const auto& group : GroupsOf(document))
    {
        // The cast undoes the one in GroupsOf: 200 becomes the same char that the fixture used to
        // create the group.
        const JovGroup* g = reread.GetGroupById(static_cast<char>(group.first));
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->GetName(), group.second);
    }
    for (const auto& layer : LayersOf(document))
    {
        const JovLayer* l = reread.GetLayerById(static_cast<unsigned char>(layer.first));
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->GetName(), layer.second);
    }
}

TEST_F(Drawing, TopLevelCurvesAreFiledOnLayerOneOnlyWhenTheyAreCreases)
{
    struct Case
    {
        unsigned char pen;
        uint8_t layerByte;
    };
    // All these curves sit on layer 5, yet the expected byte is 1 for the crease pen and 0 for the
    // others: for top-level curves the pen decides, not the entity's layer. Compare the block
    // members further down, which store 5.
    for (const Case& c : {Case{kCrease, 1}, Case{kCut, 0}, Case{2, 0}, Case{0, 0}, Case{9, 0}})
    {
        // Without the conversion to int the trace would print the unsigned char as a character,
        // which is unreadable for codes such as 0 or 6.
        SCOPED_TRACE(int(c.pen));
        // The line goes straight up from (1, 1) to (1, 5), which is why the direction can be
        // expected to be exactly 90 degrees.
        const JovSegment* s = OnLayer5(document.CreateNewSegment(c.pen, lid, Point_2(1, 1), Point_2(1, 5)));
        const deslib::DES_Segment seg = JovVisitorDesSerializer::JovSegmentToDES_Segment(*s);
        EXPECT_EQ(seg.penCode, c.pen);
        EXPECT_EQ(seg.layer, c.layerByte);
        EXPECT_EQ(seg.group, 3);
        EXPECT_EQ(seg.lock, 1);
        // The record must hold the very floats that GetLegacyCoord returns, so the comparisons are
        // exact and allow no further rounding.
        float x, y, half, direction;
        s->GetLegacyCoord(x, y, half, direction);
        EXPECT_EQ(seg.x, x);
        EXPECT_EQ(seg.y, y);
        EXPECT_EQ(seg.halfLength, half);
        EXPECT_EQ(seg.direction, direction);
        EXPECT_EQ(seg.direction, 90.0f);

        // Lock 0 here and lock 1 on the segment cover both values of the lock field.
        const JovArc* a = OnLayer5(document.CreateNewArc(c.pen, lid, Point_2(1, 2), 3, 350, 380), 0);
        const deslib::DES_Arc arc = JovVisitorDesSerializer::JovArcToDES_Arc(*a);
        EXPECT_EQ(arc.penCode, c.pen);
        EXPECT_EQ(arc.layer, c.layerByte);
        EXPECT_EQ(arc.lock, 0);

        JovNurbs* n = OnLayer5(document.CreateNewNurbs(c.pen, lid, 2));
        EXPECT_EQ(JovVisitorDesSerializer::JovNurbsToDES_Nurb(*n).layer, c.layerByte);
    }
}

TEST_F(Drawing, ArcAndNurbsFields)
{
    // 1.25 and -2.5 are exact in binary, but 3.1 is not, so the radius is compared with 3.1f, the
    // nearest float. The arc passes through the zero angle: from 350 to 380 the sweep is 30
    // degrees.
    const JovArc* a = document.CreateNewArc(kCut, lid, Point_2(1.25, -2.5), 3.1, 350, 380);
    const deslib::DES_Arc arc = JovVisitorDesSerializer::JovArcToDES_Arc(*a);
    float cx, cy, radius, start, sweep;
    a->GetLegacyCoord(cx, cy, radius, start, sweep);
    EXPECT_EQ(arc.x, 1.25f);
    EXPECT_EQ(arc.y, -2.5f);
    EXPECT_EQ(arc.radius, 3.1f);
    // The start angle is compared with what the arc itself reports, so the test does not demand
    // one particular form, such as 350, for it.
    EXPECT_EQ(arc.startAngle, start);
    EXPECT_EQ(arc.sweep, sweep);
    EXPECT_FLOAT_EQ(arc.sweep, 30.0f);
    EXPECT_EQ(arc.group, 3);

    // A cubic with four control points needs 4 + 3 + 1 = 8 knots. Four zeros followed by four ones
    // clamp the curve to its first and last control points.
    JovNurbs* n = document.CreateNewNurbs(4, lid, 3);
    for (const Point_2& p : {Point_2(0, 0), Point_2(1, 2.5), Point_2(3, 2.5), Point_2(4, 0.1)})
        n->AddControlPoint(p);
    for (double k : {0.0, 0.0, 0.0, 0.0, 1.0, 1.0, 1.0, 1.0})
        n->AddKnot(k);
    const deslib::DES_Nurb nurb = JovVisitorDesSerializer::JovNurbsToDES_Nurb(*n);
    EXPECT_EQ(nurb.penCode, 4);
    EXPECT_EQ(nurb.degree, 3);
    ASSERT_EQ(nurb.controlPoints.size(), 4u);
    EXPECT_EQ(nurb.controlPoints[3].x, 4.0);
    // 0.1 has no exact binary form, so a trip through float would change it and fail here, whereas
    // the 4.0 above would survive such a trip.
    EXPECT_EQ(nurb.controlPoints[3].y, 0.1) << "control points keep double precision";
    EXPECT_EQ(nurb.knots, n->Knots());
    EXPECT_EQ(nurb.weights, n->Weights());
}

TEST_F(Drawing, BlockMembersCarryTheirOwnLayer)
{
    JovBlock* block = document.CreateNewBlock("Flap", 2, Point_3(4.5, -1.5, 0));
    const JovSegment* crease = OnLayer5(block->CreateNewSegment(kCrease, lid, Point_2(0, 0), Point_2(10, 0)));
    const JovSegment* cut = OnLayer5(block->CreateNewSegment(kCut, lid, Point_2(0, 0), Point_2(0, 10)), 0);
    const JovArc* arc = OnLayer5(block->CreateNewArc(kCut, nullptr, Point_2(5, 5), 2, 0, 90));
    // Created after the three other members, so that leaving it out does not move their indexes 0,
    // 1 and 2 in the record.
    block->CreateNewNurbs(kCut, lid, 2);

    const deslib::DES_Block record = JovVisitorDesSerializer::JovBlockToDES_Block(*block);
    EXPECT_EQ(record.name, "Flap");
    EXPECT_EQ(record.x, 4.5f);
    EXPECT_EQ(record.y, -1.5f);
    EXPECT_EQ(record.flags, 2);
    // The size is asserted before the members are indexed. Each std::get below also checks the
    // kind of its member, since it throws when the variant holds another type.
    ASSERT_EQ(record.members.size(), 3u) << "the NURBS member is skipped";

    // Members 0 and 1 are the crease and the cut in creation order. Both must give layer 5, the
    // layer they were put on, although at top level their pens would give 1 and 0.
    for (int i : {0, 1})
    {
        const JovSegment* entity = i == 0 ? crease : cut;
        const auto& s = std::get<deslib::DES_Segment>(record.members[i]);
        EXPECT_EQ(s.layer, 5);
        EXPECT_EQ(s.penCode, entity->GetPen()->GetCode());
        EXPECT_EQ(s.group, 3);
        EXPECT_EQ(s.lock, entity->GetLock());
        float x, y, half, direction;
        entity->GetLegacyCoord(x, y, half, direction);
        EXPECT_FLOAT_EQ(s.x, x);
        EXPECT_FLOAT_EQ(s.y, y);
        EXPECT_FLOAT_EQ(s.halfLength, half);
        EXPECT_FLOAT_EQ(s.direction, direction);
    }
    const auto& a = std::get<deslib::DES_Arc>(record.members[2]);
    EXPECT_EQ(a.layer, 5);
    EXPECT_EQ(a.group, 0) << "no group";
    EXPECT_EQ(a.lock, arc->GetLock());
    // The centre stays in the block's own coordinates: it is 5, not 5 + 4.5 = 9.5 as it would be
    // if the block's point were added.
    EXPECT_EQ(a.x, 5.0f);
    EXPECT_EQ(a.radius, 2.0f);
    EXPECT_EQ(a.startAngle, 0.0f);
    EXPECT_EQ(a.sweep, 90.0f);
}

TEST_F(Drawing, BlockReferenceFields)
{
    document.CreateNewBlock("Flap", 0, Point_3(0, 0, 0));
    // The numbers differ from each other wherever two fields could be swapped: scale 2 and 3, 2
    // rows and 4 columns, spacing 10.5 and 20.25. All are exact as floats, so the record can be
    // compared with EXPECT_EQ.
    JovBlockRef* ref =
        OnLayer5(document.CreateNewBlockRef(lid, "Flap", Point_3(5, 6.5, 0), Vector_3(2, 3, 1), 30, 2, 4, 10.5, 20.25));
    ASSERT_NE(ref, nullptr);
    const deslib::DES_BlockRef r = JovVisitorDesSerializer::JovBlockRefToDES_BlockRef(*ref);
    EXPECT_EQ(r.blockName, "Flap");
    EXPECT_EQ(r.x, 5.0f);
    EXPECT_EQ(r.y, 6.5f);
    EXPECT_EQ(r.angle, 30.0f);
    EXPECT_EQ(r.scaleX, 2.0f);
    EXPECT_EQ(r.scaleY, 3.0f);
    EXPECT_EQ(r.rows, 2);
    EXPECT_EQ(r.columns, 4);
    EXPECT_EQ(r.rowSpacing, 10.5f);
    EXPECT_EQ(r.columnSpacing, 20.25f);
    EXPECT_EQ(r.layer, 5);
    EXPECT_EQ(r.group, 3);
    EXPECT_EQ(r.lock, 1);
}

namespace
{
// A document with a memory image store; images are made from a small pixel pattern.
struct Pictures : Drawing
{
    // The document is given the store by raw pointer. The fixture keeps the same pointer to make
    // images through it and does not delete it.
    Pictures() : store(new TestSupport::MemoryImageStore) { document.SetImageStore(store); }
    // Returns a handle to a new image of width times height pixels. Pixel 1 is 0xFF010203 and
    // pixel 2 is 0xFF020406, so in these small images no two pixels are alike and a misplaced one
    // shows.
    const JovImage* Image(const std::string& guid, unsigned int width, unsigned int height)
    {
        std::vector<unsigned int> pixels(width * height);
        for (unsigned int i = 0; i < pixels.size(); ++i)
            pixels[i] = 0xFF000000u | (i * 0x010203u);
        return store->LoadFromPixelBuffer(guid, width, height, pixels.data());
    }
    TestSupport::MemoryImageStore* store;
};
} // namespace

TEST_F(Pictures, BitmapRecordHoldsTheTopEdgeTheAngleAndTheImageGuid)
{
    const JovImage* image = Image("{5A0C}", 2, 3);
    ASSERT_NE(image, nullptr);
    JovBitmap* bitmap = OnLayer5(document.CreateNewBitmap(lid, Point_2(10, 20), 30, 8, 5, image));
    const deslib::DES_Bitmap2 r = JovVisitorDesSerializer::JovBitmapToDES_Bitmap2(*bitmap);
    EXPECT_EQ(r.x, 10.0f);
    // The bitmap is placed by its bottom edge and the record by its top edge: 20 + 5 = 25. Taking
    // the height off again gives 20.
    EXPECT_EQ(r.y, 25.0f);
    EXPECT_EQ(r.y - r.height, 20.0f) << "where the loader places it again";
    EXPECT_EQ(r.unused, 0.0f);
    EXPECT_EQ(r.angle, 30.0f) << "a rotated picture keeps its angle";
    // The expected code is taken from a default record, so this holds the serializer to leaving
    // the field at its default.
    EXPECT_EQ(r.penCode, deslib::DES_Bitmap2().penCode);
    EXPECT_EQ(r.layer, 5);
    EXPECT_EQ(r.group, 3);
    EXPECT_EQ(r.lock, 1);
    EXPECT_EQ(r.guid, image->GetGuid());
    EXPECT_EQ(r.width, 8.0f);
    EXPECT_EQ(r.height, 5.0f);
    // GetByGuid hands out a handle that the caller has to release, hence the unique_ptr.
    const std::unique_ptr<const JovImage> found(store->GetByGuid(r.guid));
    EXPECT_NE(found, nullptr) << "the record's GUID finds the image again";

    // A bitmap without an image must still give a record, with an empty GUID in place of a
    // dereferenced null.
    const JovBitmap* empty = document.CreateNewBitmap(nullptr, Point_2(0, 0), 0, 1, 1, nullptr);
    EXPECT_EQ(JovVisitorDesSerializer::JovBitmapToDES_Bitmap2(*empty).guid, "");
}

TEST_F(Pictures, ImageStoreRecordHoldsOnlyTheImagesInUseInKeyOrder)
{
    // The images are made in the order b, c, a, so a record that followed creation order instead
    // of key order would fail.
    std::unique_ptr<const JovImage> b(Image("b", 2, 2));
    std::unique_ptr<const JovImage> unused(Image("c", 1, 1));
    std::unique_ptr<const JovImage> a(Image("a", 3, 1));
    // Releasing its one handle takes "c" out of use before the record is made. That leaves two
    // items, although three images were loaded.
    unused.reset();

    const deslib::DES_ImageStore r = JovVisitorDesSerializer::JovImageStoreToDES_ImageStore(*store);
    ASSERT_EQ(r.items.size(), 2u);
    EXPECT_EQ(r.items[0].key, "a");
    EXPECT_EQ(r.items[1].key, "b");
    const auto used = store->GetUsedImages();
    for (const deslib::DES_ImageStoreItem& item : r.items)
    {
        SCOPED_TRACE(item.key);
        // The lookup with at() throws if the record holds a key that is not among the used images.
        const JovImageStoreItem* source = used.at(item.key);
        EXPECT_EQ(item.width, source->GetWidth());
        EXPECT_EQ(item.height, source->GetHeight());
        EXPECT_EQ(item.pixels,
                  std::vector<uint32_t>(source->GetPixelBuffer(), source->GetPixelBuffer() + item.width * item.height));
    }

    // With the last two handles gone no image is in use, and the record must be empty.
    b.reset();
    a.reset();
    EXPECT_TRUE(JovVisitorDesSerializer::JovImageStoreToDES_ImageStore(*store).items.empty());
}

namespace
{
// Takes the angle in degrees and converts it, as the quaternion is built from radians: 30 degrees
// become about 0.5236. The axis is passed on as given and is not always of unit length.
_3dmath::unitquaternion Turn(double degrees, double x, double y, double z)
{
    return _3dmath::unitquaternion(degrees * JovBasics::AngleMath::kPi / 180.0, _3dmath::vector(x, y, z));
}

// An assembly of two solids on one tessellated shape, three steps each; B hangs on A from step 1.
struct Scene : ::testing::Test
{
    Scene()
    {
        shape = document.CreateNewShapeTessellated("Tray", 0, false);
        assembly = document.CreateNewAssembly();
        std::vector<JovPositionLink> steps;
        // Gives x = 0, 10, 20, turns of 0, 30, 60 degrees about z and fold status 0, 0.5, 1, so
        // each step can be told from the others.
        for (int i = 0; i < 3; ++i)
            steps.emplace_back(
                JovPosition(Point_3(i * 10, 0, 0), Turn(i * 30, 0, 0, 1), JovPosition::VISIBLE, i / 2.0));
        first = assembly->CreateNewSolid(shape, "A", steps);
        // The arguments are attached solid, base solid, attached face and base face. A has to be
        // created first because the link needs its id; the attached side stays at -1, which the
        // test below relies on.
        steps[1].SetLink(-1, first->GetId(), -1, 6);
        steps[2].SetVisibilityStatus(JovPosition::HIDDEN);
        second = assembly->CreateNewSolid(shape, "B", steps);
    }

    JovFactory document;
    JovShapeTessellated* shape;
    JovAssembly* assembly;
    JovSolid* first;
    JovSolid* second;
};
} // namespace

TEST_F(Scene, AssemblyAndSolidRecords)
{
    const deslib::DES_Assembly a = JovVisitorDesSerializer::JovAssemblyToDES_Assembly(*assembly);
    EXPECT_EQ(a.id, assembly->GetId());
    EXPECT_EQ(a.name, assembly->GetName());

    const deslib::DES_Solid r = JovVisitorDesSerializer::JovSolidToDES_Solid(*second);
    EXPECT_EQ(r.solidId, second->GetId());
    EXPECT_EQ(r.shapeId, shape->GetId());
    EXPECT_EQ(r.assemblyId, assembly->GetId());
    EXPECT_EQ(r.name, "B");
    EXPECT_EQ(r.folded, 0);
    ASSERT_EQ(r.positions.size(), 3u);
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(r.positions[i].step, i);
        const JovPositionLink& expected = second->StepPositions()[i];
        // Sends each stored position back through the loader's conversion, so this loop checks
        // both directions at once.
        const JovPositionLink back = JovDesLoader::DES_PositionToJovPosition(r.positions[i].position);
        // Back at single precision.
        EXPECT_EQ(back.Point().x(), static_cast<float>(expected.Point().x()));
        // The turns are about z, so w and z carry the rotation. They pass through single precision
        // on the way, hence the tolerance.
        EXPECT_NEAR(back.Quaternion().w(), expected.Quaternion().w(), 1e-6);
        EXPECT_NEAR(back.Quaternion().z(), expected.Quaternion().z(), 1e-6);
        EXPECT_EQ(back.GetFoldStatus(), static_cast<float>(expected.GetFoldStatus()));
        EXPECT_EQ(back.GetVisibilityStatus(), expected.GetVisibilityStatus());
    }
    // A link whose attached solid is not named does not count as one on reading.
    EXPECT_EQ(r.positions[1].position.linkBaseSolid, static_cast<int>(first->GetId()));
    EXPECT_EQ(r.positions[1].position.linkAttachedSolid, -1);
    EXPECT_EQ(r.positions[1].position.linkBaseFace, 6);
    EXPECT_EQ(JovDesLoader::DES_PositionToJovPosition(r.positions[1].position).GetLink(), nullptr);
    // A step without a link stores -1 as its base solid, which keeps it apart from a link to a
    // real solid.
    EXPECT_EQ(r.positions[0].position.linkBaseSolid, -1);
    EXPECT_EQ(r.positions[2].position.visibility, JovPosition::HIDDEN);
}

TEST_F(Scene, DimensionRecordKeepsFaceIdsAndSidesOfBothEnds)
{
    JovDimension* d = assembly->CreateNewDimension(JovDimension::DimTypeY, JovDimension::TextValueAndName, first, 3,
                                                   Point_3(1, 2.5, 3), CGAL::eSide::INTERIOR, second, 4,
                                                   Point_3(4, 5, 6.125), CGAL::eSide::EXTERIOR, Vector_2(10.5, -2.25));
    d->SetColor(0x00FF8040);
    // ShowDecimals returns a reference, so the flag is set by assigning to the call.
    d->ShowDecimals() = false;
    d->SetVisibility({true, false, true});

    const deslib::DES_Dimension r = JovVisitorDesSerializer::JovDimensionToDES_Dimension(*d);
    EXPECT_EQ(r.id, d->GetId());
    EXPECT_EQ(r.name, d->GetName());
    EXPECT_EQ(r.points[0].solidId, first->GetId());
    EXPECT_EQ(r.points[0].firstValue, -1);
    EXPECT_EQ(r.points[0].faceId, 3);
    // The record holds the side as a number: 0 for the interior and 1 for the exterior. The two
    // ends use different sides, so an exchange of the ends would show.
    EXPECT_EQ(r.points[0].side, 0);
    EXPECT_EQ(r.points[0].coord[1], 2.5);
    EXPECT_EQ(r.points[1].solidId, second->GetId());
    EXPECT_EQ(r.points[1].faceId, 4);
    EXPECT_EQ(r.points[1].side, 1);
    EXPECT_EQ(r.points[1].coord[2], 6.125);
    EXPECT_EQ(r.type, JovDimension::DimTypeY);
    EXPECT_EQ(r.colour, 0x00FF8040u);
    EXPECT_EQ(r.textOffsetX, 10.5f);
    EXPECT_EQ(r.textOffsetY, -2.25f);
    EXPECT_EQ(r.visibility, std::vector<bool>({true, false, true}));
    EXPECT_EQ(r.textType, JovDimension::TextValueAndName);
    EXPECT_EQ(r.decimals, 0);
    // Converts the same dimension again with the flag turned, to show that the field follows the
    // flag and is not a constant.
    d->ShowDecimals() = true;
    EXPECT_EQ(JovVisitorDesSerializer::JovDimensionToDES_Dimension(*d).decimals, 1);
}

TEST_F(Scene, PointsOfViewStoreTheirRotationWithWLastAndComeBack)
{
    // An assembly without points of view gives an empty list, not one with a default camera.
    EXPECT_TRUE(JovVisitorDesSerializer::JovAssemblyToDES_CameraPositions(*assembly).cameras.empty());

    JovLookPosition near;
    near.centre = Point_2(12.5, -7.25);
    near.width = 350;
    near.rotation = Turn(40, 1, 2, 0.5);
    // Only the width is set, so this one also tests the default centre and rotation.
    JovLookPosition far;
    far.width = 1e4;
    // Step 2 is added before step 0. The record is compared with the assembly's own list, entry by
    // entry, so both must use the same order.
    assembly->AddLookPosition(2, near);
    assembly->AddLookPosition(0, far);

    const deslib::DES_CameraPositions r = JovVisitorDesSerializer::JovAssemblyToDES_CameraPositions(*assembly);
    EXPECT_EQ(r.assemblyId, assembly->GetId());
    const auto looks = assembly->GetLookPositions();
    ASSERT_EQ(r.cameras.size(), looks.size());
    for (std::size_t i = 0; i < looks.size(); ++i)
    {
        SCOPED_TRACE(i);
        const JovLookPosition& expected = looks[i].second;
        const deslib::DES_CameraPosition& camera = r.cameras[i].second;
        EXPECT_EQ(r.cameras[i].first, looks[i].first);
        EXPECT_EQ(camera.centreX, static_cast<float>(expected.centre.x()));
        EXPECT_EQ(camera.centreY, static_cast<float>(expected.centre.y()));
        EXPECT_EQ(camera.width, static_cast<float>(expected.width));
        // The order in the array is x, y, z, w. Storing w first would still give four plausible
        // numbers but a different rotation.
        EXPECT_EQ(camera.rotation[0], static_cast<float>(expected.rotation.x()));
        EXPECT_EQ(camera.rotation[1], static_cast<float>(expected.rotation.y()));
        EXPECT_EQ(camera.rotation[2], static_cast<float>(expected.rotation.z()));
        EXPECT_EQ(camera.rotation[3], static_cast<float>(expected.rotation.w()));

        const JovLookPosition back = JovDesLoader::DES_CameraPositionToJovLookPosition(camera);
        // Widening a float to double loses nothing, so centre and width must equal the record
        // exactly, while the rotation is compared with the original doubles and needs a tolerance.
        EXPECT_EQ(back.centre, Point_2(camera.centreX, camera.centreY));
        EXPECT_EQ(back.width, camera.width);
        EXPECT_NEAR(back.rotation.w(), expected.rotation.w(), 1e-6);
        EXPECT_NEAR(back.rotation.x(), expected.rotation.x(), 1e-6);
        EXPECT_NEAR(back.rotation.y(), expected.rotation.y(), 1e-6);
        EXPECT_NEAR(back.rotation.z(), expected.rotation.z(), 1e-6);
    }
}
