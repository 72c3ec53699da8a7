#pragma once

#include <Services/CProgressDlg.h>

#include <QDialog>

#include <memory>

class QLabel;
class QProgressBar;

// The progress window: modeless, without a parent, shown as soon as it is made, with the
// operation's title, a bar, the percentage done and a Cancel button. Cancel only records the
// press; the operation reads it at its next CheckCancelButton.
class QtProgressDlg : public QDialog, public CProgressDlg
{
public:
    QtProgressDlg();

    // The maker that CProgressDlg::Create calls.
    static std::unique_ptr<CProgressDlg> Make();

protected:
    void Refresh() override;
    void PumpEvents() override;
    bool CancelPressed() override { return m_cancelled; }

private:
    QProgressBar* m_bar;
    QLabel* m_percent;
    bool m_cancelled = false;
};

// Makes the progress dialogs of the program's long operations Qt windows.
void InstallQtProgressDialogs();
