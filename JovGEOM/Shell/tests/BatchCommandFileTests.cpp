/*
 * Runs XML command files through LoadCommandXML and compares what they leave behind: the result
 * file of a task, the log, the exported drawings and the drawing that stays open. The fixture
 * writes a small drawing, each test composes paths and tasks around it, and the results are read
 * back with XPath expressions or line by line from the log. The fake frame and message boxes show
 * whether the program was asked to quit or would have stopped for a user. Two tests go below that
 * level: one calls InsertDrawingData on a database built in memory, the other checks the parsed
 * form of a command file without running it.
 */
#include <DocumentFixture.h>

#include <Compound/CBddJapaneseStyleRegisterMark.h>
#include <Database/CBdd.h>
#include <Files/DxfReader.h>
#include <Shell/BatchCommandFile.h>
#include <TestSupport/XmlLint.h>
#include <XmlDom/CXmlDocumentWrapper.h>
#include <XmlDom/CXmlNodeWrapper.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace
{
// Every file goes through PathOf, so the command file, its log and the results can be found again
// under plain names.
class BatchCommandTest : public DocumentTest
{
protected:
    void SetUp() override
    {
        WriteDrawing(PathOf("box.des"), 3); // three cut segments of length 10
        // The document starts new and empty; box.des is merely on disk until a task opens it.
        ASSERT_TRUE(doc->OnNewDocument());
    }

    // Runs a command file whose Pathes and Tasks are given; its result.
    bool Run(const std::string& pathes, const std::string& tasks)
    {
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before LoadCommandXML reads it. A second call replaces the first command file.
        std::ofstream(PathOf("job.xml"), std::ios::binary)
            << "<?xml version=\"1.0\"?>\n<Job xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">" << pathes
            << tasks << "</Job>";
        return doc->LoadCommandXML(PathOf("job.xml"));
    }

    // One id-to-file entry; tasks and sub-tasks name the id, not the file.
    std::string PathItem(const std::string& id, const std::string& name) const
    {
        return "<PathItem pathID=\"" + id + "\" path=\"" + PathOf(name) + "\"/>";
    }

    // The log stands beside job.xml under the same base name. A log that does not exist gives an
    // empty vector.
    std::vector<std::string> LogLines() const
    {
        std::ifstream in(PathOf("job.log"));
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    // Results come back as text, so counts are compared with strings such as "5". A failing
    // evaluation is reported with its expression, and the test goes on.
    std::string XPath(const std::string& file, const std::string& expression) const
    {
        const auto result = TestSupport::XmlLintXPath(PathOf(file), expression);
        EXPECT_EQ(result.status, 0) << expression << ": " << result.output;
        return result.output;
    }
};

// The sub-tasks work on one open drawing in order. Sub-task 1 measures before sub-task 2 turns the
// cut lines into creases, which is why the result still shows cut length. The id "in" is listed
// twice to show that its first path is used.
TEST_F(BatchCommandTest, TaskRunsItsSubTasksAndWritesOneResultEach)
{
    const bool ok = Run("<Pathes>" + PathItem("in", "box.des") + PathItem("in", "other.des") +
                            PathItem("out", "result.xml") + PathItem("dxf", "box.dxf") + "</Pathes>",
                        R"(<Tasks quit="true"><Task taskID="T1" inputFileID="in" outputFileID="out">
                             <SubTask xsi:type="subTaskCollectDrawingData" ID="1"/>
                             <SubTask xsi:type="subTaskReplacePenAttribute" ID="2" penFrom="CUT" penTo="CREASE"/>
                             <SubTask xsi:type="subTaskSomethingNew" ID="3"/>
                             <SubTask xsi:type="subTaskExport" ID="4"><Output pathRef="dxf"/></SubTask>
                             <SubTask xsi:type="subTaskExtractTechnicalSheetData" ID="5"/>
                           </Task></Tasks>)");
    EXPECT_TRUE(ok);
    // quit="true" asks the frame to exit exactly once.
    EXPECT_EQ(frame.exits, 1);
    EXPECT_EQ(XPath("result.xml", "string(/XmlForJovalen/Results/TaskRes/@taskID)"), "T1");
    // Five of five: the unknown type of sub-task 3 is answered with SUCCESS as well.
    EXPECT_EQ(XPath("result.xml", "count(//subTaskResult[@status='SUCCESS'])"), "5");
    EXPECT_EQ(XPath("result.xml", "string(//subTaskResult[3]/@subTaskID)"), "3");
    // The time differs on each run, so only its length is compared.
    EXPECT_EQ(XPath("result.xml", "string-length(//subTaskResult[1]/@timeStart)"), "19");
    EXPECT_EQ(XPath("result.xml", "string(//DrawingData/@noModels)"), "1");
    // Three segments of 10 make 30.
    EXPECT_EQ(XPath("result.xml", "string(//ModelData/PenLength[@type='CUT']/@length)"), "30.000");
    // The drawing has cut lines only, so line types without any line are listed too.
    EXPECT_EQ(XPath("result.xml", "count(//ModelData/PenLength)"), "7");
    EXPECT_EQ(XPath("result.xml", "string(//GroupData/@groupId)"), "0");
    EXPECT_EQ(XPath("result.xml", "string(//GroupData/@boundingBox)"), "30.000, 0.000");
    // The model pads each number to eight characters while the group above writes the same box
    // without padding.
    EXPECT_EQ(XPath("result.xml", "string(//ModelData/@boundingBox)"), "  30.000,   0.000");
    EXPECT_EQ(XPath("result.xml", "count(//Field)"), "0") << "no questionnaire, no field";
    EXPECT_TRUE(std::filesystem::exists(PathOf("box.dxf")));
    // The pens were changed in the drawing that stays open.
    CSuperBase* base = doc->GetDatabase();
    // An ASSERT, because the next line reads entity 1.
    ASSERT_EQ(base->GetCount(), 3);
    EXPECT_EQ(base->GetEntityAt(1)->GetLineType(), LineTypes::Crease);

    const auto lines = LogLines();
    // Guards the access to lines[1] below.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines.front(), "Info : Processing file " + PathOf("job.xml"));
    EXPECT_EQ(lines[1], "Info : Successfully opened file " + PathOf("box.des")) << "the first path of an id counts";
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Info : Processing SubTask ID=4 (type = \"subTaskExport\")"),
              lines.end());
    EXPECT_EQ(lines.back(), "Info : Closing...");
}

// Four sub-tasks fail for different reasons, and what the later ones leave behind shows that a
// failure does not end the task.
TEST_F(BatchCommandTest, FailuresAreReportedPerSubTaskAndTheOthersStillRun)
{
    // A directory with the name of the export file makes writing it fail.
    std::filesystem::create_directory(PathOf("taken.dxf"));
    const bool ok = Run("<Pathes>" + PathItem("in", "box.des") + PathItem("out", "result.xml") +
                            PathItem("bad", "taken.dxf") + PathItem("good", "good.dxf") + "</Pathes>",
                        R"(<Tasks quit="True"><Task taskID="T1" inputFileID="in" outputFileID="out">
                             <SubTask xsi:type="subTaskReplacePenAttribute" ID="1" penFrom="CUT" penTo="NOPE"/>
                             <SubTask xsi:type="subTaskExport" ID="2" filter="PEN=6">
                               <Output pathRef="bad"/><Output pathRef="good"/></SubTask>
                             <SubTask xsi:type="subTaskUpdateTechnicalSheetData" ID="3">
                               <Field name="Length" value="Red" readonly="true"/></SubTask>
                             <SubTask xsi:type="subTaskInsertTechnicalSheet" ID="4" technicalSheetPathRef="nowhere"/>
                           </Task></Tasks>)");
    EXPECT_FALSE(ok);
    EXPECT_EQ(frame.exits, 0) << "quit is exactly \"true\"";
    // The export counts as failed although its second output is written, and the field update
    // although its value reaches the mapping.
    EXPECT_EQ(XPath("result.xml", "count(//subTaskResult[@status='FAILED'])"), "4");
    EXPECT_EQ(XPath("result.xml", "string(//subTaskResult[1]/@errorMessage)"), "Unknown line type : NOPE");
    // The writer's message follows as the reason.
    const std::string exportFailure = XPath("result.xml", "string(//subTaskResult[2]/@errorMessage)");
    // rfind with position 0 is a starts-with test: the result is 0 only if the message begins with
    // this text.
    EXPECT_EQ(exportFailure.rfind("Failed to generate file : " + PathOf("taken.dxf") + " : ", 0), 0u) << exportFailure;
    EXPECT_NE(exportFailure.find("for writing"), std::string::npos) << exportFailure;
    // The reference "nowhere" has no PathItem, so the path is empty and nothing follows the equals
    // sign.
    EXPECT_EQ(XPath("result.xml", "string(//subTaskResult[4]/@errorMessage)"), "File not found = ");
    EXPECT_TRUE(std::filesystem::exists(PathOf("good.dxf")));
    EXPECT_EQ(doc->GetDatabase()->GetEntityAt(1)->GetLineType(), LineTypes::Cut) << "an unknown name changes nothing";
    // The filter of the export sub-task does not stay on the drawing.
    EXPECT_EQ(doc->GetDatabase()->GetFilterText(), "");
    // The name "Length" is stored lowered. The ASSERT keeps at() below from throwing when the
    // entry is absent.
    ASSERT_EQ(doc->GetMapping().count("length"), 1u);
    EXPECT_EQ(doc->GetMapping().at("length").value, "Red") << "the batch keeps the value's case";
}

// Four ways to have no drawing: a missing file, a file with unusable content, empty ids and a
// folder. Each task that names an output still gets its result file.
TEST_F(BatchCommandTest, TasksThatCannotOpenTheirDrawingStillAnswer)
{
    std::ofstream(PathOf("broken.des"), std::ios::binary) << "garbage";
    std::filesystem::create_directories(PathOf("folder.des"));
    const bool ok = Run("<Pathes>" + PathItem("missing", "missing.des") + PathItem("broken", "broken.des") +
                            PathItem("folder", "folder.des") + PathItem("r1", "r1.xml") + PathItem("r2", "r2.xml") +
                            PathItem("r3", "r3.xml") + "</Pathes>",
                        R"(<Tasks>
                             <Task taskID="A" inputFileID="missing" outputFileID="r1">
                               <SubTask xsi:type="subTaskCollectDrawingData" ID="1"/></Task>
                             <Task taskID="B" inputFileID="broken" outputFileID="r2"/>
                             <Task taskID="C" inputFileID="" outputFileID=""/>
                             <Task taskID="D" inputFileID="folder" outputFileID="r3">
                               <SubTask xsi:type="subTaskCollectDrawingData" ID="1"/></Task>
                           </Tasks>)");
    EXPECT_FALSE(ok);
    EXPECT_EQ(XPath("r1.xml", "string(//subTaskResult/@status)"), "FAILED");
    EXPECT_EQ(XPath("r1.xml", "string(//subTaskResult/@errorMessage)"),
              "Input file not found : " + PathOf("missing.des"));
    // Task B has no sub-task, yet its result file is written.
    EXPECT_TRUE(std::filesystem::exists(PathOf("r2.xml")));
    // Failures must go to the log and the result file, since a message box would block an
    // unattended run.
    EXPECT_TRUE(boxes.boxes.empty()) << "no box waits for a user during a batch";
    const auto lines = LogLines();
    const auto has = [&](const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    EXPECT_TRUE(has("Error : Failed to open file " + PathOf("broken.des")));
    EXPECT_TRUE(has("Error : The input " + PathOf("folder.des") + " is a folder, not a drawing file"));
    EXPECT_EQ(XPath("r3.xml", "string(//subTaskResult/@errorMessage)"),
              "The input is a folder, not a drawing file : " + PathOf("folder.des"));
    EXPECT_TRUE(has("Warning : Attribute \"inputFileID\" not defined for task C"));
    EXPECT_TRUE(has("Warning : Attribuate \"outputFileID\" not defined for task C"));
    EXPECT_EQ(lines.back(), "Info : Closing...");
}

// The new document of SetUp is saved without any entity. Collecting from it leaves the DrawingData
// element out instead of writing zeros, and that is no failure.
TEST_F(BatchCommandTest, EmptyDrawingGivesNoDrawingDataButSuccess)
{
    doc->OnSaveDocument(PathOf("empty.des"));
    Run("<Pathes>" + PathItem("in", "empty.des") + PathItem("out", "result.xml") + "</Pathes>",
        R"(<Tasks><Task taskID="T" inputFileID="in" outputFileID="out">
             <SubTask xsi:type="subTaskCollectDrawingData" ID="1"/></Task></Tasks>)");
    EXPECT_EQ(XPath("result.xml", "count(//DrawingData)"), "0");
    EXPECT_EQ(XPath("result.xml", "string(//subTaskResult/@status)"), "SUCCESS");
}

// Three stages on the same job.xml: absent, not well formed, and well formed but without Pathes
// and Tasks. The log sizes 1, 2 and 4 also show that each run starts its log anew; appended logs
// would add up.
TEST_F(BatchCommandTest, MissingOrBrokenCommandFileOrElements)
{
    EXPECT_FALSE(doc->LoadCommandXML(PathOf("job.xml")));
    // The comparison covers the whole log: a missing command file gives its opening line and
    // nothing more, not even the closing one.
    EXPECT_EQ(LogLines(), std::vector<std::string>{"Info : Processing file " + PathOf("job.xml")});

    std::ofstream(PathOf("job.xml"), std::ios::binary) << "<Job><Tasks>";
    EXPECT_FALSE(doc->LoadCommandXML(PathOf("job.xml")));
    EXPECT_TRUE(boxes.boxes.empty());
    const auto broken = LogLines();
    ASSERT_EQ(broken.size(), 2u);
    EXPECT_NE(broken[1].find(PathOf("job.xml")), std::string::npos) << "the message goes to the log";

    // Missing elements are logged but do not make the run fail.
    EXPECT_TRUE(Run("", ""));
    const auto lines = LogLines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1], "Error : Element \"Pathes\" not found");
    EXPECT_EQ(lines[2], "Element \"Tasks\" could not be found!");
}

// A task needs a view to work in. Without one the result file still names the reason, and the quit
// request is still obeyed.
TEST_F(BatchCommandTest, WithoutViewTheTaskFailsAndTheBatchEnds)
{
    frame.hasView = false;
    const bool ok = Run("<Pathes>" + PathItem("in", "box.des") + PathItem("out", "result.xml") + "</Pathes>",
                        R"(<Tasks quit="true"><Task taskID="T" inputFileID="in" outputFileID="out">
                             <SubTask xsi:type="subTaskCollectDrawingData" ID="1"/></Task></Tasks>)");
    EXPECT_FALSE(ok);
    EXPECT_EQ(XPath("result.xml", "string(//subTaskResult/@errorMessage)"), "No view");
    EXPECT_EQ(frame.exits, 1) << "an unattended caller is not left waiting";
    EXPECT_EQ(LogLines().back(), "Info : Closing...");
}

// The result of Run is ignored here, as one of the two sub-tasks is meant to fail.
TEST_F(BatchCommandTest, LayoutMarkIsAddedAndAMissingSheetCannotBeRemoved)
{
    Run("<Pathes>" + PathItem("in", "box.des") + PathItem("out", "result.xml") + "</Pathes>",
        R"(<Tasks><Task taskID="T" inputFileID="in" outputFileID="out">
             <SubTask xsi:type="subTaskInsertLayoutFormat" ID="1">
               <Center gap="2" length="10" width="1" diameter="3"/><Corner gap="2" length="8"/><Fold length="5"/>
             </SubTask>
             <SubTask xsi:type="subTaskRemoveTechnicalSheet" ID="2"/></Task></Tasks>)");
    // Three segments of box.des plus the new mark, which is added last and so has key 4.
    EXPECT_EQ(doc->GetDatabase()->GetCount(), 4);
    // The type is taken from a default mark, so its code need not be repeated here.
    EXPECT_EQ(doc->GetDatabase()->GetEntityAt(4)->GetType(), CBddJapaneseStyleRegisterMark().GetType());
    // The fake view records its calls; the added mark must make the view reapply.
    EXPECT_NE(std::find(frame.view.steps.begin(), frame.view.steps.end(), "reapply"), frame.view.steps.end());
    EXPECT_EQ(XPath("result.xml", "string(//subTaskResult[1]/@status)"), "SUCCESS");
    EXPECT_EQ(XPath("result.xml", "string(//subTaskResult[2]/@errorMessage)"), "Failed to remove technical sheet!");
}

// One segment of length 10 and two poses give three positions, the drawn one included. The model
// counts the length for all of them, 3 x 10 = 30, while the group gives it for a single position,
// 10.
TEST_F(BatchCommandTest, DrawingDataCountsEveryPositionOfAGroup)
{
    CSuperBase* base = doc->GetDatabase();
    base->AddEntity(NewSegment(0, 0));
    // Poses are counted by their type code; a bare entity of that code stands in for one.
    for (int i = 0; i < 2; ++i)
        base->AddEntity(new CBdd(16, 0, 1, LineTypes::Cut, 0));
    CXmlDocumentWrapper document;
    // InsertDrawingData writes into a node it is given, so a minimal document supplies a sub-task
    // result without any batch run.
    ASSERT_TRUE(document.LoadFromText("<r><subTaskResult/></r>"));
    CXmlNodeWrapper result(CXmlNodeWrapper(document.GetRootElement()).SelectNode("subTaskResult"));
    ASSERT_TRUE(InsertDrawingData(result));
    const CXmlNodeWrapper data(result.GetChildAt(0));
    EXPECT_EQ(data.GetName(), "DrawingData");
    EXPECT_EQ(data.GetValue("noModels"), "1");
    // No format is set in this drawing, and the zeros are padded to eight characters.
    EXPECT_EQ(data.GetValue("formatWood"), "   0.000,   0.000");
    const CXmlNodeWrapper model(data.SelectNode("ModelData"));
    const CXmlNodeWrapper group(data.SelectNode("GroupData"));
    EXPECT_EQ(model.GetValue("noPositions"), "3");
    EXPECT_EQ(group.GetValue("noPositions"), "3");
    EXPECT_EQ(CXmlNodeWrapper(model.SelectNode("PenLength[@type='CUT']")).GetValue("length"), "30.000");
    EXPECT_EQ(CXmlNodeWrapper(group.SelectNode("PenLength[@type='CUT']")).GetValue("length"), "10.000");
    EXPECT_EQ(model.GetValue("sawingLength"), "30.000");
    EXPECT_EQ(model.GetValue("filetLength"), "30.000");
}

// A DXF of blocks nested three deep gives the results every line of it, on both import routes:
// block OUTER holds a line and an insertion of INNER, which holds a line and one of LEAF. The
// hatch no route reads is named in the log.
TEST_F(BatchCommandTest, DrawingDataOfADxfCountsNestedBlocks)
{
    InstallDxfRoutes();
    const char* cache = std::getenv("XDG_CACHE_HOME");
    // Copied into a string at once, because the setenv below may invalidate the pointer from
    // getenv.
    const std::string savedCache = cache ? cache : "";
    std::filesystem::create_directories(PathOf("cache"));
    ::setenv("XDG_CACHE_HOME", PathOf("cache").c_str(), 1);
    // In DXF a group code and its value stand on alternate lines: 8 is the layer, 10 and 20 the
    // start, 11 and 21 the end. The line runs from the origin along X, so its length is the number
    // passed in.
    auto line = [](double length) {
        return "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n" + std::to_string(length) + "\n21\n0\n";
    };
    auto block = [](const std::string& name, const std::string& body) {
        return "0\nBLOCK\n2\n" + name + "\n10\n0\n20\n0\n" + body + "0\nENDBLK\n";
    };
    // Code 2 names the block and 10 and 20 place it. The Y shift moves the lines without changing
    // their lengths.
    auto insert = [](const std::string& name, int y) {
        return "0\nINSERT\n8\n0\n2\n" + name + "\n10\n0\n20\n" + std::to_string(y) + "\n";
    };
    std::ofstream(PathOf("nested.dxf"), std::ios::binary)
        << "0\nSECTION\n2\nBLOCKS\n" + block("LEAF", line(5)) + block("INNER", line(10) + insert("LEAF", 5)) +
               block("OUTER", line(20) + insert("INNER", 10)) + "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" +
               insert("OUTER", 0) + "0\nHATCH\n8\n0\n0\nENDSEC\n0\nEOF\n";
    for (const int convType : {1, 0})
    {
        // Names the conversion type in failure messages, as both passes run the same checks.
        SCOPED_TRACE(convType);
        profile.WriteProfileInt("Preferences", "DXFConvType", convType);
        ASSERT_TRUE(Run("<Pathes>" + PathItem("in", "nested.dxf") + PathItem("out", "result.xml") + "</Pathes>",
                        R"(<Tasks quit="true"><Task taskID="T1" inputFileID="in" outputFileID="out">
                             <SubTask xsi:type="subTaskCollectDrawingData" ID="1"/>
                           </Task></Tasks>)"));
        // LEAF 5, INNER 10 and OUTER 20 add up to 35; a route that stopped at the first level
        // would give 20.
        EXPECT_EQ(XPath("result.xml", "string(//ModelData/PenLength[@type='CUT']/@length)"), "35.000");
        const auto lines = LogLines();
        // Exactly one warning per run. The second pass overwrites the log, so the warning of the
        // first is not counted again.
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [](const std::string& l) {
                                    return l.rfind("Warning : ", 0) == 0 &&
                                           l.find("not read: 1 HATCH") != std::string::npos;
                                }),
                  1);
    }
    savedCache.empty() ? ::unsetenv("XDG_CACHE_HOME") : ::setenv("XDG_CACHE_HOME", savedCache.c_str(), 1);
}

// Works on the parsed structure alone, without document or frame. The root is called J and xsi is
// bound to "x", which shows that the reader insists neither on the name Job nor on the usual
// namespace.
TEST(BatchCommandReader, ReadsParametersOfEverySubTaskKind)
{
    CXmlDocumentWrapper document;
    ASSERT_TRUE(document.LoadFromText(R"(<J xmlns:xsi="x"><Tasks quit="true"><Task taskID="t">
        <SubTask xsi:type="subTaskInsertLayoutFormat" ID="7">
          <Center gap="1.5" length="2" width="3" diameter="4x"/><Center gap="99"/>
          <Corner gap="5"/><Fold length="-6.25"/></SubTask>
        <SubTask xsi:type="subTaskUpdateTechnicalSheetData">
          <Field name="Width" Value="Big" readonly="TRUE"/><Field name="depth"/></SubTask>
        </Task></Tasks></J>)"));
    BatchCommandFile file;
    ReadBatchCommandDocument(document, file);
    // The text has no Pathes element, and the reader records that instead of failing.
    EXPECT_FALSE(file.hasPathes);
    EXPECT_TRUE(file.quit);
    ASSERT_EQ(file.tasks.size(), 1u);
    ASSERT_EQ(file.tasks[0].subTasks.size(), 2u);
    const BatchSubTask& layout = file.tasks[0].subTasks[0];
    EXPECT_EQ(layout.id, "7");
    // Of two Center elements the first counts, not the one with gap 99.
    EXPECT_FLOAT_EQ(layout.centreGap, 1.5f);
    // "4x" is read as its leading number, 4.
    EXPECT_FLOAT_EQ(layout.centreDiameter, 4.0f);
    EXPECT_FLOAT_EQ(layout.cornerGap, 5.0f);
    // Corner has no length attribute, so the value is 0.
    EXPECT_FLOAT_EQ(layout.cornerLength, 0.0f);
    // Negative numbers are passed on as they are.
    EXPECT_FLOAT_EQ(layout.foldLength, -6.25f);
    const auto& fields = file.tasks[0].subTasks[1].fields;
    ASSERT_EQ(fields.size(), 2u);
    // The name is lowered for matching while the value "Big" keeps its case. "Value" and "TRUE"
    // are accepted in any case.
    EXPECT_EQ(fields[0].first, "width");
    EXPECT_EQ(fields[0].second.value, "Big");
    EXPECT_TRUE(fields[0].second.readOnly);
    // A field without a value attribute is kept, marked as having none, so it can be told from a
    // field with an empty value.
    EXPECT_FALSE(fields[1].second.hasValue);
}
} // namespace
