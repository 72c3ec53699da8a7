/*
 * Builds small shape assets in memory and checks their node tree, sizes, materials, meshes, export
 * names, picking, drawing and cloning. MakeMesh and TwoNodeAsset prepare the geometry: meshes and
 * nodes are added first, then ResetDims(true) measures them, and later size changes are relative
 * to that measure. Results are read either from the asset itself or through a visitor that
 * ProcessNodeVisitor leads over the nodes. WalkRecorder writes down the order of that walk and
 * MeshRecorder the order of the graphics calls, so many expectations depend on exact sequences and
 * positions in a list.
 */
#include "BoardFixture.h"
#include "BoxChecks.h"

#include <JovFactory/JovAssetMaterial.h>
#include <JovFactory/JovAssetMesh.h>
#include <JovFactory/JovAssetNode.h>
#include <JovFactory/JovAssetNodeVisitor.h>
#include <JovFactory/JovAssetNodeVisitorBBox.h>
#include <JovFactory/JovAssetNodeVisitorRayIntersect.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovPointAdditionalData.h>
#include <JovFactory/JovShapeAsset.h>

#include <JovBasics/BboxHelpers.h>
#include <JovBasics/JovContactPoint.h>
#include <JovBasics/JovRay.h>

#include <TestSupport/RecordingGraphics.h>

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

using BoardTests::MessageOf;
using BoardTests::StubSingle;
using BoxChecks::ExpectBox;
using JovEntities::JovAssetFace;
using JovEntities::JovAssetMaterial;
using JovEntities::JovAssetMesh;
using JovEntities::JovAssetNode;
using JovEntities::JovFactory;
using JovEntities::JovMaterial;
using JovEntities::JovShapeAsset;

namespace
{
const Aff_transformation_3 IDENTITY_T(CGAL::IDENTITY);

Aff_transformation_3 Move(double x, double y, double z)
{
    return Aff_transformation_3(CGAL::TRANSLATION, Vector_3(x, y, z));
}

// The vector dies when this function returns, so it relies on JovAssetFace copying the indices and
// not keeping the pointer.
JovAssetFace Face(std::vector<uint32_t> indices)
{
    return JovAssetFace(static_cast<uint32_t>(indices.size()), indices.data());
}

// A mesh of the given points (normals +z) and faces; dimensions of the four layers.
JovAssetMesh* MakeMesh(const std::vector<Point_3>& points, const std::vector<std::vector<uint32_t>>& faces,
                       std::array<uint32_t, 4> dimensions = {0, 0, 0, 0}, uint32_t material = 0)
{
    // The mesh starts without an asset; AddMesh links it to the one it is added to. Until then it
    // has no materials to look up.
    auto* mesh = new JovAssetMesh(nullptr);
    // Sets the number of vertices and faces, so it has to run before any point, normal or face is
    // stored by index.
    mesh->Allocate(static_cast<uint32_t>(points.size()), static_cast<uint32_t>(faces.size()), dimensions.data());
    for (uint32_t i = 0; i < points.size(); ++i)
    {
        mesh->SetPoint(i, points[i]);
        mesh->SetNormal(i, Vector_3(0, 0, 1));
    }
    for (uint32_t f = 0; f < faces.size(); ++f)
        mesh->SetFace(f, Face(faces[f]));
    mesh->SetMaterialIndex(material);
    return mesh;
}

// Root 1 moved by (10, 0, 0) showing nothing; child 2 moved by (0, 5, 0) showing mesh 0: a
// triangle, a quadrilateral and a vertex used by no face at (1, 1, 1).
struct TwoNodeAsset
{
    // Gives an asset whose box is (10, 5, 0) to (11, 6, 1), so each natural size is 1 and a size
    // passed to SetDim equals the scale.
    TwoNodeAsset()
    {
        asset = factory.CreateNewShapeAsset("Can", 0, false);
        asset->AddMesh(
            MakeMesh({Point_3(0, 0, 0), Point_3(1, 0, 0), Point_3(0, 1, 0), Point_3(1, 1, 0), Point_3(1, 1, 1)},
                     {{0, 1, 2}, {0, 1, 3, 2}}));
        asset->AddMaterial(JovMaterial(), nullptr, true, false, false);
        asset->AddNode(1, 0, {}, Move(10, 0, 0));
        asset->AddNode(2, 1, {0}, Move(0, 5, 0));
        // Has to follow the nodes, as the moved meshes are what it measures.
        asset->ResetDims(true);
    }
    JovFactory factory;
    JovShapeAsset* asset;
};

// Writes down the walk: "P<id>/<parent or 0>" and "E<id>".
class WalkRecorder : public JovEntities::JovAssetNodeVisitor
{
public:
    // The base call must stay: it is what lets GetShape and the export names find the asset during
    // and after the walk.
    void Initialize(const JovShapeAsset* asset) override
    {
        JovAssetNodeVisitor::Initialize(asset);
        events.push_back("I");
    }
    void Finish() override { events.push_back("F"); }
    void ProcessNode(const JovAssetNode* node, const JovAssetNode* parent, const Aff_transformation_3& local,
                     const Aff_transformation_3& accumulated) override
    {
        // The root has a null parent, written as 0. Node ids start at 1, so this cannot be
        // mistaken for a real parent.
        events.push_back("P" + std::to_string(node->GetId()) + "/" + std::to_string(parent ? parent->GetId() : 0));
        // The image of the origin is the translation part, which is enough to tell the
        // transformations of these tests apart.
        locals.push_back(local(CGAL::ORIGIN));
        accumulated_.push_back(accumulated(CGAL::ORIGIN));
    }
    void PostProcessNode(const JovAssetNode* node, const Aff_transformation_3&) override
    {
        events.push_back("E" + std::to_string(node->GetId()));
    }
    std::vector<std::string> events;
    std::vector<Point_3> locals;
    std::vector<Point_3> accumulated_;
};

// Records the calls of the mesh drawing in one sequence, with the texture coordinates used.
class MeshRecorder : public TestSupport::RecordingGraphics
{
public:
    void PushTransformation(const Aff_transformation_3& T) override
    {
        std::ostringstream s;
        s << "Push(" << T(CGAL::ORIGIN) << ")";
        calls.push_back(s.str());
    }
    void PopTransformation() override { calls.push_back("Pop"); }
    void PushName(const int& name) override { calls.push_back("Name(" + std::to_string(name) + ")"); }
    void PopName() override { calls.push_back("PopName"); }
    // Notes whether a texture came with the material and keeps its pointer, so that a test can
    // tell which layer was chosen.
    void SetMaterial(const JovMaterial&, const JovEntities::JovTextureWrapperBase* texture) override
    {
        calls.push_back(texture ? "Material(textured)" : "Material");
        lastTexture = texture;
    }
    void SetPen(const unsigned long& colour, const float&, const enuPenStyle&) override
    {
        calls.push_back("Pen(" + std::to_string(colour) + ")");
    }
    void EnableOffsetFill(const bool& on) override { calls.push_back(on ? "Offset(on)" : "Offset(off)"); }
    void DrawTriangle(const Point_3& p0, const Vector_3& n0, const Point_3&, const Vector_3&, const Point_3&,
                      const Vector_3&) const override
    {
        std::ostringstream s;
        s << "Triangle(" << p0 << " n " << n0 << ")";
        calls.push_back(s.str());
    }
    void DrawMeshSolid(const unsigned int& faces, const JovAssetFace*, const Point_3*, const Vector_3*,
                       const bool& reversed) override
    {
        calls.push_back("Solid(" + std::to_string(faces) + (reversed ? ",reversed)" : ")"));
    }
    void DrawMeshSolidWTexture(const unsigned int& faces, const JovAssetFace*, const Point_3*, const Vector_3*,
                               const bool&, const Point_2* coordinates) override
    {
        calls.push_back("Textured(" + std::to_string(faces) + ")");
        // Copies three coordinates because the pointer is only known to be good during the call.
        // The mesh drawn with a texture must therefore have at least three vertices.
        uv.assign(coordinates, coordinates + 3);
    }
    void DrawMeshWireframe(const unsigned int& faces, const JovAssetFace*, const Point_3*) override
    {
        calls.push_back("Wire(" + std::to_string(faces) + ")");
    }
    // Mutable because DrawTriangle is const but has to add to the same sequence as the other
    // calls.
    mutable std::vector<std::string> calls;
    std::vector<Point_2> uv;
    const JovEntities::JovTextureWrapperBase* lastTexture = nullptr;
};
} // namespace

// ---- node tree and walk

TEST(JovShapeAsset, NodesHangUnderTheFirstNodeWithTheirParentId)
{
    JovFactory factory;
    JovShapeAsset* asset = factory.CreateNewShapeAsset("Bottle", 0, false);
    EXPECT_EQ(asset->GetCode(), JovEntities::JovEntity::CODE_SHAPE_ASSET);
    // The counter only hands out numbers; AddNode takes whatever id it is given. It starts at 1,
    // which leaves 0 free to mean that a node has no parent.
    EXPECT_EQ(asset->GetNewNodeId(), 1u);
    EXPECT_EQ(asset->GetNewNodeId(), 2u);
    asset->AddNode(1, 0, {}, IDENTITY_T);
    asset->AddNode(2, 1, {}, IDENTITY_T);
    asset->AddNode(3, 1, {}, IDENTITY_T);
    asset->AddNode(4, 2, {}, IDENTITY_T);
    // Node 5 names a parent that does not exist and node 6 asks to be a second root. Neither shows
    // up in the walk below, so both are dropped without an error.
    asset->AddNode(5, 9, {}, IDENTITY_T);
    asset->AddNode(6, 0, {}, IDENTITY_T);

    WalkRecorder walk;
    asset->ProcessNodeVisitor(&walk, IDENTITY_T, nullptr);
    // The walk goes depth first: node 4 is entered and left before node 3 is reached, and a node's
    // E event follows those of all its children.
    EXPECT_EQ(walk.events,
              (std::vector<std::string>{"I", "P1/0", "P2/1", "P4/2", "E4", "E2", "P3/1", "E3", "E1", "F"}));
    EXPECT_EQ(walk.GetShape(), asset);
    EXPECT_EQ(asset->GetRoot()->GetChildren()[0]->GetParent(), asset->GetRoot());

    JovShapeAsset* empty = factory.CreateNewShapeAsset("Empty", 0, false);
    WalkRecorder none;
    empty->ProcessNodeVisitor(&none, IDENTITY_T, nullptr);
    // Without a root the visitor is initialized but Finish is not called, so a visitor must not
    // count on Finish to leave its result in order.
    EXPECT_EQ(none.events, (std::vector<std::string>{"I"}));
    EXPECT_TRUE(empty->GetTriangles(IDENTITY_T).empty());
    EXPECT_FALSE(JovBasics::BboxHelpers::IsValid(empty->Bbox(nullptr, IDENTITY_T, nullptr)));
}

TEST(JovShapeAsset, NodeTransformationsComposeDownTheTree)
{
    TwoNodeAsset a;
    WalkRecorder walk;
    const Aff_transformation_3 T = Move(0, 0, 100);
    a.asset->ProcessNodeVisitor(&walk, T, nullptr);
    // The caller's transformation is merged into the root's local one, giving (10, 0, 100). The
    // child's local one stays its own (0, 5, 0), and only the accumulated one joins both to (10,
    // 5, 100).
    EXPECT_EQ(walk.locals, (std::vector<Point_3>{Point_3(10, 0, 100), Point_3(0, 5, 0)}));
    EXPECT_EQ(walk.accumulated_, (std::vector<Point_3>{Point_3(10, 0, 100), Point_3(10, 5, 100)}));

    // The vertex (1, 1, 1) of the child's mesh lands at (11, 6, 1); it widens the box though no
    // face uses it, and the quadrilateral gives no triangle.
    ExpectBox(a.asset->Bbox(nullptr, IDENTITY_T, nullptr), Bbox_3(10, 5, 0, 11, 6, 1));
    const std::vector<Triangle_3> triangles = a.asset->GetTriangles(nullptr, IDENTITY_T);
    ASSERT_EQ(triangles.size(), 1u);
    // Vertex 1 is (1, 0, 0) in the mesh; the root adds 10 to x and the child adds 5 to y.
    EXPECT_EQ(triangles[0].vertex(1), Point_3(11, 5, 0));
    EXPECT_EQ(a.asset->GetNoTriangles(), 0u);
    EXPECT_EQ(a.asset->GetPointCoord(nullptr, nullptr, Point_3(3, 3, 3), {}), CGAL::ORIGIN);
}

TEST(JovShapeAsset, BoxIsCachedPerPlacementAndFollowsTheScale)
{
    TwoNodeAsset a;
    a.asset->Bbox(nullptr, IDENTITY_T, nullptr);
    EXPECT_FALSE(a.asset->IsModified()) << "measuring clears the flag";
    // The box for the identity was measured just before. Another placement must not get that
    // stored box back, so x now runs from 11 to 12.
    ExpectBox(a.asset->Bbox(nullptr, Move(1, 0, 0), nullptr), Bbox_3(11, 5, 0, 12, 6, 1));
    // The natural depth is 1, so a size of 3 scales z by 3. The identity box measured earlier is
    // out of date after this and has to be computed again.
    a.asset->SetDim(2, 3.0, false);
    ExpectBox(a.asset->Bbox(nullptr, IDENTITY_T, nullptr), Bbox_3(10, 5, 0, 11, 6, 3));
}

// ---- sizes

TEST(JovShapeAsset, SizesKeepProportionsOnRequest)
{
    JovFactory factory;
    JovShapeAsset* asset = factory.CreateNewShapeAsset("Box", 0, false);
    // The box comes from the vertices, so two opposite corners and a face without area are enough
    // to give the sizes 10, 20 and 40.
    asset->AddMesh(MakeMesh({Point_3(0, 0, 0), Point_3(10, 20, 40)}, {{0, 1, 0}}));
    asset->AddNode(1, 0, {0}, IDENTITY_T);
    asset->ResetDims(true);
    EXPECT_EQ(asset->GetSizes(), (std::array<double, 3>{10, 20, 40}));
    EXPECT_EQ(asset->LeadingDimension(), -1);

    // 10 over the natural 20 gives a scale of 0.5, which is applied to all three axes: 5, 10 and
    // 20. Axis 1 becomes the leading one.
    asset->SetDim(1, 10, true);
    EXPECT_EQ(std::make_tuple(asset->DimX(), asset->DimY(), asset->DimZ()), std::make_tuple(5.0, 10.0, 20.0));
    EXPECT_EQ(asset->LeadingDimension(), 1);
    // Only z changes here. The axes no longer share one scale, so there is no leading dimension
    // and the value is -1 again.
    asset->SetDim(2, 8, false);
    EXPECT_EQ(std::make_tuple(asset->DimX(), asset->DimY(), asset->DimZ()), std::make_tuple(5.0, 10.0, 8.0));
    EXPECT_EQ(asset->LeadingDimension(), -1);
    // Both ends of the range are refused, and the sizes checked further down show that a refused
    // call changes nothing.
    EXPECT_EQ(MessageOf([&] { asset->SetDim(3, 1, false); }), "Invalid index value : 3");
    EXPECT_EQ(MessageOf([&] { asset->SetDim(-1, 1, false); }), "Invalid index value : -1");

    asset->SetDim(2, 20, false);
    // With false the sizes set by the user survive the new measuring; with true, as below, the
    // scales are dropped and the natural sizes come back.
    asset->ResetDims(false);
    EXPECT_EQ(std::make_tuple(asset->DimX(), asset->DimY(), asset->DimZ()), std::make_tuple(5.0, 10.0, 20.0));
    ExpectBox(asset->Bbox(nullptr, IDENTITY_T, nullptr), Bbox_3(0, 0, 0, 5, 10, 20));
    asset->ResetDims(true);
    EXPECT_EQ(std::make_tuple(asset->DimX(), asset->DimY(), asset->DimZ()), std::make_tuple(10.0, 20.0, 40.0));
}

TEST(JovShapeAsset, FlatAxisKeepsScaleOneAndNeverDividesByZero)
{
    JovFactory factory;
    JovShapeAsset* asset = factory.CreateNewShapeAsset("Sheet", 0, false);
    // A depth of 0.0005 is small enough to count as flat, though it is not zero.
    asset->AddMesh(MakeMesh({Point_3(0, 0, 0), Point_3(10, 20, 0.0005)}, {{0, 1, 0}}));
    asset->AddNode(1, 0, {0}, IDENTITY_T);
    asset->ResetDims(true);
    // Dividing 7 by 0.0005 would scale z by 14000. The flat axis keeps scale 1 instead, so the
    // point (1, 1, 1) stays where it is.
    asset->SetDim(2, 7, false);
    EXPECT_EQ(asset->ScaledTransformation()(Point_3(1, 1, 1)), Point_3(1, 1, 1));

    // Proportions kept from the flat axis: its scale is 1, and the others follow it.
    asset->SetDim(2, 5, true);
    EXPECT_EQ(std::make_tuple(asset->DimX(), asset->DimY()), std::make_tuple(10.0, 20.0));
    asset->SetDim(0, 5, true);
    EXPECT_EQ(std::make_tuple(asset->DimX(), asset->DimY()), std::make_tuple(5.0, 10.0));
    // A flat axis still follows a scale taken from another one: x goes from 10 to 5, a factor of
    // 0.5, and 0.0005 times 0.5 is 0.00025.
    EXPECT_NEAR(asset->DimZ(), 0.00025, 1e-12);
    EXPECT_TRUE(std::isfinite(asset->ScaledTransformation().m(2, 2)));
}

// ---- materials

TEST(JovShapeAsset, MaterialOperationsCheckTheIndex)
{
    TwoNodeAsset a;
    const JovEntities::JovTextureWrapperSingle* textures[4] = {nullptr, nullptr, new StubSingle(), nullptr};
    // Becomes material 1, since the fixture already added material 0 without textures. Its only
    // texture sits in layer 2, so the lookups must search past the empty layers.
    a.asset->AddMaterial(JovMaterial(JovMaterial::GOLD), textures, true, true, false);
    ASSERT_EQ(a.asset->GetNoMaterials(), 2u);
    EXPECT_FALSE(a.asset->HasTexture(0));
    EXPECT_TRUE(a.asset->HasTexture(1));
    EXPECT_TRUE(a.asset->UseTexture(1));
    EXPECT_EQ(a.asset->GetTextureWrapper(1), textures[2]);
    // Each variable starts as the opposite of the expected answer, so both must really be written
    // by the call.
    bool x = false, y = true;
    a.asset->IsTextureInversed(1, x, y);
    EXPECT_TRUE(x);
    EXPECT_FALSE(y);

    // Building the asset may have set the flag already; clearing it makes sure that the next
    // change is what sets it.
    a.asset->SetModified(false);
    a.asset->SetTextureStatus(1, false, false, true);
    EXPECT_TRUE(a.asset->IsModified());
    // The texture is still there but switched off: UseTexture reports the switch and HasTexture
    // the presence of a texture.
    EXPECT_FALSE(a.asset->UseTexture(1));
    a.asset->SetMaterial(0, JovMaterial(JovMaterial::RUBY));
    EXPECT_EQ(a.asset->GetMaterial(0).toString(), JovMaterial(JovMaterial::RUBY).toString());

    // 2 equals the number of materials, so it is the first index out of range. Every operation
    // tried here gives the same message with the asset's name.
    const std::string refused = "Invalid material index (2) for shape Can";
    EXPECT_EQ(MessageOf([&] { a.asset->GetMaterial(2); }), refused);
    EXPECT_EQ(MessageOf([&] { a.asset->HasTexture(2); }), refused);
    EXPECT_EQ(MessageOf([&] { a.asset->SetTextureStatus(2, true, true, true); }), refused);
    EXPECT_EQ(MessageOf([&] { a.asset->ReplaceTexture(2, new StubSingle()); }), refused);

    auto* replacement = new StubSingle();
    a.asset->ReplaceTexture(1, replacement);
    // A replacement goes into layer 0, whichever layer held the old texture, so the first texture
    // index moves from 2 to 0.
    EXPECT_EQ(a.asset->GetAssetMaterial(1).GetFirstTextureIndex(), 0);
    EXPECT_EQ(a.asset->GetTextureWrapper(1), replacement);
}

TEST(JovAssetMaterial, TexturesAreFoundByLayerAndClonedWithTheFlags)
{
    BoardTests::WrapperFactoryScope wrappers;
    JovAssetMaterial none;
    EXPECT_EQ(none.GetFirstTextureIndex(), -1);
    EXPECT_FALSE(none.HasAtLeastOneTexture());
    EXPECT_EQ(none.GetTextureWrapper(), nullptr);
    // The switch is on by default even without a texture, so it says nothing about whether there
    // is one to draw.
    EXPECT_TRUE(none.UseTextures());

    const JovEntities::JovTextureWrapperSingle* textures[4] = {nullptr, nullptr, new StubSingle(), new StubSingle()};
    JovAssetMaterial material(JovMaterial(JovMaterial::JADE), textures, false, true, true);
    // Layers 2 and 3 are both filled; the lowest filled layer wins, and GetTextureWrapper gives
    // the texture of that same layer.
    EXPECT_EQ(material.GetFirstTextureIndex(), 2);
    EXPECT_EQ(material.GetTextureWrapper(), textures[2]);
    EXPECT_FALSE(material.HasTexture(1));

    JovFactory other;
    std::unique_ptr<JovAssetMaterial> clone(material.Clone(&other));
    EXPECT_FALSE(clone->UseTextures());
    EXPECT_TRUE(clone->HasTextureXInversed());
    EXPECT_TRUE(clone->HasTextureYInversed());
    EXPECT_EQ(clone->GetFirstTextureIndex(), 2);
    // The clone gets wrappers of its own, made for the other factory, rather than sharing the
    // pointers. Layer 3 is checked too, so that copying does not stop at the first texture.
    EXPECT_NE(clone->GetTexture(2), textures[2]);
    EXPECT_NE(dynamic_cast<const StubSingle*>(clone->GetTexture(3)), nullptr);
    EXPECT_EQ(clone->GetMaterial().toString(), JovMaterial(JovMaterial::JADE).toString());
}

// ---- meshes and faces

TEST(JovAssetFace, EqualityComparesIndexListsButAnEmptyFaceOnlyItself)
{
    const JovAssetFace a = Face({0, 1, 2});
    const JovAssetFace b = Face({0, 1, 2});
    const JovAssetFace longer = Face({0, 1, 2, 3});
    const JovAssetFace empty;
    JovAssetFace copy(empty);
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a == longer);
    // The order of the indices counts: the same three vertices turned the other way round make a
    // different face.
    EXPECT_FALSE(a == Face({0, 2, 1}));
    EXPECT_TRUE(empty == empty);
    // Faces without indices are equal only when they are the same object, so even a direct copy
    // differs. Test for an empty face by its indices or count, not with ==.
    EXPECT_FALSE(empty == copy);
    EXPECT_EQ(empty.GetIndices(), nullptr);
    copy = a;
    EXPECT_TRUE(copy == a);
}

// Short faces keep their indices in place, longer ones in a block: copies and moves across that
// line keep every index, and a moved-from face is empty.
TEST(JovAssetFace, CopiesAndMovesKeepTheIndicesOfShortAndLongFaces)
{
    // Every list is assigned over every other, nine pairs in all, so a face grows, shrinks and
    // keeps its length while it already holds indices that have to be replaced.
    const std::vector<std::vector<uint32_t>> lists = {{7, 8, 9}, {1, 2, 3, 4}, {5, 6, 7, 8, 9, 10}};
    for (const auto& from : lists)
        for (const auto& to : lists)
        {
            const JovAssetFace source = Face(from);
            JovAssetFace copy = Face(to);
            copy = source;
            EXPECT_EQ(std::vector<uint32_t>(copy.GetIndices(), copy.GetIndices() + copy.GetCount()), from);
            JovAssetFace moved = Face(to);
            JovAssetFace donor(copy);
            moved = std::move(donor);
            EXPECT_TRUE(moved == source);
            EXPECT_EQ(donor.GetCount(), 0u); // NOLINT(bugprone-use-after-move): moved-from state is specified
            JovAssetFace built(std::move(moved));
            EXPECT_TRUE(built == source);
            // Assigning a face to itself must leave it alone; releasing the old indices before
            // copying would destroy the source as well.
            const JovAssetFace& alias = built;
            built = alias;
            EXPECT_TRUE(built == source);
        }
}

TEST(JovAssetMesh, ValidityMessagesInOrder)
{
    struct Case
    {
        uint32_t vertices;
        uint32_t faces;
        Vector_3 normal;
        bool valid;
        std::string message;
    };
    // Each row passes the checks of the rows before it and fails the next one: vertices, then
    // faces, then normals. A normal of length 0.0005 counts as null, one of length 0.001 does not.
    for (const Case& c : std::vector<Case>{{0, 0, Vector_3(0, 0, 1), false, " has no vertex."},
                                           {3, 0, Vector_3(0, 0, 1), false, " has no triangle."},
                                           {3, 1, Vector_3(0, 0, 0.0005), false, " has null normal(s)."},
                                           {3, 1, Vector_3(0, 0, 0.001), true, "kept"}})
    {
        JovAssetMesh mesh(nullptr);
        // Null dimensions are accepted and stand for a mesh without texture coordinates.
        mesh.Allocate(c.vertices, c.faces, nullptr);
        // Only the first normal varies; the others are good, so a single null normal is enough to
        // make the mesh invalid.
        for (uint32_t i = 0; i < c.vertices; ++i)
            mesh.SetNormal(i, i == 0 ? c.normal : Vector_3(0, 1, 0));
        // The starting text must survive for a valid mesh, which shows that the message is written
        // only on failure.
        std::string message = "kept";
        EXPECT_EQ(mesh.IsValid(message), c.valid) << c.message;
        EXPECT_EQ(mesh.IsValid(), c.valid);
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(mesh.HasNullNormals(), c.vertices > 0 && !c.valid && c.faces > 0);
    }
}

TEST(JovAssetMesh, ConvertsToAMeshWithFlippedTextureCoordinates)
{
    std::unique_ptr<JovAssetMesh> mesh(
        MakeMesh({Point_3(0, 0, 0), Point_3(1, 0, 0), Point_3(0, 1, 0), Point_3(1, 1, 0)}, {{0, 1, 2}, {1, 3, 2, 0}},
                 {2, 0, 0, 0}));
    mesh->SetTextureCoord(0, 1, Point_2(0.25, 0.25));
    const JovBasics::JovMesh3D plain = mesh->BuildJovMesh3D(-1);
    // Layer -1 asks for no texture, so the coordinates stay at (0, 0) although the mesh has some.
    EXPECT_EQ(plain.GetTextureCoord(1), Point_2(0, 0));
    const JovBasics::JovMesh3D textured = mesh->BuildJovMesh3D(0);
    // The second coordinate is flipped to 1 - 0.25 = 0.75 and the first is kept. The mesh itself
    // is not changed, as its clone below still gives 0.25.
    EXPECT_EQ(textured.GetTextureCoord(1), Point_2(0.25, 0.75));
    // The quadrilateral 1, 3, 2, 0 counts as one triangle made of its first three vertices,
    // whereas GetTriangles and picking leave such faces out.
    EXPECT_EQ(textured.GetNoTriangles(), 2u);
    EXPECT_EQ(textured.GetTriangle(1).first, 1u);
    EXPECT_EQ(textured.GetTriangle(1).third, 2u);

    mesh->SetSpare(7);
    std::unique_ptr<JovAssetMesh> clone(mesh->Clone());
    // The spare value and the link to an asset are not copied, so a cloned mesh must be added to
    // an asset before its materials can be found.
    EXPECT_EQ(clone->GetSpare(), 0u);
    EXPECT_EQ(clone->GetAsset(), nullptr);
    EXPECT_EQ(clone->GetTextureCoord(0, 1), Point_2(0.25, 0.25));
    EXPECT_TRUE(clone->GetFace(1) == mesh->GetFace(1));
    clone->Clear();
    EXPECT_EQ(clone->GetNoVertices(), 0u);
    EXPECT_EQ(clone->GetNoTriangles(), 0u);
}

TEST(JovAssetMesh, TextureLayersNeedAMaterialTextureAndTwoCoordinates)
{
    JovFactory factory;
    JovShapeAsset* asset = factory.CreateNewShapeAsset("Label", 0, false);
    const JovEntities::JovTextureWrapperSingle* textures[4] = {nullptr, new StubSingle(), new StubSingle(), nullptr};
    asset->AddMaterial(JovMaterial(), textures, true, false, false);
    // Layers 0 and 3 have two coordinates but no texture, layer 1 has a texture but three
    // coordinates. Only layer 2 meets both conditions, hence the count of 1.
    JovAssetMesh* mesh = MakeMesh({Point_3(0, 0, 0)}, {{0, 0, 0}}, {2, 3, 2, 2});
    asset->AddMesh(mesh);
    EXPECT_EQ(mesh->GetAsset(), asset);
    EXPECT_FALSE(mesh->HasTexture(0));
    EXPECT_FALSE(mesh->HasTexture(1)) << "layer 1 has three coordinates";
    EXPECT_TRUE(mesh->HasTexture(2));
    EXPECT_EQ(mesh->GetNumberOfTextureLayers(), 1);
    // The material is looked up at each question, so a new index takes effect at once. A missing
    // material gives false here, while the asset's own HasTexture refuses the index with an error.
    mesh->SetMaterialIndex(5);
    EXPECT_FALSE(mesh->HasTexture(2)) << "no material at that index";
}

// ---- export names

TEST(JovAssetNodeVisitor, ExportNamesUseTheSafeName)
{
    TwoNodeAsset a;
    const JovEntities::JovTextureWrapperSingle* textures[4] = {nullptr, nullptr, nullptr, new StubSingle()};
    a.asset->AddMaterial(JovMaterial(), textures, true, false, false);
    JovEntities::JovAssetNodeVisitorBBox visitor;
    // The walk is what gives the visitor its asset; the names can be asked for once it is over.
    a.asset->ProcessNodeVisitor(&visitor, IDENTITY_T, nullptr);
    EXPECT_EQ(visitor.GetTexturePath(0), "");
    // The number in the name is that of the material, not of the layer: the texture is in layer 3
    // of material 1.
    EXPECT_EQ(visitor.GetTexturePath(1), "Can_1.png");
    EXPECT_EQ(visitor.GetTexturePath(7), "") << "no such material";
    // Only mesh 0 exists. The name is put together from the number without checking it.
    EXPECT_EQ(visitor.GetMeshName(12), "Can_m_12");
    EXPECT_EQ(visitor.GetNodeName(a.asset->GetRoot()->GetChildren()[0].get()), "Can_node_2");

    // A crafted name never reaches outside the output folder.
    a.asset->SetName("../..\\etc/pass wd:");
    // Dots, slashes, the backslash and the colon each become an underscore, while the space is
    // left out. The new name is used without another walk, so the visitor reads it from the asset
    // each time.
    EXPECT_EQ(visitor.GetTexturePath(1), "______etc_passwd__1.png");
    EXPECT_EQ(visitor.GetMeshName(0), "______etc_passwd__m_0");

    // A visitor that was never led over an asset has no name to build on and answers with an empty
    // text.
    JovEntities::JovAssetNodeVisitorBBox unwalked;
    EXPECT_EQ(unwalked.GetTexturePath(1), "");
}

// ---- picking

TEST(JovShapeAsset, RayHitsOfOneNodeNearestFirst)
{
    JovFactory factory;
    JovShapeAsset* asset = factory.CreateNewShapeAsset("Stack", 0, false);
    // Two triangles stacked along z at 0 and 4, and a quadrilateral at 2 that picking skips.
    asset->AddMesh(MakeMesh({Point_3(0, 0, 0), Point_3(4, 0, 0), Point_3(0, 4, 0), Point_3(0, 0, 4), Point_3(4, 0, 4),
                             Point_3(0, 4, 4), Point_3(0, 0, 2), Point_3(4, 0, 2), Point_3(4, 4, 2), Point_3(0, 4, 2)},
                            {{0, 1, 2}, {3, 4, 5}, {6, 7, 8, 9}}));
    asset->AddNode(1, 0, {}, IDENTITY_T);
    asset->AddNode(2, 1, {0}, Move(100, 0, 0));
    // The ray comes down from z 10. In the mesh of node 2, moved by 100, it runs through (1, 1),
    // inside both triangles and the quadrilateral.
    const JovBasics::JovRay ray(Point_3(101, 1, 10), Point_3(101, 1, 0));
    JovBasics::JovContactPoint first, second;
    // The first contact is in the coordinates of the caller and the second in those of the mesh,
    // so x is 101 in one and 1 in the other. The triangle at z 4 wins over the one at 0 because
    // the ray reaches it first.
    ASSERT_TRUE(asset->GetRayIntersection(nullptr, IDENTITY_T, nullptr, 2, ray, first, second));
    EXPECT_NEAR(first.GetPoint().z(), 4.0, 1e-9);
    EXPECT_NEAR(first.GetPoint().x(), 101.0, 1e-9);
    EXPECT_NEAR(second.GetPoint().x(), 1.0, 1e-9) << "in the node's mesh coordinates";
    EXPECT_NEAR(second.GetPoint().z(), 4.0, 1e-9);
    EXPECT_EQ(first.GetNormal(), Vector_3(0, 0, 1));

    JovEntities::JovAssetNodeVisitorRayIntersect visitor(2, ray);
    asset->ProcessNodeVisitor(&visitor, IDENTITY_T, nullptr);
    EXPECT_TRUE(visitor.HasContact());

    // Filled with values that are not the defaults, so the checks below prove that a miss resets
    // both contacts and leaves no old hit behind.
    first = JovBasics::JovContactPoint(Point_3(9, 9, 9), Vector_3(1, 0, 0), CGAL::eSide::EDGE);
    // Node 1 shows no mesh. The ray does hit the mesh of its child, but only the node asked for is
    // tested.
    EXPECT_FALSE(asset->GetRayIntersection(nullptr, IDENTITY_T, nullptr, 1, ray, first, second));
    EXPECT_EQ(first.GetPoint(), JovBasics::JovContactPoint::DEFAULT.GetPoint());
    EXPECT_EQ(second.Side(), JovBasics::JovContactPoint::DEFAULT.Side());
}

// ---- drawing

TEST(JovAssetNodeVisitorDrawing, SolidDrawingPicksTheFirstUsableTextureLayer)
{
    JovFactory factory;
    JovShapeAsset* asset = factory.CreateNewShapeAsset("Label", 0, false);
    // Layers 0 and 1 both have a texture, but the mesh has three coordinates in layer 0 and two in
    // layer 1, so the drawing has to move on to layer 1.
    const JovEntities::JovTextureWrapperSingle* textures[4] = {new StubSingle(), new StubSingle(), nullptr, nullptr};
    asset->AddMaterial(JovMaterial(), textures, true, true, false);
    JovAssetMesh* mesh = MakeMesh({Point_3(0, 0, 0), Point_3(1, 0, 0), Point_3(0, 1, 0)}, {{0, 1, 2}}, {3, 2, 0, 0});
    mesh->SetTextureCoord(1, 1, Point_2(0.25, 0.5));
    asset->AddMesh(mesh);
    asset->AddNode(1, 0, {0}, Move(1, 2, 3));
    asset->SetInversedNormals(true);

    MeshRecorder renderer;
    asset->DrawSolid(&renderer, nullptr);
    // Each node pushes its transformation, then its id as the name used for picking, and takes
    // both back in reverse order.
    EXPECT_EQ(renderer.calls, (std::vector<std::string>{"Push(1 2 3)", "Name(1)", "Material(textured)", "Textured(1)",
                                                        "PopName", "Pop"}));
    EXPECT_EQ(renderer.lastTexture, textures[1]) << "layer 0 has three coordinates";
    // The material mirrors x only, so 0.25 becomes 0.75 on the way to the renderer.
    EXPECT_EQ(renderer.uv[1], Point_2(0.75, 0.5)) << "x mirrored";

    // With the textures switched off the mesh is drawn plain, whatever textures exist.
    asset->SetTextureStatus(0, false, false, false);
    renderer.calls.clear();
    asset->DrawSolid(&renderer, nullptr);
    // Positions 0 and 1 hold the transformation and the name, so the material is at 2 and the mesh
    // at 3.
    EXPECT_EQ(renderer.calls[2], "Material");
    EXPECT_EQ(renderer.calls[3], "Solid(1,reversed)");

    // The picking pass sends the geometry only.
    renderer.calls.clear();
    renderer.SetRenderingMode(JovEntities::JovGraphics::RenderingPickEntities);
    asset->DrawSolid(&renderer, nullptr);
    // The mesh moves up to position 2, where the material was, because no material is sent in this
    // mode.
    EXPECT_EQ(renderer.calls[2], "Solid(1,reversed)");
}

TEST(JovAssetNodeVisitorDrawing, WireframeAndFlatModes)
{
    TwoNodeAsset a;
    MeshRecorder renderer;
    a.asset->DrawWireframe(&renderer, nullptr);
    // The transformations nest, so the child's moves add to the root's and the two Pop calls come
    // last. The names do not nest: the root's is taken back before the child is entered.
    EXPECT_EQ(renderer.calls, (std::vector<std::string>{"Push(10 0 0)", "Name(1)", "PopName", "Push(0 5 0)", "Name(2)",
                                                        "Pen(0)", "Wire(2)", "PopName", "Pop", "Pop"}));

    // Flat: the outline, then every face of three or more vertices filled in white as the
    // triangle of its first three, the quadrilateral included.
    a.asset->SetInversedNormals(true);
    renderer.calls.clear();
    a.asset->DrawFlat(&renderer, nullptr);
    // The offset is on around the whole mesh and switched off again before the node is left.
    // Inverting turns the normal (0, 0, 1) into -0 -0 -1, since negating a floating-point zero
    // gives a zero that prints with its sign.
    EXPECT_EQ(renderer.calls,
              (std::vector<std::string>{"Push(10 0 0)", "Name(1)", "PopName", "Push(0 5 0)", "Name(2)", "Offset(on)",
                                        "Pen(0)", "Wire(2)", "Pen(16777215)", "Triangle(0 0 0 n -0 -0 -1)",
                                        "Triangle(0 0 0 n -0 -0 -1)", "Offset(off)", "PopName", "Pop", "Pop"}));
}

// ---- clone

TEST(JovShapeAsset, CloneCopiesTreeMeshesMaterialsAndSizes)
{
    // Must be in place before Clone, which makes new texture wrappers for the other factory.
    BoardTests::WrapperFactoryScope wrappers;
    TwoNodeAsset a;
    const JovEntities::JovTextureWrapperSingle* textures[4] = {new StubSingle(), nullptr, nullptr, nullptr};
    a.asset->AddMaterial(JovMaterial(JovMaterial::PEARL), textures, true, false, true);
    // Gives the source values that differ from those of a new asset, so that a field forgotten by
    // Clone shows up below.
    a.asset->SetInversedNormals(true);
    // The natural width is 1, so all three axes get scale 3. The natural sizes stay 1, and the
    // clone has to carry both the sizes and the scale.
    a.asset->SetDim(0, 3, true);
    a.asset->GetNewNodeId();

    JovFactory other;
    std::unique_ptr<JovShapeAsset> clone(dynamic_cast<JovShapeAsset*>(a.asset->Clone(&other)));
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetName(), "Can");
    EXPECT_EQ(clone->GetGuid(), a.asset->GetGuid());
    EXPECT_TRUE(clone->AreNormalsInversed());
    EXPECT_EQ(clone->LeadingDimension(), 0);
    EXPECT_EQ(clone->DimX(), 3.0);
    EXPECT_EQ(clone->GetSizes(), a.asset->GetSizes());
    EXPECT_EQ(clone->GetNewNodeId(), 1u) << "the node counter starts again";
    ASSERT_EQ(clone->GetNoMeshes(), 1u);
    // The mesh must point to the clone; a link left on the source would look up materials in the
    // wrong asset.
    EXPECT_EQ(clone->GetMesh(0)->GetAsset(), clone.get());
    ASSERT_EQ(clone->GetNoMaterials(), 2u);
    EXPECT_NE(clone->GetTextureWrapper(1), a.asset->GetTextureWrapper(1));
    bool x = false, y = false;
    clone->IsTextureInversed(1, x, y);
    EXPECT_TRUE(y);

    const JovAssetNode* child = clone->GetRoot()->GetChildren().at(0).get();
    EXPECT_EQ(child->GetId(), 2u);
    // Compared by address: the parent has to be the clone's own root, not the root of the source.
    EXPECT_EQ(child->GetParent(), clone->GetRoot());
    EXPECT_EQ(child->GetMeshIndices(), std::vector<uint32_t>{0});
    EXPECT_EQ(child->GetTransformation()(CGAL::ORIGIN), Point_3(0, 5, 0));
    // No ResetDims is called on the clone, so equal boxes show that its tree, meshes and scales
    // are ready for use.
    ExpectBox(clone->Bbox(nullptr, IDENTITY_T, nullptr), a.asset->Bbox(nullptr, IDENTITY_T, nullptr));

    MeshRecorder renderer;
    clone->DrawSolid(&renderer, nullptr);
    // The root fills positions 0 to 2 with its transformation, name and end of name. The child's
    // transformation, name and material follow, which puts its mesh at 6; reversed shows that the
    // inverted normals came along.
    EXPECT_EQ(renderer.calls[6], "Solid(2,reversed)");
}
