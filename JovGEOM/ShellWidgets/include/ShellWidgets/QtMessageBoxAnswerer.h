#pragma once

#include <Services/MessageBox.h>

#include <QMessageBox>

#include <memory>

// Shows the program's message boxes with QMessageBox, with no owner window; the main window
// installs one (SetMessageBoxAnswerer) for the interactive run.
class QtMessageBoxAnswerer : public MessageBoxAnswerer
{
public:
    int32_t Answer(const MessageBoxRequest& request) override;

    // The box a request shows: its caption, text, icon, buttons and default button.
    static std::unique_ptr<QMessageBox> BuildBox(const MessageBoxRequest& request);
    // The answer a pressed button gives (IDCANCEL for a box closed without one).
    static int32_t AnswerOf(QMessageBox::StandardButton button);
};
