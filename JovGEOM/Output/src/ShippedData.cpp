/*
 * Resolves the name of a shipped data file to the path that Pathes::FindDataFile returns.
 */
#include <Output/ShippedData.h>

#include <Services/Pathes.h>

std::filesystem::path ShippedDataFile(std::string_view name)
{
    return Pathes::FindDataFile(name);
}
