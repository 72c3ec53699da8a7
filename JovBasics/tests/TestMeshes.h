#pragma once

// Closed triangle meshes made in code, for the intersection tests and benchmarks.

#include <JovBasics/JovKernel.h>
#include <JovBasics/AngleMath.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace JovBasicsTest
{
struct IndexedMesh
{
    std::vector<std::array<double, 3>> points;
    std::vector<std::array<std::uint32_t, 3>> faces;

    std::vector<Triangle_3> Triangles() const
    {
        std::vector<Triangle_3> out;
        out.reserve(faces.size());
        for (const auto& f : faces)
            out.emplace_back(P(f[0]), P(f[1]), P(f[2]));
        return out;
    }
    Point_3 P(std::uint32_t i) const { return Point_3(points[i][0], points[i][1], points[i][2]); }
};

// A closed latitude-longitude sphere of 2 * rings * (sectors - 1) triangles, outward facing.
// Each point's radius is scaled by a random factor in [1 - jitter, 1 + jitter].
inline IndexedMesh MakeSphere(const std::array<double, 3>& centre, double radius, unsigned rings, unsigned sectors,
                              double jitter = 0.0, unsigned seed = 1)
{
    const double pi = JovBasics::AngleMath::kPi;
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> scale(1.0 - jitter, 1.0 + jitter);
    IndexedMesh m;
    auto add = [&](double theta, double phi) {
        const double r = radius * scale(rng);
        m.points.push_back({centre[0] + r * std::sin(theta) * std::cos(phi),
                            centre[1] + r * std::sin(theta) * std::sin(phi), centre[2] + r * std::cos(theta)});
    };
    add(0, 0); // north pole: 0
    for (unsigned i = 1; i < sectors; ++i)
        for (unsigned j = 0; j < rings; ++j)
            add(pi * i / sectors, 2 * pi * j / rings);
    add(pi, 0); // south pole
    const std::uint32_t south = static_cast<std::uint32_t>(m.points.size() - 1);
    auto ring = [&](unsigned i, unsigned j) { return static_cast<std::uint32_t>(1 + (i - 1) * rings + j % rings); };
    for (unsigned j = 0; j < rings; ++j)
    {
        m.faces.push_back({0, ring(1, j), ring(1, j + 1)});
        m.faces.push_back({south, ring(sectors - 1, j + 1), ring(sectors - 1, j)});
    }
    for (unsigned i = 1; i + 1 < sectors; ++i)
        for (unsigned j = 0; j < rings; ++j)
        {
            m.faces.push_back({ring(i, j), ring(i + 1, j), ring(i + 1, j + 1)});
            m.faces.push_back({ring(i, j), ring(i + 1, j + 1), ring(i, j + 1)});
        }
    return m;
}

// The closed box [lo, hi] as 12 triangles, outward facing.
inline IndexedMesh MakeBox(const std::array<double, 3>& lo, const std::array<double, 3>& hi)
{
    IndexedMesh m;
    for (int k = 0; k < 8; ++k)
        m.points.push_back({(k & 1) ? hi[0] : lo[0], (k & 2) ? hi[1] : lo[1], (k & 4) ? hi[2] : lo[2]});
    const std::uint32_t quads[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                       {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    for (const auto& q : quads)
    {
        m.faces.push_back({q[0], q[1], q[2]});
        m.faces.push_back({q[0], q[2], q[3]});
    }
    return m;
}
} // namespace JovBasicsTest
