#pragma once

#include <JovFactory/JovEntity2D.h>

#include <memory>

namespace JovEntities
{
class JovImage;

// A picture of the image store placed on the drawing, lower-left corner at its position.
// It has no pen; its box and drawing points stay empty.
class JovBitmap : public JovEntity2D
{
public:
    // Takes ownership of image, which may be null (nothing is drawn then).
    JovBitmap(const unsigned int& id, const JovGroup* group, const JovImage* image, JovFactoryBase* factory);
    JovBitmap(const JovBitmap&) = delete;
    JovBitmap& operator=(const JovBitmap&) = delete;
    ~JovBitmap() override;

    enuCode GetCode() const override;
    void Draw(JovGraphics* renderer) const override;
    SpecialPoints GetSpecialPoints() const override;

    const JovImage* GetImage() const { return _pImage.get(); }
    const float& GetWidth() const { return _width; }
    const float& GetHeight() const { return _height; }
    // Degrees; kept, not used in drawing.
    const float& GetAngle() const { return _angle; }
    const Point_2& GetPosition() const { return _position; }
    // None of the setters marks the bitmap modified.
    void SetWidth(const float& width) { _width = width; }
    void SetHeight(const float& height) { _height = height; }
    void SetAngle(const float& angle) { _angle = angle; }
    void SetPosition(const Point_2& position) { _position = position; }
    // Takes ownership and destroys the handle it replaces.
    void SetImage(const JovImage* image);

protected:
    void EvaluateDrawingPoints() const override;

private:
    std::unique_ptr<const JovImage> _pImage;
    float _width;
    float _height;
    float _angle;
    Point_2 _position;
};
} // namespace JovEntities
