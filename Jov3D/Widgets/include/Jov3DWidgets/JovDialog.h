#pragma once

#include <QDialog>
#include <QString>

class QDialogButtonBox;
class QFormLayout;
class QLineEdit;
class QPushButton;
class QCheckBox;

// The common frame of the small dialogs: exec (and open) run InitDialog first, as a modal
// dialog fills its controls when it starts; OK runs OnOK, which keeps the dialog open when it
// returns false (a value that does not read back, for instance). Controls are found by their
// resource id, which is their object name.
class CJovDialog : public QDialog
{
public:
    explicit CJovDialog(QWidget* parent = nullptr);

    int exec() override;
    void open() override;
    void accept() override;

    // Fills the controls from the members; run by exec, or by a caller showing the dialog itself.
    virtual bool InitDialog();

    QPushButton* OkButton() const;

protected:
    // Takes the controls' values into the members; false keeps the dialog open.
    virtual bool OnOK() { return true; }

    // The dialog's form (label column and field column) above the OK and Cancel buttons.
    QFormLayout* Form() const { return m_form; }
    QLineEdit* AddEdit(int id, const QString& label);
    QCheckBox* AddCheck(int id, const QString& label);

    // Decimal text in the C locale both ways. A text that is not a number fails, and the focus
    // goes to its edit.
    static void ShowDouble(QLineEdit* edit, double value);
    static bool TakeDouble(QLineEdit* edit, double& value);
    // Several edits at once: the members change only when every edit reads back.
    static void ShowDoubles(QLineEdit* const* edits, double* const* values, int count);
    static bool TakeDoubles(QLineEdit* const* edits, double* const* values, int count);

    // Integers of the program's "Settings" section.
    static int ReadSetting(const char* key, int defaultValue);
    static void WriteSetting(const char* key, int value);

private:
    QFormLayout* m_form;
    QDialogButtonBox* m_buttons;
};
