/*
 * Runs a dialog as a modal call that answers with an integer code. The constructor stacks an empty
 * body layout for derived dialogs above OK and Cancel, whose signals go to OnOK and OnCancel. A
 * handler ends the run with EndDialog, and DoModal returns the code left there.
 */
#include <DialogWidgets/CModalDialog.h>

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

CModalDialog::CModalDialog(QWidget* parent) : QDialog(parent)
{
    auto* layout = new QVBoxLayout(this);
    m_body = new QVBoxLayout;
    layout->addLayout(m_body);
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_buttons->button(QDialogButtonBox::Ok)->setObjectName("1");
    m_buttons->button(QDialogButtonBox::Cancel)->setObjectName("2");
    layout->addWidget(m_buttons);
    connect(m_buttons, &QDialogButtonBox::accepted, this, [this] { OnOK(); });
    connect(m_buttons, &QDialogButtonBox::rejected, this, [this] { OnCancel(); });
}

int32_t CModalDialog::DoModal()
{
    // Every run starts from the fields, as a dialog built anew would.
    m_code = 2;
    // Clearing the flag lets the next show event call OnInitDialog again.
    m_initialised = false;
    exec();
    return m_code;
}

void CModalDialog::EndDialog(int32_t code)
{
    // Stored before done, which ends the exec that DoModal is waiting in.
    m_code = code;
    done(code == 2 ? QDialog::Rejected : QDialog::Accepted);
}

void CModalDialog::CentreOnScreen()
{
    QScreen* screen = this->screen() != nullptr ? this->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}

void CModalDialog::showEvent(QShowEvent* event)
{
    // Qt can send several show events in one run, but the controls are filled only once.
    if (!m_initialised)
    {
        m_initialised = true;
        adjustSize();
        OnInitDialog();
    }
    QDialog::showEvent(event);
}
