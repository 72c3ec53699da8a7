#pragma once

#include <QDialog>

#include <string>

class CColorButton;
class QCheckBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;

// "Edit dimension..." (dialog 342): the caller fills the members, runs the dialog modally and
// reads them back on OK.
class CDlgEditDimension : public QDialog
{
public:
    static constexpr int kDialogId = 342;

    explicit CDlgEditDimension(QWidget* parent = nullptr);

    // The controls show the members; on OK the members take the controls' values.
    int exec() override;
    void accept() override;

    std::string m_name;
    // 0 "Show dimension value only", 1 "Show name only", 2 "Show dimension and name".
    int m_textKind = 0;
    int m_highestStep = 0;
    int m_step = 0;
    // 1 when "Display decimals" is ticked.
    int m_displayDecimals = 0;
    bool m_showOnlyAtStep = false;
    // 0x00BBGGRR.
    unsigned long m_colour = 0;

private:
    QLineEdit* m_nameEdit;
    QRadioButton* m_textKinds[3];
    QSpinBox* m_stepSpin;
    QCheckBox* m_decimalsBox;
    QCheckBox* m_onlyAtStepBox;
    CColorButton* m_colourButton;
};
