#pragma once

namespace deslib
{
// The container header: the view window and the optional two 4x4 view matrices (row by row).
struct DES_Header
{
    float xmin = -100.0f;
    float ymin = -100.0f;
    float xmax = 100.0f;
    float ymax = 100.0f;
    bool hasTransforms = false;
    double viewMatrix[16] = {};
    double secondMatrix[16] = {};
};
} // namespace deslib
