#pragma once

#include <Jov3D/Command.h>

#include <vector>

namespace JovEntities
{
class JovEntity2D;
class JovGroup;
class JovLayer;
} // namespace JovEntities

namespace UNDO
{
// Gives every listed entity one group and one layer; undo gives each its own old ones back.
class CommandChangeGrpLayer : public Command
{
public:
    struct Entry
    {
        const JovEntities::JovGroup* oldGroup;
        const JovEntities::JovLayer* oldLayer;
        JovEntities::JovEntity2D* entity;
    };

    CommandChangeGrpLayer(const int& id, JovEntities::JovFactoryBase* factory, std::vector<Entry> entries,
                          const JovEntities::JovGroup* newGroup, const JovEntities::JovLayer* newLayer);

    bool Execute() override;
    bool Unexecute() override;
    std::string GetName() const override { return "Change group and/or layer"; }

private:
    std::vector<Entry> _entries;
    const JovEntities::JovGroup* _pNewGroup;
    const JovEntities::JovLayer* _pNewLayer;
};
} // namespace UNDO
