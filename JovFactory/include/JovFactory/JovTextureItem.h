#pragma once

#include <JovBasics/JovKernel.h>

#include <memory>

namespace JovEntities
{
class JovFactory;
class JovImage;
class JovTextureWrapperMulti;

// One image of a multi-image texture, placed, sized and possibly mirrored on the flat layout.
// Owns its image handle; every change tells the parent wrapper (not owned).
class JovTextureItem
{
public:
    JovTextureItem();
    JovTextureItem(const JovTextureItem&) = delete;
    JovTextureItem& operator=(const JovTextureItem&) = delete;
    virtual ~JovTextureItem();

    // The same placement with the image cloned into target, without parent; the caller owns it.
    virtual JovTextureItem* Clone(JovFactory* target) const;

    const JovImage* GetImage() const { return _pImage.get(); }
    const Point_2& GetPosition() const { return _position; }
    const double& GetAngle() const { return _angle; }
    double GetWidth() const { return _width; }
    // Follows the image's proportions when they are fixed.
    double GetHeight() const;
    const bool& InversedX() const { return _inversedX; }
    const bool& InversedY() const { return _inversedY; }
    const bool& UseProportionFixed() const { return _proportionFixed; }

    // Takes ownership and destroys the handle it replaces.
    void SetImage(const JovImage* image);
    void SetPosition(const Point_2& position, const double& angle);
    void SetDimensions(const double& width, const double& height);
    void SetProportionFixed(const bool& fixed);
    void SetInversed(const bool& x, const bool& y);
    void SetParent(JovTextureWrapperMulti* parent);
    void SetModified();
    // Covers the parent's whole flat layout; nothing without a parent.
    void Autofit();

private:
    std::unique_ptr<const JovImage> _pImage;
    Point_2 _position;
    double _angle;
    double _width;
    double _height;
    bool _inversedX;
    bool _inversedY;
    bool _proportionFixed;
    JovTextureWrapperMulti* _pParent;
};
} // namespace JovEntities
