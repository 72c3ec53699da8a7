/*
 * Combo boxes that paint their own rows, one for coloured names and one for pen samples. The
 * shared base sends both the dropped list, through an item delegate, and the closed field, through
 * paintEvent, to PaintRow, so an entry looks the same in both places. Entries are first gathered
 * with AddItem or AddPen and reach the widget when FillList runs. A row then carries its entry's
 * index as item data, and painting uses that to find the entry again. The selection member follows
 * the current row through a signal connection.
 */
#include <DialogWidgets/AttributeCombos.h>

#include "FieldExchange.h"

#include <Dialogs/AttributeComboRules.h>
#include <Framework/CPen.h>
#include <Framework/QtPen.h>

#include <QAbstractItemView>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>
#include <QStylePainter>

#include <algorithm>

namespace
{
// The combo is passed as parent too, so Qt destroys the delegate together with the combo it points
// to.
class OwnerDrawDelegate : public QStyledItemDelegate
{
public:
    explicit OwnerDrawDelegate(COwnerDrawCombo* combo) : QStyledItemDelegate(combo), m_combo(combo) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // PaintRow changes the pen, so the state is saved here and restored below to keep it from
        // leaking into the next row.
        painter->save();
        m_combo->PaintRow(*painter, option.rect, index.row());
        if (option.state & QStyle::State_HasFocus)
        {
            QStyleOptionFocusRect focus;
            focus.QStyleOption::operator=(option);
            m_combo->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, m_combo);
        }
        painter->restore();
    }

private:
    COwnerDrawCombo* m_combo;
};

// Connects the remembered selection of a combo to its current row.
template <class Combo>
void RememberSelection(Combo* combo)
{
    QObject::connect(combo, &QComboBox::currentIndexChanged, combo, [combo](int row) {
        // Emptying the combo reports row -1, which must not replace the remembered row.
        if (row >= 0)
            combo->selection = row;
    });
}

// Lists the entries by name with their index as item data and selects the clamped selection.
template <class Entry>
void FillEntries(QComboBox& combo, const std::vector<Entry>& entries, int32_t& selection)
{
    const auto count = static_cast<int32_t>(entries.size());
    // Emptying and adding move the current row; the remembered one is kept apart meanwhile.
    const int32_t remembered = selection;
    combo.clear();
    for (int32_t i = 0; i < count; ++i)
        combo.addItem(QString::fromStdString(entries[i].name), i);
    // Adding the first entry to an empty combo makes row 0 current, and the connection stores
    // that: a remembered 3 would be 0 by now without this line.
    selection = remembered;
    // With no entries the remembered value stays as it was, ready for a later fill.
    if (count > 0)
    {
        selection = ClampItemIndex(remembered, count);
        combo.setCurrentIndex(selection);
    }
}

// The entry a row paints: its item data clamped into the entries; null without entries.
template <class Entry>
const Entry* EntryOfRow(const QComboBox& combo, const std::vector<Entry>& entries, int row)
{
    if (entries.empty() || row < 0 || row >= combo.count())
        return nullptr;
    // The item data names the entry, not the row number. Clamping keeps the index inside the
    // vector even if the entries have changed since the last fill.
    return &entries[ClampItemIndex(combo.itemData(row).toInt(), static_cast<int32_t>(entries.size()))];
}
} // namespace

void PaintNamedRow(QPainter& painter, const QRect& rect, const QString& name, int32_t background, int32_t text,
                   int32_t maxCharacters)
{
    painter.fillRect(rect, ToQColor(background));
    painter.setPen(ToQColor(text));
    // A name shorter than maxCharacters is drawn whole; with a limit of 19, a name of 25
    // characters shows its first 19.
    painter.drawText(rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, name.left(maxCharacters));
}

void PaintPenRow(QPainter& painter, const QRect& rect, const QString& name, const CPen& pen, int32_t background)
{
    // Only the low 24 bits count: black gets white text and every other background gets black
    // text.
    const int32_t text = (background & 0x00FFFFFF) == 0 ? 0x00FFFFFF : 0;
    PaintNamedRow(painter, rect, name, background, text, name.size());
    painter.setPen(ToQPen(pen));
    const int y = static_cast<int>((rect.top() + rect.bottom()) * 0.5);
    // The sample starts at 0.6 of left + right: for a row from 0 to 199 the line runs from x = 119
    // to 199, over the end of a long name.
    const int x = static_cast<int>((rect.left() + rect.right()) * 0.6);
    painter.drawLine(x, y, rect.right(), y);
}

// ----- owner-drawn combo -----

COwnerDrawCombo::COwnerDrawCombo(QWidget* parent) : QComboBox(parent) { setItemDelegate(new OwnerDrawDelegate(this)); }

void COwnerDrawCombo::PaintFace(QPainter& painter, const QRect& field)
{
    if (currentIndex() >= 0)
        PaintRow(painter, field, currentIndex());
}

void COwnerDrawCombo::paintEvent(QPaintEvent* /*event*/)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The row painter draws the name itself, so the style gets no text.
    option.currentText.clear();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    // This comes after the frame, which would otherwise cover the row, and stays in the edit field
    // so the arrow remains visible.
    PaintFace(painter, style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this));
}

// ----- coloured items -----

CComboDegrade::CComboDegrade(QWidget* parent) : COwnerDrawCombo(parent) { RememberSelection(this); }

void CComboDegrade::SetBackgroundColor(int32_t colour)
{
    m_background = colour;
    // Items added from now on take this colour too; those already stored keep theirs.
    m_defaultColour = colour;
}

void CComboDegrade::ResetContent()
{
    m_items.clear();
    clear();
}

// Stores the item without showing it. The returned index is its position in m_items, the same
// number FillList attaches to the row.
int32_t CComboDegrade::AddItem(const std::string& name)
{
    const int32_t index = static_cast<int32_t>(m_items.size());
    m_items.push_back({index, m_defaultColour, name});
    return index;
}

void CComboDegrade::SpreadRainbow(int32_t colour, int32_t first)
{
    m_defaultColour = colour;
    std::vector<int32_t> colours;
    colours.reserve(m_items.size());
    for (const StructItemComboDeg& item : m_items)
        colours.push_back(item.colour);
    // The colours are copied back by position, so this call has to leave the vector as long as
    // m_items. Rows need no refill, since painting reads the colours from m_items.
    SpreadRainbowColours(colours, first);
    for (size_t i = 0; i < m_items.size(); ++i)
        m_items[i].colour = colours[i];
}

void CComboDegrade::FillList() { FillEntries(*this, m_items, selection); }

const StructItemComboDeg* CComboDegrade::ItemOfRow(int row) const { return EntryOfRow(*this, m_items, row); }

void CComboDegrade::PaintRow(QPainter& painter, const QRect& rect, int row) const
{
    if (const StructItemComboDeg* item = ItemOfRow(row))
        PaintNamedRow(painter, rect, QString::fromStdString(item->name), item->colour, InverseColour(item->colour), 19);
}

// ----- pens -----

CComboListeStylo::CComboListeStylo(QWidget* parent) : COwnerDrawCombo(parent) { RememberSelection(this); }

void CComboListeStylo::ResetContent()
{
    m_pens.clear();
    // The resulting row -1 is ignored by the connection, so selection survives for the next
    // FillList.
    clear();
}

int32_t CComboListeStylo::AddPen(const std::string& name, int32_t width, int32_t style, int32_t colour)
{
    const int32_t index = static_cast<int32_t>(m_pens.size());
    m_pens.push_back({index, colour, width, style, name});
    return index;
}

void CComboListeStylo::FillList() { FillEntries(*this, m_pens, selection); }

const StructInfoStylo* CComboListeStylo::PenOfRow(int row) const { return EntryOfRow(*this, m_pens, row); }

void CComboListeStylo::PaintRow(QPainter& painter, const QRect& rect, int row) const
{
    if (const StructInfoStylo* pen = PenOfRow(row))
        PaintPenRow(painter, rect, QString::fromStdString(pen->name), CPen(pen->style, pen->width, pen->colour),
                    m_background);
}
