#pragma once

#include <JovTools/JovVisitorExporter.h>

namespace STL
{
// Places each solid and hands foldable boards to the face visitor; assets give report lines only.
class JovAssemblyVisitor_STL : public JovTools::JovVisitorExporter
{
public:
    explicit JovAssemblyVisitor_STL(JovEntities::JovLogListener* listener);

    void ProcessSolid(JovEntities::JovSolid* solid) override;
    void ProcessDimension(JovEntities::JovDimension*) override {}
    bool IsFreezed() const override;
    unsigned int FreezedStep() const override;
};
} // namespace STL
