#pragma once

#include <JovTools/JovGenericExporter.h>

#include <memory>
#include <string>
#include <vector>

struct aiScene;

namespace JovEntities
{
class JovStrategyAnimationAssembly;
class JovTextureWrapperBase;
} // namespace JovEntities

namespace FBX
{
class FBX_Scene;

// Writes one assembly of a design as an FBX file (or, by writer index, OBJ or COLLADA) with
// its PNG textures in the image folder. ProcessFactory is true only when every file was written.
class FBX_Exporter : public JovTools::JovGenericExporter
{
public:
    // One entry of the writer list, by index; assimpId empty where no writer stands behind it.
    struct WriterFormat
    {
        const char* description;
        const char* extension;
        const char* assimpId;
    };

    static FBX_Exporter* GetInstance();
    ~FBX_Exporter() override;

    bool ProcessFactory(const JovEntities::JovFactory& factory) override;

    static const std::vector<WriterFormat>& WriterFormats();
    // The writer an index picks: the index itself inside the list, otherwise the first FBX
    // writer whose description says "ascii".
    static int ChooseWriter(const int& index);
    // Writes scene through the chosen writer in place of path; a failure leaves path as it was.
    static bool SaveScene(const aiScene& scene, const std::string& path, const int& writer, std::string& error);

    // Writes a texture image into the image folder under the sanitised name and returns its
    // path relative to the output's folder, or an empty path (and the export fails).
    std::string WriteTexture(const JovEntities::JovTextureWrapperBase& wrapper, const std::string& fileName);
    void Failed(const std::string& function, const std::string& message);

    const JovEntities::JovStrategyAnimationAssembly* GetStrategy() const { return _strategy.get(); }
    // The scene of the export in progress; null outside ProcessFactory.
    FBX_Scene* GetScene() const { return _scene.get(); }

    // Set directly by the program: every mesh node under the scene root, in assembly
    // coordinates; and the writer index (-1: the automatic choice).
    bool _rootNode = false;
    int _formatIndex = -1;

private:
    FBX_Exporter();

    std::unique_ptr<JovEntities::JovStrategyAnimationAssembly> _strategy;
    std::unique_ptr<FBX_Scene> _scene;
    bool _failed = false;
};
} // namespace FBX
