#pragma once

#include <TestSupport/TemporaryHome.h>

#include <QApplication>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// A suite of dialog tests: one QApplication on Qt's offscreen platform for the suite, with the
// program's settings in a private home.
class DialogSuite : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        home = new TestSupport::TemporaryHome;
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "Jov3DImportTests";
        static char* argv[] = {name, nullptr};
        app = new QApplication(argc, argv);
        QCoreApplication::setOrganizationName("JovTests");
        QCoreApplication::setApplicationName("Jovalen3D");
    }
    static void TearDownTestSuite()
    {
        delete app;
        delete home;
    }

    static inline TestSupport::TemporaryHome* home = nullptr;
    static inline QApplication* app = nullptr;
};

// A file's bytes; empty when it cannot be read.
inline std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}
