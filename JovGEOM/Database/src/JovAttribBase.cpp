/*
 * Renames an attribute if its owner finds the name free; without an owner any name passes.
 */
#include <Database/JovAttribBase.h>

#include <Database/CSuperBase.h>
#include <Services/ProgramContextReset.h>

JovAttribBase::JovAttribBase(CSuperBase* owner, uint8_t identifier, std::string name)
    : m_owner(owner), m_id(identifier), m_name(std::move(name))
{
}

bool JovAttribBase::SetName(const std::string& name)
{
    if (m_owner && !m_owner->IsNameFree(this, name))
        return false;
    // Stored before the owner is notified, so the new name is already in place then.
    m_name = name;
    if (m_owner)
        m_owner->NotifyDocumentEvent(this);
    return true;
}

std::string& AttributeNameUnderTest() { return ProgramContextPart<AttributeNameUnderTest>(); }
