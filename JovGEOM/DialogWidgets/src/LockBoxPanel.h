#pragma once

#include <Edit/EditDialogs.h>

#include <array>
#include <functional>

class QCheckBox;
class QVBoxLayout;
class QWidget;

// The eight lock boxes (1263 0x01 .. 1270 0x80) and the no-lock box 1271 with their click rules,
// as the lock dialog and the lock page show them. clicked runs after each click's rule.
class LockBoxPanel
{
public:
    LockBoxPanel(QWidget* owner, QVBoxLayout* layout, LockBoxes& boxes, std::function<void()> clicked = {});

    // Shows boxes as they open: a mixed box stays three-state for the run.
    void Open();
    void Read();
    void Push();

private:
    LockBoxes& m_boxes;
    std::array<QCheckBox*, 8> m_locks{};
    QCheckBox* m_noLock = nullptr;
};
