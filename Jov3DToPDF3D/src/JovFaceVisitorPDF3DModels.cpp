/*
 * Builds the scene models of one foldable shape: a node for each visited face, its part meshes
 * below that node and, where the face was reached across a bent fold, a mesh for the fold's band.
 * ProcessFace drives everything and records node indices by face id, so a face must be visited
 * after the face it hangs from. A frozen export adds the band as one mesh, while an animated one
 * cuts it into strips grouped under segment nodes. Textures are cached in the scene builder by
 * shape and side, so later faces and visitors of the same shape reuse them.
 */
#include <Jov3DToPDF3D/JovFaceVisitorPDF3DModels.h>

#include <Jov3DToPDF3D/AssemblySceneBuilder.h>
#include <Jov3DToPDF3D/FoldBandStrips.h>
#include <Jov3DToPDF3D/ModelConventions.h>

#include <PDF3D/PDF3DIntermediateScene.h>

#include <JovFactory/JovFace.h>
#include <JovFactory/JovFold.h>
#include <JovFactory/JovShapeFoldable.h>
#include <JovFactory/JovTextureWrapperBase.h>

#include <JovBasics/JovMesh3D.h>

#include <JovTools/JovSolidMeshBuilder.h>

#include <cmath>
#include <stdexcept>

namespace PDF3DExport
{
namespace
{
// Both sides set apart by the board thickness.
constexpr int THICKNESS_MODE = 1;
} // namespace

// The builder is dereferenced while the base class is constructed, so it must not be null. The
// builder and owner pointers are used on later visits and must outlive this visitor.
JovFaceVisitorPDF3DModels::JovFaceVisitorPDF3DModels(AssemblySceneBuilder* builder,
                                                     const JovEntities::JovEntity3D* owner, int parentIndex,
                                                     const std::string& namePrefix)
    : JovEntities::JovFaceVisitor(builder->GetListener()), m_builder(builder), m_owner(owner),
      m_parentIndex(parentIndex), m_prefix(namePrefix)
{
}

std::string JovFaceVisitorPDF3DModels::GetFaceName(const JovEntities::JovFace* face) const
{
    return FaceNodeName(m_prefix, face);
}

// The answer decides two things for a mesh: whether texture coordinates are written, and whether
// GetTexture may be called, since that method throws for a side without a texture.
bool JovFaceVisitorPDF3DModels::IsTextured(uint32_t side) const
{
    return GetShape()->GetTextureType(static_cast<CGAL::eSide>(side)) !=
           JovEntities::JovTextureWrapperBase::TEXTURE_NONE;
}

void JovFaceVisitorPDF3DModels::ProcessFace(const JovEntities::JovFace* face, const JovEntities::JovFace* from,
                                            const Aff_transformation_3& T)
{
    const JovEntities::JovShapeFoldable* shape = GetShape();
    PDF3DIntermediateScene* scene = m_builder->GetScene();

    // 1. The face node, under the node of the face it was reached from.
    const std::string nodeName = GetFaceName(face);
    // An anchored face, or one whose origin was never recorded, falls back to the node given to
    // the constructor.
    const auto parentNode = from != nullptr ? m_faceNodes.find(from->GetId()) : m_faceNodes.end();
    PDF3DModel node = MakeModel(nodeName, parentNode != m_faceNodes.end() ? parentNode->second : m_parentIndex);
    // The anchored face lifts the whole tree by r t, so that the board lies between 0 and t as
    // in every other format; below it the faces keep the layout their hinges are built for.
    if (from == nullptr)
        node.SetMatrix(ToKitMatrix(
            T * Aff_transformation_3(CGAL::TRANSLATION,
                                     Vector_3(0.0, 0.0, shape->GetFoldRelativePosition() * shape->GetThickness()))));
    scene->AddModel(node);
    // Read the index before any part is added, because each later AddModel changes which model is
    // the last. The map entry then lets faces reached from this one find their parent.
    const int nodeIndex = scene->GetLastAddedIndex();
    m_faceNodes[face->GetId()] = nodeIndex;

    // 2. Its parts, as every exporter builds them.
    const std::vector<JovTools::JovFacePart> parts =
        JovTools::JovSolidMeshBuilder::FaceParts(shape, face, THICKNESS_MODE);
    // Parts are told apart by their position in the list: 2 is written for faces with edge cuts, 3
    // for faces with edge folds. The index also goes into the name, so skipping part 2 still
    // leaves the next one called "_3".
    for (int part = 0; part < static_cast<int>(parts.size()); ++part)
    {
        if ((part == 2 && !face->HasEdgeCuts()) || (part == 3 && !face->HasEdgeFolds()))
            continue;
        const uint32_t side = static_cast<uint32_t>(parts[part].side);
        PDF3DModel model = MakeModel(nodeName + "_" + std::to_string(part), nodeIndex);
        const bool textured = IsTextured(side);
        SetMeshGeometry(model, parts[part].mesh, textured);
        model.SetMaterial(m_builder->GetMaterial(shape, side));
        // Part 3 keeps its plain material even when its side is textured.
        if (textured && part < 3)
            model.SetTexture(GetTexture(side));
        scene->AddModel(model);
    }

    // 3. The fold's band: a frozen fold bent more than a degree gets its rounded band; an
    // animated one gets the band of the default time in strips that follow the fold.
    const JovEntities::JovFold* fold = from != nullptr ? shape->GetFoldFromFaces(from, face) : nullptr;
    // Without a fold there is no band: this covers the anchored face and a face reached across an
    // edge that has no fold.
    if (fold == nullptr)
        return;
    if (!m_builder->isFreezed())
    {
        AddBandStrips(shape, face, fold, nodeName, nodeIndex);
        return;
    }
    // The sign of the angle gives the bend direction, so the threshold compares its absolute value
    // while the signed angle goes to the mesh.
    const double angle = AngleAtTime(fold->GetTimeValueVector(m_owner), m_builder->freezeTime());
    if (std::fabs(angle) > ROUNDED_FOLD_MIN_ANGLE)
        generateMeshForFold(shape, face, fold, angle, nodeIndex);
}

// AddBandStrips and BandStrips both take their angle from here, so the strips and the side looked
// up for them belong to the same fold state.
double JovFaceVisitorPDF3DModels::DefaultAngle(const JovEntities::JovFold& fold, const JovEntities::JovEntity3D* owner)
{
    return AngleAtTime(fold.GetTimeValueVector(owner), DEFAULT_TIME);
}

// An empty result has two causes: the default angle is exactly zero, or the mesh builder returned
// no strips. AddBandStrips tells them apart by checking the angle again.
std::vector<JovTools::JovFoldBandStrip>
JovFaceVisitorPDF3DModels::BandStrips(const JovEntities::JovShapeFoldable* shape, const JovEntities::JovFace* face,
                                      const JovEntities::JovFold& fold, const JovEntities::JovEntity3D* owner)
{
    const double angle = DefaultAngle(fold, owner);
    if (angle == 0.0)
        return {};
    return JovTools::JovSolidMeshBuilder::FoldBandStrips(shape, fold, face, nullptr, angle, THICKNESS_MODE);
}

void JovFaceVisitorPDF3DModels::AddBandStrips(const JovEntities::JovShapeFoldable* shape,
                                              const JovEntities::JovFace* face, const JovEntities::JovFold* fold,
                                              const std::string& faceNode, int faceIndex)
{
    const double angle = DefaultAngle(*fold, m_owner);
    const std::vector<JovTools::JovFoldBandStrip> strips = BandStrips(shape, face, *fold, m_owner);
    if (strips.empty())
    {
        // No rings to move apart: the band, if it has triangles, rides on its face.
        if (angle != 0.0)
            generateMeshForFold(shape, face, fold, angle, faceIndex);
        return;
    }
    PDF3DIntermediateScene* scene = m_builder->GetScene();
    // The whole band is built here just to learn which side it shows; the geometry itself comes
    // from the strips.
    const uint32_t side = static_cast<uint32_t>(
        JovTools::JovSolidMeshBuilder::FoldBand(shape, *fold, face, nullptr, angle, THICKNESS_MODE).side);
    const bool textured = IsTextured(side);
    // Strips must arrive grouped by segment with ring 1 first, since that strip creates the node
    // the following ones hang from. A strip coming before any ring 1 would keep -1 and end up
    // without a parent.
    int segmentIndex = -1;
    for (const JovTools::JovFoldBandStrip& strip : strips)
    {
        if (strip.ring == 1)
        {
            // The segment node is added before the empty-mesh test below, so a ring 1 strip
            // without triangles still leaves a parent for the other rings of its segment.
            PDF3DModel segment = MakeModel(BandSegmentNodeName(faceNode, strip.segment), faceIndex);
            segment.SetMatrix(BandSegmentMatrix(strip));
            segmentIndex = scene->AddModel(segment);
        }
        // A strip of zero-area triangles only has nothing to show.
        if (strip.mesh.GetNoTriangles() == 0)
            continue;
        PDF3DModel model = MakeModel(BandStripNodeName(faceNode, strip), segmentIndex);
        SetMeshGeometry(model, BandStripLocalMesh(strip), textured);
        if (textured)
            model.SetTexture(GetTexture(side));
        model.SetMaterial(m_builder->GetMaterial(shape, side));
        scene->AddModel(model);
    }
}

// Fills the builder's cache on first use under the pair of shape id and side, then returns a
// reference to the cached entry. A missing wrapper is cached as a default-constructed texture, so
// the lookup at the end finds an entry either way.
const PDF3DTexture& JovFaceVisitorPDF3DModels::GetTexture(uint32_t side)
{
    const JovEntities::JovShapeFoldable* shape = GetShape();
    if (!IsTextured(side))
        throw std::runtime_error("No texture available");
    const EntitySideKey key(shape->GetId(), side);
    if (!m_builder->HasTexture(key))
    {
        const JovEntities::JovTextureWrapperBase* wrapper = shape->GetTextureWrapper(static_cast<CGAL::eSide>(side));
        m_builder->AddTexture(key, wrapper != nullptr ? AssemblySceneBuilder::MakeTexture(*wrapper) : PDF3DTexture());
    }
    return m_builder->GetTexture(key);
}

// The model enters the scene after the band has been built, so an exception from the mesh builder
// is logged, false is returned and the scene stays as it was. Face 7 under prefix "box" gives the
// name "box_7_roundedFold".
bool JovFaceVisitorPDF3DModels::generateMeshForFold(const JovEntities::JovShapeFoldable* shape,
                                                    const JovEntities::JovFace* face, const JovEntities::JovFold* fold,
                                                    double angle, int parentIndex)
{
    static const char* const function = "JovFaceVisitorPDF3DModels::generateMeshForFold";
    PDF3DModel model = MakeModel(m_prefix + "_" + std::to_string(face->GetId()) + "_roundedFold", parentIndex);
    JovTools::JovFacePart band;
    try
    {
        band = JovTools::JovSolidMeshBuilder::FoldBand(shape, *fold, face, nullptr, angle, THICKNESS_MODE);
    }
    catch (const std::exception& e)
    {
        writeError(__FILE__, __LINE__, function, e.what());
        return false;
    }
    catch (...)
    {
        writeError(__FILE__, __LINE__, function, "Caught unknow Exception in JovFold::BuildMesh()");
        return false;
    }
    const uint32_t side = static_cast<uint32_t>(band.side);
    const bool textured = IsTextured(side);
    SetMeshGeometry(model, band.mesh, textured);
    if (textured)
        model.SetTexture(GetTexture(side));
    model.SetMaterial(m_builder->GetMaterial(shape, side));
    m_builder->GetScene()->AddModel(model);
    return true;
}

// Interpolates linearly between the two samples around t; the samples must be sorted by time. With
// (0, 0), (0.5, 90), (1, 0) and t = 0.25 the result is 0 + 0.25 / 0.5 * 90 = 45. No samples give
// 0, and a time at or before the first sample gives the first value.
double JovFaceVisitorPDF3DModels::AngleAtTime(const std::vector<std::pair<double, double>>& samples, double t)
{
    if (samples.empty())
        return 0.0;
    if (t <= samples.front().first || samples.size() == 1)
        return samples.front().second;
    std::size_t next = 1;
    // Stops at the first sample not earlier than t, or at the last one, so next is a valid index
    // and next - 1 exists.
    while (next + 1 < samples.size() && samples[next].first < t)
        ++next;
    const auto& a = samples[next - 1];
    const auto& b = samples[next];
    // The span is zero when t lies past two final samples that share a time: (0, 0), (0.5, 30),
    // (0.5, 90) at t = 1 gives 90 instead of a division by zero.
    const double span = b.first - a.first;
    // Two samples at one time: the later one holds.
    if (span == 0.0)
        return b.second;
    return a.second + (t - a.first) / span * (b.second - a.second);
}
} // namespace PDF3DExport
