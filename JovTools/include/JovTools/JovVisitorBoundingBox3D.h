#pragma once

#include <JovFactory/JovFactoryVisitorConst.h>

#include <JovBasics/JovKernel.h>

namespace JovEntities
{
class JovAssembly;
class JovFoldingStrategy;
} // namespace JovEntities

namespace JovTools
{
// The 3D extent of every solid of a design under a folding strategy.
class JovVisitorBoundingBox3D : public JovEntities::JovFactoryVisitorConst
{
public:
    // The strategy is not owned; without one nothing is measured.
    explicit JovVisitorBoundingBox3D(const JovEntities::JovFoldingStrategy* strategy);

    // Prepares the strategy for the design.
    void Initialize(const JovEntities::JovFactoryBase* factory) override;
    bool Process(const JovEntities::JovEntity* entity) override;
    // Solids live in the assemblies: each solid of the assembly goes through Process.
    bool ProcessAssembly(const JovEntities::JovAssembly* assembly) override;
    void Finish() override;

    const Bbox_3& getBox() const { return _box; }
    // At least one solid measured under a strategy.
    bool isValid() const { return !_first && _pStrategy != nullptr; }

private:
    Bbox_3 _box;
    bool _first;
    const JovEntities::JovFoldingStrategy* _pStrategy;
};
} // namespace JovTools
