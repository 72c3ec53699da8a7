#pragma once

#include <JovFactory/JovTextureWrapperBase.h>

#include <memory>
#include <string>

namespace JovEntities
{
class JovImage;

// One image of the image store over a side, as on the edge of a board. Owns its image handle.
class JovTextureWrapperSingle : public JovTextureWrapperBase
{
public:
    ~JovTextureWrapperSingle() override;

    // A new wrapper from the installed factory; throws when none is installed.
    static JovTextureWrapperSingle* Instantiate();
    // With the image that factory's store holds under guid (repeat mode), or without image
    // (no texture) when guid is empty or not found.
    static JovTextureWrapperSingle* Instantiate(const std::string& guid, JovFactory* factory);

    JovTextureWrapperBase* Clone(JovFactory* target) const override;
    unsigned int GetPixelWidth() const override;
    unsigned int GetPixelHeight() const override;
    bool Write(const std::string& path, const long& quality, const bool& flag1, const bool& flag2) const override;

    // Takes ownership and destroys the handle it replaces; repeat mode for an image, no texture
    // for null.
    void SetImage(const JovImage* image);
    const JovImage* GetImage() const { return _pImage.get(); }
    // Counts one write of the image; "" without an image.
    const std::string& GetGuid() const;
    // Width over height; 0 without an image or for a zero height.
    double GetAspectRatio() const;

protected:
    JovTextureWrapperSingle();

    std::unique_ptr<const JovImage> _pImage;
};
} // namespace JovEntities
