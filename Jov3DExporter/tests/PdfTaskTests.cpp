// The runner's PDF tasks on the sample carton: the PDF converter beside it, and the U3D file
// written by the runner then placed as a 3D annotation on a page of a template made here.
#include "RunnerFixture.h"

#include <TestSupport/PdfObjects.h>

#include <QJsonArray>
#include <QJsonObject>

#include <cstdio>

namespace
{
// A valid PDF of pages with the given media boxes, cross-reference offsets computed.
std::string PagesDocument(const std::vector<std::string>& mediaBoxes)
{
    // Entry i becomes object i + 1: the catalog is 1, the page tree 2 and the pages start at 3.
    // The references 1 0 R and 2 0 R below are written out by hand, so this order must stay.
    std::vector<std::string> objects;
    std::string kids;
    // For two boxes this gives "3 0 R 4 0 R ", the numbers the page objects get when they are
    // appended after the catalog and the page tree.
    for (std::size_t i = 0; i < mediaBoxes.size(); ++i)
        kids += std::to_string(3 + i) + " 0 R ";
    objects.push_back("<< /Type /Catalog /Pages 2 0 R >>");
    objects.push_back("<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(mediaBoxes.size()) + " >>");
    for (const std::string& box : mediaBoxes)
        objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [" + box + "] >>");
    std::string pdf = "%PDF-1.4\n";
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i < objects.size(); ++i)
    {
        // The offset must be taken before the object's text is added, since it points at the
        // object number. The header is 9 bytes long, so object 1 gets offset 9.
        offsets.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    // Taken before the table is appended, because startxref must give the position of the word
    // xref itself.
    const std::size_t xref = pdf.size();
    // The table has one entry more than there are objects: entry 0, the head of the free list. Two
    // pages make four objects and a size of 5, which the trailer repeats.
    pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (std::size_t offset : offsets)
    {
        char line[32];
        // A cross-reference entry must be exactly 20 bytes, hence the zero padding and the space
        // before the newline. Offset 9 becomes 0000000009 00000 n, and the buffer of 32 has room
        // for the terminator.
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
        pdf += line;
    }
    pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}

// Adds the inputs of the PDF tasks to the runner's fixture: a copy of the sample design and a
// two-page template.
struct PdfTasks : RunnerFixture
{
    // The base class has already made the temporary folder and the job, so the files can be placed
    // here. The design is copied because jobs may delete their inputs, and the copy keeps the
    // source tree out of reach.
    PdfTasks()
    {
        design = dir.Path() / "carton.des3";
        fs::copy_file(fs::path(JOV_SOURCE_DIR) / "samples" / "carton.des3", design);
        pdfTemplate = dir.Path() / "template.pdf";
        // The pages differ in size so that a test can tell which of them got the annotation.
        WriteAll(pdfTemplate, PagesDocument({"0 0 595 842", "0 0 400 300"}));
    }

    // The U3D file of the design, then the annotation on page of the template.
    int AddU3dChain(int page, const std::vector<Jov3DExporter::U3DView>& views, const fs::path& pdf)
    {
        const int in = job.AddPath(Stored(design), true);
        const int u3d = job.AddPath(Stored(dir.Path() / "carton.u3d"), true);
        const int tmpl = job.AddPath(Stored(pdfTemplate), true);
        const int out = job.AddPath(Stored(pdf), true);
        // Added before the task that depends on it, as the runner refuses a dependency that names
        // no earlier task.
        const int written = job.AddTaskDes3ToU3d(in, 0, u3d, -1, 15.0f, 512);
        PdfPageLayout layout;
        // Pages count from 0, so 1 means the second page of the template.
        layout.pageNumber = page;
        // Position and size become the corners of the annotation's rectangle: 50 + 300 and 60 +
        // 200 give 50, 60, 350, 260.
        layout.positionX = 50;
        layout.positionY = 60;
        layout.width = 300;
        layout.height = 200;
        layout.showToolBar = true;
        const int placed = job.AddTaskU3dToPdf(u3d, true, tmpl, out, false, true, 20.0f, 400.0f, layout,
                                               "Carton, folded", views, true, true, false);
        // The second task reads the U3D file that the first one writes, so it must wait for it.
        job.AddDependency(placed, written);
        return placed;
    }

    fs::path design;
    fs::path pdfTemplate;
};
} // namespace

// Checks the converter's path from design to PDF, with no template involved.
TEST_F(PdfTasks, TheConverterTaskWritesTheDocument)
{
    const fs::path pdf = dir.Path() / "carton.3d.pdf";
    job.Initialize();
    const int in = job.AddPath(Stored(design), true);
    const int out = job.AddPath(Stored(pdf), true);
    // The design's assembly 0 (an id it lacks fails the task: no other assembly stands in).
    job.AddTaskDes3ToPdf3d(in, 0u, out, -1, 15.0f, 512, {1, 1, 1, 0, 0, 0}, true, {20, 400}, {0, 0, -1000}, {0, 0, 1},
                           {0, 1, 0}, {0, 0, 0}, "Headlamp");
    // The runner is a separate process that reads the job from disk, so nothing added above
    // reaches it until the job is saved.
    ASSERT_TRUE(job.Save());
    std::string log;
    ASSERT_EQ(Run(JOV_EXPORTER_PROGRAM, log), 0) << log;
    EXPECT_EQ(Statuses(), (std::vector<std::string>{"SUCCESS"})) << ReadAll(ResultsPath());
    const TestSupport::PdfObjects objects = TestSupport::ReadPdfObjects(pdf.string());
    // Stops here with the reader's report when the PDF cannot be read; the checks below would have
    // nothing to work on.
    ASSERT_TRUE(objects.Read()) << objects.report;
    const std::vector<QString> pages = objects.Pages();
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_EQ(objects.Annotations3D(pages[0]).size(), 1u);
    // The opener is a task of its own: the converter opened nothing.
    EXPECT_FALSE(fs::exists(dir.Path() / "opened.txt"));
}

// The converter's task takes an unknown scheme as the U3D task does: CAD, with a warning that
// names it in the results and in the converter's output.
TEST_F(PdfTasks, TheConverterTaskTakesAnUnknownLightingSchemeAsCadAndSaysSo)
{
    const fs::path pdf = dir.Path() / "carton.3d.pdf";
    job.Initialize();
    // C++ leaves open which of the two nested AddPath calls runs first, so the path ids may come
    // out either way round. Each id goes straight into its own argument, so this does no harm.
    job.AddTaskDes3ToPdf3d(job.AddPath(Stored(design), true), 0u, job.AddPath(Stored(pdf), true), -1, 15.0f, 512,
                           {1, 1, 1, 0, 0, 0}, false, {20, 400}, {0, 0, -1000}, {0, 0, 1}, {0, 1, 0}, {0, 0, 0},
                           "Sunset");
    ASSERT_TRUE(job.Save());
    std::string log;
    // A warning does not count as a failure: the exit code stays 0.
    ASSERT_EQ(Run(JOV_EXPORTER_PROGRAM, log), 0) << log;
    EXPECT_EQ(Statuses(), (std::vector<std::string>{"WARNING"})) << ReadAll(ResultsPath());
    // Both places must carry the same text; the converter's output puts "Warning: " in front of
    // it.
    const std::string warning = "the lighting scheme \"Sunset\" is unknown and taken as CAD";
    EXPECT_NE(Column("message")[0].find(warning), std::string::npos) << ReadAll(ResultsPath());
    EXPECT_NE(log.find("Warning: " + warning), std::string::npos) << log;
    const TestSupport::PdfObjects objects = TestSupport::ReadPdfObjects(pdf.string(), (dir.Path() / "s").string());
    ASSERT_TRUE(objects.Read()) << objects.report;
    const std::vector<QString> annotations = objects.Annotations3D(objects.Pages()[0]);
    ASSERT_EQ(annotations.size(), 1u);
    // Follows the annotation's /3DD reference to the 3D stream, whose /VA array holds the views.
    // The first view's /LS entry then names the lighting scheme that was really written.
    const QJsonObject stream = objects.Dictionary(objects.Dictionary(annotations[0]).value("/3DD").toString());
    const QJsonArray views = objects.Resolved(stream.value("/VA")).toArray();
    ASSERT_FALSE(views.isEmpty());
    EXPECT_EQ(objects.Resolved(views.at(0)).toObject().value("/LS").toObject().value("/Subtype").toString(), "/CAD");
}

// Runs the two-task chain with two views and follows every setting of the job into the finished
// PDF.
TEST_F(PdfTasks, U3dThenPdfPlacesTheAnnotationOnTheNamedPageOnly)
{
    const fs::path pdf = dir.Path() / "placed.pdf";
    Jov3DExporter::U3DView front;
    front.name = "Front";
    front.lightingScheme = "Day";
    // Three axes of the camera, then its position. It stands at 10, 20, 500 and looks along 0, 0,
    // -1, so an orbit distance of 480 puts the centre of orbit at 10, 20, 20.
    front.matrix = {1, 0, 0, 0, -1, 0, 0, 0, -1, 10, 20, 500};
    front.backgroundColor = {0.25f, 0.5f, 1.0f};
    front.centerOfOrbit = 480.0f;
    // A copy that differs in name and scheme alone, so the warning can come from nothing but the
    // scheme.
    Jov3DExporter::U3DView side = front;
    side.name = "Side";
    side.lightingScheme = "no such scheme";
    job.Initialize();
    AddU3dChain(1, {front, side}, pdf);
    ASSERT_TRUE(job.Save());
    std::string log;
    ASSERT_EQ(Run(JOV_EXPORTER_PROGRAM, log), 0) << log;
    // The view's unknown scheme is CAD, and the results say so.
    EXPECT_EQ(Statuses(), (std::vector<std::string>{"SUCCESS", "WARNING"})) << ReadAll(ResultsPath());
    EXPECT_NE(
        Column("message")[1].find("view Side: the lighting scheme \"no such scheme\" is unknown and taken as CAD"),
        std::string::npos)
        << ReadAll(ResultsPath());
    // The job let the U3D file go once it was placed.
    EXPECT_FALSE(fs::exists(dir.Path() / "carton.u3d"));

    std::string check;
    // qpdf also returns non-zero for mere warnings, so the file must pass without any.
    EXPECT_EQ(TestSupport::RunProcess({"qpdf", "--check", pdf.string()}, check), 0) << check;
    const TestSupport::PdfObjects before = TestSupport::ReadPdfObjects(pdfTemplate.string());
    const TestSupport::PdfObjects after = TestSupport::ReadPdfObjects(pdf.string(), (dir.Path() / "s").string());
    ASSERT_TRUE(after.Read()) << after.report;
    const std::vector<QString> pages = after.Pages();
    ASSERT_EQ(pages.size(), 2u);
    // References stay as text in these dictionaries, so the untouched page must keep its entries
    // and also the object number of its parent.
    EXPECT_EQ(after.Dictionary(pages[0]), before.Dictionary(before.Pages()[0]));
    EXPECT_TRUE(after.Annotations3D(pages[0]).empty());
    const std::vector<QString> annotations = after.Annotations3D(pages[1]);
    ASSERT_EQ(annotations.size(), 1u);
    const QJsonObject annotation = after.Dictionary(annotations[0]);
    EXPECT_EQ(TestSupport::PdfNumbers(annotation.value("/Rect")), (std::vector<double>{50, 60, 350, 260}));
    // The annotation must point back to the page that lists it.
    EXPECT_EQ(annotation.value("/P").toString(), pages[1]);
    // The template's second page, still in its own size; the rectangle above fits inside it.
    EXPECT_EQ(TestSupport::PdfNumbers(after.Dictionary(pages[1]).value("/MediaBox")),
              (std::vector<double>{0, 0, 400, 300}));
    // With /PV the 3D view starts as soon as the page is visible, without a click.
    EXPECT_EQ(annotation.value("/3DA").toObject().value("/A").toString(), "/PV");
    EXPECT_TRUE(annotation.value("/3DA").toObject().value("/TB").toBool());
    // Searches instead of comparing, because the reader puts a u: in front of text strings, as the
    // view names below show.
    EXPECT_TRUE(annotation.value("/Contents").toString().contains("Carton, folded"))
        << annotation.value("/Contents").toString().toStdString();

    // Kept as text, because the object number in it also names the extracted stream file.
    const QString streamRef = annotation.value("/3DD").toString();
    const QJsonObject stream = after.Dictionary(streamRef);
    EXPECT_EQ(stream.value("/Subtype").toString(), "/U3D");
    // The first view of the job becomes the default view, referred to by its /XN name.
    EXPECT_EQ(stream.value("/DV").toString(), "u:Front");
    const QJsonArray views = after.Resolved(stream.value("/VA")).toArray();
    ASSERT_EQ(views.size(), 2);
    const QJsonObject first = after.Resolved(views.at(0)).toObject();
    const QJsonObject second = after.Resolved(views.at(1)).toObject();
    EXPECT_EQ(first.value("/XN").toString(), "u:Front");
    EXPECT_EQ(second.value("/XN").toString(), "u:Side");
    EXPECT_EQ(TestSupport::PdfNumbers(first.value("/C2W")),
              (std::vector<double>{1, 0, 0, 0, -1, 0, 0, 0, -1, 10, 20, 500}));
    EXPECT_DOUBLE_EQ(first.value("/CO").toDouble(), 480.0);
    EXPECT_EQ(first.value("/LS").toObject().value("/Subtype").toString(), "/Day");
    EXPECT_EQ(second.value("/LS").toObject().value("/Subtype").toString(), "/CAD");
    // These fractions are exact in binary, so they come through float and decimal text unchanged
    // and can be compared for equality.
    EXPECT_EQ(TestSupport::PdfNumbers(first.value("/BG").toObject().value("/C")), (std::vector<double>{0.25, 0.5, 1}));
    // /XNF means that the view states its clipping distances itself instead of leaving them to the
    // viewer.
    EXPECT_EQ(first.value("/P").toObject().value("/CS").toString(), "/XNF");

    // The stream is the U3D file the first task wrote, read back whole.
    std::string decoded;
    // The reader saved each stream under the prefix s given above and its object number. From a
    // reference such as 12 0 R, section takes the 12, which gives the file s-12.
    EXPECT_EQ(
        TestSupport::RunProcess({TestSupport::Python3(), JOV_SOURCE_DIR "/Platform/U3D/tests/data/u3d_decode.py",
                                 "scene", (dir.Path() / ("s-" + streamRef.section(' ', 0, 0).toStdString())).string()},
                                decoded),
        0)
        << decoded;
    // The newline in front ties the match to the start of a line, so the word inside other output
    // does not count.
    EXPECT_NE(decoded.find("\nkey "), std::string::npos);
}

// The template has pages 0 and 1, so 2 is the first number out of range, and the case that a count
// from 1 would wrongly accept.
TEST_F(PdfTasks, APageBeyondTheTemplateFailsAndWritesNothing)
{
    const fs::path pdf = dir.Path() / "placed.pdf";
    job.Initialize();
    AddU3dChain(2, {}, pdf);
    ASSERT_TRUE(job.Save());
    std::string log;
    EXPECT_NE(Run(JOV_EXPORTER_PROGRAM, log), 0) << log;
    // The failure belongs to the second task alone; the U3D file was written before the page
    // number mattered.
    EXPECT_EQ(Statuses(), (std::vector<std::string>{"SUCCESS", "FAILED"})) << ReadAll(ResultsPath());
    EXPECT_NE(Column("message")[1].find("no page 2"), std::string::npos) << ReadAll(ResultsPath());
    EXPECT_FALSE(fs::exists(pdf));
    // A failed task keeps its inputs.
    EXPECT_TRUE(fs::exists(dir.Path() / "carton.u3d"));
}

// A U3D file that cannot be written fails its task with the path and the system's reason.
TEST_F(PdfTasks, AU3dFileThatCannotBeWrittenSaysWhereAndWhy)
{
    // The folder is never created, so opening the file for writing must fail.
    const fs::path u3d = dir.Path() / "no-such-folder" / "carton.u3d";
    job.Initialize();
    job.AddTaskDes3ToU3d(job.AddPath(Stored(design), true), 0, job.AddPath(Stored(u3d), true), -1, 15.0f, 512);
    ASSERT_TRUE(job.Save());
    std::string log;
    EXPECT_NE(Run(JOV_EXPORTER_PROGRAM, log), 0) << log;
    EXPECT_EQ(Statuses(), (std::vector<std::string>{"FAILED"})) << ReadAll(ResultsPath());
    const std::string message = Column("message")[0];
    // Looks for the full path, the call that failed and the system's text for a missing file or
    // folder, all in one piece.
    EXPECT_NE(message.find("cannot write " + u3d.string() + ": open: No such file or directory"), std::string::npos)
        << message;
    EXPECT_FALSE(fs::exists(u3d));
}
