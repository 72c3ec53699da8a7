#pragma once

#include <cstdint>

class CComboListeStylo;
class CSuperBase;
class QComboBox;

// The attribute lists of the dialogs, on the drawing's screen background: the layers and the
// groups of database by name in table order (empty without a database), the screen pens of line
// types 1 to 13 with their name and a swatch of their colour.
void FillLayerCombo(QComboBox* combo, const CSuperBase* database);
void FillGroupCombo(QComboBox* combo, const CSuperBase* database);
void FillPenCombo(QComboBox* combo);
constexpr int32_t kPenComboRows = 13;
// The owner-drawn pen list of the dialogs: background white under "Preferences"/"Fond Ecran",
// black otherwise, then screen pens 1 to 13 with their name, width, style and colour.
void FillScreenPenList(CComboListeStylo& list);
