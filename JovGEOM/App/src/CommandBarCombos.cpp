/*
 * Fills and paints drop-down lists for pens and for groups or layers. The group and layer combo is
 * one class, switched by m_layers, that takes its rows from the attached database: attaching one
 * refills the list, and a user's pick is sent back as the new current entry. Its closed field
 * shows the database's current entry, not the combo's own selection.
 */
#include <App/CommandBarCombos.h>

#include <Database/CSuperBase.h>
#include <Dialogs/AttributeComboRules.h>
#include <Output/PenTables.h>
#include <Database/JovGroup.h>
#include <Database/JovLayer.h>
#include <Services/LanguageLibrary.h>

#include <QPainter>

// ----- pen -----

CComboBoxPen::CComboBoxPen(QWidget* parent) : COwnerDrawCombo(parent)
{
    setMaxVisibleItems(14);
    setFixedWidth(kWidth);
    addItem(QString::fromStdString(LanguageLibrary::GetText(kFirstEntryText)));
    // The first entry takes row 0, so a row number is also its pen number; PaintRow relies on
    // this.
    for (int pen = 1; pen <= kPens; ++pen)
        addItem(QString::fromStdString(GetPenData(pen, 0).name));
}

void CComboBoxPen::PaintRow(QPainter& painter, const QRect& rect, int row) const
{
    const int32_t background = ScreenBackgroundColour();
    if (row <= 0)
        painter.fillRect(rect, background == 0 ? Qt::black : Qt::white);
    else
        PaintPenRow(painter, rect, itemText(row), GetLinePen(row, 0), background);
}

void CComboBoxPen::PaintFace(QPainter& painter, const QRect& field)
{
    if (currentIndex() > 0)
        PaintRow(painter, field, currentIndex());
}

// ----- group and layer -----

CAttributeBarCombo::CAttributeBarCombo(bool layers, int32_t nameLimit, QWidget* parent)
    : COwnerDrawCombo(parent), m_layers(layers), m_nameLimit(nameLimit)
{
    setFixedWidth(kWidth);
}

void CAttributeBarCombo::SetSuperBase(CSuperBase* database)
{
    // The base must hold the new database first, since Refill asks GetSuperBase for it.
    CSuperBaseListener::SetSuperBase(database);
    Refill();
}

int32_t CAttributeBarCombo::CurrentIndex() const
{
    CSuperBase* database = GetSuperBase();
    if (database == nullptr)
        return -1;
    return m_layers ? database->CurrentLayerIndex() : database->CurrentGroupIndex();
}

void CAttributeBarCombo::Refill()
{
    // Read before clear(), which drops the selection to -1.
    const int kept = currentIndex();
    // Clearing and refilling would otherwise signal index changes as if the user had picked
    // something.
    const QSignalBlocker quiet(this);
    clear();
    CSuperBase* database = GetSuperBase();
    if (database == nullptr)
        return;
    const int32_t rows = m_layers ? database->GetLayerCount() : database->GetGroupCount();
    for (int32_t i = 0; i < rows; ++i)
    {
        const JovAttribBase* entry = m_layers ? static_cast<const JovAttribBase*>(database->GetLayerAt(i))
                                              : static_cast<const JovAttribBase*>(database->GetGroupAt(i));
        // The id travels with the row as item data, because OnExecute needs the id and not the
        // position.
        addItem(QString::fromStdString(entry->GetName()), static_cast<int>(entry->GetId()));
    }
    // An old row that no longer exists counts as none: row 5 of a list now 3 long is passed as -1.
    setCurrentIndex(RefilledSelection(CurrentIndex(), rows, kept < rows ? kept : -1));
    update();
}

void CAttributeBarCombo::OnExecute()
{
    CSuperBase* database = GetSuperBase();
    if (database == nullptr || currentIndex() < 0)
        return;
    const auto id = static_cast<uint8_t>(itemData(currentIndex()).toInt() & 0xFF);
    if (m_layers)
        database->SetCurrentLayer(id, this);
    else
        database->SetCurrentGroup(id, this);
}

void CAttributeBarCombo::PaintRow(QPainter& painter, const QRect& rect, int row) const
{
    const int32_t background = ScreenBackgroundColour();
    PaintNamedRow(painter, rect, itemText(row), background, InverseColour(background), m_nameLimit);
}

void CAttributeBarCombo::PaintFace(QPainter& painter, const QRect& field)
{
    // The database may have no current entry, or one the list doesn't hold; the field is then left
    // as it was.
    const int32_t i = CurrentIndex();
    if (i < 0 || i >= count())
        return;
    const int32_t background = ScreenBackgroundColour();
    painter.fillRect(field, background == 0 ? Qt::black : Qt::white);
    painter.setPen(background == 0 ? Qt::white : Qt::black);
    painter.drawText(field, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, itemText(i));
}
