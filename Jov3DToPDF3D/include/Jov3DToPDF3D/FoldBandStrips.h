#pragma once

#include <PDF3D/PDF3DModel.h>
#include <PDF3D/PDF3DNodeTransform.h>

#include <JovBasics/JovMesh3D.h>

#include <string>

namespace JovTools
{
struct JovFoldBandStrip;
}

namespace PDF3DExport
{
// The animated form of a fold band. Its strips (the band at the default time's angle, split at
// its rings) hang under a fixed node on their segment's hinge, under the face the band is built
// on. Each key frame turns a strip about the hinge to the middle of its share of the fold's angle
// and stretches it across and along the bend, so that its two rings stand where the band's rings
// stand at that angle: the band meets both faces at every key frame, and at the default time it
// is the band the still formats write.

// "<face node>_fold<segment>" for the fixed node, "<face node>_fold<segment>_<ring>" for a strip.
std::string BandSegmentNodeName(const std::string& faceNode, unsigned int segment);
std::string BandStripNodeName(const std::string& faceNode, const JovTools::JovFoldBandStrip& strip);
// The fixed node's matrix: the translation to its hinge's middle.
PDF3DModel::Matrix BandSegmentMatrix(const JovTools::JovFoldBandStrip& strip);
// The strip's mesh in the frame its key frames turn and scale.
JovBasics::JovMesh3D BandStripLocalMesh(const JovTools::JovFoldBandStrip& strip);
// Where a key frame puts the strip when its fold stands at angle degrees, the band having been
// built at builtAngle (not 0).
PDF3DNodeTransform BandStripPose(const JovTools::JovFoldBandStrip& strip, double builtAngle, double angle);
} // namespace PDF3DExport
