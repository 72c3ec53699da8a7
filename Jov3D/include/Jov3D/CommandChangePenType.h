#pragma once

#include <Jov3D/Command.h>

#include <vector>

namespace JovEntities
{
class JovEntity2D;
class JovPen;
} // namespace JovEntities

namespace UNDO
{
// Swaps cut and crease: a cut pen becomes the crease pen, any other pen the cut pen; the entities
// are unselected. Undo gives each entity the pen it had before, so a pen that was neither cut
// nor crease comes back too.
class CommandChangePenType : public Command
{
public:
    CommandChangePenType(const int& id, JovEntities::JovFactoryBase* factory,
                         std::vector<JovEntities::JovEntity2D*> entities);

    // False on a standard exception.
    bool Execute() override;
    bool Unexecute() override;
    std::string GetName() const override { return "Change pen type"; }

private:
    std::vector<JovEntities::JovEntity2D*> _entities;
    // The pens before the last Execute, one per entity.
    std::vector<const JovEntities::JovPen*> _oldPens;
};
} // namespace UNDO
