#pragma once

#include <DialogWidgets/EntityPropertySheet.h>
#include <Edit/EditDialogs.h>

#include <memory>

class LockBoxPanel;

// The lock byte of one entity: the lock boxes of the lock dialog (1263 0x01 .. 1270 0x80) and the
// no-lock box 1271, ticked when no bit is set. Apply stores the byte of the ticked boxes; it draws
// nothing.
class CPropVerEnt : public CEntityPage
{
public:
    CPropVerEnt();
    ~CPropVerEnt() override;

    bool OnApply() override;

protected:
    void OnInitDialog() override;

private:
    LockBoxes m_boxes;
    std::unique_ptr<LockBoxPanel> m_panel;
};
