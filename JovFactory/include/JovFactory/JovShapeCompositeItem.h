#pragma once

#include <JovFactory/JovPosition.h>

namespace JovEntities
{
class JovShape;

// One shape of a composite with its placement in the composite's frame; the shape is not owned.
class JovShapeCompositeItem
{
public:
    JovShapeCompositeItem() = default;
    JovShapeCompositeItem(const JovShape* shape, const JovPosition& position) : _pShape(shape), _position(position) {}

    const JovShape* GetShape() const { return _pShape; }
    const JovPosition& GetPosition() const { return _position; }

private:
    const JovShape* _pShape = nullptr;
    JovPosition _position;
};
} // namespace JovEntities
