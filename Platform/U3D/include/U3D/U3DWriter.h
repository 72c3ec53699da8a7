#pragma once

#include <cstdint>
#include <string>
#include <vector>

class PDF3DIntermediateScene;

// The scene as one U3D file: a group node per group model and a model node per mesh model (the
// scene's parent links and matrices), a mesh resource per mesh model (its base mesh: positions,
// normals, triangles, texture coordinates), a shader and a material per material, a texture per
// non-empty texture (its image as PNG, lossless whatever compression the scene asked for), the
// view as a view node and resource, and per node movement with key frames a motion resource played
// by an animation modifier on the chain of the node it moves (key frame times in seconds, the sum
// of the durations before them; a turn about a centre becomes a rotation and a displacement). Node names are unique in
// the file: a repeated model name gets a suffix ("name-2", ...); the scene keeps its own names.
namespace U3DWriter
{
// The file's bytes. Throws std::invalid_argument for a scene that fails its own check or
// holds more than a file can count.
std::vector<uint8_t> Encode(const PDF3DIntermediateScene& scene);
// The node name of each model, in the scene's order.
std::vector<std::string> NodeNames(const PDF3DIntermediateScene& scene);
// Writes Encode's bytes in place of target; false leaves target as it was, error (when given)
// receiving the reason.
bool WriteFile(const PDF3DIntermediateScene& scene, const std::string& target, std::string* error = nullptr);
} // namespace U3DWriter
