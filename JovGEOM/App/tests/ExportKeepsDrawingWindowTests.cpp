// An export at the real main window writes a file and leaves the drawing as it was: every entity,
// its associations included, and the drawing's unmodified state.
#include "DrawingRecords.h"
#include "WindowScenarioFixture.h"

#include <Cf2Format/Cf2Parser.h>
#include <Compound/CBddProfil.h>
#include <Database/Associations.h>
#include <Database/CBddArc.h>
#include <Database/CBddSeg.h>
#include <Des99Format/Des99Format.h>
#include <Files/CFicDes99.h>
#include <Production/ProfileStructure.h>
#include <TestSupport/StateRecords.h>

namespace ExportKeepsDrawingTest
{
class ExportWindow : public WindowScenario
{
protected:
    CSuperBase& Drawing() { return *app->GetDocument()->GetDatabase(); }

    // A lid of four cut lines in a group of its own, closed into a profile as the profile command
    // ties them (the profile lists its members, each member points back to it), beside a crease
    // and an arc of the main drawing. The drawing stands as saved.
    void BuildProfiledDrawing()
    {
        CSuperBase& drawing = Drawing();
        drawing.AddGroup(1, "lid");
        const auto segment = [&](float x1, float y1, float x2, float y2, LineType lineType, uint8_t group) {
            auto* e = new CBddSeg;
            e->SetFromEnds(x1, y1, x2, y2);
            e->SetLineType(lineType);
            e->SetGroup(group);
            drawing.AddEntity(e);
            return e;
        };
        members = {segment(0, 0, 100, 0, LineTypes::Cut, 1), segment(100, 0, 100, 50, LineTypes::Cut, 1),
                   segment(100, 50, 0, 50, LineTypes::Cut, 1), segment(0, 50, 0, 0, LineTypes::Cut, 1)};
        segment(0, 25, 100, 25, LineTypes::Crease, 0);
        drawing.AddEntity(new CBddArc(150, 25, 0, 20, 0, CListAsso(), 0, LineTypes::Cut, 0, 0, 0, 180));
        auto* profile = new CBddProfil(1, 0, 0, 0, 100, 0, CListAsso(), 0, LineTypes::Cut, 1);
        for (CBdd* member : members)
        {
            GestBddAddAssociation(profile, ASSO_PROFIL, member);
            GestBddAddAssociation(member, ASSO_ENT, profile);
        }
        drawing.AddEntity(profile);
        app->GetDocument()->SetModifiedFlag(false);
    }
    // Triggers the File > Export entry, the dialog answered with a file of the extension, as a
    // user picks the type; the path of the file written, empty when none.
    fs::path Export(int command, const std::string& extension)
    {
        nextFile = (home.Path() / ("box" + extension)).string();
        Trigger(command)();
        Settle();
        nextFile.clear();
        for (const fs::directory_entry& entry : fs::directory_iterator(home.Path()))
            if (entry.path().stem() == "box" && entry.is_regular_file())
                return entry.path();
        return {};
    }
    // The drawing's records before a member of the profile is erased, and after the erase, an
    // export by the command and the frame's command that brings back the last erased entity:
    // the profile must have kept its link to the member. The file written is returned.
    fs::path EraseExportAndBringBack(int command, const std::string& extension, TestSupport::StateRecords& before,
                                     TestSupport::StateRecords& after)
    {
        before = AppTest::DrawingRecords(Drawing());
        members[1]->SetErased(1);
        const fs::path file = Export(command, extension);
        modifiedByExport = app->GetDocument()->IsModified();
        Trigger(kBringBackErased)();
        Settle();
        after = AppTest::DrawingRecords(Drawing());
        return file;
    }

    static constexpr int kBringBackErased = 33261;
    std::vector<CBdd*> members;
    bool modifiedByExport = false;
};

// The kinds of the links of the profile a native drawing file holds, read back by the program's
// reader into a drawing of their own, each to a live segment.
std::vector<int> ProfileLinksRead(const fs::path& file)
{
    CSuperBase read;
    CFicDes99 reader(file.string(), &read);
    EXPECT_EQ(reader.Read(0), CFicDes99::ReadComplete);
    std::vector<int> kinds;
    for (int32_t key = 1; key <= read.GetCount(); ++key)
        if (CBdd* entity = read.GetEntityAt(key); entity && entity->GetType() == des99::kTypeProfile)
            for (int32_t k = 1; k <= entity->GetAssoList().GetCount(); ++k)
            {
                const CBdd* target = entity->GetAssoList().PeekTargetAt(k);
                EXPECT_TRUE(target && !target->IsErased() && dynamic_cast<const CBddSeg*>(target));
                kinds.push_back(entity->GetAssoList().GetKindAt(k));
            }
    return kinds;
}

// What the shared CF2 parser reads of a file: its lines and arcs, with their groups.
struct Cf2Count : cf2::Cf2RecordSink
{
    void Segment(double, double, double, double, int, int group, int, double) override { ++(group ? inModel : inMain); }
    void Arc(double, double, double, double, double, double, int, int group, int, double) override
    {
        ++(group ? inModel : inMain);
    }
    int inMain = 0;
    int inModel = 0;
};

// The CF2 export of a drawing with a profile, one of whose members is erased: the file holds the
// lid's model with the members still drawn and the main drawing's curves, and the profile keeps
// its link to the erased member, so that bringing the member back gives the drawing back.
TEST_F(ExportWindow, Cf2ExportKeepsTheProfileLinkToAnErasedMember)
{
    BuildProfiledDrawing();
    TestSupport::StateRecords before, after;
    const fs::path file = EraseExportAndBringBack(61952, ".cf2", before, after);
    ASSERT_EQ(file.extension(), ".cf2");
    EXPECT_EQ(TestSupport::StateDifference(before, after), "");
    EXPECT_FALSE(modifiedByExport);
    EXPECT_EQ(boxes.Count(), 0) << boxes.Texts().front();

    std::ifstream in(file, std::ios::binary);
    Cf2Count read;
    cf2::ParseCf2(in, read);
    EXPECT_EQ(read.inMain, 2);
    EXPECT_EQ(read.inModel, 3);
}

// Every entry of the Export menu, and the CF2 entry answered with the native drawing type, leaves
// the drawing as it was: the profile keeps every link, the document stays unmodified.
TEST_F(ExportWindow, EveryExportEntryLeavesTheDrawingAsItWas)
{
    struct Case
    {
        int command;
        const char* extension;
    };
    const Case cases[] = {{61950, ".des"}, {61951, ".dxf"}, {61952, ".cf2"}, {61952, ".des"},
                          {61953, ".plt"}, {61954, ".eps"}, {61955, ".ai"},  {61956, ".pdf"},
                          {61957, ".dd2"}, {61958, ".wmf"}, {61960, ".bmp"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.command) + " " + c.extension);
        Drawing().RemoveAll();
        BuildProfiledDrawing();
        TestSupport::StateRecords before, after;
        const fs::path file = EraseExportAndBringBack(c.command, c.extension, before, after);
        EXPECT_EQ(file.extension(), c.extension);
        EXPECT_EQ(TestSupport::StateDifference(before, after), "");
        EXPECT_FALSE(modifiedByExport);
        app->GetDocument()->SetModifiedFlag(false);
        if (file.extension() == ".des")
        {
            EXPECT_EQ(ProfileLinksRead(file), (std::vector<int>{1, 1, 1})) << "the erased member is not in the file";
        }
        std::error_code error;
        fs::remove(file, error);
    }
}
} // namespace ExportKeepsDrawingTest
