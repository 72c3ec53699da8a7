#pragma once

#include <string>

namespace JovEntities
{
// What a line is on the die (cut, crease, dimension, other) and its display colour.
// Owned by its factory; entities point to it.
class JovPen
{
public:
    static constexpr unsigned char PENCUT = 1;
    static constexpr unsigned char PENCOTATION = 3;
    static constexpr unsigned char PENFOLD = 6;

    // Only the low 8 bits of code are kept; the colour follows from the code.
    JovPen(const unsigned int& id, const unsigned int& code, const std::string& name);
    JovPen(const JovPen&) = default;
    JovPen& operator=(const JovPen&) = default;
    virtual ~JovPen() = default;

    const unsigned int& GetId() const { return _id; }
    const unsigned char& GetCode() const { return _code; }
    // 0x00BBGGRR.
    const unsigned int& GetColor() const { return _color; }
    const std::string& GetName() const { return _name; }

private:
    static unsigned int GetDefaultColor(const unsigned char& code);

    unsigned int _id;
    unsigned int _color;
    unsigned char _code;
    std::string _name;
};
} // namespace JovEntities
