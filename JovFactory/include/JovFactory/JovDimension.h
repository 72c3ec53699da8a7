#pragma once

#include <JovFactory/JovEntity3D.h>

namespace JovEntities
{
class JovSolid;

// A 3D measure between points picked on two solids of an assembly. So far only what the
// assemblies need: it depends on both solids from construction and leaves their dependents
// when deleted or destroyed.
class JovDimension : public JovEntity3D
{
public:
    JovDimension(const unsigned int& id, const unsigned int& assemblyId, JovFactoryBase* document,
                 const JovSolid* solid1, const JovSolid* solid2);
    ~JovDimension() override;

    JovEntity* Clone(JovFactory* target) const override;
    enuCode GetCode() const override;
    // Takes the dimension off its solids' dependents.
    void SetDeleted(JovFactoryBase* factory, const bool& deleted) override;
    void Draw(JovGraphics* renderer, const JovFoldingStrategy* strategy) const override;

    const unsigned int& GetAssemblyId() const { return _assemblyId; }
    const JovSolid* GetSolid1() const { return _pSolid1; }
    const JovSolid* GetSolid2() const { return _pSolid2; }

private:
    void Unhook();

    unsigned int _assemblyId;
    const JovSolid* _pSolid1;
    const JovSolid* _pSolid2;
};
} // namespace JovEntities
