/*
 * Gives an entity a stored name and a GUID drawn at construction, and reports changes to the
 * owning factory. Raising the modified flag and setting a name both end in a call on the factory;
 * with a null factory they only change the entity. GetNameExt derives a restricted ASCII form on
 * request and leaves the stored name alone.
 */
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
    // The base call comes first, so the flag is already up when the factory is told; lowering the
    // flag is not reported.
    JovEntity::SetModified(modified);
    if (_pFactory != nullptr && modified)
        _pFactory->NotifyModifications();
}

const std::string& JovNamedEntity::GetName() const { return _name; }

namespace
{
// The length of the well-formed UTF-8 sequence that starts at name[i], 0 when none does.
std::size_t Utf8SequenceLength(const std::string& name, std::size_t i)
{
    const unsigned char lead = static_cast<unsigned char>(name[i]);
    std::size_t length = 0;
    // 0xC0, 0xC1 and bytes above 0xF4 do not occur in UTF-8, and 0x80 to 0xBF only continue a
    // sequence, so they leave length at 0.
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4;
    if (length == 0 || i + length > name.size())
        return 0;
    for (std::size_t k = 1; k < length; ++k)
        if ((static_cast<unsigned char>(name[i + k]) & 0xC0) != 0x80)
            return 0;
    return length;
}
} // namespace

// Turns "A b/é" into "Ab__": the space is dropped, the slash becomes one underscore and the two
// bytes of é together become another.
std::string JovNamedEntity::GetNameExt() const
{
    std::string result;
    result.reserve(_name.size());
    for (std::size_t i = 0; i < _name.size(); ++i)
    {
        const unsigned char c = static_cast<unsigned char>(_name[i]);
        if (c < 35)
            continue;
        if (c >= 0x80)
        {
            // One code point, one "_"; a byte that starts no sequence counts as one.
            const std::size_t length = Utf8SequenceLength(_name, i);
            // The loop's own increment steps over the last byte of the sequence.
            if (length > 1)
                i += length - 1;
            result += '_';
            continue;
        }
        const bool kept =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        result += kept ? static_cast<char>(c) : '_';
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
