/*
 * Builds an export job as an XML document in memory and saves it to the job path. Initialize must
 * run first, because paths and tasks are appended to the Pathes and Tasks elements it creates.
 * AddPath hands out the file numbers that task operations turn into PathRef ids, and BeginTask
 * hands out the task numbers that AddDependency uses to link one task to another. Both count from
 * 1 in order of adding.
 */
#include <Jov3DExporterJob/ExporterJobGenerator.h>
#include <Jov3DExporterJob/JobVocabulary.h>

#include "JobWriting.h"

#include <XmlDom/CXmlNodeListWrapper.h>

#include <algorithm>
#include <array>
#include <charconv>

// Second half of xsi:schemaLocation. Initialize copies it into the document, so a later change
// does not reach a job already begun.
std::string g_strExporterSchemaPath;

namespace Jov3DExporter
{
namespace JobValue
{
std::string Unsigned(unsigned int value) { return std::to_string(value); }

std::string Signed(int value) { return std::to_string(value); }

// Six significant digits, whatever the locale: 0.5 gives "0.5", 1234567 gives "1.23457e+06".
std::string Number(double value)
{
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6);
    return std::string(text, result.ptr);
}

// Keeps trailing zeros: 12.3456 with 2 decimals gives "12.35", 0 with 1 gives "0.0". Sign, 309
// digits and point take 311 characters, so up to 89 decimals fit.
std::string Fixed(double value, int decimals)
{
    // Room for the widest double in fixed notation.
    std::array<char, 400> text;
    const auto result =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, decimals);
    return std::string(text.data(), result.ptr);
}
} // namespace JobValue

void JobElement::WritePaths(std::initializer_list<Ref> inputs, std::optional<Ref> output)
{
    // Left empty here; AddDependency looks for this element later, so it is written even for a
    // task that waits for nothing.
    Append(Element::Dependencies);
    JobElement in = Append(Element::Inputs);
    for (const Ref& ref : inputs)
    {
        JobElement pathRef = in.Append(Element::PathRef);
        pathRef.Set("pathID", ExporterJobGenerator::MakeFileId(ref.path)).Set("role", ref.role);
        // Unset and false differ: unset leaves the attribute off, false writes it.
        if (ref.deleteAfterUsing)
            pathRef.Set("deleteAfterUsing", JobValue::Flag(*ref.deleteAfterUsing));
    }
    if (output)
        Append(Element::Outputs)
            .Append(Element::PathRef)
            .Set("pathID", ExporterJobGenerator::MakeFileId(output->path))
            .Set("role", output->role);
}

JobElement& JobElement::SetStep(int step)
{
    // -1 means no step; step 0 is written.
    if (step != -1)
        Set("freezedAtStep", JobValue::Signed(step));
    return *this;
}

ExporterJobGenerator::ExporterJobGenerator(const nsPath::CPath& jobPath) : m_jobPath(jobPath) {}

ExporterJobGenerator::~ExporterJobGenerator() = default;

void ExporterJobGenerator::Initialize()
{
    const std::string ns = kJobNamespace;
    m_document.LoadFromText("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Job xmlns:xsi=\"" +
                            std::string(kSchemaInstanceNamespace) + "\" xmlns=\"" + ns + "\" xmlns:exp=\"" + ns +
                            "\"><Pathes/><Tasks/></Job>");
    // Set, not pasted into the text above: the program's folder may hold characters XML escapes.
    JobElement(m_document.GetRootElement()).Set("xsi:schemaLocation", ns + " " + g_strExporterSchemaPath);
}

// Adding a, b, a returns 1, 2, 1. Texts are compared exactly, so two spellings of one file get two
// numbers, and a repeated path keeps the type of its first call.
int ExporterJobGenerator::AddPath(const nsPath::CPath& path, bool isFile)
{
    const std::string& text = path.Text();
    const auto known = std::find(m_paths.begin(), m_paths.end(), text);
    if (known != m_paths.end())
        return static_cast<int>(known - m_paths.begin()) + 1;
    m_paths.push_back(text);
    const int number = static_cast<int>(m_paths.size());
    const CXmlNodeWrapper root(m_document.GetRootElement());
    JobElement(root.SelectNode(std::string("/") + Element::Job + "/" + Element::Pathes))
        .Append(Element::PathItem)
        .Set("pathID", MakeFileId(number))
        .Set("path", text)
        .Set("type", isFile ? "FILE" : "DIR");
    return number;
}

// AddDependency(2, 1) puts "TID-1" into the Dependencies of task "TID-2". A task number not in the
// document changes nothing.
void ExporterJobGenerator::AddDependency(int task, int prerequisite)
{
    const CXmlNodeWrapper root(m_document.GetRootElement());
    const CXmlNodeListWrapper tasks(root.SelectNodes(std::string("/") + Element::Job + "/" + Element::Tasks + "/" +
                                                     Element::Task + "[@id='" + MakeTaskId(task) + "']"));
    for (int i = 0; i < tasks.GetCount(); ++i)
        JobElement(CXmlNodeWrapper(tasks.GetItem(i)).SelectNode(Element::Dependencies))
            .SetText(MakeTaskId(prerequisite));
}

JobElement ExporterJobGenerator::BeginTask(const char* type)
{
    ++m_taskCount;
    const CXmlNodeWrapper root(m_document.GetRootElement());
    JobElement task =
        JobElement(root.SelectNode(std::string("/") + Element::Job + "/" + Element::Tasks)).Append(Element::Task);
    task.Set("xsi:type", type).Set("id", MakeTaskId(m_taskCount));
    return task;
}

bool ExporterJobGenerator::Save()
{
    // An empty job path or a document without a root gives false before anything is written.
    const std::filesystem::path target = m_jobPath.ToNative();
    if (target.empty() || !m_document.GetRootElement())
        return false;
    return m_document.SaveIndented(target.string(),
                                   m_holdsCredential ? EXmlFileAccess::OwnerOnly : EXmlFileAccess::Usual);
}

std::string ExporterJobGenerator::MakeFileId(int number) { return "FID-" + std::to_string(number); }

std::string ExporterJobGenerator::MakeTaskId(int number) { return "TID-" + std::to_string(number); }

// Two decimals, single spaces, none at the end: 1, 0.5, -2 gives "1.00 0.50 -2.00".
std::string ExporterJobGenerator::FormatFloats(const float* values, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
    {
        if (i > 0)
            text += ' ';
        text += JobValue::Fixed(values[i], 2);
    }
    return text;
}
} // namespace Jov3DExporter
