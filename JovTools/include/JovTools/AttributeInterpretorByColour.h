#pragma once

#include <JovTools/JovDxfAttributeInterpretor.h>

#include <vector>

namespace JovTools
{
// Types an entity by its DXF colour number: a cut colour gives 1, a crease colour 6, any other
// colour 1.
class AttributeInterpretorByColour : public JovDxfAttributeInterpretor
{
public:
    AttributeInterpretorByColour(const std::vector<int>& cutColours, const std::vector<int>& creaseColours);
    AttributeInterpretorByColour(const AttributeInterpretorByColour&) = default;
    AttributeInterpretorByColour& operator=(const AttributeInterpretorByColour&) = default;
    virtual ~AttributeInterpretorByColour() = default;

    unsigned int GetLineType(const DL_Attributes& attributes) const override;

private:
    std::vector<int> _cutColours;
    std::vector<int> _creaseColours;
};
} // namespace JovTools
