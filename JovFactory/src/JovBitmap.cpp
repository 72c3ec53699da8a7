/*
 * Places an owned image in the drawing by position, width and height, and draws nothing while
 * there is no image. It offers no special points and needs no drawing points.
 */
#include <JovFactory/JovBitmap.h>
#include <JovFactory/JovGraphics.h>
#include <JovFactory/JovImage.h>

namespace JovEntities
{
JovBitmap::JovBitmap(const unsigned int& id, const JovGroup* group, const JovImage* image, JovFactoryBase* factory)
    : JovEntity2D(id, nullptr, group, factory), _pImage(image), _width(0), _height(0), _angle(0), _position(0, 0)
{
}

JovBitmap::~JovBitmap() = default;

// Takes ownership, and null removes the image. The test is needed because resetting the pointer to
// the object it already holds would destroy that object and leave it dangling.
void JovBitmap::SetImage(const JovImage* image)
{
    if (image != _pImage.get())
        _pImage.reset(image);
}

JovEntity::enuCode JovBitmap::GetCode() const { return CODE_BITMAP; }

void JovBitmap::Draw(JovGraphics* renderer) const
{
    if (_pImage)
        renderer->DrawImage(_pImage.get(), _position, _width, _height);
}

JovEntity2D::SpecialPoints JovBitmap::GetSpecialPoints() const { return {}; }

void JovBitmap::EvaluateDrawingPoints() const {}
} // namespace JovEntities
