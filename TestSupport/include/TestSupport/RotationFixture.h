#pragma once

// The scipy-made table of random rotations in JovBasics/tests/data/rotations.csv (made by
// make_rotations.py beside it), shared by the tests of the rotation and placement classes.
#include <JovBasics/JovKernel.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace RotationFixture
{
struct Row
{
    std::array<double, 4> q;     // w, x, y, z
    std::array<double, 9> m;     // rotation matrix, row after row
    std::array<double, 3> euler; // degrees, R = Rx Ry Rz
    std::array<double, 4> q2;
    double t;
    std::array<double, 4> slerp;
};

inline std::vector<Row> Load(const std::string& path)
{
    std::vector<Row> rows;
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line))
    {
        std::vector<double> v;
        std::stringstream ss(line);
        ss.imbue(std::locale::classic());
        std::string cell;
        while (std::getline(ss, cell, ','))
            v.push_back(std::stod(cell));
        if (v.size() != 25)
            continue;
        Row r;
        size_t k = 0;
        for (double& e : r.q)
            e = v[k++];
        for (double& e : r.m)
            e = v[k++];
        for (double& e : r.euler)
            e = v[k++];
        for (double& e : r.q2)
            e = v[k++];
        r.t = v[k++];
        for (double& e : r.slerp)
            e = v[k++];
        rows.push_back(r);
    }
    return rows;
}
// Random Euler angles in degrees (pitch b within +-90), one draw in ten with the pitch exactly at
// +90, one at -90 and one a hair off the lock, where the other two angles share one axis.
struct EulerSample
{
    double a, b, c;
    bool locked;
};

class RandomEulerAngles
{
public:
    explicit RandomEulerAngles(unsigned seed) : _rng(seed), _angle(-180.0, 180.0), _kind(0, 9) {}
    EulerSample Next()
    {
        EulerSample s{_angle(_rng), _angle(_rng) / 2.0, _angle(_rng), false};
        const int k = _kind(_rng);
        if (k < 2)
        {
            s.b = (k == 0) ? 90.0 : -90.0;
            s.locked = true;
        }
        else if (k == 2)
        {
            s.b = (s.b < 0 ? -90.0 : 90.0) - s.b * 1e-9;
        }
        return s;
    }
    double Angle() { return _angle(_rng); }

private:
    std::mt19937 _rng;
    std::uniform_real_distribution<double> _angle;
    std::uniform_int_distribution<int> _kind;
};

// The largest difference between the 3 x 4 matrices of two transformations.
inline double MaxDifference(const Aff_transformation_3& a, const Aff_transformation_3& b)
{
    double d = 0.0;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j)
            d = std::max(d, std::fabs(a.cartesian(i, j) - b.cartesian(i, j)));
    return d;
}
} // namespace RotationFixture
