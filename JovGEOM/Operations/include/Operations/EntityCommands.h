#pragma once

#include <cstdint>

class CEG;
class CSuperBase;
class CWnd;

// Erases the last entity of database, in key order, that is shown, not erased and not locked
// against erasing (an entity the user cannot see or erase is passed over), and draws it erased on
// the view; a profile takes its associated entities with it. 1 when something was erased, 0
// otherwise or without a database.
int32_t GestBddEraseLast(CWnd* view, CEG* engine, CSuperBase* database);

// The user picks one text (prompt in the status bar). With toTitleBlock a plain text whose text
// holds no "?" becomes a title-block text, else a title-block text becomes a plain text, with the
// same values (ConvertTextKind); the old drawing is erased and the new one drawn. 1 when a text
// was converted; 0 otherwise. cancelled (when given) receives 1 for a cancelled pick, else 0.
int32_t GestBddConvertTexts(CWnd* view, CEG* engine, bool toTitleBlock, int32_t prompt, int32_t* cancelled = nullptr);
