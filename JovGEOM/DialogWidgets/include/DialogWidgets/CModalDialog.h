#pragma once

#include <QDialog>

#include <cstdint>

class QDialogButtonBox;
class QVBoxLayout;

// The base of the small modal dialogs: built on the caller's stack, preset through public fields,
// run with DoModal and read afterwards. OnInitDialog runs when each run's dialog shows; the
// OK button calls OnOK, which ends the dialog (EndDialog) or leaves it open.
class CModalDialog : public QDialog
{
public:
    explicit CModalDialog(QWidget* parent);

    // IDOK, IDCANCEL (also for Escape and the close box) or the code EndDialog was given.
    int32_t DoModal();
    void EndDialog(int32_t code);

protected:
    virtual void OnInitDialog() {}
    virtual void OnOK() { EndDialog(1); }
    virtual void OnCancel() { EndDialog(2); }

    // The dialog's own column of controls, above the OK and Cancel buttons.
    QVBoxLayout* Body() const { return m_body; }
    QDialogButtonBox* Buttons() const { return m_buttons; }
    void CentreOnScreen();

    void showEvent(QShowEvent* event) override;
    void reject() override { OnCancel(); }

private:
    QVBoxLayout* m_body = nullptr;
    QDialogButtonBox* m_buttons = nullptr;
    bool m_initialised = false;
    int32_t m_code = 2;
};
