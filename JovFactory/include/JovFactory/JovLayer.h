#pragma once

#include <string>

namespace JovEntities
{
// A named bucket of 2D entities with the one-byte identifier of the native design file.
// Owned by its factory; renaming checks and notifications are the factory's business.
class JovLayer
{
public:
    JovLayer(const unsigned char& id, const std::string& name) : _id(id), _name(name) {}
    JovLayer(const JovLayer&) = default;
    JovLayer& operator=(const JovLayer&) = default;
    virtual ~JovLayer() = default;

    const unsigned char& GetId() const { return _id; }
    const std::string& GetName() const { return _name; }
    void SetName(const std::string& name) { _name = name; }

private:
    unsigned char _id;
    std::string _name;
};
} // namespace JovEntities
