#pragma once

#include <Jov3DExporterJob/ExporterRun.h>
#include <Jov3DExporterJob/PdfPageLayout.h>
#include <Jov3DExporterJob/U3DView.h>

#include <JovMFCUtilities/CPath.h>

#include <XmlDom/CXmlDocumentWrapper.h>

#include <array>
#include <string>
#include <vector>

// The schema location written into every job after the job namespace: set once at start-up to
// the program's folder followed by "/../Schemas/Jov3DExporter.xsd".
extern std::string g_strExporterSchemaPath;

namespace Jov3DExporter
{
class JobElement;

// Builds one export job file: construct with the job path, Initialize, AddPath for every file
// and folder the tasks name, the AddTask... operations in the order the runner is to perform
// them (each takes path numbers from AddPath and returns the task's number), AddDependency right
// after a task that waits for another, then Save. Paths and ids are numbered from 1 per job.
// Values are written as given; numbers do not depend on the process's locale.
class ExporterJobGenerator
{
public:
    using Vector3 = std::array<float, 3>;

    explicit ExporterJobGenerator(const nsPath::CPath& jobPath);
    // A path's text goes through CPath unchanged: plain text would be cleaned on its way in.
    explicit ExporterJobGenerator(const std::string&) = delete;
    explicit ExporterJobGenerator(const char*) = delete;
    virtual ~ExporterJobGenerator();
    ExporterJobGenerator(const ExporterJobGenerator&) = delete;
    ExporterJobGenerator& operator=(const ExporterJobGenerator&) = delete;

    // Replaces the document by the empty job; the path table and the task counter stay.
    void Initialize();
    // The path's number; a path already in the table (the same text, letter case included)
    // keeps its number and is written once. The text is written exactly as the CPath holds it.
    int AddPath(const nsPath::CPath& path, bool isFile);
    int AddPath(const std::string&, bool) = delete;
    int AddPath(const char*, bool) = delete;
    // Records in task's Dependencies the id of prerequisite, replacing an earlier one; nothing
    // when there is no such task.
    void AddDependency(int task, int prerequisite);

    // A step of -1 means not frozen. Assembly ids are written unsigned.
    int AddTaskDes3ToPdf3d(int input, unsigned int assemblyId, int output, int step, float duration,
                           unsigned int textureSize, const std::array<float, 6>& background, bool writeNearFar,
                           const std::array<float, 2>& nearFar, const Vector3& camPosition, const Vector3& camLookDir,
                           const Vector3& camUpDir, const Vector3& centerRotation, const std::string& lightingScheme);
    int AddTaskDes3ToU3d(int input, unsigned int assemblyId, int output, int step, float duration,
                         unsigned int textureSize);
    int AddTaskU3dToPdf(int u3d, bool deleteU3d, int pdfTemplate, int pdf, bool freezed, bool writeNearFar,
                        float nearDistance, float farDistance, const PdfPageLayout& layout, const std::string& comment,
                        const std::vector<U3DView>& views, bool autoplay, bool continuous, bool autorotate);
    int AddTaskDes3ToCollada(int input, unsigned int assemblyId, int output, int step, double defaultTime,
                             bool forAssimp, bool forC4D, unsigned int textureSize, unsigned int textureQuality,
                             const std::string& textureFormat);
    // A format of -1 leaves the converter's default.
    int AddTaskDes3ToFbx(int input, unsigned int assemblyId, int output, int step, double defaultTime,
                         unsigned int textureSize, int format);
    int AddTaskDes3ToObj(int input, unsigned int assemblyId, int output, int step, double defaultTime,
                         unsigned int textureSize);
    int AddTaskDes3ToStl(int input, unsigned int assemblyId, int output, int step, double defaultTime);
    int AddTaskColladaToZae(int dae, bool deleteDae, int zae);
    int AddTaskFbxToZip(int fbx, bool deleteFbx, int zip);
    // The three upload tasks carry a password or a token: a job holding one is saved owner-only.
    // The upload dialogs keep such a job in a private folder of its own and delete it after the run.
    int AddTaskZaeToAugment(int zae, bool deleteZae, int thumbnail, bool deleteThumbnail,
                            const std::array<double, 3>& dimensions, const std::string& userId,
                            const std::string& password, const std::string& modelName, const std::string& description,
                            const std::string& keywords, const std::string& productSku, const std::string& webLink,
                            bool openWebPage);
    int AddTaskZipToSketchfab(int model, bool deleteModel, const std::string& token, const std::string& modelName,
                              const std::string& description, const std::string& keywords, bool openWebPage);
    int AddTaskZipToKlee3d(int zip, bool deleteZip, const std::string& login, const std::string& password);
    int AddTaskDes3ExtractTextures(int design, int materials, const std::string& imageFormat);
    int AddTaskDes3ReplaceTextures(int materials, int design);
    int AddTaskOpenPdfAdobeReader(int file);
    int AddTaskOpenColladaChrome(int file);
    int AddTaskOpenShellExecute(int file);

    // Writes the job indented, UTF-8 with a byte-order mark, through a temporary file beside the
    // job path; false when it could not be written, when the path has no meaning on this machine
    // or before Initialize. The file is owner-only (0600) once an upload task was added.
    bool Save();

    // Writes the job's shell script (GetBatchPath), executable, which the user runs later: it
    // starts the runner on the job and then waits for Enter. Every path is quoted for the shell.
    // False when it could not be written; an earlier script then stays as it was.
    bool WriteBatchFile() const;
    // Removes the results of an earlier run, starts the runner on the saved job with its output
    // on ours and waits for it, at most kRunExporterWaitMs. Blocks the calling thread.
    ExporterRunResult RunExporter() const;

    static std::string MakeFileId(int number);
    static std::string MakeTaskId(int number);
    // Each value with two decimals, separated by single blanks; "" for a count of 0.
    static std::string FormatFloats(const float* values, int count);

private:
    // Counts the task and appends its Task element with its type and id.
    JobElement BeginTask(const char* type);

    nsPath::CPath m_jobPath;
    CXmlDocumentWrapper m_document;
    std::vector<std::string> m_paths;
    int m_taskCount = 0;
    bool m_holdsCredential = false;
};
} // namespace Jov3DExporter
