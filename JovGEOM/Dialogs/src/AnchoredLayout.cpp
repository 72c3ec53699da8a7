#include <Dialogs/AnchoredLayout.h>

#include <tuple>
#include <utility>

AnchoredLayout::AnchoredLayout(std::vector<AnchoredControl> controls)
    : m_controls(std::move(controls)), m_measured(m_controls.size())
{
}

void AnchoredLayout::Measure(std::size_t index, const LayoutRect& control, const LayoutRect& client)
{
    if (index >= m_measured.size())
        return;
    Measured& m = m_measured[index];
    m.measured = true;
    m.left = control.left;
    m.top = control.top;
    m.width = control.right - control.left;
    m.height = control.bottom - control.top;
    m.rightMargin = client.right - control.right;
    m.bottomMargin = client.bottom - control.bottom;
}

namespace
{
// One axis: the far edge first (it follows the client's far edge or keeps the size from the
// remembered near edge), then the near edge (remembered, or the far edge less the size).
std::pair<int32_t, int32_t> PlaceAxis(EdgeRule nearRule, EdgeRule farRule, int32_t nearEdge, int32_t size,
                                      int32_t farMargin, int32_t clientFar)
{
    const int32_t farEdge = farRule == EdgeRule::Follows ? clientFar - farMargin : nearEdge + size;
    const int32_t near = nearRule == EdgeRule::KeepsSize ? farEdge - size : nearEdge;
    return {near, farEdge};
}
} // namespace

LayoutRect AnchoredLayout::Apply(std::size_t index, const LayoutRect& client) const
{
    if (!IsMeasured(index))
        return {};
    const Measured& m = m_measured[index];
    const AnchoredControl& c = m_controls[index];
    LayoutRect placed;
    std::tie(placed.left, placed.right) = PlaceAxis(c.left, c.right, m.left, m.width, m.rightMargin, client.right);
    std::tie(placed.top, placed.bottom) = PlaceAxis(c.top, c.bottom, m.top, m.height, m.bottomMargin, client.bottom);
    return placed;
}

std::vector<AnchoredControl> ParameterDefinitionLayout()
{
    using R = EdgeRule;
    return {
        {1569, R::Fixed, R::Fixed, R::Follows, R::Follows},
        {1, R::KeepsSize, R::KeepsSize, R::Follows, R::Follows},
        {2, R::KeepsSize, R::KeepsSize, R::Follows, R::Follows},
    };
}

std::vector<AnchoredControl> ParameterValuesLayout()
{
    using R = EdgeRule;
    std::vector<AnchoredControl> controls = ParameterDefinitionLayout();
    controls.push_back({1344, R::Fixed, R::KeepsSize, R::KeepsSize, R::Follows});
    controls.push_back({1343, R::KeepsSize, R::KeepsSize, R::Follows, R::Follows});
    return controls;
}
