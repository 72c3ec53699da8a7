#pragma once

#include <JovTools/JovDxfAttributeInterpretor.h>

#include <string>
#include <vector>

namespace JovTools
{
// Types an entity on one of the layers the 2D program writes ("Cut", "Perfo-Crease", ...,
// "Area", its DXF layer table, the case of the letters aside) by that layer's line type, as the
// program's native file would: axes and dimensions are the other type (3), which the native
// loader leaves out. Every other entity, and one on a layer the caller keeps for its own lists,
// is typed by the fallback.
class AttributeInterpretorSuiteLayers : public JovDxfAttributeInterpretor
{
public:
    // The fallback belongs to the caller and outlives this interpreter.
    explicit AttributeInterpretorSuiteLayers(const JovDxfAttributeInterpretor& fallback,
                                             std::vector<std::string> keptLayers = {});
    virtual ~AttributeInterpretorSuiteLayers() = default;

    unsigned int GetLineType(const DL_Attributes& attributes) const override;

    // The line type the 2D program's layer of that name stands for; 0 for any other name.
    static unsigned int SuiteLineType(const std::string& layer);

private:
    const JovDxfAttributeInterpretor& _fallback;
    std::vector<std::string> _keptLayers;
};
} // namespace JovTools
