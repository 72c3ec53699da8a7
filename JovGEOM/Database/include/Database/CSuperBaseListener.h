#pragma once

#include <cstdint>

class CBdd;
class CSuperBase;
class JovAttribBase;

// An observer of a drawing database, called synchronously by the operation that changes it.
// Every operation but SetSuperBase does nothing here; observers override what they follow.
class CSuperBaseListener
{
public:
    virtual ~CSuperBaseListener() = default;

    // Called once, when the listener is registered with a database; stores it.
    virtual void SetSuperBase(CSuperBase* database) { m_superBase = database; }
    virtual void OnValue(int32_t /*value*/) {}
    virtual void OnEntityRemoved(CBdd* /*entity*/) {}
    virtual void OnEntityModified(CBdd* /*entity*/) {}
    virtual void OnBaseChanged() {}
    virtual void OnDisplayFilterChanged() {}
    // A group or layer took a new name; null after a drawing was opened or created.
    virtual void OnAttributeRenamed(JovAttribBase* /*attribute*/) {}
    // A group or layer was created; null for a line type.
    virtual void OnAttributeAdded(JovAttribBase* /*attribute*/) {}
    virtual void OnAttributeRemoved() {}
    virtual void OnCurrentAttributeChanged() {}

    CSuperBase* GetSuperBase() const { return m_superBase; }

private:
    CSuperBase* m_superBase = nullptr; // not owned
};
