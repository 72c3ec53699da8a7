#pragma once

#include <JovFactory/JovFactoryVisitorConst.h>

#include <vector>

namespace JovEntities
{
class JovGroup;
}

namespace JovTools
{
// The groups that the visited 2D entities use, each once, sorted by id read as a signed byte
// (ids 128 to 255 come before 0).
class JovVisitorListGroups : public JovEntities::JovFactoryVisitorConst
{
public:
    JovVisitorListGroups() = default;

    void Initialize(const JovEntities::JovFactoryBase* factory) override;
    bool Process(const JovEntities::JovEntity* entity) override;
    void Finish() override;

    const std::vector<const JovEntities::JovGroup*>& GetGroups() const { return _groups; }

private:
    std::vector<const JovEntities::JovGroup*> _groups;
};
} // namespace JovTools
