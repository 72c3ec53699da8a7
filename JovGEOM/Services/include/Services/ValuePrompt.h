#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CBddQuestionnaire;
class CSuperBase;
class CWnd;

// The small modal dialogs through which the 2D program's value prompts ask the user. The
// program installs the provider that shows them as dialogs; tests and the batch mode install
// their own, as they do for the message boxes.

// Checks an answer when the user confirms it: false keeps the dialog open (the check has told
// the user why).
using PromptAnswerCheck = std::function<bool(const std::string& answer)>;

// The longest answer the value dialog accepts.
constexpr std::size_t MaxPromptAnswerLength = 80;

// The fields of the keyboard coordinate entry dialog: the two texts, the locks (the coordinate
// is typed for every point) and the relative flag (the texts are offsets from the last point).
struct CoordinateEntry
{
    std::string textX;
    std::string textY;
    int32_t lockX = 0;
    int32_t lockY = 0;
    int32_t relative = 1;
};

class ValuePromptProvider
{
public:
    virtual ~ValuePromptProvider() = default;
    // The one-value dialog: prompt shown, answer preset. True on OK with answer the confirmed
    // text (at most MaxPromptAnswerLength characters) that check accepted.
    virtual bool AskValue(CWnd* parent, const std::string& prompt, std::string& answer,
                          const PromptAnswerCheck& check) = 0;
    // The two-value dialog, x and y preset. True on OK with both texts, each accepted by check.
    virtual bool AskTwoValues(CWnd* parent, std::string& x, std::string& y, const PromptAnswerCheck& check) = 0;
    // The group choice on database, group preselected. True on OK with group the chosen one.
    virtual bool AskGroup(CWnd* parent, CSuperBase* database, uint8_t& group) = 0;
    // The keyboard coordinate entry, preset from entry. True on OK with the texts (each accepted
    // by its check) and the three flags as the user left them. Cancelled where not provided.
    virtual bool AskCoordinates(CWnd* /*parent*/, CoordinateEntry& /*entry*/, const PromptAnswerCheck& /*checkX*/,
                                const PromptAnswerCheck& /*checkY*/)
    {
        return false;
    }
    // The confirmation of a candidate shown near the screen point (screenX, screenY): 1 yes,
    // 7 no, 2 cancel. Cancelled where not provided.
    virtual int32_t AskConfirm(CWnd* /*parent*/, int32_t /*screenX*/, int32_t /*screenY*/) { return 2; }
    // The same confirmation, the question shown above its buttons; as AskConfirm where the
    // provider shows no question.
    virtual int32_t AskQuestionAt(CWnd* parent, int32_t screenX, int32_t screenY, const std::string& /*question*/)
    {
        return AskConfirm(parent, screenX, screenY);
    }
    // The choice of one of items under title, index preselected. True on OK with index the
    // chosen one. Cancelled where not provided.
    virtual bool AskChoice(CWnd* /*parent*/, const std::string& /*title*/, const std::vector<std::string>& /*items*/,
                           int32_t& /*index*/)
    {
        return false;
    }
    // The questionnaire dialog over questionnaire, its answers preset: true on OK with the answers
    // the user gave stored in it. Cancelled where not provided.
    virtual bool AskQuestionnaire(CWnd* /*parent*/, CBddQuestionnaire& /*questionnaire*/) { return false; }
    // The open-file dialog: filter as "Name (*.a *.b);;Other (*)", starting in folder (empty: the
    // dialog's own choice), defaultExtension added to a name typed without one. True on OK with
    // path the chosen file. Cancelled where not provided.
    virtual bool AskOpenFile(CWnd* /*parent*/, const std::string& /*filter*/, const std::string& /*folder*/,
                             const std::string& /*defaultExtension*/, std::string& /*path*/)
    {
        return false;
    }
    // Which work file to restore: true on OK with choice 1 for the automatic save, 0 for the
    // temporary save. Cancelled where not provided.
    virtual bool AskRestoreChoice(CWnd* /*parent*/, int32_t& /*choice*/) { return false; }
    // The result dialog CInfoResu showing text: 1 when it was closed with its save button, else 0.
    // Closed plainly where not provided.
    virtual int32_t ShowReport(CWnd* /*parent*/, const std::string& /*text*/) { return 0; }
    // The save-as dialog: filter and folder as for AskOpenFile, title its caption, defaultExtension
    // added to a name typed without one. True on OK with path the chosen file. Cancelled where not
    // provided.
    virtual bool AskSaveFile(CWnd* /*parent*/, const std::string& /*filter*/, const std::string& /*title*/,
                             const std::string& /*folder*/, const std::string& /*defaultExtension*/,
                             std::string& /*path*/)
    {
        return false;
    }
};

// Installs the provider (not owned; null removes it). Without one every prompt is cancelled.
void SetValuePromptProvider(ValuePromptProvider* provider);
ValuePromptProvider* GetValuePromptProvider();
