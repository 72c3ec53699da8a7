/*
 * Asks for an X and a Y coordinate as text, with a lock box for each axis and a box for relative
 * entry. The caller sets texts, base, locks and checks first; opening pushes them to the controls,
 * OK reads them back and runs the checks, and GetX and GetY parse the kept texts against the base.
 * An event filter on both fields handles Tab, the up and down arrows, Enter and Escape.
 */
#include <DialogWidgets/ManualEntryDialog.h>

#include <Input/CSAISIE.h>
#include <Services/LanguageLibrary.h>
#include <Services/MessageBox.h>

#include <QCheckBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

#include <cstdio>

namespace
{
constexpr int kTitleText = 62420;
constexpr int kXText = 62421;
constexpr int kYText = 62422;
constexpr int kLockXText = 62423;
constexpr int kLockYText = 62424;
constexpr int kRelativeText = 62425;

// Six decimals: 12.5 becomes 12.500000. The longest finite float takes a sign, 39 digits, the
// point and six decimals, 47 characters in all, so the buffer holds it.
std::string Format(float value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%f", static_cast<double>(value));
    return buffer;
}
} // namespace

CSaisie2DManuelle::CSaisie2DManuelle(QWidget* parent) : CModalDialog(parent)
{
    setWindowTitle(QString::fromStdString(LanguageLibrary::GetText(kTitleText)));
    auto* form = new QFormLayout;
    Body()->addLayout(form);
    auto addEdit = [this, form](const char* id, int caption) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(id);
        edit->setMaxLength(MaxTextLength);
        edit->installEventFilter(this);
        form->addRow(QString::fromStdString(LanguageLibrary::GetText(caption)), edit);
        return edit;
    };
    auto addBox = [this](const char* id, int caption) {
        auto* box = new QCheckBox(QString::fromStdString(LanguageLibrary::GetText(caption)), this);
        box->setObjectName(id);
        Body()->addWidget(box);
        return box;
    };
    m_editX = addEdit("1007", kXText);
    m_editY = addEdit("1008", kYText);
    m_lockX = addBox("1051", kLockXText);
    m_lockY = addBox("1052", kLockYText);
    m_relative = addBox("1250", kRelativeText);
    connect(m_relative, &QCheckBox::clicked, this, [this] { OnRelativeClicked(); });
}

void CSaisie2DManuelle::HideField(QLineEdit* field)
{
    // The caption goes with its field.
    if (auto* form = Body()->findChild<QFormLayout*>(); form != nullptr)
        if (QWidget* caption = form->labelForField(field))
            caption->hide();
    field->hide();
}

void CSaisie2DManuelle::SetTexts(float x, float y)
{
    textX = Format(x);
    textY = Format(y);
}

void CSaisie2DManuelle::SetBase(float x, float y)
{
    baseX = x;
    baseY = y;
}

void CSaisie2DManuelle::SetLocks(int32_t x, int32_t y)
{
    lockX = x;
    lockY = y;
}

float CSaisie2DManuelle::GetX() const { return ParseCoordinate(textX, baseX); }
float CSaisie2DManuelle::GetY() const { return ParseCoordinate(textY, baseY); }

void CSaisie2DManuelle::SetChecks(PromptAnswerCheck checkX, PromptAnswerCheck checkY)
{
    m_checkX = std::move(checkX);
    m_checkY = std::move(checkY);
}

void CSaisie2DManuelle::PushToControls()
{
    m_editX->setText(QString::fromStdString(textX.substr(0, MaxTextLength)));
    m_editY->setText(QString::fromStdString(textY.substr(0, MaxTextLength)));
    m_lockX->setChecked(lockX != 0);
    m_lockY->setChecked(lockY != 0);
    m_relative->setChecked(relative != 0);
}

void CSaisie2DManuelle::ReadControls()
{
    textX = m_editX->text().toStdString();
    textY = m_editY->text().toStdString();
    lockX = m_lockX->isChecked() ? 1 : 0;
    lockY = m_lockY->isChecked() ? 1 : 0;
    relative = m_relative->isChecked() ? 1 : 0;
}

void CSaisie2DManuelle::FocusField(QLineEdit* field)
{
    field->setFocus();
    // The letter R of a relative entry stays out of the selection.
    const int from = relative ? 1 : 0;
    // In a relative entry "R12" the selection covers "12", so typing replaces the number and keeps
    // the R. An empty text would give length -1, which is held at 0.
    field->setSelection(from, std::max(0, static_cast<int>(field->text().size()) - from));
}

void CSaisie2DManuelle::OnInitDialog()
{
    CentreOnScreen();
    // One lock alone leaves its own axis to be entered and hides the other field; with both locks
    // or neither, both fields stay.
    if (lockX && !lockY)
        HideField(m_editY);
    if (lockY && !lockX)
        HideField(m_editX);
    if (relative)
        textX = textY = "R";
    PushToControls();
    m_openingField = lockY && !lockX ? m_editY : m_editX;
    FocusField(m_openingField);
}

void CSaisie2DManuelle::setVisible(bool visible)
{
    // The opening field gets the focus again once the window is shown, and is then forgotten, so a
    // later show leaves the focus alone. Hiding forgets it too.
    CModalDialog::setVisible(visible);
    if (visible && m_openingField != nullptr)
        FocusField(m_openingField);
    m_openingField = nullptr;
}

void CSaisie2DManuelle::OnRelativeClicked()
{
    // Set before the rest because FocusField reads relative. Switching the mode drops both typed
    // texts: they restart as "R" or empty.
    relative = m_relative->isChecked() ? 1 : 0;
    textX = textY = relative ? "R" : "";
    PushToControls();
    FocusField(m_editX);
}

void CSaisie2DManuelle::OnOK()
{
    // The members take the typed values even when a check then refuses them. X is checked first,
    // so when both are wrong the focus goes to X. An axis without a check is accepted as typed.
    ReadControls();
    if (m_checkX && !m_checkX(textX))
    {
        FocusField(m_editX);
        return;
    }
    if (m_checkY && !m_checkY(textY))
    {
        FocusField(m_editY);
        return;
    }
    EndDialog(IDOK);
}

bool CSaisie2DManuelle::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true keeps the key from the field and the dialog, so Tab in Y and Up in X do
    // nothing. Shift+Tab can arrive as Key_Backtab or as Key_Tab with the modifier, so both forms
    // are handled.
    if ((watched == m_editX || watched == m_editY) && event->type() == QEvent::KeyPress)
    {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool inY = watched == m_editY;
        switch (key->key())
        {
        case Qt::Key_Backtab:
            if (inY)
                FocusField(m_editX);
            return true;
        case Qt::Key_Tab:
            if ((key->modifiers() & Qt::ShiftModifier) != 0)
            {
                if (inY)
                    FocusField(m_editX);
            }
            else if (!inY)
                FocusField(m_editY);
            return true;
        case Qt::Key_Down:
            if (!inY)
                FocusField(m_editY);
            return true;
        case Qt::Key_Up:
            if (inY)
                FocusField(m_editX);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            OnOK();
            return true;
        case Qt::Key_Escape:
            OnCancel();
            return true;
        default:
            break;
        }
    }
    return CModalDialog::eventFilter(watched, event);
}
