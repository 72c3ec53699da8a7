/*
 * Sets up and clears what the shell tests share: one Qt application for the process, and a program
 * file and scripted messages for each test.
 */
#include "ShellTestApp.h"

#include <Journal/CGlobalLog.h>

#include <QApplication>
#include <QCoreApplication>

#include <fstream>
#include <iterator>
#include <memory>

#include <sys/stat.h>

namespace Jov3DShellTest
{
void EnsureApplication()
{
    // QApplication keeps using argc and argv for its whole life, so they are static.
    static int argc = 1;
    static char name[] = "Jov3DShellTests";
    static char* argv[] = {name, nullptr};
    if (QApplication::instance())
        return;
    // Offscreen unless a display was chosen (the window tests run on a private X server).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // It is never deleted, so no widget code runs against a destroyed application at exit.
    static QApplication* app = new QApplication(argc, argv);
    (void)app;
}

void ShellTest::SetUp()
{
    EnsureApplication();
    programFile = home.Path() / "Apps dir" / "bin" / "Jovalen3D";
    std::filesystem::create_directories(programFile.parent_path());
    WriteProgram(programFile, "");
    // Use messages only while scripted holds a value; TearDown resets it.
    messages = &*scripted.emplace();
}

void ShellTest::TearDown()
{
    scripted.reset();
    Journal::CGlobalLog::Close();
    // Both names are process-wide and choose where a default QSettings stores its values, so they
    // must not reach the next test.
    QCoreApplication::setOrganizationName(QString());
    QCoreApplication::setApplicationName(QString());
}

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteProgram(const std::filesystem::path& path, const std::string& content)
{
    std::ofstream(path, std::ios::binary) << content;
    ::chmod(path.c_str(), 0755);
}
} // namespace Jov3DShellTest
