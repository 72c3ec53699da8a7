#include <DocumentFixture.h>

#include <Files/GestFic.h>
#include <Input/CSAISIE.h>
#include <Shell/LanguageLibrary.h>
#include <Shell/Pathes.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace
{
namespace fs = std::filesystem;

// The programs are started without waiting: the stub writes each argument in brackets, one a
// line, into a record file beside itself (through a rename, so the record appears whole).
class OutsideProgramTest : public DocumentTest
{
protected:
    void SetUp() override
    {
        WriteDrawing(PathOf("box.des"), 3);
        doc->SetPathName(PathOf("box.des"), false);
        ::setenv("JOVGEOM_INSTALL_ROOT", PathOf("root").c_str(), 1);
    }
    void TearDown() override { ::unsetenv("JOVGEOM_INSTALL_ROOT"); }

    // A stub program at path (made with its folders); its record is path + ".args".
    std::string Stub(const std::string& path)
    {
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path) << "#!/bin/sh\n{ for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done; } > \"$0.part\"\n"
                               "mv \"$0.part\" \"$0.args\"\n";
        ::chmod(path.c_str(), 0755);
        return path;
    }
    // The record of the stub at path, once it has run.
    static std::string Record(const std::string& path)
    {
        const fs::path record = path + ".args";
        for (int i = 0; i < 600 && !fs::exists(record); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::ifstream in(record);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(OutsideProgramTest, SendTo3DWritesTheDrawingBesideItAndStartsTheProgramOnIt)
{
    const std::string program = Stub(PathOf("bin/Jovalen3D"));
    profile.WriteProfileString("Preferences", "Jovalen3D", program);
    ASSERT_TRUE(doc->OnCommand(CJovGEOMDoc::ID_SEND_TO_3D));
    EXPECT_EQ(Record(program), "[" + PathOf("box.des3") + "]\n");
    ASSERT_TRUE(doc->OnNewDocument());
    ASSERT_EQ(GestFicRead(PathOf("box.des3"), nullptr), 1);
    EXPECT_EQ(doc->GetDatabase()->GetCount(), 3);
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(OutsideProgramTest, SendTo3DNeedsAnExtensionAndThe3DSoftware)
{
    const std::string program = Stub(PathOf("bin/Jovalen3D"));
    profile.WriteProfileString("Preferences", "Jovalen3D", program);
    profile.WriteProfileString("VELMOR3D", "Software", "other");
    doc->OnSendTo3D();
    EXPECT_FALSE(fs::exists(PathOf("box.des3")));
    EXPECT_TRUE(boxes.boxes.empty());

    doc->SetPathName(PathOf("box"), false); // as after an import
    doc->OnSendTo3D();
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{LanguageLibrary::GetText(53935)});
    EXPECT_FALSE(fs::exists(program + ".args"));
}

TEST_F(OutsideProgramTest, CuttingProgramTakesTheSavedNativeDrawingAndTheProgramEnds)
{
    const std::string program = Stub(PathOf("cut/JovDecoupe"));
    profile.WriteProfileString("Preferences", "JovDecoupe", program);
    doc->SetPath(PathOf("box.des"));
    doc->GetDatabase()->AddEntity(NewSegment(90.0f, 0.0f));
    doc->SetModifiedFlag(true);
    bool enabled = false;
    ASSERT_TRUE(doc->OnUpdateCommand(CJovGEOMDoc::ID_SEND_TO_CUTTING_PROGRAM, enabled));
    EXPECT_TRUE(enabled);

    // While a tool waits, the command only comes back later, and the drawing stays modified.
    InputLoopRunning = 1;
    InputCancelRequested = 0;
    doc->OnSendToCuttingProgram();
    InputLoopRunning = 0;
    InputCancelRequested = 0;
    EXPECT_EQ(frame.view.posted, std::vector<int32_t>{CJovGEOMDoc::ID_SEND_TO_CUTTING_PROGRAM});
    EXPECT_TRUE(doc->IsModified());

    ASSERT_TRUE(doc->OnCommand(CJovGEOMDoc::ID_SEND_TO_CUTTING_PROGRAM));
    EXPECT_EQ(Record(program), "[" + PathOf("box.des") + "]\n");
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(frame.exits, 1);
    ASSERT_TRUE(doc->OnNewDocument());
    ASSERT_EQ(GestFicRead(PathOf("box.des"), nullptr), 1);
    EXPECT_EQ(doc->GetDatabase()->GetCount(), 4); // the segment added before the hand-off
}

TEST_F(OutsideProgramTest, CuttingProgramRefusesADrawingThatIsNotNative)
{
    const std::string program = Stub(PathOf("cut/JovDecoupe"));
    profile.WriteProfileString("Preferences", "JovDecoupe", program);
    doc->SetPath(PathOf("box.dxf"));
    doc->SetModifiedFlag(true);
    doc->OnSendToCuttingProgram();
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_NE(boxes.boxes[0].text.find("box.dxf"), std::string::npos);
    EXPECT_TRUE(doc->IsModified()); // nothing was written
    EXPECT_EQ(frame.exits, 0);
    EXPECT_FALSE(fs::exists(PathOf("box.dxf")));

    bool enabled = true;
    doc->SetPath(CJovGEOMDoc::NewDrawingPath);
    doc->OnUpdateCommand(CJovGEOMDoc::ID_SEND_TO_CUTTING_PROGRAM, enabled);
    EXPECT_FALSE(enabled);
}

TEST_F(OutsideProgramTest, MakersProgramsStartFromTheirPlacesWithTheirArguments)
{
    const std::string root = PathOf("root") + "/";
    const std::string paste = "[" + Pathes::GetTempDirectory() + "$Paste.des]\n";
    struct Case
    {
        int32_t command;
        const char* key; // the setting that names the program, or none for a fixed place
        std::string program;
        std::string record;
    };
    const std::vector<Case> cases{
        {CJovGEOMDoc::ID_START_DXF_CONVERTER, nullptr, root + "bin32/JovDxfConvert", ""},
        {CJovGEOMDoc::ID_START_PDF_CONVERTER, nullptr, root + "bin32/JovPdfConvert", ""},
        {CJovGEOMDoc::ID_START_BOX_STYLE_LIBRARY, nullptr, root + "zeverude/Bin32/JovBoxStyles", paste},
        {CJovGEOMDoc::ID_START_SORVANE, "Sorvane", PathOf("s/Sorvane"), ""},
        {CJovGEOMDoc::ID_START_QUINTRELLE, "Quintrelle", PathOf("q/Quintrelle"), ""},
        {CJovGEOMDoc::ID_START_MARVOLENTINE, "Marvolentine", PathOf("m/Marvolentine"), ""},
        {CJovGEOMDoc::ID_REMOTE_SUPPORT, "RemoteSupport", PathOf("r/Support"), ""},
    };
    for (const Case& c : cases)
    {
        Stub(c.program);
        if (c.key)
            profile.WriteProfileString("Preferences", c.key, c.program);
        ASSERT_TRUE(doc->OnCommand(c.command)) << c.command;
        EXPECT_EQ(Record(c.program), c.record) << c.command;
    }
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(OutsideProgramTest, SettingsThatSayAProgramIsNotThere)
{
    profile.WriteProfileString("Preferences", "Sorvane", "");
    profile.WriteProfileString("Preferences", "Quintrelle", "");
    profile.WriteProfileString("Preferences", "Marvolentine", " /root");
    doc->OnStartSorvane();
    doc->OnStartQuintrelle();
    doc->OnStartMarvolentine();
    EXPECT_TRUE(boxes.boxes.empty());

    // An empty palletisation setting, a missing fixed program and no remote-support setting are
    // reported as missing programs.
    profile.WriteProfileString("Preferences", "Marvolentine", "");
    doc->OnStartMarvolentine();
    doc->OnStartDxfConverter();
    doc->OnRemoteSupport();
    ASSERT_EQ(boxes.boxes.size(), 3u);
    EXPECT_NE(boxes.boxes[1].text.find("bin32/JovDxfConvert"), std::string::npos);
}
} // namespace
