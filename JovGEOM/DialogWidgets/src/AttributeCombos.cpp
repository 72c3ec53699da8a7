/*
 * Fills the dialogs' layer, group and pen lists and gives them the screen background the profile
 * asks for, black or white. Layers and groups share one filling routine that takes a count and an
 * accessor. A row's position is the table index for layers and groups, and the pen number less one
 * for pens.
 */
#include "AttributeCombos.h"

#include "FieldExchange.h"

#include <Framework/QtPen.h>

#include <Database/CSuperBase.h>
#include <DialogWidgets/AttributeCombos.h>
#include <Services/ProgramProfile.h>
#include <Output/PenTables.h>
#include <Profile/CProfile.h>
#include <Database/JovGroup.h>
#include <Database/JovLayer.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QIcon>
#include <QPixmap>
#include <QSignalBlocker>

namespace
{
// The drawing's screen background behind the lists, black unless the profile asks for white.
void PaintOnDrawingBackground(QComboBox* combo)
{
    const bool white = GetProgramProfile().GetProfileInt("Preferences", "Fond Ecran", 0) != 0;
    QPalette palette = combo->palette();
    palette.setColor(QPalette::Base, white ? Qt::white : Qt::black);
    palette.setColor(QPalette::Text, white ? Qt::black : Qt::white);
    combo->setPalette(palette);
    // The drop-down list is a widget of its own and is given the same colours as the closed box.
    combo->view()->setPalette(palette);
}

template <typename At>
void FillNames(QComboBox* combo, int32_t count, At at)
{
    // Clearing the list and adding the first entry both change the current row; blocked, they do
    // not reach handlers that would take it for a choice.
    QSignalBlocker block(combo);
    combo->clear();
    PaintOnDrawingBackground(combo);
    for (int32_t i = 0; i < count; ++i)
        combo->addItem(QString::fromStdString(at(i)->GetName()));
}
} // namespace

void FillLayerCombo(QComboBox* combo, const CSuperBase* database)
{
    // Without a database the count is 0, so the accessor, which would use the null pointer, is
    // never called.
    FillNames(combo, database ? database->GetLayerCount() : 0,
              [database](int32_t i) { return database->GetLayerAt(i); });
}

void FillGroupCombo(QComboBox* combo, const CSuperBase* database)
{
    FillNames(combo, database ? database->GetGroupCount() : 0,
              [database](int32_t i) { return database->GetGroupAt(i); });
}

void FillPenCombo(QComboBox* combo)
{
    QSignalBlocker block(combo);
    combo->clear();
    PaintOnDrawingBackground(combo);
    // Pens count from 1 and rows from 0: pen 5 stands in row 4.
    for (int32_t pen = 1; pen <= kPenComboRows; ++pen)
    {
        QPixmap swatch(16, 16);
        swatch.fill(ToQColor(GetPenColour(pen, 0)));
        combo->addItem(QIcon(swatch), QString::fromStdString(GetPenData(pen, 0).name));
    }
}

void FillScreenPenList(CComboListeStylo& list)
{
    const bool white = GetProgramProfile().GetProfileInt("Preferences", "Fond Ecran", 0) != 0;
    list.SetBackgroundColor(white ? 0x00FFFFFF : 0);
    // Emptied first, so that filling the same list again does not double its pens.
    list.ResetContent();
    for (int32_t pen = 1; pen <= kPenComboRows; ++pen)
    {
        const PENDATA& data = GetPenData(pen, 0);
        list.AddPen(data.name, data.width, data.style, GetPenColour(pen, 0));
    }
    list.FillList();
}
