#pragma once

#include <DialogWidgets/CModalDialog.h>

#include <Services/ValuePrompt.h>

#include <cstdint>
#include <string>

class QLabel;
class QLineEdit;
class QRadioButton;

// A dialog whose answers a check may refuse on OK.
class CAnswerDialog : public CModalDialog
{
public:
    using CModalDialog::CModalDialog;
    // Asked on OK: false keeps the dialog open (the check has told the user why).
    void SetAnswerCheck(PromptAnswerCheck check) { m_check = std::move(check); }

protected:
    bool Accepts(const std::string& answer) const { return !m_check || m_check(answer); }

private:
    PromptAnswerCheck m_check;
};

// One value typed after a prompt: control 1040 shows the prompt, edit 1039 the value (at most
// MaxPromptAnswerLength characters). After IDOK value holds the confirmed text.
class CValeur : public CAnswerDialog
{
public:
    CValeur(QWidget* parent, std::string prompt);

    void SetAnswer(const std::string& text) { value = text; }

    std::string prompt;
    std::string value;

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    QLabel* m_prompt = nullptr;
    QLineEdit* m_value = nullptr;
};

// Two values, x (edit 1185) and y (edit 1186); it always opens on "100" and "50".
class CValXY : public CAnswerDialog
{
public:
    explicit CValXY(QWidget* parent);

    std::string x = "100";
    std::string y = "50";

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    QLineEdit* m_x = nullptr;
    QLineEdit* m_y = nullptr;
};

// Yes, no or cancel about an entity shown near a screen point: the dialog opens with its
// top-left corner 16 pixels right of and below the point. IDOK yes, IDNO (button 7) no,
// IDCANCEL cancel.
class CValidate : public CModalDialog
{
public:
    // The question, when given, stands above the buttons (label "question").
    CValidate(int32_t screenX, int32_t screenY, QWidget* parent, const std::string& question = {});

    int32_t screenX;
    int32_t screenY;

protected:
    void OnInitDialog() override;
};

// Which of the two work files to restore: choice is the index of the chosen radio button (1194,
// 1195) after IDOK; -1 until the dialog opens, which chooses the first.
class CRestSauv : public CModalDialog
{
public:
    explicit CRestSauv(QWidget* parent);

    int32_t choice = -1;

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    QRadioButton* m_first = nullptr;
    QRadioButton* m_second = nullptr;
};
