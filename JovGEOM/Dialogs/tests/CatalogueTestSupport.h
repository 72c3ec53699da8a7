#pragma once

// What the catalogue dialogs' tests share: answers given to the value prompts and file dialogs in
// order, and a profile of their own in a temporary folder.

#include <Database/CBddSeg.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>
#include <Files/Catalogue.h>
#include <Services/ProgramProfile.h>
#include <Profile/CProfile.h>
#include <Services/ValuePrompt.h>
#include <TestSupport/ScopedTempDir.h>

#include <array>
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
    bool AskOpenFile(CWnd*, const std::string& filter, const std::string& folder, const std::string&,
                     std::string& path) override
    {
        filters.push_back(filter);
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
    std::vector<std::string> filters;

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
// Writes a catalogue at recordPath whose items filled (0 to 34) hold a segment of half length 10
// (scale 20) and the description "Item <k + 1>"; true when both files were written.
inline bool WriteTestCatalogue(const std::string& recordPath, std::initializer_list<int32_t> filled,
                               float cutMode = -1.0f)
{
    std::array<CSuperBase, catalogue::kSlotCount> drawings;
    std::array<CSuperBase*, catalogue::kSlotCount> lists{};
    std::array<std::string, catalogue::kSlotCount> names;
    std::array<float, catalogue::kSlotCount> scales{}, cutModes{};
    for (int32_t k = 0; k < catalogue::kSlotCount; ++k)
        lists[static_cast<std::size_t>(k)] = &drawings[static_cast<std::size_t>(k)];
    for (int32_t k : filled)
    {
        const auto i = static_cast<std::size_t>(k);
        AddSegment(drawings[i], 0, 0, 0, 10);
        names[i] = "Item " + std::to_string(k + 1);
        scales[i] = 20.0f;
        cutModes[i] = cutMode;
    }
    return WriteCatalogueIndex(recordPath, names.data()) == 1 &&
           WriteCatalogue(recordPath, lists.data(), cutModes.data(), scales.data(), catalogue::kSlotCount) == 1;
}
} // namespace cataloguetests
