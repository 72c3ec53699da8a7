// A whole design saved with the serializer and read back with the loader, and the loader's
// answers to damaged files.
#include <JovTools/JovDesLoader.h>
#include <JovTools/JovVisitorDesSerializer.h>

#include <Interchange/DES_Writer.h>
#include <JovBasics/JovLoop.h>
#include <JovFactory/JovArc.h>
#include <JovFactory/JovAssembly.h>
#include <JovFactory/JovAssetFace.h>
#include <JovFactory/JovAssetMaterial.h>
#include <JovFactory/JovAssetMesh.h>
#include <JovFactory/JovAssetNode.h>
#include <JovFactory/JovBitmap.h>
#include <JovFactory/JovDimension.h>
#include <JovFactory/JovFace.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovFold.h>
#include <JovFactory/JovFoldCurve.h>
#include <JovFactory/JovImage.h>
#include <JovFactory/JovLinkage.h>
#include <JovFactory/JovSegment.h>
#include <JovFactory/JovShapeAssembly.h>
#include <JovFactory/JovShapeAsset.h>
#include <JovFactory/JovShapeExtrusion.h>
#include <JovFactory/JovShapeFoldable.h>
#include <JovFactory/JovShapeRepetition.h>
#include <JovFactory/JovShapeRevolution.h>
#include <JovFactory/JovShapeTessellated.h>
#include <JovFactory/JovSolid.h>
#include <JovFactory/JovTextureItem.h>
#include <JovFactory/JovTextureWrapperMulti.h>
#include <JovFactory/JovTextureWrapperSingle.h>
#include <JovFactory/Facet.h>
#include <JovFactory/Vertex.h>
#include <TestSupport/CapturingAppender.h>
#include <TestSupport/LimitedWrite.h>
#include <TestSupport/MemoryImageStore.h>
#include <TestSupport/ScopedTempDir.h>
#include <TestSupport/StubTextureWrappers.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

using namespace JovEntities;
using JovTools::JovDesLoader;
using JovTools::JovVisitorDesSerializer;

namespace
{
constexpr unsigned char kRoundTripCut = 1;
constexpr unsigned char kRoundTripCrease = 6;

// Narrows a double for EXPECT_FLOAT_EQ, which compares floats within 4 units in the last place. It
// is used for values that may have passed through single precision.
float F(double v) { return static_cast<float>(v); }

// Builds a rectangle from (x0, y0) along the bottom, up the right side and back along the top. The
// flag given with a point marks the side that starts there, so index 1 is the right side and index
// 3 the left. The loop is allocated with new and the callers hand it straight to a face.
JovBasics::JovLoop* Square(double x0, double y0, double x1, double y1, bool foldLeft, bool foldRight)
{
    auto* loop = new JovBasics::JovLoop();
    loop->AddPoint(Point_2(x0, y0), false);
    loop->AddPoint(Point_2(x1, y0), foldRight);
    loop->AddPoint(Point_2(x1, y1), false);
    loop->AddPoint(Point_2(x0, y1), foldLeft);
    return loop;
}

struct Document
{
    Document() : store(new TestSupport::MemoryImageStore()) { document.SetImageStore(store); }
    // Declared before the document, so it is constructed first and destroyed after it, and stays
    // in place for the document's whole life.
    TestSupport::WrapperFactoryScope wrappers;
    JovFactory document;
    TestSupport::MemoryImageStore* store;
};

// A design holding every kind the file carries: 2D curves and a bitmap, each shape kind, an
// assembly of three steps with linked solids, a dimension and points of view, and an image.
struct FullDesign : Document
{
    FullDesign()
    {
        // 16 by 8 gives 128 pixels. The largest added value is 127 * 977 = 124079, which fits in
        // the low 24 bits, so the top byte stays 0xff and no two pixels are equal.
        std::vector<unsigned int> pixels(16 * 8);
        for (std::size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = 0xff000000u + static_cast<unsigned int>(i * 977);
        // Holding this handle keeps the image in use while the design exists; the raw pointer
        // beside it is just a shorter way to read it.
        imageHandle.reset(store->LoadFromPixelBuffer("picture", 16, 8, pixels.data()));
        image = imageHandle.get();

        document.CreateNewSegment(kRoundTripCut, nullptr, Point_2(0, 0), Point_2(30, 0));
        document.CreateNewSegment(kRoundTripCrease, nullptr, Point_2(10, 0), Point_2(10, 10));
        document.CreateNewArc(kRoundTripCut, nullptr, Point_2(5, 5), 2.5, 30.0, 120.0);
        // Every holder of an image takes a handle of its own.
        document.CreateNewBitmap(nullptr, Point_2(10, 20), 0.0, 8.0, 4.0, store->GetByGuid(image->GetGuid()));

        // Created before its inner shape: the file must still hold the inner shape first.
        repetition = document.CreateNewShapeRepetition("rows", 40, false);

        foldable = document.CreateNewShapeFoldable("box", 10, false);
        foldable->SetThickness(0.4);
        foldable->SetFoldRelativePosition(0.25);
        // Three faces side by side: face 1 spans x from 0 to 10, face 2 from 10 to 20 and face 3
        // from 20 to 30. The outer sides of the strip are no folds, so face 1 has its right side
        // marked, face 3 its left side and face 2 both.
        for (unsigned int id = 1; id <= 3; ++id)
        {
            auto* face = new JovFace(id);
            face->AddLoop(Square(10.0 * (id - 1), 0, 10.0 * id, 10, id > 1, id < 3));
            foldable->AddFace(face);
        }
        // The anchored face is looked up by id, so the faces have to be added before this.
        foldable->SetAnchoredFace(foldable->GetFaceById(2));
        // Folds 101 and 102 lie where the faces meet. For id 2 the fold joins faces 2 and 3 along
        // x = 20.
        for (unsigned int id = 1; id <= 2; ++id)
        {
            auto* fold = new JovFold(100 + id);
            fold->SetFace1(foldable->GetFaceById(id));
            fold->SetFace2(foldable->GetFaceById(id + 1));
            fold->AddFoldCurve(JovFoldCurve(Segment_2(Point_2(10.0 * id, 0), Point_2(10.0 * id, 10))));
            // Angles at steps 0 and 2, with 2 as the last step. Fold 101 ends at 45 degrees and
            // fold 102 at 90, the value the round trip checks.
            fold->SetAngleSteps({{0, 0.0}, {2, 45.0 * id}}, 2);
            foldable->AddFold(fold);
        }
        foldable->SetStepLocked(1, true);
        JovTextureWrapperMulti* exterior = JovTextureWrapperMulti::Instantiate();
        exterior->SetTextureType(JovTextureWrapperBase::enuTextureType(1));
        exterior->SetPixelSize(64, 32);
        exterior->SetOrigin(Point_2(1, 2));
        exterior->SetGlobalWidth(30);
        auto* item = new JovTextureItem();
        // Asks the store for another handle instead of passing on the one in imageHandle, which
        // this design releases itself.
        item->SetImage(store->GetByGuid(image->GetGuid()));
        item->SetPosition(Point_2(3, 4), 15.0);
        item->SetDimensions(12, 6);
        // The two flags differ, so the check of the x flag after loading would notice if they were
        // exchanged.
        item->SetInversed(true, false);
        exterior->AddTextureItem(item);
        foldable->SetTexture(CGAL::eSide::EXTERIOR, exterior);
        foldable->SetPositionOffset(JovPositionBase(Point_3(1, 2, 3), Vector_3(0, 0, 90)));

        // The calls are made for their effect and the results are not used: each new point becomes
        // the next vertex. The order fixes the numbers 0 to 3 that the facets refer to, and vertex
        // 3 is the one raised to 0.5.
        tessellated = document.CreateNewShapeTessellated("plate", 20, false);
        for (const Point_3& p : {Point_3(0, 0, 0), Point_3(1, 0, 0), Point_3(1, 1, 0), Point_3(0, 1, 0.5)})
            tessellated->GetVertexByPoint(p);
        tessellated->AddFacet(0, 1, 2);
        tessellated->AddFacet(0, 2, 3);
        // Runs after the facets are in, as the normals depend on them.
        tessellated->buildNormals();

        asset = document.CreateNewShapeAsset("mesh", 30, false);
        auto* mesh = new JovAssetMesh(asset);
        const uint32_t kinds[4] = {2, 0, 0, 0};
        // Makes room for three vertices and one face, so it has to come before the calls that fill
        // them by index.
        mesh->Allocate(3, 1, kinds);
        for (uint32_t i = 0; i < 3; ++i)
        {
            // The points are (0, 0), (1, 1) and (2, 4), each at height 1.5. The square makes y
            // differ from x at the last one, which the test reads back as 4.
            mesh->SetPoint(i, Point_3(i, i * i, 1.5));
            mesh->SetNormal(i, Vector_3(0, 0, 1));
            mesh->SetTextureCoord(0, i, Point_2(0.5 * i, 0.25));
        }
        const uint32_t indexes[3] = {0, 1, 2};
        mesh->SetFace(0, JovAssetFace(3, indexes));
        asset->AddMesh(mesh);
        // Four null pointers: a material without textures, to be saved beside the textured shape
        // above.
        const JovTextureWrapperSingle* none[4] = {};
        asset->AddMaterial(JovMaterial(), none, false, false, true);
        // Node 7 uses mesh 0 and is moved by (1, 2, 3). Three different distances show whether the
        // matrix keeps its rows apart.
        asset->AddNode(7, 0, {0}, Aff_transformation_3(CGAL::TRANSLATION, Vector_3(1, 2, 3)));
        // Called once mesh, material and node are in place. The round trip compares the loaded
        // DimX and DimY with the values this leaves.
        asset->ResetDims(true);

        revolution = document.CreateNewShapeRevolution("bottle", 50, false);
        revolution->SetRevolution(270.0, 12);
        revolution->SetAxisRevolution(Point_2(0, 0), JovShapeRevolution::REV_AXIS_Y);
        revolution->AddSegments({Segment_2(Point_2(1, 0), Point_2(2, 5)), Segment_2(Point_2(2, 5), Point_2(1, 8))});

        extrusion = document.CreateNewShapeExtrusion("bar", 60, false);
        extrusion->SetLength(25.0);
        extrusion->SetNumberOfSteps(7);
        extrusion->SetExtremitiesClosed(true);
        // The three segments close into a triangle, and the loop set below repeats its corners.
        // Segments and loop sets are kept separately by the extrusion, and the test counts both
        // after loading.
        const std::vector<Segment_2> outline = {Segment_2(Point_2(0, 0), Point_2(4, 0)),
                                                Segment_2(Point_2(4, 0), Point_2(4, 3)),
                                                Segment_2(Point_2(4, 3), Point_2(0, 0))};
        extrusion->AddSegments(outline);
        auto* triangle = new Polygon_2();
        triangle->push_back(Point_2(0, 0));
        triangle->push_back(Point_2(4, 0));
        triangle->push_back(Point_2(4, 3));
        extrusion->AddLoopSet({triangle});

        // The repetition is filled here because its inner shape did not exist when it was created.
        // It makes 3 copies in direction 0, spaced 5 apart along x.
        repetition->SetNumberInDirection(0, 3);
        repetition->SetSpacing(Vector_3(5, 0, 0));
        repetition->SetInnerShape(tessellated);

        JovAssembly* inner = document.CreateNewAssembly(2, 70, "inner");
        inner->CreateNewSolid(revolution, "turned", {JovPositionLink()});

        JovAssembly* scene = document.CreateNewAssembly(0, 0, "scene");
        const JovPositionLink p0(
            JovPosition(Point_3(0, 0, 0), Vector_3(0, 0, 0), JovPosition::eVisibilityStatus(1), 0.0));
        const JovPositionLink p1(
            JovPosition(Point_3(5, 0, 0), Vector_3(0, 0, 30), JovPosition::eVisibilityStatus(1), 0.5));
        // The third position differs from the others in visibility as well, and turns about two
        // axes, so its quaternion has more parts to get wrong.
        const JovPositionLink p2(
            JovPosition(Point_3(9, 1, 0), Vector_3(10, 0, 30), JovPosition::eVisibilityStatus(2), 1.0));
        base = scene->CreateNewSolid(foldable, "base", {p0, p1, p2});
        // The lid has two positions and the base three, while the solids below have one each.
        // After loading, the test expects three for all of them.
        attached = scene->CreateNewSolid(tessellated, "lid", {p0, p1});
        // The link names the lid's own id, which exists only once the solid has been created. The
        // positions are therefore read back, changed and set again.
        std::vector<JovPositionLink> lidPositions = attached->GetStepPositions();
        // In order: attached solid, base solid, attached face 3, base face 1.
        lidPositions[1].SetLink(static_cast<int>(attached->GetId()), static_cast<int>(base->GetId()), 3, 1);
        attached->SetPositions(lidPositions);
        // The inner assembly is placed in the scene through its shape, like an ordinary solid. The
        // assignment inside the call also keeps that shape in a member.
        scene->CreateNewSolid(assembly2Shape = inner->GetShape(), "nested", {p0});
        scene->CreateNewSolid(asset, "asset", {p0});
        scene->CreateNewSolid(extrusion, "bar", {p0});
        scene->CreateNewSolid(repetition, "rows", {p0});
        dimension = scene->CreateNewDimension(JovDimension::DimTypeDirect, JovDimension::TextValueAndName, base, 2,
                                              Point_3(1, 2, 0), CGAL::eSide::EXTERIOR, attached, 1, Point_3(3, 4, 0),
                                              CGAL::eSide::INTERIOR, Vector_2(1.5, -2));
        dimension->SetName("height");
        dimension->SetColor(0x00ff8800u);
        dimension->SetVisibility({true, false, true});
        JovLookPosition look;
        look.centre = Point_2(3, 4);
        look.width = 120;
        // Four halves have length 1, since 4 * 0.25 = 1, so the rotation is already a unit
        // quaternion.
        look.rotation = _3dmath::unitquaternion(_3dmath::quaternion(0.5, 0.5, 0.5, 0.5));
        scene->AddLookPosition(2, look);
    }

    // As a member of the derived struct it is destroyed before the base's document and store, so
    // the handle is released while the store's owner is still there.
    std::unique_ptr<const JovImage> imageHandle;
    const JovImage* image = nullptr;
    JovShapeFoldable* foldable = nullptr;
    JovShapeTessellated* tessellated = nullptr;
    JovShapeAsset* asset = nullptr;
    JovShapeRevolution* revolution = nullptr;
    JovShapeExtrusion* extrusion = nullptr;
    JovShapeRepetition* repetition = nullptr;
    JovShapeAssembly* assembly2Shape = nullptr;
    JovSolid* base = nullptr;
    JovSolid* attached = nullptr;
    JovDimension* dimension = nullptr;
};

// Finds a shape by id through the solids that use it, so a shape that no solid places gives null.
// Null also comes back when the shape has another type than T. The const_cast serves callers that
// want to call non-const methods.
template <class T>
T* ShapeOf(JovFactory& document, unsigned int id)
{
    for (JovAssembly* a : document.GetAssemblies())
        for (JovSolid* s : a->GetSolids())
            if (s->GetShape() != nullptr && s->GetShape()->GetId() == id)
                return const_cast<T*>(dynamic_cast<const T*>(s->GetShape()));
    return nullptr;
}

// Returns the first solid with the name, or null when there is none.
JovSolid* SolidNamed(JovAssembly& assembly, const std::string& name)
{
    for (JovSolid* s : assembly.GetSolids())
        if (s->GetName() == name)
            return s;
    return nullptr;
}

// Compares place, rotation, visibility and fold status, but not the link, which has to be checked
// separately. The quaternions are compared part by part, so an equal rotation with all signs
// reversed would count as different.
void ExpectSamePosition(const JovPositionLink& a, const JovPositionLink& b)
{
    float pa[3], qa[4], pb[3], qb[4];
    a.getPointQuaternionArrays(pa, qa);
    b.getPointQuaternionArrays(pb, qb);
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(pa[i], pb[i]);
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(qa[i], qb[i]);
    EXPECT_EQ(a.GetVisibilityStatus(), b.GetVisibilityStatus());
    EXPECT_FLOAT_EQ(F(a.GetFoldStatus()), F(b.GetFoldStatus()));
}
// Saves the full design and loads it into loaded (forcing the texture size when not 0).
void SaveAndLoad(const FullDesign& saved, Document& loaded, unsigned int textureSize = 0)
{
    // The folder belongs to this call, so the loaded document is examined after the helper has
    // returned, without its file.
    TestSupport::ScopedTempDir dir;
    const std::string path = (dir.Path() / "design.des3").string();
    std::string error;
    // A failed ASSERT leaves just this function, not the test that called it. Callers therefore
    // wrap the call in ASSERT_NO_FATAL_FAILURE, so as not to go on with an empty document.
    ASSERT_TRUE(JovVisitorDesSerializer::SaveDocument(saved.document, path, error)) << error;
    ASSERT_TRUE(JovDesLoader::LoadDocument(path, loaded.document, error, textureSize)) << error;
}
} // namespace

TEST(JovDesRoundTrip, WholeDesignLoadsBackAsTheSameDesign)
{
    FullDesign saved;
    Document loaded;
    ASSERT_NO_FATAL_FAILURE(SaveAndLoad(saved, loaded));
    JovFactory& doc = loaded.document;

    // 2D: a cut, a crease (layer 1), an arc and the bitmap with its image.
    int segments = 0, arcs = 0, bitmaps = 0;
    // A local struct cannot use the local variables of the function around it, so the counts reach
    // it through pointers, which must be set before the walk starts.
    struct Counter : JovFactoryVisitorConst
    {
        int* s;
        int* a;
        int* b;
        void Initialize(const JovFactoryBase*) override {}
        bool Process(const JovEntity* e) override
        {
            *s += e->GetCode() == JovEntity::CODE_SEGMENT;
            *a += e->GetCode() == JovEntity::CODE_ARC;
            if (e->GetCode() == JovEntity::CODE_BITMAP)
            {
                const auto* bitmap = static_cast<const JovBitmap*>(e);
                ++*b;
                EXPECT_FLOAT_EQ(bitmap->GetPosition().x(), 10.0f);
                // The design places the bitmap at 20 with height 4. The record holds its top edge,
                // 24, and the loader has to take the height off again.
                EXPECT_FLOAT_EQ(bitmap->GetPosition().y(), 20.0f);
                EXPECT_NE(bitmap->GetImage(), nullptr);
            }
            // Returns true for each entity so that the walk goes on to the end.
            return true;
        }
        void Finish() override {}
    } counter;
    counter.s = &segments;
    counter.a = &arcs;
    counter.b = &bitmaps;
    doc.ProcessVisitor(&counter, JovFilter());
    EXPECT_EQ(segments, 2);
    EXPECT_EQ(arcs, 1);
    EXPECT_EQ(bitmaps, 1);

    // Shapes keep their ids.
    auto* foldable = ShapeOf<JovShapeFoldable>(doc, 10);
    ASSERT_NE(foldable, nullptr);
    EXPECT_EQ(foldable->GetName(), "box");
    EXPECT_DOUBLE_EQ(foldable->GetThickness(), 0.4);
    EXPECT_DOUBLE_EQ(foldable->GetFoldRelativePosition(), 0.25);
    ASSERT_EQ(foldable->GetFaces().size(), 3u);
    ASSERT_EQ(foldable->GetFolds().size(), 2u);
    ASSERT_NE(foldable->GetAnchoredFace(), nullptr);
    EXPECT_EQ(foldable->GetAnchoredFace()->GetId(), 2u);
    EXPECT_EQ(foldable->GetFaceById(3)->GetOuterLoop()->size(), 4u);
    // Point 3 of the loop starts the left side, which is a fold for face 3 because face 2 lies
    // beside it.
    EXPECT_TRUE((*foldable->GetFaceById(3)->GetOuterLoop())[3].second);
    const JovFold* fold = foldable->GetFoldById(102);
    ASSERT_NE(fold, nullptr);
    EXPECT_EQ(fold->GetFace1()->GetId(), 2u);
    EXPECT_EQ(fold->GetFace2()->GetId(), 3u);
    // Fold 102 was given 45 * 2 = 90 degrees at step 2.
    EXPECT_DOUBLE_EQ(fold->GetAngleAtStep(2), 90.0);
    EXPECT_TRUE(foldable->IsStepLocked(1));
    // The design sets a lock on step 1 alone, so what step 0 should be is taken from the saved
    // shape instead of a fixed value.
    EXPECT_EQ(foldable->IsStepLocked(0), saved.foldable->IsStepLocked(0));
    EXPECT_FALSE(foldable->IsStepLocked(2));
    const auto* exterior =
        dynamic_cast<const JovTextureWrapperMulti*>(foldable->GetTextureWrapper(CGAL::eSide::EXTERIOR));
    ASSERT_NE(exterior, nullptr);
    EXPECT_EQ(exterior->GetPixelWidth(), 64u);
    EXPECT_EQ(exterior->GetPixelHeight(), 32u);
    ASSERT_EQ(exterior->GetItemCount(), 1u);
    EXPECT_EQ(exterior->GetItemAtIndex(0)->GetImage()->GetGuid(), saved.image->GetGuid());
    EXPECT_DOUBLE_EQ(exterior->GetItemAtIndex(0)->GetAngle(), 15.0);
    EXPECT_TRUE(exterior->GetItemAtIndex(0)->InversedX());
    float sp[3], sq[4], lp[3], lq[4];
    saved.foldable->GetOffsetPosition().getPointQuaternionArrays(sp, sq);
    foldable->GetOffsetPosition().getPointQuaternionArrays(lp, lq);
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(sp[i], lp[i]);

    auto* tessellated = ShapeOf<JovShapeTessellated>(doc, 20);
    ASSERT_NE(tessellated, nullptr);
    ASSERT_EQ(tessellated->GetFacets().size(), 2u);
    // The second facet was added as 0, 2, 3, so its last corner is vertex 3, the raised one.
    EXPECT_EQ(tessellated->GetFacets()[1]->GetVertexId(2), 3u);
    EXPECT_DOUBLE_EQ(tessellated->_vertices[3]->Point().z(), 0.5);

    auto* asset = ShapeOf<JovShapeAsset>(doc, 30);
    ASSERT_NE(asset, nullptr);
    ASSERT_EQ(asset->GetNoMeshes(), 1u);
    EXPECT_EQ(asset->GetMesh(0)->GetNoVertices(), 3u);
    EXPECT_DOUBLE_EQ(asset->GetMesh(0)->GetPoint(2).y(), 4.0);
    EXPECT_DOUBLE_EQ(asset->GetMesh(0)->GetTextureCoord(0, 1).x(), 0.5);
    ASSERT_NE(asset->GetRoot(), nullptr);
    EXPECT_EQ(asset->GetRoot()->GetId(), 7u);
    // Row 1, column 3, counted from zero, is the y part of the translation (1, 2, 3).
    EXPECT_FLOAT_EQ(F(asset->GetRoot()->GetTransformation().m(1, 3)), 2.0f);
    EXPECT_FLOAT_EQ(F(asset->DimX()), F(saved.asset->DimX()));
    EXPECT_FLOAT_EQ(F(asset->DimY()), F(saved.asset->DimY()));

    auto* extrusion = ShapeOf<JovShapeExtrusion>(doc, 60);
    ASSERT_NE(extrusion, nullptr);
    EXPECT_EQ(extrusion->GetNoSteps(), 7);
    EXPECT_DOUBLE_EQ(extrusion->GetLength(), 25.0);
    EXPECT_TRUE(extrusion->AreExtremityClosed());
    EXPECT_EQ(extrusion->GetNoLoopSets(), 1u);
    EXPECT_EQ(extrusion->GetSegments().size(), 3u);

    // The repetition was created before its inner shape and still finds it.
    auto* repetition = ShapeOf<JovShapeRepetition>(doc, 40);
    ASSERT_NE(repetition, nullptr);
    // Compares pointers: the repetition must share the one loaded shape 20 that the lid also uses,
    // not hold a copy of it.
    EXPECT_EQ(repetition->GetInnerShape(), tessellated);
    EXPECT_EQ(repetition->GetNumberInDirection(0), 3u);
    EXPECT_FLOAT_EQ(F(repetition->GetSpacing().x()), 5.0f);

    // Assemblies: the scene with its steps, links, dimension and point of view; the nested one.
    JovAssembly* scene = nullptr;
    JovAssembly* inner = nullptr;
    // The conditional yields one of the two variables itself, so the assembly with id 0 goes to
    // scene and the other one to inner. Both are then checked for null, in case one is not found.
    for (JovAssembly* a : doc.GetAssemblies())
        (a->GetId() == 0 ? scene : inner) = a;
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(scene->GetName(), "scene");
    EXPECT_EQ(inner->GetName(), "inner");
    EXPECT_EQ(inner->GetId(), 2u);
    ASSERT_EQ(inner->GetSolids().size(), 1u);
    auto* revolved = dynamic_cast<const JovShapeRevolution*>(inner->GetSolids()[0]->GetShape());
    ASSERT_NE(revolved, nullptr);
    EXPECT_EQ(revolved->GetId(), 50u);
    EXPECT_DOUBLE_EQ(revolved->GetAngleRevolution(), 270.0);
    EXPECT_EQ(revolved->GetNoSteps(), 12u);
    EXPECT_EQ(revolved->GetDirAxisRevolution(), JovShapeRevolution::REV_AXIS_Y);
    EXPECT_EQ(revolved->GetSegments().size(), 2u);

    ASSERT_EQ(scene->GetSolids().size(), 6u);
    JovSolid* base = SolidNamed(*scene, "base");
    JovSolid* lid = SolidNamed(*scene, "lid");
    ASSERT_NE(base, nullptr);
    ASSERT_NE(lid, nullptr);
    // The nested solid must point to the very shape of the loaded inner assembly, so both stay one
    // object as in the design.
    EXPECT_EQ(SolidNamed(*scene, "nested")->GetShape(), inner->GetShape());
    // The saved solids have three, two or one position. Loaded, each has as many as the longest,
    // the base.
    for (JovSolid* s : scene->GetSolids())
        EXPECT_EQ(s->GetNoPositions(), 3u) << s->GetName();
    for (unsigned int step = 0; step < 3; ++step)
        ExpectSamePosition(base->GetPosition(step), saved.base->GetPosition(step));
    ExpectSamePosition(lid->GetPosition(1), saved.attached->GetPosition(1));
    // The link names the loaded solids, whatever ids they were given.
    const JovPositionLink linkedPosition = lid->GetPosition(1);
    // The link is read from a named position, so the object it came from lives as long as the
    // checks below need it.
    const JovLinkage* link = linkedPosition.GetLink();
    ASSERT_NE(link, nullptr);
    // Solid ids may change on loading, so the link is compared with the ids of the loaded solids,
    // whereas face numbers are expected unchanged.
    EXPECT_EQ(link->GetAttachedSolidId(), static_cast<int>(lid->GetId()));
    EXPECT_EQ(link->GetBaseSolidId(), static_cast<int>(base->GetId()));
    EXPECT_EQ(link->GetAttachedFaceId(), 3);
    EXPECT_EQ(link->GetBaseFaceId(), 1);
    EXPECT_EQ(lid->GetPosition(0).GetLink(), nullptr);

    ASSERT_EQ(scene->GetDimensions().size(), 1u);
    const JovDimension* dim = scene->GetDimensions()[0];
    EXPECT_EQ(dim->GetName(), "height");
    EXPECT_EQ(dim->GetType(), JovDimension::DimTypeDirect);
    EXPECT_EQ(dim->GetTextType(), JovDimension::TextValueAndName);
    EXPECT_EQ(dim->GetColor(), 0x00ff8800u);
    EXPECT_EQ(dim->GetVisibilityVector(), (std::vector<bool>{true, false, true}));
    // Both ends must refer to the loaded solid objects themselves, in the same order as in the
    // design.
    EXPECT_EQ(dim->GetPt0().GetSolid(), base);
    EXPECT_EQ(dim->GetPt1().GetSolid(), lid);
    EXPECT_DOUBLE_EQ(dim->GetPt1().GetCoord().y(), 4.0);
    EXPECT_FLOAT_EQ(F(dim->GetOffset().y()), -2.0f);

    const auto looks = scene->GetLookPositions();
    ASSERT_EQ(looks.size(), 1u);
    EXPECT_EQ(looks[0].first, 2);
    EXPECT_FLOAT_EQ(F(looks[0].second.width), 120.0f);
    EXPECT_FLOAT_EQ(F(looks[0].second.centre.x()), 3.0f);

    // The image with its pixels.
    const std::unique_ptr<const JovImage> image(loaded.store->GetByGuid(saved.image->GetGuid()));
    // The image is looked for in the second document's own store, so it must have come from the
    // file.
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetWidth(), 16u);
    EXPECT_EQ(image->GetHeight(), 8u);
}

TEST(JovDesRoundTrip, ForcedTextureSizeAppliesToEverySideTexture)
{
    FullDesign saved;
    Document loaded;
    // The design gives the exterior texture 64 by 32 pixels, so reading 256 by 256 back shows that
    // the forced size replaces the stored one.
    ASSERT_NO_FATAL_FAILURE(SaveAndLoad(saved, loaded, 256));
    auto* foldable = ShapeOf<JovShapeFoldable>(loaded.document, 10);
    ASSERT_NE(foldable, nullptr);
    // The design sets no interior texture. The loaded shape is still expected to have a wrapper
    // there, with the forced size.
    for (CGAL::eSide side : {CGAL::eSide::EXTERIOR, CGAL::eSide::INTERIOR})
    {
        const JovTextureWrapperBase* wrapper = foldable->GetTextureWrapper(side);
        ASSERT_NE(wrapper, nullptr);
        EXPECT_EQ(wrapper->GetPixelWidth(), 256u) << static_cast<int>(side);
        EXPECT_EQ(wrapper->GetPixelHeight(), 256u);
    }
}

// A save that cannot write its file reports it, with a reason, and leaves the previous file as it was.
TEST(JovDesRoundTrip, FailedWriteLeavesThePreviousFileUntouched)
{
    // The helper receives the file name and a function that tries the save and returns whether it
    // claimed success.
    TestSupport::ExpectFailedWriteKeepsOldFile("design.des3", [](const std::string& path) {
        FullDesign design;
        // 65536 pixels of four bytes are 262144 bytes of raw picture, which makes this design much
        // larger than the plain one.
        std::vector<unsigned int> big(256 * 256, 0xff102030u);
        // Deletes the returned handle, not the image: the store still finds it by its GUID a few
        // lines below.
        delete design.store->LoadFromPixelBuffer("big", 256, 256, big.data());
        auto* shape = design.document.CreateNewShapeFoldable("big", 99, false);
        JovTextureWrapperMulti* ext = JovTextureWrapperMulti::Instantiate();
        auto* item = new JovTextureItem();
        // The item's handle puts the picture in use. The image record holds used images alone, so
        // without this the large picture would not be saved.
        item->SetImage(design.store->GetByGuid("big"));
        ext->AddTextureItem(item);
        shape->SetTexture(CGAL::eSide::EXTERIOR, ext);
        std::string error;
        const bool ok = JovVisitorDesSerializer::SaveDocument(design.document, path, error);
        // A failure without a reason counts as a claimed success.
        return ok || error.empty();
    });
}

// An entity the file cannot hold fails the whole save, though the walk only logs it and goes on.
TEST(JovDesRoundTrip, AnEntityThatCannotBeWrittenFailsTheSave)
{
    // Behaves as a segment in all but its code. The code 99 matches no kind that the serializer
    // can write.
    struct Unwritable : JovSegment
    {
        using JovSegment::JovSegment;
        enuCode GetCode() const override { return static_cast<enuCode>(99); }
    };
    TestSupport::ScopedTempDir dir;
    const std::filesystem::path path = dir.Path() / "kept.des3";
    // The temporary stream is destroyed at the end of the statement, so the old content is on disk
    // before the save begins.
    std::ofstream(path) << "previous";
    FullDesign design;
    // The create methods cannot make this type, so the entity is built by hand with an id from the
    // document and then added.
    design.document.ReAddEntity(new Unwritable(design.document.GetNewEntityId(),
                                               design.document.GetPenByCode(kRoundTripCut), nullptr, Point_2(0, 0),
                                               Point_2(1, 0), &design.document));
    std::string error;
    EXPECT_FALSE(JovVisitorDesSerializer::SaveDocument(design.document, path.string(), error));
    // The reason returned is the message for the one bad entity, with its line end. The rest of
    // the design adds nothing to it.
    EXPECT_EQ(error, "Bypassing entity with unknown code = 99\n");
    EXPECT_EQ(TestSupport::FileBytes(path), "previous");
    // One entry in the folder means that the failed save has left no second file beside the old
    // one.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), std::filesystem::directory_iterator()), 1);
}

TEST(JovDesRoundTrip, SaveToAMissingFolderFailsWithAReason)
{
    TestSupport::ScopedTempDir dir;
    FullDesign design;
    std::string error;
    // The folder "no" is never created, so the file cannot be opened there.
    EXPECT_FALSE(
        JovVisitorDesSerializer::SaveDocument(design.document, (dir.Path() / "no" / "x.des3").string(), error));
    EXPECT_FALSE(error.empty());
}

namespace
{
// Turns a missing image into a visible text, so that a test can compare pictures as strings
// without checking for null each time.
std::string GuidOf(const JovImage* image) { return image != nullptr ? image->GetGuid() : "(none)"; }

// A bitmap, a foldable shape whose exterior has two images and whose edge has one, and an imported
// mesh whose material has one.
struct PictureDesign : Document
{
    PictureDesign()
    {
        // Four pixels serve both pictures, as 2 by 2 and 4 by 1 need the same number.
        const std::vector<unsigned int> pixels(4, 0xff336699u);
        // The first handles are released at once. From here on the pictures are in use through the
        // bitmap, the texture items and the other holders, each with its own handle.
        delete store->LoadFromPixelBuffer("picture", 2, 2, pixels.data());
        delete store->LoadFromPixelBuffer("second", 4, 1, pixels.data());
        bitmap = document.CreateNewBitmap(nullptr, Point_2(10, 20), 0.0, 8.0, 4.0, store->GetByGuid("picture"));
        shape = document.CreateNewShapeFoldable("box", 10, false);
        auto* face = new JovFace(1);
        face->AddLoop(Square(0, 0, 10, 10, false, false));
        shape->AddFace(face);
        shape->SetAnchoredFace(face);
        JovTextureWrapperMulti* exterior = JovTextureWrapperMulti::Instantiate();
        exterior->SetTextureType(JovTextureWrapperBase::enuTextureType(1));
        // The order matters: the test expects "picture" before "second" after loading.
        for (const char* guid : {"picture", "second"})
        {
            auto* item = new JovTextureItem();
            item->SetImage(store->GetByGuid(guid));
            item->SetDimensions(5, 5);
            exterior->AddTextureItem(item);
        }
        shape->SetTexture(CGAL::eSide::EXTERIOR, exterior);
        shape->SetTexture(CGAL::eSide::EDGE, JovTextureWrapperSingle::Instantiate("second", &document));
        mesh = document.CreateNewShapeAsset("mesh", 20, false);
        // One texture is given and the remaining three pointers of the array are null by the rules
        // of aggregate initialization.
        const JovTextureWrapperSingle* textures[4] = {JovTextureWrapperSingle::Instantiate("picture", &document)};
        mesh->AddMaterial(JovMaterial(), textures, true, false, false);
    }
    JovBitmap* bitmap;
    JovShapeFoldable* shape;
    JovShapeAsset* mesh;
};
} // namespace

// The image store record may come before or after the records that name its images: both files
// load the same pictures, and a GUID the store does not hold leaves the bitmap and the edge
// without picture and drops the texture item, silently.
TEST(JovDesRoundTrip, ImagesResolveWhereverTheImageStoreRecordStands)
{
    struct Case
    {
        const char* name;
        bool storeFirst;
        bool unknownGuids;
    };
    // Covers both places of the store record, each with known and with unknown GUIDs, so a
    // difference between the two orders shows up in either situation.
    for (const Case& c :
         {Case{"store first", true, false}, Case{"store last", false, false},
          Case{"store first, unknown GUIDs", true, true}, Case{"store last, unknown GUIDs", false, true}})
    {
        SCOPED_TRACE(c.name);
        PictureDesign saved;
        // The records are made one by one instead of through SaveDocument, so that the test can
        // change their GUIDs and choose the order in which they are written.
        deslib::DES_Bitmap2 bitmap = JovVisitorDesSerializer::JovBitmapToDES_Bitmap2(*saved.bitmap);
        deslib::DES_ShapeFoldable shape = JovVisitorDesSerializer::JovShapeFoldableToDES(*saved.shape);
        deslib::DES_ShapeAsset mesh = JovVisitorDesSerializer::JovShapeAssetToDES(*saved.mesh);
        // The sizes are asserted because the lines below index these lists directly.
        ASSERT_EQ(mesh.materials.size(), 1u);
        const deslib::DES_ImageStore store = JovVisitorDesSerializer::JovImageStoreToDES_ImageStore(*saved.store);
        ASSERT_EQ(store.items.size(), 2u);
        ASSERT_EQ(shape.textures[0].items.size(), 2u);
        if (c.unknownGuids)
        {
            bitmap.guid = "unknown";
            shape.edgeImageGuid = "unknown";
            mesh.materials[0].textureGuids[0] = "unknown";
            // A copy of the first item with an unknown GUID goes between the two good ones, giving
            // picture, unknown, second. Dropping it must leave the neighbours in their order,
            // which an item at the end would not test.
            deslib::DES_TextureItem unknown = shape.textures[0].items[0];
            unknown.guid = "unknown";
            shape.textures[0].items.insert(shape.textures[0].items.begin() + 1, unknown);
        }

        TestSupport::ScopedTempDir dir;
        const std::string path = (dir.Path() / "design.des3").string();
        {
            // The writer lives in a block of its own and is closed before the loader opens the
            // same path.
            deslib::DES_Writer writer;
            ASSERT_TRUE(writer.Open(path));
            ASSERT_TRUE(writer.WriteSuperBaseHeader(deslib::DES_SuperBaseHeader()));
            if (c.storeFirst)
            {
                ASSERT_TRUE(writer.WriteImageStore(store));
            }
            ASSERT_TRUE(writer.WriteBitmap(bitmap));
            ASSERT_TRUE(writer.WriteShapeFoldable(shape));
            ASSERT_TRUE(writer.WriteShapeAsset(mesh));
            if (!c.storeFirst)
            {
                ASSERT_TRUE(writer.WriteImageStore(store));
            }
            ASSERT_TRUE(writer.Close());
        }

        Document loaded;
        // Set up before the load, so that messages written during it are captured.
        TestSupport::CapturingAppender log;
        // The design has no assembly, so its shapes cannot be found through solids. A loader
        // object is used because it can return them by id.
        JovDesLoader loader(&loaded.document);
        ASSERT_TRUE(loader.Load(path)) << loader.GetLastError();

        struct Bitmaps : JovFactoryVisitorConst
        {
            std::vector<const JovBitmap*> found;
            void Initialize(const JovFactoryBase*) override {}
            bool Process(const JovEntity* e) override
            {
                if (e->GetCode() == JovEntity::CODE_BITMAP)
                    found.push_back(static_cast<const JovBitmap*>(e));
                return true;
            }
            void Finish() override {}
        } collect;
        loaded.document.ProcessVisitor(&collect, JovFilter());
        const std::vector<const JovBitmap*>& bitmaps = collect.found;
        ASSERT_EQ(bitmaps.size(), 1u);
        EXPECT_EQ(GuidOf(bitmaps[0]->GetImage()), c.unknownGuids ? "(none)" : "picture");

        auto* foldable = dynamic_cast<JovShapeFoldable*>(loader.GetShapeById(10));
        ASSERT_NE(foldable, nullptr);
        const JovTextureWrapperMulti* exterior = foldable->GetTextureWrapper(CGAL::eSide::EXTERIOR);
        std::vector<std::string> items;
        for (unsigned int i = 0; i < exterior->GetItemCount(); ++i)
            items.push_back(GuidOf(exterior->GetItemAtIndex(i)->GetImage()));
        // The same two items are expected in all four cases: the unknown one is dropped, not kept
        // as an item without picture.
        EXPECT_EQ(items, (std::vector<std::string>{"picture", "second"}));
        EXPECT_EQ(GuidOf(foldable->GetTextureWrapperEdge()->GetImage()), c.unknownGuids ? "(none)" : "second");
        auto* asset = dynamic_cast<JovShapeAsset*>(loader.GetShapeById(20));
        ASSERT_NE(asset, nullptr);
        ASSERT_EQ(asset->GetNoMaterials(), 1u);
        // The material keeps its texture wrapper even for an unknown GUID; what is missing then is
        // the image inside it.
        ASSERT_NE(asset->FindMaterial(0)->GetTexture(0), nullptr);
        EXPECT_EQ(GuidOf(asset->FindMaterial(0)->GetTexture(0)->GetImage()), c.unknownGuids ? "(none)" : "picture");
        // An image that cannot be found is not reported, so in all four cases the loader must log
        // neither warnings nor errors.
        EXPECT_FALSE(log.Contains(nsCLog::WARNING, "JovDesLoader"));
        EXPECT_FALSE(log.Contains(nsCLog::ERROR, "JovDesLoader"));
    }
}

// Writes the seeds of the loader's fuzz target (run by hand after a change of the file layout):
//   JovToolsTests --gtest_also_run_disabled_tests --gtest_filter='*WriteLoaderFuzzSeeds'
TEST(JovDesRoundTrip, DISABLED_WriteLoaderFuzzSeeds)
{
    // Writes into the source tree, not a temporary folder, which is a reason for the test to stay
    // disabled in normal runs.
    const std::string out = std::string(JOV_SOURCE_DIR) + "/JovTools/tests/fuzz/DesLoader/";
    std::string error;
    FullDesign design;
    ASSERT_TRUE(JovVisitorDesSerializer::SaveDocument(design.document, out + "design.des3", error)) << error;
    // The second seed is a document without entities, the smallest file that the serializer makes
    // here.
    Document empty;
    ASSERT_TRUE(JovVisitorDesSerializer::SaveDocument(empty.document, out + "empty.des3", error)) << error;
}

// The board's last step takes a walk over its faces. The save took it once per step, and a board
// whose tables run to the largest step made 10 002 walks (12 s under the sanitizers): now one.
TEST(JovDesRoundTrip, SavingTheLongestStepTableWalksTheBoardOnce)
{
    FullDesign saved;
    // Both folds get a table up to the largest step, with just two angles given, so the steps
    // between have to be filled in.
    for (JovFold* fold : saved.foldable->GetFolds())
        fold->SetAngleSteps({{0, 0.0}, {JovFold::MAX_STEP, 90.0}}, JovFold::MAX_STEP);
    // Given out of order, with one step below the range and one above it. The record must sort
    // them and leave out -1 and MAX_STEP + 1.
    for (int step : {9000, 3, JovFold::MAX_STEP, -1, JovFold::MAX_STEP + 1})
        saved.foldable->SetStepLocked(step, true);
    // The count runs on from earlier walks, so the test looks at the difference and not at the
    // total.
    const std::uint64_t before = saved.foldable->GetWalkCount();
    const deslib::DES_ShapeFoldable record = JovVisitorDesSerializer::JovShapeFoldableToDES(*saved.foldable);
    EXPECT_EQ(saved.foldable->GetWalkCount() - before, 1u);
    // Ascending, each once, those outside the steps left out.
    EXPECT_EQ(record.lockedSteps, (std::vector<int32_t>{0, 1, 3, 9000, JovFold::MAX_STEP}));
    ASSERT_EQ(record.folds.size(), 2u);
    // Steps 0 to MAX_STEP inclusive make one angle more than MAX_STEP.
    EXPECT_EQ(record.folds[0].angles.size(), JovFold::MAX_STEP + 1u);

    // The campaign's design of that kind (its folds run to step 9 730): it loads, saves with few
    // walks and reads back the same.
    std::ifstream in(std::string(JOV_SOURCE_DIR) + "/JovTools/tests/fuzz/DesLoader/longest-step-table.des3",
                     std::ios::binary);
    ASSERT_TRUE(in.good());
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    TestSupport::ScopedTempDir dir;
    const std::string path = (dir.Path() / "in.des3").string();
    // The test loads a copy in its temporary folder. The stream is a temporary object, so the copy
    // is complete before the load.
    std::ofstream(path, std::ios::binary) << bytes;
    Document loaded;
    JovDesLoader loader(&loaded.document);
    // The result of the load is not asserted; what the test needs is the board with id 10 and its
    // last step, checked just below.
    loader.Load(path);
    const auto* board = dynamic_cast<const JovShapeFoldable*>(loader.GetShapeById(10));
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(board->GetMaxStep(), 9730);
    // Taken after loading, so that walks made by the loader do not count against the save.
    const std::uint64_t walks = board->GetWalkCount();
    std::string error;
    const std::string again = (dir.Path() / "again.des3").string();
    ASSERT_TRUE(JovVisitorDesSerializer::SaveDocument(loaded.document, again, error)) << error;
    EXPECT_LE(board->GetWalkCount() - walks, 2u);

    Document reread;
    JovDesLoader second(&reread.document);
    ASSERT_TRUE(second.Load(again)) << second.GetLastError();
    const auto* back = dynamic_cast<const JovShapeFoldable*>(second.GetShapeById(10));
    ASSERT_NE(back, nullptr);
    std::vector<int> locked = board->GetLockedSteps(); // in the file's order
    // The serializer writes locked steps in ascending order, so the first board's list is sorted
    // before it is compared with the one read back.
    std::sort(locked.begin(), locked.end());
    EXPECT_EQ(back->GetLockedSteps(), locked);
    // Equal sizes are asserted first because the loop uses one index for both lists of folds.
    ASSERT_EQ(back->GetFolds().size(), board->GetFolds().size());
    for (std::size_t i = 0; i < board->GetFolds().size(); ++i)
        EXPECT_EQ(back->GetFolds()[i]->GetAngleSteps(), board->GetFolds()[i]->GetAngleSteps()) << i;
}
