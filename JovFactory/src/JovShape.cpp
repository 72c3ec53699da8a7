#include <JovFactory/JovShape.h>

namespace JovEntities
{
JovShape::JovShape(const unsigned int& id, JovFactoryBase* factory) : JovEntity3D(id, factory) {}

bool JovShape::Is2D() const { return false; }
bool JovShape::Is3D() const { return false; }
bool JovShape::IsType() const { return true; }
JovShape* JovShape::asShape() { return this; }
} // namespace JovEntities
