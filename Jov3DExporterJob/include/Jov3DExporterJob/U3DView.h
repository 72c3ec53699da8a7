#pragma once

#include <array>
#include <string>

namespace Jov3DExporter
{
// One view of a PDF 3D annotation.
class U3DView
{
public:
    U3DView() = default;
    U3DView(const U3DView&) = default;
    U3DView& operator=(const U3DView&) = default;
    virtual ~U3DView() = default;

    std::string name;
    std::string lightingScheme;
    // The camera matrix of a saved point of view, as JovEntities::JovLookPosition::GetMatrix12 gives it.
    std::array<float, 12> matrix{};
    // Red, green, blue, each 0 to 1.
    std::array<float, 3> backgroundColor{};
    // Distance to the centre of orbit.
    float centerOfOrbit = 0.0f;
};
} // namespace Jov3DExporter
