/*
 * Implements four small modal dialogs: a prompted value, a pair of values, a yes or no question
 * and a choice between two saved copies. They follow one pattern: OnInitDialog sets the starting
 * state, and OnOK copies the controls into public results before ending the dialog. The value
 * dialogs stay open when an answer is refused, leaving the earlier results untouched.
 */
#include <DialogWidgets/ValueDialogs.h>

#include <Services/MessageBox.h>

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace
{
QLineEdit* AddEdit(QWidget* dialog, QVBoxLayout* body, const char* id)
{
    auto* edit = new QLineEdit(dialog);
    edit->setObjectName(id);
    body->addWidget(edit);
    return edit;
}

std::string Text(const QLineEdit* edit) { return edit->text().toStdString(); }
} // namespace

CValeur::CValeur(QWidget* parent, std::string promptText) : CAnswerDialog(parent), prompt(std::move(promptText))
{
    m_prompt = new QLabel(this);
    m_prompt->setObjectName("1040");
    Body()->addWidget(m_prompt);
    m_value = AddEdit(this, Body(), "1039");
    m_value->setMaxLength(static_cast<int>(MaxPromptAnswerLength));
}

void CValeur::OnInitDialog()
{
    CentreOnScreen();
    m_prompt->setText(QString::fromStdString(prompt));
    m_value->setText(QString::fromStdString(value));
    // With the whole value selected, the first key typed replaces it.
    m_value->selectAll();
}

void CValeur::OnOK()
{
    const std::string typed = Text(m_value);
    // The edit's own limit counts UTF-16 units, but this size is in UTF-8 bytes. An "é" counts as
    // one there and two here, so accented text can pass the edit and still be too long.
    if (typed.size() > MaxPromptAnswerLength)
    {
        ShowMessageBox("Enter no more than " + std::to_string(MaxPromptAnswerLength) + " characters.");
        return;
    }
    if (!Accepts(typed))
        return;
    value = typed;
    EndDialog(IDOK);
}

CValXY::CValXY(QWidget* parent) : CAnswerDialog(parent)
{
    m_x = AddEdit(this, Body(), "1185");
    m_y = AddEdit(this, Body(), "1186");
}

void CValXY::OnInitDialog()
{
    CentreOnScreen();
    m_x->setText("100");
    m_y->setText("50");
}

void CValXY::OnOK()
{
    const std::string typedX = Text(m_x);
    const std::string typedY = Text(m_y);
    // Both answers are checked before either is stored, so x and y change together or not at all.
    if (!Accepts(typedX) || !Accepts(typedY))
        return;
    x = typedX;
    y = typedY;
    EndDialog(IDOK);
}

CValidate::CValidate(int32_t x, int32_t y, QWidget* parent, const std::string& question)
    : CModalDialog(parent), screenX(x), screenY(y)
{
    if (!question.empty())
    {
        auto* label = new QLabel(QString::fromStdString(question), this);
        label->setObjectName("question");
        Body()->addWidget(label);
    }
    Buttons()->button(QDialogButtonBox::Ok)->setText("Yes");
    // An action button makes the box emit neither accepted nor rejected, so its click has to end
    // the dialog itself.
    QPushButton* no = Buttons()->addButton("No", QDialogButtonBox::ActionRole);
    no->setObjectName("7");
    connect(no, &QPushButton::clicked, this, [this] { EndDialog(IDNO); });
}

// Placed slightly right of and below the given point, so that the point stays uncovered: 200, 100
// puts the corner at 216, 116.
void CValidate::OnInitDialog() { move(screenX + 16, screenY + 16); }

CRestSauv::CRestSauv(QWidget* parent) : CModalDialog(parent)
{
    auto* group = new QButtonGroup(this);
    m_first = new QRadioButton("Copy made at the last save", this);
    m_first->setObjectName("1194");
    m_second = new QRadioButton("Automatic save", this);
    m_second->setObjectName("1195");
    group->addButton(m_first, 0);
    group->addButton(m_second, 1);
    Body()->addWidget(m_first);
    Body()->addWidget(m_second);
}

void CRestSauv::OnInitDialog()
{
    // Each opening starts again from the first copy, whatever was chosen before.
    choice = 0;
    m_first->setChecked(true);
}

void CRestSauv::OnOK()
{
    choice = m_second->isChecked() ? 1 : 0;
    EndDialog(IDOK);
}
