// Runs a job's tasks in order and writes down how each ended.
#include <Jov3DExporter/JobRunner.h>
#include <Jov3DExporter/TaskCommands.h>

#include "RunnerParts.h"

#include <Jov3DExporterJob/JobVocabulary.h>

#include <JovMFCUtilities/CPath.h>

#include <Jov3DToPDF3D/PdfDocument.h>

#include <ProgramStart/OpenWritten.h>
#include <ProgramStart/RunAndWait.h>

#include <pugixml.hpp>

#include <algorithm>
#include <climits>

#include <map>
#include <ostream>
#include <sstream>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

namespace Jov3DExporter
{
namespace
{
namespace fs = std::filesystem;

// What a file was before a program ran, to tell whether the program wrote it.
struct FileState
{
    // While this is false, info holds nothing usable.
    bool exists = false;
    struct stat info = {};
};

FileState StateOf(const fs::path& path)
{
    FileState state;
    // stat follows links, so a link's target is what gets compared. Any failure, not just a
    // missing file, counts as not existing.
    state.exists = stat(path.c_str(), &state.info) == 0;
    return state;
}

bool Same(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

// A regular file now, and a new one or one changed since before.
bool WrittenSince(const FileState& before, const fs::path& path)
{
    const FileState after = StateOf(path);
    if (!after.exists || !S_ISREG(after.info.st_mode))
        return false;
    if (!before.exists)
        return true;
    const struct stat& b = before.info;
    const struct stat& a = after.info;
    // Any one difference is enough. A file replaced by renaming shows a new inode; one rewritten
    // in place with the same length, say 100 bytes over 100, shows in its times, which are
    // compared to the nanosecond.
    return a.st_dev != b.st_dev || a.st_ino != b.st_ino || a.st_size != b.st_size || !Same(a.st_mtim, b.st_mtim) ||
           !Same(a.st_ctim, b.st_ctim);
}

TaskOutcome Failed(const JobTask& task, const std::string& message) { return {task.id, false, message}; }

const char* StatusOf(const TaskOutcome& outcome)
{
    // Tested before success, because a warning outcome has success set as well and would otherwise
    // be reported as a plain success.
    if (outcome.warning)
        return ResultStatus::Warning;
    return outcome.success ? ResultStatus::Success : ResultStatus::Failed;
}

// Carries one task from its checks to its outcome. Run may be called once per object, since it
// appends the native paths to m_inputs and m_outputs.
class TaskRun
{
public:
    TaskRun(const JobTask& task, const RunnerSettings& settings) : m_task(task), m_settings(settings) {}

    TaskOutcome Run(const std::map<std::string, bool>& succeeded)
    {
        // Everything below relies on this gate: an empty problem means the type is known and the
        // numbers of inputs and outputs match its roles. That is what allows FindTaskKind to be
        // dereferenced and the path lists to be indexed unchecked.
        if (!m_task.problem.empty())
            return Failed(m_task, m_task.problem);
        for (const std::string& d : m_task.dependencies)
        {
            const auto found = succeeded.find(d);
            // An id without an entry is treated like a failed one. Failure passes down a chain: if
            // A fails, B is not run, and C, which depends on B, is not run either.
            if (found == succeeded.end() || !found->second)
                return Failed(m_task, "not run: the task " + d + " it depends on did not succeed");
        }
        const TaskKind& kind = *FindTaskKind(m_task.type);
        std::string problem;
        if (!Natives(m_task.inputs, m_inputs, problem) || !Natives(m_task.outputs, m_outputs, problem))
            return Failed(m_task, problem);
        switch (kind.action)
        {
        case TaskAction::WriteU3d:
            return U3d(false);
        case TaskAction::PlaceU3d:
            return U3d(true);
        case TaskAction::Upload:
            return Failed(m_task, "uploads are not available: the suite holds no network code");
        case TaskAction::Open:
            return Open();
        case TaskAction::Archive:
            return Archive(kind);
        // Converting and both material tasks end here; they differ only in the program and
        // arguments their kind gives.
        default:
            return StartProgram(kind);
        }
    }

private:
    // The native paths of the references; false for a path that has no meaning on this machine.
    static bool Natives(const std::vector<JobPathRef>& refs, std::vector<fs::path>& natives, std::string& problem)
    {
        // Keeps the order of refs, so natives[i] belongs to refs[i]; Succeeded needs that pairing
        // to delete the right file.
        for (const JobPathRef& ref : refs)
        {
            fs::path native = nsPath::CPath::FromStoredText(ref.path->text).ToNative();
            if (native.empty())
            {
                problem = "the path '" + ref.path->text + "' has no meaning on this machine";
                return false;
            }
            // Absolute, so that no path can pass for an option of the program it is given to.
            std::error_code ec;
            natives.push_back(fs::absolute(native, ec));
            if (ec)
            {
                problem = "the path '" + ref.path->text + "' cannot be made absolute: " + ec.message();
                return false;
            }
        }
        return true;
    }

    // The multiplication is done in long long and then capped: 3600 seconds give 3600000, while
    // from 2147484 seconds on the product exceeds INT_MAX and INT_MAX is used.
    int TaskMs() const { return static_cast<int>(std::min<long long>(m_settings.taskSeconds * 1000LL, INT_MAX)); }

    // Runs a task's program, sharing our output, for at most the task's time; empty when it
    // exited 0, otherwise why it failed.
    std::string RunTaskProgram(const std::string& program, bool searchPath, const std::vector<std::string>& arguments,
                               const std::string& name) const
    {
        ProgramStart::RunOptions options;
        options.searchPath = searchPath;
        options.timeoutMs = TaskMs();
        const ProgramStart::RunResult run = ProgramStart::RunAndWait(program, arguments, options);
        // A reported problem takes precedence; the exit status is quoted only when there is none.
        if (!run.problem.empty())
            return run.problem;
        if (!run.Succeeded())
            return name + " ended with status " + std::to_string(run.exitCode);
        return {};
    }

    TaskOutcome Open()
    {
        std::error_code ec;
        if (!fs::exists(m_inputs[0], ec))
            return Failed(m_task, m_inputs[0].string() + " does not exist");
        const std::string warning = ProgramStart::OpenWrittenFile(m_settings.opener, m_inputs[0].string(), TaskMs());
        // Failing to open a file leaves success true, so tasks depending on this one still run.
        if (!warning.empty())
            return {m_task.id, true, warning, true};
        // Does not go through Succeeded, so opening a file never deletes it.
        return {m_task.id, true, "opened " + m_inputs[0].string()};
    }

    TaskOutcome Archive(const TaskKind& kind)
    {
        std::string problem;
        std::string warning;
        // The conversion to std::string makes this a comparison of text; two char pointers would
        // be compared by address.
        const bool zae = std::string(kind.type) == TaskType::ColladaToZae;
        if (!WriteArchive(m_inputs[0], zae, m_outputs[0], problem, warning))
            return Failed(m_task, problem);
        return Succeeded("wrote " + m_outputs[0].string(), warning);
    }

    TaskOutcome U3d(bool place)
    {
        std::string problem;
        std::string warning;
        // Only placing reads a second input and can give a warning; for a plain U3D file warning
        // stays empty.
        const bool written = place
                                 ? PlaceU3dOnTemplate(m_task, m_inputs[0], m_inputs[1], m_outputs[0], problem, warning)
                                 : WriteU3dFile(m_task, m_inputs[0], m_outputs[0], problem);
        if (!written)
            return Failed(m_task, problem);
        return Succeeded("wrote " + m_outputs[0].string(), warning);
    }

    // The checks that need no process come first, so a malformed attribute or a missing program
    // fails the task before anything is started.
    TaskOutcome StartProgram(const TaskKind& kind)
    {
        std::string problem;
        const std::vector<std::string> arguments =
            TaskArguments(m_task, kind, m_inputs[0].string(), m_outputs[0].string(), problem);
        if (!problem.empty())
            return Failed(m_task, problem);
        const fs::path program = m_settings.programFolder / kind.program;
        if (access(program.c_str(), X_OK) != 0)
            return Failed(m_task, "the program " + program.string() + " is not available");
        // Must be taken before the program starts; it is the only way to tell a fresh output from
        // one left by an earlier job.
        const FileState before = StateOf(m_outputs[0]);
        const std::string name = kind.program;
        // The full path is given and the PATH search is off, so only the program in the runner's
        // folder can be started.
        problem = RunTaskProgram(program.string(), false, arguments, name);
        if (!problem.empty())
            return Failed(m_task, problem);
        // Exit status 0 alone is not accepted as success. Reaching Succeeded without this check
        // could delete the inputs although no output was made.
        if (!WrittenSince(before, m_outputs[0]))
            return Failed(m_task, name + " ended with status 0 but did not write " + m_outputs[0].string());
        return Succeeded("wrote " + m_outputs[0].string(), ProgramWarning(kind));
    }

    // What the task's converter took otherwise than the job says, for the results.
    std::string ProgramWarning(const TaskKind& kind) const
    {
        std::string warning;
        const std::string* scheme = m_task.Attribute("lightingScheme");
        // Called only for the warning text it may set; the number it returns is not used here.
        if (std::string(kind.type) == TaskType::Des3ToPdf3d && scheme != nullptr)
            PDF3DExport::LightingSchemeNumber(*scheme, &warning);
        return warning;
    }

    // Success; the inputs the job lets go are deleted now, each file itself and never through a link.
    // A warning, when there is one, stands after the message and marks the outcome.
    TaskOutcome Succeeded(std::string message, const std::string& warning = std::string())
    {
        // Reached only after the output was written, so a failed task keeps all its inputs.
        // Trouble with deleting is added to the message and changes neither success nor the
        // warning mark.
        for (std::size_t i = 0; i < m_task.inputs.size(); ++i)
        {
            if (!m_task.inputs[i].deleteAfterUsing)
                continue;
            struct stat info = {};
            // An input that is already gone is passed over silently, for example when two
            // references name the same file and the first has just deleted it.
            if (lstat(m_inputs[i].c_str(), &info) != 0)
                continue;
            // lstat describes the link itself, so a symbolic link is not S_ISREG and is kept, as
            // is a folder.
            if (!S_ISREG(info.st_mode))
                message += "; kept " + m_inputs[i].string() + ": it is no plain file";
            else if (unlink(m_inputs[i].c_str()) != 0)
                message += "; could not delete " + m_inputs[i].string();
            else
                message += "; deleted " + m_inputs[i].string();
        }
        if (!warning.empty())
            return {m_task.id, true, message + "; " + warning, true};
        return {m_task.id, true, message};
    }

    // Held by reference: the task and the settings must outlive this object. RunJob uses each
    // TaskRun within a single expression, which satisfies that.
    const JobTask& m_task;
    const RunnerSettings& m_settings;
    std::vector<fs::path> m_inputs;
    std::vector<fs::path> m_outputs;
};
} // namespace

// Gives exactly one outcome per task, failed and skipped ones included, in the order of job.tasks.
std::vector<TaskOutcome> RunJob(const ExportJob& job, const RunnerSettings& settings, std::ostream& out)
{
    std::vector<TaskOutcome> outcomes;
    std::map<std::string, bool> succeeded;
    for (const JobTask& task : job.tasks)
    {
        // std::endl flushes, so the start line is out before a started program writes to the
        // output it shares with the runner.
        out << "Task " << task.id << " (" << task.type << "): start" << std::endl;
        TaskOutcome outcome = TaskRun(task, settings).Run(succeeded);
        out << "Task " << task.id << ": " << StatusOf(outcome) << ": " << outcome.message << std::endl;
        // emplace keeps the first entry of an id. A later task with the same id was marked faulty
        // by the reader, and its failure therefore does not overwrite the result of the first.
        succeeded.emplace(task.id, outcome.success);
        outcomes.push_back(std::move(outcome));
    }
    return outcomes;
}

fs::path ResultsPathOf(const fs::path& job)
{
    // Only the last extension is replaced: "a/job.xml" gives "a/job.results.xml" and "a.b.xml"
    // gives "a.b.results.xml". A name without an extension has it added.
    fs::path results = job;
    return results.replace_extension("results.xml");
}

namespace
{
// Job text echoed into the results stays well-formed XML: bytes that are no valid UTF-8 and
// control characters become '?'.
std::string XmlSafe(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();)
    {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte sets the length of the sequence. 0 marks bytes that cannot start one:
        // continuation bytes 80 to BF, C0 and C1, which would only encode ASCII in overlong form,
        // and F5 upwards, which lie beyond Unicode.
        std::size_t length = c < 0x80                   ? 1
                             : (c >= 0xC2 && c <= 0xDF) ? 2
                             : (c >= 0xE0 && c <= 0xEF) ? 3
                             : (c >= 0xF0 && c <= 0xF4) ? 4
                                                        : 0;
        // Must come before any look at the following bytes, as it keeps text[i + k] within the
        // string when a sequence is cut off at the end.
        bool valid = length != 0 && i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k)
            valid = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        // Carriage return is not among the exceptions, so "a\r\n" becomes "a?" and a newline.
        if (valid && length == 1 && c < 0x20 && c != '\t' && c != '\n')
            valid = false;
        if (valid && length == 3)
        {
            // No surrogates, no overlong forms, and not the two non-characters FFFE and FFFF.
            const unsigned char d = static_cast<unsigned char>(text[i + 1]);
            const unsigned char e = static_cast<unsigned char>(text[i + 2]);
            // E0 followed by less than A0 is overlong, ED followed by A0 or more is a surrogate,
            // and EF BF BE and EF BF BF are the two non-characters.
            valid = !(c == 0xE0 && d < 0xA0) && !(c == 0xED && d >= 0xA0) && !(c == 0xEF && d == 0xBF && e >= 0xBE);
        }
        if (valid && length == 4)
        {
            const unsigned char d = static_cast<unsigned char>(text[i + 1]);
            // F0 followed by less than 90 is overlong; F4 followed by 90 or more lies above
            // 10FFFF, the last code point.
            valid = !(c == 0xF0 && d < 0x90) && !(c == 0xF4 && d >= 0x90);
        }
        if (!valid)
        {
            out.push_back('?');
            ++i;
            continue;
        }
        out.append(text, i, length);
        i += length;
    }
    return out;
}
} // namespace

// An empty list still gives a complete document with an empty Results element.
std::string ResultsDocument(const std::vector<TaskOutcome>& outcomes)
{
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "utf-8";
    pugi::xml_node results = document.append_child("JobResults").append_child("Results");
    for (const TaskOutcome& o : outcomes)
    {
        pugi::xml_node r = results.append_child("TaskResult");
        // pugixml copies the value on assignment, so the temporary string may go at the end of the
        // statement. Markup characters such as < and & are escaped when the document is saved,
        // which is why XmlSafe leaves them alone.
        r.append_attribute("taskID") = XmlSafe(o.taskId).c_str();
        r.append_attribute("status") = StatusOf(o);
        r.append_attribute("message") = XmlSafe(o.message).c_str();
    }
    std::ostringstream text;
    document.save(text, "\t", pugi::format_default, pugi::encoding_utf8);
    return text.str();
}
} // namespace Jov3DExporter
