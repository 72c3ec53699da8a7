#include <Jov3DExporterJob/CRedirector.h>
#include <Jov3DExporterJob/ExporterJobGenerator.h>
#include <Jov3DExporterJob/ExporterRun.h>
#include <Jov3DExporterJob/JobVocabulary.h>

#include <Journal/CGlobalLog.h>
#include <ProgramStart/RunAndWait.h>
#include <SafeSave/SafeSaveFile.h>

#include <pugixml.hpp>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

namespace fs = std::filesystem;

namespace Jov3DExporter
{
namespace
{
constexpr char kRunnerName[] = "Jov3DExporter";

// The job on this machine, absolute so that a script or a runner started elsewhere finds it;
// empty when the path has no meaning here.
fs::path NativeJob(const nsPath::CPath& jobPath)
{
    const fs::path native = jobPath.ToNative();
    if (native.empty())
        return native;
    std::error_code error;
    const fs::path absolute = fs::absolute(native, error);
    return error ? native : absolute;
}

fs::path WithExtension(const nsPath::CPath& jobPath, const char* extension)
{
    fs::path path = NativeJob(jobPath);
    return path.empty() ? path : path.replace_extension(extension);
}

// Removes the results an earlier run left; false when a file stays there.
bool RemoveOldResults(const nsPath::CPath& jobPath)
{
    const fs::path results = GetResultsPath(jobPath);
    if (results.empty())
        return false;
    std::error_code error;
    fs::remove(results, error);
    if (error)
        JOV_LOG(nsCLog::ERROR, "Jov3DExporter::RemoveOldResults",
                "cannot remove " + results.string() + ": " + error.message());
    return !error;
}

// Parses a file of at most kMaxResultsBytes; false when it is missing, larger or not well-formed.
// pugixml reads no document type and resolves no outside entity.
bool LoadBounded(const fs::path& path, pugi::xml_document& document)
{
    std::error_code error;
    if (!fs::is_regular_file(path, error))
        return false;
    std::ifstream in(path, std::ios::binary);
    std::string bytes;
    char buffer[65536];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0)
    {
        bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (static_cast<long long>(bytes.size()) > kMaxResultsBytes)
            return false;
    }
    if (in.bad())
        return false;
    return static_cast<bool>(document.load_buffer(bytes.data(), bytes.size()));
}

bool IsElement(const pugi::xml_node& node, const char* name)
{
    if (node.type() != pugi::node_element)
        return false;
    // The job's elements may carry the job namespace's prefix.
    const char* local = std::strchr(node.name(), ':');
    return std::strcmp(local ? local + 1 : node.name(), name) == 0;
}

pugi::xml_node Child(const pugi::xml_node& parent, const char* name)
{
    for (const pugi::xml_node& child : parent.children())
        if (IsElement(child, name))
            return child;
    return pugi::xml_node();
}

// The ids of the job's tasks; false when the job cannot be read.
bool ReadTaskIds(const nsPath::CPath& jobPath, std::vector<std::string>& ids)
{
    pugi::xml_document job;
    if (!LoadBounded(NativeJob(jobPath), job))
        return false;
    for (const pugi::xml_node& task : Child(Child(job, Element::Job), Element::Tasks).children())
        if (IsElement(task, Element::Task))
            ids.push_back(task.attribute("id").value());
    return true;
}

std::string ShellQuoted(const std::string& text)
{
    std::string quoted = "'";
    for (const char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}
} // namespace

std::string GetExporterPath()
{
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? std::string() : (self.parent_path() / kRunnerName).string();
}

std::string GetResultsPath(const nsPath::CPath& jobPath) { return WithExtension(jobPath, ".results.xml").string(); }

std::string GetBatchPath(const nsPath::CPath& jobPath) { return WithExtension(jobPath, ".sh").string(); }

std::vector<std::string> GetExporterArguments(const nsPath::CPath& jobPath)
{
    return {"-t", NativeJob(jobPath).string()};
}

JobResults ReadResults(const nsPath::CPath& jobPath)
{
    const JobResults failed;
    pugi::xml_document document;
    if (!LoadBounded(GetResultsPath(jobPath), document))
        return failed;
    std::vector<std::string> ids;
    // A job without tasks confirms nothing.
    if (!ReadTaskIds(jobPath, ids) || ids.empty())
        return failed;
    std::set<std::string> expected(ids.begin(), ids.end());
    if (expected.size() != ids.size())
        return failed;
    const pugi::xml_node results = Child(document.document_element(), "Results");
    if (!results)
        return failed;
    JobResults read;
    for (const pugi::xml_node& element : results.children())
    {
        if (element.type() != pugi::node_element)
            continue;
        const pugi::xml_attribute status = element.attribute("status");
        const bool warning = status && std::strcmp(status.value(), ResultStatus::Warning) == 0;
        if (status && !warning && std::strcmp(status.value(), ResultStatus::Success) != 0)
            return failed;
        // Each task once; a result for a task the job lacks confirms nothing either.
        if (IsElement(element, "TaskResult") && (!status || expected.erase(element.attribute("taskID").value()) == 0))
            return failed;
        if (warning)
            read.warnings.push_back(element.attribute("message").value());
    }
    read.succeeded = expected.empty();
    return read.succeeded ? read : failed;
}

bool CheckResults(const nsPath::CPath& jobPath) { return ReadResults(jobPath).succeeded; }

bool OpenExporter(CRedirector& redirector, const nsPath::CPath& jobPath)
{
    if (!RemoveOldResults(jobPath))
        return false;
    return redirector.Open(GetExporterPath(), GetExporterArguments(jobPath));
}

bool ExporterJobGenerator::WriteBatchFile() const
{
    const fs::path job = NativeJob(m_jobPath);
    if (job.empty())
        return false;
    const std::string script = "#!/bin/sh\n" + ShellQuoted(GetExporterPath()) + " -t " + ShellQuoted(job.string()) +
                               "\nprintf '%s' 'Press Enter to continue . . . '; read -r answer\n";
    std::string error;
    if (SafeSave::SaveFile(GetBatchPath(m_jobPath), script, &error, 0755, SafeSave::SafeSaveFile::ModePolicy::Always))
        return true;
    JOV_LOG(nsCLog::ERROR, "Jov3DExporter::ExporterJobGenerator::WriteBatchFile", error);
    return false;
}

ExporterRunResult ExporterJobGenerator::RunExporter() const
{
    static const char* const kFunction = "Jov3DExporter::ExporterJobGenerator::RunExporter";
    ExporterRunResult result;
    const std::string runner = GetExporterPath();
    std::error_code error;
    const fs::path job = NativeJob(m_jobPath);
    if (runner.empty() || !fs::exists(runner, error) || job.empty() || !fs::exists(job, error))
    {
        JOV_LOG(nsCLog::ERROR, kFunction, "runner or job missing: " + runner + ", " + job.string());
        return result;
    }
    result.outcome = ExporterRunResult::Outcome::NotStarted;
    if (!RemoveOldResults(m_jobPath))
        return result;
    ProgramStart::RunOptions options;
    options.timeoutMs = kRunExporterWaitMs;
    const ProgramStart::RunResult run = ProgramStart::RunAndWait(runner, GetExporterArguments(m_jobPath), options);
    switch (run.outcome)
    {
    case ProgramStart::RunResult::Outcome::NotStarted:
        JOV_LOG(nsCLog::ERROR, kFunction, run.problem);
        return result;
    case ProgramStart::RunResult::Outcome::TimedOut:
        result.outcome = ExporterRunResult::Outcome::TimedOut;
        JOV_LOG(nsCLog::ERROR, kFunction, "the runner was ended after the longest wait: " + job.string());
        return result;
    case ProgramStart::RunResult::Outcome::Crashed:
        result.outcome = ExporterRunResult::Outcome::Crashed;
        JOV_LOG(nsCLog::ERROR, kFunction, "the runner crashed on " + job.string());
        return result;
    case ProgramStart::RunResult::Outcome::Exited:
        break;
    }
    result.outcome = ExporterRunResult::Outcome::Exited;
    result.exitCode = run.exitCode;
    if (result.exitCode != 0)
        JOV_LOG(nsCLog::ERROR, kFunction,
                "the runner exited with " + std::to_string(result.exitCode) + " on " + job.string());
    return result;
}
} // namespace Jov3DExporter
