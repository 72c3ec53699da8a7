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

#include <locale>
#include <sstream>
#include <stdexcept>

namespace Collada
{
namespace
{
// The face's meshes as every exporter writes them: no zero-area triangle (a flat fold's band).
JovBasics::JovMesh3D Solid(const JovBasics::JovMesh3D& mesh)
{
    return JovTools::JovSolidMeshBuilder::WithoutDegenerateTriangles(mesh);
}
} // namespace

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
                const std::string fileName = exporter->GetImageFileName(name + "." + exporter->GetTextureFormat(), "dae");
                const std::string path =
                    JovTools::JovConverterFrame::JoinInsideFolder(exporter->GetImageDirectoryPath(), fileName);
                if (wrapper->Write(path, exporter->GetTextureQuality(), false, false))
                {
                    InsertTexturedMaterial(rootNode, name, exporter->GetImageShortDirectoryPath() + fileName, material,
                                           fileName, false);
                    return;
                }
                // A document naming a file that is not there would show nothing in its place.
                m_failed = true;
                writeError(__FILE__, __LINE__, "Collada::JovFaceVisitorColladaMesh::Initialize",
                           "Cannot write texture image " + path);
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
    std::vector<MaterialMesh> meshes(4);
    meshes[0] = {Solid(face->BuildMeshInterior(shape, 0)), P + "_int"};
    meshes[1] = {Solid(face->BuildMeshExterior(shape, 0)), P + "_ext"};
    meshes[2] = {Solid(face->BuildMeshEdgesCut(shape, 0)), P + "_edgec"};
    meshes[3] = {Solid(face->BuildMeshEdgesFold(shape, 0)), P + "_edgef"};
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

std::vector<std::pair<double, double>> JovFaceVisitorColladaNode::Resample(
    const std::vector<std::pair<double, double>>& keys, unsigned int steps)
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

std::vector<std::pair<double, double>> JovFaceVisitorColladaNode::GetValueArray(const JovEntities::JovSolid* placed,
                                                                                const JovEntities::JovFace* face,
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
            band[0] = {Solid(fold.BuildMesh(shape, face, nullptr, angle, 0)), P + "_fold"};
            // In the pivot-shifted mode the face node's frame has its own fold's pivot at the
            // origin, so the band moves with the face's meshes.
            transform.fold = Merge(band, exporter->isForCinema4d() ? -Hinge(shape, fold) : Vector_3(0, 0, 0));
            transform.foldName = S + "_" + P + "_f" + F;
        }
        const Vector_3 axis = fold.GetRotationVector(face);
        const Vector_3 pivot = Hinge(shape, fold);
        transform.rotation = RotationText(axis, angle);
        transform.sid = "r_" + std::to_string(E) + "_" + Q + "_" + F;
        if (exporter->isForCinema4d())
        {
            faceTranslations[faceId] = pivot;
            const auto parentPivot = faceTranslations.find(parent->GetId());
            const Vector_3 d =
                parentPivot == faceTranslations.end() ? pivot : pivot - parentPivot->second;
            transform.first = VectorToString(d);
        }
        else
        {
            transform.first = VectorToString(pivot);
            transform.second = VectorToString(-pivot);
        }
        if (!transform.frozen)
            transform.keys = GetValueArray(solid, face, parent);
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
