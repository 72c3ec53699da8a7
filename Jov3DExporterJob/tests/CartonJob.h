#pragma once

#include <Jov3DExporterJob/ExporterJobGenerator.h>

#include <TestSupport/ScopedTempDir.h>

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

// Runs the event loop until done() holds. The deadline only ends a run that hangs, so that the
// test fails instead of never ending; no answer depends on it.
template <class Done>
bool RunEventsUntil(Done done)
{
    const QDeadlineTimer hang(120000);
    while (!done() && !hang.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return done();
}

inline std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

inline void WriteAll(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// A shell script as an executable program.
inline void WriteScript(const fs::path& path, const std::string& body)
{
    WriteAll(path, "#!/bin/sh\n" + body);
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::replace);
}

// A job of the generator on the sample carton, OBJ then STL, in a folder whose name a shell or
// a joined command line would take apart. The STL task fails on demand (its folder is missing).
class CartonJob : public ::testing::Test
{
protected:
    fs::path Folder() const { return dir.Path() / "carton's $HOME folder"; }
    fs::path JobPath() const { return Folder() / "tempDES3.xml"; }
    nsPath::CPath Job() const { return nsPath::CPath::FromNative(JobPath()); }
    fs::path ResultsPath() const { return Folder() / "tempDES3.results.xml"; }

    Jov3DExporter::ExporterJobGenerator& SaveJob(bool failingStl = false)
    {
        fs::create_directories(Folder());
        const fs::path design = Folder() / "carton.des3";
        fs::copy_file(fs::path(JOV_SOURCE_DIR) / "samples" / "carton.des3", design,
                      fs::copy_options::overwrite_existing);
        const fs::path stl = failingStl ? Folder() / "missing" / "carton.stl" : Folder() / "carton.stl";
        generator = std::make_unique<Jov3DExporter::ExporterJobGenerator>(Job());
        generator->Initialize();
        const int in = generator->AddPath(nsPath::CPath::FromNative(design), true);
        const int obj = generator->AddPath(nsPath::CPath::FromNative(Folder() / "carton.obj"), true);
        const int stlPath = generator->AddPath(nsPath::CPath::FromNative(stl), true);
        generator->AddTaskDes3ToObj(in, 0, obj, -1, 1.0, 512);
        generator->AddTaskDes3ToStl(in, 0, stlPath, -1, 1.0);
        EXPECT_TRUE(generator->Save());
        return *generator;
    }

    TestSupport::ScopedTempDir dir;
    std::unique_ptr<Jov3DExporter::ExporterJobGenerator> generator;
};
