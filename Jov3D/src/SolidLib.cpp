#include <Jov3D/SolidLib.h>

#include <JovMFCUtilities/CPath.h>
#include <Journal/CGlobalLog.h>

#include <pugixml.hpp>

#include <cctype>
#include <charconv>
#include <cmath>
#include <exception>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace SolidLib
{
namespace
{
const char* const kLoadFunction = "SolidLib::SolidLibrary::Load";

// Written by Load, read by every item: main thread only.
std::filesystem::path& LibraryFolder()
{
    static std::filesystem::path folder;
    return folder;
}

// File names in the library are Windows text; they are taken as written, so that nothing in
// the file expands the environment or folds "..".
std::filesystem::path InLibrary(const std::string& file)
{
    if (file.empty())
        return LibraryFolder();
    return LibraryFolder() / nsPath::CPath::FromStoredText(file).ToNative();
}

bool IsRegularFile(const std::string& path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(std::filesystem::path(path), error);
}

// A decimal number in the C locale whatever the program's locale; 0 when the text is none.
double ReadDecimal(const char* text)
{
    std::string_view view(text);
    while (!view.empty() && std::isspace(static_cast<unsigned char>(view.front())))
        view.remove_prefix(1);
    if (!view.empty() && view.front() == '+')
        view.remove_prefix(1);
    double value = 0.0;
    const auto result = std::from_chars(view.data(), view.data() + view.size(), value);
    if (result.ec != std::errc() || !std::isfinite(value))
        return 0.0;
    return value;
}

SolidLibItem ReadItem(const pugi::xml_node& solid)
{
    int32_t index = solid.attribute("forcedDimIndex").as_int(-1);
    const double size = ReadDecimal(solid.attribute("forcedDim").as_string("0"));
    // A size that is not positive would flatten the asset, and an axis beyond the three would
    // reach past the asset's dimensions: both mean that nothing is imposed.
    if (!(size > 0.0) || index < 0 || index > 2)
        index = -1;
    return SolidLibItem(solid.attribute("name").as_string(), solid.attribute("imageFile").as_string(),
                        solid.attribute("assetFile").as_string(), index, size);
}
} // namespace

SolidLibItem::SolidLibItem(const std::string& name, const std::string& imageFile, const std::string& assetFile,
                           int32_t forcedDimIndex, double forcedDim)
    : _name(name), _imageFile(imageFile), _assetFile(assetFile), _forcedDimIndex(forcedDimIndex), _forcedDim(forcedDim)
{
}

SolidLibItem::~SolidLibItem() = default;

std::string SolidLibItem::GetImagePath() const { return InLibrary(_imageFile).string(); }

std::string SolidLibItem::GetAssetPath() const { return InLibrary(_assetFile).string(); }

bool SolidLibItem::IsValid() const { return IsRegularFile(GetImagePath()) && IsRegularFile(GetAssetPath()); }

bool SolidLibrary::Load(const std::string& libraryPath, std::vector<SolidLibItem>& items)
{
    LibraryFolder() = std::filesystem::path(libraryPath).parent_path();

    pugi::xml_document document;
    const pugi::xml_parse_result result =
        document.load_file(libraryPath.c_str(), pugi::parse_default | pugi::parse_declaration, pugi::encoding_auto);
    if (!result)
    {
        JOV_LOG(nsCLog::ERROR, kLoadFunction, result.description());
        return false;
    }

    pugi::xml_node root = document.first_child();
    while (root && root.type() != pugi::node_element)
        root = root.next_sibling();
    for (pugi::xml_node solid = root.child("solid"); solid; solid = solid.next_sibling("solid"))
    {
        try
        {
            SolidLibItem item = ReadItem(solid);
            if (item.IsValid())
                items.push_back(item);
        }
        catch (const std::exception& e)
        {
            JOV_LOG(nsCLog::ERROR, kLoadFunction, e.what());
        }
        catch (...)
        {
        }
    }
    return !items.empty();
}
} // namespace SolidLib
