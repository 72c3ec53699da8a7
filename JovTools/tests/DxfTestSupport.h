#pragma once

#include <JovBasics/JovKernel.h>

#include <map>
#include <string>
#include <vector>

namespace JovEntities
{
class JovFactory;
}

namespace DxfTest
{
// One drawn curve as the tests compare it: LINE (x1 y1 x2 y2), ARC (cx cy r start end) or SPLINE
// (degree, point count, points, knot count, knots), with its layer and, for our side, its pen.
struct Curve
{
    std::string kind;
    std::string layer;
    std::vector<double> values;
    int pen = 0;
};

// The curves ezdxf wrote as expected by dxf_peer.py.
std::vector<Curve> ReadExpected(const std::string& path);
// The document's flat drawing with every block reference replaced by its placed copies.
std::vector<Curve> Flatten(const JovEntities::JovFactory& document);
// Empty when each expected curve (scaled by scale) has one counterpart in actual; else what is
// missing or left over.
std::string Compare(const std::vector<Curve>& expected, const std::vector<Curve>& actual, const double& scale);
// Points along a curve, in order, fine enough for lengths and extents within 0.001 mm.
// samples: points per arc and per spline knot span.
std::vector<Point_2> Trace(const Curve& curve, const unsigned int& samples = 2000);
// Empty when the curves match a summary of dxf_cases.py within tolerance: length and extent per
// layer, and, when penOfColour is given, the length per pen (each colour mapped to its pen, 1 when
// unlisted); else what differs.
std::string CompareSummary(const std::string& path, const std::vector<Curve>& actual, const double& tolerance,
                           const std::map<int, int>* penOfColour = nullptr);
// The length of everything the document draws (JovFactory::Draw: segments, and arcs by their
// sweep), block references through their blocks' own drawing.
double DrawnLength(JovEntities::JovFactory& document);
// The length of the curves, each traced.
double CurvesLength(const std::vector<Curve>& curves);
// The total length over the layers of a summary of dxf_cases.py.
double SummaryLength(const std::string& path);
// Runs dxf_peer.py with the arguments; its exit status.
int RunPeer(const std::vector<std::string>& arguments);
} // namespace DxfTest
