// The task operations of ExporterJobGenerator: one Task element per type, its attributes, paths
// and parameter elements in the order the job runner reads them.
#include <Jov3DExporterJob/ExporterJobGenerator.h>
#include <Jov3DExporterJob/JobVocabulary.h>

#include "JobWriting.h"

namespace Jov3DExporter
{
namespace
{
std::string Vector(const float* values, int count) { return ExporterJobGenerator::FormatFloats(values, count); }

// Takes the count from the array's type, so the number of values written always matches the array:
// six for a background, twelve for a view matrix.
template <std::size_t N>
std::string Vector(const std::array<float, N>& values)
{
    return Vector(values.data(), static_cast<int>(N));
}

// Two whole numbers in one attribute, split by a space: Pair(10, 20) gives "10 20".
std::string Pair(int a, int b) { return JobValue::Signed(a) + " " + JobValue::Signed(b); }

// Takes a plain int because a layout may hold a value outside the enum; such a value ends in the
// default case instead of failing.
const char* ButtonPosition(int position)
{
    switch (position)
    {
    case PdfPageLayout::TOP:
        return "TOP";
    case PdfPageLayout::BOTTOM:
        return "BOTTOM";
    case PdfPageLayout::LEFT:
        return "LEFT";
    case PdfPageLayout::RIGHT:
        return "RIGHT";
    default:
        return "UNKNOWN";
    }
}

using Ref = JobElement::Ref;

// The false is written out as deleteAfterUsing, so the job states that the user's design is to be
// kept, where an unset value would leave the attribute off.
Ref DesignInput(int path) { return {path, Role::InputDes3, false}; }
} // namespace

// input and output are file numbers from AddPath, not task numbers. The result is this task's own
// number, the one to pass to AddDependency. The same holds for the other task operations below.
int ExporterJobGenerator::AddTaskDes3ToPdf3d(int input, unsigned int assemblyId, int output, int step, float duration,
                                             unsigned int textureSize, const std::array<float, 6>& background,
                                             bool writeNearFar, const std::array<float, 2>& nearFar,
                                             const Vector3& camPosition, const Vector3& camLookDir,
                                             const Vector3& camUpDir, const Vector3& centerRotation,
                                             const std::string& lightingScheme)
{
    JobElement task = BeginTask(TaskType::Des3ToPdf3d);
    // SetStep adds freezedAtStep only when step is not -1, so a job without that attribute means
    // that no step was chosen.
    task.Set("assemblyId", JobValue::Unsigned(assemblyId)).SetStep(step);
    // The two formats differ: duration keeps six significant digits, while each background value
    // is cut to two decimals, so 0.333 becomes "0.33".
    task.Set("duration", JobValue::Number(duration)).Set("bgColor", Vector(background));
    // Without this flag the attribute is left out altogether; the values in nearFar are then
    // ignored, not written as zeros.
    if (writeNearFar)
        task.Set("nearFarPlane", Vector(nearFar));
    task.Set("camPosition", Vector(camPosition))
        .Set("camLookDir", Vector(camLookDir))
        .Set("camUpDir", Vector(camUpDir))
        .Set("centerRotation", Vector(centerRotation))
        .Set("lightingScheme", lightingScheme);
    // The empty braces leave the output's deleteAfterUsing unset. WritePaths does not write that
    // attribute for an output in any case.
    task.WritePaths({DesignInput(input)}, Ref{output, Role::OutputPdf3d, {}});
    task.Append("Parameters").Append("Textures").Set("size", JobValue::Unsigned(textureSize));
    return m_taskCount;
}

// A smaller relative of AddTaskDes3ToPdf3d: same step, duration and texture size, but no camera,
// background or lighting. When the U3D goes on into a PDF, those are given per view in
// AddTaskU3dToPdf.
int ExporterJobGenerator::AddTaskDes3ToU3d(int input, unsigned int assemblyId, int output, int step, float duration,
                                           unsigned int textureSize)
{
    JobElement task = BeginTask(TaskType::Des3ToU3d);
    task.Set("assemblyId", JobValue::Unsigned(assemblyId)).SetStep(step).Set("duration", JobValue::Number(duration));
    task.WritePaths({DesignInput(input)}, Ref{output, Role::OutputU3d, {}});
    task.Append("Parameters").Append("Textures").Set("size", JobValue::Unsigned(textureSize));
    return m_taskCount;
}

// Joins a U3D file and a PDF template into one PDF. If an earlier task of the job writes the U3D,
// give both tasks the same file number and call AddDependency, since nothing here links them.
int ExporterJobGenerator::AddTaskU3dToPdf(int u3d, bool deleteU3d, int pdfTemplate, int pdf, bool freezed,
                                          bool writeNearFar, float nearDistance, float farDistance,
                                          const PdfPageLayout& layout, const std::string& comment,
                                          const std::vector<U3DView>& views, bool autoplay, bool continuous,
                                          bool autorotate)
{
    JobElement task = BeginTask(TaskType::U3dToPdf);
    // Both inputs share one Inputs element and are told apart by role. Only the U3D can be marked
    // for deletion; the template is always written with false.
    task.WritePaths({{u3d, Role::U3d, deleteU3d}, {pdfTemplate, Role::PdfTemplate, false}},
                    Ref{pdf, Role::OutputPdf, {}});
    JobElement annotation = task.Append("pdfAnnotation");
    annotation.Set("freezed", JobValue::Flag(freezed));
    // Near and far go together: either both distances are written or neither is.
    if (writeNearFar)
        annotation.Set("distanceNearPlane", JobValue::Number(nearDistance))
            .Set("distanceFarPlane", JobValue::Number(farDistance));
    annotation.Set("comment", comment)
        .Set("autoplay", JobValue::Flag(autoplay))
        .Set("continuous", JobValue::Flag(continuous))
        .Set("autorotate", JobValue::Flag(autorotate));
    // Appended before the loop, so an empty list of views still gives a ViewNodes element, only
    // without children.
    JobElement viewNodes = annotation.Append("ViewNodes");
    // Views are written in the order of the vector. The matrix is rounded to two decimals, so
    // 0.7071 becomes "0.71", while the distance in CO keeps six significant digits, so 1234.56
    // stays as it is.
    for (const U3DView& view : views)
        viewNodes.Append("ViewNode")
            .Set("name", view.name)
            .Set("matrix", Vector(view.matrix))
            .Set("CO", JobValue::Number(view.centerOfOrbit))
            .Set("lightingScheme", view.lightingScheme)
            .Set("backgroundColor", Vector(view.backgroundColor));
    // One layout for each task. Position and dimensions are pairs: x 10, y 20, width 300, height
    // 200 give "10 20" and "300 200". The layout's name is not used.
    annotation.Append("PageLayout")
        .Set("pageNumber", JobValue::Signed(layout.pageNumber))
        .Set("position", Pair(layout.positionX, layout.positionY))
        .Set("dimensions", Pair(layout.width, layout.height))
        .Set("buttonPositions", ButtonPosition(layout.buttonPosition))
        .Set("showToolBar", JobValue::Flag(layout.showToolBar));
    return m_taskCount;
}

// The one converter here whose caller chooses texture quality and format as well as size; compare
// WriteFixedTextureParameters. Both are written as given, with no range check.
int ExporterJobGenerator::AddTaskDes3ToCollada(int input, unsigned int assemblyId, int output, int step,
                                               double defaultTime, bool forAssimp, bool forC4D,
                                               unsigned int textureSize, unsigned int textureQuality,
                                               const std::string& textureFormat)
{
    JobElement task = BeginTask(TaskType::Des3ToCollada);
    task.Set("assemblyId", JobValue::Unsigned(assemblyId)).SetStep(step);
    task.Set("defaultTime", JobValue::Number(defaultTime))
        .Set("forAssimp", JobValue::Flag(forAssimp))
        .Set("forC4D", JobValue::Flag(forC4D));
    task.WritePaths({DesignInput(input)}, Ref{output, Role::OutputDae, {}});
    task.Append("TextureParameters")
        .Set("textureSize", JobValue::Unsigned(textureSize))
        .Set("textureQuality", JobValue::Unsigned(textureQuality))
        .Set("textureFormat", textureFormat);
    return m_taskCount;
}

namespace
{
// The FBX and OBJ converters take the texture size only; quality and format are fixed.
void WriteFixedTextureParameters(JobElement& task, unsigned int textureSize)
{
    task.Append("TextureParameters")
        .Set("textureSize", JobValue::Unsigned(textureSize))
        .Set("textureQuality", "100")
        .Set("textureFormat", "png");
}
} // namespace

int ExporterJobGenerator::AddTaskDes3ToFbx(int input, unsigned int assemblyId, int output, int step, double defaultTime,
                                           unsigned int textureSize, int format)
{
    JobElement task = BeginTask(TaskType::Des3ToFbx);
    task.Set("assemblyId", JobValue::Unsigned(assemblyId))
        .Set("defaultTime", JobValue::Number(defaultTime))
        .SetStep(step);
    // -1 leaves the attribute out, so the job names no format; any other number, 0 included, is
    // written.
    if (format != -1)
        task.Set("format", JobValue::Signed(format));
    task.WritePaths({DesignInput(input)}, Ref{output, Role::OutputFbx, {}});
    WriteFixedTextureParameters(task, textureSize);
    return m_taskCount;
}

// Same attributes and texture parameters as the FBX task, but without a format to choose.
int ExporterJobGenerator::AddTaskDes3ToObj(int input, unsigned int assemblyId, int output, int step, double defaultTime,
                                           unsigned int textureSize)
{
    JobElement task = BeginTask(TaskType::Des3ToObj);
    task.Set("assemblyId", JobValue::Unsigned(assemblyId))
        .Set("defaultTime", JobValue::Number(defaultTime))
        .SetStep(step);
    task.WritePaths({DesignInput(input)}, Ref{output, Role::OutputObj, {}});
    WriteFixedTextureParameters(task, textureSize);
    return m_taskCount;
}

// Writes no texture parameters at all, so the Task element ends with its paths.
int ExporterJobGenerator::AddTaskDes3ToStl(int input, unsigned int assemblyId, int output, int step, double defaultTime)
{
    JobElement task = BeginTask(TaskType::Des3ToStl);
    task.Set("assemblyId", JobValue::Unsigned(assemblyId))
        .Set("defaultTime", JobValue::Number(defaultTime))
        .SetStep(step);
    task.WritePaths({DesignInput(input)}, Ref{output, Role::OutputStl, {}});
    return m_taskCount;
}

// Packs the dae into the zae. deleteDae is written whether true or false. The task that makes the
// dae must be named through AddDependency by the caller.
int ExporterJobGenerator::AddTaskColladaToZae(int dae, bool deleteDae, int zae)
{
    BeginTask(TaskType::ColladaToZae).WritePaths({{dae, Role::InputDae, deleteDae}}, Ref{zae, Role::OutputZae, {}});
    return m_taskCount;
}

// Same shape as AddTaskColladaToZae, with the FBX file as the input and a zip as the output.
int ExporterJobGenerator::AddTaskFbxToZip(int fbx, bool deleteFbx, int zip)
{
    BeginTask(TaskType::FbxToZip).WritePaths({{fbx, Role::InputFbx, deleteFbx}}, Ref{zip, Role::OutputZip, {}});
    return m_taskCount;
}

int ExporterJobGenerator::AddTaskZaeToAugment(int zae, bool deleteZae, int thumbnail, bool deleteThumbnail,
                                              const std::array<double, 3>& dimensions, const std::string& userId,
                                              const std::string& password, const std::string& modelName,
                                              const std::string& description, const std::string& keywords,
                                              const std::string& productSku, const std::string& webLink,
                                              bool openWebPage)
{
    // From here on Save writes the job file for its owner only, since it holds the password as
    // plain attribute text. Nothing in the task operations clears the flag, so one such task is
    // enough for the whole job.
    m_holdsCredential = true;
    JobElement task = BeginTask(TaskType::ZaeToAugment);
    // No output is passed, so the task has no Outputs element. Each of the two inputs carries its
    // own delete mark.
    task.WritePaths({{zae, Role::InputZae, deleteZae}, {thumbnail, Role::Thumbnail, deleteThumbnail}});
    // The dimensions are joined with one decimal each and the unit is fixed, so the caller must
    // pass millimetres: 120, 45.27 and 10 give "120.0 45.3 10.0".
    task.Append("augmentParameters")
        .Set("userID", userId)
        .Set("userPassword", password)
        .Set("webLink", webLink)
        .Set("modelName", modelName)
        .Set("modelDescription", description)
        .Set("modelKeywords", keywords)
        .Set("modelProductSKU", productSku)
        .Set("modelDimensions", JobValue::Fixed(dimensions[0], 1) + " " + JobValue::Fixed(dimensions[1], 1) + " " +
                                    JobValue::Fixed(dimensions[2], 1))
        .Set("modelUnit", "mm")
        .Set("modelOpenWebPage", JobValue::Flag(openWebPage));
    return m_taskCount;
}

int ExporterJobGenerator::AddTaskZipToSketchfab(int model, bool deleteModel, const std::string& token,
                                                const std::string& modelName, const std::string& description,
                                                const std::string& keywords, bool openWebPage)
{
    // The token counts as a credential just like a password, so Save must restrict the file here
    // too.
    m_holdsCredential = true;
    JobElement task = BeginTask(TaskType::ZipToSketchfab);
    // The model is written with the zip role, so path number model should stand for a zip file
    // such as the output of AddTaskFbxToZip.
    task.WritePaths({{model, Role::InputZip, deleteModel}});
    task.Append("sketchfabParameters")
        .Set("token", token)
        .Set("modelName", modelName)
        .Set("modelDescription", description)
        .Set("modelKeywords", keywords)
        .Set("modelOpenWebPage", JobValue::Flag(openWebPage));
    return m_taskCount;
}

int ExporterJobGenerator::AddTaskZipToKlee3d(int zip, bool deleteZip, const std::string& login,
                                             const std::string& password)
{
    // Set for the login and password below; without it Save would use the usual file access.
    m_holdsCredential = true;
    JobElement task = BeginTask(TaskType::ZipToKlee3d);
    task.WritePaths({{zip, Role::InputZip, deleteZip}});
    task.Append("Klee3dParameters").Set("login", login).Set("password", password);
    return m_taskCount;
}

// Reads the design and names one output, the XML file of materials. imageFormat goes into the job
// unchecked.
int ExporterJobGenerator::AddTaskDes3ExtractTextures(int design, int materials, const std::string& imageFormat)
{
    JobElement task = BeginTask(TaskType::Des3ExtractTextures);
    task.Set("imageFormat", imageFormat);
    task.WritePaths({DesignInput(design)}, Ref{materials, Role::OutputXml, {}});
    return m_taskCount;
}

// The counterpart of AddTaskDes3ExtractTextures: the materials XML is the input, kept after use,
// and the design appears only as the output.
int ExporterJobGenerator::AddTaskDes3ReplaceTextures(int materials, int design)
{
    BeginTask(TaskType::Des3ReplaceTextures)
        .WritePaths({{materials, Role::InputXml, false}}, Ref{design, Role::OutputDes3, {}});
    return m_taskCount;
}

// The open tasks only read their file: no deleteAfterUsing, no Outputs.
int ExporterJobGenerator::AddTaskOpenPdfAdobeReader(int file)
{
    // Empty braces, not false: the optional stays unset and WritePaths skips the attribute.
    BeginTask(TaskType::OpenPdfAdobeReader).WritePaths({{file, Role::InputPdf, {}}});
    return m_taskCount;
}

int ExporterJobGenerator::AddTaskOpenColladaChrome(int file)
{
    BeginTask(TaskType::OpenColladaChrome).WritePaths({{file, Role::InputDae, {}}});
    return m_taskCount;
}

// Uses the general file role, so it is not tied to one format as the two open tasks above are.
int ExporterJobGenerator::AddTaskOpenShellExecute(int file)
{
    BeginTask(TaskType::OpenShellExecute).WritePaths({{file, Role::InputFile, {}}});
    return m_taskCount;
}
} // namespace Jov3DExporter
