/*
 * Stands in for the edit dialogs while it lives, so edit commands can run without a user. The test
 * fills the answer lists, runs the command, then reads the Shown lists to see what the command
 * proposed. The four Ask overrides share one helper and differ only in the lists they pass.
 */
#pragma once

// The edit commands' dialogs answered as the test says: each dialog takes the next scripted
// answer (nullopt: Cancel), and is cancelled once the answers run out.

#include <Database/CPerfo.h>
#include <Edit/EditDialogs.h>

#include <optional>
#include <vector>

class ScriptedEditDialogs : public EditDialogs
{
public:
    ScriptedEditDialogs() { SetEditDialogs(this); }
    // Clears the registration whoever holds it, so keep one instance alive at a time.
    ~ScriptedEditDialogs() override { SetEditDialogs(nullptr); }
    ScriptedEditDialogs(const ScriptedEditDialogs&) = delete;
    ScriptedEditDialogs& operator=(const ScriptedEditDialogs&) = delete;

    bool AskAttributes(CWnd*, CSuperBase*, AttributeChoice& choice) override
    {
        return Next(attributes, choice, attributesShown);
    }

    bool AskDimensionChange(CWnd*, DimensionChangeSettings& settings) override
    {
        return Next(dimensionChanges, settings, dimensionChangesShown);
    }

    bool AskPerforation(CWnd*, CPerfo& pattern) override { return Next(perforations, pattern, perforationsShown); }
    bool AskLocks(CWnd*, LockBoxes& boxes) override { return Next(locks, boxes, locksShown); }

    std::vector<std::optional<AttributeChoice>> attributes;
    std::vector<AttributeChoice> attributesShown;
    std::vector<std::optional<DimensionChangeSettings>> dimensionChanges;
    std::vector<DimensionChangeSettings> dimensionChangesShown;
    std::vector<std::optional<CPerfo>> perforations;
    std::vector<CPerfo> perforationsShown;
    std::vector<std::optional<LockBoxes>> locks;
    std::vector<LockBoxes> locksShown;

private:
    // With answers {nullopt, A}, the first call leaves fields alone and returns false, the second
    // writes A and returns true, the third returns false again.
    template <class T>
    static bool Next(std::vector<std::optional<T>>& answers, T& fields, std::vector<T>& shown)
    {
        // Recorded before any answer overwrites fields, so cancelled dialogs are listed too.
        shown.push_back(fields);
        if (answers.empty())
            return false;
        // Copied, because the erase below invalidates a reference to the front.
        const std::optional<T> answer = answers.front();
        answers.erase(answers.begin());
        if (!answer)
            return false;
        fields = *answer;
        return true;
    }
};
