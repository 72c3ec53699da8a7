#include <ColladaWriter/JovFaceVisitorCollada.h>

#include "ColladaNodes.h"

#include <ColladaWriter/ColladaAnimation.h>
#include <ColladaWriter/ColladaGeometry.h>
#include <ColladaWriter/ColladaIds.h>
#include <ColladaWriter/ColladaMaterial.h>
#include <ColladaWriter/ColladaText.h>
#include <ColladaWriter/ColladaWriter.h>

#include <JovFactory/JovFace.h>
#include <JovFactory/JovFold.h>
#include <JovFactory/JovShapeFoldable.h>
#include <JovFactory/JovSolid.h>
#include <JovFactory/JovTextureWrapperBase.h>

#include <JovTools/JovConverterFrame.h>
#include <JovTools/JovSolidMeshBuilder.h>

#include <JovBasics/TransformationHelpers.h>

#include <cmath>

#include <locale>
#include <sstream>
#include <stdexcept>

namespace Collada
{
namespace
{
const JovEntities::JovFold& FoldBetween(const JovEntities::JovShapeFoldable* shape, const JovEntities::JovFace* face,
                                        const JovEntities::JovFace* parent)
{
    const JovEntities::JovFold* fold = shape->GetFoldFromFaces(face, parent);
    if (fold == nullptr)
        throw std::runtime_error("No fold joins faces " + std::to_string(face->GetId()) + " and " +
                                 std::to_string(parent->GetId()));
    return *fold;
}

// The hinge a fold turns its face about, at the height the folding walk lifts it to for the
// fold's folded angle: the shape's meshes are shared by all its solids, so the side the fold
// turns to (not one solid's angle) sets it, and every mode and the fold band agree on it.
Vector_3 Hinge(const JovEntities::JovShapeFoldable* shape, const JovEntities::JovFold& fold)
{
    return fold.GetTranslationVector(shape, fold.GetInterpAngle(1.0));
}

struct MergedMesh
{
    std::vector<Point_3> positions;
    std::vector<Vector_3> normals;
    std::vector<Point_2> texCoords;
    std::vector<TriangleGroup> groups;
};

MergedMesh Merge(const std::vector<MaterialMesh>& meshes, const Vector_3& offset)
{
    MergedMesh merged;
    MergeMeshes(meshes, offset, merged.positions, merged.normals, merged.texCoords, merged.groups);
    return merged;
}

// The fold band of an animated face, skinned to the face's node and the node of the face it
// hangs on: its shape at the default angle (what a reader that plays nothing shows, as the other
// formats write it), each ring of the bend weighted from the face (at the face's edge) to the
// other face (at that one's edge), so that a player bends the band with the fold.
struct BandSkin
{
    MergedMesh base;
    // Per point of base: its weight on the face's node; the rest is on the other face's.
    std::vector<double> faceWeights;
};

BandSkin MakeBandSkin(const JovEntities::JovShapeFoldable* shape, const JovEntities::JovFold& fold,
                      const JovEntities::JovFace* face, double angle, const std::string& material,
                      const Vector_3& offset)
{
    BandSkin skin;
    const JovBasics::JovMesh3D band = fold.BuildMesh(shape, face, nullptr, angle, 0);
    const std::vector<unsigned int> kept = JovTools::JovSolidMeshBuilder::NonDegenerateTriangles(band);
    const unsigned int points = band.GetNoPoints();
    const unsigned int triangles = band.GetNoTriangles();
    // Each segment of the fold curve gives two points and two triangles a ring step, and one
    // ring more than steps: rings = points / (points - triangles) * 2, in ring order.
    if (kept.empty() || points <= triangles || (points - triangles) % 2 != 0)
        return skin;
    const unsigned int pointsPerSegment = 2 * points / (points - triangles);
    const unsigned int steps = pointsPerSegment / 2 - 1;
    if (steps == 0 || pointsPerSegment * (points - triangles) / 2 != points)
        return skin;
    // Every point stays, so that its ring follows from its index; only triangles of area go.
    JovBasics::JovMesh3D mesh(points, static_cast<unsigned int>(kept.size()));
    for (unsigned int i = 0; i < points; ++i)
    {
        mesh.SetPoint(i, band.GetPoint(i));
        mesh.SetNormal(i, band.GetNormal(i));
        mesh.SetTextureCoord(i, band.GetTextureCoord(i));
        // Ring 0 lies flat at the face's own edge, the last ring at the other face.
        const unsigned int ring = (i % pointsPerSegment) / 2;
        skin.faceWeights.push_back(1.0 - static_cast<double>(ring) / steps);
    }
    for (unsigned int k = 0; k < kept.size(); ++k)
        mesh.SetTriangle(k, band.GetTriangle(kept[k]));
    skin.base = Merge({{mesh, material}}, offset);
    return skin;
}
} // namespace

// ---- face meshes

JovFaceVisitorColladaMesh::JovFaceVisitorColladaMesh(CXmlNodeWrapper& root, JovEntities::JovLogListener* listener)
    : JovEntities::JovFaceVisitor(listener), rootNode(root)
{
}

void JovFaceVisitorColladaMesh::Initialize(const JovEntities::JovShapeFoldable* shape)
{
    const std::string P = MakeColladaId(shape->GetName());
    const std::pair<CGAL::eSide, const char*> sides[] = {
        {CGAL::eSide::INTERIOR, "_int"}, {CGAL::eSide::EXTERIOR, "_ext"}, {CGAL::eSide::EDGE, "_edge"}};
    for (const auto& side : sides)
    {
        const std::string name = P + side.second;
        const JovEntities::JovMaterial material = shape->GetMaterial(side.first);
        const JovEntities::JovTextureWrapperBase* wrapper =
            shape->GetTextureType(side.first) == JovEntities::JovTextureWrapperBase::TEXTURE_NONE
                ? nullptr
                : shape->GetTextureWrapper(side.first);
        m_writes.emplace_back([this, name, material, wrapper]() {
            if (wrapper != nullptr)
            {
                const ColladaWriter* exporter = ColladaWriter::GetInstance();
                const std::string fileName =
                    exporter->GetImageFileName(name + "." + exporter->GetTextureFormat(), "dae");
                const std::string path =
                    JovTools::JovConverterFrame::JoinInsideFolder(exporter->GetImageDirectoryPath(), fileName);
                const std::string written = exporter->CompanionPath(path);
                if (!written.empty() && wrapper->Write(written, exporter->GetTextureQuality(), false, false))
                {
                    InsertTexturedMaterial(rootNode, name, exporter->GetImageShortDirectoryPath() + fileName, material,
                                           fileName, false);
                    return;
                }
                // A document naming a file that is not there would show nothing in its place.
                m_failed = true;
                writeError(__FILE__, __LINE__, "Collada::JovFaceVisitorColladaMesh::Initialize",
                           exporter->CompanionFailure("texture image", path));
            }
            InsertMaterial(rootNode, name, material, false);
        });
    }
}

void JovFaceVisitorColladaMesh::ProcessFace(const JovEntities::JovFace* face, const JovEntities::JovFace* parent,
                                            const Aff_transformation_3&)
{
    const JovEntities::JovShapeFoldable* shape = GetShape();
    const std::string F = std::to_string(face->GetId());
    writeInfo("Processing face " + F);
    const std::string P = MakeColladaId(shape->GetName());
    // The face's parts as every exporter builds them, one triangle group each.
    std::vector<MaterialMesh> meshes;
    for (JovTools::JovFacePart& part : JovTools::JovSolidMeshBuilder::FaceParts(shape, face, 0))
        meshes.push_back({std::move(part.mesh), P + part.suffix});
    Vector_3 offset(0, 0, 0);
    if (ColladaWriter::GetInstance()->isForCinema4d() && parent != nullptr)
        offset = -Hinge(shape, FoldBetween(shape, face, parent));
    MergedMesh merged = Merge(meshes, offset);
    const std::string name = P + "_f" + F;
    m_writes.emplace_back([this, name, merged = std::move(merged)]() {
        InsertGeometry(rootNode, name, merged.positions, merged.normals, merged.texCoords, merged.groups);
    });
}

void JovFaceVisitorColladaMesh::WriteDeferred() { RunDeferredWrites(m_writes); }

// ---- face node tree

JovFaceVisitorColladaNode::JovFaceVisitorColladaNode(CXmlNodeWrapper& root, CXmlNodeWrapper& shape,
                                                     const JovEntities::JovSolid* placed,
                                                     JovEntities::JovLogListener* listener)
    : JovTools::JovFaceVisitorExporter(listener), rootNode(root), shapeNode(shape), solid(placed),
      m_nodeName(MakeColladaId(placed->GetName()))
{
}

const JovTools::JovGenericExporter* JovFaceVisitorColladaNode::GetExporter() const
{
    return ColladaWriter::GetInstance();
}

std::string JovFaceVisitorColladaNode::RotationText(const Vector_3& axis, double angle)
{
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text.precision(6);
    text << axis.x() << ' ' << axis.y() << ' ' << axis.z() << ' ' << angle;
    return text.str();
}

std::vector<std::pair<double, double>>
JovFaceVisitorColladaNode::Resample(const std::vector<std::pair<double, double>>& keys, unsigned int steps)
{
    if (keys.size() < 2 || steps == 0)
        return keys;
    std::vector<std::pair<double, double>> out;
    out.reserve((keys.size() - 1) * steps + 1);
    for (std::size_t k = 0; k + 1 < keys.size(); ++k)
    {
        const auto& [t0, a0] = keys[k];
        const auto& [t1, a1] = keys[k + 1];
        for (unsigned int j = 0; j < steps; ++j)
            out.emplace_back(t0 + j * (t1 - t0) / steps, a0 + j * (a1 - a0) / steps);
    }
    out.push_back(keys.back());
    return out;
}

std::vector<std::pair<double, double>>
JovFaceVisitorColladaNode::GetValueArray(const JovEntities::JovSolid* placed, const JovEntities::JovFace* face,
                                         const JovEntities::JovFace* parent) const
{
    std::vector<std::pair<double, double>> keys = JovTools::JovFaceVisitorExporter::GetValueArray(placed, face, parent);
    const ColladaWriter* exporter = ColladaWriter::GetInstance();
    if (!exporter->isForAssimp() || GetShape() == nullptr || face == nullptr || parent == nullptr)
        return keys;
    const JovEntities::JovFold* fold = GetShape()->GetFoldFromFaces(face, parent);
    // A fold under a rule follows another fold; its own keys already say how.
    if (fold == nullptr || fold->IsObeyingFoldRule())
        return keys;
    return Resample(keys, exporter->getNoInnerSteps());
}

CXmlNodeWrapper JovFaceVisitorColladaNode::GetXmlNode(const JovEntities::JovFace* face) const
{
    if (face == nullptr)
        return shapeNode;
    const auto found = faceNodes.find({solid->GetId(), face->GetId()});
    return found == faceNodes.end() ? shapeNode : found->second;
}

void JovFaceVisitorColladaNode::ProcessFace(const JovEntities::JovFace* face, const JovEntities::JovFace* parent,
                                            const Aff_transformation_3&)
{
    const JovEntities::JovShapeFoldable* shape = GetShape();
    const ColladaWriter* exporter = ColladaWriter::GetInstance();
    const std::string P = MakeColladaId(shape->GetName());
    const std::string& S = m_nodeName;
    const uint32_t E = solid->GetId();
    const uint32_t faceId = face->GetId();
    const std::string F = std::to_string(faceId);
    const std::string N = S + "_f" + F;

    // Everything that may throw is made before the face's writes are queued.
    struct Transform
    {
        bool present = false;
        std::string sid;
        std::string rotation;
        std::string first;  // translate before the rotation
        std::string second; // translate after it (normal mode only)
        bool frozen = false;
        std::string foldName;
        MergedMesh fold;
        BandSkin band;
        // The node's matrix in the shape node's frame, and its parent's, at the default time.
        Aff_transformation_3 matrix;
        Aff_transformation_3 parentMatrix;
        std::string parentNode;
        std::vector<std::pair<double, double>> keys;
    } transform;
    std::string Q;
    if (parent != nullptr)
    {
        Q = std::to_string(parent->GetId());
        const JovEntities::JovFold& fold = FoldBetween(shape, face, parent);
        transform.present = true;
        transform.frozen = exporter->isFreezed();
        const double angle = GetAngleAtDefaultTime(solid, face, parent);
        if (transform.frozen)
        {
            writeInfo("--> Processing fold : " + std::to_string(fold.GetId()) + "(" + F + "," + Q + ")" + "...");
            std::vector<MaterialMesh> band(1);
            band[0] = {JovTools::JovSolidMeshBuilder::FoldBand(shape, fold, face, nullptr, angle, 0).mesh, P + "_fold"};
            // In the pivot-shifted mode the face node's frame has its own fold's pivot at the
            // origin, so the band moves with the face's meshes.
            transform.fold = Merge(band, exporter->isForCinema4d() ? -Hinge(shape, fold) : Vector_3(0, 0, 0));
            transform.foldName = S + "_" + P + "_f" + F;
        }
        const Vector_3 axis = fold.GetRotationVector(face);
        const Vector_3 pivot = Hinge(shape, fold);
        transform.rotation = RotationText(axis, angle);
        transform.sid = "r_" + std::to_string(E) + "_" + Q + "_" + F;
        Vector_3 step(0, 0, 0);
        if (exporter->isForCinema4d())
        {
            faceTranslations[faceId] = pivot;
            const auto parentPivot = faceTranslations.find(parent->GetId());
            const Vector_3 d = parentPivot == faceTranslations.end() ? pivot : pivot - parentPivot->second;
            transform.first = VectorToString(d);
            step = d;
        }
        else
        {
            transform.first = VectorToString(pivot);
            transform.second = VectorToString(-pivot);
        }
        {
            // The node's transforms as a matrix, for the band's bind pose.
            const Vector_3 unit = axis / std::sqrt(CGAL::to_double(axis.squared_length()));
            const Aff_transformation_3 local =
                exporter->isForCinema4d()
                    ? Aff_transformation_3(CGAL::TRANSLATION, step) *
                          JovBasics::TransformationHelpers::ComputeAngleAxisRotationDeg(angle, unit, CGAL::ORIGIN)
                    : JovBasics::TransformationHelpers::ComputeAngleAxisRotationDeg(angle, unit, CGAL::ORIGIN + pivot);
            const auto known = faceMatrices.find(parent->GetId());
            transform.parentMatrix = known == faceMatrices.end() ? Aff_transformation_3(CGAL::IDENTITY) : known->second;
            transform.matrix = transform.parentMatrix * local;
            transform.parentNode = "n_" + S + "_f" + Q;
            faceMatrices[faceId] = transform.matrix;
        }
        if (!transform.frozen)
        {
            transform.keys = GetValueArray(solid, face, parent);
            transform.band = MakeBandSkin(shape, fold, face, angle, P + "_fold",
                                          exporter->isForCinema4d() ? -Hinge(shape, fold) : Vector_3(0, 0, 0));
            transform.foldName = S + "_" + P + "_f" + F;
        }
    }

    const uint32_t parentId = parent == nullptr ? 0 : parent->GetId();
    const bool hasParent = parent != nullptr;
    m_writes.emplace_back([this, P, N, E, faceId, parentId, hasParent, transform = std::move(transform)]() {
        CXmlNodeWrapper parentNode = shapeNode;
        if (hasParent)
        {
            const auto found = faceNodes.find({E, parentId});
            if (found != faceNodes.end())
                parentNode = found->second;
        }
        CXmlNodeWrapper node = Append(parentNode, "node");
        node.SetAttribute("id", "n_" + N);
        node.SetAttribute("name", N);
        faceNodes[{E, faceId}] = node;
        InsertInstanceGeometry(node, 0, "#mesh_" + P + "_f" + std::to_string(faceId),
                               {{P + "_ext", "#" + P + "_ext_ID"},
                                {P + "_int", "#" + P + "_int_ID"},
                                {P + "_edgec", "#" + P + "_edge_ID"},
                                {P + "_edgef", "#" + P + "_ext_ID"}});
        if (!transform.present)
            return;
        if (transform.frozen)
        {
            InsertGeometry(rootNode, transform.foldName, transform.fold.positions, transform.fold.normals,
                           transform.fold.texCoords, transform.fold.groups);
            InsertInstanceGeometry(node, 1, "#mesh_" + transform.foldName, {{P + "_fold", "#" + P + "_ext_ID"}});
        }
        else if (!transform.band.faceWeights.empty())
        {
            const MergedMesh& band = transform.band.base;
            const std::string controller = transform.foldName + "_skin";
            InsertGeometry(rootNode, transform.foldName, band.positions, band.normals, band.texCoords, band.groups);
            // The band stands in the face's frame: there the face's joint is the identity.
            InsertSkin(rootNode, controller, transform.foldName,
                       {{"n_" + N, Aff_transformation_3(CGAL::IDENTITY)},
                        {transform.parentNode, transform.matrix.inverse() * transform.parentMatrix}},
                       transform.band.faceWeights);
            // Before the face's geometry: a node holds its controllers first.
            InsertInstanceController(node, 0, "#" + controller, {{P + "_fold", "#" + P + "_ext_ID"}});
        }
        InsertText(node, 0, "translate", transform.first);
        CXmlNodeWrapper rotate = InsertText(node, 1, "rotate", transform.rotation);
        rotate.SetAttribute("sid", transform.sid);
        if (!transform.second.empty())
            InsertText(node, 2, "translate", transform.second);
        if (!transform.frozen)
            InsertAngleAnimation(rootNode, N, N + "/" + transform.sid + ".ANGLE", transform.keys,
                                 ColladaWriter::GetInstance()->GetAnimationDuration());
    });
}

void JovFaceVisitorColladaNode::WriteDeferred() { RunDeferredWrites(m_writes); }
} // namespace Collada
