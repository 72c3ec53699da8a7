/*
 * Writes the folding of a foldable shape as key frames: ProcessFace turns each face about the fold
 * that joins it to the face it was reached from, and AddBandStripMovements bends the strips along
 * that fold in step with it. The angles come from the fold's time and value samples for the owning
 * entity, with times scaled by the builder's duration. A frozen export holds the face at the angle
 * of the freeze time and gets no strip movements. Movements find their models by node name, so the
 * names here must equal those the model visitor gave.
 */
#include <Jov3DToPDF3D/JovFaceVisitorMovement.h>

#include <Jov3DToPDF3D/AssemblySceneBuilder.h>
#include <Jov3DToPDF3D/FoldBandStrips.h>
#include <Jov3DToPDF3D/JovFaceVisitorPDF3DModels.h>
#include <Jov3DToPDF3D/ModelConventions.h>

#include <PDF3D/PDF3DRigidAnimation.h>

#include <JovFactory/JovFace.h>
#include <JovFactory/JovFold.h>
#include <JovFactory/JovShapeFoldable.h>

#include <JovTools/JovSolidMeshBuilder.h>

#include <algorithm>

namespace PDF3DExport
{
namespace
{
constexpr int NODE_MOVEMENT_SETTING = 0;
constexpr int KEY_FRAME_VALUE = 1;
constexpr int FOLD_FRAME_SETTING = -1;
constexpr double DEGREES_TO_RADIANS = 3.14159265358979323846 / 180.0;
} // namespace

JovFaceVisitorMovement::JovFaceVisitorMovement(AssemblySceneBuilder* builder, const JovEntities::JovEntity3D* owner,
                                               PDF3DRigidAnimation* animation, const std::string& namePrefix)
    : JovEntities::JovFaceVisitor(builder->GetListener()), m_owner(owner), m_builder(builder), m_animation(animation),
      m_prefix(namePrefix)
{
}

std::string JovFaceVisitorMovement::GetFaceName(const JovEntities::JovFace* face) const
{
    return FaceNodeName(m_prefix, face);
}

// Brings an angle into one turn, keeping its sign, then clips it to ANGLE_LIMIT: 450 becomes 90
// and -400 becomes -40. Exactly 360 is not wrapped to 0 but clipped, so a full turn does not
// collapse into no turn at all.
double JovFaceVisitorMovement::NormaliseAngle(double degrees)
{
    if (degrees < 0.0)
    {
        while (degrees < -360.0)
            degrees += 360.0;
        return std::max(degrees, -ANGLE_LIMIT);
    }
    while (degrees > 360.0)
        degrees -= 360.0;
    return std::min(degrees, ANGLE_LIMIT);
}

void JovFaceVisitorMovement::ProcessFace(const JovEntities::JovFace* face, const JovEntities::JovFace* from,
                                         const Aff_transformation_3&)
{
    // The anchored face does not turn.
    const JovEntities::JovFold* fold = from != nullptr ? GetShape()->GetFoldFromFaces(from, face) : nullptr;
    // No fold between the two faces means no hinge to turn about, so the face gets no movement of
    // its own.
    if (fold == nullptr)
        return;
    const std::string name = GetFaceName(face);
    PDF3DRANodeMovementData movement(name, NODE_MOVEMENT_SETTING);
    // Taken as seen from the face the walk came from, since the sign of the angle goes with the
    // direction of the axis.
    const Vector_2 axis = fold->direction(from);
    // The hinge at the height the folding walk lifts it to, in the layout of the face models
    // (the board between -r t and (1 - r) t): 0 for a positive angle, (1 - 2 r) t for a negative
    // one, so that a board folding the negative way keeps its faces on their hinges.
    const double layout = GetShape()->GetFoldRelativePosition() * GetShape()->GetThickness();
    const auto addFrame = [&](double seconds, double degrees) {
        // Worked out anew for each frame because the hinge height depends on the sign of the
        // angle, which may change during the animation.
        const Vector_3 centre = fold->GetTranslationVector(GetShape(), degrees);
        PDF3DRAKeyFrame frame(KEY_FRAME_VALUE);
        frame.SetDuration(seconds);
        frame.SetSetting(FOLD_FRAME_SETTING);
        frame.SetNodeName(name);
        PDF3DNodeTransform transform;
        // With a thickness of 4 and a relative position of 0.25 the layout offset is 1: a hinge
        // lifted to 1 ends up at 0, one lifted to 3 at 2.
        transform.SetCenterOfRotation(centre.x(), centre.y(), centre.z() - layout);
        // The axis lies in the plane of the board, hence the 0 for z; the transform takes radians.
        transform.SetRotation(axis.x(), axis.y(), 0.0, NormaliseAngle(degrees) * DEGREES_TO_RADIANS);
        frame.SetTransform(transform);
        movement.AddKeyFrame(frame);
    };

    std::vector<std::pair<double, double>> samples = fold->GetTimeValueVector(m_owner);
    const double duration = m_builder->GetDuration();
    if (m_builder->isFreezed())
    {
        const double angle = JovFaceVisitorPDF3DModels::AngleAtTime(samples, m_builder->freezeTime());
        // Two frames with the same angle: the first holds the pose for the whole duration, the
        // second closes the movement.
        addFrame(duration, angle);
        addFrame(0.0, angle);
    }
    else
    {
        // A lone sample gets a partner at time 1 with the same angle, so the movement has a span
        // to hold. The strips receive the extended list as well.
        if (samples.size() == 1)
            samples.emplace_back(1.0, samples.front().second);
        // A frame lasts until the next sample, and the last one lasts 0. Samples at 0, 0.25 and 1
        // with a duration of 8 give frames of 2, 6 and 0 seconds.
        for (std::size_t i = 0; i < samples.size(); ++i)
            addFrame(i + 1 < samples.size() ? (samples[i + 1].first - samples[i].first) * duration : 0.0,
                     samples[i].second);
    }
    m_animation->AddNodeMovement(movement);
    if (!m_builder->isFreezed())
        AddBandStripMovements(face, *fold, samples);
}

void JovFaceVisitorMovement::AddBandStripMovements(const JovEntities::JovFace* face, const JovEntities::JovFold& fold,
                                                   const std::vector<std::pair<double, double>>& samples)
{
    // The strips the model visitor made, at the key frames of their face.
    const double built = JovFaceVisitorPDF3DModels::DefaultAngle(fold, m_owner);
    // Durations are computed from the same samples and the same factor as in ProcessFace; if the
    // two differed, the strips would drift away from their face during playback.
    const double duration = m_builder->GetDuration();
    for (const JovTools::JovFoldBandStrip& strip :
         JovFaceVisitorPDF3DModels::BandStrips(GetShape(), face, fold, m_owner))
    {
        // A strip without triangles has nothing to show, so no movement is written for it.
        if (strip.mesh.GetNoTriangles() == 0)
            continue;
        const std::string name = BandStripNodeName(GetFaceName(face), strip);
        PDF3DRANodeMovementData movement(name, NODE_MOVEMENT_SETTING);
        for (std::size_t i = 0; i < samples.size(); ++i)
        {
            PDF3DRAKeyFrame frame(KEY_FRAME_VALUE);
            frame.SetDuration(i + 1 < samples.size() ? (samples[i + 1].first - samples[i].first) * duration : 0.0);
            frame.SetSetting(FOLD_FRAME_SETTING);
            frame.SetNodeName(name);
            // The pose is relative to the angle the strip was built at, where its scale is 1. For
            // a single ring built at 90 degrees and now at 45, the half angle falls from 45 to
            // 22.5: the width scales by about 0.54 and the radial distance by about 1.31.
            frame.SetTransform(BandStripPose(strip, built, samples[i].second));
            movement.AddKeyFrame(frame);
        }
        m_animation->AddNodeMovement(movement);
    }
}
} // namespace PDF3DExport
