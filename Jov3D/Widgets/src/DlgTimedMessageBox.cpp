/*
 * Shows a modal message box that counts down and presses its own button when the time is up.
 * DoModal notes the start time, starts a one-second timer and blocks in exec(); meanwhile OnTimer
 * rewrites the text or, past the timeout, ends the box. m_timedOut carries the reason back to
 * DoModal, which reports it through closedByUser.
 */
#include <Jov3DWidgets/DlgTimedMessageBox.h>
#include <Jov3DWidgets/Jov3DText.h>

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>

#include <chrono>

namespace
{
constexpr int kTickMilliseconds = 1000;

// The count is cut to 32 bits and wraps after about 49.7 days. OnTimer uses only unsigned
// differences, which survive a wrap: from 4294967000 to 200 is 496 ms.
uint32_t SteadyMilliseconds()
{
    using namespace std::chrono;
    return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}
} // namespace

CDlgTimedMessageBox::CDlgTimedMessageBox(QString message, QString format, QString caption, QMessageBox::Icon icon,
                                         QMessageBox::StandardButtons buttons,
                                         QMessageBox::StandardButton defaultButton, uint32_t timeoutMs, QWidget* parent)
    : m_message(std::move(message)), m_format(std::move(format)), m_caption(std::move(caption)), m_icon(icon),
      m_buttons(buttons), m_defaultButton(defaultButton), m_timeout(timeoutMs), m_parent(parent),
      m_clock(SteadyMilliseconds)
{
    m_timer.setInterval(kTickMilliseconds);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { OnTimer(); });
}

QString CDlgTimedMessageBox::TextWithSeconds(uint32_t seconds) const
{
    if (m_format.isEmpty())
        return m_message;
    QString format = m_format;
    return m_message + format.replace("%lu", QString::number(seconds));
}

QMessageBox::StandardButton CDlgTimedMessageBox::DoModal(bool* closedByUser)
{
    QWidget* parent = m_parent ? m_parent.data() : QApplication::activeWindow();
    m_timedOut = false;
    m_start = m_clock();
    // The extra millisecond lets a timeout of 999 start at "1": (999 + 1) / 1000.
    m_currentText = TextWithSeconds((m_timeout + 1) / 1000);
    QMessageBox box(m_icon, m_caption, m_currentText, m_buttons, parent);
    if (m_defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(m_defaultButton);
    m_box = &box;
    m_active = true;
    m_timer.start();
    const auto result = static_cast<QMessageBox::StandardButton>(box.exec());
    m_timer.stop();
    m_active = false;
    m_box = nullptr;
    if (closedByUser != nullptr)
        *closedByUser = !m_timedOut;
    return result;
}

void CDlgTimedMessageBox::OnTimer()
{
    if (!m_active || !m_box)
        return;
    const uint32_t elapsed = m_clock() - m_start;
    if (elapsed < m_timeout)
    {
        // The 100 ms make up for late ticks: with a 10000 ms timeout, a tick at 1050 ms gives 9050
        // / 1000 = 9, where 8950 would already show 8.
        m_currentText = TextWithSeconds((m_timeout - elapsed + 100) / 1000);
        m_box->setText(m_currentText);
        return;
    }
    // Set before the click, since the click ends exec() with that button as its result, just as a
    // user's press would; only this flag tells the two apart.
    m_timedOut = true;
    m_timer.stop();
    QAbstractButton* button = m_box->defaultButton();
    if (button == nullptr && !m_box->buttons().isEmpty())
        button = m_box->buttons().front();
    if (button != nullptr)
        button->click();
    else
        m_box->done(m_defaultButton);
}

QMessageBox::StandardButton SendingToClipboardBox(bool* closedByUser, QWidget* parent)
{
    CDlgTimedMessageBox box(Jov3DTr("Sending to clipboard"), Jov3DTr("\nin the next %lu sec !"),
                            Jov3DTr("Sending to clipboard..."), QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Ok,
                            999, parent);
    return box.DoModal(closedByUser);
}
