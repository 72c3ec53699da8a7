#include <Jov3DExporterJobWidgets/CRedirExporter.h>

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <QTimer>

#include <algorithm>

CRedirExporter::CRedirExporter() : m_flush(std::make_unique<QTimer>())
{
    m_flush->setSingleShot(true);
    m_flush->setInterval(0);
    QObject::connect(m_flush.get(), &QTimer::timeout, m_flush.get(), [this] { Flush(); });
}

CRedirExporter::~CRedirExporter()
{
    // The control may be gone with its dialog already: a program still running is ended quietly.
    m_edit = nullptr;
    m_windowToEnable = nullptr;
    CRedirExporter::Close();
}

void CRedirExporter::SetEditControl(QPlainTextEdit* edit)
{
    Flush();
    m_edit = edit;
    // A console is only appended to: an undo record per insertion would keep a second copy of
    // the whole output.
    if (m_edit)
        m_edit->document()->setUndoRedoEnabled(false);
}

void CRedirExporter::WriteStdOut(const std::string& text)
{
    if (!m_edit)
        return;
    // The control keeps lines by line feeds; a carriage return would show as a character.
    const std::size_t from = m_pending.size();
    m_pending += text;
    m_pending.erase(std::remove(m_pending.begin() + static_cast<std::ptrdiff_t>(from), m_pending.end(), '\r'),
                    m_pending.end());
    if (!m_flush->isActive())
        m_flush->start();
}

void CRedirExporter::WriteStdErr(const std::string& text) { WriteStdOut("\r\nError message: " + text); }

void CRedirExporter::Flush()
{
    m_flush->stop();
    if (m_pending.empty())
        return;
    const QString text = QString::fromStdString(m_pending);
    m_pending.clear();
    if (!m_edit)
        return;
    // A cursor of our own at the end, and the view scrolled there: moving the control's own caret
    // costs more than the insertion.
    QTextCursor end(m_edit->document());
    end.movePosition(QTextCursor::End);
    end.insertText(text);
    m_edit->verticalScrollBar()->setValue(m_edit->verticalScrollBar()->maximum());
}

void CRedirExporter::Close()
{
    CRedirector::Close();
    // The run's last output and the stop message are in the control when the window is enabled.
    Flush();
    if (m_windowToEnable)
        m_windowToEnable->setEnabled(true);
}
