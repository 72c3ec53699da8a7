#pragma once

#include <JovBasics/JovKernel.h>

#include <string>
#include <vector>

namespace JovEntities
{
class JovFace;
class JovFold;

// The faces met going once around a closed cycle of folds (not owned), read cyclically: face k
// shares a fold with face k + 1 and the last with the first. Made from a list it holds at least
// three faces and runs clockwise by the faces' centroids in the flat layout.
class JovFaceLoop
{
public:
    JovFaceLoop() = default;
    // Throws std::invalid_argument "Attempting to create invalid loop" below three faces.
    explicit JovFaceLoop(const std::vector<const JovFace*>& faces);
    virtual ~JovFaceLoop() = default;

    // The same set of faces, whatever the order or repetition.
    bool operator==(const JovFaceLoop& other) const;
    bool operator!=(const JovFaceLoop& other) const { return !(*this == other); }

    unsigned int GetNoFaces() const { return static_cast<unsigned int>(_faces.size()); }
    // Null when index is not below GetNoFaces().
    const JovFace* operator[](const unsigned int& index) const;
    bool HasFace(const JovFace* face) const;
    std::vector<unsigned int> FaceIndexes() const;

    void Reverse();
    // Reverses the loop when its centroid polygon runs counter-clockwise.
    void ArrangeOrientation();
    // The same cycle started n places further on; n from 0 to GetNoFaces() - 1.
    JovFaceLoop GetIncrementedVersion(const int& n) const;
    bool IsValid() const { return _faces.size() >= 3; }

    // The fold joining faces i and j (indexes modulo the length), or null when the loop is
    // empty or they share none.
    JovFold* GetFold(const unsigned int& i, const unsigned int& j) const;
    // Entry k: the first fold of face k leading to face k + 1 (the last to the first), or null.
    std::vector<const JovFold*> ToFoldLoop() const;
    // The only fold of the loop whose segment meets the square of half-side tolerance around
    // point; null when none or several do.
    const JovFold* GetPickedFold(const Point_2& point, const double& tolerance) const;
    // The same fold as GetPickedFold, open to change (a fold rule), as GetFold gives it: the loop
    // holds its faces, not their folds.
    JovFold* PickFold(const Point_2& point, const double& tolerance) const;
    std::string ToString() const;

private:
    std::vector<const JovFace*> _faces;
};
} // namespace JovEntities
