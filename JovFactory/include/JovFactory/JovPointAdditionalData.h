#pragma once

#include <JovBasics/eSide.h>

namespace JovEntities
{
// Where a measured point sits on a foldable shape: the face and the board side.
class JovPointAdditionalData
{
public:
    JovPointAdditionalData() = default;
    JovPointAdditionalData(const unsigned int& faceId, const CGAL::eSide& side) : _faceId(faceId), _side(side) {}

    unsigned int& FaceId() { return _faceId; }
    const unsigned int& FaceId() const { return _faceId; }
    CGAL::eSide& Side() { return _side; }
    const CGAL::eSide& Side() const { return _side; }

private:
    unsigned int _faceId = 0;
    CGAL::eSide _side = CGAL::eSide::INTERIOR;
};
} // namespace JovEntities
