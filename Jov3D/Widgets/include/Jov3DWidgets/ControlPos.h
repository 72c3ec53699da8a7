#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

// Keeps controls glued to the right and bottom edges of their window: the owner names the
// window and its minimum size, registers controls with anchoring flags and calls MoveControls
// from its resize handler. Below the minimum size the controls stop following.
class CControlPos
{
public:
    enum Anchor
    {
        kMoveRight = 1,    // both sides follow the right edge
        kMoveDown = 2,     // top and bottom follow the bottom edge
        kStretchRight = 4, // the right side follows the right edge
        kStretchDown = 8,  // the bottom side follows the bottom edge
    };

    CControlPos() = default;
    CControlPos(const CControlPos&) = delete;
    CControlPos& operator=(const CControlPos&) = delete;
    virtual ~CControlPos();

    virtual void MoveControls();
    // Keeps the parent's present size as the size the next move starts from.
    virtual void UpdateParentSize();

    // Only once the parent is set and for a control that exists.
    bool AddControl(QWidget* control, int flags);
    void RemoveAllControls();
    size_t ControlCount() const { return m_controls.size(); }

    QWidget* m_pParent = nullptr;
    int m_nOldParentWidth = 0;
    int m_nOldParentHeight = 0;
    int m_nMinParentWidth = 0;
    int m_nMinParentHeight = 0;
    bool m_bNoMinimum = false;

private:
    struct AnchoredControl
    {
        QPointer<QWidget> control;
        int flags;
    };
    int Shift(int present, int previous, int minimum) const;

    std::vector<std::unique_ptr<AnchoredControl>> m_controls;
};
