#include <Jov3DExporterJobWidgets/CRedirExporter.h>

#include <Jov3DExporterJobWidgets/CConsoleView.h>

#include <QTimer>

namespace
{
// Output is shown at most once a screen frame: showing it at every turn of the event loop, a few
// hundred bytes at a time, cost ten times the reading of it, and nobody sees the difference.
constexpr int kFlushMilliseconds = 16;
} // namespace

CRedirExporter::CRedirExporter() : m_flush(std::make_unique<QTimer>())
{
    m_flush->setSingleShot(true);
    m_flush->setInterval(kFlushMilliseconds);
    QObject::connect(m_flush.get(), &QTimer::timeout, m_flush.get(), [this] { Flush(); });
}

CRedirExporter::~CRedirExporter()
{
    // The control may be gone with its dialog already: a program still running is ended quietly.
    m_edit = nullptr;
    m_windowToEnable = nullptr;
    CRedirExporter::Close();
}

void CRedirExporter::SetEditControl(CConsoleView* edit)
{
    Flush();
    m_edit = edit;
}

void CRedirExporter::WriteStdOut(const std::string& text)
{
    if (!m_edit)
        return;
    m_pending += text;
    if (!m_flush->isActive())
        m_flush->start();
}

void CRedirExporter::WriteStdErr(const std::string& text) { WriteStdOut("\r\nError message: " + text); }

void CRedirExporter::Flush()
{
    m_flush->stop();
    if (m_pending.empty())
        return;
    if (m_edit)
        m_edit->AppendBytes(m_pending);
    m_pending.clear();
}

void CRedirExporter::Close()
{
    CRedirector::Close();
    // The run's last output and the stop message are in the control when the window is enabled.
    Flush();
    if (m_windowToEnable)
        m_windowToEnable->setEnabled(true);
}
