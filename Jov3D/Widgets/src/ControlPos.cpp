/*
 * Keeps controls anchored to a resized parent by shifting their edges by the change in its size.
 * MoveControls measures against the size remembered last time, so that size must match the current
 * layout before a resize is handled.
 */
#include <Jov3DWidgets/ControlPos.h>

#include <algorithm>

CControlPos::~CControlPos() { RemoveAllControls(); }

bool CControlPos::AddControl(QWidget* control, int flags)
{
    if (!m_pParent || !control)
        return false;
    m_controls.push_back(std::make_unique<AnchoredControl>(AnchoredControl{control, flags}));
    return true;
}

void CControlPos::RemoveAllControls()
{
    while (!m_controls.empty())
        m_controls.pop_back();
}

// Sizes below the minimum count as the minimum, so controls stop moving there. With minimum 300,
// going from 250 to 400 shifts by 400 - 300 = 100, not 150.
int CControlPos::Shift(int present, int previous, int minimum) const
{
    if (m_bNoMinimum)
        return present - previous;
    return std::max(present, minimum) - std::max(previous, minimum);
}

void CControlPos::MoveControls()
{
    if (!m_pParent)
        return;
    for (const auto& record : m_controls)
    {
        QWidget* control = record->control;
        // A control that is gone has nothing left to move.
        if (!control)
            continue;
        const int dx = Shift(m_pParent->width(), m_nOldParentWidth, m_nMinParentWidth);
        const int dy = Shift(m_pParent->height(), m_nOldParentHeight, m_nMinParentHeight);
        // Edges as Windows keeps them: right and bottom one past the last pixel.
        int left = control->x();
        int top = control->y();
        int right = left + control->width();
        int bottom = top + control->height();
        if (record->flags & kStretchDown)
            bottom += dy;
        if (record->flags & kStretchRight)
            right += dx;
        if (record->flags & kMoveDown)
        {
            top += dy;
            bottom += dy;
        }
        if (record->flags & kMoveRight)
        {
            left += dx;
            right += dx;
        }
        // A shrinking parent can push right past left: a width of 40 with dx = -60 would be -20,
        // and becomes 0.
        control->setGeometry(left, top, std::max(0, right - left), std::max(0, bottom - top));
        control->update();
    }
    // Without this the next call would apply the same shift again.
    UpdateParentSize();
}

void CControlPos::UpdateParentSize()
{
    if (!m_pParent)
        return;
    m_nOldParentWidth = m_pParent->width();
    m_nOldParentHeight = m_pParent->height();
}
