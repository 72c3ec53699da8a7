#pragma once

#include <Framework/CObject.h>

#include <cstdint>
#include <memory>
#include <vector>

class CBdd;

// An association read from a file or collected from a database before its target exists as an
// object: the entity that holds it, its kind and the target's entity number.
class CFicAssoElt : public CObject
{
public:
    CFicAssoElt() = default;
    CFicAssoElt(CBdd* owner, int32_t kind, int32_t targetNumber)
        : m_owner(owner), m_kind(kind), m_targetNumber(targetNumber)
    {
    }

    CBdd* GetOwner() const { return m_owner; }
    int32_t GetKind() const { return m_kind; }
    int32_t GetTargetNumber() const { return m_targetNumber; }

private:
    CBdd* m_owner = nullptr; // not owned
    int32_t m_kind = 0;
    int32_t m_targetNumber = 0;
};

// The associations of one reading or copying pass, in the order met; the pass owns them.
using PendingAssociations = std::vector<std::unique_ptr<CFicAssoElt>>;
