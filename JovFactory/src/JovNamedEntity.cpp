#include <JovFactory/JovFactoryBase.h>
#include <JovFactory/JovNamedEntity.h>

#include <JovBasics/JovGUIDGenerator.h>

namespace JovEntities
{
JovNamedEntity::JovNamedEntity(const unsigned int& id, JovFactoryBase* factory)
    : JovEntity(id, factory), _guid(JovBasics::JovGUIDGenerator::GetGUIDString())
{
}

bool JovNamedEntity::IsNamed() const { return true; }

void JovNamedEntity::SetModified(const bool& modified) const
{
    JovEntity::SetModified(modified);
    if (_pFactory != nullptr && modified)
        _pFactory->NotifyModifications();
}

const std::string& JovNamedEntity::GetName() const { return _name; }

std::string JovNamedEntity::GetNameExt() const
{
    std::string result;
    result.reserve(_name.size());
    for (const char c : _name)
    {
        if (static_cast<signed char>(c) < 35)
            continue;
        const bool kept = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                          c == '-';
        result += kept ? c : '_';
    }
    return result;
}

void JovNamedEntity::SetName(const std::string& name)
{
    _name = name;
    if (_pFactory != nullptr)
        _pFactory->NotifyNameChanged(this);
}
} // namespace JovEntities
