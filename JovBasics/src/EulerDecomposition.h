#pragma once

// One Euler convention for the whole library: the angles of a rotation R = Rx(ax) Ry(ay) Rz(az),
// rotations about fixed axes, z applied first. Reading angles back with DecomposeXYZ and
// rebuilding them gives R again, also at a pitch of +-90 degrees.
namespace JovBasics
{
namespace EulerDecomposition
{
// m[r][c] is row r, column c of the linear part (a rotation, possibly uniformly scaled).
// Angles in radians. When ay is +-pi/2 the turns about x and z share one axis:
// ax is then 0 and az carries the whole turn.
void DecomposeXYZ(const double m[3][3], double& ax, double& ay, double& az);
} // namespace EulerDecomposition
} // namespace JovBasics
