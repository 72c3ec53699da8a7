#pragma once

// The scipy-made table of random rotations in JovBasics/tests/data/rotations.csv (made by
// make_rotations.py beside it), shared by the tests of the rotation and placement classes.
#include <array>
#include <fstream>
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
} // namespace RotationFixture
