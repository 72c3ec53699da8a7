#include <DocumentFixture.h>

#include <TestSupport/TemporaryHome.h>

#include <Files/GestFic.h>
#include <Input/CSAISIE.h>
#include <Compound/CBddCote.h>
#include <Shell/AutomaticLayout.h>
#include <Services/LanguageLibrary.h>
#include <Services/Pathes.h>
#include <Services/TextFormat.h>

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

    // An empty palletisation setting and a missing fixed program are reported as missing
    // programs; no remote-support setting, with where one is named.
    profile.WriteProfileString("Preferences", "Marvolentine", "");
    doc->OnStartMarvolentine();
    doc->OnStartDxfConverter();
    doc->OnRemoteSupport();
    ASSERT_EQ(boxes.boxes.size(), 3u);
    EXPECT_NE(boxes.boxes[1].text.find("bin32/JovDxfConvert"), std::string::npos);
    EXPECT_NE(boxes.boxes[2].text.find("key RemoteSupport of section [Preferences]"), std::string::npos)
        << boxes.boxes[2].text;
}

CBddCoteDistance* NewDimension()
{
    return new CBddCoteDistance(0.0f, 0.0f, 0.0f, 30.0f, 0, CListAsso(), 1, 1, 0, 0.0f, 1.0f, 0.0f, 0.0f, 0, 0, 0, 0, 2,
                                "", 0);
}

TEST(LayoutAnnotations, OnlyTheAnnotationsHiddenForTheHandOffComeBack)
{
    CSuperBase database;
    CBdd* segment = NewSegment(0.0f, 0.0f);
    CBdd* live = NewDimension();
    CBdd* erased = NewDimension();
    CBdd* hiddenBefore = NewDimension();
    for (CBdd* entity : {segment, live, erased, hiddenBefore})
        database.AddEntity(entity);
    erased->SetErased(1, 0);
    hiddenBefore->SetHidden(1);

    const std::vector<HiddenAnnotation> hidden = HideAnnotations(&database);
    ASSERT_EQ(hidden.size(), 2u);
    EXPECT_TRUE(live->IsErased() && live->IsHidden() && hiddenBefore->IsErased());
    EXPECT_FALSE(segment->IsErased() || segment->IsHidden());
    RestoreAnnotations(hidden);
    EXPECT_FALSE(live->IsErased() || live->IsHidden());
    EXPECT_TRUE(erased->IsErased()); // erased before the command: stays erased
    EXPECT_FALSE(hiddenBefore->IsErased());
    EXPECT_TRUE(hiddenBefore->IsHidden()); // keeps its own hidden state
}

TEST(LayoutAnswerFile, OnlyAnExistingDrawingByItsFullPathIsOpened)
{
    TestSupport::ScopedTempDir dir;
    const std::string drawing = (dir.Path() / "layout.DES").string();
    std::ofstream(drawing) << "x";
    std::ofstream(dir.Path() / "notes.txt") << "x";
    EXPECT_TRUE(IsLayoutDrawing(drawing));
    for (const std::string& refused : {(dir.Path() / "notes.txt").string(), (dir.Path() / "gone.des").string(),
                                       dir.Path().string(), std::string("layout.DES"), std::string()})
        EXPECT_FALSE(IsLayoutDrawing(refused)) << refused;
}

// The layout program's stub records its arguments, keeps the drawing it was given and answers
// with the text of its ".answer" file when there is one.
class AutomaticLayoutTest : public OutsideProgramTest
{
protected:
    void SetUp() override
    {
        OutsideProgramTest::SetUp();
        layout = PathOf("layout/AutoLayout");
        fs::create_directories(PathOf("layout"));
        std::ofstream(layout) << "#!/bin/sh\nprintf '[%s]\\n' \"$@\" > \"$0.args\"\ncp \"$2\" \"$0.des\"\n"
                                 "[ -f \"$0.answer\" ] && cp \"$0.answer\" \"$4\"\nexit 0\n";
        ::chmod(layout.c_str(), 0755);
        profile.WriteProfileString("Preferences", "AutoLayout", layout);
        viewer = Stub(PathOf("root") + "/vez10_2D/JovGEOM");
        doc->GetDatabase()->AddEntity(NewDimension());
        doc->GetDatabase()->AddEntity(NewDimension());
        doc->GetDatabase()->GetEntityAt(5)->SetErased(1, 0);
    }
    void Answer(const std::string& text) { std::ofstream(layout + ".answer") << text; }
    std::string AnswerPath() const { return Pathes::GetTempDirectory() + "$temp.xml"; }

    TestSupport::TemporaryHome home;
    std::string layout;
    std::string viewer;
};

TEST_F(AutomaticLayoutTest, GeometryGoesOutAndTheAnsweredLayoutOpensInANewProgram)
{
    const std::string result = PathOf("result.des");
    std::ofstream(result) << "drawing";
    Answer("<answer order=\"1\" file=\"" + result + "\"/>");
    ASSERT_TRUE(doc->OnCommand(CJovGEOMDoc::ID_AUTOMATIC_LAYOUT));

    const std::string folder = Pathes::GetTempDirectory();
    EXPECT_EQ(Record(layout), "[-i]\n[" + folder + "$temp.des]\n[-o]\n[" + AnswerPath() + "]\n");
    EXPECT_EQ(Record(viewer), "[" + result + "]\n");
    EXPECT_TRUE(boxes.boxes.empty());
    // The annotations are back, the one erased before still erased; the copy holds the geometry.
    CSuperBase* database = doc->GetDatabase();
    EXPECT_FALSE(database->GetEntityAt(4)->IsErased() || database->GetEntityAt(4)->IsHidden());
    EXPECT_TRUE(database->GetEntityAt(5)->IsErased());
    ASSERT_TRUE(doc->OnNewDocument());
    ASSERT_EQ(GestFicRead(layout + ".des", nullptr), 1);
    int live = 0;
    doc->GetDatabase()->First();
    for (int32_t i = 0; i < doc->GetDatabase()->GetCount(); ++i, doc->GetDatabase()->MoveNext())
        live += doc->GetDatabase()->GetCurrent()->IsErased() ? 0 : 1;
    EXPECT_EQ(live, 3);
}

TEST_F(AutomaticLayoutTest, AnswersThatOpenNothing)
{
    const std::string notes = PathOf("notes.txt");
    std::ofstream(notes) << "x";
    struct Case
    {
        const char* name;
        std::string answer; // none: the layout program writes no answer
        std::string stale;  // an earlier run's answer left in the work folder
        std::string message;
    };
    const std::string unreadable = FillTextArguments(LanguageLibrary::GetText(233), {AnswerPath()});
    const std::vector<Case> cases{
        {"not yet", "<a order=\"2\" file=\"x\"/>", "", "Pas encore d'implementation!"},
        {"other order", "<a order=\"3\"/>", "", ""},
        {"stale answer", "", "<a order=\"2\"/>", unreadable},
        {"broken answer", "<a order=", "", unreadable},
        {"not a drawing", "<a order=\"1\" file=\"" + notes + "\"/>", "",
         "Failed to open file " + notes + " with " + viewer},
    };
    for (const Case& c : cases)
    {
        boxes.boxes.clear();
        fs::remove(layout + ".answer");
        if (!c.answer.empty())
            Answer(c.answer);
        if (!c.stale.empty())
            std::ofstream(AnswerPath()) << c.stale;
        doc->OnAutomaticLayout();
        if (c.message.empty())
            EXPECT_TRUE(boxes.boxes.empty()) << c.name;
        else
            EXPECT_EQ(boxes.Texts(), std::vector<std::string>{c.message}) << c.name;
    }
    EXPECT_FALSE(fs::exists(viewer + ".args"));
}
} // namespace
