#pragma once

namespace JovBasics
{
// The three vertex indices of a mesh triangle (2D and 3D meshes).
struct Tri_
{
    Tri_() = default;
    Tri_(const unsigned int& first, const unsigned int& second, const unsigned int& third)
        : first(first), second(second), third(third)
    {
    }

    unsigned int first = 0;
    unsigned int second = 0;
    unsigned int third = 0;
};
} // namespace JovBasics
