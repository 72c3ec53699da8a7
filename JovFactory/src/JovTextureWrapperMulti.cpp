#include <JovFactory/JovTextureWrapperMulti.h>

#include <JovFactory/JovShapeFoldable.h>
#include <JovFactory/JovTextureItem.h>
#include <JovFactory/JovTextureWrapperFactory.h>

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>

namespace JovEntities
{
JovTextureWrapperMulti::JovTextureWrapperMulti()
    : _pixelWidth(1024), _pixelHeight(1024), _globalWidth(0), _globalHeight(0), _maxWidth(0),
      _maxHeight(0), _backgroundColor{1.0f, 1.0f, 1.0f, 1.0f}, _origin(0, 0), _itemsMinX(0), _itemsMaxX(0),
      _itemsMinY(0), _itemsMaxY(0)
{
    ++_instanceCounter;
}

JovTextureWrapperMulti::~JovTextureWrapperMulti() { --_instanceCounter; }

JovTextureWrapperMulti* JovTextureWrapperMulti::Instantiate() { return InstalledFactory().GetInstanceFlat(); }

JovTextureWrapperBase* JovTextureWrapperMulti::Clone(JovFactory* target) const
{
    JovTextureWrapperMulti* clone = InstalledFactory().GetInstanceFlat();
    clone->_textureType = _textureType;
    clone->_pixelWidth = _pixelWidth;
    clone->_pixelHeight = _pixelHeight;
    clone->_origin = _origin;
    clone->_globalWidth = _globalWidth;
    clone->_globalHeight = _globalHeight;
    clone->_maxWidth = _maxWidth;
    clone->_maxHeight = _maxHeight;
    clone->_backgroundColor = _backgroundColor;
    clone->_textureIds2 = _textureIds2;
    for (const auto& item : _items)
    {
        JovTextureItem* copy = item->Clone(target);
        clone->_items.emplace_back(copy);
        copy->SetParent(clone);
        clone->SetModified();
    }
    return clone;
}

void JovTextureWrapperMulti::SetParent(JovShape* shape)
{
    _pParent = shape;
    InitializeMaxDimensions(dynamic_cast<const JovShapeFoldable*>(shape));
}

void JovTextureWrapperMulti::SetTextureType(const enuTextureType& type)
{
    _textureType = type;
    InitializeMaxDimensions(dynamic_cast<const JovShapeFoldable*>(_pParent));
}

bool JovTextureWrapperMulti::Write(const std::string&, const long&, const bool&, const bool&) const
{
    throw std::logic_error("JovTextureWrapperMulti::Write() not implemented.");
}

void JovTextureWrapperMulti::ComputeMinMaxItems() const
{
    _itemsMinX = _itemsMinY = std::numeric_limits<double>::max();
    _itemsMaxX = _itemsMaxY = -std::numeric_limits<double>::max();
    for (const auto& item : _items)
    {
        const Point_2& p = item->GetPosition();
        _itemsMinX = std::min(_itemsMinX, p.x());
        _itemsMaxX = std::max(_itemsMaxX, p.x() + item->GetWidth());
        _itemsMinY = std::min(_itemsMinY, p.y());
        _itemsMaxY = std::max(_itemsMaxY, p.y() + item->GetHeight());
    }
}

std::vector<std::unique_ptr<JovTextureItem>>::iterator JovTextureWrapperMulti::Find(const JovTextureItem* item)
{
    return std::find_if(_items.begin(), _items.end(), [&](const auto& listed) { return listed.get() == item; });
}

void JovTextureWrapperMulti::AddTextureItem(JovTextureItem* item)
{
    if (item == nullptr)
        return;
    item->SetParent(this);
    _items.emplace_back(item);
    SetModified();
}

void JovTextureWrapperMulti::AddTextureItem(const JovImage* image)
{
    auto item = std::make_unique<JovTextureItem>();
    item->SetImage(image);
    item->SetPosition(_origin, 0);
    item->SetDimensions(_maxWidth, _maxHeight);
    AddTextureItem(item.release());
}

void JovTextureWrapperMulti::RemoveTextureItem(JovTextureItem* item)
{
    auto found = Find(item);
    if (found != _items.end())
        _items.erase(found);
    SetModified();
}

void JovTextureWrapperMulti::RemoveAllTextureItems()
{
    _items.clear();
    SetModified();
}

void JovTextureWrapperMulti::MoveTextureItemUp(JovTextureItem* item)
{
    auto found = Find(item);
    if (found == _items.end() || found == _items.begin())
        return;
    std::iter_swap(found, found - 1);
    SetModified();
}

void JovTextureWrapperMulti::MoveTextureItemDown(JovTextureItem* item)
{
    auto found = Find(item);
    if (found == _items.end() || found + 1 == _items.end())
        return;
    std::iter_swap(found, found + 1);
    SetModified();
}

JovTextureItem* JovTextureWrapperMulti::GetItemAtIndex(const unsigned int& index)
{
    return index < _items.size() ? _items[index].get() : nullptr;
}

const JovTextureItem* JovTextureWrapperMulti::GetItemAtIndex(const unsigned int& index) const
{
    return index < _items.size() ? _items[index].get() : nullptr;
}

void JovTextureWrapperMulti::SetBackgroundColor(const float* rgba)
{
    std::copy(rgba, rgba + 4, _backgroundColor.begin());
    SetModified();
}

void JovTextureWrapperMulti::GetBackgroundColor(float* rgba) const
{
    std::copy(_backgroundColor.begin(), _backgroundColor.end(), rgba);
}

void JovTextureWrapperMulti::SetPixelSize(const int& width, const int& height)
{
    _pixelWidth = static_cast<unsigned int>(width);
    _pixelHeight = static_cast<unsigned int>(height);
}

void JovTextureWrapperMulti::SetGlobalWidth(const double& width)
{
    _globalWidth = width;
    SetModified();
}

void JovTextureWrapperMulti::SetOrigin(const Point_2& origin)
{
    _origin = origin;
    SetModified();
}

double JovTextureWrapperMulti::GetWidth() const { return _textureType == TEXTURE_FILL ? _maxWidth : _globalWidth; }

double JovTextureWrapperMulti::GetHeight() const
{
    if (_textureType == TEXTURE_FILL)
        return _maxHeight;
    return (_itemsMaxY - _itemsMinY) * _globalWidth / (_itemsMaxX - _itemsMinX);
}

void JovTextureWrapperMulti::InitializeMaxDimensions(const JovShapeFoldable* shape)
{
    if (shape == nullptr || shape->GetAnchoredFace() == nullptr)
        return;
    const Bbox_2 box = shape->GetFlatBoundingBox();
    _maxWidth = box.xmax() - box.xmin();
    _maxHeight = box.ymax() - box.ymin();
    if (_textureType == TEXTURE_FILL)
    {
        _globalWidth = _maxWidth;
        _globalHeight = _maxHeight;
        _origin = Point_2(box.xmin(), box.ymin());
    }
}

bool JovTextureWrapperMulti::GetTexCoordinates(const Point_2& point, const CGAL::eSide&, Point_2& texCoord) const
{
    if (_textureType == TEXTURE_NONE)
        throw std::logic_error("TEXTURE_NONE mode : cannot get texture coordinates ");
    const double w = GetWidth();
    const double h = GetHeight();
    if (w <= 0 || h <= 0)
        return false;
    texCoord = Point_2((point.x() - _origin.x()) / w, (point.y() - _origin.y()) / h);
    return true;
}
} // namespace JovEntities
