#pragma once

#include <JovFactory/JovTextureWrapperBase.h>

#include <JovBasics/JovKernel.h>
#include <JovBasics/eSide.h>

#include <array>
#include <map>
#include <memory>
#include <vector>

namespace JovEntities
{
class JovImage;
class JovShapeFoldable;
class JovTextureItem;

// Several images placed on the flat layout of a foldable shape over a background colour. In
// fill mode one texture spans the shape's flat bounding box; in repeat mode a tile of the global
// width (and the items' proportions) repeats from the origin. Owns its items.
class JovTextureWrapperMulti : public JovTextureWrapperBase
{
public:
    ~JovTextureWrapperMulti() override;

    // A new wrapper from the installed factory; throws when none is installed.
    static JovTextureWrapperMulti* Instantiate();

    JovTextureWrapperBase* Clone(JovFactory* target) const override;
    unsigned int GetPixelWidth() const override { return _pixelWidth; }
    unsigned int GetPixelHeight() const override { return _pixelHeight; }
    // Also sizes the layout from the shape when it is a foldable one.
    void SetParent(JovShape* shape) override;
    void SetTextureType(const enuTextureType& type) override;
    bool Write(const std::string& path, const long& quality, const bool& flag1, const bool& flag2) const override;
    // The rectangle covering the items' unrotated placements.
    virtual void ComputeMinMaxItems() const;

    // Takes ownership and becomes the item's parent; null is ignored.
    void AddTextureItem(JovTextureItem* item);
    // A new item holding image (owned), covering the whole layout.
    void AddTextureItem(const JovImage* image);
    // Destroys the item when it is listed.
    void RemoveTextureItem(JovTextureItem* item);
    void RemoveAllTextureItems();
    void MoveTextureItemUp(JovTextureItem* item);
    void MoveTextureItemDown(JovTextureItem* item);
    unsigned int GetItemCount() const { return static_cast<unsigned int>(_items.size()); }
    // Null when index is not below the count.
    JovTextureItem* GetItemAtIndex(const unsigned int& index);
    const JovTextureItem* GetItemAtIndex(const unsigned int& index) const;

    void SetBackgroundColor(const float* rgba);
    void GetBackgroundColor(float* rgba) const;
    void SetPixelSize(const int& width, const int& height);
    void SetGlobalWidth(const double& width);
    void SetOrigin(const Point_2& origin);
    const Point_2& GetOrigin() const { return _origin; }
    double GetWidth() const;
    double GetHeight() const;

    // Sizes the layout from the shape's flat bounding box (and, in fill mode, the tile and the
    // origin); nothing for null or a shape without anchored face.
    void InitializeMaxDimensions(const JovShapeFoldable* shape);
    // The texture coordinates of a point of the flat layout, not clamped: outside [0, 1] they tile.
    // False for a non-positive tile size; throws when there is no texture.
    bool GetTexCoordinates(const Point_2& point, const CGAL::eSide& side, Point_2& texCoord) const;

protected:
    JovTextureWrapperMulti();

    std::vector<std::unique_ptr<JovTextureItem>> _items;
    unsigned int _pixelWidth;
    unsigned int _pixelHeight;
    double _globalWidth;
    double _globalHeight;
    double _maxWidth;
    double _maxHeight;
    std::array<float, 4> _backgroundColor;
    std::map<const JovGraphics*, unsigned int> _textureIds2;
    Point_2 _origin;
    mutable double _itemsMinX;
    mutable double _itemsMaxX;
    mutable double _itemsMinY;
    mutable double _itemsMaxY;

private:
    friend class JovTextureItem;
    std::vector<std::unique_ptr<JovTextureItem>>::iterator Find(const JovTextureItem* item);
};
} // namespace JovEntities
