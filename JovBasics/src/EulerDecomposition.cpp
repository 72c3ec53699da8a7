#include "EulerDecomposition.h"
#include <JovBasics/AngleMath.h>

#include <cmath>

namespace JovBasics
{
namespace EulerDecomposition
{
namespace
{
// Below this cosine of the pitch (relative to the row length) the x and z angles are no
// longer separable in doubles; the error of either branch is then at most about this much.
const double GIMBAL_LOCK_COSINE = 1e-9;
} // namespace

void DecomposeXYZ(const double m[3][3], double& ax, double& ay, double& az)
{
    // R = Rx(a) Ry(b) Rz(c) has row 0 = (cb cc, -cb sc, sb), column 2 = (sb, -sa cb, ca cb).
    const double cb = std::hypot(m[0][0], m[0][1]);
    const double scale = std::hypot(cb, m[0][2]);
    if (!(cb > GIMBAL_LOCK_COSINE * scale))
    {
        // Rx(a) Ry(+-90) Rz(c) depends on c +- a only: keep a = 0, c from row 1 = (sc, cc, .).
        ax = 0.0;
        ay = std::copysign(JovBasics::AngleMath::kPi / 2, m[0][2]);
        az = std::atan2(m[1][0], m[1][1]);
        return;
    }
    ax = std::atan2(-m[1][2], m[2][2]);
    ay = std::atan2(m[0][2], cb);
    // Undo the x turn and read c from row 1 of Ry(b) Rz(c) = (sc, cc, 0): well conditioned
    // even near the lock, where ax itself is poorly determined.
    const double sa = std::sin(ax);
    const double ca = std::cos(ax);
    az = std::atan2(ca * m[1][0] + sa * m[2][0], ca * m[1][1] + sa * m[2][1]);
}
} // namespace EulerDecomposition
} // namespace JovBasics
