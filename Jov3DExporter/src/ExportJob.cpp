// The job reader: pugixml over bounded bytes, no document type, every reference checked.
#include <Jov3DExporter/ExportJob.h>
#include <Jov3DExporter/TaskCommands.h>

#include <Jov3DExporterJob/JobVocabulary.h>

#include <pugixml.hpp>

#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <system_error>

namespace Jov3DExporter
{
namespace
{
namespace E = Element;

// The type test comes first because text and comment nodes also turn up among an element's
// children; a null node has type node_null and fails here too.
bool Named(const pugi::xml_node& node, const char* name)
{
    return node.type() == pugi::node_element && std::strcmp(node.name(), name) == 0;
}

std::vector<std::string> Words(const std::string& text)
{
    // Splits on any run of whitespace, so "a  b" and "a", newline, "b" both give two words, and
    // blank text gives none. No word is ever empty.
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

// Lookup tables over the job's paths, used only while ReadJob runs. The pointers belong to
// ExportJob::paths.
struct PathTable
{
    std::map<std::string, const JobPath*> byId;
    // Ids seen more than once. byId keeps the first path of such an id, so this set has to be
    // asked before byId.
    std::set<std::string> repeated;
};

// The parameter elements' attributes, to a small depth: the deepest the job writes is three
// (pdfAnnotation, ViewNodes, ViewNode); deeper text is no parameter of any task. The second and
// later of siblings of one name are keyed with their place among them ("ViewNode[1]").
void CollectParameters(const pugi::xml_node& element, const std::string& name, const std::string& prefix, int depth,
                       std::map<std::string, std::string>& into)
{
    // The key grows by one name per level: a size attribute on Textures inside Parameters ends as
    // "Parameters.Textures.size".
    const std::string key = prefix.empty() ? name : prefix + "." + name;
    for (const pugi::xml_attribute& a : element.attributes())
        into.emplace(key + "." + a.name(), a.value());
    // ReadJob starts at depth 1, so elements at depths 1 to 3 give their attributes and recursion
    // stops there however deeply the input is nested.
    if (depth >= 3)
        return;
    std::map<std::string, int> seen;
    for (const pugi::xml_node& child : element.children())
        if (child.type() == pugi::node_element)
        {
            // Reads the count and then raises it: the first ViewNode gets place 0 and keeps its
            // plain name, the second gets 1 and becomes "ViewNode[1]". Counting is per name, so
            // other siblings in between do not shift it.
            const int place = seen[child.name()]++;
            const std::string childName =
                place == 0 ? std::string(child.name()) : std::string(child.name()) + "[" + std::to_string(place) + "]";
            CollectParameters(child, childName, key, depth + 1, into);
        }
}

// The references of Inputs or Outputs against the roles the task type expects; the first fault.
std::string ReadRefs(const pugi::xml_node& holder, const std::vector<const char*>& roles, bool withDelete,
                     const PathTable& table, std::vector<JobPathRef>& refs)
{
    for (const pugi::xml_node& node : holder.children())
    {
        if (!Named(node, E::PathRef))
            continue;
        JobPathRef ref;
        const std::string id = node.attribute("pathID").value();
        // A repeated id is a fault only for a task that refers to it; tasks using other ids still
        // run.
        if (table.repeated.count(id))
            return "path id '" + id + "' names two paths of the job";
        const auto found = table.byId.find(id);
        if (found == table.byId.end())
            return "path reference '" + id + "' names no path of the job";
        ref.path = found->second;
        ref.role = node.attribute("role").value();
        if (withDelete)
        {
            const pugi::xml_attribute del = node.attribute("deleteAfterUsing");
            const std::string value = del.value();
            // A missing attribute is allowed and means false, while one that is present but empty
            // is refused. The spelling is exact, so "True" or "1" is a fault as well.
            if (del && value != "true" && value != "false")
                return "deleteAfterUsing is neither \"true\" nor \"false\"";
            ref.deleteAfterUsing = value == "true";
        }
        refs.push_back(ref);
    }
    // The runner indexes its inputs and outputs by position without checking again, so the exact
    // count is enforced here. The check must also precede the loop below, which reads refs[i] for
    // every role.
    if (refs.size() != roles.size())
        return "the task names " + std::to_string(refs.size()) + " files where its type takes " +
               std::to_string(roles.size());
    // Roles are matched by position: the right two roles in swapped order are still a fault.
    for (std::size_t i = 0; i < roles.size(); ++i)
        if (refs[i].role != roles[i])
            return "the file in role '" + refs[i].role + "' should have the role '" + roles[i] + "'";
    return {};
}

// Returns the first fault, or an empty string for a sound task, and fills task.inputs and
// task.outputs on the way. After a fault those lists may be empty or partly filled, so they may be
// used only when the result is empty.
std::string CheckTask(const pugi::xml_node& node, const TaskKind* kind, const std::set<std::string>& earlier,
                      const PathTable& table, JobTask& task)
{
    if (task.id.empty())
        return "the task has no id";
    if (earlier.count(task.id))
        return "task id '" + task.id + "' is used twice";
    // Must stay ahead of the reference checks, which dereference kind.
    if (!kind)
        return "unknown task type '" + task.type + "'";
    // Accepting only ids that came before rules out cycles and self-dependency, and lets the
    // runner work in plain document order. An earlier task that is itself faulty still counts
    // here; the runner then fails the dependent one.
    for (const std::string& d : task.dependencies)
        if (!earlier.count(d))
            return "it depends on '" + d + "', which is no earlier task of the job";
    std::string problem =
        ReadRefs(node.child(E::Inputs), kind->inputRoles, kind->inputsCarryDelete, table, task.inputs);
    if (!problem.empty())
        return "inputs: " + problem;
    // A type without an output role leaves this list empty, so any PathRef under Outputs becomes a
    // count mismatch.
    std::vector<const char*> outputRoles;
    if (kind->outputRole)
        outputRoles.push_back(kind->outputRole);
    problem = ReadRefs(node.child(E::Outputs), outputRoles, false, table, task.outputs);
    return problem.empty() ? problem : "outputs: " + problem;
}
} // namespace

// The pointer refers into the task's own map and is valid as long as the task is. nullptr means
// absent, which differs from an attribute present with an empty value.
const std::string* JobTask::Attribute(const std::string& name) const
{
    const auto found = attributes.find(name);
    return found == attributes.end() ? nullptr : &found->second;
}

const std::string* JobTask::Parameter(const std::string& name) const
{
    const auto found = parameters.find(name);
    return found == parameters.end() ? nullptr : &found->second;
}

// Refuses the document as a whole first, then builds the path table, then the tasks. The order
// matters, since each task's references are resolved against the finished table and its
// dependencies against the tasks before it.
ExportJob ReadJob(const char* data, std::size_t size)
{
    ExportJob job;
    if (size > kMaxJobBytes)
    {
        job.problem = "the job is larger than " + std::to_string(kMaxJobBytes) + " bytes";
        return job;
    }
    pugi::xml_document document;
    // The document type is parsed only to be refused: a job declares no entities.
    const pugi::xml_parse_result parsed =
        document.load_buffer(data, size, pugi::parse_default | pugi::parse_doctype, pugi::encoding_auto);
    if (!parsed)
    {
        job.problem = std::string("the job is not well-formed XML: ") + parsed.description() + " at offset " +
                      std::to_string(parsed.offset);
        return job;
    }
    // pugixml drops the document type unless parse_doctype is given, so this loop depends on that
    // flag above.
    for (const pugi::xml_node& top : document.children())
        if (top.type() == pugi::node_doctype)
        {
            job.problem = "the job has a document type declaration";
            return job;
        }
    // pugixml gives null nodes for what is absent and lets them be queried, so an empty root needs
    // no test of its own before child().
    const pugi::xml_node root = document.document_element();
    const pugi::xml_node tasks = root.child(E::Tasks);
    if (!Named(root, E::Job) || !tasks)
    {
        job.problem = "the document is no export job (no Job with Tasks)";
        return job;
    }

    PathTable table;
    for (const pugi::xml_node& item : root.child(E::Pathes).children())
    {
        if (!Named(item, E::PathItem))
            continue;
        auto path = std::make_unique<JobPath>();
        path->id = item.attribute("pathID").value();
        path->text = item.attribute("path").value();
        // Only the exact text "DIR" marks a folder; a missing or different type counts as a file.
        path->isFile = std::strcmp(item.attribute("type").value(), "DIR") != 0;
        // The table takes the raw pointer before ownership moves into job.paths. The JobPath stays
        // at its heap address when that vector grows, so the pointer remains good.
        if (!table.byId.emplace(path->id, path.get()).second)
            table.repeated.insert(path->id);
        job.paths.push_back(std::move(path));
    }

    std::set<std::string> earlier;
    for (const pugi::xml_node& node : tasks.children())
    {
        if (!Named(node, E::Task))
            continue;
        JobTask task;
        for (const pugi::xml_attribute& a : node.attributes())
            task.attributes.emplace(a.name(), a.value());
        task.id = node.attribute("id").value();
        task.type = node.attribute("xsi:type").value();
        task.dependencies = Words(node.child(E::Dependencies).text().get());
        for (const pugi::xml_node& child : node.children())
            if (child.type() == pugi::node_element && !Named(child, E::Dependencies) && !Named(child, E::Inputs) &&
                !Named(child, E::Outputs))
                CollectParameters(child, child.name(), "", 1, task.parameters);
        // CheckTask is given the ids gathered so far, without this one; that is why a task "A"
        // depending on "A" is refused.
        task.problem = CheckTask(node, FindTaskKind(task.type), earlier, table, task);
        // Faulty tasks are entered too, so that a later task reusing the id is still reported as a
        // duplicate.
        if (!task.id.empty())
            earlier.insert(task.id);
        job.tasks.push_back(std::move(task));
    }
    return job;
}

ExportJob ReadJobFile(const std::filesystem::path& file)
{
    ExportJob refused;
    std::error_code ec;
    // With the error code overload a failed lookup gives false instead of throwing, so missing and
    // unreachable files are refused here too.
    if (!std::filesystem::is_regular_file(file, ec))
    {
        refused.problem = "the job file " + file.string() + " does not exist or is no regular file";
        return refused;
    }
    // The size is checked before the buffer is allocated, so an oversized file costs no memory.
    const auto size = std::filesystem::file_size(file, ec);
    if (ec || size > kMaxJobBytes)
    {
        refused.problem = ec ? "the job file cannot be read: " + ec.message()
                             : "the job is larger than " + std::to_string(kMaxJobBytes) + " bytes";
        return refused;
    }
    std::ifstream in(file, std::ios::binary);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    // Read at most the size seen; a file that grew meanwhile is read up to it.
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (in.bad())
    {
        refused.problem = "the job file cannot be read";
        return refused;
    }
    // A file that shrank after its size was taken gives fewer bytes; without the cut the parser
    // would be handed the zero padding as well.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return ReadJob(bytes.data(), bytes.size());
}
} // namespace Jov3DExporter
