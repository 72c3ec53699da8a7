/*
 * Follows CJov3DApp from InitInstance to ExitInstance and checks what a start leaves behind:
 * settings names, number format, log, main window and opened files. A path on the command line
 * goes to the opener set by the test or, without one, to the program's document manager, and a
 * failure there ends the start. The remaining tests check the tables that the start relies on,
 * without an application object: language identifiers, and version values such as the company and
 * product name.
 */
#include "ShellTestApp.h"

#include <ProgramShell/FileVersionInfo.h>
#include <Jov3DShell/Jov3DApp.h>
#include <Jov3DShell/LanguageIds.h>
#include <Jov3DShell/MainFrame.h>
#include <Jov3DShell/ShellFileType.h>

#include <Jov3DFrames/Jov3DDocManager.h>

#include <Jov3DExporterJob/ExporterJobGenerator.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovFilter.h>
#include <JovFactory/JovGroup.h>
#include <JovFactory/JovPen.h>
#include <JovTools/JovVisitorDxfSerializer.h>
#include <JovFactory/JovTextureWrapperMulti.h>
#include <Journal/CGlobalLog.h>
#include <LanguageFile/LanguageIds.h>

#include <QCoreApplication>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSettings>

#include <clocale>
#include <cstdio>
#include <memory>
#include <sstream>
#include <vector>

using namespace Jov3DShellTest;

namespace
{
// A newline at the end of the text adds no empty entry, so back() is the last line written.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

bool EndsWith(const std::string& text, const std::string& end)
{
    // The length is compared first, since the unsigned subtraction would wrap for a text shorter
    // than its end.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

class Startup : public ShellTest
{
};
} // namespace

TEST_F(Startup, StartAndQuitWriteTheLogAndUseTheFixedKeyWithoutVersionValues)
{
    {
        // The imaging layer's own value, stored where the program keeps its settings.
        QSettings stored(CJov3DApp::kFallbackCompany, CJov3DApp::kApplicationName);
        stored.setValue("TextureOpenGL/Size", 16);
        // Puts the value into the settings file before the program starts.
        stored.sync();
    }
    // German numbers use a decimal comma. Unless the start sets the number format back, the
    // snprintf below gives "2,5" and not "2.5".
    ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr) << "locales-all (scripts/setup)";

    CJov3DApp app(programFile);
    EXPECT_EQ(app.GetBuiltinLanguage(), 0);
    ASSERT_TRUE(app.InitInstance({}));

    EXPECT_EQ(QCoreApplication::organizationName().toStdString(), "Dravino");
    EXPECT_EQ(QCoreApplication::applicationName().toStdString(), "Jovalen3D");
    char number[16];
    std::snprintf(number, sizeof number, "%.1f", 2.5);
    EXPECT_STREQ(number, "2.5");
    // The path is compared as text, with its ".." left unresolved.
    EXPECT_EQ(g_strExporterSchemaPath, ProgramFolder().string() + "/../Schemas/Jov3DExporter.xsd");
    // The test owns the new object. Its width of 16 can only match if the start passed the stored
    // "TextureOpenGL/Size" on to the imaging layer.
    std::unique_ptr<JovEntities::JovTextureWrapperMulti> multi(JovEntities::JovTextureWrapperMulti::Instantiate());
    ASSERT_NE(multi, nullptr);
    EXPECT_EQ(multi->GetPixelWidth(), 16u);

    ASSERT_NE(app.GetMainFrame(), nullptr);
    EXPECT_TRUE(app.GetMainFrame()->isVisible());
    // The product name would stand before the blank; here it is empty.
    EXPECT_EQ(app.GetMainFrame()->windowTitle().toStdString(), " (x64)");
    // No product name: no file type is registered.
    const ShellFileType names = ShellFileTypeNames("des3", "Jovalen3D");
    EXPECT_FALSE(std::filesystem::exists(names.desktopFile));
    EXPECT_FALSE(std::filesystem::exists(names.mimeFile));

    app.GetMainFrame()->close();
    // The exit code passed in comes back unchanged.
    EXPECT_EQ(app.ExitInstance(3), 3);

    const std::filesystem::path log = home.TempFolder() / "Jovalen3D.log";
    EXPECT_EQ(Journal::CGlobalLog::GetLogFilePath(), log.string());
    const std::vector<std::string> lines = Lines(ReadFile(log));
    // Start, locale and exit each take a line; the check also guards the indexing below.
    ASSERT_GE(lines.size(), 3u) << ReadFile(log);
    // Only the end is fixed, as each line begins with details of its own.
    EXPECT_TRUE(EndsWith(lines[0], ": ---- Starting Jovalen3D")) << lines[0];
    EXPECT_NE(lines[0].find(" DEBUG CJov3DApp::InitInstance ("), std::string::npos) << lines[0];
    // The word depends on the language of the machine, so it is worked out here and not written as
    // a constant.
    const std::string word = Jov3DLanguages::InitialLocaleWord(LanguageIds::QuerySystemLanguages().userDefault);
    EXPECT_TRUE(EndsWith(lines[1], ": Initial locale: " + word)) << lines[1];
    EXPECT_TRUE(EndsWith(lines.back(), ": ---- Exiting Jovalen3D")) << lines.back();
    EXPECT_NE(lines.back().find("CJov3DApp::ExitInstance"), std::string::npos);
}

TEST_F(Startup, AFileOnTheCommandLineGoesToTheDocumentManager)
{
    CJov3DApp app(programFile);
    std::vector<std::string> opened;
    // Records the path and reports success, so no design has to exist. The blank in the file name
    // must not split it.
    app.SetDocumentOpener([&](const std::string& path) {
        opened.push_back(path);
        return true;
    });
    ASSERT_TRUE(app.InitInstance({"/designs/box one.des3"}));
    EXPECT_EQ(opened, std::vector<std::string>{"/designs/box one.des3"});
    app.ExitInstance(0);
}

// Without an opener of its own the start-up opens the file through its document manager, in the
// main frame's document area.
TEST_F(Startup, AFileOnTheCommandLineOpensInTheMainFramesWindows)
{
    const std::filesystem::path plan = home.Path() / "plan.dxf";
    {
        // Writes a real drawing of one segment. The block ends the serializer and the factory
        // before the program reads the file.
        JovEntities::JovFactory flat;
        flat.CreateNewSegment(JovEntities::JovPen::PENCUT, flat.CreateNewGroup("Main"), Point_2(0, 0), Point_2(10, 0));
        JovTools::JovVisitorDxfSerializer serializer(plan.string());
        flat.ProcessVisitor(&serializer, JovEntities::JovFilter());
    }
    CJov3DApp app(programFile);
    ASSERT_TRUE(app.InitInstance({QString::fromStdString(plan.string())}));
    ASSERT_NE(app.GetDocManager(), nullptr);
    EXPECT_EQ(app.GetDocManager()->GetDocuments().size(), 1u);
    const QList<QMdiSubWindow*> windows = app.GetMainFrame()->MdiArea()->subWindowList();
    ASSERT_EQ(windows.size(), 1);
    EXPECT_EQ(windows.front()->windowTitle().toStdString(), "plan.dxf : 2D");
    // A message would mean that opening met a problem, even with the window there.
    EXPECT_TRUE(Shown().empty());
    app.ExitInstance(0);
}

TEST_F(Startup, AFileThatNoDocumentManagerOpensEndsTheStart)
{
    CJov3DApp app(programFile);
    // The first start has no opener, so the program's own document manager has to fail on a path
    // that the test never creates. The second start gets an opener that refuses. Both must return
    // false.
    EXPECT_FALSE(app.InitInstance({"/designs/box.des3"}));
    app.SetDocumentOpener([](const std::string&) { return false; });
    EXPECT_FALSE(app.InitInstance({"/designs/box.des3"}));
    app.ExitInstance(1);
}

TEST(LanguageIds, InitialLocaleWords)
{
    // The whole identifier counts, not just its language part: 1036 (0x040C) and 3084 (0x0C0C) are
    // both French, but only the first gives "french". In the same way 1031 is "german" and 2055 is
    // "default".
    const std::pair<uint16_t, const char*> cases[] = {
        {1041, "japanese"}, {1036, "french"},  {1031, "german"},  {1045, "polish"},
        {3084, "default"},  {2055, "default"}, {1033, "default"}, {0, "default"},
    };
    for (const auto& [id, word] : cases)
        EXPECT_STREQ(Jov3DLanguages::InitialLocaleWord(id), word) << id;
}

TEST(LanguageIds, LocalesGiveTheirIdentifiers)
{
    // A region without an entry of its own can fall back on the main one, as en_AU does on 1033.
    // The C locale and a language outside the table give 0.
    const std::pair<const char*, uint16_t> cases[] = {
        {"fr_FR", 1036}, {"fr_CA", 3084}, {"fr_BE", 2060}, {"de_DE", 1031}, {"de_AT", 3079},
        {"de_CH", 2055}, {"ja_JP", 1041}, {"pl_PL", 1045}, {"en_US", 1033}, {"en_GB", 2057},
        {"en_AU", 1033}, {"C", 0},        {"sw_KE", 0},
    };
    for (const auto& [name, id] : cases)
        EXPECT_EQ(Jov3DLanguages::LanguageIdFromLocale(QLocale(QString::fromLatin1(name))), id) << name;
    EXPECT_EQ(LanguageIds::Abbreviation(1033), "ENU");
    EXPECT_EQ(LanguageIds::Abbreviation(3084), "FRC");
    EXPECT_EQ(LanguageIds::Abbreviation(0), "");
}

TEST(FileVersionInfo, TheBuildWithoutValuesLoadsNothing)
{
    // Null stands for a build without version values, and Load without an argument then fails.
    EXPECT_EQ(JovProgramVersionValues(), nullptr);
    CFileVersionInfo info;
    EXPECT_FALSE(info.Load());
    EXPECT_FALSE(info.IsLoaded());
    // Queries after a failed load are allowed and give 0 or an empty text.
    EXPECT_EQ(info.GetTranslation(), 0u);
    EXPECT_EQ(info.QueryValue("CompanyName"), "");
}

TEST(FileVersionInfo, TheFirstTranslationIsUsed)
{
    ProgramVersionValues values;
    // Each number holds the language in its upper half and the code page in its lower half:
    // 0x040c04b0 is language 0x040c with code page 0x04b0. Its eight hex digits form the folder
    // name in the string keys.
    values.translations = {0x040c04b0u, 0x040904b0u};
    // The English company stands first here, while the French translation stands first above. The
    // result shows that the order of the translations decides.
    values.strings = {{"\\StringFileInfo\\040904b0\\CompanyName", "English company"},
                      {"\\StringFileInfo\\040c04b0\\CompanyName", "Compagnie"},
                      {"\\StringFileInfo\\040c04b0\\ProductName", "Jovalen3D"}};
    CFileVersionInfo info;
    ASSERT_TRUE(info.Load(&values));
    EXPECT_EQ(info.GetTranslation(), 0x040c04b0u);
    EXPECT_EQ(info.QueryValue("CompanyName"), "Compagnie");
    EXPECT_EQ(info.QueryValue("ProductName"), "Jovalen3D");
    // A name missing from the strings gives an empty text and no error.
    EXPECT_EQ(info.QueryValue("InternalName"), "");
    info.Release();
    // After Release the object answers as if nothing had been loaded, although values still holds
    // its strings.
    EXPECT_FALSE(info.IsLoaded());
    EXPECT_EQ(info.GetTranslation(), 0u);
    EXPECT_EQ(info.QueryValue("CompanyName"), "");

    // Without a translation no string key can be formed, so Load fails even with the strings
    // present.
    values.translations.clear();
    EXPECT_FALSE(info.Load(&values));
    EXPECT_FALSE(info.IsLoaded());
}
