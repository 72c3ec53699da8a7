#pragma once

#include <JovFactory/JovAssemblyVisitor.h>

#include <vector>

namespace JovEntities
{
// Collects the solids with an entity id; callers take the first.
class JovAVisitorSelect : public JovAssemblyVisitor
{
public:
    explicit JovAVisitorSelect(const int& id);

    bool Initialize(JovAssembly* assembly) override;
    void ProcessSolid(JovSolid* solid) override;

    bool HasSolids() const { return !_solids.empty(); }
    const std::vector<JovSolid*>& GetSolids() const { return _solids; }

private:
    int _id;
    std::vector<JovSolid*> _solids;
};
} // namespace JovEntities
