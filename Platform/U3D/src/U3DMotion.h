#pragma once

#include <U3D/U3DBitWriter.h>

#include <array>
#include <string>
#include <vector>

class PDF3DRANodeMovementData;

// The key frames of one node movement as a U3D motion: per key frame its time (the durations of
// the frames before it), the node's displacement, its rotation as a unit quaternion (w, x, y, z)
// and its scale along the node's own axes, applied first. A turn about a centre c becomes the
// rotation R and the displacement t + c - R c.
namespace U3DMotion
{
struct Key
{
    double time;
    std::array<double, 3> displacement;
    std::array<double, 4> rotation;
    std::array<double, 3> scale{1.0, 1.0, 1.0};
};

std::vector<Key> KeysOf(const PDF3DRANodeMovementData& movement);

// The data of a motion resource of one track named after the node it moves.
void WriteMotionResource(U3DBitWriter& bits, const std::string& name, const std::string& track,
                         const std::vector<Key>& keys);

// The data of the animation modifier that plays the motions on its chain's node.
void WriteAnimationModifier(U3DBitWriter& bits, const std::string& name, uint32_t chainIndex,
                            const std::vector<std::string>& motions);
} // namespace U3DMotion
