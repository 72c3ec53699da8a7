#pragma once

#include <filesystem>
#include <string_view>

// Where a file the program ships (JovGEOM/data: the PostScript prolog, the default DXF mapping)
// is looked for: the suite's data folders in their order (Pathes::FindDataFile); empty when none
// holds it.
std::filesystem::path ShippedDataFile(std::string_view name);
