#pragma once

#include <filesystem>
#include <string_view>

// Where a file the program ships (JovGEOM/data: the PostScript prolog, the default DXF mapping)
// is looked for: beside the running program, where the build and the installation put it. The
// one place to change when shipped data is found elsewhere.
std::filesystem::path ShippedDataFile(std::string_view name);
