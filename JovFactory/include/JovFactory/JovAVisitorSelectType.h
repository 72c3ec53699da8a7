#pragma once

#include <JovFactory/JovAssemblyVisitor.h>
#include <JovFactory/JovFilter.h>

#include <vector>

namespace JovEntities
{
// Collects, in visiting order, the solids that the filter accepts.
class JovAVisitorSelectType : public JovAssemblyVisitor
{
public:
    explicit JovAVisitorSelectType(JovFilter filter);

    bool Initialize(JovAssembly* assembly) override;
    void ProcessSolid(JovSolid* solid) override;

    const std::vector<JovSolid*>& GetSolids() const { return _solids; }

private:
    JovFilter _filter;
    std::vector<JovSolid*> _solids;
};
} // namespace JovEntities
