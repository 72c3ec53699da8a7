#pragma once

#include <cstdint>
#include <vector>

// The layout of a resizable dialog by anchored edges: each control keeps, edge by edge, its
// distance from the client area's left or top (Fixed), its distance from the client area's right
// or bottom (Follows), or its size measured from the opposite edge (KeepsSize).
struct LayoutRect
{
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

enum class EdgeRule : uint8_t
{
    Fixed,
    Follows,
    KeepsSize,
};

struct AnchoredControl
{
    int32_t id = 0;
    EdgeRule left = EdgeRule::Fixed;
    EdgeRule top = EdgeRule::Fixed;
    EdgeRule right = EdgeRule::Follows;
    EdgeRule bottom = EdgeRule::Follows;
};

class AnchoredLayout
{
public:
    explicit AnchoredLayout(std::vector<AnchoredControl> controls);

    const std::vector<AnchoredControl>& Controls() const { return m_controls; }
    // Remembers control index's rectangle (client coordinates) within the client rectangle.
    void Measure(std::size_t index, const LayoutRect& control, const LayoutRect& client);
    bool IsMeasured(std::size_t index) const { return index < m_measured.size() && m_measured[index].measured; }
    // Control index's rectangle in a client rectangle of a new size; an empty one when it was
    // not measured.
    LayoutRect Apply(std::size_t index, const LayoutRect& client) const;

private:
    struct Measured
    {
        bool measured = false;
        int32_t left = 0;
        int32_t top = 0;
        int32_t width = 0;
        int32_t height = 0;
        int32_t rightMargin = 0;
        int32_t bottomMargin = 0;
    };
    std::vector<AnchoredControl> m_controls;
    std::vector<Measured> m_measured;
};

// The layout tables of the parameter definition and parameter values dialogs: the list (1569)
// grows with the dialog, OK (1), Cancel (2) and 1343 keep their size at the bottom right, 1344
// keeps its size at the bottom left.
std::vector<AnchoredControl> ParameterDefinitionLayout();
std::vector<AnchoredControl> ParameterValuesLayout();
