#pragma once

class DL_Attributes;

namespace JovTools
{
// Decides what a DXF entity is on the die (pen code 1 cut, 6 crease, 3 other) from its
// attributes. Interpreters belong to the caller and outlive every loader that uses them.
class JovDxfAttributeInterpretor
{
public:
    virtual unsigned int GetLineType(const DL_Attributes& attributes) const = 0;

protected:
    // Never deleted through this interface.
    ~JovDxfAttributeInterpretor() = default;
};
} // namespace JovTools
