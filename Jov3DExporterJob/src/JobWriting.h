#pragma once

#include <Jov3DExporterJob/ExporterJobGenerator.h>

#include <XmlDom/CXmlNodeWrapper.h>

#include <optional>
#include <string>

namespace Jov3DExporter
{
// Value forms of a job, independent of the process's locale.
namespace JobValue
{
std::string Unsigned(unsigned int value);
std::string Signed(int value);
// The general form of "%g": six significant digits, no trailing zeros.
std::string Number(double value);
// Fixed notation with the given number of decimals.
std::string Fixed(double value, int decimals);
inline const char* Flag(bool value) { return value ? "true" : "false"; }
} // namespace JobValue

// An element of the job being written, or nothing when the job has no place for it (no Job,
// Pathes or Tasks before Initialize): then every write is skipped, as the job file allows.
class JobElement
{
public:
    JobElement() = default;
    explicit JobElement(CXmlNodeRef node) : m_node(node), m_present(static_cast<bool>(node)) {}

    JobElement& Set(const char* name, const std::string& value)
    {
        if (m_present)
            m_node.SetAttribute(name, value);
        return *this;
    }
    JobElement Append(const char* name)
    {
        return m_present ? JobElement(m_node.InsertElementAt(m_node.GetChildCount(), name)) : JobElement();
    }
    void SetText(const std::string& text)
    {
        if (m_present)
            m_node.SetText(text);
    }

    // A PathRef: its path, its role and, on the inputs of all but the open tasks, whether the
    // runner may delete the file once the task has used it.
    struct Ref
    {
        int path;
        const char* role;
        std::optional<bool> deleteAfterUsing;
    };
    // Dependencies (empty), Inputs with its references and, for a task that writes a file, Outputs.
    void WritePaths(std::initializer_list<Ref> inputs, std::optional<Ref> output = std::nullopt);
    // The attribute freezedAtStep, left out for a step of -1 (not frozen).
    JobElement& SetStep(int step);

private:
    CXmlNodeWrapper m_node;
    bool m_present = false;
};
} // namespace Jov3DExporter
