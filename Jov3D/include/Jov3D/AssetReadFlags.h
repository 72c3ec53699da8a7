#pragma once

// Assimp's post-processing of every asset import, in the 3D program and in its reader program
// (AssetReader): its real-time preset at maximum quality, which validates the scene's indices
// before the import walks them.
namespace Jov3DAsset
{
constexpr unsigned int kPostProcessing = 0x379ECB;
} // namespace Jov3DAsset
