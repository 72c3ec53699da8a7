#pragma once

#include <Jov3D/Command.h>

#include <vector>

namespace JovEntities
{
class JovEntity;
}

namespace UNDO
{
// Soft deletion of a list of entities: they stay in the factory, flagged deleted.
class CommandDelete : public Command
{
public:
    CommandDelete(const int& id, JovEntities::JovFactoryBase* factory, std::vector<JovEntities::JovEntity*> entities);

    // False as soon as one entity throws a standard exception; those before it keep the new flag.
    bool Execute() override { return SetDeleted(true); }
    bool Unexecute() override { return SetDeleted(false); }
    std::string GetName() const override { return "Delete"; }

private:
    bool SetDeleted(bool deleted);

    std::vector<JovEntities::JovEntity*> _entities;
};
} // namespace UNDO
