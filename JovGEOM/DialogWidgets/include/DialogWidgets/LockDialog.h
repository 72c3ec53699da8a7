#pragma once

#include <DialogWidgets/CModalDialog.h>
#include <Edit/EditDialogs.h>

#include <memory>

class LockBoxPanel;

// The lock bits of the selected entities: eight boxes (1263 0x01, 1264 0x02, 1136 0x04, 1266 0x08,
// 1267 0x10, 1268 0x20, 1269 0x40, 1270 0x80) and the no-lock box 1271. A lock the entities do
// not share opens mixed, and the user may leave it mixed. The opener presets boxes and reads them
// after IDOK.
class CVerEnt : public CModalDialog
{
public:
    explicit CVerEnt(QWidget* parent);
    ~CVerEnt() override;

    LockBoxes boxes;

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    std::unique_ptr<LockBoxPanel> m_panel;
};
