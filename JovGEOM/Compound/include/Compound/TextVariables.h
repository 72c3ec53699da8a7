#pragma once

#include <Database/TextVariableContext.h>

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

// The user and company names of the program's profile into context.
void LoadTextVariableNames(TextVariableContext& context);

// The clock the date and time variables read: the local time by default; tests install a fixed
// one. Null goes back to the local time.
using TextVariableClock = std::tm (*)();
void SetTextVariableClock(TextVariableClock clock);

// Replaces the variables of text in place, marker by marker in a fixed order: the drawing's
// sheet format, counts, extents and line lengths (computed at most once per call), dimension
// references "%name%", the scale, the file name, date, time, user, company and application, and
// arithmetic expressions "&(...)&". A value inserted is not searched again for its own marker; a
// variable whose value cannot be formed disappears.
void SubstituteTextVariables(std::string& text, const TextVariableContext& context);

// The value of the first visible dimension (type codes 20 to 26) of the current drawing that
// carries a user text shown unchanged equal to "%" + name + "%" (case ignored): 1 with value,
// or 0 when none does or name is empty.
int32_t LookupDimensionValue(std::string_view name, float& value);
// The run-long dimension text the substitution compares with, empty at start-up
// (LookupDimensionValue takes its name as an argument and does not read it).
std::string& DimensionTextUnderTest();
