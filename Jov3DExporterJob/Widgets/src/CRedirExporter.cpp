#include <Jov3DExporterJobWidgets/CRedirExporter.h>

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>

#include <algorithm>

CRedirExporter::~CRedirExporter()
{
    // The control may be gone with its dialog already: a program still running is ended quietly.
    m_edit = nullptr;
    m_windowToEnable = nullptr;
    CRedirExporter::Close();
}

void CRedirExporter::WriteStdOut(const std::string& text)
{
    if (!m_edit)
        return;
    // The control keeps lines by line feeds; a carriage return would show as a character.
    std::string lines = text;
    lines.erase(std::remove(lines.begin(), lines.end(), '\r'), lines.end());
    // A cursor of our own at the end, and the view scrolled there: moving the control's own caret
    // for every chunk costs more than the insertion.
    QTextCursor end(m_edit->document());
    end.movePosition(QTextCursor::End);
    end.insertText(QString::fromStdString(lines));
    m_edit->verticalScrollBar()->setValue(m_edit->verticalScrollBar()->maximum());
}

void CRedirExporter::WriteStdErr(const std::string& text) { WriteStdOut("\r\nError message: " + text); }

void CRedirExporter::Close()
{
    CRedirector::Close();
    if (m_windowToEnable)
        m_windowToEnable->setEnabled(true);
}
