#pragma once

#include <cstdint>
#include <string>

class CSuperBase;

// A named attribute of a drawing's entities (a group or a layer): its one-byte identifier, as the
// entities carry it, its name and the database that owns it.
class JovAttribBase
{
public:
    JovAttribBase(CSuperBase* owner, uint8_t identifier, std::string name);
    JovAttribBase(const JovAttribBase&) = delete;
    JovAttribBase& operator=(const JovAttribBase&) = delete;
    virtual ~JovAttribBase() = default;

    uint8_t GetId() const { return m_id; }
    const std::string& GetName() const { return m_name; }
    CSuperBase* GetOwner() const { return m_owner; }

    // Takes the name when no other group or layer of the owner bears it, and tells the owner's
    // listeners; false, with the old name kept, otherwise.
    bool SetName(const std::string& name);

private:
    CSuperBase* m_owner; // not owned
    uint8_t m_id;
    std::string m_name;
};

// The run-long name the group and layer name checks of a database compare with, empty at
// start-up (no check reads it yet: each compares the name it is given).
std::string& AttributeNameUnderTest();
