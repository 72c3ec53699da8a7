#include <Output/ShippedData.h>

#include <Shell/CLanguageLibrary.h>

std::filesystem::path ShippedDataFile(std::string_view name)
{
    return CLanguageLibrary::RunningProgramFile().parent_path() / std::string(name);
}
