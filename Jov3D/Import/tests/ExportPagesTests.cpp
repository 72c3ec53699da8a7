// The export dialog's own format pages: each page's job run by the real job runner and its
// converters on the sample carton, and the values the pages put into their jobs.
#include "DialogSuite.h"
#include "Jov3DTestSupport.h"

#include <Jov3DImport/DlgExport.h>
#include <Jov3DImport/DlgExportPages.h>

#include <Jov3DExporterJobWidgets/CConsoleView.h>

#include <Jov3DWidgets/ColorButton.h>

#include <Jov3DToPDF3D/DesignScene.h>
#include <Jov3DToPDF3D/PosterImage.h>

#include <SampleCarton/CartonSample.h>

#include <JovFactory/JovAssembly.h>
#include <JovFactory/JovFactory.h>

#include <TestSupport/ScopedTempDir.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace
{
namespace fs = std::filesystem;

// Each test works on holder, a dialog with its real pages, and the helpers reach everything
// through it, so Open has to come first. holder is the last member and thus destroyed first, while
// the folder and the scripted messages still exist.
class ExportPages : public DialogSuite
{
protected:
    void SetUp() override
    {
        QSettings().clear();
        // The temporary design as the openers write it: the carton with its point of view.
        std::unique_ptr<JovEntities::JovFactory> carton = SampleCarton::CartonSample::BuildDocument();
        JovEntities::JovLookPosition look;
        // Unlike the width of 100 that Open hands to the dialog, so the design's point of view and
        // the dialog's are not the same.
        look.width = 200;
        carton->GetAssemblyById(0)->AddLookPosition(0, look);
        steps = static_cast<int>(carton->GetAssemblyById(0)->GetNoAnimationSteps());
        std::string error;
        // A fatal failure in SetUp keeps the test body from running without a design.
        ASSERT_TRUE(SampleCarton::CartonSample::Save(*carton, (folder.Path() / "tempDES3.des3").string(), error))
            << error;
    }
    // A fresh dialog on the carton, as an opener fills it, with the page of type shown.
    void Open(int type)
    {
        // The new dialog is complete before the assignment destroys the former one. Pointers that
        // Find gave out for the old dialog are dangling afterwards.
        holder = std::make_unique<CDlgExport>();
        CDlgExport& dialog = *holder;
        dialog.m_designPath = (folder.Path() / "box.des3").string();
        dialog.m_tempDesignPath = (folder.Path() / "tempDES3.des3").string();
        JovEntities::JovLookPosition look;
        look.width = 100;
        dialog.m_lookPositions = {{0, look}};
        dialog.m_exportType = type;
        // steps is a count while the dialog takes the index of a step: five steps end at index 4.
        dialog.m_currentStep = dialog.m_lastStep = steps - 1;
        dialog.InitDialog();
        dialog.show();
        // Nothing is to open a viewer during the tests.
        for (int id :
             {int(CDlgExportOfficialPDF3D::ID_OPEN), int(CDlgExportCOLLADA::ID_CHROME), int(CExportMeshPage::ID_OPEN)})
            if (auto* check = Find<QCheckBox>(id))
                check->setChecked(false);
    }
    // dynamic_cast turns a control of another class into null. Open depends on a null result,
    // since it tries the ids of three page classes on whichever page is shown; the tests use the
    // pointer unchecked and must pass an id of the current page.
    template <class Control>
    Control* Find(int id) const
    {
        auto* page = static_cast<CExportPage*>(holder->SelectedPage());
        return dynamic_cast<Control*>(page->Control(id));
    }
    // Goes through the button as a user would and waits for the job to end. A run that hangs is
    // not reported here, so callers look for "Done: " in Output.
    void Generate(bool keepIntermediate)
    {
        CDlgExport& dialog = *holder;
        // The checkbox asks for deletion and the parameter for keeping, hence the negation.
        static_cast<QCheckBox*>(dialog.Control(CDlgExport::ID_DELETE_INTERMEDIATE))->setChecked(!keepIntermediate);
        static_cast<QPushButton*>(dialog.Control(CDlgExport::ID_GENERATE))->click();
        // The deadline only ends a run that hangs; no answer depends on it.
        const QDeadlineTimer hang(120000);
        while (dialog.IsRunning() && !hang.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        QCoreApplication::processEvents();
    }
    std::string Output() const
    {
        return static_cast<CConsoleView*>(holder->Control(CDlgExport::ID_OUTPUT_TEXT))->toPlainText().toStdString();
    }
    // Empty when there is no job file, as after a successful Generate(false), so tests that look
    // into the job keep the intermediate files or call WriteJob themselves.
    std::string Job() const { return ReadAll(holder->GetJobPath()); }

    // The numbers of an attribute of the job's task.
    std::vector<double> JobNumbers(const std::string& attribute) const
    {
        // The leading blank makes the whole attribute name match: a search for step does not stop
        // at lastStep.
        const std::string job = Job(), key = " " + attribute + "=\"";
        const std::size_t start = job.find(key);
        std::vector<double> numbers;
        // An absent attribute gives no numbers, which fails the tests' comparisons with three of
        // them.
        if (start == std::string::npos)
            return numbers;
        // Cuts out the text between the quotes: camUpDir="0 1 0" leaves 0 1 0, and the loop
        // returns three numbers. Reading ends at the first thing that is not a number.
        std::istringstream in(job.substr(start + key.size(), job.find('"', start + key.size()) - start - key.size()));
        for (double number = 0; in >> number;)
            numbers.push_back(number);
        return numbers;
    }

    TestSupport::ScopedTempDir folder;
    int steps = 0;
    Jov3DTest::ScriptedMessagesScope messages;
    std::unique_ptr<CDlgExport> holder;
};
} // namespace

// All six types run in the same folder, each with a fresh dialog. No output is typed, so the
// expected names come from box.des3 and the page's extension.
TEST_F(ExportPages, EachPagesJobRunsItsConverterOnTheCartonAndGivesItsFile)
{
    const struct
    {
        int type;
        const char* file;
    } cases[] = {
        {CDlgExport::EXPORT_PDF3D, "box.3d.pdf"}, {CDlgExport::EXPORT_COLLADA, "box.dae"},
        {CDlgExport::EXPORT_ZAE, "box.zae"},      {CDlgExport::EXPORT_FBX, "box.fbx"},
        {CDlgExport::EXPORT_OBJ, "box.obj"},      {CDlgExport::EXPORT_STL, "box.stl"},
    };
    for (const auto& c : cases)
    {
        Open(c.type);
        CDlgExport& d = *holder;
        ASSERT_NE(d.SelectedPage(), nullptr) << c.file;
        Generate(false);
        // No message means that the page accepted its values and no file stood in the way.
        EXPECT_TRUE(messages->shown.empty()) << c.file;
        EXPECT_NE(Output().find("Done: "), std::string::npos) << c.file << "\n" << Output();
        const fs::path file = folder.Path() / c.file;
        ASSERT_TRUE(fs::exists(file)) << c.file << "\n" << Output();
        // Existence alone would also hold for an empty file left by a converter that broke off.
        EXPECT_GT(fs::file_size(file), 100u) << c.file;
    }
}

TEST_F(ExportPages, ThePdfPageTakesItsCameraFromTheFirstPointOfViewAndTheNearFarBoxDecidesThePlanes)
{
    Open(CDlgExport::EXPORT_PDF3D);
    // Both planes are filled in from the point of view even while the box is off; the near field
    // just cannot be edited yet.
    EXPECT_DOUBLE_EQ(Find<QDoubleSpinBox>(CDlgExportOfficialPDF3D::ID_FAR)->value(), 400);
    EXPECT_DOUBLE_EQ(Find<QDoubleSpinBox>(CDlgExportOfficialPDF3D::ID_NEAR)->value(), 20);
    EXPECT_FALSE(Find<QDoubleSpinBox>(CDlgExportOfficialPDF3D::ID_NEAR)->isEnabled());
    // Colour 0 is expected in the job as 0.00 0.00 0.00, the second half of the six background
    // numbers checked below.
    Find<CColorButton>(CDlgExportOfficialPDF3D::ID_BOTTOM)->SetColour(0);
    // WriteJob is called without the Generate button, so the test sets the output path itself. No
    // converter runs; only the job file is examined.
    holder->m_outputPath = (folder.Path() / "box.3d.pdf").string();
    ASSERT_TRUE(holder->SelectedPage()->WriteJob());
    const std::string cleared = Job();
    // The default point of view looks down the z axis from above.
    EXPECT_EQ(JobNumbers("camLookDir"), (std::vector<double>{0, 0, -1})) << cleared;
    EXPECT_EQ(JobNumbers("camUpDir"), (std::vector<double>{0, 1, 0})) << cleared;
    EXPECT_NE(cleared.find("1.00 1.00 1.00 0.00 0.00 0.00"), std::string::npos) << cleared;
    // With the box off the attribute is left out altogether. Once it is ticked, the same values 20
    // and 400 appear, near before far.
    EXPECT_EQ(cleared.find("nearFarPlane"), std::string::npos) << cleared;
    EXPECT_EQ(QSettings().value("Settings/BackgroundBottom").toInt(), 0);
    EXPECT_EQ(QSettings().value("PdfExport/LightingScheme").toInt(), 5);

    Find<QCheckBox>(CDlgExportOfficialPDF3D::ID_NEAR_FAR)->click();
    EXPECT_TRUE(Find<QDoubleSpinBox>(CDlgExportOfficialPDF3D::ID_NEAR)->isEnabled());
    ASSERT_TRUE(holder->SelectedPage()->WriteJob());
    EXPECT_NE(Job().find("20.00 400.00"), std::string::npos) << Job();
}

// A stored scheme number that names no scheme is CAD, as an unknown name is in the converter and
// the job's tasks; a known one is kept.
TEST_F(ExportPages, ThePdfPageTakesAStoredSchemeItDoesNotKnowAsCad)
{
    // 11 still names a scheme and 12 no longer does, so the upper limit is tested on both sides;
    // -1 covers numbers below the range.
    const struct
    {
        int stored;
        const char* shown;
    } cases[] = {{11, "Headlamp"}, {12, "CAD"}, {-1, "CAD"}};
    for (const auto& c : cases)
    {
        // Has to be stored before Open, because the page takes its scheme from the settings when
        // the dialog is set up.
        QSettings().setValue("PdfExport/LightingScheme", c.stored);
        Open(CDlgExport::EXPORT_PDF3D);
        EXPECT_EQ(Find<QComboBox>(CDlgExportOfficialPDF3D::ID_LIGHTING)->currentText().toStdString(), c.shown)
            << c.stored;
        holder->m_outputPath = (folder.Path() / "box.3d.pdf").string();
        ASSERT_TRUE(holder->SelectedPage()->WriteJob());
        // The job carries the scheme's name, not its number, so the fallback has to show there as
        // well as in the box.
        EXPECT_NE(Job().find(std::string("lightingScheme=\"") + c.shown + "\""), std::string::npos) << Job();
    }
}

// The camera starts where the converter's own fit frames the page's picture of the design as the
// export leaves it: a step frozen after the page opened is framed again; a typed camera is kept.
TEST_F(ExportPages, ThePdfPagesCameraFramesTheModelUnlessItIsTyped)
{
    // The directions the default point of view gives: straight down the z axis with y upwards. The
    // expected cameras have to be fitted with the same ones.
    const std::array<double, 3> look{0, 0, -1}, up{0, 1, 0};
    const auto fitted = [&](int step) {
        PDF3DExport::FittedCamera fit;
        std::string message;
        // EXPECT and not ASSERT, because an ASSERT returns without a value and this lambda returns
        // the fit.
        EXPECT_TRUE(PDF3DExport::FitDesignCamera((folder.Path() / "tempDES3.des3").string(), 0, step, 15.0f, look, up,
                                                 fit, message))
            << message;
        return fit;
    };
    const PDF3DExport::FittedCamera folded = fitted(-1), flat = fitted(0);
    // A frozen first step lies flat: a wider box, seen from further away.
    ASSERT_GT(folded.position[2] + 1.0, folded.centre[2]);
    // The two distances must differ by more than 1. If they were nearly equal, the frozen case
    // would also pass with the animated camera, as the comparison below allows only 0.02.
    ASSERT_GT(flat.position[2] - flat.centre[2], folded.position[2] - folded.centre[2] + 1.0);
    struct Case
    {
        const char* name;
        int frozenStep;  // -1: animated
        double distance; // typed when above 0
        std::array<double, 3> position, centre;
    };
    const double typed = 777;
    // The typed case keeps the fitted centre and puts the camera 777 above it, against the look
    // direction: a centre at z 10 gives a position at z 787.
    const Case cases[] = {
        {"animated", -1, 0, folded.position, folded.centre},
        {"frozen after opening", 0, 0, flat.position, flat.centre},
        {"typed", -1, typed, {folded.centre[0], folded.centre[1], folded.centre[2] + typed}, folded.centre},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Open(CDlgExport::EXPORT_PDF3D);
        if (c.distance > 0)
            Find<QDoubleSpinBox>(CDlgExportOfficialPDF3D::ID_DISTANCE)->setValue(c.distance);
        // Frozen only after Open has shown the page with its first camera, so the expected
        // position needs a second fit.
        if (c.frozenStep >= 0)
        {
            static_cast<QCheckBox*>(holder->Control(CDlgExport::ID_FREEZED))->click();
            static_cast<QSpinBox*>(holder->Control(CDlgExport::ID_STEP))->setValue(c.frozenStep);
        }
        // The files are kept because the camera is read from the job file afterwards.
        Generate(true);
        EXPECT_NE(Output().find("Done: "), std::string::npos) << Output();
        const std::vector<double> position = JobNumbers("camPosition"), centre = JobNumbers("centerRotation");
        // Fatal, because the loop below indexes three elements of each vector.
        ASSERT_EQ(position.size(), 3u) << Job();
        ASSERT_EQ(centre.size(), 3u) << Job();
        for (std::size_t i = 0; i < 3; ++i)
        {
            // The fields show two decimals.
            EXPECT_NEAR(position[i], c.position[i], 0.02) << i;
            EXPECT_NEAR(centre[i], c.centre[i], 0.02) << i;
        }
        // Left in place, the file would bring up the overwrite question in the next pass.
        fs::remove(folder.Path() / "box.3d.pdf");
    }
}

TEST_F(ExportPages, TheZippedColladaDeletesItsIntermediateFileOnlyWhenAsked)
{
    for (const bool keep : {true, false})
    {
        // The quality comes from the settings and the size from the box, and the job has to hold
        // both.
        QSettings().setValue("ColladaExport/TextureQuality", 75);
        Open(CDlgExport::EXPORT_ZAE);
        // Index 2 becomes 2048 in the job, while the settings store the index itself, as checked
        // below.
        Find<QComboBox>(CExportPage::ID_TEXTURE_SIZE)->setCurrentIndex(2);
        // The zipped type uses a page with the Collada controls but hides this one.
        EXPECT_FALSE(Find<QCheckBox>(CDlgExportCOLLADA::ID_CHROME)->isVisibleTo(holder.get()));
        Generate(keep);
        EXPECT_NE(Output().find("Done: "), std::string::npos) << Output();
        EXPECT_TRUE(fs::exists(folder.Path() / "box.zae"));
        // The unzipped file is named after the temporary design, not after the output, and goes
        // with the other intermediate files.
        EXPECT_EQ(fs::exists(folder.Path() / "tempDES3.dae"), keep) << keep;
        // Only the keeping pass leaves a job file to read.
        if (keep)
        {
            const std::string job = Job();
            EXPECT_NE(job.find("textureSize=\"2048\" textureQuality=\"75\" textureFormat=\"jpg\""), std::string::npos)
                << job;
        }
        EXPECT_EQ(QSettings().value("ColladaExport/TextureSize").toInt(), 2);
        // Clears the way for the second pass, which writes the same output.
        fs::remove(folder.Path() / "box.zae");
    }
}

TEST_F(ExportPages, TheFbxWriterFormatNamesTheOutputsExtensionAndTheJobsFormat)
{
    Open(CDlgExport::EXPORT_FBX);
    // Format 8 changes the page's extension from fbx to dae. The proposed output has to follow
    // without being typed, and the same number goes into the job.
    Find<QComboBox>(CDlgExportFBX::ID_FILE_FORMAT)->setCurrentIndex(8);
    EXPECT_EQ(holder->SelectedPage()->GetExtension(), "dae");
    Generate(true);
    EXPECT_NE(Output().find("Done: "), std::string::npos) << Output();
    EXPECT_TRUE(fs::exists(folder.Path() / "box.dae")) << Output();
    const std::string job = Job();
    EXPECT_NE(job.find("box.dae"), std::string::npos) << job;
    EXPECT_NE(job.find("format=\"8\""), std::string::npos) << job;
    // Neither value was chosen here, so these are the page's defaults with empty settings.
    EXPECT_NE(job.find("textureQuality=\"100\" textureFormat=\"png\""), std::string::npos) << job;
    // Open unticked the box, and that state is what the settings have to hold after the export.
    EXPECT_EQ(QSettings().value("FBXExport/OpenGeneratedFile").toInt(), 0);
}
