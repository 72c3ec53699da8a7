/*
 * Changes the attributes of dimensions, either those of a list the caller holds or those the user
 * selects or picks. The interactive path checks its arguments, has a dialog fill the shared
 * CurrentDimensionChange settings, prompts for the text and values they call for, then erases,
 * changes and redraws the dimensions. Both paths meet in ChangeListed, which reads those same
 * settings, so they must be filled before it runs.
 */
#include <Edit/ChangeDimensionAttributes.h>

#include "CommandArguments.h"
#include "SelectionOrPicks.h"

#include <Compound/CBddCote.h>
#include <Database/CSuperBase.h>
#include <Edit/EditDialogs.h>
#include <Database/SelectionList.h>
#include <Database/CCurrentSelect.h>
#include <Database/CListe.h>
#include <Database/CSelect.h>
#include <Input/PickOperations.h>
#include <Database/ValuePrompts.h>

namespace
{
constexpr int32_t PickPrompt = 41455;
constexpr int32_t TextPrompt = 41526;
constexpr int32_t FirstValuePrompt = 41527;
constexpr int32_t SecondValuePrompt = 41528;
constexpr int32_t AngularType = 26;
constexpr int32_t DrawNormal = 0;
constexpr int32_t DrawErased = 3;

// Dimension types outside this list are passed over untouched and don't count as changed.
bool IsChanged(int32_t type)
{
    switch (type)
    {
    case 20:
    case 21:
    case 22:
    case 23:
    case 25:
    case AngularType:
        return true;
    default:
        return false;
    }
}

// A null text, first or second means that no answer was supplied, and the matching attributes then
// keep their present values.
void ChangeDimension(CBddCote& cote, const DimensionChangeSettings& s, const std::string* text, const float* first,
                     const float* second)
{
    cote.SetTextMode(s.textMode);
    // Three outcomes: flag 0 clears the text, a flag with a text sets both, and a flag without a
    // text leaves both as they are.
    if (!s.textFlag)
    {
        cote.SetOption2(0);
        cote.SetText("");
    }
    else if (text)
    {
        cote.SetOption2(s.textFlag);
        cote.SetText(*text);
    }
    // The two values go together: if either pointer is null, neither is written. The first goes to
    // float option 2 and the second to float option 1.
    if (!s.valuesFlag)
        cote.SetOption3(0);
    else if (first && second)
    {
        cote.SetOption3(s.valuesFlag);
        cote.SetFloatOption2(*first);
        cote.SetFloatOption1(*second);
    }
    // This inverts each dimension's own state, so a mixed list stays mixed and a second run undoes
    // the first.
    if (s.toggleOption1)
        cote.SetOption1(cote.GetOption1() == 0 ? 1 : 0);
    // An angular dimension's offset holds its measured angle: the other side starts where the
    // measured one ends.
    if (cote.GetType() == AngularType && s.complementaryAngle)
    {
        // The angle must be set first, as it needs the old offset. With angle 30 and offset 90,
        // the angle becomes 120 and the offset 270.
        cote.SetAngle(cote.GetOffset() + cote.GetAngle());
        cote.SetOffset(360.0f - cote.GetOffset());
    }
    if (s.decimalsFlag)
        cote.SetDecimals(s.decimals);
    if (s.scaleFlag)
        cote.SetScale(s.scale);
    if (s.directionFlag)
        cote.SetDirection(s.direction);
}

// The text and the values the confirmed settings ask for, each prompt starting from the default
// text given and from 0; a cancelled text prompt leaves the text empty.
struct DimensionAnswers
{
    std::string text;
    float first = 0.0f;
    float second = 0.0f;

    void Ask(CWnd* view, const DimensionChangeSettings& s, const char* defaultText)
    {
        text.clear();
        first = second = 0.0f;
        if (s.textFlag)
            AskTextRes(view, TextPrompt, text, defaultText);
        if (s.valuesFlag)
        {
            AskFloatRes(view, FirstValuePrompt, first, 0.0f);
            AskFloatRes(view, SecondValuePrompt, second, 0.0f);
        }
    }
};

// The dimensions of list changed: how many there were.
int32_t ChangeListed(CSuperBase& list, const std::string* text, const float* first, const float* second)
{
    const DimensionChangeSettings& settings = CurrentDimensionChange();
    int32_t changed = 0;
    // List positions start at 1. The cast gives null for entities that aren't dimensions, which
    // skips them.
    for (int32_t k = 1; k <= list.GetCount(); ++k)
        if (auto* cote = dynamic_cast<CBddCote*>(list.GetEntityAt(k)); cote && IsChanged(cote->GetType()))
        {
            ChangeDimension(*cote, settings, text, first, second);
            ++changed;
        }
    return changed;
}

bool AskSettings(CWnd* view)
{
    EditDialogs* dialogs = GetEditDialogs();
    return dialogs && dialogs->AskDimensionChange(view, CurrentDimensionChange());
}

int32_t ChangeShown(CWnd* view, CEG* engine, CListe& list, DimensionAnswers& answers)
{
    // Erasing comes before the change because it has to draw the dimensions with their old
    // attributes; afterwards the old image could no longer be reproduced.
    DrawListed(view, engine, list, DrawErased);
    // Only a changed dimension is a change of the drawing: a picked segment is drawn again as it was.
    const int32_t changed = ChangeListed(list, &answers.text, &answers.first, &answers.second) > 0 ? 1 : 0;
    DrawListed(view, engine, list, DrawNormal);
    return changed;
}
} // namespace

// Draws nothing and returns 1 for any non-null list, even when no dimension in it was changed.
int32_t ChangeDimensionsAttributes(CSuperBase* list, const std::string* text, const float* first, const float* second)
{
    if (!list)
        return 0;
    ChangeListed(*list, text, first, second);
    return 1;
}

int32_t ChangerAttributsCote(CWnd* pCWnd, CEG* pEG, CSuperBase* pSB)
{
    if (!CheckCommandArguments(pCWnd, pEG, pSB,
                               {"Dans ChangerAttributsCote pCWnd est nul", "Dans ChangerAttributsCote  pEG est nul ",
                                "Dans ChangerAttributsCote pSB est nul "}))
        return 0;
    // Both callbacks capture this object by reference: the first fills it and the second reads it.
    DimensionAnswers answers;
    return ChangeSelectionOrPicks(
        pCWnd, pEG, PickPrompt,
        [&](bool onSelection) {
            if (!AskSettings(pCWnd))
                return ChangeAsked::Cancelled;
            // Asked only once the dialog is confirmed, since the settings decide which prompts
            // appear.
            answers.Ask(pCWnd, CurrentDimensionChange(), onSelection ? "d=" : " ");
            return ChangeAsked::Something;
        },
        [&](CListe& list) { return ChangeShown(pCWnd, pEG, list, answers); });
}
