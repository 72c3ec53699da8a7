/*
 * Builds eight lock check boxes and a no-lock box in the caller's layout and keeps them in step
 * with a LockBoxes record that belongs to the caller. A click goes through three steps: Read takes
 * the widgets into the record, a LockBoxForm rule changes the record, and Push writes the result
 * back to the widgets. The record is held by reference and the click handlers capture the panel,
 * so both must live as long as the boxes can be clicked.
 */
#include "LockBoxPanel.h"

#include "FieldExchange.h"

#include <Dialogs/LockBoxForm.h>

#include <QCheckBox>
#include <QVBoxLayout>

namespace
{
struct LockBox
{
    const char* id;
    const char* label;
};
// By lock bit, 0x01 first: what each bit holds still (0x04 an arc's centre, 0x08 the further
// field of a property page, 0x10 to 0x40 a pose's placement).
constexpr LockBox kLockBoxes[8] = {
    {"1263", "Angle"},       {"1264", "Radius"},      {"1136", "Position"}, {"1266", "Fourth field"},
    {"1267", "X placement"}, {"1268", "Y placement"}, {"1269", "Symmetry"}, {"1270", "Erased"},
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

LockBoxPanel::LockBoxPanel(QWidget* owner, QVBoxLayout* layout, LockBoxes& boxes, std::function<void()> clicked)
    : m_boxes(boxes)
{
    // The index is the lock's bit number throughout: box 2, Position, is 0x04 and states[2].
    for (size_t bit = 0; bit < m_locks.size(); ++bit)
    {
        m_locks[bit] = Named(new QCheckBox(QString::fromLatin1(kLockBoxes[bit].label), owner), kLockBoxes[bit].id);
        layout->addWidget(m_locks[bit]);
        QObject::connect(m_locks[bit], &QCheckBox::clicked, owner, [this, bit, clicked] {
            Read();
            LockBoxForm::ClickLock(m_boxes, bit);
            Push();
            if (clicked)
                clicked();
        });
    }
    m_noLock = Named(new QCheckBox(QStringLiteral("No lock"), owner), "1271");
    layout->addWidget(m_noLock);
    QObject::connect(m_noLock, &QCheckBox::clicked, owner, [this, clicked] {
        Read();
        LockBoxForm::ClickClearAll(m_boxes);
        Push();
        if (clicked)
            clicked();
    });
}

void LockBoxPanel::Open()
{
    // Only a mixed lock can be left mixed; the others toggle between on and off.
    for (size_t bit = 0; bit < m_locks.size(); ++bit)
        m_locks[bit]->setTristate(m_boxes.states[bit] == 2);
    // Called after the loop, so the three-state choice rests on the states as the caller set them.
    LockBoxForm::Open(m_boxes);
    Push();
}

void LockBoxPanel::Read()
{
    // The leading :: picks the helper above; a plain Read would find this method.
    for (size_t bit = 0; bit < m_locks.size(); ++bit)
        m_boxes.states[bit] = ::Read(m_locks[bit]);
    m_boxes.clearAll = m_noLock->isChecked() ? 1 : 0;
}

void LockBoxPanel::Push()
{
    // setCheckState and setChecked do not emit clicked, so pushing from a click handler does not
    // run the handlers again.
    for (size_t bit = 0; bit < m_locks.size(); ++bit)
        m_locks[bit]->setCheckState(Shown(m_boxes.states[bit]));
    m_noLock->setChecked(m_boxes.clearAll != 0);
}
