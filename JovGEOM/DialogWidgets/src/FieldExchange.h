#pragma once

// The data exchange of the dialogs' number fields: values shown and read in the C locale, a value
// refused with the not-a-number message and its last value shown again.

#include <cfloat>
#include <cstdint>
#include <string>

class QColor;
class QFormLayout;
class QLineEdit;
class QString;
class QWidget;

void ShowFloat(QLineEdit* edit, float value);
// False, told and the edit back to value, when the text is no number or lies outside [low, high].
bool ReadFloat(QLineEdit* edit, float& value, float low = -FLT_MAX, float high = FLT_MAX);
// The same in double precision.
bool ReadDouble(QLineEdit* edit, double& value, double low = -DBL_MAX, double high = DBL_MAX);
void ShowDouble(QLineEdit* edit, double value);
// The same for a whole number from low to high.
bool ReadInteger(QLineEdit* edit, int64_t& value, int64_t low, int64_t high);
// A profile text read as a decimal number, kept when it is empty.
void ReadRealSetting(const char* section, const char* key, const char* defaultText, float& value);
// A text's lines as an edit shows them (Qt's line breaks) and as texts keep them (CR LF).
QString ShownText(const std::string& text);
std::string StoredText(const QString& shown);
// The numbered text as a Qt string.
QString NumberedText(int number);
// The control, named id (its number), as tests and the layouts find it.
template <typename Control>
Control* Named(Control* control, const char* id)
{
    control->setObjectName(id);
    return control;
}
// An edit named id in the form, with its label.
QLineEdit* AddNamedEdit(QWidget* dialog, QFormLayout* form, const char* id, const std::string& label = {});

// The 0x00BBGGRR value of a colour (ToQColor, Framework/QtPen.h, goes the other way).
int32_t ToColourRef(const QColor& colour);
// The colour dialog over parent, opened on colour: true with the chosen one in colour.
bool ChooseColourWithDialog(QWidget* parent, int32_t& colour);
