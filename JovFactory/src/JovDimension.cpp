#include <JovFactory/JovDimension.h>
#include <JovFactory/JovSolid.h>

namespace JovEntities
{
JovDimension::JovDimension(const unsigned int& id, const unsigned int& assemblyId, JovFactoryBase* document,
                           const JovSolid* solid1, const JovSolid* solid2)
    : JovEntity3D(id, document), _assemblyId(assemblyId), _pSolid1(solid1), _pSolid2(solid2)
{
    for (const JovSolid* solid : {_pSolid1, _pSolid2})
        if (solid != nullptr)
            solid->AddChild(this);
}

JovDimension::~JovDimension() { Unhook(); }

JovEntity* JovDimension::Clone(JovFactory*) const { return nullptr; }
JovEntity::enuCode JovDimension::GetCode() const { return CODE_DIMENSION; }

void JovDimension::SetDeleted(JovFactoryBase* factory, const bool& deleted)
{
    JovEntity3D::SetDeleted(factory, deleted);
    Unhook();
}

void JovDimension::Draw(JovGraphics*, const JovFoldingStrategy*) const {}

void JovDimension::Unhook()
{
    for (const JovSolid* solid : {_pSolid1, _pSolid2})
        if (solid != nullptr)
            solid->RemoveChild(this);
}
} // namespace JovEntities
