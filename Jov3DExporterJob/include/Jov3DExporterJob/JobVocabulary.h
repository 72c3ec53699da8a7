#pragma once

// The fixed words of an export job file, written by the 3D program and read by the job runner:
// defined once here for both. Names and texts are case-sensitive.
namespace Jov3DExporter
{
// The job namespace: the document's default namespace, its "exp" prefix and the first half of
// xsi:schemaLocation.
inline constexpr char kJobNamespace[] = "http://jovsuite.example/Jov3DExporter";
inline constexpr char kSchemaInstanceNamespace[] = "http://www.w3.org/2001/XMLSchema-instance";
inline constexpr char kSchemaFileName[] = "Jov3DExporter.xsd";

namespace Element
{
inline constexpr char Job[] = "Job";
inline constexpr char Pathes[] = "Pathes"; // spelt so
inline constexpr char PathItem[] = "PathItem";
inline constexpr char Tasks[] = "Tasks";
inline constexpr char Task[] = "Task";
inline constexpr char Dependencies[] = "Dependencies";
inline constexpr char Inputs[] = "Inputs";
inline constexpr char Outputs[] = "Outputs";
inline constexpr char PathRef[] = "PathRef";
} // namespace Element

// The xsi:type of each task.
namespace TaskType
{
inline constexpr char Des3ToPdf3d[] = "Task_DES3_TO_PDF3D";
inline constexpr char Des3ToU3d[] = "Task_DES3_TO_U3D";
inline constexpr char U3dToPdf[] = "Task_U3D_TO_PDF";
inline constexpr char Des3ToCollada[] = "Task_DES3_TO_COLLADA";
inline constexpr char Des3ToFbx[] = "Task_DES3_TO_FBX";
inline constexpr char Des3ToObj[] = "Task_DES3_TO_OBJ";
inline constexpr char Des3ToStl[] = "Task_DES3_TO_STL";
inline constexpr char ColladaToZae[] = "Task_COLLADA_TO_ZAE";
inline constexpr char FbxToZip[] = "Task_FBX_TO_ZIP";
inline constexpr char ZaeToAugment[] = "Task_ZAE_TO_AUGMENT";
inline constexpr char ZipToSketchfab[] = "Task_ZIP_TO_SKETCHFAB";
inline constexpr char ZipToKlee3d[] = "Task_ZIP_TO_KLEE3D";
inline constexpr char Des3ExtractTextures[] = "Task_DES3_EXTRACTTEXTURES";
inline constexpr char Des3ReplaceTextures[] = "Task_DES3_REPLACETEXTURES";
inline constexpr char OpenPdfAdobeReader[] = "Task_OPEN_PDF_ADOBEREADER";
inline constexpr char OpenColladaChrome[] = "Task_OPEN_COLLADA_CHROME";
inline constexpr char OpenShellExecute[] = "Task_OPEN_SHELLEXECUTE";
} // namespace TaskType

// The role of a file in its task (PathRef's role).
namespace Role
{
inline constexpr char InputDes3[] = "input des3";
inline constexpr char InputDae[] = "input dae";
inline constexpr char InputFbx[] = "input fbx";
inline constexpr char InputZae[] = "input zae";
inline constexpr char InputZip[] = "input zip";
inline constexpr char InputXml[] = "input xml";
inline constexpr char InputPdf[] = "input pdf";
inline constexpr char InputFile[] = "input file";
inline constexpr char U3d[] = "u3d";
inline constexpr char PdfTemplate[] = "pdf template";
inline constexpr char Thumbnail[] = "thumbnail";
inline constexpr char OutputPdf3d[] = "output pdf3d";
inline constexpr char OutputU3d[] = "output u3d";
inline constexpr char OutputPdf[] = "output pdf";
inline constexpr char OutputDae[] = "output dae";
inline constexpr char OutputFbx[] = "output fbx";
inline constexpr char OutputObj[] = "output obj";
inline constexpr char OutputStl[] = "output stl";
inline constexpr char OutputZae[] = "output zae";
inline constexpr char OutputZip[] = "output zip";
inline constexpr char OutputXml[] = "output xml";
inline constexpr char OutputDes3[] = "output des3";
} // namespace Role

// The status of a task in the results file. A warning is a step that failed without taking away
// what the job wrote (the written file could not be opened): the export stands.
namespace ResultStatus
{
inline constexpr char Success[] = "SUCCESS";
inline constexpr char Warning[] = "WARNING";
inline constexpr char Failed[] = "FAILED";
} // namespace ResultStatus
} // namespace Jov3DExporter
