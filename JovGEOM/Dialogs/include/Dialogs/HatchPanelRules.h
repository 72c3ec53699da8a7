#pragma once

#include <Compound/HatchTypes.h>

#include <cstdint>
#include <functional>
#include <string>

class CBdd;
class CSuperBase;

// The rules of the hatch panel and of the named-hatch dialog that need no widgets.

// The longest name of a named hatch type, in characters.
constexpr int32_t MaxHatchTypeNameLength = 20;

// The index of the last named type whose angle, spacing and line type equal these exactly (the
// hatch kind is not compared); 0 when none does, -1 for an empty table.
int32_t MatchingHatchType(const HatchTypeTable& table, float angle, float spacing, int32_t lineType);

// A name the table can keep: not empty, at most 20 characters, and without the ";" that
// separates the fields of the stored entry.
bool IsValidHatchTypeName(const std::string& name);

// Removes entry index when the table keeps at least one other: false otherwise.
bool RemoveHatchType(HatchTypeTable& table, int32_t index);

// Every hatch of the drawing that is not erased and whose angle, spacing, kind and line type
// equal old's exactly takes now's. draw (may be empty) is called with each such hatch in draw
// mode 3 before the change and in mode 0 after it. The number of hatches changed.
int32_t UpdateHatchesOfType(CSuperBase& database, const StructHatchType& old, const StructHatchType& now,
                            const std::function<void(CBdd&, int32_t)>& draw);
