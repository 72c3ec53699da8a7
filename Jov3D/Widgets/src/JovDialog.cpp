/*
 * Gives dialogs a common frame: a form layout above OK and Cancel, and fixed hooks around opening
 * and closing. exec() and open() run InitDialog before anything is shown, and accept() closes only
 * if OnOK agrees. Between the two, the helpers add controls named by number, move doubles between
 * edits and variables, and read and write integers under "Settings/".
 */
#include <Jov3DWidgets/JovDialog.h>

#include "SettingsWrite.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

#include <vector>

CJovDialog::CJovDialog(QWidget* parent) : QDialog(parent)
{
    auto* outer = new QVBoxLayout(this);
    m_form = new QFormLayout;
    outer->addLayout(m_form);
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_buttons->button(QDialogButtonBox::Ok)->setObjectName("1");
    m_buttons->button(QDialogButtonBox::Cancel)->setObjectName("2");
    outer->addWidget(m_buttons);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

int CJovDialog::exec()
{
    if (!InitDialog())
        return Rejected;
    return QDialog::exec();
}

void CJovDialog::open()
{
    // When InitDialog returns false nothing is shown. exec() reports that as Rejected, but open()
    // has no result to tell the caller.
    if (InitDialog())
        QDialog::open();
}

bool CJovDialog::InitDialog() { return true; }

void CJovDialog::accept()
{
    if (OnOK())
        QDialog::accept();
}

QPushButton* CJovDialog::OkButton() const { return m_buttons->button(QDialogButtonBox::Ok); }

QLineEdit* CJovDialog::AddEdit(int id, const QString& label)
{
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::number(id));
    m_form->addRow(label, edit);
    return edit;
}

QCheckBox* CJovDialog::AddCheck(int id, const QString& label)
{
    auto* check = new QCheckBox(label, this);
    check->setObjectName(QString::number(id));
    m_form->addRow(check);
    return check;
}

// Fifteen digits show 0.1 as "0.1", where seventeen would give "0.10000000000000001". The C locale
// keeps the decimal point whatever the user's language, and TakeDouble has to read with the same
// one.
void CJovDialog::ShowDouble(QLineEdit* edit, double value) { edit->setText(QLocale::c().toString(value, 'g', 15)); }

bool CJovDialog::TakeDouble(QLineEdit* edit, double& value)
{
    bool ok = false;
    const double read = QLocale::c().toDouble(edit->text().trimmed(), &ok);
    // On unreadable text the value stays untouched, and the field is focused and selected for
    // retyping.
    if (!ok)
    {
        edit->setFocus();
        edit->selectAll();
        return false;
    }
    value = read;
    return true;
}

void CJovDialog::ShowDoubles(QLineEdit* const* edits, double* const* values, int count)
{
    for (int i = 0; i < count; ++i)
        ShowDouble(edits[i], *values[i]);
}

bool CJovDialog::TakeDoubles(QLineEdit* const* edits, double* const* values, int count)
{
    // The numbers are gathered here first, so a bad third field does not leave the first two
    // already changed.
    std::vector<double> read(count);
    for (int i = 0; i < count; ++i)
        if (!TakeDouble(edits[i], read[i]))
            return false;
    for (int i = 0; i < count; ++i)
        *values[i] = read[i];
    return true;
}

int CJovDialog::ReadSetting(const char* key, int defaultValue)
{
    QSettings settings;
    bool ok = false;
    const int value = settings.value(QStringLiteral("Settings/") + QLatin1String(key), defaultValue).toInt(&ok);
    // A stored value that does not convert to an integer counts as missing and gives the default.
    return ok ? value : defaultValue;
}

void CJovDialog::WriteSetting(const char* key, int value)
{
    QSettings settings;
    Jov3DWidgets::WriteIntSetting(settings, QStringLiteral("Settings/") + QLatin1String(key), value);
}
