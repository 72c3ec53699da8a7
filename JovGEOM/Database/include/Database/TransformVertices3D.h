#pragma once

#include <cstdint>

class CListNoeud;

// Moves every node of nodes through matrix (16 values, row by row, a point as a row vector with
// the translation in the fourth row; the fourth column unused, no homogeneous division), in
// double precision; names and order stay. Always 1.
int32_t TransformVertices3D(const double* matrix, CListNoeud* nodes);
