#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace RationalBSpline
{
// Why a definition with a full knot vector (count + degree + 1 values, as DXF and the native
// files give it) and one weight per control point cannot be evaluated, or empty when it can:
// at least degree + 1 points, finite non-decreasing knots, a non-empty domain, finite positive
// weights.
std::string CheckDefinition(std::size_t degree, std::size_t count, const std::vector<double>& knots,
                            const std::vector<double>& weights);

// A B-spline curve of up to three coordinates, rational (weights used) or not. Its knot vector
// is the full one without its first and last values (order + count - 2 knots), which no
// evaluation on the domain reaches.
class Curve
{
public:
    // order = degree + 1 (at least 2), count control points (at least order), dimension 1 to 3.
    Curve(int dimension, bool rational, int order, int count);

    int Dimension() const { return m_dimension; }
    int Order() const { return m_order; }
    int ControlPointCount() const { return m_count; }
    int KnotCount() const { return m_order + m_count - 2; }

    // Index outside the curve: false and nothing set.
    bool SetCV(int i, double x, double y, double z = 0.0);
    bool SetWeight(int i, double w);
    bool SetKnot(int i, double knot);

    // Empty when the curve can be evaluated, else why not.
    std::string Problem() const;
    // The parameter range of the curve; false while Problem is not empty.
    bool GetDomain(double& t0, double& t1) const;
    // The point at t (held to the domain) into point[0 .. dimension - 1]; false while Problem is
    // not empty.
    bool EvPoint(double t, double* point) const;

private:
    int m_dimension;
    bool m_rational;
    int m_order;
    int m_count;
    std::vector<double> m_points;  // m_count x 3
    std::vector<double> m_weights; // m_count
    std::vector<double> m_knots;   // full vector: m_count + m_order, ends copied from their neighbours
};

// A curve built from a full knot vector and one weight per point (x, y pairs), rational.
// The caller checks the definition with CheckDefinition first.
Curve MakePlanarCurve(std::size_t degree, const std::vector<double>& xy, const std::vector<double>& knots,
                      const std::vector<double>& weights);
} // namespace RationalBSpline
