#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class CEG;
class CJovGEOMView;
class CSuperBase;
class CUndoRedo;
class CWnd;

// What a command's operation is handed: the view, the window its tools draw on, its engine, the
// document's database and the view's undo history. window, engine and database may be null
// (no drawing yet): a tool then answers 0 as it does for any missing argument.
struct ViewCommandContext
{
    CJovGEOMView& view;
    int32_t id;
    CWnd* window;
    CEG* engine;
    CSuperBase* database;
    CUndoRedo* undo;
};

// What follows a command's operation when it answers non-zero (it changed the drawing).
enum class ViewUndo : int32_t
{
    None,          // the document is marked modified, no state is saved
    Label,         // modified, and a state labelled with the string `label` (the id when 0)
    Tool,          // modified only: the operation saved its own states
    Always,        // a state labelled `label` whatever the operation answered; modified on change
    SelectionLoop, // run until it answers 0, then one state labelled `label`, never modified
    Nothing        // neither modified nor saved (the operation did all itself)
};

// One command of the view: the entries of CommandModeFlags it sets while it runs, whether it
// first stops a command that waits for input and comes back (re-post), whether it clears the
// command bar's Dimension and Direction fields, its operation and what its change records.
struct ViewCommand
{
    using Operation = std::function<int32_t(ViewCommandContext&)>;
    int32_t id = 0;
    int32_t mode = -1;       // -1: none
    int32_t secondMode = -1; // a second entry set with it (134 for the panels), -1: none
    bool repost = false;
    bool clearBars = false;
    ViewUndo undo = ViewUndo::None;
    int32_t label = 0;     // 0: the command's own id
    bool keepMode = false; // the mode stays set (a modeless panel clears it when it closes)
    bool endRedraw = true; // the end-of-command redraw; false clears the mode only
    Operation run;
    // Set on the rows whose tool this program does not have: the handler reports it by name.
    std::string missingTool;
};

// What an update handler answers for a command's menu item or button.
struct ViewCommandState
{
    bool enabled = true;
    bool checkable = false;
    bool checked = false;
};
using ViewUpdateHandler = std::function<void(ViewCommandContext&, ViewCommandState&)>;

// The view's command map: command id to its command, and update handlers. A later Add of an id
// replaces the earlier one, so a command group registered after the view's own tables takes its
// ids over (the view's tables register the ids of later groups as reporting their missing tool).
class ViewCommandTable
{
public:
    void Add(ViewCommand command);
    void AddUpdate(int32_t id, ViewUpdateHandler handler);
    const ViewCommand* Find(int32_t id) const;
    const ViewUpdateHandler* FindUpdate(int32_t id) const;
    std::vector<int32_t> Ids() const;
    std::vector<int32_t> UpdateIds() const;

private:
    std::map<int32_t, ViewCommand> m_commands;
    std::map<int32_t, ViewUpdateHandler> m_updates;
};

// A command group: a function that adds its commands to the view's table. The view calls every
// group of ViewCommandGroups() at construction, in order.
using ViewCommandGroup = void (*)(ViewCommandTable& table);
const std::vector<ViewCommandGroup>& ViewCommandGroups();

// The view's own groups (in that order, before every other group).
void AddFirstViewCommands(ViewCommandTable& table);
void AddSecondViewCommands(ViewCommandTable& table);
void AddSettingsViewCommands(ViewCommandTable& table);
// The mirror commands (32962, 33113, 33114).
void AddMirrorViewCommands(ViewCommandTable& table);
// Die-board formats to cut segments and the refresh of sub-drawings and technical sheets (33321,
// 33381, 33382, 33383).
void AddSubDrawingViewCommands(ViewCommandTable& table);

// A row whose tool this program does not have: it runs the check and mode of its row and
// reports the tool missing (MissingToolText with the tool's name) in a message box.
ViewCommand MissingToolCommand(int32_t id, int32_t mode, bool repost, std::string tool);
constexpr int32_t MissingToolText = 59780;
void ReportMissingTool(const std::string& tool);
