#pragma once

#include <JovFactory/JovAssemblyVisitor.h>

namespace JovEntities
{
class JovAssemblyListener;
}

namespace JovTools
{
// Tells an assembly listener (not owned, may be null) of every solid and dimension of the
// assembly it walks, as if each had just been added.
class JovAVisitorTreeBuilder : public JovEntities::JovAssemblyVisitor
{
public:
    explicit JovAVisitorTreeBuilder(JovEntities::JovAssemblyListener* listener);

    void ProcessSolid(JovEntities::JovSolid* solid) override;
    void ProcessDimension(JovEntities::JovDimension* dimension) override;

private:
    JovEntities::JovAssemblyListener* _pAssemblyListener;
};
} // namespace JovTools
