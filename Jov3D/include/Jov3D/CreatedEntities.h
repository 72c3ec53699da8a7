#pragma once

#include <vector>

namespace JovEntities
{
class JovEntity;
class JovFactoryBase;
} // namespace JovEntities

namespace UNDO
{
// The entities a command made in the factory. Undo takes them out and keeps them; redo lists the
// same objects again, so later commands that refer to them still act on the drawing. Entities
// held out of the factory die with the record.
class CreatedEntities
{
public:
    explicit CreatedEntities(JovEntities::JovFactoryBase* factory) : _pFactory(factory) {}
    CreatedEntities(const CreatedEntities&) = delete;
    CreatedEntities& operator=(const CreatedEntities&) = delete;
    ~CreatedEntities();

    // An entity just created in the factory.
    void Add(JovEntities::JovEntity* entity) { _entities.push_back(entity); }
    const std::vector<JovEntities::JovEntity*>& Get() const { return _entities; }
    bool IsEmpty() const { return _entities.empty(); }
    // True while the entities are out of the factory.
    bool IsOut() const { return _out; }

    // Takes every entity out of the factory's list; false when they already are out.
    bool TakeOut();
    // Lists them again. An entity some other code listed meanwhile belongs to the factory
    // already and is left to it; false then, and when they were not out.
    bool Restore();
    // Takes the entities out and destroys them: a first Execute that failed half-way.
    void Discard();

private:
    JovEntities::JovFactoryBase* _pFactory;
    std::vector<JovEntities::JovEntity*> _entities;
    bool _out = false;
};
} // namespace UNDO
