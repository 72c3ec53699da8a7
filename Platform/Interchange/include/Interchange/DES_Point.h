/*
 * Adds no data to the shared 2D record, only a distinct type.
 */
#pragma once

#include <Interchange/DES_Entity2D.h>

namespace deslib
{
struct DES_Point : DES_Entity2D
{
};
} // namespace deslib
