#pragma once

#include <JovFactory/JovPositionBase.h>

#include <cstdint>

namespace JovEntities
{
// A solid's placement at one animation step, with its visibility and fold status.
class JovPosition : public JovPositionBase
{
public:
    // Any value other than HIDDEN counts as visible (files may hold others).
    enum eVisibilityStatus : int32_t
    {
        HIDDEN = 0,
        VISIBLE = 1
    };

    static const JovPosition NULL_POSITION;

    JovPosition();
    JovPosition(const JovPosition& other);
    JovPosition(const Point_3& point, const _3dmath::unitquaternion& quaternion, eVisibilityStatus visibility,
                double foldStatus);
    JovPosition(const Point_3& point, const Vector_3& angles, eVisibilityStatus visibility, double foldStatus);
    JovPosition& operator=(const JovPosition& other);

    static JovPosition FromTransformation(const Aff_transformation_3& T, double foldStatus);

    const double& GetFoldStatus() const { return _foldStatus; }
    void SetFoldStatus(const double& foldStatus) { _foldStatus = foldStatus; }
    const eVisibilityStatus& GetVisibilityStatus() const { return _visibilityStatus; }
    void SetVisibilityStatus(const eVisibilityStatus& status) { _visibilityStatus = status; }
    bool IsVisible() const { return _visibilityStatus != HIDDEN; }

    // Points within 0.001 of each other, quaternions, fold statuses and visibilities equal.
    bool operator==(const JovPosition& other) const;
    bool operator!=(const JovPosition& other) const;

    // Point and fold status linear, orientation by slerp, visibility of a; t is not clamped.
    static JovPosition interpolate(const JovPosition& a, const JovPosition& b, double t);

protected:
    eVisibilityStatus _visibilityStatus;
    double _foldStatus;
};
} // namespace JovEntities
