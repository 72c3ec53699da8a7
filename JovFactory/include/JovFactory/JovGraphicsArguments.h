#pragma once

#include <JovFactory/JovFilter.h>

namespace JovEntities
{
// What a picking pass picks: the entities a filter accepts and, through a bit mask, which
// sub-entities. Holds its own copy of the filter's condition tree.
class JovGraphicsArguments
{
public:
    enum enuSubEntity : int
    {
        SUBENTITY_NONE = 0,
        SUBENTITY_FACE = 1
    };

    JovGraphicsArguments() = default;
    JovGraphicsArguments(const JovFilter& filter, const int& subEntities);
    JovGraphicsArguments(const JovGraphicsArguments&) = default;
    JovGraphicsArguments& operator=(const JovGraphicsArguments&) = default;
    virtual ~JovGraphicsArguments() = default;

    const JovFilter& GetEntityFilter() const { return _filter; }
    void SetEntityFilter(const JovFilter& filter) { _filter = filter; }
    const int& GetSubEntities() const { return _subEntities; }
    void SetSubEntities(const int& subEntities) { _subEntities = subEntities; }
    // Picking names per hit: the entity id, and the sub-entity id when sub-entities are picked.
    int GetNoNames() const { return _subEntities != 0 ? 2 : 1; }

private:
    JovFilter _filter;
    int _subEntities = 0;
};
} // namespace JovEntities
