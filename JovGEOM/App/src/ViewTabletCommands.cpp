// The digitiser tablet's two view commands: the table set-up and the digitizing.
#include "ViewCommandRows.h"

#include <App/CJovGEOMView.h>
#include <App/ViewExtraCommands.h>

#include <DialogWidgets/ControlDialogs.h>
#include <Services/ProgramProfile.h>
#include <Input/CSAISIE.h>
#include <Input/TableDigit.h>
#include <Operations/DeletionCommands.h>
#include <Profile/CProfile.h>
#include <Services/MessageBox.h>

using namespace ViewRows;

namespace
{
constexpr const char* kSection = "TABLE";

// Gives the raw text, not a number, so that the set-up dialog can show and write back the wording
// stored in the profile; ReadTableSettings does the parsing.
std::string ReadTableText(const char* key, const char* defaultText)
{
    return GetProgramProfile().GetProfileString(kSection, key, defaultText);
}

// Returned by reference, so SetTabletDeletion replaces the one shared instance; until then it is
// BddSuppr.
TabletDeletion& Deletion()
{
    static TabletDeletion deletion = &BddSuppr;
    return deletion;
}

// The input loop's Delete key for the time of one digitizing on view; the hook it replaced comes
// back afterwards.
class DeleteKeyScope
{
public:
    // The earlier hook is copied here, before the body overwrites it.
    explicit DeleteKeyScope(CJovGEOMView& view) : m_saved(GetInputHooks().deleteAt)
    {
        // The hook holds view by reference, so view must outlive this scope. Deletion() is looked
        // up at each key press, so a replacement takes effect even while digitizing runs.
        GetInputHooks().deleteAt = [&view](CInputView* window, CEG* engine, int32_t x, int32_t y) {
            const TabletDeletion& deletion = Deletion();
            // An empty function or an answer of 0 counts as nothing deleted: no modified mark and
            // no undo state.
            if (deletion && deletion(window, engine, x, y) != 0)
            {
                view.SetModified();
                view.SaveUndoState(DigitizingCommand);
            }
        };
    }
    // Runs on every way out of the digitizing, an exception included.
    ~DeleteKeyScope() { GetInputHooks().deleteAt = std::move(m_saved); }
    // A copy would put the saved hook back a second time.
    DeleteKeyScope(const DeleteKeyScope&) = delete;
    DeleteKeyScope& operator=(const DeleteKeyScope&) = delete;

private:
    decltype(InputHooks::deleteAt) m_saved;
};
} // namespace

// An empty function is accepted and makes the Delete key do nothing during digitizing.
void SetTabletDeletion(TabletDeletion deletion) { Deletion() = std::move(deletion); }

TableSettings ReadTableSettings()
{
    TableSettings s;
    s.xScale = static_cast<float>(ParseLeadingReal(ReadTableText("ExSize", "0.01")));
    s.yScale = static_cast<float>(ParseLeadingReal(ReadTableText("EySize", "0.01")));
    s.height = static_cast<float>(ParseLeadingReal(ReadTableText("THAUT", "0")));
    s.width = static_cast<float>(ParseLeadingReal(ReadTableText("TLARG", "0")));
    return s;
}

const std::string& UnconfiguredTableText()
{
    // The program's own text: its undefined code-page byte is the control character it maps to.
    static const std::string text = "Table \u0081EDigitaliser mal configurée";
    return text;
}

int32_t RunTableSetup(CJovGEOMView& view)
{
    CConfTD dialog(&view);
    dialog.xFactor = ReadTableText("ExSize", "0.01");
    dialog.yFactor = ReadTableText("EySize", "0.01");
    dialog.height = ReadTableText("THAUT", "0");
    dialog.width = ReadTableText("TLARG", "0");
    if (dialog.DoModal() == 0)
        return 0;
    // OK or Cancel: after Cancel the fields hold what was read.
    Profile::CProfile& profile = GetProgramProfile();
    profile.WriteProfileString(kSection, "ExSize", dialog.xFactor);
    profile.WriteProfileString(kSection, "EySize", dialog.yFactor);
    profile.WriteProfileString(kSection, "THAUT", dialog.height);
    profile.WriteProfileString(kSection, "TLARG", dialog.width);
    return 0;
}

int32_t RunDigitizing(ViewCommandContext& c)
{
    const TableSettings s = ReadTableSettings();
    // Both sizes default to "0", so a profile that never had a table set up stops here, before the
    // hook is touched.
    if (s.height == 0.0f && s.width == 0.0f)
    {
        ShowMessageBox(UnconfiguredTableText());
        return 0;
    }
    c.view.RedrawNow();
    // Needs its name: an unnamed temporary would restore the old hook before GTableDigit starts.
    const DeleteKeyScope deleteKey(c.view);
    // Width goes before height, and swapping the two would still compile.
    return GTableDigit(c.window, c.engine, c.database, s.width, s.height, s.xScale, s.yScale);
}

void AddTabletViewCommands(ViewCommandTable& t)
{
    // The set-up writes only profile keys, so there is nothing in the drawing to undo.
    t.Add(Row(TableSetupCommand, -1, false, ViewUndo::Nothing,
              [](ViewCommandContext& c) { return RunTableSetup(c.view); }));
    t.Add(Row(DigitizingCommand, -1, true, ViewUndo::Label, &RunDigitizing));
}
