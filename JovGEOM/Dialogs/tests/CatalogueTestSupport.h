#pragma once

// What the catalogue dialogs' tests share: answers given to the value prompts and file dialogs in
// order, and a profile of their own in a temporary folder.

#include <Database/CBddSeg.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>
#include <Framework/ProgramProfile.h>
#include <Profile/CProfile.h>
#include <Shell/ValuePrompt.h>
#include <TestSupport/ScopedTempDir.h>

#include <deque>
#include <optional>
#include <string>

namespace cataloguetests
{
// Each prompt takes the next answer; an empty optional cancels it. Without answers left a prompt
// is cancelled.
class ScriptedPrompts : public ValuePromptProvider
{
public:
    ScriptedPrompts() { SetValuePromptProvider(this); }
    ~ScriptedPrompts() override { SetValuePromptProvider(nullptr); }
    ScriptedPrompts(const ScriptedPrompts&) = delete;
    ScriptedPrompts& operator=(const ScriptedPrompts&) = delete;

    bool AskValue(CWnd*, const std::string& prompt, std::string& answer, const PromptAnswerCheck&) override
    {
        prompts.push_back(prompt);
        presets.push_back(answer);
        return Next(answer);
    }
    bool AskTwoValues(CWnd*, std::string&, std::string&, const PromptAnswerCheck&) override { return false; }
    bool AskGroup(CWnd*, CSuperBase*, uint8_t&) override { return false; }
    bool AskOpenFile(CWnd*, const std::string&, const std::string& folder, const std::string&,
                     std::string& path) override
    {
        folders.push_back(folder);
        return Next(path);
    }
    bool AskSaveFile(CWnd*, const std::string&, const std::string&, const std::string& folder, const std::string&,
                     std::string& path) override
    {
        folders.push_back(folder);
        return Next(path);
    }

    std::deque<std::optional<std::string>> answers;
    std::vector<std::string> prompts;
    std::vector<std::string> presets;
    std::vector<std::string> folders;

private:
    bool Next(std::string& out)
    {
        if (answers.empty())
            return false;
        const std::optional<std::string> next = answers.front();
        answers.pop_front();
        if (!next)
            return false;
        out = *next;
        return true;
    }
};

struct ScopedProfile
{
    TestSupport::ScopedTempDir dir;
    Profile::CProfile profile{dir.Path() / "JovGEOM.ini"};
    ScopedProfile() { SetProgramProfile(&profile); }
    ~ScopedProfile() { SetProgramProfile(nullptr); }
    std::string Path(const char* name) const { return (dir.Path() / name).string(); }
};

inline CBddSeg* AddSegment(CSuperBase& base, float x, float y, float angle, float halfLength,
                           LineType lineType = LineTypes::Cut)
{
    auto* seg = new CBddSeg(x, y, angle, halfLength, 0, CListAsso(), 1, lineType, 0, -1, -1);
    base.AddEntity(seg);
    return seg;
}
} // namespace cataloguetests
