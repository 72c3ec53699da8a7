#pragma once

#include <SafeSave/SafeSaveFile.h>

#include <assimp/IOSystem.hpp>

#include <memory>
#include <string>
#include <vector>

namespace FBX
{
// The files Assimp's writers open, each a safe-save file beside its target: nothing replaces a
// target until CommitAll, and what was not committed is removed when this object goes.
class FBX_SafeIOSystem : public Assimp::IOSystem
{
public:
    bool Exists(const char* file) const override;
    char getOsSeparator() const override { return '/'; }
    // Write modes only: the writers never read.
    Assimp::IOStream* Open(const char* file, const char* mode) override;
    void Close(Assimp::IOStream* stream) override;

    // Commits every file opened, main last, so that the main file only appears once its
    // companions (an OBJ's MTL) are in place. False at the first failure.
    bool CommitAll(const std::string& main, std::string& error);
    const std::string& GetError() const { return m_error; }

private:
    std::vector<std::unique_ptr<SafeSave::SafeSaveFile>> m_files;
    std::string m_error;
};
} // namespace FBX
