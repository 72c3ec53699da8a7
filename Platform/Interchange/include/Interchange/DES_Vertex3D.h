/*
 * Holds a 3D point in double precision, the origin unless coordinates are given.
 */
#pragma once

namespace deslib
{
struct DES_Vertex3D
{
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    DES_Vertex3D() = default;
    DES_Vertex3D(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}
};
} // namespace deslib
