/*
 * Works out the angles of folds F12 and F30 of a four-face loop from the angle of the driving fold
 * F01, so that the loop stays closed as it folds. The angle getters first send non-slaves, the
 * master and a loop without F01 to the base rule; otherwise they read F01, run ComputeAngles and
 * let Pick choose. ComputeAngles treats the distances between the folds as the sides of a four-bar
 * linkage.
 */
#include <JovTools/JovFoldRuleEntering.h>
#include <JovBasics/AngleMath.h>

#include <JovFactory/JovFaceLoop.h>
#include <JovFactory/JovFold.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

using JovEntities::JovFold;

namespace JovTools
{
namespace
{
const double PI = JovBasics::AngleMath::kPi;

// atan(numerator / denominator) in degrees; 0 / 0 answers fallback instead of NaN.
double AtanRatioDeg(const double& numerator, const double& denominator, const double& fallback)
{
    // A zero denominator alone needs no test: the division gives an infinity and atan answers 90
    // or -90.
    if (numerator == 0.0 && denominator == 0.0)
        return fallback;
    return std::atan(numerator / denominator) * 180.0 / PI;
}
} // namespace

JovFoldRuleEntering::JovFoldRuleEntering(const JovEntities::JovFaceLoop& loop, JovFold* master)
    : JovFoldRule(loop, master)
{
}

bool JovFoldRuleEntering::IsSlave(const JovFold* fold) const
{
    if (fold == nullptr)
        return false;
    return JovFoldRule::IsSlave(fold) || fold == GetFaceLoop().GetFold(1, 2) || fold == GetFaceLoop().GetFold(3, 0);
}

double JovFoldRuleEntering::Pick(const JovFold* fold, const double& s12, const double& s30) const
{
    // Whatever is not F12 gets s30, so callers must sort out non-slaves and the master first.
    return fold == GetFaceLoop().GetFold(1, 2) ? s12 : s30;
}

double JovFoldRuleEntering::GetAngle(const JovFold* fold, const JovEntities::JovFoldingStrategy* strategy,
                                     const JovEntities::JovEntity3D* entity) const
{
    const JovFold* driving = GetFaceLoop().GetFold(0, 1);
    if (!IsSlave(fold) || fold == GetMasterFold() || driving == nullptr)
        return JovFoldRule::GetAngle(fold, strategy, entity);
    double s12 = 0.0, s30 = 0.0;
    ComputeAngles(driving->GetAngle(strategy, entity, true), s12, s30);
    return Pick(fold, s12, s30);
}

unsigned int JovFoldRuleEntering::GetInterpSize(const JovFold*) const
{
    const JovFold* driving = GetFaceLoop().GetFold(0, 1);
    return driving != nullptr ? driving->GetInterpSize() : 0;
}

std::pair<double, double> JovFoldRuleEntering::GetPairAt(const JovFold* fold, const int& index) const
{
    const JovFold* driving = GetFaceLoop().GetFold(0, 1);
    if (!IsSlave(fold) || fold == GetMasterFold() || driving == nullptr)
        return JovFoldRule::GetPairAt(fold, index);
    const std::pair<double, double> pair = driving->GetInterpPairAt(index);
    double s12 = 0.0, s30 = 0.0;
    ComputeAngles(pair.second, s12, s30);
    // The first value passes unchanged, so slave samples line up one for one with those of F01.
    return {pair.first, Pick(fold, s12, s30)};
}

double JovFoldRuleEntering::GetInterpAngle(const JovFold* fold, const double& time) const
{
    const JovFold* driving = GetFaceLoop().GetFold(0, 1);
    if (!IsSlave(fold) || fold == GetMasterFold() || driving == nullptr)
        return JovFoldRule::GetInterpAngle(fold, time);
    double s12 = 0.0, s30 = 0.0;
    ComputeAngles(driving->GetInterpAngle(time), s12, s30);
    return Pick(fold, s12, s30);
}

JovEntities::JovFoldRule* JovFoldRuleEntering::Clone(const JovEntities::JovFaceLoop& loop, JovFold* master) const
{
    return new JovFoldRuleEntering(loop, master);
}

bool JovFoldRuleEntering::nearlyEqual(double p, double q)
{
    // Settles two zeros before the ratio becomes 0 / 0. The ratio is taken against the sum: 100
    // and 101 pass (1 / 201), 100 and 103 do not (3 / 203).
    if (p * q >= 0.0 && std::fabs(p + q) < 1e-6)
        return true;
    return std::fabs(p - q) / std::fabs(p + q) < 0.01;
}

void JovFoldRuleEntering::ComputeAngles(const double& a, double& s12, double& s30) const
{
    const JovEntities::JovFaceLoop& loop = GetFaceLoop();
    const JovFold* f01 = loop.GetFold(0, 1);
    const JovFold* f12 = loop.GetFold(1, 2);
    const JovFold* f23 = loop.GetFold(2, 3);
    const JovFold* f30 = loop.GetFold(3, 0);
    if (f01 == nullptr || f12 == nullptr || f23 == nullptr || f30 == nullptr)
        throw std::runtime_error("JovFoldRuleEntering::ComputeAngles() -> One fold could not be retrieved...");
    const double dA = JovFold::Distance(f01, f12);
    const double dB = JovFold::Distance(f12, f23);
    const double dC = JovFold::Distance(f23, f30);
    const double dD = JovFold::Distance(f01, f30);
    const double th = a * PI / 180.0;
    const double k = 180.0 / PI;

    // Sides equal in pairs make a kite. F23 is then F01 mirrored across the line F12-F30 or, in
    // the other mode, F01 itself, hence the zeros. With dB = 30, dC = 40, a = 90: s12 = 106.3, s30
    // = 73.7.
    if (nearlyEqual(dA, dB) && nearlyEqual(dD, dC))
    {
        if (_mode == 0)
        {
            // 0 / 0 only at a half turn with dB = dC, where both formulas tend to a.
            s12 = 2.0 * AtanRatioDeg(std::sin(th) * dC, std::cos(th) * dC + dB, a / 2.0);
            s30 = 2.0 * AtanRatioDeg(std::sin(th) * dB, std::cos(th) * dB + dC, a / 2.0);
        }
        else
            s12 = s30 = 0.0;
        return;
    }

    // F12 is the origin, F01 lies at (dA, 0) and F30 at (X, Y). F23 is where the circle of radius
    // dB round F12 meets that of radius dC round F30, which leaves a quadratic in x. For dA = 40,
    // dB = 30, dC = 40, dD = 30, a = 90 the candidates are (0, 30) and (28.8, -8.4); mode 0 takes
    // the first and both angles are 90.
    const double X = std::cos(th) * dD + dA;
    const double Y = std::sin(th) * dD;
    const double h1 = 2.0 * X;
    const double h2 = 2.0 * Y;
    const double K = X * X + Y * Y - dC * dC + dB * dB;
    const double d = 2.0 * h1 * K;
    const double f = h1 * h1 + h2 * h2;
    // Rounding, or circles that do not meet, can make the discriminant negative; 0 keeps NaN out.
    const double g = std::sqrt(std::max(0.0, d * d - 4.0 * f * (K * K - h2 * h2 * dB * dB)));
    // f is 0 only when F30 folds onto F12 (a half turn with dD = dA): both candidates at F12.
    const double x1 = f > 0.0 ? (d - g) / (2.0 * f) : 0.0;
    const double x2 = f > 0.0 ? (d + g) / (2.0 * f) : 0.0;
    double y1 = 0.0, y2 = 0.0;
    // y needs a division by h2, so it stays 0 when F30 is almost on the line F12-F01, as in a flat
    // loop.
    if (std::fabs(h2) >= 0.001)
    {
        y1 = (K - h1 * x1) / h2;
        y2 = (K - h1 * x2) / h2;
    }
    const double x = _mode == 0 ? x1 : x2;
    const double y = _mode == 0 ? y1 : y2;
    // A wedge panel of no width puts F23 on F12 or F30: the angle there is taken as 0.
    s12 = AtanRatioDeg(y, x, 0.0);
    const double ux = dA - X, uy = -Y;
    const double wx = x - X, wy = y - Y;
    const double lengths = std::sqrt(ux * ux + uy * uy) * std::sqrt(wx * wx + wy * wy);
    // The unsigned angle at F30 between F01 and F23; the clamp keeps a cosine rounded past 1 from
    // giving NaN.
    s30 = lengths > 0.0 ? k * std::acos(std::clamp((ux * wx + uy * wy) / lengths, -1.0, 1.0)) : 0.0;
}
} // namespace JovTools
