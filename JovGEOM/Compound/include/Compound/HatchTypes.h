#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A named preset of the values that make a hatch.
struct StructHatchType
{
    std::string name;
    float angle = 0.0f;   // degrees
    float spacing = 0.0f; // the device-relative spacing of the hatch entity
    int32_t style = 0;
    // An entry that names no line type keeps the line type new hatches get at start-up.
    int32_t lineType = 8;
};

using HatchTypeTable = std::vector<StructHatchType>;

// The values the hatch tools use for a new hatch: the program's current hatch type, which
// ResetProgramContext sets back to these.
struct HatchSettings
{
    float spacing = 5.0f;
    float angle = 45.0f;
    int32_t style = 1;
    int32_t lineType = 8;
};
HatchSettings& CurrentHatchSettings();

// The table of section "Hachures" of the named INI file, or of the program's profile when the
// name is empty: "Nb Hachure Types" entries "Hachure type 1" ... (an absent one gives a new
// type; at most 1000), or one type "Default" of the current settings when the count is below 1.
HatchTypeTable LoadHatchTypes(const std::string& fileName);
// Writes the count and every entry; false when the file refused a value.
bool SaveHatchTypes(const HatchTypeTable& table, const std::string& fileName);
// Fills type from one entry's text "name;angle;spacing;style;line type": empty fields are
// skipped, missing ones leave the type's values, further ones are ignored.
void ParseHatchType(const std::string& value, StructHatchType& type);
// Loads the table and takes the current settings from its first entry, as the program does at
// start-up.
HatchTypeTable LoadHatchTypesAtStartUp(const std::string& fileName);
