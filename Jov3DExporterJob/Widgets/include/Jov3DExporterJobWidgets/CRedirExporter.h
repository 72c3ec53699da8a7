#pragma once

#include <Jov3DExporterJob/CRedirector.h>

class QPlainTextEdit;
class QWidget;

// A redirector that appends the program's output to a read-only text control of a dialog and
// enables a window (a button) again when it closes.
class CRedirExporter : public CRedirector
{
public:
    CRedirExporter() = default;
    ~CRedirExporter() override;

    // Both not owned; null until the owner sets them, and either may be null.
    void SetEditControl(QPlainTextEdit* edit) { m_edit = edit; }
    void SetWindowToEnable(QWidget* window) { m_windowToEnable = window; }

    void WriteStdOut(const std::string& text) override;
    // "\r\nError message: " and then the text.
    void WriteStdErr(const std::string& text) override;
    void Close() override;

private:
    QPlainTextEdit* m_edit = nullptr;
    QWidget* m_windowToEnable = nullptr;
};
