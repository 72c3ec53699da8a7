#pragma once

// A private home for the tests of a program: HOME, the XDG data, config, cache and runtime
// folders and the temporary folder all point into one fresh folder, Qt's settings are kept in
// its config folder, and the desktop session's variables are unset, so desktop tools answer
// from these folders only. Everything is put back when the object goes. One at a time.

#include <TestSupport/ScopedTempDir.h>

#include <QSettings>
#include <QString>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>

namespace TestSupport
{
class TemporaryHome
{
public:
    TemporaryHome()
    {
        const std::filesystem::path root = _dir.Path();
        Set("HOME", root);
        Set("XDG_CONFIG_HOME", root / "config");
        Set("XDG_DATA_HOME", root / "data");
        Set("XDG_CACHE_HOME", root / "cache");
        Set("XDG_RUNTIME_DIR", root / "runtime");
        Set("TMPDIR", root / "tmp");
        for (const char* name :
             {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID"})
            Unset(name);
        ::chmod((root / "runtime").c_str(), 0700);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QString::fromStdString((root / "config").string()));
    }
    ~TemporaryHome()
    {
        for (auto it = _saved.rbegin(); it != _saved.rend(); ++it)
        {
            if (it->second)
                ::setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                ::unsetenv(it->first.c_str());
        }
    }
    TemporaryHome(const TemporaryHome&) = delete;
    TemporaryHome& operator=(const TemporaryHome&) = delete;

    const std::filesystem::path& Path() const { return _dir.Path(); }
    std::filesystem::path DataHome() const { return _dir.Path() / "data"; }
    std::filesystem::path TempFolder() const { return _dir.Path() / "tmp"; }

private:
    void Save(const char* name)
    {
        const char* value = std::getenv(name);
        _saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    void Set(const char* name, const std::filesystem::path& folder)
    {
        std::filesystem::create_directories(folder);
        Save(name);
        ::setenv(name, folder.c_str(), 1);
    }
    void Unset(const char* name)
    {
        Save(name);
        ::unsetenv(name);
    }

    ScopedTempDir _dir;
    std::vector<std::pair<std::string, std::optional<std::string>>> _saved;
};
} // namespace TestSupport
