#pragma once

#include <JovFactory/JovEntity.h>

#include <string>

namespace JovEntities
{
// An entity with a name and a GUID (blocks, and through JovEntity3D shapes, solids, dimensions).
// A change of name or a modification is reported to the owning factory.
class JovNamedEntity : public JovEntity
{
public:
    JovNamedEntity(const unsigned int& id, JovFactoryBase* factory);
    JovNamedEntity& operator=(const JovNamedEntity& other) = default;

    bool IsNamed() const override;
    void SetModified(const bool& modified) const override;

    virtual const std::string& GetName() const;
    // The name reduced to letters, digits, "_" and "-", safe inside exported identifiers and
    // file names, read as UTF-8 code points: controls, blanks, "!" and '"' (below 35) are
    // dropped, every other code point outside that set becomes one "_" (a byte that starts no
    // well-formed sequence counts as one code point).
    virtual std::string GetNameExt() const;
    virtual void SetName(const std::string& name);

    const std::string& GetGuid() const { return _guid; }
    JovFactoryBase* GetFactory() { return _pFactory; }

protected:
    void SetGuid(const std::string& guid) { _guid = guid; }

    std::string _name;
    std::string _guid;
};
} // namespace JovEntities
