/*
 * Names, lists and loads the language files beside a program file, with one name pattern shared by
 * the naming and the listing. LibraryPath's empty result can go straight to ReadLibrary, which
 * answers it with null.
 */
#include <LanguageFile/LanguageLibraries.h>

#include <algorithm>
#include <string_view>

namespace LanguageLibraries
{
std::filesystem::path LibraryPath(const std::filesystem::path& programFile, const std::string& abbreviation)
{
    if (abbreviation.empty())
        return {};
    std::filesystem::path path = programFile;
    // stem drops an extension of the program file: /opt/bin/JovGEOM with FRA gives
    // /opt/bin/JovGEOMFRA.lang.
    return path.replace_filename(programFile.stem().string() + abbreviation + kExtension);
}

std::vector<std::filesystem::path> FindLibraries(const std::filesystem::path& programFile)
{
    const std::string stem = programFile.stem().string();
    // For Jovalen3D this is 9 + 3 + 5 = 17. Testing the length first keeps the compare at
    // stem.size() + 3 within the name.
    const std::size_t nameLength = stem.size() + 3 + std::string_view(kExtension).size();
    std::vector<std::filesystem::path> files;
    // With an error_code neither opening nor stepping throws; an error ends the loop.
    std::error_code error;
    for (std::filesystem::directory_iterator it(programFile.parent_path(), error), end; !error && it != end;
         it.increment(error))
    {
        const std::string name = it->path().filename().string();
        if (name.size() == nameLength && name.compare(0, stem.size(), stem) == 0 &&
            name.compare(stem.size() + 3, std::string::npos, kExtension) == 0)
            files.push_back(it->path());
    }
    // A directory gives its entries in no fixed order.
    std::sort(files.begin(), files.end());
    return files;
}

std::unique_ptr<LanguageFile> ReadLibrary(const std::filesystem::path& path)
{
    auto library = std::make_unique<LanguageFile>();
    if (path.empty() || !library->Read(path))
        return nullptr;
    return library;
}
} // namespace LanguageLibraries
