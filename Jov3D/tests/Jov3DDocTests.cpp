// The 3D document: ownership of its design, opening ".des3" and flat designs, save and
// save-as with their prompts, and what a failed open or save leaves behind.
#include "Jov3DTestSupport.h"

#include <Jov3D/CommandConnect.h>
#include <Jov3D/CommandCreateEntity2D.h>
#include <Jov3D/Jov3DDoc.h>

#include <JovBasics/JovLoop.h>
#include <JovFactory/JovArc.h>
#include <JovFactory/JovAssembly.h>
#include <JovFactory/JovFace.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovFactoryListener.h>
#include <JovFactory/JovFold.h>
#include <JovFactory/JovFoldCurve.h>
#include <JovFactory/JovGroup.h>
#include <JovFactory/JovLayer.h>
#include <JovFactory/JovPen.h>
#include <JovFactory/JovSegment.h>
#include <JovFactory/JovShapeFoldable.h>
#include <JovFactory/JovSolid.h>
#include <JovTools/JovVisitorDesSerializer.h>
#include <JovTools/JovVisitorDxfSerializer.h>
#include <TestSupport/CapturingAppender.h>
#include <TestSupport/ScopedTempDir.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using namespace JovEntities;
using Jov3DTest::Bytes;

namespace
{
// The pen codes as the type the factory's calls take, named apart from the constants of the other
// tests.
constexpr unsigned char kDocCut = JovPen::PENCUT;
constexpr unsigned char kDocCrease = JovPen::PENFOLD;

// The 2D entities that are not deleted.
std::size_t EntityCount(const JovFactory& factory)
{
    // Counts whatever the 2D filter lets through, of any kind, so arcs and segments weigh the
    // same.
    struct Counter : JovFactoryVisitorConst
    {
        void Initialize(const JovFactoryBase*) override {}
        bool Process(const JovEntity*) override
        {
            ++count;
            return true;
        }
        void Finish() override {}
        std::size_t count = 0;
    } counter;
    factory.ProcessVisitor(&counter, JovFilter::Filter2D);
    return counter.count;
}

// A rectangle from y = 0 to 10, its corners in counterclockwise order for x0 < x1. Each flag goes
// with the edge that starts at its point: foldRight stands at (x1, 0), the start of the right
// edge, and foldLeft at (x0, 10), the start of the left one.
JovBasics::JovLoop* Square(double x0, double x1, bool foldLeft, bool foldRight)
{
    auto* loop = new JovBasics::JovLoop();
    loop->AddPoint(Point_2(x0, 0), false);
    loop->AddPoint(Point_2(x1, 0), foldRight);
    loop->AddPoint(Point_2(x1, 10), false);
    loop->AddPoint(Point_2(x0, 10), foldLeft);
    return loop;
}

// The layer the native file gives a pen's curves.
JovLayer* LayerOfPen(JovFactory& design, unsigned char pen)
{
    // Using the serializer's own mapping keeps the layers the same when the design is written and
    // read again, which the byte comparison of the saved file needs.
    return design.GetLayerById(JovTools::JovVisitorDesSerializer::GetLayerIdFromPenCode(pen));
}

// A flat drawing in a group, a foldable shape of two faces whose fold turns over three steps,
// and an assembly placing it.
void FillDesign(JovFactory& design)
{
    // The two segments and the arc below are the three 2D entities that the opening test counts.
    JovGroup* group = design.CreateNewGroup("Main");
    design.CreateNewSegment(kDocCut, group, Point_2(0, 0), Point_2(20, 0))->SetLayer(LayerOfPen(design, kDocCut));
    design.CreateNewSegment(kDocCrease, group, Point_2(10, 0), Point_2(10, 10))
        ->SetLayer(LayerOfPen(design, kDocCrease));
    design.CreateNewArc(kDocCut, group, Point_2(5, 5), 2.5, 30.0, 120.0)->SetLayer(LayerOfPen(design, kDocCut));

    JovShapeFoldable* shape = design.CreateNewShapeFoldable("box", 10, false);
    shape->SetThickness(0.4);
    for (unsigned int id = 1; id <= 2; ++id)
    {
        auto* face = new JovFace(id);
        // Face 1 spans x = 0 to 10 and folds on its right, face 2 spans 10 to 20 and folds on its
        // left, so both mark the shared edge at x = 10.
        face->AddLoop(Square(10.0 * (id - 1), 10.0 * id, id > 1, id < 2));
        shape->AddFace(face);
    }
    // The faces are looked up by id from here on, so they must already have been added to the
    // shape.
    shape->SetAnchoredFace(shape->GetFaceById(1));
    auto* fold = new JovFold(101);
    fold->SetFace1(shape->GetFaceById(1));
    fold->SetFace2(shape->GetFaceById(2));
    // The curve runs along x = 10 from y = 0 to 10, exactly the edge the two faces share.
    fold->AddFoldCurve(JovFoldCurve(Segment_2(Point_2(10, 0), Point_2(10, 10))));
    // Steps 0, 1 and 2 turn the fold to 0, 45 and 90 degrees, one for each of the three positions
    // given to the solid below.
    fold->SetAngleSteps({{0, 0.0}, {1, 45.0}, {2, 90.0}}, 2);
    shape->AddFold(fold);

    JovAssembly* scene = design.CreateNewAssembly(0, 0, "scene");
    const JovPositionLink p0(JovPosition(Point_3(0, 0, 0), Vector_3(0, 0, 0), JovPosition::eVisibilityStatus(1), 0.0));
    const JovPositionLink p1(JovPosition(Point_3(5, 0, 0), Vector_3(0, 0, 30), JovPosition::eVisibilityStatus(1), 0.5));
    const JovPositionLink p2(
        JovPosition(Point_3(9, 1, 0), Vector_3(10, 0, 30), JovPosition::eVisibilityStatus(2), 1.0));
    // Three positions, one per step; the opening test expects the same number after reading.
    scene->CreateNewSolid(shape, "base", {p0, p1, p2});
}

// The design of FillDesign written by the native serializer.
void SaveDesign(const std::string& path)
{
    JovFactory design;
    FillDesign(design);
    std::string error;
    // ASSERT leaves only this function, so tests wrap the call in ASSERT_NO_FATAL_FAILURE to stop
    // as well.
    ASSERT_TRUE(JovTools::JovVisitorDesSerializer::SaveDocument(design, path, error)) << error;
}

void WriteDocText(const std::filesystem::path& path, const std::string& text)
{
    // Binary mode, since the truncated designs are written back through here and must stay the
    // exact first part of the original bytes.
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// A DXF of two lines written by our serializer, under the given name.
void WriteFlatDesign(const std::filesystem::path& path)
{
    // Two segments, one cut and one crease, without a group; tests that open or convert this file
    // expect exactly 2 entities.
    JovFactory flat;
    flat.CreateNewSegment(kDocCut, nullptr, Point_2(0, 0), Point_2(10, 0));
    flat.CreateNewSegment(kDocCrease, nullptr, Point_2(0, 0), Point_2(0, 10));
    JovTools::JovVisitorDxfSerializer serializer(path.string());
    flat.ProcessVisitor(&serializer, JovFilter());
}

// A segment of a kind the native file cannot hold: writing it throws.
class UnwritableSegment : public JovSegment
{
public:
    using JovSegment::JovSegment;
    enuCode GetCode() const override { return static_cast<enuCode>(99); }
};

// Stands in for the model tree and records only which factories it was attached to, in order, and
// how many were destroyed. The pointers are for comparing, as a factory may be gone by then.
struct TreeSpy : JovFactoryListener
{
    void OnAttached(JovFactory* factory) override { attachedTo.push_back(factory); }
    void OnShapeAdded(JovFactory*, JovShape*) override {}
    void OnAssemblyAdded(JovFactory*, JovAssembly*) override {}
    void OnFactoryDestroyed(JovFactory*) override { ++destroyed; }
    void OnEntityRemoved(JovFactory*, JovEntity*) override {}
    void OnAssemblyRemoved(JovFactory*, JovAssembly*) override {}
    void OnNameChanged(JovFactory*, JovEntity*) override {}
    void OnModifications(JovFactory*) override {}
    std::vector<JovFactory*> attachedTo;
    int destroyed = 0;
};
} // namespace

TEST(Jov3DDoc, NativeDesignOpensAndSavesBackToTheSameFile)
{
    Jov3DTest::ScriptedMessagesScope messages;
    TestSupport::ScopedTempDir dir;
    const std::string original = (dir.Path() / "design.des3").string();
    ASSERT_NO_FATAL_FAILURE(SaveDesign(original));

    CJov3DDoc doc;
    // What the document held before belongs to the design being replaced.
    doc.GetFactory().CreateNewGroup("Old");
    // Asking makes the document settle on the group "Old", so a current group kept across the open
    // would show up below.
    ASSERT_NE(doc.GetCurrentGroup(), nullptr);
    // Gives the history something to undo, which must be gone after the open because it refers to
    // the replaced design.
    ASSERT_TRUE(doc.GetHistory().Run(
        new UNDO::CommandCreateSegment(1, &doc.GetFactory(), kDocCut, nullptr, nullptr, Point_2(0, 0), Point_2(1, 1))));
    // Marked as modified first, so that the unmodified state after the open is the open's own
    // doing.
    doc.SetModifiedFlag();
    ASSERT_TRUE(doc.OnOpenDocument(original));
    EXPECT_TRUE(messages->shown.empty());
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.GetPathName(), original);
    EXPECT_EQ(doc.GetTitle(), "design.des3");
    EXPECT_FALSE(doc.GetHistory().CanUndo());
    ASSERT_NE(doc.GetCurrentGroup(), nullptr);
    EXPECT_EQ(doc.GetCurrentGroup()->GetName(), "Main");
    // The layer of the cut pen is the first one of the design that was read, and so the current
    // one.
    EXPECT_EQ(doc.GetCurrentLayer(), LayerOfPen(doc.GetFactory(), kDocCut));
    EXPECT_EQ(EntityCount(doc.GetFactory()), 3u);
    EXPECT_TRUE(doc.HasSolids());
    ASSERT_EQ(doc.GetFactory().GetAssemblies().size(), 1u);
    // The count shows that the steps of the assembly survive, not just the solid.
    EXPECT_EQ(doc.GetFactory().GetAssemblies()[0]->GetSolids().at(0)->GetStepPositions().size(), 3u);

    const std::string saved = (dir.Path() / "again.des3").string();
    ASSERT_TRUE(doc.OnSaveDocument(saved));
    // Equal bytes cover everything the native format holds, including faces, folds and angles that
    // are not checked one by one above.
    EXPECT_EQ(Bytes(saved), Bytes(original));
}

// One file that must not open, with what the user sees and what the log holds. The makers are
// plain function pointers, so the lambdas cannot capture and get the folder as an argument.
struct OpenFailureCase
{
    const char* name;
    // Writes the file to open in the folder and returns its path.
    std::string (*make)(const std::filesystem::path& dir);
    std::vector<std::string> shown;
    // An ERROR line of CJov3DDoc::OnOpenDocument containing this, when not empty.
    const char* logged;
};

// The two outcomes are told apart here: an unknown extension is only logged and shows nothing,
// while a file that is missing or does not read is shown to the user.
const OpenFailureCase kOpenFailures[] = {
    {"Missing",
     [](const std::filesystem::path& dir) { return (dir / "absent.des3").string(); },
     {"File does not exist."},
     ""},
    {"UnknownExtension",
     [](const std::filesystem::path& dir) {
         WriteDocText(dir / "model.stl", "solid x\nendsolid x\n");
         return (dir / "model.stl").string();
     },
     {},
     "Unknown file extension : STL"},
    {"NoExtensionBesideADottedFolder",
     [](const std::filesystem::path& dir) {
         // The only dot is in the folder's name. Searching the whole path for an extension would
         // take this file for a native design.
         std::filesystem::create_directory(dir / "plans.des3");
         WriteDocText(dir / "plans.des3" / "plan", "data");
         return (dir / "plans.des3" / "plan").string();
     },
     {},
     "Unknown file extension : "},
    {"TruncatedNativeDesign",
     [](const std::filesystem::path& dir) {
         const std::string path = (dir / "cut.des3").string();
         SaveDesign(path);
         const std::string bytes = Bytes(path);
         // Two thirds of the bytes: the start is that of a real design, so the reader fails after
         // it has begun to build one.
         WriteDocText(path, bytes.substr(0, bytes.size() * 2 / 3));
         return path;
     },
     {"Unknown file format."},
     "Failed to read "},
    {"UnreadableFlatDesign",
     [](const std::filesystem::path& dir) {
         // The extension is one that opens as a flat design, so the failure has to come from the
         // content.
         WriteDocText(dir / "box.des", "this is no drawing");
         return (dir / "box.des").string();
     },
     {"Unknown file format."},
     ""},
};

class Jov3DDocOpenFailures : public ::testing::TestWithParam<OpenFailureCase>
{
};

// A failed open leaves the document as it was: same factory, same entities and history, same name.
TEST_P(Jov3DDocOpenFailures, FailAndLeaveTheDocumentAsItWas)
{
    const OpenFailureCase& c = GetParam();
    Jov3DTest::ScriptedMessagesScope messages;
    TestSupport::CapturingAppender log;
    TestSupport::ScopedTempDir dir;
    const std::string path = c.make(dir.Path());

    CJov3DDoc doc;
    // The address is kept to show that the document still has the very same factory, not an equal
    // one.
    JovFactory* factory = &doc.GetFactory();
    // One command gives the document an entity, an undo step and a change, the three things
    // checked again after the failed open.
    ASSERT_TRUE(doc.GetHistory().Run(
        new UNDO::CommandCreateSegment(1, factory, kDocCut, nullptr, nullptr, Point_2(0, 0), Point_2(1, 1))));
    doc.SetModifiedFlag();
    EXPECT_FALSE(doc.OnOpenDocument(path));
    EXPECT_EQ(messages->shown, c.shown);
    // Rows without a log text leave the log unchecked rather than requiring it to be empty.
    if (*c.logged != '\0')
    {
        EXPECT_TRUE(log.Contains(nsCLog::ERROR, "CJov3DDoc::OnOpenDocument", c.logged));
    }
    EXPECT_EQ(&doc.GetFactory(), factory);
    EXPECT_EQ(EntityCount(doc.GetFactory()), 1u);
    // The truncated design contains an assembly, so nothing half read may have reached the
    // document.
    EXPECT_TRUE(doc.GetFactory().GetAssemblies().empty());
    EXPECT_TRUE(doc.GetHistory().CanUndo());
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.GetPathName(), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, Jov3DDocOpenFailures, ::testing::ValuesIn(kOpenFailures),
                         [](const auto& info) { return std::string(info.param.name); });

// Extensions compare in upper case; a DXF replaces the flat drawing of the document's factory.
TEST(Jov3DDoc, FlatDesignsOpenWhateverTheCaseOfTheirExtension)
{
    for (const char* name : {"box.dxf", "Box.DXF"})
    {
        Jov3DTest::ScriptedMessagesScope messages;
        TestSupport::ScopedTempDir dir;
        WriteFlatDesign(dir.Path() / name);
        CJov3DDoc doc;
        // Drawn before the open and held by the command below, so an undo kept after the open
        // would point to a segment that is no longer there.
        JovSegment* earlier = doc.GetFactory().CreateNewSegment(kDocCut, nullptr, Point_2(0, 0), Point_2(1, 1));
        ASSERT_TRUE(
            doc.GetHistory().Run(new UNDO::CommandConnect1Segment(1, &doc.GetFactory(), earlier, 0, Point_2(2, 2))));
        ASSERT_TRUE(doc.OnOpenDocument((dir.Path() / name).string())) << name;
        // The reader replaced the flat drawing: no command may point into the old one.
        EXPECT_FALSE(doc.GetHistory().CanUndo());
        EXPECT_TRUE(messages->shown.empty());
        // Two and not three: the lines of the file take the place of the earlier segment and are
        // not added to it.
        EXPECT_EQ(EntityCount(doc.GetFactory()), 2u) << name;
        // A DXF is read where it lies, so the flat design path is the file itself and not a work
        // copy.
        EXPECT_EQ(doc.GetFlatDesignPath(), (dir.Path() / name).string());
        EXPECT_EQ(doc.GetTitle(), name);
    }
}

// One way of saving a document opened from "box.dxf", with the prompt it must cause and the file
// it must leave.
struct SaveCase
{
    const char* name;
    // Save (the path name given) or save-as (none).
    bool saveAs;
    // Whether a "box.des3" is already there beside the DXF, which is what makes a plain save ask.
    bool targetExists;
    // The scripted prompt's answer (a file name in the folder, or "" for cancel); unused when
    // no prompt is expected.
    const char* answer;
    // With false, not a single prompt may appear; with true, exactly one.
    bool prompted;
    // The file written, "" for none.
    const char* written;
};

// In "SaveAnsweredWithAnotherName" a plain save finds "box.des3" in place and asks, the answer is
// "other.des3", and that file is written while the old one keeps its content.
const SaveCase kSaves[] = {
    {"SaveBesideWithoutPrompt", false, false, "", false, "box.des3"},
    {"SaveOverAnExistingDesignAsksFirst", false, true, "box.des3", true, "box.des3"},
    {"SaveAnsweredWithAnotherName", false, true, "other.des3", true, "other.des3"},
    {"SaveCancelled", false, true, "", true, ""},
    {"SaveAsAlwaysAsks", true, false, "copy.des3", true, "copy.des3"},
    {"SaveAsCancelled", true, false, "", true, ""},
};

class Jov3DDocSaves : public ::testing::TestWithParam<SaveCase>
{
};

TEST_P(Jov3DDocSaves, NativeNameAndPrompt)
{
    const SaveCase& c = GetParam();
    Jov3DTest::ScriptedMessagesScope messages;
    TestSupport::ScopedTempDir dir;
    const std::filesystem::path flat = dir.Path() / "box.dxf";
    WriteFlatDesign(flat);
    // Saving writes the native format, so the proposed name is that of the DXF with the extension
    // changed.
    const std::filesystem::path beside = dir.Path() / "box.des3";
    if (c.targetExists)
        WriteDocText(beside, "previous");
    // Without a queued file name the scripted prompt acts as cancelled, so an empty answer queues
    // nothing.
    if (*c.answer != '\0')
        messages->fileNames.push_back((dir.Path() / c.answer).string());

    CJov3DDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(flat.string()));
    doc.SetModifiedFlag();
    // A copy of its own, since a save that succeeds changes the document's path while the address
    // of this one is in use.
    const std::string pathName = doc.GetPathName();
    const bool saved = doc.DoSave(c.saveAs ? nullptr : &pathName);

    // An empty name in the table stands for a cancelled save, which must return false.
    EXPECT_EQ(saved, *c.written != '\0');
    ASSERT_EQ(messages->prompts.size(), c.prompted ? 1u : 0u);
    if (c.prompted)
    {
        // Save and save-as propose the same name, whether or not that file exists.
        EXPECT_EQ(messages->prompts[0].proposed, beside.string());
        EXPECT_EQ(messages->prompts[0].title, "Save As");
    }
    if (saved)
    {
        const std::filesystem::path written = dir.Path() / c.written;
        EXPECT_EQ(doc.GetPathName(), written.string());
        EXPECT_FALSE(doc.IsModified());
        // A second document reads the file back, so the check does not depend on what the saving
        // one still has in memory.
        CJov3DDoc reread;
        ASSERT_TRUE(reread.OnOpenDocument(written.string()));
        EXPECT_EQ(EntityCount(reread.GetFactory()), 2u);
    }
    else
    {
        // After a cancel the document still carries the name of the DXF and its unsaved change.
        EXPECT_EQ(doc.GetPathName(), flat.string());
        EXPECT_TRUE(doc.IsModified());
    }
    // Whenever the save went elsewhere or nowhere, the native file beside the DXF must be as
    // before: the same content, or still absent.
    if (std::string(c.written) != "box.des3")
    {
        if (c.targetExists)
            EXPECT_EQ(Bytes(beside.string()), "previous");
        else
            EXPECT_FALSE(std::filesystem::exists(beside));
    }
    EXPECT_TRUE(messages->shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, Jov3DDocSaves, ::testing::ValuesIn(kSaves),
                         [](const auto& info) { return std::string(info.param.name); });

// An entity the file cannot hold fails the whole save: the design chosen for overwriting stays
// byte for byte, nothing is left beside it, the document is still modified, the user is told.
TEST(Jov3DDoc, FailedSaveAsOverAnExistingDesignKeepsIt)
{
    Jov3DTest::ScriptedMessagesScope messages;
    TestSupport::ScopedTempDir dir;
    const std::string existing = (dir.Path() / "keep.des3").string();
    ASSERT_NO_FATAL_FAILURE(SaveDesign(existing));
    const std::string before = Bytes(existing);

    CJov3DDoc doc;
    FillDesign(doc.GetFactory());
    // Made by hand because the factory's own call creates an ordinary segment. The id comes from
    // the factory, so it clashes with none of those of FillDesign.
    auto* bad = new UnwritableSegment(doc.GetFactory().GetNewEntityId(), doc.GetFactory().GetPenByCode(kDocCut),
                                      nullptr, Point_2(0, 0), Point_2(1, 0), &doc.GetFactory());
    doc.GetFactory().ReAddEntity(bad);
    doc.SetModifiedFlag();
    // The scripted answer picks the existing design, so a save that succeeded would replace it.
    messages->fileNames.push_back(existing);
    EXPECT_FALSE(doc.DoSave(nullptr));
    EXPECT_EQ(Bytes(existing), before);
    // Counts what is in the folder: the kept design alone gives 1, a partly written file left
    // beside it would give 2.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), std::filesystem::directory_iterator()), 1);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.GetPathName(), "");
    ASSERT_EQ(messages->shown.size(), 1u);
    // Only the start of the message is compared, as the reason after the colon is the
    // serializer's.
    EXPECT_EQ(messages->shown[0].rfind("Failed to save \"" + existing + "\" : ", 0), 0u) << messages->shown[0];
}

TEST(Jov3DDoc, CurrentGroupAndLayerAreTheFirstOnesOnceThereAreAny)
{
    CJov3DDoc doc;
    EXPECT_EQ(doc.GetCurrentGroup(), nullptr);
    EXPECT_EQ(doc.GetCurrentLayer(), nullptr);
    // Asked again, not remembered as none.
    JovGroup* group = doc.GetFactory().CreateNewGroup("A");
    doc.GetFactory().CreateNewGroup("B");
    JovLayer* layer = doc.GetFactory().CreateNewLayer("L");
    EXPECT_EQ(doc.GetCurrentGroup(), group);
    EXPECT_EQ(doc.GetCurrentLayer(), layer);
    const JovGroup* other = doc.GetFactory().GetGroupByName("B");
    // An explicit choice takes over from the first group; "B" is the second one, so the result
    // cannot come from the default.
    doc.SetCurrentGroup(other);
    EXPECT_EQ(doc.GetCurrentGroup(), other);
}

TEST(Jov3DDoc, HasSolidsLooksAtTheFirstAssemblyOnly)
{
    CJov3DDoc doc;
    JovFactory& factory = doc.GetFactory();
    EXPECT_FALSE(doc.HasSolids());
    JovShapeFoldable* shape = factory.CreateNewShapeFoldable("s", 0, false);
    factory.CreateNewAssembly(0, 0, "first");
    JovAssembly* second = factory.CreateNewAssembly(1, 0, "second");
    // Only the second assembly gets a solid, so the answer must stay false until the first has one
    // too.
    second->CreateNewSolid(shape, "solid", {JovPositionLink()});
    EXPECT_FALSE(doc.HasSolids());
    factory.GetAssemblies()[0]->CreateNewSolid(shape, "solid", {JovPositionLink()});
    EXPECT_TRUE(doc.HasSolids());
}

// The model tree follows the document's design: attached on a new document and to the design
// that an open brings in.
TEST(Jov3DDoc, ModelTreeFollowsTheDesign)
{
    Jov3DTest::ScriptedMessagesScope messages;
    TestSupport::ScopedTempDir dir;
    const std::string path = (dir.Path() / "d.des3").string();
    ASSERT_NO_FATAL_FAILURE(SaveDesign(path));
    // Declared outside the block of the document, because the tree must still be there when the
    // document destroys its design.
    TreeSpy tree;
    // The tree is shared by the class and set before the document exists, so the new document
    // finds it.
    CJov3DDoc::SetModelTree(&tree);
    {
        CJov3DDoc doc;
        ASSERT_TRUE(doc.OnNewDocument());
        // Kept as an address to compare with; the open destroys this factory, so it must not be
        // used through the pointer afterwards.
        JovFactory* first = &doc.GetFactory();
        ASSERT_TRUE(doc.OnOpenDocument(path));
        EXPECT_EQ(tree.attachedTo, (std::vector<JovFactory*>{first, &doc.GetFactory()}));
        EXPECT_NE(&doc.GetFactory(), first);
        // The replaced design is reported once here; leaving the block ends the document and its
        // second design, which makes 2.
        EXPECT_EQ(tree.destroyed, 1);
    }
    EXPECT_EQ(tree.destroyed, 2);
    // The tree is a local of this test, so the shared pointer must be reset before it goes out of
    // scope.
    CJov3DDoc::SetModelTree(nullptr);
}

// A design read beforehand (the document manager's read that chose the window) is taken over as
// it is, never read again; only a ".des3" is taken so, and a file that does not read gives none.
TEST(Jov3DDoc, AnOpenTakesOverTheDesignReadBeforehand)
{
    Jov3DTest::ScriptedMessagesScope messages;
    TestSupport::ScopedTempDir dir;
    const std::string path = (dir.Path() / "design.des3").string();
    ASSERT_NO_FATAL_FAILURE(SaveDesign(path));

    std::unique_ptr<JovFactory> design = CJov3DDoc::ReadNativeDesign(path);
    ASSERT_NE(design, nullptr);
    // The address is noted while the design is still held here, since the move into the open
    // empties the unique_ptr.
    const JovFactory* read = design.get();
    CJov3DDoc doc;
    ASSERT_TRUE(doc.GetHistory().Run(
        new UNDO::CommandCreateSegment(1, &doc.GetFactory(), kDocCut, nullptr, nullptr, Point_2(0, 0), Point_2(1, 1))));
    // The file is gone: the document cannot have read it again.
    std::filesystem::remove(path);
    ASSERT_TRUE(doc.OnOpenDocument(path, std::move(design)));
    // The same address proves that the design was taken over and not copied.
    EXPECT_EQ(&doc.GetFactory(), read);
    EXPECT_EQ(doc.GetPathName(), path);
    EXPECT_FALSE(doc.GetHistory().CanUndo());
    EXPECT_TRUE(doc.HasSolids());
    EXPECT_TRUE(messages->shown.empty());

    const std::string other = (dir.Path() / "design.des").string();
    // Written by the native serializer under a ".des" name, so it differs from the accepted design
    // in its extension and not in the way it was made.
    ASSERT_NO_FATAL_FAILURE(SaveDesign(other));
    CJov3DDoc flat;
    const JovFactory* before = &flat.GetFactory();
    EXPECT_FALSE(flat.OnOpenDocument(other, CJov3DDoc::ReadNativeDesign(other)));
    // The refused call must leave the document with the factory it had.
    EXPECT_EQ(&flat.GetFactory(), before);

    const std::string truncated = (dir.Path() / "cut.des3").string();
    ASSERT_NO_FATAL_FAILURE(SaveDesign(truncated));
    const std::string bytes = Bytes(truncated);
    WriteDocText(truncated, bytes.substr(0, bytes.size() / 2));
    EXPECT_EQ(CJov3DDoc::ReadNativeDesign(truncated), nullptr);
    // The message list covers the whole test: neither the refused ".des" nor the truncated read
    // shows anything, whereas opening a truncated design by path tells the user.
    EXPECT_TRUE(messages->shown.empty());
}
