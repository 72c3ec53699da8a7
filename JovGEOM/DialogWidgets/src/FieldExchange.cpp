#include "FieldExchange.h"

#include <Services/ProgramProfile.h>
#include <Framework/QtPen.h>
#include <Database/ValuePrompts.h>
#include <Profile/CProfile.h>
#include <Services/LanguageLibrary.h>
#include <Services/MessageBox.h>

#include <QColorDialog>
#include <QFormLayout>
#include <QLineEdit>
#include <QLocale>

namespace
{
bool Refuse(QLineEdit* edit, const QString& shown)
{
    ShowMessageBox(LanguageLibrary::GetText(NotANumberMessage));
    edit->setText(shown);
    edit->setFocus();
    return false;
}
} // namespace

void ShowFloat(QLineEdit* edit, float value) { edit->setText(QLocale::c().toString(value, 'g', 6)); }

namespace
{
// The value shown again on a refusal keeps the digits its type holds.
template <typename Real>
bool ReadReal(QLineEdit* edit, Real& value, Real low, Real high, int digits)
{
    bool ok = false;
    const QString text = edit->text().trimmed();
    const Real typed =
        sizeof(Real) == sizeof(float) ? QLocale::c().toFloat(text, &ok) : QLocale::c().toDouble(text, &ok);
    if (!ok || !(typed >= low && typed <= high))
        return Refuse(edit, QLocale::c().toString(value, 'g', digits));
    value = typed;
    return true;
}
} // namespace

bool ReadFloat(QLineEdit* edit, float& value, float low, float high) { return ReadReal(edit, value, low, high, 6); }

bool ReadDouble(QLineEdit* edit, double& value, double low, double high)
{
    return ReadReal(edit, value, low, high, 15);
}

void ShowDouble(QLineEdit* edit, double value) { edit->setText(QLocale::c().toString(value, 'g', 15)); }

bool ReadInteger(QLineEdit* edit, int64_t& value, int64_t low, int64_t high)
{
    bool ok = false;
    const qlonglong typed = edit->text().trimmed().toLongLong(&ok);
    if (!ok || typed < low || typed > high)
        return Refuse(edit, QString::number(value));
    value = typed;
    return true;
}

void ReadRealSetting(const char* section, const char* key, const char* defaultText, float& value)
{
    const std::string text = GetProgramProfile().GetProfileString(section, key, defaultText);
    if (!text.empty())
        value = static_cast<float>(ParseLeadingReal(text));
}

QLineEdit* AddNamedEdit(QWidget* dialog, QFormLayout* form, const char* id, const std::string& label)
{
    auto* edit = new QLineEdit(dialog);
    edit->setObjectName(id);
    form->addRow(QString::fromStdString(label), edit);
    return edit;
}

int32_t ToColourRef(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

bool ChooseColourWithDialog(QWidget* parent, int32_t& colour)
{
    const QColor chosen = QColorDialog::getColor(ToQColor(colour), parent);
    if (!chosen.isValid())
        return false;
    colour = ToColourRef(chosen);
    return true;
}

QString NumberedText(int number) { return QString::fromStdString(LanguageLibrary::GetText(number)); }
QString ShownText(const std::string& text)
{
    return QString::fromStdString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

std::string StoredText(const QString& shown)
{
    QString text = shown;
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\n'), QStringLiteral("\r\n"))
        .toStdString();
}
