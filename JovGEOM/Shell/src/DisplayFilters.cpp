/*
 * Turns display filter commands into edits of one filter text, applies that text to the database
 * and stores it there for the next command. The text is a row of terms ended by ";", such as
 * "COTATION;PEN= 1, 3;". RunDisplayFilterCommand starts from the stored text, adds or removes a
 * term and flips the matching switch in DisplayFilterSwitches. The toggles trust the switch and
 * not the text, so the two must change together.
 */
#include <Shell/DisplayFilters.h>

#include <Compound/AttributeFilter.h>
#include <Database/CSuperBase.h>
#include <Database/ModeFlags.h>
#include <Services/StringHelpers.h>
#include <Input/CInputView.h>
#include <Compound/CUndoRedo.h>

#include <vector>

namespace
{
DisplayFilterDialogRunner* g_runner = nullptr;
// Passed to the dialog runner as 1 the first time command 32787 runs in the process, and as 0
// afterwards.
int32_t g_firstUse = 1;

constexpr const char* kPenKeyword = "PEN=";

// The text is stored even when applying it reports failure; the result speaks of the applying
// alone.
bool ApplyAndStore(const std::string& text, CSuperBase* database)
{
    const bool applied = ApplyAttributeFilter(text, database) != 0;
    database->SetFilterText(text);
    return applied;
}

std::string Without(std::string text, const std::string& term)
{
    // The search starts from the beginning after each removal, so a term formed by the joining of
    // its neighbours goes too. term must not be empty, since an empty one would be found forever.
    for (std::size_t at = text.find(term); at != std::string::npos; at = text.find(term))
        text.erase(at, term.size());
    return text;
}

// The first "PEN=" term of text: where its values start and where its ";" (or the end) lies.
bool FindPenList(const std::string& text, std::size_t& valuesStart, std::size_t& end)
{
    const std::size_t at = text.find(kPenKeyword);
    if (at == std::string::npos)
        return false;
    // 4 is the length of "PEN=". For "PEN= 1, 3;" the values start at 4 and end is 9, the place of
    // the ";".
    valuesStart = at + 4;
    end = text.find(';', valuesStart);
    if (end == std::string::npos)
        end = text.size();
    return true;
}

// The items of a value list as written ("1, 3, 5..7"), trimmed.
std::vector<std::string> Items(const std::string& values)
{
    std::vector<std::string> items;
    std::size_t start = 0;
    while (start <= values.size())
    {
        // Without a further comma the item runs to the end, and start then passes the size and
        // stops the loop. In "1, 3" the items end at 1 and 4, giving "1" and "3".
        const std::size_t comma = std::min(values.find(',', start), values.size());
        const std::string item(strings::Trim(std::string_view(values).substr(start, comma - start), strings::kSpaces));
        if (!item.empty())
            items.push_back(item);
        start = comma + 1;
    }
    return items;
}
} // namespace

void SetDisplayFilterDialogRunner(DisplayFilterDialogRunner* runner) { g_runner = runner; }

bool HidesConstructionLines(const std::string& text)
{
    std::size_t start = 0, end = 0;
    if (!FindPenList(text, start, end))
        return false;
    // Items are compared as written, so a range such as "5..7" is one item and is not expanded.
    for (const std::string& item : Items(text.substr(start, end - start)))
        if (item == "3")
            return true;
    return false;
}

std::string WithoutConstructionLines(const std::string& text)
{
    std::size_t start = 0, end = 0;
    if (!HidesConstructionLines(text) || !FindPenList(text, start, end))
        return text;
    std::string kept;
    for (const std::string& item : Items(text.substr(start, end - start)))
        if (item != "3")
            kept += (kept.empty() ? " " : ", ") + item;
    // Steps back over "PEN=" so that a list left empty loses its whole term, ";" included.
    // "COTATION;PEN= 3;" becomes "COTATION;", while "PEN= 1, 3;" becomes "PEN= 1;".
    const std::size_t termStart = start - 4;
    const std::size_t termEnd = end < text.size() ? end + 1 : end;
    if (kept.empty())
        return text.substr(0, termStart) + text.substr(termEnd);
    return text.substr(0, start) + kept + text.substr(end);
}

std::string WithConstructionLines(const std::string& text)
{
    std::size_t start = 0, end = 0;
    if (!FindPenList(text, start, end))
        return text + "PEN= 3;";
    if (HidesConstructionLines(text))
        return text;
    const bool empty = Items(text.substr(start, end - start)).empty();
    std::string result = text;
    // "PEN= 1;" becomes "PEN= 1, 3;" and "PEN=;" becomes "PEN= 3;". A last term without its ";"
    // gets one below, so that a term appended later stays separate.
    result.insert(end, empty ? " 3" : ", 3");
    if (end == text.size())
        result += ";";
    return result;
}

// Returns 1 for a command known here, even if its filter did not apply or the dialog was
// cancelled, and 0 for an unknown command or a null database.
int32_t RunDisplayFilterCommand(int32_t command, CWnd* view, CSuperBase* database, DisplayFilterSwitches& s,
                                CUndoRedo* undo)
{
    if (database == nullptr)
        return 0;
    const std::string stored = database->GetFilterText();
    switch (command)
    {
    case 32787:
    {
        // Mode flag 7 stays set while the dialog runs, so this case must not return before it is
        // cleared.
        SetModeFlag(7);
        std::string text;
        const int32_t firstUse = g_firstUse;
        g_firstUse = 0;
        if (g_runner != nullptr && g_runner->Run(view, firstUse, database, stored, text))
        {
            ApplyAttributeFilter("EFFACEE", database);
            ApplyAndStore(text, database);
            s.erasedOnly = 0;
            // The dialog may return any text, so the switches are read from it again instead of
            // being flipped.
            s.technicalSheetsHidden = text.find("FICHTEC") != std::string::npos ? 1 : 0;
            s.dimensionsHidden = text.find("COTATION") != std::string::npos ? 1 : 0;
            RedrawViewWindow(view);
            s.constructionHidden = HidesConstructionLines(text) ? 1 : 0;
        }
        ClearModeFlag(7);
        // The command number also serves as the text number from which SaveState takes the label.
        if (undo != nullptr)
            undo->SaveState(database, command);
        return 1;
    }
    case 33257:
        if (s.erasedOnly)
        {
            // The stored text is not changed while only erased entities show, so it can be applied
            // again here. The switch changes only if both filters apply.
            if (!ApplyAttributeFilter("EFFACEE", database) || !ApplyAttributeFilter(stored, database))
                return 1;
            s.erasedOnly = 0;
        }
        else
        {
            if (!ApplyAttributeFilter("!EFFACEE", database))
                return 1;
            s.erasedOnly = 1;
        }
        RedrawViewWindow(view);
        return 1;
    case 33385:
        SetModeFlag(153);
        ApplyAndStore(s.technicalSheetsHidden ? Without(stored, "FICHTECH;") : "FICHTECH;" + stored, database);
        s.technicalSheetsHidden = !s.technicalSheetsHidden;
        ClearModeFlag(153);
        RedrawViewWindow(view);
        return 1;
    case 32890:
        if (s.dimensionsHidden)
        {
            ApplyAttributeFilter("", database);
            ApplyAndStore(Without(stored, "COTATION;"), database);
        }
        else
            ApplyAndStore(stored + "COTATION;", database);
        s.dimensionsHidden = !s.dimensionsHidden;
        RedrawViewWindow(view);
        return 1;
    case 33071:
        if (s.constructionHidden)
        {
            ApplyAttributeFilter("", database);
            ApplyAndStore(WithoutConstructionLines(stored), database);
        }
        else
            ApplyAndStore(WithConstructionLines(stored), database);
        s.constructionHidden = !s.constructionHidden;
        RedrawViewWindow(view);
        return 1;
    case 33259:
    case 33387:
    {
        // 33387 differs from 33259 in using the recursive filter and in saving no undo state. If
        // clearing fails, the stored text and the switches stay as they were.
        const int32_t cleared = command == 33259 ? ApplyAttributeFilter("EFFACEE", database)
                                                 : ApplyAttributeFilterRecursive("EFFACEE", database);
        if (cleared)
        {
            ApplyAndStore("", database);
            s = DisplayFilterSwitches();
            RedrawViewWindow(view);
        }
        if (command == 33259 && undo != nullptr)
            undo->SaveState(database, command);
        return 1;
    }
    default:
        return 0;
    }
}
