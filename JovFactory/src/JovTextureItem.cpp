#include <JovFactory/JovTextureItem.h>

#include <JovFactory/JovImage.h>
#include <JovFactory/JovTextureWrapperMulti.h>

namespace JovEntities
{
JovTextureItem::JovTextureItem()
    : _position(0, 0), _angle(0), _width(0), _height(0), _inversedX(false), _inversedY(false), _proportionFixed(false),
      _pParent(nullptr)
{
}

JovTextureItem::~JovTextureItem() = default;

JovTextureItem* JovTextureItem::Clone(JovFactory* target) const
{
    auto* clone = new JovTextureItem();
    clone->_position = _position;
    clone->_angle = _angle;
    clone->_width = _width;
    clone->_height = _height;
    clone->_inversedX = _inversedX;
    clone->_inversedY = _inversedY;
    clone->_proportionFixed = _proportionFixed;
    if (_pImage != nullptr)
        clone->_pImage.reset(_pImage->Clone(target));
    return clone;
}

double JovTextureItem::GetHeight() const
{
    if (_proportionFixed && _pImage != nullptr)
        return static_cast<double>(_pImage->GetHeight()) * _width / static_cast<double>(_pImage->GetWidth());
    return _height;
}

void JovTextureItem::SetImage(const JovImage* image)
{
    if (image != _pImage.get())
        _pImage.reset(image);
    SetModified();
}

void JovTextureItem::SetPosition(const Point_2& position, const double& angle)
{
    _position = position;
    _angle = angle;
    SetModified();
}

void JovTextureItem::SetDimensions(const double& width, const double& height)
{
    _width = width;
    _height = height;
    SetModified();
}

void JovTextureItem::SetProportionFixed(const bool& fixed)
{
    _proportionFixed = fixed;
    SetModified();
}

void JovTextureItem::SetInversed(const bool& x, const bool& y)
{
    _inversedX = x;
    _inversedY = y;
    SetModified();
}

void JovTextureItem::SetParent(JovTextureWrapperMulti* parent)
{
    _pParent = parent;
    SetModified();
}

void JovTextureItem::SetModified()
{
    if (_pParent != nullptr)
        _pParent->SetModified();
}

void JovTextureItem::Autofit()
{
    if (_pParent == nullptr)
        return;
    _position = _pParent->GetOrigin();
    _width = _pParent->_maxWidth;
    _height = _pParent->_maxHeight;
    _angle = 0;
    SetModified();
}
} // namespace JovEntities
