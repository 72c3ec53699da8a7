#pragma once

#include <DatabaseFixtures.h>

#include <Database/CSuperBase.h>
#include <Files/GestFic.h>
#include <Database/CurrentBase.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

// An importer's test: a work folder (the import buffer's) and a base directory (the settings') of
// its own, found through the environment, and a current drawing the importer reads into.
class ImportWorkFolderTest : public ProgramProfileTest
{
protected:
    ImportWorkFolderTest()
    {
        std::filesystem::create_directories(dir.Path() / "cache");
        std::filesystem::create_directories(base);
        Set("XDG_CACHE_HOME", (dir.Path() / "cache").string());
        Set("JOVGEOM_INSTALL_ROOT", base.string());
        GestBddAttachBase(&db);
    }
    ~ImportWorkFolderTest() override
    {
        GestBddDetachBase();
        // Latest first, so that a variable set twice ends as it was before the first.
        for (auto it = saved.rbegin(); it != saved.rend(); ++it)
            it->second.empty() ? ::unsetenv(it->first.c_str()) : ::setenv(it->first.c_str(), it->second.c_str(), 1);
    }

    // GestFicRead of path into target, the test's drawing current again afterwards.
    int32_t ReadInto(CSuperBase& target, const std::string& path)
    {
        GestBddDetachBase();
        GestBddAttachBase(&target);
        const int32_t read = GestFicRead(path, nullptr);
        GestBddDetachBase();
        GestBddAttachBase(&db);
        return read;
    }

    void Set(const std::string& name, const std::string& value)
    {
        const char* old = std::getenv(name.c_str());
        saved.emplace_back(name, old ? old : "");
        ::setenv(name.c_str(), value.c_str(), 1);
    }

    std::filesystem::path base = dir.Path() / "base";
    std::vector<std::pair<std::string, std::string>> saved;
    CSuperBase db;
};
