/*
 * Turns a solid into named, placed triangle meshes and hands them to a sink. Build starts a
 * recursion in BuildShape: repetitions, composites and assemblies only multiply transformations
 * and lengthen the instance name, while foldable, asset and tessellated shapes announce themselves
 * with BeginShape and then deliver their pieces through AddPiece. Triangles without area are
 * dropped on the way. Folding strategies are cached per assembly, and shapes that cannot be
 * delivered are collected in a list. The static helpers also serve callers that want face parts,
 * fold strips or materials without the recursion.
 */
#include <JovTools/JovSolidMeshBuilder.h>

#include <JovTools/JovFaceVisitorExporter.h>
#include <JovTools/JovGenericExporter.h>

#include <JovFactory/JovAssembly.h>
#include <JovFactory/JovAssetMaterial.h>
#include <JovFactory/JovAssetMesh.h>
#include <JovFactory/JovAssetNode.h>
#include <JovFactory/JovAssetNodeVisitor.h>
#include <JovFactory/JovFace.h>
#include <JovFactory/JovFaceVisitor.h>
#include <JovFactory/JovTextureWrapperSingle.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovFold.h>
#include <JovFactory/JovLogListener.h>
#include <JovFactory/JovShapeAssembly.h>
#include <JovFactory/JovShapeAsset.h>
#include <JovFactory/JovShapeComposite.h>
#include <JovFactory/JovShapeFoldable.h>
#include <JovFactory/JovShapeRepetition.h>
#include <JovFactory/JovShapeTessellated.h>
#include <JovFactory/JovSolid.h>
#include <JovFactory/JovStrategyAnimationAssembly.h>
#include <JovFactory/JovTextureWrapperBase.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace JovTools
{
namespace
{
// Nested assemblies deeper than this are taken for a loop the document should not have.
constexpr int kMaxDepth = 16;

// Wording for the list of unwritten shapes. An assembly gets there when it has no inner assembly
// or is nested too deep; a kind without a word here shows its numeric code.
std::string KindName(const JovEntities::JovShape* shape)
{
    switch (shape->GetCode())
    {
    case JovEntities::JovEntity::CODE_SHAPE_COMPOSITE:
        return "composite";
    case JovEntities::JovEntity::CODE_SHAPE_ASSEMBLY:
        return "assembly";
    default:
        return "kind " + std::to_string(static_cast<int>(shape->GetCode()));
    }
}

// Visits the faces of one foldable shape and sends the sink separate pieces per face, because the
// sides may differ in material and texture. It keeps references to the exporter and the sink, so
// it must not outlive the BuildShape call that creates it.
class FaceWalk : public JovFaceVisitorExporter
{
public:
    FaceWalk(const JovGenericExporter& exporter, const JovEntities::JovSolid* solid, const std::string& instance,
             JovMeshSink& sink, JovEntities::JovLogListener* listener)
        : JovFaceVisitorExporter(listener), m_exporter(exporter), m_solid(solid), m_instance(instance), m_sink(sink)
    {
    }

    const JovGenericExporter* GetExporter() const override { return &m_exporter; }
    bool IsThicknessAware() const override { return true; }
    void Initialize(const JovEntities::JovShapeFoldable* shape) override { JovFaceVisitorExporter::Initialize(shape); }
    void Finish() override {}

    void ProcessFace(const JovEntities::JovFace* face, const JovEntities::JovFace* from,
                     const Aff_transformation_3& T) override
    {
        const JovEntities::JovShapeFoldable* shape = GetShape();
        std::vector<JovFacePart> parts = JovSolidMeshBuilder::FaceParts(shape, face, 0);
        // The face that starts the walk has no predecessor and so no band. Every other face brings
        // the band of the fold it was reached through, so a band is made when the walk crosses its
        // fold.
        if (from != nullptr)
            if (const JovEntities::JovFold* fold = shape->GetFoldFromFaces(face, from))
                parts.push_back(JovSolidMeshBuilder::FoldBand(shape, *fold, face, m_solid,
                                                              GetAngleAtDefaultTime(m_solid, face, from), 0));
        // Face 3 of instance Box gives f_Box_3_int, f_Box_3_ext and so on; the suffix keeps the
        // parts of a face apart.
        const std::string base = "f_" + m_instance + "_" + std::to_string(face->GetId());
        for (const JovFacePart& part : parts)
        {
            JovMeshPiece piece;
            // The parts were already filtered in the shape's own coordinates; this pass judges the
            // points after T. A part left without triangles is still sent, with an empty mesh.
            piece.mesh = JovSolidMeshBuilder::WithoutDegenerateTriangles(part.mesh.Transform(T));
            piece.source = JovMeshPiece::FOLDABLE_SIDE;
            piece.shape = shape;
            piece.material = static_cast<unsigned int>(part.side);
            piece.textured = shape->GetTextureType(part.side) != JovEntities::JovTextureWrapperBase::TEXTURE_NONE;
            piece.solid = m_solid;
            piece.instance = m_instance;
            piece.name = base + part.suffix;
            piece.face = face;
            piece.from = from;
            m_sink.AddPiece(piece);
        }
    }

private:
    const JovGenericExporter& m_exporter;
    const JovEntities::JovSolid* m_solid;
    std::string m_instance;
    JovMeshSink& m_sink;
};

// Visits the nodes of one asset shape and sends one piece per mesh a node refers to. A mesh used
// by two nodes is therefore sent twice, each time under its own placement.
class AssetWalk : public JovEntities::JovAssetNodeVisitor
{
public:
    AssetWalk(const JovEntities::JovSolid* solid, const std::string& instance, JovMeshSink& sink,
              JovEntities::JovLogListener* listener)
        : JovEntities::JovAssetNodeVisitor(listener), m_solid(solid), m_instance(instance), m_sink(sink)
    {
    }

    void Finish() override {}
    void ProcessNode(const JovEntities::JovAssetNode* node, const JovEntities::JovAssetNode*,
                     const Aff_transformation_3&, const Aff_transformation_3& accumulated) override
    {
        const JovEntities::JovShapeAsset* asset = GetShape();
        for (const uint32_t index : node->GetMeshIndices())
        {
            const JovEntities::JovAssetMesh* mesh = asset->GetMesh(index);
            if (mesh == nullptr)
                continue;
            // A mesh naming a material the asset lacks fails the export: the lookup throws.
            static_cast<void>(asset->GetAssetMaterial(mesh->GetMaterialIndex()));
            const JovAssetPart part = JovSolidMeshBuilder::AssetPart(*asset, *mesh);
            JovMeshPiece piece;
            // Uses the accumulated transformation, which includes the parent nodes; the node's own
            // one, the unnamed parameter, would lose them.
            piece.mesh = JovSolidMeshBuilder::WithoutDegenerateTriangles(part.mesh.Transform(accumulated));
            piece.source = JovMeshPiece::ASSET_MATERIAL;
            piece.shape = asset;
            piece.material = mesh->GetMaterialIndex();
            piece.textured = part.textured;
            piece.solid = m_solid;
            piece.instance = m_instance;
            // The counter runs across all nodes of the walk, so names stay distinct where a mesh
            // index repeats: a_Box_0, a_Box_1. Skipped meshes use up no number.
            piece.name = "a_" + m_instance + "_" + std::to_string(m_count++);
            m_sink.AddPiece(piece);
        }
    }

private:
    const JovEntities::JovSolid* m_solid;
    std::string m_instance;
    JovMeshSink& m_sink;
    unsigned int m_count = 0;
};

} // namespace

// Does nothing by default, so a sink overrides it only if it wants to know when a new leaf shape
// starts. The call comes before that shape's pieces.
void JovMeshSink::BeginShape(const JovEntities::JovShape*, const JovEntities::JovSolid*) {}

JovSolidMeshBuilder::JovSolidMeshBuilder(const JovGenericExporter& exporter, JovEntities::JovLogListener* listener)
    : m_exporter(exporter), m_listener(listener)
{
}

JovSolidMeshBuilder::~JovSolidMeshBuilder() = default;

// Answers where a solid stands at the exported moment: the position of the frozen step, or the
// last of the interpolated positions when nothing is frozen. A solid without positions throws, as
// there is no place to fall back to.
Aff_transformation_3 JovSolidMeshBuilder::Placement(const JovEntities::JovSolid* solid,
                                                    const JovGenericExporter& exporter)
{
    if (exporter.isFreezed())
    {
        const auto count = static_cast<unsigned int>(solid->GetStepPositions().size());
        if (count == 0)
            throw std::out_of_range("Solid " + solid->GetName() + " has no positions");
        const auto frozen = static_cast<unsigned int>(exporter.freezeStep());
        // A solid may have fewer positions than the assembly has steps and then rests at its last
        // one: with 3 positions, step 5 reads index 2. The count is known to be above 0 here, so
        // count - 1 cannot wrap.
        return solid->GetPosition(frozen < count ? frozen : count - 1).ToTransformation();
    }
    // The sampling only reads the solid and its assembly.
    const auto positions = const_cast<JovEntities::JovSolid*>(solid)->GetInterpolatedPositions();
    // Calling back() on an empty vector is undefined, hence the test first.
    if (positions.empty())
        throw std::out_of_range("Solid " + solid->GetName() + " has no positions");
    return positions.back().second.ToTransformation();
}

namespace
{
// The mesh with only the triangles kept (ascending indices) and the points they use.
JovBasics::JovMesh3D WithTriangles(const JovBasics::JovMesh3D& mesh, const std::vector<unsigned int>& kept)
{
    // As the kept indices are distinct, equal counts mean that nothing was dropped and the mesh
    // can be returned with its numbering intact.
    if (kept.size() == mesh.GetNoTriangles())
        return mesh;
    const unsigned int none = std::numeric_limits<unsigned int>::max();
    // Maps old point numbers to new ones, with the largest unsigned value marking a point no kept
    // triangle uses.
    std::vector<unsigned int> newIndex(mesh.GetNoPoints(), none);
    unsigned int points = 0;
    for (const unsigned int t : kept)
    {
        const JovBasics::Tri_& tri = mesh.GetTriangle(t);
        // Numbers are given out at first use: if the first kept triangle is (4, 2, 7), point 4
        // becomes 0, 2 becomes 1 and 7 becomes 2. The final count is needed before the new mesh
        // can be sized.
        for (const unsigned int corner : {tri.first, tri.second, tri.third})
            if (newIndex[corner] == none)
                newIndex[corner] = points++;
    }
    JovBasics::JovMesh3D out(points, static_cast<unsigned int>(kept.size()));
    for (unsigned int i = 0; i < mesh.GetNoPoints(); ++i)
        if (newIndex[i] != none)
        {
            out.SetPoint(newIndex[i], mesh.GetPoint(i));
            out.SetNormal(newIndex[i], mesh.GetNormal(i));
            out.SetTextureCoord(newIndex[i], mesh.GetTextureCoord(i));
        }
    for (unsigned int k = 0; k < kept.size(); ++k)
    {
        // Only the numbers change, not the order of the corners, so the triangle keeps its
        // orientation.
        JovBasics::Tri_ tri = mesh.GetTriangle(kept[k]);
        tri.first = newIndex[tri.first];
        tri.second = newIndex[tri.second];
        tri.third = newIndex[tri.third];
        out.SetTriangle(k, tri);
    }
    return out;
}
} // namespace

// Answers the indices of the triangles that have an area, in ascending order. They refer to the
// given mesh, so a caller can filter data it holds per triangle alongside.
std::vector<unsigned int> JovSolidMeshBuilder::NonDegenerateTriangles(const JovBasics::JovMesh3D& mesh)
{
    std::vector<unsigned int> kept;
    kept.reserve(mesh.GetNoTriangles());
    for (unsigned int t = 0; t < mesh.GetNoTriangles(); ++t)
    {
        const JovBasics::Tri_& tri = mesh.GetTriangle(t);
        const Point_3& a = mesh.GetPoint(tri.first);
        const Point_3& b = mesh.GetPoint(tri.second);
        const Point_3& c = mesh.GetPoint(tri.third);
        // The length of the cross product is twice the area. The longest side is kept squared, so
        // both values grow with the square of the size and the test does not depend on units. On a
        // longest side of 100, a height above 1e-7 is enough to be kept.
        const double twiceArea = std::sqrt(CGAL::to_double(CGAL::cross_product(b - a, c - a).squared_length()));
        const double longest =
            std::max({CGAL::to_double((b - a).squared_length()), CGAL::to_double((c - b).squared_length()),
                      CGAL::to_double((a - c).squared_length())});
        // Zero against the triangle's own size: a fold band at 0 degrees, a corner repeated.
        // Rounding leaves such a triangle some 1e-16 of its size; a thin real one keeps far more.
        if (longest > 0.0 && twiceArea > 1e-9 * longest)
            kept.push_back(t);
    }
    return kept;
}

JovBasics::JovMesh3D JovSolidMeshBuilder::WithoutDegenerateTriangles(const JovBasics::JovMesh3D& mesh)
{
    return WithTriangles(mesh, NonDegenerateTriangles(mesh));
}

JovAssetPart JovSolidMeshBuilder::AssetPart(const JovEntities::JovShapeAsset& asset,
                                            const JovEntities::JovAssetMesh& mesh)
{
    // FindMaterial may answer null; the mesh is then built with texture index -1 and counts as
    // untextured, while AssetWalk has already insisted on the material.
    const JovEntities::JovAssetMaterial* material = asset.FindMaterial(mesh.GetMaterialIndex());
    JovAssetPart part;
    part.mesh = mesh.BuildJovMesh3D(material != nullptr ? material->GetFirstTextureIndex() : -1);
    part.textured = material != nullptr && material->HasAtLeastOneTexture();
    const bool mirrorU = material != nullptr && material->HasTextureXInversed();
    const bool mirrorV = material != nullptr && material->HasTextureYInversed();
    // Mirroring is put into the coordinates themselves, so a sink needs no flag for it: with u
    // inverted, 0.25 becomes 0.75. Untextured meshes are left alone.
    if (part.textured && (mirrorU || mirrorV))
        for (unsigned int i = 0; i < part.mesh.GetNoPoints(); ++i)
        {
            const Point_2& t = part.mesh.GetTextureCoord(i);
            part.mesh.SetTextureCoord(i, Point_2(mirrorU ? 1.0 - t.x() : t.x(), mirrorV ? 1.0 - t.y() : t.y()));
        }
    return part;
}

// Gives four parts in fixed order, empty ones included. Cut edges have a side of their own,
// whereas fold edges take the exterior's material.
std::vector<JovFacePart> JovSolidMeshBuilder::FaceParts(const JovEntities::JovShapeFoldable* shape,
                                                        const JovEntities::JovFace* face, int layout)
{
    return {{WithoutDegenerateTriangles(face->BuildMeshInterior(shape, layout)), CGAL::eSide::INTERIOR, "_int"},
            {WithoutDegenerateTriangles(face->BuildMeshExterior(shape, layout)), CGAL::eSide::EXTERIOR, "_ext"},
            {WithoutDegenerateTriangles(face->BuildMeshEdgesCut(shape, layout)), CGAL::eSide::EDGE, "_edgec"},
            {WithoutDegenerateTriangles(face->BuildMeshEdgesFold(shape, layout)), CGAL::eSide::EXTERIOR, "_edgef"}};
}

// Makes the strip that bridges the gap between two faces at a fold. A positive angle gives it the
// exterior's material, 0 or a negative one the interior's.
JovFacePart JovSolidMeshBuilder::FoldBand(const JovEntities::JovShapeFoldable* shape, const JovEntities::JovFold& fold,
                                          const JovEntities::JovFace* face, const JovEntities::JovEntity3D* solid,
                                          double angle, int layout)
{
    return {WithoutDegenerateTriangles(fold.BuildMesh(shape, face, solid, angle, layout)),
            angle > 0 ? CGAL::eSide::EXTERIOR : CGAL::eSide::INTERIOR, "_edgeff"};
}

namespace
{
typedef std::array<double, 3> Vec3;

Vec3 ToVec(const Point_3& p) { return {CGAL::to_double(p.x()), CGAL::to_double(p.y()), CGAL::to_double(p.z())}; }
Vec3 Sub(const Vec3& a, const Vec3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Vec3 Add(const Vec3& a, const Vec3& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
Vec3 Times(const Vec3& a, double k) { return {a[0] * k, a[1] * k, a[2] * k}; }
double Dot(const Vec3& a, const Vec3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Vec3 Cross(const Vec3& a, const Vec3& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double Length(const Vec3& a) { return std::sqrt(Dot(a, a)); }

// The centre of the circle through a, b and c; false when they lie on one line.
bool Circumcentre(const Vec3& a, const Vec3& b, const Vec3& c, Vec3& centre)
{
    const Vec3 u = Sub(b, a), v = Sub(c, a);
    const Vec3 w = Cross(u, v);
    const double ww = Dot(w, w);
    // The squared length of w is that of u times that of v times the squared sine between them, so
    // this asks for a sine above 1e-12. Written as a negation, it also refuses NaN and coinciding
    // points.
    if (!(ww > 1e-24 * Dot(u, u) * Dot(v, v)))
        return false;
    // For a = (0, 0, 0), b = (2, 0, 0) and c = (0, 2, 0), w is (0, 0, 4), the cross product is
    // (32, 32, 0) and the factor 0.5 / 16 leads to (1, 1, 0).
    centre = Add(a, Times(Cross(Sub(Times(v, Dot(u, u)), Times(u, Dot(v, v))), w), 0.5 / ww));
    return true;
}
} // namespace

// Cuts a fold's band into one small mesh per segment and ring step, and adds the hinge each strip
// turns about, for callers that animate the bend. Hinge, axis and angle are recovered from the
// points alone. If any segment does not fit the expected layout, the answer is empty, so a caller
// gets the whole band or nothing.
std::vector<JovFoldBandStrip> JovSolidMeshBuilder::FoldBandStrips(const JovEntities::JovShapeFoldable* shape,
                                                                  const JovEntities::JovFold& fold,
                                                                  const JovEntities::JovFace* face,
                                                                  const JovEntities::JovEntity3D* solid, double angle,
                                                                  int layout)
{
    // The band's layout: per segment of the fold's curves, one pair of points per ring (its two
    // ends at 2 j and 2 j + 1) and two triangles per ring step, in ring order; so the points
    // exceed the triangles by two per segment.
    const JovBasics::JovMesh3D band = fold.BuildMesh(shape, face, solid, angle, layout);
    const unsigned int points = band.GetNoPoints();
    const unsigned int triangles = band.GetNoTriangles();
    // Keeps the unsigned subtraction from wrapping and the segment count above 0, so the division
    // below is defined. An empty band leaves here as well.
    if (points <= triangles || (points - triangles) % 2 != 0)
        return {};
    // Two segments with 4 ring steps have 2 * 2 * 5 = 20 points and 2 * 2 * 4 = 16 triangles: (20
    // - 16) / 2 gives 2 segments and 16 / 4 gives 4 steps. The variable rings counts steps, so
    // there is one ring of points more.
    const unsigned int segments = (points - triangles) / 2;
    const unsigned int rings = triangles / (2 * segments);
    // Three rings at least, for the hinge to follow from them.
    if (rings < 2 || 2 * segments * rings != triangles)
        return {};
    std::vector<JovFoldBandStrip> strips;
    for (unsigned int s = 0; s < segments; ++s)
    {
        // First point of the segment. In the example of 4 steps, segment 1 starts at point 10.
        const unsigned int base = 2 * s * (rings + 1);
        const auto end = [&](unsigned int ring, unsigned int side) {
            return ToVec(band.GetPoint(base + 2 * ring + side));
        };
        const Vec3 a0 = end(0, 0), a1 = end(1, 0), b0 = end(0, 1);
        Vec3 hinge;
        // The first, middle and last ring on one side lie on the arc of the bend, so the centre of
        // their circle is the hinge. Rings far apart give a better conditioned circle than
        // neighbours.
        if (!Circumcentre(a0, end(rings / 2, 0), end(rings, 0), hinge))
            return {};
        const Vec3 along = Sub(b0, a0);
        const double length = Length(along);
        const Vec3 out = Sub(a0, hinge);
        const double radius = Length(out);
        // The cross product of the first two radii points along the rotation axis, in the
        // direction that makes the bend positive.
        const Vec3 turn = Cross(out, Sub(a1, hinge));
        const double turnLength = Length(turn);
        // A segment of no length has only zero-area triangles; a turn off the segment's line is
        // not the layout above.
        if (!(length > 0.0) || !(radius > 0.0) || !(turnLength > 0.0))
            return {};
        const Vec3 axis = Times(turn, 1.0 / turnLength);
        // The axis must run along the segment, either way round, to within about 0.08 degrees;
        // otherwise these points are not rings about the fold.
        if (std::fabs(Dot(axis, along)) < (1.0 - 1e-6) * length)
            return {};
        const Vec3 radial = Times(out, 1.0 / radius);
        // With this axis the sine part is positive, so a single step comes out between 0 and 180
        // degrees. It is measured from ring 0 to ring 1.
        const double step = std::atan2(Dot(Cross(radial, Sub(a1, hinge)), axis), Dot(radial, Sub(a1, hinge))) * 180.0 /
                            3.14159265358979323846;
        // The hinge was found at the segment's first end; half the segment's length moves it to
        // the middle.
        const Vec3 middle = Add(hinge, Times(along, 0.5));
        for (unsigned int k = 1; k <= rings; ++k)
        {
            JovBasics::JovMesh3D mesh(4, 2);
            for (unsigned int i = 0; i < 4; ++i)
            {
                // Strip k joins rings k - 1 and k, two points each. For segment 1, 4 steps and k =
                // 3, these are points 14 to 17 and triangles 12 and 13.
                const unsigned int from = base + 2 * (k - 1) + i;
                mesh.SetPoint(i, band.GetPoint(from));
                mesh.SetNormal(i, band.GetNormal(from));
                mesh.SetTextureCoord(i, band.GetTextureCoord(from));
            }
            const unsigned int first = base + 2 * (k - 1);
            for (unsigned int t = 0; t < 2; ++t)
            {
                JovBasics::Tri_ tri = band.GetTriangle(2 * s * rings + 2 * (k - 1) + t);
                // The band's numbers become 0 to 3 in the small mesh. This works because both
                // triangles of a step use only its own four points.
                tri.first -= first;
                tri.second -= first;
                tri.third -= first;
                mesh.SetTriangle(t, tri);
            }
            JovFoldBandStrip strip;
            strip.mesh = WithoutDegenerateTriangles(mesh);
            strip.segment = s;
            strip.ring = k;
            strip.rings = rings;
            strip.centre = Point_3(middle[0], middle[1], middle[2]);
            strip.axis = Vector_3(axis[0], axis[1], axis[2]);
            strip.radial = Vector_3(radial[0], radial[1], radial[2]);
            strip.radius = radius;
            // The whole bend, not the strip's share of it, on the basis of equal steps: 4 steps of
            // 22.5 degrees give 90. Ring k thus stands at k / rings of the bend.
            strip.bend = step * rings;
            strips.push_back(std::move(strip));
        }
    }
    return strips;
}

// Calls visit once per grid cell, the third direction running fastest: counts 2, 1, 3 give (0, 0,
// 0), (0, 0, 1), (0, 0, 2), (1, 0, 0) and so on. A count of 0 in one direction means no call at
// all.
void JovSolidMeshBuilder::ForEachCopy(
    const JovEntities::JovShapeRepetition& repetition,
    const std::function<void(unsigned int, unsigned int, unsigned int, const Aff_transformation_3&)>& visit)
{
    const unsigned int counts[3] = {repetition.GetNumberOfRepetitionInDirection(0),
                                    repetition.GetNumberOfRepetitionInDirection(1),
                                    repetition.GetNumberOfRepetitionInDirection(2)};
    for (unsigned int i = 0; i < counts[0]; ++i)
        for (unsigned int j = 0; j < counts[1]; ++j)
            for (unsigned int k = 0; k < counts[2]; ++k)
                visit(i, j, k, Aff_transformation_3(CGAL::TRANSLATION, repetition.GridTranslation(i, j, k)));
}

// Lists what a leaf shape can be painted with: three sides for a foldable, each material for an
// asset, a single entry otherwise. For the first two, source and material hold the same values as
// in the pieces, so a sink can match a piece to its entry.
std::vector<JovShapeMaterial> JovSolidMeshBuilder::ShapeMaterials(const JovEntities::JovShape* shape)
{
    std::vector<JovShapeMaterial> out;
    if (shape->GetCode() == JovEntities::JovEntity::CODE_SHAPE_FOLDABLE)
    {
        const auto* foldable = static_cast<const JovEntities::JovShapeFoldable*>(shape);
        for (const CGAL::eSide side : {CGAL::eSide::INTERIOR, CGAL::eSide::EXTERIOR, CGAL::eSide::EDGE})
        {
            JovShapeMaterial m;
            m.source = JovMeshPiece::FOLDABLE_SIDE;
            m.material = static_cast<unsigned int>(side);
            m.tag = JovEntities::JovFaceVisitor::GetExt(side);
            m.colours = foldable->GetMaterial(side);
            if (foldable->GetTextureType(side) != JovEntities::JovTextureWrapperBase::TEXTURE_NONE)
                m.texture = foldable->GetTextureWrapper(side);
            out.push_back(m);
        }
    }
    else if (shape->GetCode() == JovEntities::JovEntity::CODE_SHAPE_ASSET)
    {
        const auto* asset = static_cast<const JovEntities::JovShapeAsset*>(shape);
        for (uint32_t k = 0; k < asset->GetNoMaterials(); ++k)
        {
            const JovEntities::JovAssetMaterial& material = asset->GetAssetMaterial(k);
            JovShapeMaterial m;
            m.source = JovMeshPiece::ASSET_MATERIAL;
            m.material = k;
            m.tag = std::to_string(k);
            m.colours = material.GetMaterial();
            if (material.HasAtLeastOneTexture())
                m.texture = material.GetTextureWrapper();
            out.push_back(m);
        }
    }
    else
    {
        JovShapeMaterial m;
        m.tag = "0";
        m.colours = shape->GetMaterial();
        out.push_back(m);
    }
    // Only textured entries get a file name, built from shape and tag so that one shape's images
    // stay apart: Chair with material 2 gives Chair_2.png.
    for (JovShapeMaterial& m : out)
        if (m.texture != nullptr)
            m.textureName = shape->GetNameExt() + "_" + m.tag + ".png";
    return out;
}

// Yields for a piece the tag ShapeMaterials gives the matching side or asset material; the two
// have to change together.
std::string JovSolidMeshBuilder::MaterialTag(const JovMeshPiece& piece)
{
    return piece.source == JovMeshPiece::FOLDABLE_SIDE
               ? JovEntities::JovFaceVisitor::GetExt(static_cast<CGAL::eSide>(piece.material))
               : std::to_string(piece.material);
}

// Prefers the triangle lists the shape supplies and falls back to its stored mesh when there are
// none. Lists that contradict themselves throw instead of giving a damaged mesh.
JovBasics::JovMesh3D JovSolidMeshBuilder::ShapeMesh(const JovEntities::JovShapeTessellated* shape)
{
    std::vector<Point_3> points;
    std::vector<Vector_3> normals;
    std::vector<Point_2> textureCoords;
    std::vector<int> indices;
    if (!shape->GetTriangles(points, normals, textureCoords, indices) || indices.empty())
        return WithoutDegenerateTriangles(shape->GetMesh());
    // Each point needs a normal, as the loop below reads normals by point index. Missing texture
    // coordinates are tolerated and become (0, 0).
    if (indices.size() % 3 != 0 || normals.size() < points.size())
        throw std::runtime_error("Shape " + shape->GetName() + " gives an incomplete triangle list");
    JovBasics::JovMesh3D mesh(static_cast<unsigned int>(points.size()), static_cast<unsigned int>(indices.size() / 3));
    for (unsigned int i = 0; i < points.size(); ++i)
    {
        mesh.SetPoint(i, points[i]);
        mesh.SetNormal(i, normals[i]);
        mesh.SetTextureCoord(i, i < textureCoords.size() ? textureCoords[i] : Point_2(0, 0));
    }
    for (std::size_t t = 0; t < indices.size(); t += 3)
    {
        JovBasics::Tri_ tri;
        // Lets one loop check and fill the three named corners.
        unsigned int* corners[3] = {&tri.first, &tri.second, &tri.third};
        for (int c = 0; c < 3; ++c)
        {
            // An index past the lists would be a point the shape does not have.
            if (indices[t + c] < 0 || static_cast<std::size_t>(indices[t + c]) >= points.size())
                throw std::runtime_error("Shape " + shape->GetName() + " names a point it does not have");
            *corners[c] = static_cast<unsigned int>(indices[t + c]);
        }
        mesh.SetTriangle(static_cast<unsigned int>(t / 3), tri);
    }
    return WithoutDegenerateTriangles(mesh);
}

// Finds the assembly the solid belongs to and answers its folding strategy, made on first request
// and then shared by the assembly's solids. The builder owns it, so the pointer is good only while
// the builder lives. Without a document or a matching assembly the answer is null, and the face
// walk is started with that.
const JovEntities::JovFoldingStrategy* JovSolidMeshBuilder::StrategyFor(const JovEntities::JovSolid* solid)
{
    JovEntities::JovAssembly* assembly = nullptr;
    if (JovEntities::JovFactory* document = solid->GetDocument())
        for (JovEntities::JovAssembly* candidate : document->GetAssemblies())
            if (candidate->GetId() == solid->GetAssemblyId())
                assembly = candidate;
    if (assembly == nullptr)
        return nullptr;
    // A reference to the map's slot, so the strategy created below is stored there and the next
    // call finds it.
    auto& strategy = m_strategies[assembly];
    if (!strategy)
    {
        strategy = std::make_unique<JovEntities::JovStrategyAnimationAssembly>(assembly);
        // The slider position of the default time (0..255, truncated); a frozen step wins.
        strategy->SetCurrentPos(static_cast<int>(m_exporter.GetDefaultTime() * 255));
        // Has to follow SetCurrentPos, so that the step has the last word over the slider.
        if (m_exporter.isFreezed())
            strategy->SetCurrentStep(m_exporter.freezeStep());
    }
    return strategy.get();
}

void JovSolidMeshBuilder::Build(const JovEntities::JovSolid* solid, const Aff_transformation_3& T, JovMeshSink& sink)
{
    if (solid == nullptr || solid->GetShape() == nullptr)
        return;
    BuildShape(solid->GetShape(), solid, T, solid->GetName(), sink);
}

// Handles one shape and recurses into containers. Cases that deliver or descend return; those that
// cannot be written break out of the switch and reach the note at the end. A null shape is skipped
// without a note.
void JovSolidMeshBuilder::BuildShape(const JovEntities::JovShape* shape, const JovEntities::JovSolid* solid,
                                     const Aff_transformation_3& T, const std::string& instance, JovMeshSink& sink)
{
    if (shape == nullptr)
        return;
    switch (shape->GetCode())
    {
    case JovEntities::JovEntity::CODE_SHAPE_FOLDABLE:
    {
        sink.BeginShape(shape, solid);
        // The walk lives on the stack and is driven synchronously, so its references to sink and
        // instance hold until ProcessFaceVisitor returns.
        FaceWalk walk(m_exporter, solid, instance, sink, m_listener);
        static_cast<const JovEntities::JovShapeFoldable*>(shape)->ProcessFaceVisitor(&walk, T, StrategyFor(solid),
                                                                                     solid, nullptr);
        return;
    }
    case JovEntities::JovEntity::CODE_SHAPE_ASSET:
    {
        sink.BeginShape(shape, solid);
        AssetWalk walk(solid, instance, sink, m_listener);
        static_cast<const JovEntities::JovShapeAsset*>(shape)->ProcessNodeVisitor(
            &walk, T * shape->GetOffsetTransformation(), solid);
        return;
    }
    // All three kinds are read through the tessellated interface and give a single piece, so the
    // instance name alone is enough to tell it apart.
    case JovEntities::JovEntity::CODE_SHAPE_TESSELLATED:
    case JovEntities::JovEntity::CODE_SHAPE_REVOLUTION:
    case JovEntities::JovEntity::CODE_SHAPE_EXTRUSION:
    {
        sink.BeginShape(shape, solid);
        JovMeshPiece piece;
        piece.mesh = WithoutDegenerateTriangles(ShapeMesh(static_cast<const JovEntities::JovShapeTessellated*>(shape))
                                                    .Transform(T * shape->GetOffsetTransformation()));
        piece.source = JovMeshPiece::SHAPE_MATERIAL;
        piece.shape = shape;
        piece.solid = solid;
        piece.instance = instance;
        piece.name = "t_" + instance;
        sink.AddPiece(piece);
        return;
    }
    case JovEntities::JovEntity::CODE_SHAPE_REPETITION:
    {
        const auto* repetition = static_cast<const JovEntities::JovShapeRepetition*>(shape);
        if (!repetition->IsValid())
            break;
        const Aff_transformation_3 M = T * shape->GetOffsetTransformation();
        // The shift acts inside the repetition, then its offset and T follow. Copies keep the
        // outer solid and differ by name: cell (1, 0, 2) of Box is Box_1_0_2.
        ForEachCopy(*repetition, [&](unsigned int i, unsigned int j, unsigned int k,
                                     const Aff_transformation_3& shift) {
            BuildShape(repetition->GetInnerShape(), solid, M * shift,
                       instance + "_" + std::to_string(i) + "_" + std::to_string(j) + "_" + std::to_string(k), sink);
        });
        return;
    }
    case JovEntities::JovEntity::CODE_SHAPE_COMPOSITE:
    {
        const auto* composite = static_cast<const JovEntities::JovShapeComposite*>(shape);
        const Aff_transformation_3 M = T * shape->GetOffsetTransformation();
        for (unsigned int n = 0; n < composite->GetNoItems(); ++n)
        {
            // Each item has its own position inside the composite and its number in the instance
            // name, which separates two items that share a shape.
            const JovEntities::JovShapeCompositeItem item = composite->GetItem(n);
            BuildShape(item.GetShape(), solid, M * item.GetPosition().ToTransformation(),
                       instance + "_" + std::to_string(n), sink);
        }
        return;
    }
    case JovEntities::JovEntity::CODE_SHAPE_ASSEMBLY:
    {
        const JovEntities::JovAssembly* inner = static_cast<const JovEntities::JovShapeAssembly*>(shape)->GetAssembly();
        // The depth starts at 0, so 16 assemblies may be open inside each other and the next one
        // is noted as unwritten. Without this limit, an assembly that contains itself would
        // recurse until the stack is used up.
        if (inner == nullptr || m_depth >= kMaxDepth)
            break;
        const Aff_transformation_3 M = T * shape->GetOffsetTransformation();
        ++m_depth;
        // From here on the inner solid takes the outer one's place: its position, folding strategy
        // and name are used, under the outer placement M. A solid Lid inside Box becomes Box_Lid.
        for (const JovEntities::JovSolid* innerSolid : inner->GetSolids())
            BuildShape(innerSolid->GetShape(), innerSolid, M * Placement(innerSolid, m_exporter),
                       instance + "_" + innerSolid->GetName(), sink);
        --m_depth;
        return;
    }
    default:
        break;
    }
    // Recorded even without a listener, so the list is complete for whoever reads it after Build.
    // The export itself goes on.
    m_unwritten.push_back(solid->GetName() + ": " + shape->GetName() + " (" + KindName(shape) + ")");
    if (m_listener != nullptr)
        m_listener->writeInfo("Shape " + shape->GetName() + " of solid " + solid->GetName() + " cannot be written");
}
} // namespace JovTools
