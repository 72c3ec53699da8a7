#pragma once

#include <Jov3DExporter/ExportJob.h>

#include <filesystem>
#include <string>
#include <vector>

namespace Jov3DExporter
{
// Writes bytes to a temporary file beside target and renames it over target only once every byte
// is written and flushed; target is never left half-written. False with problem set otherwise.
bool ReplaceFileContents(const std::filesystem::path& target, const std::string& bytes, std::string& problem);

// A ZIP archive of model and, when present, the images of the folder beside it that is named
// after it (the model's name without extension) which the model names; a ZAE adds the manifest
// that names the model. An image a ZAE's document names that the archive does not hold (missing, a
// link, outside that folder) is named in warning; the archive is written all the same.
bool WriteArchive(const std::filesystem::path& model, bool zae, const std::filesystem::path& archive,
                  std::string& problem, std::string& warning);

// The scene of a design task's assembly (assemblyId, freezedAtStep, duration, the texture size)
// written as a U3D file in place of output.
bool WriteU3dFile(const JobTask& task, const std::filesystem::path& design, const std::filesystem::path& output,
                  std::string& problem);
// The U3D file as the 3D annotation of a task's pdfAnnotation (its views, the page layout's page
// and rectangle, comment, autoplay, continuous, autorotate) on the named page of the template,
// written in place of output; a page the template lacks fails. A view's unknown lighting scheme is
// taken as CAD, and warning says so.
bool PlaceU3dOnTemplate(const JobTask& task, const std::filesystem::path& u3d, const std::filesystem::path& pdfTemplate,
                        const std::filesystem::path& output, std::string& problem, std::string& warning);
} // namespace Jov3DExporter
