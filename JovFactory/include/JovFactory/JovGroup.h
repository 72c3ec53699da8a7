#pragma once

#include <string>

namespace JovEntities
{
// A named bucket of 2D entities with the one-byte identifier of the native design file.
// Owned by its factory; renaming checks and notifications are the factory's business.
class JovGroup
{
public:
    JovGroup(const char& id, const std::string& name) : _id(id), _name(name) {}
    JovGroup(const JovGroup&) = default;
    JovGroup& operator=(const JovGroup&) = default;
    virtual ~JovGroup() = default;

    const char& GetId() const { return _id; }
    const std::string& GetName() const { return _name; }
    void SetName(const std::string& name) { _name = name; }

private:
    char _id;
    std::string _name;
};
} // namespace JovEntities
