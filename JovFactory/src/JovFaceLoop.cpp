/*
 * Keeps a ring of at least three faces and finds the folds between neighbours. The constructor
 * orders the ring by face centroids; the fold lookups then pair face k with face k + 1, the last
 * face being followed by the first. Faces are held as raw pointers and dereferenced without a null
 * check, so they must outlive the loop.
 */
#include <JovFactory/JovFaceLoop.h>

#include <JovFactory/JovFace.h>
#include <JovFactory/JovFold.h>

#include <JovBasics/SegmentHelpers.h>

#include <algorithm>
#include <stdexcept>

namespace JovEntities
{
JovFaceLoop::JovFaceLoop(const std::vector<const JovFace*>& faces) : _faces(faces)
{
    if (_faces.size() < 3)
        throw std::invalid_argument("Attempting to create invalid loop");
    ArrangeOrientation();
}

// Compares membership by pointer; order, starting face and repeats do not count, so {a, b, c}
// equals {c, b, a}. Both directions are tested because one loop may hold just part of the other.
bool JovFaceLoop::operator==(const JovFaceLoop& other) const
{
    for (const JovFace* face : _faces)
        if (!other.HasFace(face))
            return false;
    for (const JovFace* face : other._faces)
        if (!HasFace(face))
            return false;
    return true;
}

const JovFace* JovFaceLoop::operator[](const unsigned int& index) const
{
    return index < _faces.size() ? _faces[index] : nullptr;
}

bool JovFaceLoop::HasFace(const JovFace* face) const
{
    return std::find(_faces.begin(), _faces.end(), face) != _faces.end();
}

std::vector<unsigned int> JovFaceLoop::FaceIndexes() const
{
    std::vector<unsigned int> ids;
    ids.reserve(_faces.size());
    for (const JovFace* face : _faces)
        ids.push_back(face->GetId());
    return ids;
}

void JovFaceLoop::Reverse() { std::reverse(_faces.begin(), _faces.end()); }

void JovFaceLoop::ArrangeOrientation()
{
    if (_faces.empty())
        return;
    std::vector<Point_2> centroids;
    centroids.reserve(_faces.size());
    for (const JovFace* face : _faces)
        centroids.push_back(face->GetCentroid());
    double area = 0.0;
    for (std::size_t k = 0; k < centroids.size(); ++k)
    {
        // Adding the size before subtracting 1 keeps the unsigned index from wrapping below zero:
        // with 4 centroids, k = 0 gives 3.
        const Point_2& previous = centroids[(k + centroids.size() - 1) % centroids.size()];
        area += previous.x() * centroids[k].y() - previous.y() * centroids[k].x();
    }
    // The sum is twice the signed area, positive for counter-clockwise centroids: (0,0), (1,0),
    // (1,1) gives 1 and is reversed. The ring thus ends up clockwise; a zero area leaves the order
    // alone.
    if (area > 0.0)
        Reverse();
}

// Starts the ring n faces later: with 4 faces, n = 1 gives 1, 2, 3, 0. n must lie between 0 and
// the face count, since the index is wrapped just once. The constructor arranges the result again,
// so an earlier Reverse() does not carry over.
JovFaceLoop JovFaceLoop::GetIncrementedVersion(const int& n) const
{
    const int count = static_cast<int>(_faces.size());
    std::vector<const JovFace*> rotated;
    rotated.reserve(_faces.size());
    for (int k = 0; k < count; ++k)
        rotated.push_back(k + n < count ? _faces[k + n] : _faces[k + n - count]);
    return JovFaceLoop(rotated);
}

JovFold* JovFaceLoop::GetFold(const unsigned int& i, const unsigned int& j) const
{
    if (_faces.empty())
        return nullptr;
    return JovFace::GetFoldFromFaces(_faces[i % _faces.size()], _faces[j % _faces.size()]);
}

// Entry k is the fold from face k to face k + 1, or null where the two share none, so the result
// stays aligned with the faces.
std::vector<const JovFold*> JovFaceLoop::ToFoldLoop() const
{
    std::vector<const JovFold*> folds;
    folds.reserve(_faces.size());
    for (std::size_t k = 0; k < _faces.size(); ++k)
    {
        const JovFace* next = _faces[(k + 1) % _faces.size()];
        const JovFold* found = nullptr;
        for (const JovFold* fold : _faces[k]->GetFolds())
            if (fold->GetOtherFace(_faces[k]) == next)
            {
                found = fold;
                break;
            }
        folds.push_back(found);
    }
    return folds;
}

const JovFold* JovFaceLoop::GetPickedFold(const Point_2& point, const double& tolerance) const
{
    return PickFold(point, tolerance);
}

JovFold* JovFaceLoop::PickFold(const Point_2& point, const double& tolerance) const
{
    // The folds of ToFoldLoop, face k to face k + 1, reached through the faces that own them.
    JovFold* picked = nullptr;
    for (unsigned int k = 0; k < GetNoFaces(); ++k)
    {
        JovFold* fold = GetFold(k, k + 1);
        if (fold == nullptr ||
            !JovBasics::SegmentHelpers::SegmentSquareIntersection(fold->ToSegment(), point, tolerance))
            continue;
        // A second hit makes the pick ambiguous, so the answer is null, the same as for no hit.
        if (picked != nullptr)
            return nullptr;
        picked = fold;
    }
    return picked;
}

std::string JovFaceLoop::ToString() const
{
    std::string text = "{ ";
    for (const JovFace* face : _faces)
        text += std::to_string(face->GetId()) + " ";
    return text + "}";
}
} // namespace JovEntities
