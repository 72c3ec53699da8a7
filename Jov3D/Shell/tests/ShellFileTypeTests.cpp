/*
 * Registers a file type with the Linux desktop through CJov3DApp and reads the result back.
 * Registration writes a desktop entry, which names the program, and a MIME description, which
 * names the type and its pattern. ShellFileTypeNames gives the paths and the type name that the
 * checks compare against. The desktop's own tools then judge the files, and the private home of
 * the fixture ensures that what is found there was written by the running test.
 */
#include "ShellTestApp.h"

#include <Jov3DShell/Jov3DApp.h>
#include <Jov3DShell/ShellFileType.h>

#include <TestSupport/RunProcess.h>
#include <TestSupport/XmlLint.h>

#include <sys/stat.h>

using namespace Jov3DShellTest;

namespace
{
class ShellFileTypeTest : public ShellTest
{
protected:
    // desktop-file-validate (desktop-file-utils, scripts/setup) on the entry: status and output.
    static int Validate(const std::filesystem::path& entry, std::string& output)
    {
        return TestSupport::RunProcess({"desktop-file-validate", entry.string()}, output);
    }
    // The inode shows whether a path still names the same file or a replacement; 0 stands for a
    // path that stat cannot read.
    static ino_t Inode(const std::filesystem::path& path)
    {
        struct stat info
        {
        };
        return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
    }
};
} // namespace

TEST_F(ShellFileTypeTest, EmptyTextsRegisterNothing)
{
    CJov3DApp app(programFile);
    // " . " and the blanks count as empty, because dots and blanks are stripped from the texts
    // before they are used.
    const std::pair<const char*, const char*> cases[] = {
        {"des3", ""}, {"", "Jovalen3D"}, {" . ", "Jovalen3D"}, {"des3", "   "}};
    for (const auto& [extension, description] : cases)
        EXPECT_FALSE(app.RegisterShellFileType(extension, description)) << extension << "|" << description;
    // A refused registration must not even leave empty folders behind.
    EXPECT_FALSE(std::filesystem::exists(home.DataHome() / "applications"));
    EXPECT_FALSE(std::filesystem::exists(home.DataHome() / "mime"));
}

TEST_F(ShellFileTypeTest, TheEntryAndTypePassTheDesktopToolsAndNameTheProgram)
{
    // A program path that a shell or a naive Exec line would split or expand.
    programFile = ProgramFolder() / "Jov $HOME \"3D\" 100%";
    WriteProgram(programFile, "");
    CJov3DApp app(programFile);
    // The dot and the blanks drop out, so these texts lead to the same names as "des3" and
    // "Jovalen3D" in the next line.
    ASSERT_TRUE(app.RegisterShellFileType(".des 3", "Jov alen3D"));
    const ShellFileType names = ShellFileTypeNames("des3", "Jovalen3D");
    EXPECT_EQ(names.mimeType, "application/x-jovalen3d-des3");
    EXPECT_EQ(names.desktopFile, home.DataHome() / "applications" / "jovalen3d.desktop");
    ASSERT_TRUE(std::filesystem::exists(names.desktopFile));
    ASSERT_TRUE(std::filesystem::exists(names.mimeFile));

    std::string output;
    EXPECT_EQ(Validate(names.desktopFile, output), 0) << output;
    // The validator can print remarks and still end with 0, so silence is asked for as well.
    EXPECT_EQ(output, "");
    // In the literals below four backslashes stand for two in the file. The percent sign is
    // doubled because a single one starts a field code, as the closing %f does.
    const std::string entry = ReadFile(names.desktopFile);
    // Quoted, with '"', '$' escaped for the quoting and every backslash doubled for the string.
    EXPECT_NE(entry.find("Exec=\"" + ProgramFolder().string() + "/Jov \\\\$HOME \\\\\"3D\\\\\" 100%%\" %f\n"),
              std::string::npos)
        << entry;
    EXPECT_NE(entry.find("MimeType=application/x-jovalen3d-des3;\n"), std::string::npos) << entry;

    const TestSupport::XmlLintResult glob = TestSupport::XmlLintXPath(
        names.mimeFile, "string(" + TestSupport::AnyNamespace("mime-info/mime-type/glob/@pattern") + ")");
    ASSERT_EQ(glob.status, 0) << glob.output;
    EXPECT_EQ(glob.output, "*.des3");
    const TestSupport::XmlLintResult type = TestSupport::XmlLintXPath(
        names.mimeFile, "string(" + TestSupport::AnyNamespace("mime-info/mime-type/@type") + ")");
    EXPECT_EQ(type.output, names.mimeType);

    // The content is no design, so the answer has to come from the name matching *.des3; the blank
    // in the name must not disturb it.
    const std::filesystem::path design = home.Path() / "a box.des3";
    WriteProgram(design, "not read");
    ASSERT_EQ(TestSupport::RunProcess({"xdg-mime", "query", "filetype", design.string()}, output), 0) << output;
    EXPECT_EQ(output, names.mimeType + "\n");
}

TEST_F(ShellFileTypeTest, TheFilesAreWrittenOnceAndAgainWhenTheProgramMoves)
{
    {
        // The inner blocks end one program before the next starts, like two separate runs.
        CJov3DApp app(programFile);
        ASSERT_TRUE(app.RegisterShellFileType("des3", "Jovalen3D"));
    }
    const ShellFileType names = ShellFileTypeNames("des3", "Jovalen3D");
    const ino_t desktop = Inode(names.desktopFile);
    const ino_t mime = Inode(names.mimeFile);
    // Two missing files would both give 0 and pass as unchanged, so a real inode is needed first.
    ASSERT_NE(desktop, 0u);
    {
        CJov3DApp app(programFile);
        ASSERT_TRUE(app.RegisterShellFileType("des3", "Jovalen3D"));
    }
    EXPECT_EQ(Inode(names.desktopFile), desktop);
    EXPECT_EQ(Inode(names.mimeFile), mime);

    // Only the folder is made, not the program file: registration takes the path as given. The new
    // path belongs in the Exec line alone, so the desktop entry changes while the MIME file keeps
    // its inode.
    const std::filesystem::path moved = home.Path() / "elsewhere" / "Jovalen3D";
    std::filesystem::create_directories(moved.parent_path());
    CJov3DApp app(moved);
    ASSERT_TRUE(app.RegisterShellFileType("des3", "Jovalen3D"));
    EXPECT_NE(ReadFile(names.desktopFile).find("Exec=\"" + moved.string() + "\" %f"), std::string::npos);
    EXPECT_EQ(Inode(names.mimeFile), mime);
}
