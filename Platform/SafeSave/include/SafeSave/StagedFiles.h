#pragma once

#include <string>
#include <vector>

namespace SafeSave
{
// The companion files of one export (a model's material library, its images, their folder),
// written under temporary names beside their targets and put in place together, so that an
// export that fails leaves nothing new and replaces nothing:
//
//   StagedFiles staged;
//   staged.MakeFolder(images);                  // made now, gone again unless kept
//   write(staged.Stage(image));                 // any writer, under a temporary name
//   ... the model, written in full through a SafeSaveFile ...
//   if (staged.Commit() && model.Commit()) staged.Keep();
//
// Commit renames every staged file over its target and keeps the files it replaced aside; Keep,
// once the model is in place too, lets those go. Without Keep (the model failed, an exception),
// the destructor takes every staged and committed file back out, puts the replaced ones back
// and removes the folders made here when they are empty.
class StagedFiles
{
public:
    StagedFiles() = default;
    ~StagedFiles();
    StagedFiles(const StagedFiles&) = delete;
    StagedFiles& operator=(const StagedFiles&) = delete;

    // The path to write target's bytes to: a new empty file of a unique name in target's folder,
    // hidden, that keeps target's extension (writers choose the format by it). Empty, with the
    // reason in GetError, when it cannot be made. A staged file its writer removed again stands
    // for no file: Commit removes the target.
    std::string Stage(const std::string& target);
    // Makes folder when it is missing (its parent must exist); true when it is a folder now.
    bool MakeFolder(const std::string& folder);
    // Puts every staged file in its target's place; false with the reason in GetError, all
    // undone, when one cannot be.
    bool Commit();
    // The export is whole: the files Commit replaced go for good.
    void Keep();
    // Gives up: everything goes back as it was before the first Stage.
    void Undo();

    const std::string& GetError() const { return m_error; }

private:
    struct Entry
    {
        std::string target;
        std::string staged;
        std::string replaced; // the earlier target, kept aside by Commit; empty without one
        bool committed = false;
        bool removed = false; // Commit removed the target (the writer made no file)
    };
    bool Fail(const std::string& why);

    std::vector<Entry> m_entries;
    std::vector<std::string> m_madeFolders;
    std::string m_error;
    bool m_kept = false;
};
} // namespace SafeSave
