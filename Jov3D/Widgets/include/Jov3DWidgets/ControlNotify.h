#pragma once

#include <ParamWidgets/ParamListNotify.h>

#include <QString>
#include <QWidget>

// The notifications that the reusable controls send their owners, as the values the dialogs
// compare against. The controls send them through Qt signals carrying (code, id) or (code,
// first, second); a control's id is its object name, as everywhere in the dialogs.
namespace ControlNotify
{
constexpr int kButtonClicked = 0;   // a button was clicked or repeats its click
constexpr int kEditChange = 0x0300; // a composite control's value changed

// The parameter list's own codes.
constexpr int kBeginCellEdit = ParamListNotify::kBeginCellEdit;
constexpr int kCellEdited = ParamListNotify::kCellEdited;
constexpr int kCellClicked = ParamListNotify::kCellClicked;
constexpr int kRowDropped = ParamListNotify::kRowDropped;

inline int ControlId(const QWidget* control) { return control ? control->objectName().toInt() : 0; }
inline void SetControlId(QWidget* control, int id) { control->setObjectName(QString::number(id)); }
// The control given, with its id set: for building a dialog's controls in place.
template <class Widget>
Widget* Identified(Widget* control, int id)
{
    SetControlId(control, id);
    return control;
}
} // namespace ControlNotify
