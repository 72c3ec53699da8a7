#pragma once

namespace deslib
{
// A point of a face loop with the flag that tells whether the edge it starts is a fold.
struct DES_Vertex2DT
{
    double x = 0.0;
    double y = 0.0;
    bool fold = false;

    DES_Vertex2DT() = default;
    DES_Vertex2DT(double x_, double y_, bool fold_) : x(x_), y(y_), fold(fold_) {}
};
} // namespace deslib
