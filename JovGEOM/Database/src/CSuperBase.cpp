#include <Database/CSuperBase.h>

#include <algorithm>

void CSuperBase::RememberErased(CBdd* entity, int32_t /*quiet*/)
{
    auto free = std::find(m_erased.begin(), m_erased.end(), nullptr);
    if (free == m_erased.end())
    {
        std::rotate(m_erased.begin(), m_erased.begin() + 1, m_erased.end());
        free = m_erased.end() - 1;
    }
    *free = entity;
}

int32_t CSuperBase::HasErasedEntities() const
{
    return std::any_of(m_erased.begin(), m_erased.end(), [](const CBdd* e) { return e != nullptr; })
               ? 1
               : 0;
}
