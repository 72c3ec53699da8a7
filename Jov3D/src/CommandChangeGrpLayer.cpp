/*
 * Puts a list of entities into one group and one layer, and back. Each entry brings the group and
 * layer its entity had, so entities that came from different ones return to their own; these old
 * values come from the caller and are not read here.
 */
#include <Jov3D/CommandChangeGrpLayer.h>

#include <JovFactory/JovEntity2D.h>

namespace UNDO
{
CommandChangeGrpLayer::CommandChangeGrpLayer(const int& id, JovEntities::JovFactoryBase* factory,
                                             std::vector<Entry> entries, const JovEntities::JovGroup* newGroup,
                                             const JovEntities::JovLayer* newLayer)
    : Command(id, factory), _entries(std::move(entries)), _pNewGroup(newGroup), _pNewLayer(newLayer)
{
}

bool CommandChangeGrpLayer::Execute()
{
    for (const Entry& entry : _entries)
    {
        entry.entity->SetGroup(_pNewGroup);
        entry.entity->SetLayer(_pNewLayer);
    }
    return true;
}

bool CommandChangeGrpLayer::Unexecute()
{
    for (const Entry& entry : _entries)
    {
        entry.entity->SetGroup(entry.oldGroup);
        entry.entity->SetLayer(entry.oldLayer);
    }
    return true;
}
} // namespace UNDO
