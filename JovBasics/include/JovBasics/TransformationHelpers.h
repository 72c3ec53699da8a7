#pragma once

#include <JovBasics/JovKernel.h>

#include <vector>

namespace JovBasics
{
// Builds and takes apart the affine transformations that place solids, folds and faces.
// Euler angles are degrees about the fixed x, y and z axes, combined as Rx * Ry * Rz (z applied
// first); every function here reads and writes that one convention.
class TransformationHelpers
{
public:
    // o + R (p - o); the axis is used as given and must be of unit length for a rotation.
    static Aff_transformation_3 ComputeAngleAxisRotationRad(const double& angle, const Vector_3& axis,
                                                            const Point_3& centre);
    static Aff_transformation_3 ComputeAngleAxisRotationDeg(const double& angle, const Vector_3& axis,
                                                            const Point_3& centre);
    // T(position) * Rx(angles.x) * Ry(angles.y) * Rz(angles.z).
    static Aff_transformation_3 EulerAnglesToTransformation(const Point_3& position, const Vector_3& angles);
    // Rx(-angles.x) * Ry(-angles.y) * Rz(-angles.z) * T(position).
    static Aff_transformation_3 EulerAnglesToTransformationOffset(const Point_3& position, const Vector_3& angles);
    // The inverse of EulerAnglesToTransformation: rebuilding from the angles read gives the same
    // rotation. At a pitch of +-90 degrees the angle about x is 0 and z carries the turn.
    static void TransformationToEulerAngles(const Aff_transformation_3& transformation, Point_3& position,
                                            Vector_3& angles);
    // Applies one increment (x before y before z) in the solid's own axes and reads the angles
    // back, keeping the pitch on the side nearer its old value and away from +-90 by one degree.
    static void IncrementGlobalRotation(double& rx, double& ry, double& rz, const double& dx, const double& dy,
                                        const double& dz);
    // Each segment mapped by the inverse of T, z dropped; appended to out.
    static void transformSetOfSegments(const std::vector<Segment_3>& segments, const Aff_transformation_3& T,
                                       std::vector<Segment_2>& out);
    // Column-major, element (r, k) at index 4 k + r.
    static void ComputeGLMatrix(const Aff_transformation_3& T, double* out);
    static Aff_transformation_3 GetTransformationFromArray(const float* values);
    // Flattens geometry along lightDir onto the plane normal . X = offset; column after column.
    static void ComputeShadowProjectionMatrix(const Vector_3& planeNormal, const double& planeOffset,
                                              const Vector_3& lightDir, float out[4][4]);
    // The shortest rotation that turns the direction of u onto that of v; a half turn about an
    // axis perpendicular to u when they are opposite; the identity for a zero vector.
    static Aff_transformation_3 FromTo(const Vector_3& u, const Vector_3& v);
};
} // namespace JovBasics
