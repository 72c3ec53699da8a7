/*
 * Pins the XML that the job generator writes for its task types, attribute by attribute. A table
 * pairs a call on the generator with the exact Task element expected from it, and one
 * parameterised test runs over the table. For each row the test registers four paths, adds the
 * single task, saves and validates the job, and compares what xmllint reads back. The path numbers
 * in the calls depend on that registration order: 1 becomes FID-1 and so on. A change to attribute
 * order or number format in the generator shows up here as a text difference.
 */
#include "JobFixture.h"

#include <cctype>
#include <functional>
#include <ostream>

using Jov3DExporter::ExporterJobGenerator;
using Jov3DExporter::U3DView;

namespace
{
// Four paths, FID-1 to FID-4, in this order.
const char* const kPaths[] = {"C:\\Designs\\box.des3", "C:\\Out\\box.out", "C:\\Out\\third", "C:\\Out\\fourth"};

// One row of the table: a label, the call that adds a task, and the text that must come out.
struct TaskCase
{
    const char* name;
    // Returns the number the generator gave the new task. The test expects 1, so a row must add
    // exactly one task to the fresh job.
    std::function<int(ExporterJobGenerator&)> add;
    // The Task element as xmllint prints it.
    const char* expected;
};

// GoogleTest finds this overload through the namespace of TaskCase and uses it to print the
// parameter. Without it, a failure would show the raw bytes of the struct.
void PrintTo(const TaskCase& c, std::ostream* os) { *os << c.name; }

// Takes the button as an int so that a row can pass a number outside the enumeration. Layout(7)
// must be written as UNKNOWN.
PdfPageLayout Layout(int button)
{
    PdfPageLayout layout;
    // None of the expected texts contains this name, so a generator that began to write it would
    // fail the comparison.
    layout.name = "not written";
    layout.pageNumber = 2;
    layout.positionX = 10;
    layout.positionY = -20;
    layout.width = 300;
    layout.height = 200;
    layout.buttonPosition = static_cast<PdfPageLayout::EButtonPosition>(button);
    layout.showToolBar = true;
    return layout;
}

// Two views chosen for their number formats. The second starts as a copy of the first and then
// replaces every field set there, so a value carried over from one view to the next would be
// noticed.
std::vector<U3DView> TwoViews()
{
    U3DView first;
    first.name = "View_Step1";
    // Nine numbers of an identity rotation followed by three of an offset. They are written in
    // this order with two decimals, so the last one reads -500.00.
    first.matrix = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, -500};
    first.centerOfOrbit = 1000;
    first.lightingScheme = "Hard";
    first.backgroundColor = {1, 1, 1};
    U3DView second = first;
    second.name = "View_Step2";
    // 0.125 lies exactly between 0.12 and 0.13, and the expected text has 0.12. Another way of
    // rounding would change all twelve numbers.
    second.matrix.fill(0.125f);
    // The orbit distance is written with six significant digits, not fixed decimals: 1000 stays
    // 1000, while 1234567 becomes 1.23457e+06.
    second.centerOfOrbit = 1234567;
    second.lightingScheme = "Night";
    second.backgroundColor = {0, 0.5f, 0.25f};
    return {first, second};
}

// Camera vectors shared by the PDF 3D rows. They differ from one another, so two swapped arguments
// would change the text.
const ExporterJobGenerator::Vector3 kEye{0, 0, -1000}, kLook{0, 0, 1}, kUp{0, 1, 0}, kCentre{1.5f, 0, 0};

// A macro and not a constant, because the expected texts are joined from adjacent string literals
// at compile time. It stands for an empty dependency list and path 1 as a design that is kept
// after use.
#define DESIGN_IN                                                                                                      \
    "<Dependencies/><Inputs><PathRef pathID=\"FID-1\" role=\"input des3\" deleteAfterUsing=\"false\"/></Inputs>"
// The role has to be a string literal for the same joining to work. Outputs carry no
// deleteAfterUsing attribute, unlike most inputs.
#define OUT(role) "<Outputs><PathRef pathID=\"FID-2\" role=\"" role "\"/></Outputs>"

// In the rows with a step argument, -1 means not frozen and leaves freezedAtStep out, while 0 is a
// real step and is written. The FBX format follows the same rule: -1 leaves the attribute out and
// 0 gives format="0". Plain numbers such as durations lose trailing zeros, so 15.0f reads 15, but
// colours and vectors keep two decimals.
const TaskCase kCases[] = {
    {"PDF 3D, not frozen, no near and far",
     [](ExporterJobGenerator& g) {
         // Arguments start with path 1, assembly 7 and path 2. The near and far values 10 and 5000
         // are passed although the flag before them is false, which shows that the flag decides
         // and that nearFarPlane is then left out.
         return g.AddTaskDes3ToPdf3d(1, 7, 2, -1, 15.0f, 1024, {1, 1, 1, 0.5f, 0.5f, 0.5f}, false, {10, 5000}, kEye,
                                     kLook, kUp, kCentre, "Day");
     },
     "<Task xsi:type=\"Task_DES3_TO_PDF3D\" id=\"TID-1\" assemblyId=\"7\" duration=\"15\" "
     "bgColor=\"1.00 1.00 1.00 0.50 0.50 0.50\" camPosition=\"0.00 0.00 -1000.00\" camLookDir=\"0.00 0.00 1.00\" "
     "camUpDir=\"0.00 1.00 0.00\" centerRotation=\"1.50 0.00 0.00\" lightingScheme=\"Day\">" DESIGN_IN OUT(
         "output pdf3d") "<Parameters><Textures size=\"1024\"/></Parameters></Task>"},
    {"PDF 3D, frozen at step 0, near and far",
     [](ExporterJobGenerator& g) {
         // The counterpart of the row above: step 0 must appear as freezedAtStep="0" and the flag
         // now brings out nearFarPlane. A test for a step greater than zero in the generator would
         // fail here.
         return g.AddTaskDes3ToPdf3d(1, 7, 2, 0, 2.5f, 512, {0, 0, 0, 1, 1, 1}, true, {10, 5000}, kEye, kLook, kUp,
                                     kCentre, "CAD");
     },
     "<Task xsi:type=\"Task_DES3_TO_PDF3D\" id=\"TID-1\" assemblyId=\"7\" freezedAtStep=\"0\" duration=\"2.5\" "
     "bgColor=\"0.00 0.00 0.00 1.00 1.00 1.00\" nearFarPlane=\"10.00 5000.00\" camPosition=\"0.00 0.00 -1000.00\" "
     "camLookDir=\"0.00 0.00 1.00\" camUpDir=\"0.00 1.00 0.00\" centerRotation=\"1.50 0.00 0.00\" "
     "lightingScheme=\"CAD\">" DESIGN_IN OUT(
         "output pdf3d") "<Parameters><Textures size=\"512\"/></Parameters></Task>"},
    {"U3D", [](ExporterJobGenerator& g) { return g.AddTaskDes3ToU3d(1, 7, 2, 3, 0.25f, 2048); },
     "<Task xsi:type=\"Task_DES3_TO_U3D\" id=\"TID-1\" assemblyId=\"7\" freezedAtStep=\"3\" "
     "duration=\"0.25\">" DESIGN_IN OUT("output u3d") "<Parameters><Textures size=\"2048\"/></Parameters></Task>"},
    {"U3D into PDF, no views, no near and far, button outside 0 to 3",
     [](ExporterJobGenerator& g) {
         // The true after path 1 makes the U3D file deleted after use; the template in path 2 is
         // written as kept. The planes 1 and 2 are dropped because their flag is false, and the
         // empty view list still leaves an empty ViewNodes element.
         return g.AddTaskU3dToPdf(1, true, 2, 3, false, false, 1, 2, Layout(7), "a comment", {}, true, false, false);
     },
     "<Task xsi:type=\"Task_U3D_TO_PDF\" id=\"TID-1\"><Dependencies/><Inputs>"
     "<PathRef pathID=\"FID-1\" role=\"u3d\" deleteAfterUsing=\"true\"/>"
     "<PathRef pathID=\"FID-2\" role=\"pdf template\" deleteAfterUsing=\"false\"/></Inputs>"
     "<Outputs><PathRef pathID=\"FID-3\" role=\"output pdf\"/></Outputs>"
     "<pdfAnnotation freezed=\"false\" comment=\"a comment\" autoplay=\"true\" continuous=\"false\" "
     "autorotate=\"false\">"
     "<ViewNodes/><PageLayout pageNumber=\"2\" position=\"10 -20\" dimensions=\"300 200\" buttonPositions=\"UNKNOWN\" "
     "showToolBar=\"true\"/></pdfAnnotation></Task>"},
    {"U3D into PDF, two views, near and far",
     [](ExporterJobGenerator& g) {
         // Flips the flags of the row above, so an attribute wired to the wrong argument would
         // differ in one of the two. The empty comment is still written as comment="", and the
         // planes 0.5 and 20000 appear without padding.
         return g.AddTaskU3dToPdf(1, false, 2, 3, true, true, 0.5f, 20000, Layout(PdfPageLayout::LEFT), "", TwoViews(),
                                  false, true, true);
     },
     "<Task xsi:type=\"Task_U3D_TO_PDF\" id=\"TID-1\"><Dependencies/><Inputs>"
     "<PathRef pathID=\"FID-1\" role=\"u3d\" deleteAfterUsing=\"false\"/>"
     "<PathRef pathID=\"FID-2\" role=\"pdf template\" deleteAfterUsing=\"false\"/></Inputs>"
     "<Outputs><PathRef pathID=\"FID-3\" role=\"output pdf\"/></Outputs>"
     "<pdfAnnotation freezed=\"true\" distanceNearPlane=\"0.5\" distanceFarPlane=\"20000\" comment=\"\" "
     "autoplay=\"false\" "
     "continuous=\"true\" autorotate=\"true\"><ViewNodes>"
     "<ViewNode name=\"View_Step1\" matrix=\"1.00 0.00 0.00 0.00 1.00 0.00 0.00 0.00 1.00 0.00 0.00 -500.00\" "
     "CO=\"1000\" "
     "lightingScheme=\"Hard\" backgroundColor=\"1.00 1.00 1.00\"/>"
     "<ViewNode name=\"View_Step2\" matrix=\"0.12 0.12 0.12 0.12 0.12 0.12 0.12 0.12 0.12 0.12 0.12 0.12\" "
     "CO=\"1.23457e+06\" lightingScheme=\"Night\" backgroundColor=\"0.00 0.50 0.25\"/></ViewNodes>"
     "<PageLayout pageNumber=\"2\" position=\"10 -20\" dimensions=\"300 200\" buttonPositions=\"LEFT\" "
     "showToolBar=\"true\"/></pdfAnnotation></Task>"},
    {"COLLADA",
     [](ExporterJobGenerator& g) { return g.AddTaskDes3ToCollada(1, 7, 2, -1, 1.0, true, false, 2048, 90, "jpg"); },
     "<Task xsi:type=\"Task_DES3_TO_COLLADA\" id=\"TID-1\" assemblyId=\"7\" defaultTime=\"1\" forAssimp=\"true\" "
     "forC4D=\"false\">" DESIGN_IN OUT(
         "output dae") "<TextureParameters textureSize=\"2048\" textureQuality=\"90\" textureFormat=\"jpg\"/></Task>"},
    {"FBX, not frozen, default format",
     [](ExporterJobGenerator& g) { return g.AddTaskDes3ToFbx(1, 7, 2, -1, 0.5, 1024, -1); },
     "<Task xsi:type=\"Task_DES3_TO_FBX\" id=\"TID-1\" assemblyId=\"7\" defaultTime=\"0.5\">" DESIGN_IN OUT(
         "output fbx") "<TextureParameters textureSize=\"1024\" textureQuality=\"100\" textureFormat=\"png\"/></Task>"},
    {"FBX, frozen at step 0, format 0",
     [](ExporterJobGenerator& g) { return g.AddTaskDes3ToFbx(1, 7, 2, 0, 0.5, 1024, 0); },
     "<Task xsi:type=\"Task_DES3_TO_FBX\" id=\"TID-1\" assemblyId=\"7\" defaultTime=\"0.5\" freezedAtStep=\"0\" "
     "format=\"0\">" DESIGN_IN OUT(
         "output fbx") "<TextureParameters textureSize=\"1024\" textureQuality=\"100\" textureFormat=\"png\"/></Task>"},
    {"OBJ", [](ExporterJobGenerator& g) { return g.AddTaskDes3ToObj(1, 7, 2, 4, 0.0, 4096); },
     "<Task xsi:type=\"Task_DES3_TO_OBJ\" id=\"TID-1\" assemblyId=\"7\" defaultTime=\"0\" "
     "freezedAtStep=\"4\">" DESIGN_IN OUT(
         "output obj") "<TextureParameters textureSize=\"4096\" textureQuality=\"100\" textureFormat=\"png\"/></Task>"},
    {"STL", [](ExporterJobGenerator& g) { return g.AddTaskDes3ToStl(1, 7, 2, -1, 1.0); },
     "<Task xsi:type=\"Task_DES3_TO_STL\" id=\"TID-1\" assemblyId=\"7\" defaultTime=\"1\">" DESIGN_IN OUT(
         "output stl") "</Task>"},
    {"ZAE", [](ExporterJobGenerator& g) { return g.AddTaskColladaToZae(1, true, 2); },
     "<Task xsi:type=\"Task_COLLADA_TO_ZAE\" id=\"TID-1\"><Dependencies/><Inputs>"
     "<PathRef pathID=\"FID-1\" role=\"input dae\" deleteAfterUsing=\"true\"/></Inputs>" OUT("output zae") "</Task>"},
    {"ZIP", [](ExporterJobGenerator& g) { return g.AddTaskFbxToZip(1, false, 2); },
     "<Task xsi:type=\"Task_FBX_TO_ZIP\" id=\"TID-1\"><Dependencies/><Inputs>"
     "<PathRef pathID=\"FID-1\" role=\"input fbx\" deleteAfterUsing=\"false\"/></Inputs>" OUT("output zip") "</Task>"},
    {"Augment upload, the ZAE first",
     [](ExporterJobGenerator& g) {
         // Dimensions are written with one decimal, so 50.26 becomes 50.3 and 100 becomes 100.0.
         // The order of arguments is not the order of attributes: the web link comes late in the
         // call but ahead of the model name in the element. Each of the two input files has its
         // own flag for deletion.
         return g.AddTaskZaeToAugment(1, true, 2, false, {100, 50.26, 20}, "user", "pw", "Box", "A box", "box;carton",
                                      "SKU-1", "https://example.org/m", true);
     },
     "<Task xsi:type=\"Task_ZAE_TO_AUGMENT\" id=\"TID-1\"><Dependencies/><Inputs>"
     "<PathRef pathID=\"FID-1\" role=\"input zae\" deleteAfterUsing=\"true\"/>"
     "<PathRef pathID=\"FID-2\" role=\"thumbnail\" deleteAfterUsing=\"false\"/></Inputs>"
     "<augmentParameters userID=\"user\" userPassword=\"pw\" webLink=\"https://example.org/m\" modelName=\"Box\" "
     "modelDescription=\"A box\" modelKeywords=\"box;carton\" modelProductSKU=\"SKU-1\" modelDimensions=\"100.0 50.3 "
     "20.0\" "
     "modelUnit=\"mm\" modelOpenWebPage=\"true\"/></Task>"},
    {"Sketchfab upload",
     [](ExporterJobGenerator& g) { return g.AddTaskZipToSketchfab(1, true, "tok", "Box", "A box", "box", false); },
     "<Task xsi:type=\"Task_ZIP_TO_SKETCHFAB\" id=\"TID-1\"><Dependencies/><Inputs>"
     "<PathRef pathID=\"FID-1\" role=\"input zip\" deleteAfterUsing=\"true\"/></Inputs>"
     "<sketchfabParameters token=\"tok\" modelName=\"Box\" modelDescription=\"A box\" modelKeywords=\"box\" "
     "modelOpenWebPage=\"false\"/></Task>"},
    {"Klee3D upload", [](ExporterJobGenerator& g) { return g.AddTaskZipToKlee3d(1, false, "me", "secret"); },
     "<Task xsi:type=\"Task_ZIP_TO_KLEE3D\" id=\"TID-1\"><Dependencies/><Inputs>"
     "<PathRef pathID=\"FID-1\" role=\"input zip\" deleteAfterUsing=\"false\"/></Inputs>"
     "<Klee3dParameters login=\"me\" password=\"secret\"/></Task>"},
    {"extract textures", [](ExporterJobGenerator& g) { return g.AddTaskDes3ExtractTextures(1, 2, "png"); },
     "<Task xsi:type=\"Task_DES3_EXTRACTTEXTURES\" id=\"TID-1\" imageFormat=\"png\">" DESIGN_IN OUT(
         "output xml") "</Task>"},
    {"replace textures", [](ExporterJobGenerator& g) { return g.AddTaskDes3ReplaceTextures(1, 2); },
     "<Task xsi:type=\"Task_DES3_REPLACETEXTURES\" id=\"TID-1\"><Dependencies/><Inputs>"
     "<PathRef pathID=\"FID-1\" role=\"input xml\" deleteAfterUsing=\"false\"/></Inputs>" OUT("output des3") "</Task>"},
    {"open PDF", [](ExporterJobGenerator& g) { return g.AddTaskOpenPdfAdobeReader(1); },
     "<Task xsi:type=\"Task_OPEN_PDF_ADOBEREADER\" id=\"TID-1\"><Dependencies/><Inputs>"
     "<PathRef pathID=\"FID-1\" role=\"input pdf\"/></Inputs></Task>"},
    {"open COLLADA", [](ExporterJobGenerator& g) { return g.AddTaskOpenColladaChrome(1); },
     "<Task xsi:type=\"Task_OPEN_COLLADA_CHROME\" id=\"TID-1\"><Dependencies/><Inputs>"
     "<PathRef pathID=\"FID-1\" role=\"input dae\"/></Inputs></Task>"},
    {"open with the associated program", [](ExporterJobGenerator& g) { return g.AddTaskOpenShellExecute(1); },
     "<Task xsi:type=\"Task_OPEN_SHELLEXECUTE\" id=\"TID-1\"><Dependencies/><Inputs>"
     "<PathRef pathID=\"FID-1\" role=\"input file\"/></Inputs></Task>"},
};

#undef DESIGN_IN
#undef OUT

// JobFixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface. TestWithParam would bring in a second Test base.
class TaskVocabulary : public JobFixture, public ::testing::WithParamInterface<TaskCase>
{
};
} // namespace

// Each task type's element, attributes in order, as the runner reads it; every job is valid
// against our schema.
TEST_P(TaskVocabulary, TaskIsWrittenAsTheRunnerReadsIt)
{
    const TaskCase& c = GetParam();
    job.Initialize();
    for (const char* path : kPaths)
        job.AddPath(nsPath::CPath::FromStoredText(path), true);
    // The task is added after the paths, because its arguments are path numbers that must already
    // exist when the job is validated.
    EXPECT_EQ(c.add(job), 1);
    // An assertion that fails inside this helper ends the helper and not the test, so the
    // comparison below still runs and reports what it finds.
    SaveValid(job);
    // The job holds a single task, so the location matches one element, and its whole text is
    // compared, children included.
    EXPECT_EQ(Read("Job/Tasks/Task"), c.expected);
}

// GoogleTest accepts letters, digits and underscores in parameter names and wants them unique.
// Labels are therefore stripped: "U3D into PDF, two views, near and far" becomes
// U3DintoPDFtwoviewsnearandfar. Two labels that differ just in spaces or punctuation would clash.
INSTANTIATE_TEST_SUITE_P(EveryType, TaskVocabulary, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<TaskCase>& info) {
                             std::string name;
                             // The cast matters because isalnum is undefined for negative values,
                             // which a plain char can hold.
                             for (const char* c = info.param.name; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c)))
                                     name += *c;
                             return name;
                         });
