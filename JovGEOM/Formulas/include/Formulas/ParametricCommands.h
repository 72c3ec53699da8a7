#pragma once

#include <Formulas/CParamItem.h>

#include <cstdint>
#include <string>
#include <vector>

class CEG;
class CSuperBase;
class CWnd;

// The numbered text of a formula text the formula dialog refuses ("%1": why and where).
constexpr int32_t FormulaSyntaxError = 61520;

// The dialogs of the parametric design commands, as the program provides them. Each returns true
// on OK with its argument edited, false on Cancel with it as given.
class ParametricDialogs
{
public:
    virtual ~ParametricDialogs() = default;
    // The formula dialog on text.
    virtual bool RunFormula(CWnd* view, std::string& text) = 0;
    // The parameter values dialog on items.
    virtual bool RunParameterValues(CWnd* view, CParamItemArray& items) = 0;
    // The parameter definition dialog on items.
    virtual bool RunParameterDefinitions(CWnd* view, CParamItemArray& items) = 0;
};

// Installs the dialogs (not owned; null removes them: the commands then open none and change
// nothing).
void SetParametricDialogs(ParametricDialogs* dialogs);
ParametricDialogs* GetParametricDialogs();

// The check of the formula dialog's OK: every line of text, as the user wrote it, is read in turn
// by one fresh interpreter (names assigned by a line are known to the next ones); lines of fewer
// than two characters and "if " statements are passed over. False with the message to show
// (FormulaSyntaxError with the reason and its line) at the first line refused, and for a text
// that begins with "[", which would be read back as the parameter definition text.
bool CheckFormulaDialogText(const std::string& text, std::string& message);

// What a parameter command did, for the view command's undo state.
struct ParametricOutcome
{
    bool shown = false;       // the design had parameters and its dialog opened
    bool confirmed = false;   // its dialog closed with OK and the items were written back
    bool regenerated = false; // the drawing took the new values
};

// The formula command: the formula dialog on the text of the design's formula text; OK with an
// empty text erases that entity, another text replaces its text or goes into a new one the user
// places. 1 when the dialog was confirmed; 0 on Cancel or without a view or a database.
int32_t EditFormula(CWnd* view, CEG* engine, CSuperBase* database);

// The values command: the parameters of the design (Parametrage::Prepare, which shows why when
// there are none) merged with the definition text in the values dialog; on OK the items are
// written back into the definition text, given to the parameter table and the drawing is
// regenerated. A regeneration error is shown and leaves the drawing as it was. 0 without a
// database, 1 otherwise.
int32_t EditParameterValues(CWnd* view, CEG* engine, CSuperBase* database, ParametricOutcome* outcome = nullptr);
// The definitions command: the same items in the definition dialog; on OK they are written back
// into the definition text. 0 without a database, 1 otherwise.
int32_t EditParameterDefinitions(CWnd* view, CEG* engine, CSuperBase* database, ParametricOutcome* outcome = nullptr);

// Erases (with notification) and hides every outer-radius dimension, distance dimension and
// title-block text on CONSTRUCTION of the current base, erased ones included, then redraws.
// 0 without a view or a database, 1 otherwise.
int32_t RemoveParametricData(CWnd* view, CSuperBase* database);

// The names of the definition text's items, in order: the parameters a generated component
// declares.
std::vector<std::string> ParameterDefinitionNames();
