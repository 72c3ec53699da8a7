#include <DialogWidgets/LockDialog.h>

#include "FieldExchange.h"

#include <Dialogs/LockBoxForm.h>
#include <Shell/MessageBox.h>

#include <QCheckBox>
#include <QVBoxLayout>

namespace
{
struct LockBox
{
    const char* id;
    const char* label;
};
// By lock bit, 0x01 first.
constexpr LockBox kLockBoxes[8] = {
    {"1263", "Angle"},     {"1264", "Radius"},    {"1136", "Lock 0x04"}, {"1266", "Lock 0x08"},
    {"1267", "Lock 0x10"}, {"1268", "Lock 0x20"}, {"1269", "Lock 0x40"}, {"1270", "Erased"},
};

Qt::CheckState Shown(int32_t state)
{
    return state == 1 ? Qt::Checked : state == 2 ? Qt::PartiallyChecked : Qt::Unchecked;
}

int32_t Read(const QCheckBox* box)
{
    switch (box->checkState())
    {
    case Qt::Checked:
        return 1;
    case Qt::PartiallyChecked:
        return 2;
    default:
        return 0;
    }
}
} // namespace

CVerEnt::CVerEnt(QWidget* parent) : CModalDialog(parent)
{
    for (size_t bit = 0; bit < m_locks.size(); ++bit)
    {
        m_locks[bit] = Named(new QCheckBox(QString::fromLatin1(kLockBoxes[bit].label), this), kLockBoxes[bit].id);
        Body()->addWidget(m_locks[bit]);
        connect(m_locks[bit], &QCheckBox::clicked, this, [this, bit] {
            ReadBoxes();
            LockBoxForm::ClickLock(boxes, bit);
            PushBoxes();
        });
    }
    m_noLock = Named(new QCheckBox(QStringLiteral("No lock"), this), "1271");
    Body()->addWidget(m_noLock);
    connect(m_noLock, &QCheckBox::clicked, this, [this] {
        ReadBoxes();
        LockBoxForm::ClickClearAll(boxes);
        PushBoxes();
    });
}

void CVerEnt::OnInitDialog()
{
    CentreOnScreen();
    // Only a mixed lock can be left mixed; the others toggle between on and off.
    for (size_t bit = 0; bit < m_locks.size(); ++bit)
        m_locks[bit]->setTristate(boxes.states[bit] == 2);
    LockBoxForm::Open(boxes);
    PushBoxes();
}

void CVerEnt::ReadBoxes()
{
    for (size_t bit = 0; bit < m_locks.size(); ++bit)
        boxes.states[bit] = Read(m_locks[bit]);
    boxes.clearAll = m_noLock->isChecked() ? 1 : 0;
}

void CVerEnt::PushBoxes()
{
    for (size_t bit = 0; bit < m_locks.size(); ++bit)
        m_locks[bit]->setCheckState(Shown(boxes.states[bit]));
    m_noLock->setChecked(boxes.clearAll != 0);
}

void CVerEnt::OnOK()
{
    ReadBoxes();
    EndDialog(IDOK);
}
