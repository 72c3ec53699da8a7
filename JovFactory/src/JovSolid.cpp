#include <JovFactory/JovShape.h>
#include <JovFactory/JovSolid.h>

namespace JovEntities
{
JovSolid::JovSolid(const unsigned int& id, const JovShape* shape, const unsigned int& assemblyId,
                   JovFactoryBase* factory)
    : JovEntity3D(id, factory), _pShape(shape), _assemblyId(assemblyId)
{
    if (_pShape != nullptr)
        _pShape->AddChild(this);
}

JovEntity* JovSolid::Clone(JovFactory*) const { return nullptr; }
JovEntity::enuCode JovSolid::GetCode() const { return CODE_SOLID; }
JovSolid* JovSolid::asSolid() { return this; }
} // namespace JovEntities
