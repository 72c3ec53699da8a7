#pragma once

#include <JovBasics/eSide.h>

namespace JovEntities
{
// Where a picked point sits on a shape: the face of a foldable shape and the board side; -1
// when not given.
class JovPointAdditionalData
{
public:
    JovPointAdditionalData(const int& faceId = -1, const int& subId = -1,
                           const CGAL::eSide& side = static_cast<CGAL::eSide>(-1))
        : _subId(subId), _faceId(faceId), _side(side)
    {
    }

    const int& FaceId() const { return _faceId; }
    const CGAL::eSide& Side() const { return _side; }

private:
    int _subId;
    int _faceId;
    CGAL::eSide _side;
};
} // namespace JovEntities
