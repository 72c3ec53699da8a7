#pragma once

#include <string>

class CWnd;

// The send dialog of the mail command: the format the drawing is attached in.
class SendMailDialog
{
public:
    virtual ~SendMailDialog() = default;
    // extension preset (".des"): true on OK with extension the chosen one.
    virtual bool AskAttachmentExtension(CWnd* parent, std::string& extension) = 0;
};

// Installs the dialog (not owned; null removes it). Without one the send is cancelled.
void SetSendMailDialog(SendMailDialog* dialog);
SendMailDialog* GetSendMailDialog();

// Whether extension can end an attachment's name: a dot and one to four letters or digits.
bool IsAttachmentExtension(const std::string& extension);
