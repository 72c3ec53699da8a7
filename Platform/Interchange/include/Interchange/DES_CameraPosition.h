#pragma once

namespace deslib
{
// A point of view: centre, width and rotation quaternion (x, y, z, w; w last).
struct DES_CameraPosition
{
    float centreX = 0.0f;
    float centreY = 0.0f;
    float width = 0.0f;
    float rotation[4] = {0.0f, 0.0f, 0.0f, 1.0f};
};
} // namespace deslib
