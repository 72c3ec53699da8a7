#pragma once

#include <JovTools/JovDxfAttributeInterpretor.h>

#include <string>
#include <vector>

namespace JovTools
{
// Types an entity by its layer name (exact, case-sensitive): a cut layer gives 1, a crease layer
// 6, any other layer the default interpretation.
class AttributeInterpretorByLayer : public JovDxfAttributeInterpretor
{
public:
    // 1 cut, 2 crease; any other value stands for the other line type (3).
    typedef int DefaultInterpretation;

    // No cut layer, the single crease layer "20", everything else cut.
    AttributeInterpretorByLayer();
    AttributeInterpretorByLayer(const std::vector<std::string>& cutLayers, const std::vector<std::string>& creaseLayers,
                                const DefaultInterpretation& defaultInterpretation);
    AttributeInterpretorByLayer(const AttributeInterpretorByLayer&) = default;
    AttributeInterpretorByLayer& operator=(const AttributeInterpretorByLayer&) = default;
    virtual ~AttributeInterpretorByLayer() = default;

    unsigned int GetLineType(const DL_Attributes& attributes) const override;

private:
    std::vector<std::string> _cutLayers;
    std::vector<std::string> _creaseLayers;
    DefaultInterpretation _defaultInterpretation;
};
} // namespace JovTools
