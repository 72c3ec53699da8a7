#include <DocumentFixture.h>

#include <Files/GestFic.h>
#include <Services/LanguageLibrary.h>
#include <Shell/MailCommand.h>
#include <Services/Pathes.h>
#include <Services/TextFormat.h>
#include <TestSupport/TemporaryHome.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace
{
namespace fs = std::filesystem;

// The send dialog: answers with its extension, or cancels.
class FixedSendDialog : public SendMailDialog
{
public:
    FixedSendDialog() { SetSendMailDialog(this); }
    ~FixedSendDialog() override { SetSendMailDialog(nullptr); }
    FixedSendDialog(const FixedSendDialog&) = delete;
    FixedSendDialog& operator=(const FixedSendDialog&) = delete;
    bool AskAttachmentExtension(CWnd*, std::string& chosen) override
    {
        ++asked;
        preset = chosen;
        chosen = extension;
        return accept;
    }
    std::string extension = ".des";
    std::string preset;
    bool accept = true;
    int asked = 0;
};

// A fake xdg-email first on the search path: it records its arguments and keeps a copy of the
// attachment (its last argument), then exits with the status in its ".exit" file, else 0.
class MailCommandTest : public DocumentTest
{
protected:
    void SetUp() override
    {
        WriteDrawing(PathOf("box.des"), 3);
        doc->SetPathName(PathOf("box.des"), false);
        doc->SetModifiedFlag(false);
        const char* path = std::getenv("PATH");
        oldPath = path ? path : "";
        fs::create_directories(PathOf("bin"));
        mailer = PathOf("bin/xdg-email");
        std::ofstream(mailer) << "#!/bin/sh\nprintf '[%s]\\n' \"$@\" > \"$0.args\"\n"
                                 "for a in \"$@\"; do last=\"$a\"; done\ncp \"$last\" \"$0.copy\"\n"
                                 "[ -f \"$0.exit\" ] && exit $(cat \"$0.exit\")\nexit 0\n";
        ::chmod(mailer.c_str(), 0755);
        ::setenv("PATH", (PathOf("bin") + ":" + oldPath).c_str(), 1);
    }
    void TearDown() override { ::setenv("PATH", oldPath.c_str(), 1); }
    static std::string Read(const std::string& path)
    {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The attachment's path as the fake mail program was given it.
    std::string AttachmentPath()
    {
        const std::string args = Read(mailer + ".args");
        const std::size_t open = args.rfind('[');
        return args.substr(open + 1, args.size() - open - 3);
    }

    TestSupport::TemporaryHome home;
    FixedSendDialog dialog;
    std::string oldPath;
    std::string mailer;
};

TEST_F(MailCommandTest, DrawingGoesInTheChosenFormatToANewMail)
{
    dialog.extension = ".dxf";
    ASSERT_TRUE(doc->OnCommand(CJovGEOMDoc::ID_FILE_SEND_MAIL));
    EXPECT_EQ(dialog.preset, ".des");
    const std::string attachment = AttachmentPath();
    EXPECT_EQ(fs::path(attachment).filename(), "box.dxf");
    EXPECT_EQ(fs::path(attachment).parent_path().parent_path().string() + "/", Pathes::GetTempDirectory());
    EXPECT_EQ(Read(mailer + ".args"),
              "[--utf8]\n[--subject]\n[FICHIERS JOVALEN....]\n[--attach]\n[" + attachment + "]\n");
    EXPECT_NE(Read(mailer + ".copy").find("SECTION"), std::string::npos); // a DXF file
    // The mail program still needs the copy while the user writes the mail.
    EXPECT_TRUE(fs::exists(attachment));
    EXPECT_TRUE(doc->IsModified());
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(MailCommandTest, UnnamedDrawingIsSentAsANewDrawingWithoutTheDialog)
{
    doc->SetPathName(std::string("/jobs/") + CJovGEOMDoc::NewDrawingPath, false);
    doc->OnFileSendMail();
    EXPECT_EQ(dialog.asked, 0);
    EXPECT_EQ(fs::path(AttachmentPath()).filename(), "SansNom.des");
    EXPECT_TRUE(doc->GetPathName().empty());
    ASSERT_TRUE(doc->OnNewDocument());
    // The copy is a native drawing of the whole drawing.
    fs::rename(mailer + ".copy", mailer + ".copy.des");
    ASSERT_EQ(GestFicRead(mailer + ".copy.des", nullptr), 1);
    EXPECT_EQ(doc->GetDatabase()->GetCount(), 3);
}

TEST_F(MailCommandTest, WhatStopsTheSend)
{
    // Cancel in the send dialog, or a name the dialog should not have allowed.
    for (const auto& [accept, extension] : {std::pair{false, ".des"}, std::pair{true, "/../x"}})
    {
        dialog.accept = accept;
        dialog.extension = extension;
        doc->OnFileSendMail();
        EXPECT_FALSE(fs::exists(mailer + ".args")) << extension;
        EXPECT_TRUE(doc->IsModified());
    }
    dialog.accept = true;
    dialog.extension = ".des";

    // The mail program fails: its message, and the copy goes.
    std::ofstream(mailer + ".exit") << "4";
    doc->OnFileSendMail();
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{FillTextArguments(LanguageLibrary::GetText(61842), {"box.des"})});
    EXPECT_FALSE(fs::exists(AttachmentPath()));

    // No mail hand-off on this desktop.
    boxes.boxes.clear();
    ::setenv("PATH", PathOf("nothing").c_str(), 1);
    doc->OnFileSendMail();
    EXPECT_EQ(boxes.Texts(),
              std::vector<std::string>{FillTextArguments(LanguageLibrary::GetText(61840), {"xdg-email"})});
}

TEST(MailAttachment, ExtensionsTheNameMayEndWith)
{
    for (const char* good : {".des", ".dxf", ".a", ".cf2a"})
        EXPECT_TRUE(IsAttachmentExtension(good)) << good;
    for (const char* bad : {"", ".", "des", ".abcde", "./x", ".d s", ".d/"})
        EXPECT_FALSE(IsAttachmentExtension(bad)) << bad;
}
} // namespace
