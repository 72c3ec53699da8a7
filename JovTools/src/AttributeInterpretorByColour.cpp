/*
 * Maps an entity's DXF colour number to the cut or fold pen through two lists given at
 * construction.
 */
#include <JovTools/AttributeInterpretorByColour.h>

#include <JovFactory/JovPen.h>

#include <dl_attributes.h>

#include <algorithm>

namespace JovTools
{
AttributeInterpretorByColour::AttributeInterpretorByColour(const std::vector<int>& cutColours,
                                                           const std::vector<int>& creaseColours)
    : _cutColours(cutColours), _creaseColours(creaseColours)
{
}

unsigned int AttributeInterpretorByColour::GetLineType(const DL_Attributes& attributes) const
{
    const int colour = attributes.getColor();
    // The cut list is searched first, so a colour in both lists is a cut.
    if (std::find(_cutColours.begin(), _cutColours.end(), colour) != _cutColours.end())
        return JovEntities::JovPen::PENCUT;
    if (std::find(_creaseColours.begin(), _creaseColours.end(), colour) != _creaseColours.end())
        return JovEntities::JovPen::PENFOLD;
    // A colour in neither list is a cut too.
    return JovEntities::JovPen::PENCUT;
}
} // namespace JovTools
