/*
 * Chooses a pen from the entity's layer name: the cut names are tried first, then the crease
 * names, and a layer in neither list gets the default interpretation. A name in both lists is
 * therefore a cut.
 */
#include <JovTools/AttributeInterpretorByLayer.h>

#include <JovFactory/JovPen.h>

#include <dl_attributes.h>

#include <algorithm>

namespace JovTools
{
namespace
{
// Exact comparison, case included: "cut" does not match "Cut".
bool Contains(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}
} // namespace

// With these values layer "20" gives folds and every other layer gives cuts, through default 1.
AttributeInterpretorByLayer::AttributeInterpretorByLayer()
    : _cutLayers(), _creaseLayers{"20"}, _defaultInterpretation(1)
{
}

AttributeInterpretorByLayer::AttributeInterpretorByLayer(const std::vector<std::string>& cutLayers,
                                                         const std::vector<std::string>& creaseLayers,
                                                         const DefaultInterpretation& defaultInterpretation)
    : _cutLayers(cutLayers), _creaseLayers(creaseLayers), _defaultInterpretation(defaultInterpretation)
{
}

unsigned int AttributeInterpretorByLayer::GetLineType(const DL_Attributes& attributes) const
{
    const std::string layer = attributes.getLayer();
    if (Contains(_cutLayers, layer))
        return JovEntities::JovPen::PENCUT;
    if (Contains(_creaseLayers, layer))
        return JovEntities::JovPen::PENFOLD;
    switch (_defaultInterpretation)
    {
    case 1:
        return JovEntities::JovPen::PENCUT;
    case 2:
        return JovEntities::JovPen::PENFOLD;
    // Any default other than 1 or 2 lands here.
    default:
        return JovEntities::JovPen::PENCOTATION;
    }
}
} // namespace JovTools
