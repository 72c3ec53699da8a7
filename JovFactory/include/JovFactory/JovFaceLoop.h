#pragma once

#include <vector>

namespace JovEntities
{
class JovFace;

// The faces met going once around a vertex of the board, in order (not owned).
class JovFaceLoop
{
public:
    explicit JovFaceLoop(const std::vector<JovFace*>& faces) : _faces(faces) {}
    virtual ~JovFaceLoop() = default;

    const std::vector<JovFace*>& GetFaces() const { return _faces; }

protected:
    std::vector<JovFace*> _faces;
};
} // namespace JovEntities
