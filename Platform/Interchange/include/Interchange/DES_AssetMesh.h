#pragma once

#include <Interchange/DES_Face3D.h>
#include <Interchange/DES_Vertex2D.h>
#include <Interchange/DES_Vertex3D.h>

#include <cstdint>
#include <vector>

namespace deslib
{
// A mesh of an imported asset. Only texture-coordinate channels of kind 2 carry coordinates.
struct DES_AssetMesh
{
    static constexpr int kChannels = 4;
    static constexpr int32_t kChannelWithCoordinates = 2;

    std::vector<DES_Vertex3D> vertices;
    std::vector<DES_Vertex3D> normals;
    std::vector<DES_Face3D> faces;
    int32_t channelKinds[kChannels] = {};
    std::vector<DES_Vertex2D> channels[kChannels];
    uint32_t materialIndex = 0;

    // Points lent instead of copied into the vectors above: lent.count points laid out as the
    // file has them (three doubles a vertex or normal, two a texture coordinate, any alignment).
    // A writer's caller lends them for the write; the reader lends the file's own bytes for the
    // call, only to an adapter that asks (DES_CreationAdapter::TakesLentMeshPoints), and only
    // lists of as many points as the vertices. A list lent stands for its vector, which stays
    // empty.
    struct Lent
    {
        uint32_t count = 0;
        const void* vertices = nullptr;
        const void* normals = nullptr;
        const void* channels[kChannels] = {};
    } lent;

    DES_AssetMesh() = default;
    DES_AssetMesh(uint32_t vertexCount, uint32_t faceCount, const int32_t kinds[kChannels])
        : vertices(vertexCount), normals(vertexCount), faces(faceCount)
    {
        for (int c = 0; c < kChannels; ++c)
        {
            channelKinds[c] = kinds[c];
            if (kinds[c] == kChannelWithCoordinates)
                channels[c].resize(vertexCount);
        }
    }
};
} // namespace deslib
