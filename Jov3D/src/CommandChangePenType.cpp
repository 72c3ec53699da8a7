/*
 * Swaps the pens of a list of entities between cut and fold and deselects them. Execute records
 * the pens it finds, and Unexecute pairs them with the entities by index.
 */
#include <Jov3D/CommandChangePenType.h>

#include <JovFactory/JovEntity2D.h>
#include <JovFactory/JovFactoryBase.h>
#include <JovFactory/JovPen.h>

namespace UNDO
{
CommandChangePenType::CommandChangePenType(const int& id, JovEntities::JovFactoryBase* factory,
                                           std::vector<JovEntities::JovEntity2D*> entities)
    : Command(id, factory), _entities(std::move(entities))
{
}

bool CommandChangePenType::Execute()
{
    return Guarded([&] {
        std::vector<const JovEntities::JovPen*> oldPens;
        oldPens.reserve(_entities.size());
        for (JovEntities::JovEntity2D* entity : _entities)
        {
            const JovEntities::JovPen* pen = entity->GetPen();
            oldPens.push_back(pen);
            // Only a cut pen turns into fold; fold, other pens and a missing pen all become cut. A
            // second swap would therefore not bring back every pen, which is why undo uses the
            // recorded ones.
            const bool cut = pen != nullptr && pen->GetCode() == JovEntities::JovPen::PENCUT;
            entity->SetPen(_pFactory->GetPenByCode(cut ? JovEntities::JovPen::PENFOLD : JovEntities::JovPen::PENCUT));
            entity->SetSelected(false);
        }
        // Stored only when the whole loop has run; until then the sizes differ and Unexecute
        // refuses.
        _oldPens = std::move(oldPens);
    });
}

bool CommandChangePenType::Unexecute()
{
    if (_oldPens.size() != _entities.size())
        return false;
    for (std::size_t i = 0; i < _entities.size(); ++i)
    {
        _entities[i]->SetPen(_oldPens[i]);
        _entities[i]->SetSelected(false);
    }
    return true;
}
} // namespace UNDO
