#pragma once

#include <JovFactory/JovEntity3D.h>

namespace JovEntities
{
class JovShape;

// One occurrence of a shape in an assembly. Only what the entity model needs of solids lives
// here so far: the placed shape (not owned) and the holding assembly's id.
class JovSolid : public JovEntity3D
{
public:
    // Adds the solid to the shape's dependents.
    JovSolid(const unsigned int& id, const JovShape* shape, const unsigned int& assemblyId, JovFactoryBase* factory);

    JovEntity* Clone(JovFactory* target) const override;
    enuCode GetCode() const override;
    JovSolid* asSolid() override;

    const JovShape* GetShape() const { return _pShape; }
    const unsigned int& GetAssemblyId() const { return _assemblyId; }

protected:
    const JovShape* _pShape;
    unsigned int _assemblyId;
};
} // namespace JovEntities
