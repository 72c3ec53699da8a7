/*
 * Drives the exporter base class through a small recording subclass to pin down what happens
 * around the real export: loading the design, logging, choosing the assembly and working out the
 * frozen time. The Exporting fixture writes a design into a temporary folder, points the exporter
 * at it and collects the messages in a listener. Other tests check the paths and image names
 * derived from the input and output paths. The last two look at the visitors that depend on the
 * export time or a frozen step: the fold angle between two faces and the positions of a solid.
 */
#include <JovTools/JovFaceVisitorExporter.h>
#include <JovTools/JovGenericExporter.h>
#include <JovTools/JovVisitorDesSerializer.h>
#include <JovTools/JovVisitorExporter.h>

#include <JovFactory/JovAssembly.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovFilter.h>
#include <JovFactory/JovLogListener.h>
#include <JovFactory/JovPositionLink.h>
#include <JovFactory/JovShapeTessellated.h>
#include <JovFactory/JovSolid.h>
#include <TestSupport/MemoryImageStore.h>
#include <TestSupport/ScopedTempDir.h>

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

using JovTools::JovGenericExporter;

namespace
{
// writeError drops its first two arguments, so an entry reads "function|message" and can be
// compared whole.
struct RecordingListener : JovEntities::JovLogListener
{
    void writeInfo(const std::string& message) override { infos.push_back(message); }
    void writeError(const std::string&, const long&, const std::string& function, const std::string& message) override
    {
        errors.push_back(function + "|" + message);
    }
    std::vector<std::string> infos;
    std::vector<std::string> errors;
};

// Records what the base hands over; the time of step 2 is read while the design is loaded.
struct RecordingExporter : JovGenericExporter
{
    using JovGenericExporter::JovGenericExporter;
    bool ProcessFactory(const JovEntities::JovFactory& factory) override
    {
        ++calls;
        const JovEntities::JovAssembly* assembly = factory.GetAssemblyById(0);
        // -1 stands for a design without assembly 0, which keeps it apart from a real time of 0.
        stepTwoTime = assembly != nullptr ? assembly->GetTimeAtStep(2) : -1.0;
        return answer;
    }
    int calls = 0;
    double stepTwoTime = -1.0;
    bool answer = true;
};

// A design of one tessellated shape and an assembly whose solid has three steps.
void WriteDesign(const std::string& path, bool withAssembly)
{
    JovEntities::JovFactory document;
    document.SetImageStore(new TestSupport::MemoryImageStore());
    JovEntities::JovShapeTessellated* shape = document.CreateNewShapeTessellated("Tray", 0, false);
    if (withAssembly)
    {
        JovEntities::JovAssembly* assembly = document.CreateNewAssembly();
        std::vector<JovEntities::JovPositionLink> steps;
        // Gives x = 0, 10, 20, a z component of 0, 30, 60 in the vector and a last value of 0,
        // 0.5, 1. Dividing by 2.0 matters: integer division would make the middle one 0.
        for (int i = 0; i < 3; ++i)
            steps.emplace_back(JovEntities::JovPosition(Point_3(i * 10, 0, 0), Vector_3(0, 0, i * 30),
                                                        JovEntities::JovPosition::VISIBLE, i / 2.0));
        assembly->CreateNewSolid(shape, "A", steps);
    }
    JovTools::JovVisitorDesSerializer serializer(path);
    document.ProcessVisitor(&serializer, JovEntities::JovFilter());
}

struct Exporting : ::testing::Test
{
    Exporting() { exporter.SetListener(&listener); }

    // Writes the design and also makes it the exporter's input. Tests of a bad input path skip
    // this and set their own.
    std::string Design(bool withAssembly)
    {
        const std::string path = (dir.Path() / (withAssembly ? "box.des3" : "flat.des3")).string();
        WriteDesign(path, withAssembly);
        exporter.SetInputPath(path);
        return path;
    }

    TestSupport::ScopedTempDir dir;
    // On the stack: an export's document that destroyed the store it was lent would crash.
    TestSupport::MemoryImageStore store;
    RecordingListener listener;
    // Declared last, so it is destroyed first, while the listener and the store it points to still
    // exist.
    RecordingExporter exporter{&store};
};
} // namespace

TEST(JovGenericExporterSettings, DefaultsFreezingAndDerivedPaths)
{
    JovGenericExporter exporter(nullptr);
    EXPECT_FALSE(exporter.isFreezed());
    EXPECT_EQ(exporter.GetTextureSize(), 1024u);
    EXPECT_EQ(exporter.GetDefaultTime(), 1.0);
    EXPECT_EQ(exporter.freezeTime(), 1.0);
    EXPECT_EQ(exporter.freezeStep(), -1);
    // The default step -1 goes with not being frozen, yet -2 counts as frozen, so a negative step
    // alone does not mean unfrozen.
    exporter.SetFreezed(-2);
    EXPECT_TRUE(exporter.isFreezed());
    exporter.SetAuthor("Ann", "Tool 1");
    EXPECT_EQ(exporter._author, "Ann");
    EXPECT_EQ(exporter._authoringTool, "Tool 1");

    // Just the last extension of the last path part is cut: "box.final.dae" gives "box.final", the
    // dot in "/out.d" stays, and a name without an extension is kept whole. The result ends in a
    // slash.
    const struct
    {
        const char* output;
        const char* directory;
    } outputs[] = {
        {"/out/box.dae", "/out/box/"}, {"/out/box", "/out/box/"}, {"/out.d/box.final.dae", "/out.d/box.final/"}};
    for (const auto& c : outputs)
    {
        exporter.SetOutputPath(c.output);
        EXPECT_EQ(exporter.GetImageDirectoryPath(), c.directory);
    }
    exporter.SetInputPath("/in/box.final.des3");
    EXPECT_EQ(exporter.GetTitle(), "box.final");
}

// A missing file is an ordinary failure: Export returns false, logs one error and does not reach
// ProcessFactory.
TEST_F(Exporting, MissingInputIsReportedWithoutThrowing)
{
    const std::string path = (dir.Path() / "none.des3").string();
    exporter.SetInputPath(path);
    EXPECT_FALSE(exporter.Export());
    ASSERT_EQ(listener.errors.size(), 1u);
    EXPECT_EQ(listener.errors[0], "JovTools::JovGenericExporter::Export|File " + path + " could not be found!\n");
    EXPECT_EQ(exporter.calls, 0);

    // Without a listener there is nowhere to report, but the same failure must still come back as
    // false.
    exporter.SetListener(nullptr);
    EXPECT_FALSE(exporter.Export());
}

// A folder passes the check for existence and fails on reading. Unlike a missing file, that is
// both logged and thrown, with the same text.
TEST_F(Exporting, AFolderExistsButIsNoDesign)
{
    exporter.SetInputPath(dir.Path().string());
    const std::string message = "Failed to read " + dir.Path().string() + " : Invalid path or invalid file format...";
    try
    {
        exporter.Export();
        FAIL() << "no exception";
    }
    catch (const std::exception& e)
    {
        EXPECT_EQ(e.what(), message);
    }
    ASSERT_EQ(listener.errors.size(), 1u);
    EXPECT_EQ(listener.errors[0], "JovTools::JovGenericExporter::Export|" + message);
    EXPECT_EQ(exporter.calls, 0);
}

TEST_F(Exporting, NotFrozenLogsTheDefaultTimeAndReturnsWhatTheDerivedExporterSays)
{
    const std::string path = Design(true);
    EXPECT_TRUE(exporter.Export());
    ASSERT_EQ(listener.infos.size(), 2u);
    EXPECT_EQ(listener.infos[0], path + " successfully loaded.\n");
    EXPECT_EQ(listener.infos[1], "Default time : 1");
    EXPECT_EQ(exporter.calls, 1);

    // The design loads as before, so the false can come just from ProcessFactory. The messages of
    // both runs pile up in the listener, hence back() for the newest.
    exporter.answer = false;
    exporter.SetDefaultTime(0.25);
    EXPECT_FALSE(exporter.Export());
    EXPECT_EQ(listener.infos.back(), "Default time : 0.25");
}

TEST_F(Exporting, FrozenStoresTheTimeOfTheStep)
{
    Design(true);
    exporter.SetFreezed(2);
    EXPECT_TRUE(exporter.Export());
    // Rules out the -1 of a missing assembly; without this the comparison below could match on a
    // value that is no time.
    ASSERT_GE(exporter.stepTwoTime, 0.0);
    EXPECT_EQ(exporter.freezeTime(), exporter.stepTwoTime);
    // A stream writes the time with its default precision, as the message does; std::to_string
    // would print six decimals instead.
    std::ostringstream expected;
    expected << "Freezed at step : 2(time : " << exporter.stepTwoTime << ")";
    EXPECT_EQ(listener.infos.back(), expected.str());
}

// Another assembly never stands in for the one asked for, and a step the assembly does not have
// is refused as a setting, naming the option.
TEST_F(Exporting, AnAssemblyOrStepTheDesignLacksIsRefused)
{
    Design(true);
    // GetAssembly searches the factory it is given, not the exporter's input, so a bare document
    // with one assembly is enough here.
    JovEntities::JovFactory document;
    document.CreateNewAssembly();
    exporter.SetAssemblyId(0);
    EXPECT_NE(exporter.GetAssembly(&document), nullptr);
    exporter.SetAssemblyId(7);
    try
    {
        exporter.GetAssembly(&document);
        FAIL() << "no exception";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ(e.what(), "Failed to retrieve valid assembly with id = 7");
    }

    // Back to an id the design has, so that step 99 of a solid with three steps is what gets
    // refused. Assembly 7 would fail with the other message.
    exporter.SetAssemblyId(0);
    exporter.SetFreezed(99);
    try
    {
        exporter.Export();
        FAIL() << "no exception";
    }
    catch (const JovTools::JovOptionRefused& e)
    {
        EXPECT_NE(std::string(e.what()).find("the option '--freeze'"), std::string::npos) << e.what();
    }
    EXPECT_EQ(exporter.calls, 0);
}

// The name is the output's stem, the tag if there is one, and the image name, joined by
// underscores. Stem and tag keep exports into one folder apart: box.dae and box.fbx get different
// files. Blanks and slashes become underscores, so "../up.png" turns into part of a file name and
// no longer leads to the parent folder; dots and letter case stay.
TEST(JovGenericExporterSettings, ImagesAreNamedAfterTheOutput)
{
    JovGenericExporter exporter(nullptr);
    const struct
    {
        const char* output;
        const char* tag;
        const char* name;
        const char* file;
    } cases[] = {
        {"/out/a.obj", "", "carton_EXT.png", "a_carton_EXT.png"},
        {"/out/b.obj", "", "carton_EXT.png", "b_carton_EXT.png"},
        {"/out/box.dae", "dae", "carton_ext.png", "box_dae_carton_ext.png"},
        {"/out/box.fbx", "fbx", "carton_EXT.png", "box_fbx_carton_EXT.png"},
        {"/out/my box.fbx", "fbx", "../up.png", "my_box_fbx_.._up.png"},
    };
    for (const auto& c : cases)
    {
        exporter.SetOutputPath(c.output);
        EXPECT_EQ(exporter.GetImageFileName(c.name, c.tag), c.file) << c.output;
    }
}

// The frozen time is taken from an assembly's steps, so a design with just a shape cannot be
// frozen. The id in the message is 0 because the test sets none.
TEST_F(Exporting, FrozenWithoutAnyAssemblyThrows)
{
    Design(false);
    exporter.SetFreezed(1);
    try
    {
        exporter.Export();
        FAIL() << "no exception";
    }
    catch (const std::exception& e)
    {
        EXPECT_STREQ(e.what(), "Failed to retrieve valid assembly with id = 0");
    }
    EXPECT_EQ(exporter.calls, 0);
    JovEntities::JovFactory empty;
    EXPECT_THROW(exporter.GetAssembly(&empty), std::runtime_error);
}

namespace
{
// Takes the place of a visitor that has walked a shape: GetValueArray returns the given pairs, or
// the base's answer while there are none. The walking methods are empty because the test calls
// GetAngleAtDefaultTime directly.
struct FixedPairsVisitor : JovTools::JovFaceVisitorExporter
{
    explicit FixedPairsVisitor(const JovGenericExporter* e) : JovTools::JovFaceVisitorExporter(nullptr), exporter(e) {}
    void Initialize(const JovEntities::JovShapeFoldable*) override {}
    void ProcessFace(const JovEntities::JovFace*, const JovEntities::JovFace*, const Aff_transformation_3&) override {}
    void Finish() override {}
    const JovGenericExporter* GetExporter() const override { return exporter; }
    std::vector<std::pair<double, double>> GetValueArray(const JovEntities::JovSolid* s, const JovEntities::JovFace* a,
                                                         const JovEntities::JovFace* b) const override
    {
        if (pairs.empty())
            return JovTools::JovFaceVisitorExporter::GetValueArray(s, a, b);
        return pairs;
    }
    const JovGenericExporter* exporter;
    std::vector<std::pair<double, double>> pairs;
};

// Answers the two questions about freezing with fixed values, so GetSolidPositions can be tried
// without an exporter behind it.
struct FrozenVisitor : JovTools::JovVisitorExporter
{
    FrozenVisitor(bool frozen, unsigned int step)
        : JovTools::JovVisitorExporter(Aff_transformation_3(CGAL::IDENTITY), nullptr), frozen(frozen), step(step)
    {
    }
    bool IsFreezed() const override { return frozen; }
    unsigned int FreezedStep() const override { return step; }
    bool frozen;
    unsigned int step;
};
} // namespace

TEST(JovFaceVisitorExporter, AngleAtTheExportTime)
{
    JovGenericExporter exporter(nullptr);
    FixedPairsVisitor visitor(&exporter);
    // No shape walked, so no fold between any two faces.
    EXPECT_EQ(visitor.GetAngleAtDefaultTime(nullptr, nullptr, nullptr), 0.0);
    // Pairs of time and angle with the later time first, so the result may not rely on ascending
    // order. At 0.5 the angle is 0 + (90 - 0) x 0.5 = 45.
    visitor.pairs = {{1.0, 90.0}, {0.0, 0.0}};
    exporter.SetDefaultTime(0.5);
    EXPECT_DOUBLE_EQ(visitor.GetAngleAtDefaultTime(nullptr, nullptr, nullptr), 45.0);
    // Frozen: the frozen time (1 until an export computes it) wins over the default time.
    exporter.SetFreezed(3);
    // The default time is still 0.5 and would give 45, so 90 shows that the frozen time 1 was
    // used.
    EXPECT_DOUBLE_EQ(visitor.GetAngleAtDefaultTime(nullptr, nullptr, nullptr), 90.0);
}

TEST(JovVisitorExporter, FrozenStepIsClampedToTheSolidsLastPosition)
{
    JovEntities::JovFactory document;
    document.SetImageStore(new TestSupport::MemoryImageStore());
    JovEntities::JovShapeTessellated* shape = document.CreateNewShapeTessellated("Tray", 0, false);
    JovEntities::JovAssembly* assembly = document.CreateNewAssembly();
    std::vector<JovEntities::JovPositionLink> steps;
    // The x values 0, 10 and 20 tell the steps apart, so a result shows which one was picked.
    for (int i = 0; i < 3; ++i)
        steps.emplace_back(
            JovEntities::JovPosition(Point_3(i * 10, 0, 0), Vector_3(0, 0, 0), JovEntities::JovPosition::VISIBLE, 0.0));
    const JovEntities::JovSolid* solid = assembly->CreateNewSolid(shape, "A", steps);

    std::vector<std::pair<float, JovEntities::JovPosition>> positions;
    int index = -1;
    // Step 7 lies past the last index 2, so the third position with x = 20 is taken. A frozen
    // solid yields a single entry, at time 0 and index 0.
    FrozenVisitor(true, 7).GetSolidPositions(solid, positions, index);
    ASSERT_EQ(positions.size(), 1u);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(positions[0].first, 0.0f);
    EXPECT_EQ(positions[0].second.Point().x(), 20.0);

    // Unfrozen, the steps are spread over a run that ends at time 1, and index points at the last
    // entry. The size is checked as at least 3, which leaves room for entries between the steps.
    FrozenVisitor(false, 0).GetSolidPositions(solid, positions, index);
    ASSERT_GE(positions.size(), 3u);
    EXPECT_EQ(index, static_cast<int>(positions.size()) - 1);
    EXPECT_FLOAT_EQ(positions.back().first, 1.0f);
    EXPECT_EQ(positions.back().second.Point().x(), 20.0);

    const JovEntities::JovSolid* still = assembly->CreateNewSolid(shape, "B", {});
    ASSERT_NE(still, nullptr);
    // Without steps there is no last position to clamp to, so an exception is expected. The check
    // is skipped if the solid was given a position of its own on creation.
    if (still->GetStepPositions().empty())
    {
        EXPECT_THROW(FrozenVisitor(true, 0).GetSolidPositions(still, positions, index), std::exception);
    }
}
