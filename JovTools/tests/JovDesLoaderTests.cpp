// The loader's callbacks fed with records directly: what each builds, and what a damaged record
// is refused for.
#include <JovTools/JovDesLoader.h>

#include <JovFactory/JovArc.h>
#include <JovFactory/JovAssembly.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovFactoryVisitorConst.h>
#include <JovFactory/JovFilter.h>
#include <JovFactory/JovPen.h>
#include <JovFactory/JovFold.h>
#include <JovFactory/JovLinkage.h>
#include <JovFactory/JovSegment.h>
#include <JovFactory/JovShapeAssembly.h>
#include <JovFactory/JovShapeFoldable.h>
#include <JovFactory/JovShapeTessellated.h>
#include <JovFactory/JovSolid.h>
#include <TestSupport/CapturingAppender.h>
#include <TestSupport/MemoryImageStore.h>
#include <TestSupport/StubTextureWrappers.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace JovEntities;
using JovTools::JovDesLoader;

namespace
{
// Members are built in the order they are declared, so the loader receives the address of a
// document that already exists, and on destruction the loader goes before the document it points
// to. The raw store pointer is kept so that a test can look images up after the document has been
// given the same store; this struct does not delete it.
struct Loading
{
    Loading() : store(new TestSupport::MemoryImageStore()), loader(&document) { document.SetImageStore(store); }

    // Walks the document with a throw-away visitor and a default filter, and returns the entities
    // that carry the given code, in visiting order. The pointers are borrowed from the document,
    // so they must not outlive the Loading they came from.
    template <class T>
    std::vector<const T*> All(JovEntity::enuCode code)
    {
        struct Collect : JovFactoryVisitorConst
        {
            JovEntity::enuCode code;
            std::vector<const T*> found;
            void Initialize(const JovFactoryBase*) override {}
            bool Process(const JovEntity* e) override
            {
                // The cast is not checked at run time. The caller has to name a T that fits the
                // code, such as JovArc with CODE_ARC; JovEntity itself fits whatever the code.
                if (e->GetCode() == code)
                    found.push_back(static_cast<const T*>(e));
                return true;
            }
            void Finish() override {}
        } collect;
        collect.code = code;
        document.ProcessVisitor(&collect, JovFilter());
        return collect.found;
    }

    TestSupport::WrapperFactoryScope wrappers;
    TestSupport::CapturingAppender log;
    JovFactory document;
    TestSupport::MemoryImageStore* store;
    JovDesLoader loader;
};

// Builds a square of side 10 with (x0, y0) as its lowest corner, going counter-clockwise. The
// first point is not repeated at the end: SquareLoop(10, 0) gives (10,0), (20,0), (20,10),
// (10,10).
deslib::DES_Loop SquareLoop(double x0, double y0)
{
    deslib::DES_Loop loop;
    for (auto [x, y] : {std::pair{x0, y0}, {x0 + 10, y0}, {x0 + 10, y0 + 10}, {x0, y0 + 10}})
    {
        deslib::DES_Vertex2DT v;
        v.x = x;
        v.y = y;
        loop.vertices.push_back(v);
    }
    return loop;
}

// One straight fold line of two points between faces a and b, flat at step 0 and at 90 degrees at
// step 1. The damage table edits these parts by index, so angles[1] and curves[0].points have to
// stay where they are.
deslib::DES_FFold FoldRecord(uint32_t id, uint32_t a, uint32_t b, double x0, double y0, double x1, double y1)
{
    deslib::DES_FFold fold;
    deslib::DES_FFoldCurve curve;
    curve.points.resize(2);
    curve.points[0].x = x0;
    curve.points[0].y = y0;
    curve.points[1].x = x1;
    curve.points[1].y = y1;
    fold.curves.push_back(curve);
    fold.id = id;
    fold.firstFaceId = a;
    fold.secondFaceId = b;
    fold.angles = {{0, 0.0}, {1, 90.0}};
    return fold;
}

// Four square faces around the point (10, 10): 1 and 2 below, 3 and 4 above; folds 12, 24, 43, 31.
deslib::DES_ShapeFoldable GridRecord(uint32_t id)
{
    deslib::DES_ShapeFoldable record;
    record.id = id;
    record.name = "grid";
    record.thickness = 0.5;
    // Lower left corners, indexed by face id minus one: face 4 starts at (10, 10) and reaches (20,
    // 20).
    const double corners[4][2] = {{0, 0}, {10, 0}, {0, 10}, {10, 10}};
    for (uint32_t f = 1; f <= 4; ++f)
    {
        deslib::DES_FFace face;
        face.id = f;
        face.loops.push_back(SquareLoop(corners[f - 1][0], corners[f - 1][1]));
        record.faces.push_back(face);
    }
    record.anchoredFaceId = 1;
    // Each fold line is the edge its two faces share; fold 24 runs from (10,10) to (20,10), the
    // top of face 2 and the bottom of face 4. The four folds close the ring 1-2-4-3-1, which the
    // fold rule test needs. Tests address them by place, so folds[0] must remain 12 and folds[3]
    // must remain 31.
    record.folds = {FoldRecord(12, 1, 2, 10, 0, 10, 10), FoldRecord(24, 2, 4, 10, 10, 20, 10),
                    FoldRecord(43, 4, 3, 10, 10, 10, 20), FoldRecord(31, 3, 1, 0, 10, 10, 10)};
    return record;
}

// Gives the solid steps 0 to positions - 1 without gaps, and puts the step number into the x
// coordinate so that positions differ from one another. The solid stands in assembly 0 unless the
// caller says otherwise.
deslib::DES_Solid SolidRecord(uint32_t id, uint32_t shapeId, std::size_t positions, uint32_t assemblyId = 0)
{
    deslib::DES_Solid solid;
    solid.solidId = id;
    solid.shapeId = shapeId;
    solid.assemblyId = assemblyId;
    solid.name = "solid" + std::to_string(id);
    for (std::size_t i = 0; i < positions; ++i)
    {
        deslib::DES_StepPosition p;
        p.step = static_cast<int32_t>(i);
        p.position.point[0] = static_cast<float>(i);
        solid.positions.push_back(p);
    }
    return solid;
}

// The smallest valid mesh: three vertices and one facet, so the valid vertex indices are 0 to 2. A
// test that wants a damaged mesh only has to add an index of 3 or more.
deslib::DES_ShapeTessellated Triangle(uint32_t id)
{
    deslib::DES_ShapeTessellated record;
    record.id = id;
    record.name = "tri" + std::to_string(id);
    record.vertices.resize(3);
    record.vertices[1].x = 1;
    record.vertices[2].y = 1;
    record.facets.push_back({0, 1, 2});
    return record;
}
} // namespace

// Pens 3, 7 and 8 are fed in but must not reach the document. Comparing the whole list also checks
// that the kept segments stay in the order in which they were added.
TEST(JovDesLoader, CurveRecordsFollowThePenFilterAndNormaliseArcs)
{
    Loading l;
    for (uint8_t pen : {1, 2, 3, 4, 6, 7, 8, 9})
        l.loader.AddSegment(deslib::DES_Segment(0, 0, 10, 0, pen));
    std::vector<int> pens;
    for (const JovSegment* s : l.All<JovSegment>(JovEntity::CODE_SEGMENT))
        pens.push_back(s->GetPen()->GetCode());
    EXPECT_EQ(pens, (std::vector<int>{1, 2, 4, 6, 9}));

    // The start and sweep of the record, followed by the two angles the built arc must report. A
    // negative sweep swaps the ends, so 350 with -20 becomes 330 to 350. For 10 with -30 the range
    // -20 to 10 is moved up by a full turn to 340 to 370, so the second angle may pass 360 while
    // the first stays the smaller one.
    struct Case
    {
        float start, sweep;
        double angle0, angle1;
    };
    for (const Case& c : {Case{350, -20, 330, 350}, Case{10, -30, 340, 370}, Case{30, 60, 30, 90}})
    {
        Loading a;
        a.loader.AddArc(deslib::DES_Arc(0, 0, 5, c.start, 1, 0, 0, 0, c.sweep));
        const auto arcs = a.All<JovArc>(JovEntity::CODE_ARC);
        ASSERT_EQ(arcs.size(), 1u);
        EXPECT_NEAR(arcs[0]->Angle0(), c.angle0, 1e-4) << c.start << " " << c.sweep;
        EXPECT_NEAR(arcs[0]->Angle1(), c.angle1, 1e-4) << c.start << " " << c.sweep;
    }

    // A huge start angle ends at once; a non-finite one is refused.
    Loading huge;
    // Neighbouring floating-point numbers near 1e30 lie far more than 360 apart, so adding single
    // turns to this angle would not change it and a loop doing so would not end. The arc must
    // still be built, which is why one arc is expected below although two were fed in.
    huge.loader.AddArc(deslib::DES_Arc(0, 0, 5, -1e30f, 1, 0, 0, 0, -20));
    huge.loader.AddArc(deslib::DES_Arc(0, 0, 5, std::numeric_limits<float>::infinity(), 1, 0, 0, 0, -20));
    huge.loader.AddSegment(deslib::DES_Segment(0, 0, std::nanf(""), 0, 1));
    EXPECT_EQ(huge.All<JovArc>(JovEntity::CODE_ARC).size(), 1u);
    EXPECT_TRUE(huge.All<JovSegment>(JovEntity::CODE_SEGMENT).empty());
    EXPECT_TRUE(huge.log.Contains(nsCLog::ERROR, "JovDesLoader", "non-finite"));
}

// The curve tests count chords as well as points: 16 for the single NURBS span, 16 for the Bezier
// piece and 64 for the full ellipse. With 16 chords, the end of segments[7] is the point at
// parameter 8/16, where the expected value is easy to work out by hand.
TEST(JovDesLoader, CurvesBecomePolylinesOnTheCurve)
{
    // A clamped quadratic NURBS is the Bezier of its three control points.
    Loading l;
    deslib::DES_Nurb nurb;
    nurb.degree = 2;
    nurb.penCode = 2;
    for (auto [x, y] : {std::pair{0.0, 0.0}, {10.0, 20.0}, {20.0, 0.0}})
    {
        deslib::DES_Vertex2D v;
        v.x = x;
        v.y = y;
        nurb.controlPoints.push_back(v);
    }
    // Three control points of degree 2 need 3 + 2 + 1 = 6 knots. Repeating both end values three
    // times makes the curve start and end on its outer control points and leaves one span, 0 to 1.
    // At the middle the weights are 1/4, 1/2, 1/4, so x is 5 + 5 = 10 and y is 20 / 2 = 10.
    nurb.knots = {0, 0, 0, 1, 1, 1};
    l.loader.AddNurbs(nurb);
    auto segments = l.All<JovSegment>(JovEntity::CODE_SEGMENT);
    ASSERT_EQ(segments.size(), 16u);
    EXPECT_NEAR(segments.front()->Pt0().x(), 0.0, 1e-4);
    EXPECT_NEAR(segments.back()->Pt1().x(), 20.0, 1e-4);
    // Half-way the curve is at (10, 10), not on the control polygon's apex (10, 20).
    EXPECT_NEAR(segments[7]->Pt1().x(), 10.0, 1e-4);
    EXPECT_NEAR(segments[7]->Pt1().y(), 10.0, 1e-4);
    EXPECT_EQ(segments[0]->GetPen()->GetCode(), 2);

    // Without a usable knot vector the control polygon stands in; one point gives nothing.
    Loading polygon;
    nurb.knots.clear();
    polygon.loader.AddNurbs(nurb);
    EXPECT_EQ(polygon.All<JovSegment>(JovEntity::CODE_SEGMENT).size(), 2u);
    // The same document is used again, so the count staying at 2 shows that the single point added
    // nothing.
    nurb.controlPoints.resize(1);
    polygon.loader.AddNurbs(nurb);
    EXPECT_EQ(polygon.All<JovSegment>(JovEntity::CODE_SEGMENT).size(), 2u);

    Loading bezier;
    deslib::DES_Bezier b;
    b.penCode = 1;
    // A cubic piece from (0,0) over (0,10) and (30,10) to (30,0). At its middle the two inner
    // points weigh 3/8 each, so y is 3.75 + 3.75 = 7.5.
    deslib::DES_BezierPiece piece;
    piece.end.x = 30;
    piece.control1.y = 10;
    piece.control2.x = 30;
    piece.control2.y = 10;
    b.pieces.push_back(piece);
    bezier.loader.AddBezier(b);
    segments = bezier.All<JovSegment>(JovEntity::CODE_SEGMENT);
    ASSERT_EQ(segments.size(), 16u);
    EXPECT_NEAR(segments.back()->Pt1().x(), 30.0, 1e-4);
    EXPECT_NEAR(segments[7]->Pt1().y(), 7.5, 1e-4);

    Loading ellipse;
    deslib::DES_Ellipse e;
    e.radius = 10;
    // The ratio scales the second half-axis, so the highest point must be at 10 * 0.5 = 5. As 64
    // is divisible by four, evenly spaced chord ends include the top of the ellipse, and the
    // maximum over the start points can be compared closely.
    e.ratio = 0.5f;
    ellipse.loader.AddEllipse(e);
    segments = ellipse.All<JovSegment>(JovEntity::CODE_SEGMENT);
    ASSERT_EQ(segments.size(), 64u);
    double top = 0;
    for (const JovSegment* s : segments)
        top = std::max(top, s->Pt0().y());
    EXPECT_NEAR(top, 5.0, 1e-3);
}

// Each damage refuses the whole foldable record: nothing half-built stays in the document.
TEST(JovDesLoader, DamagedFoldableRecordsAreRefused)
{
    // Each entry spoils one thing in an otherwise good grid record, so a refusal can be traced to
    // that one damage. The function gets the record by reference and edits it in place; a new
    // check in the loader is covered by adding an entry here.
    const std::vector<std::pair<std::string, std::function<void(deslib::DES_ShapeFoldable&)>>> damages = {
        {"fold to a missing face", [](auto& r) { r.folds[1].secondFaceId = 99; }},
        {"fold of a face to itself", [](auto& r) { r.folds[0].secondFaceId = 1; }},
        {"missing anchored face", [](auto& r) { r.anchoredFaceId = 77; }},
        {"face id twice", [](auto& r) { r.faces[1].id = 1; }},
        {"huge step",
         [](auto& r) {
             r.folds[0].angles.push_back({2000000000, 10.0});
         }},
        {"negative step",
         [](auto& r) {
             r.folds[0].angles.push_back({-1, 10.0});
         }},
        {"non-finite angle", [](auto& r) { r.folds[0].angles[1].second = std::nan(""); }},
        {"non-finite thickness", [](auto& r) { r.thickness = std::numeric_limits<double>::infinity(); }},
        {"huge locked step", [](auto& r) { r.lockedSteps.push_back(1 << 30); }},
        {"non-finite face point", [](auto& r) { r.faces[2].loops[0].vertices[1].x = std::nan(""); }},
        {"fold without fold line", [](auto& r) { r.folds[3].curves.clear(); }},
        {"fold line of one point", [](auto& r) { r.folds[3].curves[0].points.resize(1); }},
    };
    for (const auto& [name, damage] : damages)
    {
        // A new document, loader and log for each damage. With shared ones, the message of an
        // earlier refusal would satisfy the log check of a later record that was wrongly accepted.
        Loading l;
        deslib::DES_ShapeFoldable record = GridRecord(5);
        damage(record);
        l.loader.AddShapeFoldable(record);
        EXPECT_EQ(l.loader.GetShapeById(5), nullptr) << name;
        // The id lookup alone would miss a shape that was created in the document but never mapped
        // to its id, so the document itself is searched too.
        EXPECT_TRUE(l.All<JovShapeFoldable>(JovEntity::CODE_SHAPE_FOLDABLE).empty()) << name;
        EXPECT_TRUE(l.log.Contains(nsCLog::ERROR, "JovDesLoader", "Foldable shape record dropped")) << name;
    }
}

// A bad rule costs only the rule: the shape and its folds are still built, whereas damaged
// geometry refuses the whole record. Rules are taken in record order, so of two that would drive
// each other the earlier one stays and the later one is dropped.
TEST(JovDesLoader, FoldRulesAreCheckedBeforeTheyAreApplied)
{
    Loading l;
    deslib::DES_ShapeFoldable record = GridRecord(5);
    // Fold 12 enters the loop 1-2-4-3 and drives 24 and 31; fold 24's rule on 2-4-3-1 would
    // drive 12 back.
    record.folds[0].rule.present = true;
    record.folds[0].rule.type = 1;
    record.folds[0].rule.faceIds = {1, 2, 4, 3};
    record.folds[1].rule.present = true;
    record.folds[1].rule.type = 1;
    record.folds[1].rule.faceIds = {2, 4, 3, 1};
    // Bad type, too few faces, a missing face.
    record.folds[2].rule = {true, 9, 0, 0.0, {4, 3, 1, 2}};
    // Only two faces are listed here, so this rule fails on its face count although both faces
    // exist and its fold lies between them.
    record.folds[3].rule = {true, 0, 0, 0.0, {3, 1}};
    l.loader.AddShapeFoldable(record);
    auto* shape = dynamic_cast<JovShapeFoldable*>(l.loader.GetShapeById(5));
    ASSERT_NE(shape, nullptr);
    EXPECT_TRUE(shape->GetFoldById(12)->HasFoldRule());
    EXPECT_FALSE(shape->GetFoldById(24)->HasFoldRule());
    EXPECT_FALSE(shape->GetFoldById(43)->HasFoldRule());
    EXPECT_FALSE(shape->GetFoldById(31)->HasFoldRule());
    EXPECT_TRUE(l.log.Contains(nsCLog::ERROR, "JovDesLoader", "drives a fold whose rule drives it"));
    EXPECT_TRUE(l.log.Contains(nsCLog::ERROR, "JovDesLoader", "bad type or faces"));

    Loading missing;
    record = GridRecord(6);
    // The type and the number of faces are the same as in the accepted rule above. Only face 44,
    // which the grid does not have, can cause the refusal.
    record.folds[0].rule = {true, 1, 0, 0.0, {1, 2, 44, 3}};
    missing.loader.AddShapeFoldable(record);
    shape = dynamic_cast<JovShapeFoldable*>(missing.loader.GetShapeById(6));
    ASSERT_NE(shape, nullptr);
    EXPECT_FALSE(shape->GetFoldById(12)->HasFoldRule());
}

// The asset is mended one fault at a time and fed in again under the same id. This works because a
// refused record leaves its id free, and the final acceptance shows that nothing else in the
// record was wrong.
TEST(JovDesLoader, DamagedMeshesAndPixelsAreRefused)
{
    Loading l;
    deslib::DES_ShapeTessellated tessellated = Triangle(1);
    // The triangle has vertices 0, 1 and 2, so index 3 is the first one out of range. The good
    // facet before it must not save the shape.
    tessellated.facets.push_back({0, 1, 3});
    l.loader.AddShapeTessellated(tessellated);
    EXPECT_EQ(l.loader.GetShapeById(1), nullptr);

    deslib::DES_ShapeAsset asset;
    asset.id = 2;
    const int32_t kinds[4] = {2, 0, 0, 0};
    asset.meshes.emplace_back(3, 1, kinds);
    // The mesh is made with three vertices, so index 5 points past the end.
    const uint32_t bad[3] = {0, 1, 5};
    asset.meshes[0].faces[0] = deslib::DES_Face3D(3, bad);
    l.loader.AddShapeAsset(asset);
    EXPECT_EQ(l.loader.GetShapeById(2), nullptr);
    const uint32_t good[3] = {0, 1, 2};
    asset.meshes[0].faces[0] = deslib::DES_Face3D(3, good);
    const double identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // The face is good now, but the node asks for mesh 4 while the asset holds only mesh 0.
    asset.nodes.emplace_back(1, 0, std::vector<uint32_t>{4}, identity);
    l.loader.AddShapeAsset(asset);
    EXPECT_EQ(l.loader.GetShapeById(2), nullptr);
    asset.nodes[0].meshIds = {0};
    // The node is mended, and the channel is cut to one entry for a mesh of three vertices. Giving
    // it three entries below makes the record acceptable.
    asset.meshes[0].channels[0].resize(1);
    l.loader.AddShapeAsset(asset);
    EXPECT_EQ(l.loader.GetShapeById(2), nullptr);
    asset.meshes[0].channels[0].resize(3);
    l.loader.AddShapeAsset(asset);
    EXPECT_NE(l.loader.GetShapeById(2), nullptr);

    // Pixel buffers shorter than their size.
    deslib::DES_ImageStore store;
    deslib::DES_ImageStoreItem item;
    item.key = "short";
    item.width = 100;
    item.height = 100;
    // 100 by 100 is 10000 pixels, which 99 entries cannot fill even at one entry per pixel. The
    // loader has to compare the two before anything reads the buffer by its stated size.
    item.pixels.resize(99);
    store.items.push_back(item);
    l.loader.LoadImageStore(store);
    EXPECT_EQ(l.store->GetByGuid("short"), nullptr);
    EXPECT_TRUE(l.log.Contains(nsCLog::ERROR, "JovDesLoader", "do not fill its size"));

    deslib::DES_Bitmap older;
    older.sourceKind = 2;
    older.pixelWidth = 4000;
    older.pixelHeight = 4000;
    // The record claims 4000 by 4000, or 16 million pixels, and brings 16 entries. The placed size
    // of 5 by 5 is valid, so the pixel buffer alone has to cause the refusal.
    older.pixels.resize(16);
    older.width = older.height = 5;
    l.loader.AddBitmap(older);
    // A path named inside the file is never opened.
    older.sourceKind = 0;
    older.path = "/etc/passwd";
    l.loader.AddBitmap(older);
    EXPECT_TRUE(l.All<JovEntity>(JovEntity::CODE_BITMAP).empty());
    EXPECT_TRUE(l.log.Contains(nsCLog::ERROR, "JovDesLoader", "Failed to load image -> bypassing bitmap creation"));
}

// Record ids and document ids are kept apart here: the numbers 900 to 903 exist only in the
// records, and the loader's lookup leads from them to the solids it created.
TEST(JovDesLoader, SolidsArePaddedLinkedAndKeptOutOfTheirOwnAssembly)
{
    Loading l;
    l.loader.AddShapeTessellated(Triangle(1));
    l.loader.AddShapeTessellated(Triangle(2));
    deslib::DES_ShapeAssembly wrapper;
    // Shape 50 shows assembly 0, the same assembly in which SolidRecord places its solids by
    // default. That sets up the self-containing case of solid 902.
    wrapper.shapeId = 50;
    wrapper.assemblyId = 0;
    l.loader.AddShapeAssembly(wrapper);
    ASSERT_NE(l.loader.GetShapeById(50), nullptr);

    // The first solid has one position, the second three: after the read both have three.
    l.loader.AddSolid(SolidRecord(900, 1, 1));
    // Two links are set on this solid. The one at step 2 names solid 900, which is loaded, and
    // must be kept; the one at step 1 names 4444, which never arrives, and must be dropped with a
    // warning while the position itself stays.
    deslib::DES_Solid linked = SolidRecord(901, 2, 3);
    linked.positions[2].position.linkAttachedSolid = 901;
    linked.positions[2].position.linkAttachedFace = 2;
    linked.positions[2].position.linkBaseSolid = 900;
    linked.positions[2].position.linkBaseFace = 5;
    linked.positions[1].position.linkAttachedSolid = 901;
    linked.positions[1].position.linkBaseSolid = 4444;
    l.loader.AddSolid(linked);
    // A solid showing the assembly it stands in is refused.
    l.loader.AddSolid(SolidRecord(902, 50, 1));
    // Too many steps.
    l.loader.AddSolid(SolidRecord(903, 1, JovDesLoader::kMaxStep + 2));
    // Has to come after the last AddSolid and before the checks. The number of steps and the
    // targets of links are only settled once the whole set of solids is known.
    l.loader.Finish();

    JovSolid* first = l.loader.GetSolidById(900);
    JovSolid* second = l.loader.GetSolidById(901);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(l.loader.GetSolidById(902), nullptr);
    EXPECT_EQ(l.loader.GetSolidById(903), nullptr);
    EXPECT_EQ(first->GetNoPositions(), 3u);
    // Steps 1 and 2 had no record for this solid, so this reads a position the loader filled in:
    // visibility 1 and fold status 1.
    EXPECT_EQ(first->GetPosition(2).GetVisibilityStatus(), JovPosition::eVisibilityStatus(1));
    EXPECT_DOUBLE_EQ(first->GetPosition(2).GetFoldStatus(), 1.0);
    const JovPositionLink kept = second->GetPosition(2);
    ASSERT_NE(kept.GetLink(), nullptr);
    // The link must hold the ids that the solids have in the document, not 901 and 900 from the
    // records. Face ids are passed on as they are, so 5 stays 5.
    EXPECT_EQ(kept.GetLink()->GetAttachedSolidId(), static_cast<int>(second->GetId()));
    EXPECT_EQ(kept.GetLink()->GetBaseSolidId(), static_cast<int>(first->GetId()));
    EXPECT_EQ(kept.GetLink()->GetBaseFaceId(), 5);
    EXPECT_EQ(second->GetPosition(1).GetLink(), nullptr);
    EXPECT_TRUE(l.log.Contains(nsCLog::WARNING, "JovDesLoader", "not in the file"));
    EXPECT_TRUE(l.log.Contains(nsCLog::ERROR, "JovDesLoader", "cannot place a shape that shows the assembly itself"));

    // A dimension between a loaded and a refused solid is dropped without a message.
    deslib::DES_Dimension dimension;
    dimension.points[0].solidId = 900;
    // Solid 902 was refused above, so this end cannot be resolved. The next attempt names two
    // loaded solids but gives side 7, which must also be turned down; only with side 1 is the
    // dimension stored.
    dimension.points[1].solidId = 902;
    l.loader.AddDimension(dimension);
    dimension.points[1].solidId = 901;
    dimension.points[1].side = 7;
    l.loader.AddDimension(dimension);
    EXPECT_TRUE(l.document.GetAssemblyById(0)->GetDimensions().empty());
    dimension.points[1].side = 1;
    l.loader.AddDimension(dimension);
    EXPECT_EQ(l.document.GetAssemblyById(0)->GetDimensions().size(), 1u);
}

TEST(JovDesLoader, EachCompositeGetsAnAssemblyOfItsOwn)
{
    Loading l;
    l.loader.AddShapeTessellated(Triangle(1));
    for (uint32_t id : {20u, 21u})
    {
        deslib::DES_ShapeComposite composite;
        composite.id = id;
        composite.name = "composite" + std::to_string(id);
        deslib::DES_CompositeItem item;
        item.shapeId = 1;
        // A visibility the model does not use; the solid must come out with visibility 1.
        item.position.visibility = 5;
        composite.items.push_back(item);
        // The item is reused with a shape id that was never loaded. It has to be skipped without
        // spoiling the composite, which is why each assembly holds one solid and not two.
        item.shapeId = 77;
        composite.items.push_back(item);
        l.loader.AddShapeComposite(composite);
    }
    std::vector<unsigned int> ids;
    for (const JovAssembly* a : l.document.GetAssemblies())
    {
        ids.push_back(a->GetId());
        ASSERT_EQ(a->GetSolids().size(), 1u);
        EXPECT_EQ(a->GetSolids()[0]->GetPosition(0).GetVisibilityStatus(), JovPosition::eVisibilityStatus(1));
    }
    ASSERT_EQ(ids.size(), 2u);
    // Both composites are built from the same inner shape, yet they must not share an assembly, or
    // the second would add its solid to the first.
    EXPECT_NE(ids[0], ids[1]);
    EXPECT_NE(l.loader.GetShapeById(20), l.loader.GetShapeById(21));
}

TEST(JovDesLoader, RecordsAreOnlyResolvedThroughEarlierRecords)
{
    Loading l;
    deslib::DES_ShapeRepetition repetition;
    repetition.id = 3;
    repetition.innerShapeId = 1;
    // Shape 1 does not exist yet, so the repetition is refused and not kept for later. The same
    // record succeeds once the triangle has been added, which also shows that the refusal did not
    // use up id 3.
    l.loader.AddShapeRepetition(repetition);
    EXPECT_EQ(l.loader.GetShapeById(3), nullptr);
    l.loader.AddShapeTessellated(Triangle(1));
    l.loader.AddShapeRepetition(repetition);
    EXPECT_NE(l.loader.GetShapeById(3), nullptr);
    // A second record with a mapped id builds its shape, but the id keeps its first shape.
    JovShape* first = l.loader.GetShapeById(1);
    l.loader.AddShapeTessellated(Triangle(1));
    EXPECT_EQ(l.loader.GetShapeById(1), first);

    // An assembly-shape record of an assembly the document holds maps that assembly's shape.
    JovAssembly* held = l.document.CreateNewAssembly(3, 0, "held");
    deslib::DES_ShapeAssembly wrapper;
    wrapper.shapeId = 60;
    wrapper.assemblyId = 3;
    l.loader.AddShapeAssembly(wrapper);
    EXPECT_EQ(l.loader.GetShapeById(60), held->GetShape());
    EXPECT_EQ(l.document.GetAssemblies().size(), 1u);

    // Without a document the callbacks must return without building anything, and Load must fail
    // with a message. The path does not exist either, so the last two checks do not tell which of
    // the two reasons was reported.
    JovDesLoader none(nullptr);
    none.AddShapeTessellated(Triangle(9));
    none.AddSolid(SolidRecord(1, 9, 1));
    EXPECT_EQ(none.GetShapeById(9), nullptr);
    EXPECT_FALSE(none.Load("/nonexistent/file.des3"));
    EXPECT_FALSE(none.GetLastError().empty());
}

// Counts that multiply are held to a cap, so a small record cannot make every user of the design
// walk billions of copies or points.
TEST(JovDesLoader, CountsThatMultiplyAreHeldToTheirCap)
{
    // The cap lies at 100 * 100 * 10 = 100000 copies, which is still accepted; 110000 is not.
    // 65536 * 65536 is 2^32 and would wrap to 0 in 32 bits, so the product has to be formed
    // without wrapping. Nested repetitions multiply: 1000 * 100 passes and 1000 * 101 does not. A
    // count of zero is no reason to refuse.
    const struct
    {
        uint32_t inner[3]; // an inner repetition's counts; 0: the triangle itself
        uint32_t numbers[3];
        bool kept;
    } repetitions[] = {
        {{0, 0, 0}, {100, 100, 10}, true},     {{0, 0, 0}, {100, 100, 11}, false}, {{0, 0, 0}, {100000, 2, 1}, false},
        {{0, 0, 0}, {65536, 65536, 1}, false}, {{1000, 1, 1}, {100, 1, 1}, true},  {{1000, 1, 1}, {101, 1, 1}, false},
        {{0, 0, 0}, {0, 7, 1}, true},
    };
    for (const auto& c : repetitions)
    {
        Loading l;
        l.loader.AddShapeTessellated(Triangle(1));
        deslib::DES_ShapeRepetition record;
        record.id = 3;
        record.innerShapeId = 1;
        // The inner repetition takes id 2 and must be added before the outer one, since references
        // are resolved only to records already read. The assertion makes sure a refusal below is
        // caused by the combined count and not by a missing inner shape.
        if (c.inner[0] != 0)
        {
            deslib::DES_ShapeRepetition inner;
            inner.id = 2;
            inner.innerShapeId = 1;
            std::copy(c.inner, c.inner + 3, inner.numbers);
            l.loader.AddShapeRepetition(inner);
            ASSERT_NE(l.loader.GetShapeById(2), nullptr);
            record.innerShapeId = 2;
        }
        std::copy(c.numbers, c.numbers + 3, record.numbers);
        l.loader.AddShapeRepetition(record);
        EXPECT_EQ(l.loader.GetShapeById(3) != nullptr, c.kept) << c.numbers[0] << " " << c.numbers[1];
    }

    // A curve of a degree no drawing uses draws its control polygon.
    for (const auto& [degree, segments] : {std::pair{32, 16 * 8}, std::pair{33, 39}})
    {
        Loading l;
        deslib::DES_Nurb nurb;
        nurb.degree = degree;
        nurb.penCode = 2;
        for (int i = 0; i < 40; ++i)
        {
            deslib::DES_Vertex2D v;
            v.x = i;
            v.y = i % 2;
            nurb.controlPoints.push_back(v);
        }
        // Builds a valid clamped knot vector for 40 control points. Degree 32 gives 33 + 7 + 33 =
        // 73 knots, which is 40 + 32 + 1, and eight spans of 16 chords make 128 segments. Degree
        // 33 also has a correct count, 74, so only its degree can send it to the control polygon
        // with its 39 sides.
        nurb.knots.assign(degree + 1, 0.0);
        for (int i = 1; i < 40 - degree; ++i)
            nurb.knots.push_back(i);
        nurb.knots.insert(nurb.knots.end(), degree + 1, double(40 - degree));
        l.loader.AddNurbs(nurb);
        EXPECT_EQ(l.All<JovSegment>(JovEntity::CODE_SEGMENT).size(), std::size_t(segments)) << degree;
    }
}
