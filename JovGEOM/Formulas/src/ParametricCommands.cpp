/*
 * Carries out the user commands on a parametric design: edit the formula text, edit values or
 * definitions, and remove the parametric data. The dialogs are reached through an installed
 * interface, so the commands hold no window code beyond the redraw. Both parameter commands share
 * one path: read the definitions, prepare the table, merge, run the dialog, and write the result
 * back. Only the value command then goes on to regenerate the drawing. A separate check tests
 * formula text in an interpreter of its own before it is accepted.
 */
#include <Formulas/ParametricCommands.h>

#include <Formulas/CExpr_IntrpWrapper.h>
#include <Formulas/CParamException.h>
#include <Formulas/CParamItemParser.h>
#include <Formulas/ParameterTexts.h>
#include <Formulas/Parametrage.h>

#include <Database/CBddTextCartouche.h>
#include <Output/LineType.h>
#include <Input/CInputView.h>
#include <Services/LanguageLibrary.h>
#include <Services/MessageBox.h>

#include "DatabaseWalk.h"

#include <functional>

namespace
{
constexpr EntityTypeCode kOuterRadiusDimension = 21;
constexpr EntityTypeCode kDistanceDimension = 25;
constexpr EntityTypeCode kTitleBlockText = 35;
constexpr int kNoParametricDefinition = 62408;

// The pointer is borrowed: nothing here deletes the dialogs, so the installer must keep them alive
// or install null before they go.
ParametricDialogs*& InstalledDialogs()
{
    static ParametricDialogs* dialogs = nullptr;
    return dialogs;
}

// The characters of a UTF-8 line: every byte but the continuation bytes.
std::size_t CharacterCount(const std::string& text, std::size_t begin, std::size_t end)
{
    std::size_t count = 0;
    // Continuation bytes have the form 10xxxxxx, so a two-byte letter such as "é" counts as one
    // character.
    for (std::size_t i = begin; i < end; ++i)
        count += (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

// The items of a parameter dialog: the design's parameters merged with the definition text.
// False, with the reason shown by Prepare, when the design has none.
bool DesignItems(CSuperBase* database, CParamItemArray& items)
{
    CParamItemArray parsed;
    CParamItemParser::Parse(ReadParameterDefinitions(nullptr, database), parsed);
    Parametrage* table = Parametrage::GetInstance(database);
    // Prepare also refills the table from the drawing, so the items below reflect the present
    // dimensions and not an earlier edit.
    if (!table->Prepare())
        return false;
    CParamItemArray fromTable;
    table->ToParamItems(fromTable);
    if (fromTable.empty())
        return false;
    // Both sources are needed: the table knows which names the formulas use, the parsed text what
    // was stored for them.
    CParamItemParser::Merge(parsed, fromTable, items);
    return true;
}
} // namespace

void SetParametricDialogs(ParametricDialogs* dialogs) { InstalledDialogs() = dialogs; }

ParametricDialogs* GetParametricDialogs() { return InstalledDialogs(); }

bool CheckFormulaDialogText(const std::string& text, std::string& message)
{
    message.clear();
    // A leading '[' marks a definition text in the drawing; formula text that began so would no
    // longer be found as formula text.
    if (!text.empty() && text[0] == '[')
    {
        message = FormulaText(FormulaSyntaxError, {FormulaText(FormulaUnexpected, {"["})});
        return false;
    }
    // Lines too short to be a statement go blank, so that the interpreter still counts the
    // lines as the user sees them.
    std::string checked;
    checked.reserve(text.size());
    std::size_t begin = 0;
    // The bound is inclusive so that begin may equal the size: an empty text or one that ends in a
    // line feed still gets its last, empty line. The step to end + 1 then ends the loop.
    while (begin <= text.size())
    {
        std::size_t end = text.find('\n', begin);
        if (end == std::string::npos)
            end = text.size();
        std::size_t contentEnd = end;
        if (contentEnd > begin && text[contentEnd - 1] == '\r')
            --contentEnd;
        if (CharacterCount(text, begin, contentEnd) >= 2)
            checked.append(text, begin, contentEnd - begin);
        if (end < text.size())
            checked += '\n';
        begin = end + 1;
    }
    // A local interpreter leaves the formulas registered by the last Prepare untouched.
    CExpr_IntrpWrapper interpreter;
    if (interpreter.CheckFormulaText(checked))
        return true;
    message = FormulaText(FormulaSyntaxError, {interpreter.GetLastErrorText()});
    return false;
}

int32_t EditFormula(CWnd* view, CEG* engine, CSuperBase* database)
{
    ParametricDialogs* dialogs = GetParametricDialogs();
    if (!view || !database || !dialogs)
        return 0;
    CBddTextCartouche* entity = FindFormulaTextEntity();
    std::string text = entity ? entity->GetText() : std::string();
    // Cancelling returns before anything is written, so the drawing and its text stay as they
    // were.
    if (!dialogs->RunFormula(view, text))
        return 0;
    // An emptied text erases the entity instead of storing an empty one, which the search would
    // still take for formula text.
    if (text.empty())
    {
        if (entity)
            entity->SetErased(1, 0);
    }
    else if (entity)
        entity->SetText(text);
    else
        NewParameterTextEntity(text, engine, database, view);
    RedrawViewWindow(view);
    return 1;
}

namespace
{
// The two parameter commands: the design's items in a dialog (run), written back on OK; then
// the redraw. 0 without a database.
int32_t RunParameterDialog(CWnd* view, CEG* engine, CSuperBase* database, ParametricOutcome* outcome,
                           bool (ParametricDialogs::*run)(CWnd*, CParamItemArray&),
                           const std::function<void(const CParamItemArray&, ParametricOutcome&)>& confirmed)
{
    ParametricOutcome result;
    if (!database)
        return 0;
    CParamItemArray items;
    ParametricDialogs* dialogs = GetParametricDialogs();
    // The design is prepared only if dialogs are installed; otherwise no message appears and shown
    // stays false.
    result.shown = dialogs && DesignItems(database, items);
    if (result.shown && (dialogs->*run)(view, items))
    {
        // The definitions are stored before the follow-up runs, so they stay saved even if the
        // regeneration then fails.
        WriteParameterDefinitions(items, engine, database, view);
        result.confirmed = true;
        if (confirmed)
            confirmed(items, result);
    }
    RedrawViewWindow(view);
    if (outcome)
        *outcome = result;
    // The return value says only that the command ran, also when the dialog was cancelled or never
    // shown; the outcome tells these apart.
    return 1;
}
} // namespace

int32_t EditParameterValues(CWnd* view, CEG* engine, CSuperBase* database, ParametricOutcome* outcome)
{
    return RunParameterDialog(view, engine, database, outcome, &ParametricDialogs::RunParameterValues,
                              [database](const CParamItemArray& items, ParametricOutcome& result) {
                                  try
                                  {
                                      Parametrage* table = Parametrage::GetInstance(database);
                                      table->SetValues(items);
                                      // If a conflict or a changed set of formulas throws here,
                                      // regenerated keeps its false and the command still finishes
                                      // with the redraw.
                                      result.regenerated = table->Regenerate() != 0;
                                  }
                                  catch (const CParamException& error)
                                  {
                                      ShowMessageBox(error.GetMessage());
                                  }
                              });
}

int32_t EditParameterDefinitions(CWnd* view, CEG* engine, CSuperBase* database, ParametricOutcome* outcome)
{
    return RunParameterDialog(view, engine, database, outcome, &ParametricDialogs::RunParameterDefinitions, {});
}

int32_t RemoveParametricData(CWnd* view, CSuperBase* database)
{
    if (!view || !database)
        return 0;
    bool removed = false;
    WalkCurrentBase([&removed](CBdd* entity) {
        const EntityTypeCode type = entity->GetType();
        // The type test covers definition and formula texts alike, since both are title-block
        // texts, as well as both kinds of formula dimension.
        if ((type == kOuterRadiusDimension || type == kDistanceDimension || type == kTitleBlockText) &&
            entity->GetLineType() == LineTypes::Construction)
        {
            // Only entities not yet erased count as removed, so a second call in a row reports
            // that there is nothing to remove. The state has to be read before SetErased changes
            // it.
            removed = removed || entity->IsErased() == 0;
            entity->SetErased(1, 1);
            entity->SetHidden(1);
        }
        return true;
    });
    // A drawing without a definition is left as it is, and the user told why.
    if (!removed)
    {
        ShowMessageBox(LanguageLibrary::GetText(kNoParametricDefinition));
        return 0;
    }
    RedrawViewWindow(view);
    return 1;
}

std::vector<std::string> ParameterDefinitionNames()
{
    CParamItemArray items;
    // The names come in the order of the definition text, without preparing the table; with no
    // definition entity the parsed text is empty.
    CParamItemParser::Parse(ReadParameterDefinitions(nullptr, nullptr), items);
    std::vector<std::string> names;
    names.reserve(items.size());
    for (const CParamItem& item : items)
        names.push_back(item.GetName());
    return names;
}
