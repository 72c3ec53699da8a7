#pragma once

#include <Framework/CObject.h>

#include <array>
#include <cstdint>

class CBdd;

// The drawing database. So far: the history of the most recently erased entities, which an
// entity fills when it is erased with notification on.
class CSuperBase : public CObject
{
public:
    static constexpr int32_t EraseHistorySize = 50;

    // Records an entity that was just erased, forgetting the oldest entry when the history is
    // full. quiet 0 is for telling listeners, which this database does not hold yet.
    void RememberErased(CBdd* entity, int32_t quiet);
    // 1 when the history holds an entity.
    int32_t HasErasedEntities() const;

private:
    std::array<CBdd*, EraseHistorySize> m_erased{};  // not owned; oldest first
};
