/*
 * Describes a solid made by turning a 2D profile about an axis, through a full turn unless the
 * angle is set.
 */
#pragma once

#include <Interchange/DES_Material.h>
#include <Interchange/DES_Position.h>
#include <Interchange/DES_ProfileSegment.h>

#include <cstdint>
#include <string>
#include <vector>

namespace deslib
{
struct DES_ShapeRevolution
{
    uint32_t id = 0;
    std::string name;
    DES_Material material;
    double axisPoint[2] = {};
    int32_t axisDirection = 0;
    std::vector<DES_ProfileSegment> segments;
    double angle = 360.0;
    // Unsigned, unlike the signed steps of an extrusion.
    uint32_t steps = 0;
    DES_Position offset;
};
} // namespace deslib
