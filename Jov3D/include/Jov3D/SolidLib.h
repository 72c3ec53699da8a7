#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The solid library: a folder of ready-made 3D assets described by "SolidLibrary.xml". Its
// entries resolve their files against the folder of the library file loaded last (one folder for
// the whole process), so an entry means something only after its library has been loaded.
namespace SolidLib
{
class SolidLibItem
{
public:
    SolidLibItem() = default;
    SolidLibItem(const std::string& name, const std::string& imageFile, const std::string& assetFile,
                 int32_t forcedDimIndex, double forcedDim);
    SolidLibItem(const SolidLibItem&) = default;
    SolidLibItem& operator=(const SolidLibItem&) = default;
    virtual ~SolidLibItem();

    const std::string& GetName() const { return _name; }
    // The two file names as the library file gives them.
    const std::string& GetImageFile() const { return _imageFile; }
    const std::string& GetAssetFile() const { return _assetFile; }
    // The axis (0, 1 or 2) whose size the imported asset takes, -1 for none.
    int32_t GetForcedDimIndex() const { return _forcedDimIndex; }
    double GetForcedDim() const { return _forcedDim; }

    // The library folder joined with the file name (taken literally); the folder alone when the
    // name is empty. Paths of this machine.
    std::string GetImagePath() const;
    std::string GetAssetPath() const;
    // Both paths name existing regular files (a folder is no picture and no asset).
    bool IsValid() const;

private:
    std::string _name;
    std::string _imageFile;
    std::string _assetFile;
    int32_t _forcedDimIndex = -1;
    double _forcedDim = 0.0;
};

class SolidLibrary
{
public:
    // Makes the folder of libraryPath the library folder, then appends the usable "solid" entries
    // of the file's root element to items, in document order. A file that does not parse logs the
    // parser's description at ERROR. True when items is not empty afterwards.
    static bool Load(const std::string& libraryPath, std::vector<SolidLibItem>& items);
};
} // namespace SolidLib
