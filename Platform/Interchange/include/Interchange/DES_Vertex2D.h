#pragma once

namespace deslib
{
// A 2D point of a record.
struct DES_Vertex2D
{
    double x = 0.0;
    double y = 0.0;

    DES_Vertex2D() = default;
    DES_Vertex2D(double x_, double y_) : x(x_), y(y_) {}
};
} // namespace deslib
