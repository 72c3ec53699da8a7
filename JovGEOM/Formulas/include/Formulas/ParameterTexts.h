#pragma once

#include <Formulas/CParamItem.h>

#include <array>
#include <string>

class CBddTextCartouche;
class CEG;
class CSuperBase;
class CWnd;

// The two texts a parametric design keeps as title-block texts on the CONSTRUCTION line type:
// its formula text (one statement a line; its text does not begin with "[") and its parameter
// definition text (CParamItemParser's entries; it begins with "["). Each is the first such
// text of the current base in database order that is not erased.

CBddTextCartouche* FindFormulaTextEntity();
CBddTextCartouche* FindDefinitionEntity();

// The definition entity's text, or an empty text. The arguments are not used.
std::string ReadParameterDefinitions(CEG* engine, CSuperBase* database);
// Items not empty: the definition entity takes CParamItemParser::Write of the items; without
// one, a new one is made (NewParameterTextEntity) and placed by the user first. Items empty:
// the definition entity is erased and hidden. The entity, null when there is none.
CBddTextCartouche* WriteParameterDefinitions(const CParamItemArray& items, CEG* engine, CSuperBase* database,
                                             CWnd* view);
// A new title-block text for a design: CONSTRUCTION, "Arial", at (0, 0), twice the standard text
// height of the engine, holding text; added to database (the current base when null), then
// placed by the user through the view (it stays at (0, 0) when the placement is cancelled) and
// drawn once. Null without an engine or a database.
CBddTextCartouche* NewParameterTextEntity(const std::string& text, CEG* engine, CSuperBase* database, CWnd* view);

// The definition entity of the current base; without one, a new empty title-block text that no
// database owns, kept (and given again) until DeleteDefinitionEntity.
CBddTextCartouche* GetDefinitionEntity();
// Deletes the title-block text GetDefinitionEntity made; an entity a database owns is never
// deleted here.
void DeleteDefinitionEntity();

// The run-long texts of the commands that edit parameter lists, empty at start-up (no command
// reads them yet).
std::array<std::string, 20>& SharedParameterTexts();
