/*
 * Recognises the 2D program's own layer names and turns them into line types. GetLineType tries
 * those names first, unless the layer is in the kept list, and passes whatever is left to the
 * fallback interpretor.
 */
#include <JovTools/AttributeInterpretorSuiteLayers.h>

#include <JovFactory/JovPen.h>

#include <dl_attributes.h>

#include <algorithm>
#include <array>
#include <utility>

namespace JovTools
{
namespace
{
// The 2D program's layer names, in line type order (1 to 13).
constexpr std::array<const char*, 13> kSuiteLayers = {
    "Cut",       "Perfo-Crease",    "Construction", "Perfo",     "Half-Cut", "Crease", "Axis",
    "Dimension", "Reverted-Crease", "Anti-Cut",     "Stripping", "Text",     "Area"};

// Ignores case for A to Z only, whatever the locale; other bytes must match exactly.
bool SameLetters(const std::string& a, const char* b)
{
    std::size_t i = 0;
    for (; i < a.size() && b[i] != '\0'; ++i)
    {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    // Both must end together: "Cut" against "Cutter" stops after three letters and fails.
    return i == a.size() && b[i] == '\0';
}
} // namespace

AttributeInterpretorSuiteLayers::AttributeInterpretorSuiteLayers(const JovDxfAttributeInterpretor& fallback,
                                                                 std::vector<std::string> keptLayers)
    : _fallback(fallback), _keptLayers(std::move(keptLayers))
{
}

unsigned int AttributeInterpretorSuiteLayers::SuiteLineType(const std::string& layer)
{
    for (std::size_t i = 0; i < kSuiteLayers.size(); ++i)
        if (SameLetters(layer, kSuiteLayers[i]))
        {
            // Position plus one: "Perfo-Crease" at index 1 gives 2. "Axis" (7) and "Dimension" (8)
            // become PENCOTATION instead.
            const unsigned int lineType = static_cast<unsigned int>(i + 1);
            return lineType == 7 || lineType == 8 ? JovEntities::JovPen::PENCOTATION : lineType;
        }
    // Zero is free to mean "no such layer" because line types start at 1.
    return 0;
}

unsigned int AttributeInterpretorSuiteLayers::GetLineType(const DL_Attributes& attributes) const
{
    const std::string& layer = attributes.getLayer();
    // Kept names are compared with their case, unlike the suite names.
    if (std::find(_keptLayers.begin(), _keptLayers.end(), layer) == _keptLayers.end())
        if (const unsigned int lineType = SuiteLineType(layer); lineType != 0)
            return lineType;
    return _fallback.GetLineType(attributes);
}
} // namespace JovTools
