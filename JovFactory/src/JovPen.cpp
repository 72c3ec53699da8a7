/*
 * Describes a pen by id, name and a one-byte code that decides its initial colour.
 */
#include <JovFactory/JovPen.h>

namespace JovEntities
{
// Codes are cut to their low byte, so 257 is stored as 1, and the colour is chosen from the stored
// byte.
JovPen::JovPen(const unsigned int& id, const unsigned int& code, const std::string& name)
    : _id(id), _color(0), _code(static_cast<unsigned char>(code & 0xFFu)), _name(name)
{
    _color = GetDefaultColor(_code);
}

unsigned int JovPen::GetDefaultColor(const unsigned char& code)
{
    switch (code)
    {
    case PENCUT:
        return 0x0000FFu; // red
    case PENFOLD:
        return 0xFF0000u; // blue
    default:
        return 0x00FF00u; // green
    }
}
} // namespace JovEntities
