#pragma once

#include <utility>
#include <vector>

namespace JovBasics
{
// A bending law: the cross-section y = F(x) of a face bent along a curved fold, x along the
// flat face from the fold's start. Angles are degrees at every operation. A point (x, y) is
// below the curve when F(x) > y. Laws are never deleted through this base.
class BendingFunction
{
public:
    static const double _pi;
    static double pi() { return _pi; }

    virtual void Initialize(const double& length) const;
    virtual double F(const double& x) const = 0;
    virtual double dF(const double& x) const = 0;
    virtual double ddF(const double& x) const = 0;
    // Slope of the tangent, in (-90, 90).
    virtual double SlopeDeg(const double& x) const;
    // Left rectangle rule over 100 steps; negative when x1 < x0.
    virtual double ArcLength(const double& x0, const double& x1) const;
    // Infinite where ddF is 0.
    virtual double Radius(const double& x) const;
    // The point at distance r from (x0, y0) in the direction angleDeg.
    virtual void Point1(const double& x0, const double& y0, const double& r, const double& angleDeg, double& x,
                        double& y) const;
    // The direction in [angleLo, angleHi] in which the circle of radius r around (x0, y0)
    // meets the curve, to 0.001 in height. False when the bracket does not straddle the curve
    // or when it does not close within the halving limit (NaN input).
    virtual bool SearchAngleByDichotomy(const double& x0, const double& y0, const double& r, const double& angleLo,
                                        const double& angleHi, double& angle) const;
    // Where the ray from (x0, y0) in the direction angleDeg meets the curve, its distance
    // searched in [rLo, rHi] to 0.0001; the outputs hold the last point computed. False only
    // when the range never closes (NaN input).
    virtual bool SearchXYByDichotomy(const double& x0, const double& y0, const double& angleDeg, const double& rLo,
                                     const double& rHi, double& x, double& y) const;
    // Initialises the law for length, then appends the directions of chords of length
    // length / (count - 1) laid along the curve from the origin: the first absolute, the
    // others the turn from the chord before.
    virtual void BuildAngleVector(const double& length, const unsigned int& count, std::vector<double>& angles) const;
    // Appends the origin and up to count points at chord distance length / count from each
    // other, with the absolute chord directions.
    virtual void BuildEvenlySpacedPointSet(const double& length, const unsigned int& count,
                                           std::vector<std::pair<double, double>>& points,
                                           std::vector<double>& angles) const;
    // Appends points whose chords turn by angleStep each, until their summed length reaches
    // length.
    virtual void BuildConstantAnglePointSet(const double& length, const double& angleStep,
                                            std::vector<std::pair<double, double>>& points,
                                            std::vector<double>& angles) const;

protected:
    BendingFunction() = default;
    BendingFunction(const BendingFunction&) = default;
    BendingFunction(BendingFunction&&) = default;
    BendingFunction& operator=(const BendingFunction&) = default;
    BendingFunction& operator=(BendingFunction&&) = default;
    ~BendingFunction() = default;

    bool IsBelow(const double& x, const double& y) const { return F(x) > y; }
};
} // namespace JovBasics
