#pragma once

#include <Jov3DExporterJob/CRedirector.h>

#include <memory>
#include <string>

class CConsoleView;
class QTimer;
class QWidget;

// A redirector that appends the program's output to a dialog's console view and enables a window
// (a button) again when it closes. Output is collected and shown at most once a screen frame (and
// at the end of the run): one append and one scroll for all that arrived together, whatever the
// size of the chunks it came in.
class CRedirExporter : public CRedirector
{
public:
    CRedirExporter();
    ~CRedirExporter() override;

    // Both not owned; null until the owner sets them, and either may be null.
    void SetEditControl(CConsoleView* edit);
    void SetWindowToEnable(QWidget* window) { m_windowToEnable = window; }

    void WriteStdOut(const std::string& text) override;
    // "\r\nError message: " and then the text.
    void WriteStdErr(const std::string& text) override;
    void Close() override;
    // Shows at once what is waiting for the loop to turn.
    void Flush();

private:
    CConsoleView* m_edit = nullptr;
    QWidget* m_windowToEnable = nullptr;
    // The bytes not shown yet.
    std::string m_pending;
    std::unique_ptr<QTimer> m_flush;
};
