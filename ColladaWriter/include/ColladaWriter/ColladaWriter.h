#pragma once

#include <JovTools/JovGenericExporter.h>

#include <string>

namespace Collada
{
// The one exporter of the process that writes an assembly of a design as a COLLADA 1.4.1
// document, its texture images in a folder named after the document beside it. Options set
// once stay for every later export of the process.
class ColladaWriter : public JovTools::JovGenericExporter
{
public:
    static ColladaWriter* GetInstance();
    ColladaWriter(const ColladaWriter&) = default;
    ColladaWriter& operator=(const ColladaWriter&) = default;
    ~ColladaWriter() override;

    // True only when the document was saved with every solid complete.
    bool ProcessFactory(const JovEntities::JovFactory& factory) override;

    void SetAssimpMode(const bool& on) { forAssimp = on; }
    void SetCinema4d(const bool& on) { forCinema4d = on; }
    // Stored as given; the converter restricts the values.
    void SetTextureFormat(const std::string& format) { textureFormat = format; }
    void SetTextureQuality(const unsigned int& quality) { textureQuality = quality; }

    const double& GetAnimationDuration() const { return animationDuration; }
    const std::string& GetTextureFormat() const { return textureFormat; }
    const unsigned int& GetTextureQuality() const { return textureQuality; }
    const unsigned int& getNoInnerSteps() const { return noInnerSteps; }
    const bool& isForAssimp() const { return forAssimp; }
    const bool& isForCinema4d() const { return forCinema4d; }

    // The image folder as the document names it: the output file's name without its last
    // extension, closed by the separator ("box.old/" for ".../box.old.dae").
    std::string GetImageShortDirectoryPath() const;
    // The folder of the output file, closed by the separator.
    std::string GetOutDirectoryPath() const;

private:
    ColladaWriter();

    double animationDuration = 10.0;
    unsigned int textureQuality = 100;
    std::string textureFormat = "jpg";
    bool forAssimp = false;
    unsigned int noInnerSteps = 30;
    bool forCinema4d = false;
};
} // namespace Collada
