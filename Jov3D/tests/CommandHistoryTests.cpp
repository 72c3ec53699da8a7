/*
 * Runs scripted commands through a CommandHistory and checks which stay in the undo and redo
 * lists, which are deleted and in what order they ran. Each case drives a fresh history through
 * its steps while the commands write their ids to a shared journal. The test body then compares
 * both lists and the journal with the case's expected ids, first while the history lives and again
 * once it is gone. The journal must outlive the history, because the commands still write to it as
 * they are destroyed.
 */
#include <Jov3D/CommandHistory.h>

#include <gtest/gtest.h>

#include <cctype>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace
{
// What happened to the commands of one case, by command id.
struct Journal
{
    std::vector<int> executed;
    std::vector<int> unexecuted;
    std::vector<int> destroyed;
};

// A command whose Execute and Unexecute answer from scripts (true once the script is used up).
class ScriptedCommand : public UNDO::Command
{
public:
    // The scripts are read front first, one answer a call, so {true, false} succeeds on the first
    // Execute and fails on the second, which is the redo. The journal is held by reference and has
    // to outlive the command.
    ScriptedCommand(int id, Journal& journal, std::deque<bool> execute = {}, std::deque<bool> unexecute = {})
        : Command(id, nullptr), _journal(journal), _execute(std::move(execute)), _unexecute(std::move(unexecute))
    {
    }
    ~ScriptedCommand() override { _journal.destroyed.push_back(_id); }
    bool Execute() override
    {
        _journal.executed.push_back(_id);
        return Next(_execute);
    }
    bool Unexecute() override
    {
        _journal.unexecuted.push_back(_id);
        return Next(_unexecute);
    }
    std::string GetName() const override { return "Scripted"; }

private:
    // An empty script answers true without being changed, so a case only has to list answers up to
    // its last false.
    static bool Next(std::deque<bool>& script)
    {
        if (script.empty())
            return true;
        const bool answer = script.front();
        script.pop_front();
        return answer;
    }
    Journal& _journal;
    std::deque<bool> _execute;
    std::deque<bool> _unexecute;
};

// Ids come out in list order, front to back, so the expected vectors check the order as well as
// the contents.
std::vector<int> Ids(const std::deque<std::unique_ptr<UNDO::Command>>& list)
{
    std::vector<int> ids;
    for (const auto& command : list)
        ids.push_back(command->GetId());
    return ids;
}

// Both ends are included: Range(2, 101) gives 100 ids, which is exactly the history's limit.
std::vector<int> Range(int first, int last)
{
    std::vector<int> ids;
    for (int id = first; id <= last; ++id)
        ids.push_back(id);
    return ids;
}

struct HistoryCase
{
    const char* name;
    std::function<void(UNDO::CommandHistory&, Journal&)> steps;
    std::vector<int> undo;
    std::vector<int> redo;
    std::vector<int> destroyed;
    std::vector<int> executed;
};

const HistoryCase kCases[] = {
    {"the 101st command drops the oldest",
     [](UNDO::CommandHistory& h, Journal& j) {
         for (int id = 1; id <= 101; ++id)
             EXPECT_TRUE(h.Run(new ScriptedCommand(id, j)));
     },
     Range(2, 101),
     {},
     {1},
     Range(1, 101)},
    {"undo then a new command empties the redo list",
     [](UNDO::CommandHistory& h, Journal& j) {
         h.Run(new ScriptedCommand(1, j));
         h.Run(new ScriptedCommand(2, j));
         EXPECT_TRUE(h.Undo());
         EXPECT_TRUE(h.CanRedo());
         h.Run(new ScriptedCommand(3, j));
         EXPECT_FALSE(h.CanRedo());
         EXPECT_FALSE(h.Redo());
     },
     {1, 3},
     {},
     {2},
     {1, 2, 3}},
    {"a failing new command still empties the redo list and is deleted",
     [](UNDO::CommandHistory& h, Journal& j) {
         h.Run(new ScriptedCommand(1, j));
         h.Undo();
         EXPECT_FALSE(h.Run(new ScriptedCommand(2, j, {false})));
     },
     {},
     {},
     {1, 2},
     {1, 2}},
    {"a failing Unexecute drops its command and the next undo goes to the one before",
     [](UNDO::CommandHistory& h, Journal& j) {
         h.Run(new ScriptedCommand(1, j));
         // The empty first script lets Execute succeed; the second makes the one Unexecute fail.
         h.Run(new ScriptedCommand(2, j, {}, {false}));
         EXPECT_FALSE(h.Undo());
         EXPECT_TRUE(h.Undo());
         EXPECT_EQ(j.unexecuted, (std::vector<int>{2, 1}));
     },
     {},
     {1},
     {2},
     {1, 2}},
    {"redo runs the same object again and puts it back at the end",
     [](UNDO::CommandHistory& h, Journal& j) {
         h.Run(new ScriptedCommand(1, j));
         h.Run(new ScriptedCommand(2, j));
         // The raw address is only compared later, to prove that redo moves the same object back
         // instead of making a copy.
         const UNDO::Command* second = h.GetUndoList().back().get();
         h.Undo();
         h.Undo();
         EXPECT_EQ(Ids(h.GetRedoList()), (std::vector<int>{2, 1}));
         EXPECT_TRUE(h.Redo());
         EXPECT_TRUE(h.Redo());
         EXPECT_EQ(h.GetUndoList().back().get(), second);
     },
     {1, 2},
     {},
     {},
     {1, 2, 1, 2}},
    {"a failing redo deletes its command",
     [](UNDO::CommandHistory& h, Journal& j) {
         h.Run(new ScriptedCommand(1, j, {true, false}));
         h.Undo();
         EXPECT_FALSE(h.Redo());
     },
     {},
     {},
     {1},
     {1, 1}},
    {"undo and redo on empty lists change nothing",
     [](UNDO::CommandHistory& h, Journal&) {
         EXPECT_FALSE(h.CanUndo());
         EXPECT_FALSE(h.Undo());
         EXPECT_FALSE(h.Redo());
     },
     {},
     {},
     {},
     {}},
};

class CommandHistoryCases : public ::testing::TestWithParam<HistoryCase>
{
};

TEST_P(CommandHistoryCases, ListsAndDeletions)
{
    const HistoryCase& c = GetParam();
    // Declared outside the inner block so that it is still there when the history destroys its
    // remaining commands at the closing brace.
    Journal journal;
    {
        UNDO::CommandHistory history;
        EXPECT_EQ(history.GetLimit(), 100);
        c.steps(history, journal);
        EXPECT_EQ(Ids(history.GetUndoList()), c.undo);
        EXPECT_EQ(Ids(history.GetRedoList()), c.redo);
        // Checked before the history goes, so it counts only commands dropped during the steps, in
        // the order they were dropped.
        EXPECT_EQ(journal.destroyed, c.destroyed);
        EXPECT_EQ(journal.executed, c.executed);
        EXPECT_EQ(history.CanUndo(), !c.undo.empty());
        EXPECT_EQ(history.CanRedo(), !c.redo.empty());
    }
    // The history owns what is left in both lists.
    EXPECT_EQ(journal.destroyed.size(), c.destroyed.size() + c.undo.size() + c.redo.size());
}

// Test names in GoogleTest may hold only letters, digits and underscores, so the spaces are
// dropped: "a failing redo deletes its command" becomes "afailingredodeletesitscommand". Two cases
// must not become equal once stripped.
INSTANTIATE_TEST_SUITE_P(Cases, CommandHistoryCases, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string name;
    // The cast in the loop is needed because std::isalnum is undefined for negative char values.
    for (const char* p = info.param.name; *p != '\0'; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p)))
            name += *p;
    return name;
});
} // namespace
