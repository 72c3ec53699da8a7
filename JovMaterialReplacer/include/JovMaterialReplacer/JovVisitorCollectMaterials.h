#pragma once

#include <JovFactory/JovFactoryVisitorConst.h>

#include <JovBasics/eSide.h>

#include <pugixml.hpp>

#include <string>
#include <vector>

namespace JovEntities
{
class JovImage;
class JovMaterial;
class JovTextureWrapperBase;
} // namespace JovEntities

// Writes the material task file of a design: every foldable shape with the material and the
// texture of its three sides, and every picture the design uses into the texture folder beside
// the task ("textures_" + the task's stem). Run over the design with a filter that lets the
// foldable shapes through; Finish saves the task (a temporary file beside it, then a rename).
// What could not be done is listed in GetFailures, also on standard error as it happens.
class JovVisitorCollectMaterials : public JovEntities::JovFactoryVisitorConst
{
public:
    // Paths as the command line gave them; imageExtension "bmp", "jpg" or "png", without dot.
    JovVisitorCollectMaterials(const std::string& inputPath, const std::string& taskPath, const std::string& outputPath,
                               const std::string& imageExtension);
    ~JovVisitorCollectMaterials() override;

    // Starts the task and writes the pictures. A texture folder that cannot be created throws.
    void Initialize(const JovEntities::JovFactoryBase* factory) override;
    // A foldable shape's Type, appended only once it is complete; a shape that fails is left
    // out, listed and its exception passed on (the walk logs it and goes on).
    bool Process(const JovEntities::JovEntity* entity) override;
    void Finish() override;

    // Appends one Material; wrapper may be null.
    void WriteMaterial(pugi::xml_node materials, const CGAL::eSide& side, const JovEntities::JovMaterial& material,
                       const JovEntities::JovTextureWrapperBase* wrapper);
    void WriteLightComponent(pugi::xml_node lightComponents, const char* component, const float* rgba);
    // The id of the picture in the task; throws std::runtime_error "Failed to retrieve image index"
    // for a picture (or null) the task does not list.
    int GetImageIndex(const JovEntities::JovImage* image) const;

    // The texture folder of a task path: its folder joined with "textures_" + its stem.
    static std::string TextureFolder(const std::string& taskPath);

    bool Succeeded() const { return _failures.empty(); }
    const std::vector<std::string>& GetFailures() const { return _failures; }

private:
    void Fail(const std::string& message);
    // Removes the pictures an earlier run left (GUID names only, no folder, no link followed).
    void EmptyTextureFolder(const std::string& folder);

    std::string _inputPath;
    std::string _taskPath;
    std::string _outputPath;
    std::string _imageExtension;
    pugi::xml_document _document;
    std::vector<std::string> _imageKeys;
    std::vector<std::string> _failures;
};
