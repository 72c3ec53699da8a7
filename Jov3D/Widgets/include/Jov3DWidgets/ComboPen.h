#pragma once

#include <QColor>
#include <QComboBox>
#include <QString>

#include <string>
#include <vector>

class QListWidget;

namespace JovEntities
{
class JovGroup;
class JovLayer;
class JovPen;
} // namespace JovEntities

// A pen list that draws each entry as its name and a short line in the pen's colour.
// Items carry the pen's address as item data (see EntityAt).
class CComboPen : public QComboBox
{
public:
    explicit CComboPen(QWidget* parent = nullptr);

    // At most this many characters of a pen name are drawn.
    static constexpr int NameLength = 14;
    // What an entry shows of a name: the first characters, taken literally.
    static QString DisplayedName(const QString& name);
    // Cut red, dimension green, crease blue; any other pen its own colour.
    static QColor LineColor(const JovEntities::JovPen& pen);
};

// A combo box of a toolbar: entity names only, no item data.
class CComboBoxPenType : public QComboBox
{
public:
    explicit CComboBoxPenType(QWidget* parent = nullptr) : QComboBox(parent) {}
};

// The address an item of a filled combo box or check list carries; null for none.
const void* EntityAt(const QComboBox* combo, int index);
const void* EntityAt(const QListWidget* list, int index);
// The entity of the combo box's selection, null without one (or without the combo box).
template <class T>
const T* SelectedEntity(const QComboBox* combo)
{
    return combo ? static_cast<const T*>(EntityAt(combo, combo->currentIndex())) : nullptr;
}

// Dialog combo boxes, found by control id (their object name) among the dialog's children:
// nothing happens without a dialog or such a control. The current entity is selected, else the
// first one; an empty list selects nothing.
void FillPenCombo(QWidget* dialog, int controlId, const std::vector<const JovEntities::JovPen*>& pens,
                  const JovEntities::JovPen* current);
void FillGroupCombo(QWidget* dialog, int controlId, const std::vector<const JovEntities::JovGroup*>& groups,
                    const JovEntities::JovGroup* current);
void FillLayerCombo(QWidget* dialog, int controlId, const std::vector<const JovEntities::JovLayer*>& layers,
                    const JovEntities::JovLayer* current);

// Toolbar combo boxes: emptied; with leaveEmpty set nothing else; else the names, with the
// current entity (or the first) selected and the change notified.
void FillGroupToolbarCombo(QComboBox* combo, const std::vector<const JovEntities::JovGroup*>& groups,
                           const JovEntities::JovGroup* current, bool leaveEmpty);
void FillLayerToolbarCombo(QComboBox* combo, const std::vector<const JovEntities::JovLayer*>& layers,
                           const JovEntities::JovLayer* current, bool leaveEmpty);

// Check lists: every name, with its address, checked.
void FillGroupCheckList(QListWidget* list, const std::vector<const JovEntities::JovGroup*>& groups);
void FillLayerCheckList(QListWidget* list, const std::vector<const JovEntities::JovLayer*>& layers);

// The dialog's control with that id, null when there is none.
template <class W>
W* DialogControl(const QWidget* dialog, int controlId)
{
    return dialog ? dialog->findChild<W*>(QString::number(controlId)) : nullptr;
}
