#pragma once

#include <JovFactory/JovFaceVisitor.h>

#include <string>
#include <utility>
#include <vector>

class PDF3DRigidAnimation;

namespace JovEntities
{
class JovEntity3D;
class JovFold;
} // namespace JovEntities

namespace PDF3DExport
{
class AssemblySceneBuilder;

// Turns each face of one foldable shape that hangs on a fold about its fold line, through the
// fold's angles for the owner (the solid or repetition whose fold values are read), and, when
// animated, moves the strips of the fold's band with it.
class JovFaceVisitorMovement : public JovEntities::JovFaceVisitor
{
public:
    JovFaceVisitorMovement(AssemblySceneBuilder* builder, const JovEntities::JovEntity3D* owner,
                           PDF3DRigidAnimation* animation, const std::string& namePrefix);

    void Initialize(const JovEntities::JovShapeFoldable*) override {}
    void ProcessFace(const JovEntities::JovFace* face, const JovEntities::JovFace* from,
                     const Aff_transformation_3& T) override;
    void Finish() override {}
    std::string GetFaceName(const JovEntities::JovFace* face) const override;

    // Degrees brought into the range the animation turns through: below -360 or above 360 by
    // whole turns, then limited to [-179.5, 179.5].
    static double NormaliseAngle(double degrees);

    static constexpr double ANGLE_LIMIT = 179.5;

private:
    // The movements of the strips of the face's animated fold band, at the face's key frames.
    void AddBandStripMovements(const JovEntities::JovFace* face, const JovEntities::JovFold& fold,
                               const std::vector<std::pair<double, double>>& samples);

    const JovEntities::JovEntity3D* m_owner;
    AssemblySceneBuilder* m_builder;
    PDF3DRigidAnimation* m_animation;
    std::string m_prefix;
};
} // namespace PDF3DExport
