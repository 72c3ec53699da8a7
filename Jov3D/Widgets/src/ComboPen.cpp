/*
 * Fills combo boxes and check lists with pens, groups and layers, and paints pen rows with a
 * sample of their line. Dialog combos and check lists keep each entity's address under
 * kEntityRole, from which EntityAt and PenDelegate read it back. Toolbar combos hold names alone,
 * so a row there maps to its entity by position in the vector. The stored addresses are plain
 * numbers that own nothing, so the entities must outlive the rows that refer to them.
 */
#include <Jov3DWidgets/ComboPen.h>

#include <JovFactory/JovGroup.h>
#include <JovFactory/JovLayer.h>
#include <JovFactory/JovPen.h>

#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>

namespace
{
// Must stay Qt::UserRole: QComboBox::addItem puts its user data under that role, while the check
// lists set it by hand.
const int kEntityRole = Qt::UserRole;

QVariant AddressData(const void* entity) { return QVariant::fromValue(reinterpret_cast<quintptr>(entity)); }

// Data that was never set gives null. The type is lost on the way through the number, so callers
// must cast back to the type that was stored.
const void* AddressOf(const QVariant& data)
{
    return data.isValid() ? reinterpret_cast<const void*>(data.value<quintptr>()) : nullptr;
}

// Row 0 is chosen when current is null or not in the list. With three entities and current the
// second, selected becomes 1; with none it stays -1. Signals are not blocked here, so a listener
// can hear of a selection while the combo is still filling.
template <class T>
void FillDialogCombo(QWidget* dialog, int controlId, const std::vector<const T*>& entities, const T* current)
{
    QComboBox* combo = DialogControl<QComboBox>(dialog, controlId);
    if (!combo)
        return;
    combo->clear();
    int selected = -1;
    for (const T* entity : entities)
    {
        combo->addItem(QString::fromStdString(entity->GetName()), AddressData(entity));
        // Testing selected < 0 keeps the first match if an entity is listed twice.
        if (entity == current && selected < 0)
            selected = combo->count() - 1;
    }
    if (selected < 0 && combo->count() > 0)
        selected = 0;
    combo->setCurrentIndex(selected);
}

template <class T>
void FillToolbarCombo(QComboBox* combo, const std::vector<const T*>& entities, const T* current, bool leaveEmpty)
{
    if (!combo)
        return;
    combo->clear();
    if (leaveEmpty || entities.empty())
        return;
    // The first entry is selected silently by addItem; the choice is notified once below.
    QSignalBlocker quiet(combo);
    int selected = 0;
    for (size_t i = 0; i < entities.size(); ++i)
    {
        combo->addItem(QString::fromStdString(entities[i]->GetName()));
        if (entities[i] == current)
            selected = static_cast<int>(i);
    }
    // Row 0 is already current after the first addItem, so choosing it again would notify nobody.
    // Dropping to -1 while blocked makes the last call a real change, from -1 to selected.
    combo->setCurrentIndex(-1);
    quiet.unblock();
    combo->setCurrentIndex(selected);
}

template <class T>
void FillCheckList(QListWidget* list, const std::vector<const T*>& entities)
{
    if (!list)
        return;
    list->clear();
    for (const T* entity : entities)
    {
        // Giving the list as parent appends the item and makes the list its owner, so clear()
        // deletes it.
        auto* item = new QListWidgetItem(QString::fromStdString(entity->GetName()), list);
        item->setData(kEntityRole, AddressData(entity));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
}

// Draws a pen entry: name on white, then a line in the pen's colour from 60% of the width.
class PenDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The base class is not called, so a selected row gets no highlight, just the dotted frame
    // when it has focus. A row without a pen address stays blank white.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The view shares its painter between rows, so the font, pen and brush set here must be
        // put back.
        painter->save();
        const QRect r = option.rect;
        painter->fillRect(r, Qt::white);
        const auto* pen = static_cast<const JovEntities::JovPen*>(AddressOf(index.data(kEntityRole)));
        if (pen)
        {
            painter->setFont(option.font);
            painter->setPen(Qt::black);
            painter->drawText(r, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                              CComboPen::DisplayedName(QString::fromStdString(pen->GetName())));
            painter->setPen(QPen(CComboPen::LineColor(*pen), 1));
            const int y = r.top() + r.height() / 2;
            painter->drawLine(static_cast<int>(0.6 * (r.left() + r.right())), y, r.right(), y);
        }
        if (option.state & QStyle::State_HasFocus)
        {
            painter->setPen(QPen(Qt::black, 1, Qt::DotLine));
            painter->setBrush(Qt::NoBrush);
            // A one-pixel outline from drawRect reaches one pixel beyond the rectangle at the
            // right and bottom; shrinking it keeps the frame inside the row.
            painter->drawRect(r.adjusted(0, 0, -1, -1));
        }
        painter->restore();
    }
};
} // namespace

CComboPen::CComboPen(QWidget* parent) : QComboBox(parent) { setItemDelegate(new PenDelegate(this)); }

QString CComboPen::DisplayedName(const QString& name) { return name.left(NameLength); }

// The three codes named below override the pen's own colour, which counts just for the other
// codes.
QColor CComboPen::LineColor(const JovEntities::JovPen& pen)
{
    switch (pen.GetCode())
    {
    case JovEntities::JovPen::PENCUT:
        return QColor(255, 0, 0);
    case JovEntities::JovPen::PENCOTATION:
        return QColor(0, 255, 0);
    case JovEntities::JovPen::PENFOLD:
        return QColor(0, 0, 255);
    default:
    {
        // Red sits in the lowest byte: 0x000080FF gives red 255, green 128, blue 0.
        const unsigned int c = pen.GetColor(); // 0x00BBGGRR
        return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    }
    }
}

// An index of -1, as a combo without a selection reports, gives null. So does a row filled by
// FillToolbarCombo, which stores no address.
const void* EntityAt(const QComboBox* combo, int index)
{
    if (!combo || index < 0 || index >= combo->count())
        return nullptr;
    return AddressOf(combo->itemData(index, kEntityRole));
}

// The range check must come first, because item() returns null for a row that does not exist.
const void* EntityAt(const QListWidget* list, int index)
{
    if (!list || index < 0 || index >= list->count())
        return nullptr;
    return AddressOf(list->item(index)->data(kEntityRole));
}

void FillPenCombo(QWidget* dialog, int controlId, const std::vector<const JovEntities::JovPen*>& pens,
                  const JovEntities::JovPen* current)
{
    FillDialogCombo(dialog, controlId, pens, current);
}

void FillGroupCombo(QWidget* dialog, int controlId, const std::vector<const JovEntities::JovGroup*>& groups,
                    const JovEntities::JovGroup* current)
{
    FillDialogCombo(dialog, controlId, groups, current);
}

void FillLayerCombo(QWidget* dialog, int controlId, const std::vector<const JovEntities::JovLayer*>& layers,
                    const JovEntities::JovLayer* current)
{
    FillDialogCombo(dialog, controlId, layers, current);
}

void FillGroupToolbarCombo(QComboBox* combo, const std::vector<const JovEntities::JovGroup*>& groups,
                           const JovEntities::JovGroup* current, bool leaveEmpty)
{
    FillToolbarCombo(combo, groups, current, leaveEmpty);
}

void FillLayerToolbarCombo(QComboBox* combo, const std::vector<const JovEntities::JovLayer*>& layers,
                           const JovEntities::JovLayer* current, bool leaveEmpty)
{
    FillToolbarCombo(combo, layers, current, leaveEmpty);
}

void FillGroupCheckList(QListWidget* list, const std::vector<const JovEntities::JovGroup*>& groups)
{
    FillCheckList(list, groups);
}

void FillLayerCheckList(QListWidget* list, const std::vector<const JovEntities::JovLayer*>& layers)
{
    FillCheckList(list, layers);
}
