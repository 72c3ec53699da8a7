/*
 * Writes the animation of an assembly: one node movement with key frames per solid, then the
 * movements of the folds inside its shape. Solid and copy names are built just as the model walk
 * builds them, since a movement is tied to its node by name. Repetitions and inner assemblies are
 * followed recursively with a growing name prefix, and nested visitors write into the same
 * animation. When the builder is frozen, a solid's key frames repeat one position.
 */
#include <Jov3DToPDF3D/PAVisitorMovements.h>

#include <Jov3DToPDF3D/AssemblySceneBuilder.h>
#include <Jov3DToPDF3D/JovFaceVisitorMovement.h>
#include <Jov3DToPDF3D/ModelConventions.h>

#include <PDF3D/PDF3DRigidAnimation.h>

#include <JovFactory/JovAssembly.h>
#include <JovFactory/JovShapeAssembly.h>
#include <JovFactory/JovShapeFoldable.h>
#include <JovFactory/JovShapeRepetition.h>
#include <JovFactory/JovSolid.h>

#include <JovTools/JovSolidMeshBuilder.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace PDF3DExport
{
namespace
{
// The kit's values for a node movement and a key frame, passed unchanged.
constexpr int NODE_MOVEMENT_SETTING = 0;
constexpr int KEY_FRAME_VALUE = 1;
} // namespace

PAVisitorMovements::PAVisitorMovements(AssemblySceneBuilder* builder, PDF3DRigidAnimation* animation,
                                       const std::vector<TimeWindow>& windows, const std::string& namePrefix)
    : JovTools::JovVisitorExporter(Aff_transformation_3(CGAL::IDENTITY), nullptr), m_builder(builder),
      m_animation(animation), m_windows(windows), m_prefix(namePrefix)
{
}

bool PAVisitorMovements::Initialize(JovEntities::JovAssembly* assembly)
{
    m_assembly = assembly;
    return JovTools::JovVisitorExporter::Initialize(assembly);
}

bool PAVisitorMovements::IsFreezed() const { return m_builder->isFreezed(); }

unsigned int PAVisitorMovements::FreezedStep() const { return static_cast<unsigned int>(m_builder->GetFreezedStep()); }

// Sample times are fractions of the whole export and are turned into durations at the end. The
// movement is added even if no sample was found, and a solid without a shape still gets one.
void PAVisitorMovements::ProcessSolid(JovEntities::JovSolid* solid)
{
    writeInfo("Processing solid " + solid->GetName() + " ...");
    const std::string name = SolidNodeName(m_prefix, solid);
    PDF3DRANodeMovementData movement(name, NODE_MOVEMENT_SETTING);

    std::vector<std::pair<float, JovEntities::JovPosition>> samples;
    // The samples of the windows are joined in list order and each duration is a difference of
    // neighbours, so windows must be listed in rising output time.
    for (const TimeWindow& window : m_windows)
    {
        if (IsFreezed())
        {
            // One rule with the other exporters: a solid shorter than the frozen step holds its last
            // position; one without any stands where its model stands, as in an animated export.
            std::vector<std::pair<float, JovEntities::JovPosition>> frozen;
            // Stays 0 for a solid without positions, where the list holds one default position.
            // The checked access below throws if the index does not fit the list.
            int index = 0;
            if (solid->GetStepPositions().empty())
                frozen.emplace_back(0.0f, JovEntities::JovPosition());
            else
                GetSolidPositions(solid, frozen, index);
            samples.emplace_back(0.0f, frozen.at(static_cast<std::size_t>(index)).second);
            samples.emplace_back(1.0f, frozen.at(static_cast<std::size_t>(index)).second);
            continue;
        }
        // The source range is mapped onto the output range, so the returned times already belong
        // to the output.
        for (const auto& sample :
             solid->GetTimePositions(window.outStart, window.outEnd, window.sourceStart, window.sourceEnd))
            samples.emplace_back(sample.first, sample.second);
    }
    // Doubling a lone sample gives the movement a first and a last key frame, both with duration 0
    // because their times are equal.
    if (samples.size() == 1)
        samples.push_back(samples.front());

    const auto duration = static_cast<float>(m_builder->GetDuration());
    // A key frame lasts until the next sample, and the last one lasts 0. Samples at 0, 0.25 and 1
    // with a total duration of 8 give 2, 6 and 0.
    for (std::size_t i = 0; i < samples.size(); ++i)
    {
        PDF3DRAKeyFrame frame(KEY_FRAME_VALUE);
        frame.SetDuration(i + 1 < samples.size() ? (samples[i + 1].first - samples[i].first) * duration : 0.0f);
        frame.SetNodeName(name);
        const JovEntities::JovPosition& position = samples[i].second;
        // The quaternion is handed over as an axis and an angle in radians: w = 0.7071 gives 2 *
        // acos(0.7071), about 1.571 or a quarter turn. The axis is not normalised; for a unit
        // quaternion its length is the sine of half the angle.
        const auto& q = position.Quaternion();
        PDF3DNodeTransform transform;
        transform.SetTranslation(position.Point().x(), position.Point().y(), position.Point().z());
        // A quaternion a rounding step past unit length must not give a NaN angle.
        transform.SetRotation(q.x(), q.y(), q.z(), 2.0 * std::acos(std::clamp(q.w(), -1.0, 1.0)));
        frame.SetTransform(transform);
        movement.AddKeyFrame(frame);
    }
    m_animation->AddNodeMovement(movement);

    if (solid->GetShape() != nullptr)
        ProcessShape(solid->GetShape(), solid, name);
}

// The code alone selects the downcast, so a shape must report the code of its real class. The
// prefix must be the name the model walk gave to the same shape, because the fold movements extend
// it.
void PAVisitorMovements::ProcessShape(const JovEntities::JovShape* shape, const JovEntities::JovEntity3D* owner,
                                      const std::string& prefix)
{
    // Assets and meshes have no movement of their own.
    switch (shape->GetCode())
    {
    case JovEntities::JovEntity::CODE_SHAPE_FOLDABLE:
        ProcessFoldable(static_cast<const JovEntities::JovShapeFoldable*>(shape), owner, prefix);
        break;
    case JovEntities::JovEntity::CODE_SHAPE_REPETITION:
        ProcessRepetition(static_cast<const JovEntities::JovShapeRepetition*>(shape), owner, prefix);
        break;
    case JovEntities::JovEntity::CODE_SHAPE_ASSEMBLY:
        ProcessShapeAssembly(static_cast<const JovEntities::JovShapeAssembly*>(shape), owner, prefix);
        break;
    default:
        break;
    }
}

// The identity is passed because the shape's placement is already in the models; a movement here
// concerns the folds.
void PAVisitorMovements::ProcessFoldable(const JovEntities::JovShapeFoldable* shape,
                                         const JovEntities::JovEntity3D* owner, const std::string& prefix)
{
    JovFaceVisitorMovement visitor(m_builder, owner, m_animation, prefix);
    shape->ProcessFaceVisitor(&visitor, Aff_transformation_3(CGAL::IDENTITY), nullptr, owner, nullptr);
}

// The shift of each copy is ignored, since the models carry it. The copy numbers matter: both
// walks take them from ForEachCopy, so copy names agree.
void PAVisitorMovements::ProcessRepetition(const JovEntities::JovShapeRepetition* repetition,
                                           const JovEntities::JovEntity3D*, const std::string& prefix)
{
    const JovEntities::JovShape* inner = repetition->GetInnerShape();
    if (inner == nullptr)
        return;
    // The fold values of the copies are the repetition's own.
    JovTools::JovSolidMeshBuilder::ForEachCopy(
        *repetition, [&](unsigned int i, unsigned int j, unsigned int k, const Aff_transformation_3&) {
            ProcessShape(inner, repetition, RepetitionCopyName(prefix, i, j, k));
        });
}

void PAVisitorMovements::ProcessShapeAssembly(const JovEntities::JovShapeAssembly* shape,
                                              const JovEntities::JovEntity3D*, const std::string& prefix)
{
    const JovEntities::JovAssembly* inner = shape->GetAssembly();
    if (inner == nullptr)
        return;
    // The inner solids hold their time-0 positions; their boards still fold.
    PAVisitorMovements nested(m_builder, m_animation, {{0.0f, 1.0f, 0.0f, 0.0f}}, prefix);
    // The walk only reads the inner assembly; its visitor interface is not const.
    const_cast<JovEntities::JovAssembly*>(inner)->ProcessVisitor(&nested);
}
} // namespace PDF3DExport
