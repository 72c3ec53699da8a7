// JovMaterialReplacer as a job or a user runs it: the sample carton collected, checked by
// xmllint and ImageMagick, applied back; its statuses and messages.
#include "MaterialFixture.h"

#include <JovMaterialReplacer/JovVisitorCollectMaterials.h>

#include <JovFactory/JovFactory.h>
#include <JovFactory/JovMaterial.h>
#include <JovFactory/JovShapeFoldable.h>

#include <TestSupport/XmlLint.h>

#include <fstream>
#include <set>

namespace
{
std::string Slurp(const fs::path& path) { return TestSupport::FileBytes(path); }

// Binary mode keeps the bytes as given. The stream is a temporary that closes at the end of the
// statement, so a program started on the next line reads the whole text. An existing file is
// emptied first.
void WriteText(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Bare names of one level of the folder; subfolders and links count as entries too. Callers
// compare the whole set, so a stray file fails a test just as a missing one does.
std::set<std::string> Listing(const fs::path& folder)
{
    std::set<std::string> names;
    std::error_code error;
    // With the error_code form a folder that does not exist gives an empty set instead of an
    // exception.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
        names.insert(entry.path().filename().string());
    return names;
}

// ImageMagick's "format width height" of a picture; "" when identify failed (it is installed by
// scripts/setup with the imagemagick package, so a missing one fails the check).
std::string Identify(const fs::path& picture)
{
    std::string output;
    const int status = TestSupport::RunProcess({"identify", "-format", "%m %w %h", picture.string()}, output);
    // EXPECT and not ASSERT: the fatal form returns without a value, which does not compile in a
    // function that returns a string.
    EXPECT_EQ(status, 0) << "identify (imagemagick) on " << picture << ": " << output;
    return status == 0 ? output : std::string();
}
} // namespace

class MaterialReplacerProgram : public MaterialFixture
{
protected:
    // The name the program picks for box.des3 when no -o is given. Tests that pass their own -o
    // must not look here.
    fs::path Task() const { return dir.Path() / "box_rep.materials.xml"; }
    // The folder sits beside the task and is named "textures_" plus the task's name without its
    // last extension: box_rep.materials.xml gives textures_box_rep.materials.
    fs::path Textures() const { return dir.Path() / "textures_box_rep.materials"; }

    // Collects <dir>/box.des3 with the default task name; the program's status.
    int Collect(std::string& output, std::vector<std::string> more = {})
    {
        std::vector<std::string> arguments{"-i", (dir.Path() / "box.des3").string()};
        // The extra options come after -i, so a test can add -o or --format without repeating the
        // input.
        arguments.insert(arguments.end(), more.begin(), more.end());
        return RunReplacer(arguments, output);
    }
};

TEST_F(MaterialReplacerProgram, CollectsTheCartonIntoAValidTaskAndItsPictures)
{
    const fs::path design = MakeDesign();
    std::string output;
    // Fatal on failure, because everything below reads files that this run has to make.
    ASSERT_EQ(Collect(output), 0) << output;
    const std::string text = Slurp(Task());
    // rfind with position 0 can match only at the start of the text, so this is a "starts with"
    // test. The same idiom is used on program output further down.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\"?>\n<ReplaceTask ", 0), 0u) << text.substr(0, 80);
    // The tabs and line ends are checked in the raw text, since a parsed tree would no longer show
    // them.
    EXPECT_NE(text.find("\n\t<imageFiles>\n\t\t<ImageFile "), std::string::npos);

    TestSupport::XmlLintResult lint = TestSupport::XmlLintValidate(Task(), JOV_REPLACER_SCHEMA);
    EXPECT_EQ(lint.status, 0) << lint.output;
    std::string noout;
    EXPECT_EQ(TestSupport::RunProcess({"xmllint", "--noout", Task().string()}, noout), 0) << noout;

    // In pugixml a missing child or attribute gives an empty handle, and its value is "". The long
    // chains below therefore end in a failed comparison, not a crash, when the task lacks a node.
    pugi::xml_document task = ReadTask(Task());
    const pugi::xml_node root = task.child("ReplaceTask");
    EXPECT_EQ(std::string(root.attribute("inputFile").value()), design.string());
    EXPECT_EQ(std::string(root.attribute("outputFile").value()), (dir.Path() / "box_rep.des3").string());
    EXPECT_EQ(std::string(root.attribute("textureDirectory").value()), Textures().string());
    // Collecting only records where a later replace run shall write; the rebuilt design itself
    // must not exist yet.
    EXPECT_FALSE(fs::exists(dir.Path() / "box_rep.des3"));

    // Every listed picture, and nothing else, in the folder, of the size the task gives it.
    std::set<std::string> listed, sizes;
    for (const pugi::xml_node& image : root.child("imageFiles").children("ImageFile"))
    {
        const std::string name = image.attribute("fileName").value();
        listed.insert(name);
        sizes.insert(image.attribute("size").value());
        // Identify prints format, width and height with single blanks, so the attribute has to be
        // in the same form: a size of "512 64" is compared as "PNG 512 64".
        EXPECT_EQ(Identify(Textures() / name), std::string("PNG ") + image.attribute("size").value()) << name;
        EXPECT_NE(output.find("Writing image file \"" + name + "\""), std::string::npos) << output;
    }
    // Equality works both ways: a listed picture that was not written fails, and so does a file in
    // the folder that the task does not name.
    EXPECT_EQ(Listing(Textures()), listed);
    // At least one picture must have the size the fixture gave the edge texture, which ties the
    // task's numbers to the design and not just to the written files.
    EXPECT_EQ(sizes.count(std::to_string(kEdgeWidth) + " " + std::to_string(kEdgeHeight)), 1u);
    // Two textured sides, two pictures: EXTERIOR and EDGE have one each and INTERIOR has none, as
    // the checks below confirm.
    EXPECT_EQ(listed.size(), 2u);

    const pugi::xml_node type = root.child("types").child("Type");
    EXPECT_EQ(std::string(type.attribute("typeName").value()), "carton");
    EXPECT_NE(output.find("Processing type carton\n"), std::string::npos) << output;
    EXPECT_NE(output.find("Saving material description : " + Task().string() + "\n"), std::string::npos);
    // Sides are found by their attribute, so the order of the Material elements may change without
    // breaking this test.
    const pugi::xml_node exterior = type.child("Materials").find_child_by_attribute("Material", "side", "EXTERIOR");
    EXPECT_EQ(std::string(exterior.attribute("useTexture").value()), "true");
    EXPECT_TRUE(exterior.child("TextureComponents").child("TextureMulti").child("TextureItem"));
    const pugi::xml_node edge = type.child("Materials").find_child_by_attribute("Material", "side", "EDGE");
    EXPECT_TRUE(edge.child("TextureComponents").child("textureLinear"));
    const pugi::xml_node interior = type.child("Materials").find_child_by_attribute("Material", "side", "INTERIOR");
    EXPECT_EQ(std::string(interior.attribute("useTexture").value()), "false");
    // An empty first_child() means that the side lists no texture component at all, in agreement
    // with useTexture being "false".
    EXPECT_FALSE(interior.child("TextureComponents").first_child());
}

TEST_F(MaterialReplacerProgram, AnUnchangedTaskGivesTheSameDesignAndAnEditedColourComesBack)
{
    MakeDesign();
    std::string output;
    ASSERT_EQ(Collect(output), 0) << output;
    ASSERT_EQ(RunReplacer({"-g", Task().string()}, output), 0) << output;
    // The match at position 0 also shows that output holds this run's text alone, although Collect
    // has already filled the same string.
    EXPECT_EQ(output.rfind("Read task file " + Task().string() + "\n", 0), 0u) << output;
    // The untextured side is reported as a material and the two textured ones as textures.
    // INTERIOR has to follow the type line directly, as both lines are matched as one piece.
    EXPECT_NE(output.find("Processing type carton...\nSetting material (INTERIOR)\n"), std::string::npos) << output;
    EXPECT_NE(output.find("Setting texture (EXTERIOR)\n"), std::string::npos);
    EXPECT_NE(output.find("Setting texture (EDGE)\n"), std::string::npos);
    const fs::path rebuilt = dir.Path() / "box_rep.des3";
    ASSERT_TRUE(fs::exists(rebuilt));

    // Collected again (elsewhere): the same description, the pictures under new names.
    const fs::path again = dir.Path() / "again";
    fs::create_directory(again);
    ASSERT_EQ(RunReplacer({"-i", rebuilt.string(), "-o", (again / "task.xml").string()}, output), 0) << output;
    // The picture names change from run to run, so the two task files cannot be compared as text;
    // the fixture's helper compares their types instead.
    EXPECT_EQ(TypesBySize(again / "task.xml"), TypesBySize(Task()));
    pugi::xml_document first = ReadTask(Task()), second = ReadTask(again / "task.xml");
    // Two missing nodes would both give "" and so fail here as well; passing needs two real and
    // different names.
    EXPECT_STRNE(first.child("ReplaceTask").child("imageFiles").first_child().attribute("fileName").value(),
                 second.child("ReplaceTask").child("imageFiles").first_child().attribute("fileName").value());

    // One colour edited in the task.
    pugi::xml_node diffuse = first.child("ReplaceTask")
                                 .child("types")
                                 .child("Type")
                                 .child("Materials")
                                 .find_child_by_attribute("Material", "side", "EXTERIOR")
                                 .child("LightComponents")
                                 .find_child_by_attribute("LightComponent", "comp", "DIFFUSE");
    // All four numbers are exact in binary floating point, so the colour can be compared with ==
    // after its way through text, task and design.
    diffuse.attribute("value").set_value("0.5 0.25 1 1");
    ASSERT_TRUE(first.save_file(Task().c_str()));
    // The task still names box.des3 as its input, so the edit is applied to the original design.
    // The box_rep.des3 left by the earlier replace run must be overwritten.
    ASSERT_EQ(RunReplacer({"-g", Task().string()}, output), 0) << output;
    auto document = Load(rebuilt);
    ASSERT_TRUE(document);
    const JovEntities::JovMaterial outside = Board(*document)->GetMaterial(CGAL::eSide::EXTERIOR);
    EXPECT_EQ(std::vector<float>(outside.diffMat, outside.diffMat + 4), (std::vector<float>{0.5f, 0.25f, 1.f, 1.f}));
    auto original = Load(dir.Path() / "box.des3");
    ASSERT_TRUE(original);
    // The side that was not edited has to keep its colour, so a change to EXTERIOR must not spill
    // over to INTERIOR. This colour also went through the task's text, so the fixture's values
    // must survive the rounding done there.
    const JovEntities::JovMaterial inside = Board(*document)->GetMaterial(CGAL::eSide::INTERIOR);
    const JovEntities::JovMaterial before = Board(*original)->GetMaterial(CGAL::eSide::INTERIOR);
    EXPECT_EQ(std::vector<float>(inside.diffMat, inside.diffMat + 4),
              std::vector<float>(before.diffMat, before.diffMat + 4));
}

TEST_F(MaterialReplacerProgram, TheFormatChoosesTheImageEncoder)
{
    MakeDesign();
    // 0, 1 and 2 each choose an encoder. Numbers outside that range, here 7 and -1, are no error
    // and fall back to PNG.
    const struct
    {
        const char* format;
        const char* extension;
        const char* magick;
    } rows[] = {
        {"0", ".bmp", "BMP"}, {"1", ".jpg", "JPEG"}, {"2", ".png", "PNG"}, {"7", ".png", "PNG"}, {"-1", ".png", "PNG"}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.format);
        std::string output;
        // The "--format=-1" spelling keeps the number in one argument, so that "-1" cannot be
        // taken for an option of its own.
        ASSERT_EQ(Collect(output, {std::string("--format=") + row.format}), 0) << output;
        const std::set<std::string> pictures = Listing(Textures());
        // The rows share one texture folder, so this also checks the clean-up between runs: if the
        // first row's pictures stayed, the second row would find four.
        ASSERT_EQ(pictures.size(), 2u);
        for (const std::string& name : pictures)
        {
            EXPECT_EQ(fs::path(name).extension().string(), row.extension);
            // BMP pictures are "BMP3" (a BMP of the Windows 3 header) to ImageMagick.
            EXPECT_EQ(Identify(Textures() / name).rfind(row.magick, 0), 0u) << name;
        }
    }
}

TEST_F(MaterialReplacerProgram, StatusesAndMessages)
{
    const fs::path design = MakeDesign();
    const std::string missing = (dir.Path() / "missing.des3").string();
    const std::string notFound = " could not be found! -> Exiting\n";
    // Status 1 stands for a wrong set of options, 255 for a path that is missing or is a folder.
    // The last row gives a missing task as well as an input and still expects status 1, so the
    // conflict has to be found before any path is looked up.
    const struct
    {
        const char* what;
        std::vector<std::string> arguments;
        int status;
        std::string output; // the whole output, or its start when exact is false
        // False where only the start of the text is fixed, as for the help text and for messages
        // that go on after "error: ".
        bool exact;
    } rows[] = {
        {"help with other options", {"-h", "-i", missing, "-f", "1"}, 0, "Allowed options:\n", false},
        {"no option", {}, 1, "error: give --input to collect or --generate to replace\n", true},
        {"only a format", {"-f", "1"}, 1, "error: give --input to collect or --generate to replace\n", true},
        {"unknown option", {"--colour=red"}, 1, "error: ", false},
        {"format no integer", {"-i", design.string(), "-f", "bmp"}, 1, "error: ", false},
        {"missing design", {"-i", missing}, 255, "File " + missing + notFound, true},
        {"folder as design",
         {"-i", dir.Path().string()},
         255,
         "File " + dir.Path().string() + " is a folder, not a file! -> Exiting\n",
         true},
        {"missing task", {"-g", missing + ".xml"}, 255, "File " + missing + ".xml" + notFound, true},
        {"folder as task",
         {"-g", dir.Path().string()},
         255,
         "File " + dir.Path().string() + " is a folder, not a file! -> Exiting\n",
         true},
        {"collect and replace at once",
         {"-i", design.string(), "-g", missing + ".xml", "-o", "x"},
         1,
         "error: give --input to collect or --generate to replace, not both\n",
         true},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        std::string output;
        EXPECT_EQ(RunReplacer(row.arguments, output), row.status) << output;
        if (row.exact)
            EXPECT_EQ(output, row.output);
        else
            EXPECT_EQ(output.rfind(row.output, 0), 0u) << output;
    }
    std::string help;
    // The status is not looked at here; the first row has already checked it for -h. This run is
    // only for the wording of the options.
    RunReplacer({"--help"}, help);
    for (const char* text : {"produce help message", "input 3D file (.des3) path", "output 3D file (.des3) path",
                             "image format (0:bmp 1:jpg 2:png)", "xml file with reference file, material/texture"})
        EXPECT_NE(help.find(text), std::string::npos) << text;
    // Nothing of the above wrote a task.
    EXPECT_EQ(Listing(dir.Path()), std::set<std::string>{"box.des3"});

    // The first input counts (generating as well is refused above).
    std::string output;
    // With the inputs in this order, taking the second one would end with 255, since that file is
    // missing. Status 0 and the task under box.des3's default name show that the first was used.
    EXPECT_EQ(RunReplacer({"-i", design.string(), "-i", missing}, output), 0) << output;
    EXPECT_TRUE(fs::exists(Task()));
}

TEST_F(MaterialReplacerProgram, CollectNeverDeletesTheDesignItsTaskWouldRebuild)
{
    const fs::path design = MakeDesign();
    // Kept from before the first run, so that both the collect and the replace run can be checked
    // to have left each byte of the design alone.
    const std::string bytes = Slurp(design);
    // "-o box.xml" makes box.des3 the recorded output: the input itself.
    std::string output;
    ASSERT_EQ(Collect(output, {"-o", (dir.Path() / "box.xml").string()}), 0) << output;
    EXPECT_EQ(Slurp(design), bytes);
    pugi::xml_document task = ReadTask(dir.Path() / "box.xml");
    // The output is named after the task: box.xml gives box.des3 in the same folder, which is the
    // string of the input path.
    EXPECT_EQ(std::string(task.child("ReplaceTask").attribute("outputFile").value()), design.string());
    // And the replace run refuses to write over its own input.
    EXPECT_EQ(RunReplacer({"-g", (dir.Path() / "box.xml").string()}, output), 1) << output;
    EXPECT_NE(output.find("outputFile is its inputFile"), std::string::npos) << output;
    // The refusal has to come before the output is opened for writing, or the design would already
    // be cut to nothing when the message appears.
    EXPECT_EQ(Slurp(design), bytes);
}

TEST_F(MaterialReplacerProgram, OnlyThePicturesOfAnEarlierRunLeaveTheTextureFolder)
{
    MakeDesign();
    fs::create_directories(Textures() / "sub");
    // The name alone marks a file as a picture of an earlier run: it has the form that
    // IsCollectedImageName accepts, while its content here is plain text.
    const std::string old = "0f8fad5b-d9cb-469f-a165-70867728950e.png";
    WriteText(Textures() / old, "old picture");
    WriteText(Textures() / "notes.txt", "mine");
    WriteText(Textures() / "sub" / old, "kept: no recursion");
    WriteText(dir.Path() / "outside.png", "kept: no link followed");
    // This name has the form of a collected picture too, so only its being a link keeps it from
    // being removed.
    const std::string link = "1f8fad5b-d9cb-469f-a165-70867728950e.png";
    fs::create_symlink(dir.Path() / "outside.png", Textures() / link);
    std::string output;
    ASSERT_EQ(Collect(output), 0) << output;
    const std::set<std::string> left = Listing(Textures());
    EXPECT_EQ(left.count(old), 0u);
    EXPECT_EQ(left.count("notes.txt"), 1u);
    EXPECT_EQ(left.count("sub"), 1u);
    EXPECT_EQ(left.count(link), 1u);
    EXPECT_EQ(left.size(), 5u); // the three kept and the two new pictures
    // The file below "sub" has the same name as the one removed above it, so a clean-up that went
    // into subfolders would show here.
    EXPECT_EQ(Slurp(Textures() / "sub" / old), "kept: no recursion");
    EXPECT_EQ(Slurp(dir.Path() / "outside.png"), "kept: no link followed");
    // An entry that stays is reported, so the user can see why the folder holds more than the task
    // lists.
    EXPECT_NE(output.find("Keeping \"notes.txt\" in the texture folder"), std::string::npos) << output;
}

TEST_F(MaterialReplacerProgram, WritesThatFailEndNonZero)
{
    MakeDesign();
    std::string output;
    // A regular file where the texture folder should be: no picture can be written. (A read-only
    // mode would not stop root, who runs CI.)
    WriteText(Textures(), "in the way");
    EXPECT_EQ(Collect(output), 1) << output;
    // Appending "" to a path adds a trailing separator. The expected text thus ends just before
    // the picture's name, which is new in each run and cannot be predicted.
    EXPECT_NE(output.find("ERROR : Failed to write image file " + (Textures() / "").string()), std::string::npos)
        << output;
    EXPECT_EQ(Slurp(Textures()), "in the way");
    fs::remove(Textures());
    // fs::remove returns false for a file that is not there, so this line works whether or not the
    // failed run left a task. The path must be free for the folder made next.
    fs::remove(Task());

    // A folder where the task should be: the save fails, nothing takes its place.
    fs::create_directory(Task());
    EXPECT_EQ(Collect(output), 1) << output;
    EXPECT_NE(output.find("ERROR : Failed to save material description " + Task().string()), std::string::npos)
        << output;
    EXPECT_TRUE(fs::is_directory(Task()));
    // Nothing may be left inside the folder either, such as a task moved into it instead of onto
    // its path.
    EXPECT_TRUE(fs::is_empty(Task()));

    // A regular file where the task's folder should be.
    WriteText(dir.Path() / "blocker", "");
    // The task's parent is a regular file, so its folder can be neither used nor created. That
    // must end as a reported error with status 1.
    EXPECT_EQ(Collect(output, {"-o", (dir.Path() / "blocker" / "task.xml").string()}), 1) << output;
    EXPECT_NE(output.find("error: "), std::string::npos) << output;
}

TEST_F(MaterialReplacerProgram, ADamagedDesignWritesNothing)
{
    MakeDesign();
    const std::string bytes = Slurp(dir.Path() / "box.des3");
    // The whole design is already in memory, so its own file can be overwritten with the first
    // half. The file exists and begins correctly, and fails only while being read.
    WriteText(dir.Path() / "box.des3", bytes.substr(0, bytes.size() / 2));
    std::string output;
    EXPECT_EQ(Collect(output), 255) << output;
    EXPECT_NE(output.find("ERROR : Failed to read "), std::string::npos) << output;
    // Neither the task nor the texture folder may appear, so the design has to be read to its end
    // before any output is made.
    EXPECT_FALSE(fs::exists(Task()));
    EXPECT_FALSE(fs::exists(Textures()));
}

TEST_F(MaterialReplacerProgram, ABrokenOrUnsoundTaskWritesNoDesign)
{
    const fs::path design = MakeDesign();
    std::string output;
    ASSERT_EQ(Collect(output), 0) << output;
    // A copy in memory, because each row below overwrites the task file and the first row still
    // needs half of the good text.
    const std::string task = Slurp(Task());
    // Collect records this path but does not write it, so if the file appears below, a replace run
    // made it.
    const fs::path rebuilt = dir.Path() / "box_rep.des3";
    // The body has empty lists of pictures and types, so a row built with this can fail only for
    // what its attributes say or lack.
    const auto withRoot = [&](const std::string& attributes) {
        return "<ReplaceTask " + attributes + "><imageFiles/><types/></ReplaceTask>";
    };
    const struct
    {
        const char* what;
        std::string text;
        const char* message;
    } rows[] = {
        {"cut in the middle", task.substr(0, task.size() / 2), "ERROR : The task file "},
        {"no ReplaceTask", "<Task/>", "holds no ReplaceTask"},
        {"no textureDirectory",
         withRoot("inputFile=\"" + design.string() + "\" outputFile=\"" + rebuilt.string() + "\""),
         "lacks inputFile, outputFile or textureDirectory"},
        // Taken literally: no variable of the environment is expanded.
        {"variable in the input",
         withRoot("inputFile=\"%JOVTASKDIR%/box.des3\" outputFile=\"" + rebuilt.string() + "\" textureDirectory=\"\""),
         "Could not find file %JOVTASKDIR%/box.des3..."},
        {"same design by two spellings",
         withRoot("inputFile=\"" + design.string() + "\" outputFile=\"" + (dir.Path() / "." / "box.des3").string() +
                  "\" textureDirectory=\"\""),
         "outputFile is its inputFile"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        WriteText(Task(), row.text);
        // The variable is set to the folder that really holds box.des3. If the program expanded
        // it, the input would be found and the expected message would not come. The program is
        // started through env for this, as RunReplacer takes only the arguments and the output.
        EXPECT_EQ(
            TestSupport::RunProcess(
                {"env", "JOVTASKDIR=" + dir.Path().string(), JOV_REPLACER_PROGRAM, "-g", Task().string()}, output),
            1)
            << output;
        EXPECT_NE(output.find(row.message), std::string::npos) << output;
        EXPECT_FALSE(fs::exists(rebuilt));
    }
}
