// The task types the runner knows and the command lines of the programs it starts for them.
#include <Jov3DExporter/TaskCommands.h>

#include <Jov3DExporterJob/JobVocabulary.h>

#include <charconv>
#include <cstdint>
#include <string>
#include <cstring>
#include <sstream>

namespace Jov3DExporter
{
namespace
{
namespace T = TaskType;
namespace R = Role;

// The table is built on first use and never changed, so the element pointers FindTaskKind hands
// out stay valid. The rows without a program name at the end have no branch in TaskArguments.
const std::vector<TaskKind>& Kinds()
{
    static const std::vector<TaskKind> kinds = {
        {T::Des3ToPdf3d, TaskAction::Convert, {R::InputDes3}, true, R::OutputPdf3d, "Jov3DToPDF3D"},
        {T::Des3ToU3d, TaskAction::WriteU3d, {R::InputDes3}, true, R::OutputU3d, nullptr},
        {T::U3dToPdf, TaskAction::PlaceU3d, {R::U3d, R::PdfTemplate}, true, R::OutputPdf, nullptr},
        {T::Des3ToCollada, TaskAction::Convert, {R::InputDes3}, true, R::OutputDae, "Jov3DToCollada"},
        {T::Des3ToFbx, TaskAction::Convert, {R::InputDes3}, true, R::OutputFbx, "Jov3DToFBX"},
        {T::Des3ToObj, TaskAction::Convert, {R::InputDes3}, true, R::OutputObj, "Jov3DToOBJ"},
        {T::Des3ToStl, TaskAction::Convert, {R::InputDes3}, true, R::OutputStl, "Jov3DToSTL"},
        {T::ColladaToZae, TaskAction::Archive, {R::InputDae}, true, R::OutputZae, nullptr},
        {T::FbxToZip, TaskAction::Archive, {R::InputFbx}, true, R::OutputZip, nullptr},
        {T::ZaeToAugment, TaskAction::Upload, {R::InputZae, R::Thumbnail}, true, nullptr, nullptr},
        {T::ZipToSketchfab, TaskAction::Upload, {R::InputZip}, true, nullptr, nullptr},
        {T::ZipToKlee3d, TaskAction::Upload, {R::InputZip}, true, nullptr, nullptr},
        {T::Des3ExtractTextures,
         TaskAction::ExtractMaterials,
         {R::InputDes3},
         true,
         R::OutputXml,
         "JovMaterialReplacer"},
        {T::Des3ReplaceTextures,
         TaskAction::ReplaceMaterials,
         {R::InputXml},
         true,
         R::OutputDes3,
         "JovMaterialReplacer"},
        {T::OpenPdfAdobeReader, TaskAction::Open, {R::InputPdf}, false, nullptr, nullptr},
        {T::OpenColladaChrome, TaskAction::Open, {R::InputDae}, false, nullptr, nullptr},
        {T::OpenShellExecute, TaskAction::Open, {R::InputFile}, false, nullptr, nullptr},
    };
    return kinds;
}

// How a task value is checked before it goes on a command line; Text accepts any value that is not
// empty.
enum class Form
{
    Unsigned,
    Signed,
    Real,
    Text
};

// Only checks: the parsed numbers are dropped and the callers pass on the task's own spelling, so
// no digits are lost by reformatting. Empty text is refused for each form, Text included.
bool IsNumber(const std::string& text, Form form)
{
    if (text.empty())
        return false;
    uint32_t u = 0;
    int i = 0;
    double d = 0;
    switch (form)
    {
    case Form::Text:
        return true;
    case Form::Unsigned:
        return ReadUnsigned(text, u);
    case Form::Signed:
        return ReadSigned(text, i);
    // Real is the one form left for this branch.
    default:
        return ReadReal(text, d);
    }
}

// A list of count reals separated by single blanks, as the job writes them.
bool IsNumberList(const std::string& text, int count)
{
    std::vector<double> values;
    return ReadRealList(text, static_cast<std::size_t>(count), values);
}

// Builds "--option=value" arguments from the task's values, remembering the first fault.
class Arguments
{
public:
    explicit Arguments(const JobTask& task) : m_task(task) {}

    // Option and path form one element of the argument vector, so blanks in the path need no
    // quoting.
    void Path(const char* option, const std::string& path)
    {
        m_args.push_back(std::string("--") + option + "=" + path);
    }
    void Fixed(const char* argument) { m_args.emplace_back(argument); }

    // From a Task attribute (or, with a dot in its name, a parameter element's attribute).
    void Value(const char* option, const char* name, Form form, bool required = true)
    {
        // An absent optional value is skipped and its option left out, but one that is present and
        // malformed is a fault whether or not it was required.
        const std::string* value = Find(name);
        if (!value)
        {
            if (required)
                Fault(std::string("the task has no ") + name);
            return;
        }
        if (!IsNumber(*value, form))
            return Fault(std::string("the task's ") + name + " is malformed");
        m_args.push_back(std::string("--") + option + "=" + *value);
    }
    void List(const char* option, const char* name, int count, bool required = true)
    {
        // The whole list stays one argument, blanks included: camUpDir "0 0 1" becomes the single
        // element "--camUpDir=0 0 1".
        const std::string* value = Find(name);
        if (!value)
        {
            if (required)
                Fault(std::string("the task has no ") + name);
            return;
        }
        if (!IsNumberList(*value, count))
            return Fault(std::string("the task's ") + name + " is not " + std::to_string(count) + " numbers");
        m_args.push_back(std::string("--") + option + "=" + *value);
    }
    // An unsigned attribute as the signed number of the same 32 bits (4294967295 gives -1).
    void WrappedSigned(const char* option, const char* name)
    {
        const std::string* value = Find(name);
        if (!value)
            return Fault(std::string("the task has no ") + name);
        if (!IsNumber(*value, Form::Unsigned))
            return Fault(std::string("the task's ") + name + " is malformed");
        // IsNumber has just accepted the same text, so this second read cannot fail and its result
        // needs no check. A value up to 2147483647 keeps its spelling as a number; 4294967294
        // becomes -2.
        uint32_t bits = 0;
        ReadUnsigned(*value, bits);
        m_args.push_back(std::string("--") + option + "=" + std::to_string(static_cast<int32_t>(bits)));
    }
    // A "true"/"false" attribute that gives a bare option when true.
    void Flag(const char* option, const char* name)
    {
        // A missing attribute is a fault as well, with the same message as a wrong word. "false"
        // adds no argument at all.
        const std::string* value = Find(name);
        if (!value || (*value != "true" && *value != "false"))
            return Fault(std::string("the task's ") + name + " is neither \"true\" nor \"false\"");
        if (*value == "true")
            m_args.push_back(std::string("--") + option);
    }
    // Keeps the first message only. The calls after a fault still run and may add arguments, which
    // Take then discards, so callers need no check between calls.
    void Fault(const std::string& problem)
    {
        if (m_problem.empty())
            m_problem = problem;
    }

    // Ends the use of the object: the arguments are moved out, so a second call would not return
    // them again. After a fault the list is empty and problem says why; without one, problem is
    // cleared.
    std::vector<std::string> Take(std::string& problem)
    {
        problem = m_problem;
        return m_problem.empty() ? std::move(m_args) : std::vector<std::string>();
    }

private:
    // The dot alone decides where to look, with no fallback to the other place:
    // "TextureParameters.textureSize" is asked of Parameter, "defaultTime" of Attribute.
    const std::string* Find(const char* name) const
    {
        return std::strchr(name, '.') ? m_task.Parameter(name) : m_task.Attribute(name);
    }

    // Held by reference, so the task must outlive this object.
    const JobTask& m_task;
    std::vector<std::string> m_args;
    std::string m_problem;
};

// The shared options in the converters' own order: assembly, texture, freeze.
void AssemblyTextureFreeze(Arguments& a, const char* textureParameter)
{
    a.Value("assembly", "assemblyId", Form::Unsigned);
    // A null textureParameter leaves the texture option out, as the STL converter's command line
    // needs.
    if (textureParameter)
        a.Value("texture", textureParameter, Form::Unsigned);
    // The freeze step is optional; without it the option is not passed.
    a.Value("freeze", "freezedAtStep", Form::Signed, false);
}
} // namespace

// Takes the whole text or nothing: from_chars skips no leading blank and accepts no sign here, and
// the end pointer check refuses trailing characters. Parsing into 64 bits lets 4294967296 be read
// and then refused by the range check. On failure value keeps what it held.
bool ReadUnsigned(const std::string& text, uint32_t& value)
{
    unsigned long long v = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size() || v > 0xFFFFFFFFull)
        return false;
    value = static_cast<uint32_t>(v);
    return true;
}

// A minus sign is accepted, a plus sign or a leading blank is not, and a number outside int fails.
// Value may be changed on failure: "12x" stores 12 and returns false, so use it only after true.
bool ReadSigned(const std::string& text, int& value)
{
    const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && r.ec == std::errc() && r.ptr == text.data() + text.size();
}

// from_chars ignores the locale, so the decimal separator is a dot on every system; "1.5e3" is
// read as 1500. As in ReadSigned, value may already be set when false is returned.
bool ReadReal(const std::string& text, double& value)
{
    const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && r.ec == std::errc() && r.ptr == text.data() + text.size();
}

// Two blanks in a row or a leading blank give an empty piece, which ReadReal refuses; a single
// trailing blank gives no further piece and passes. For count 3, "1 2 3" succeeds while "1 2"
// parses but fails the size check. After false, values may hold a partial list.
bool ReadRealList(const std::string& text, std::size_t count, std::vector<double>& values)
{
    values.clear();
    std::istringstream in(text);
    for (std::string piece; std::getline(in, piece, ' ');)
    {
        double v = 0;
        if (!ReadReal(piece, v))
            return false;
        values.push_back(v);
    }
    return values.size() == count;
}

// The match is exact, including case; nullptr means that the runner does not know the type.
const TaskKind* FindTaskKind(const std::string& type)
{
    for (const TaskKind& kind : Kinds())
        if (type == kind.type)
            return &kind;
    return nullptr;
}

// Each branch feeds one Arguments object and Take at the end turns it into either the full list or
// an empty one with problem set. An empty result therefore marks a fault, since each successful
// branch adds at least the two paths.
std::vector<std::string> TaskArguments(const JobTask& task, const TaskKind& kind, const std::string& input,
                                       const std::string& output, std::string& problem)
{
    Arguments a(task);
    const std::string type = kind.type;
    if (type == T::Des3ExtractTextures)
    {
        a.Path("input", input);
        a.Path("output", output);
        const std::string* format = task.Attribute("imageFormat");
        // A missing attribute becomes empty text, which matches none of the names below and ends
        // in the same fault as an unknown format.
        const std::string f = format ? *format : std::string();
        if (f == "bmp")
            a.Fixed("--format=0");
        else if (f == "jpg")
            a.Fixed("--format=1");
        else if (f == "png")
            a.Fixed("--format=2");
        else
            a.Fault("the task's imageFormat is none of bmp, jpg, png");
        return a.Take(problem);
    }
    if (type == T::Des3ReplaceTextures)
    {
        // The job's output wins over the outputFile the material task file names.
        a.Path("generate", input);
        a.Path("output", output);
        return a.Take(problem);
    }
    a.Path("input", input);
    a.Path("output", output);
    if (type == T::Des3ToObj || type == T::Des3ToFbx)
    {
        AssemblyTextureFreeze(a, "TextureParameters.textureSize");
        // Only the FBX converter gets a format, placed between the freeze and the time; it may be
        // absent.
        if (type == T::Des3ToFbx)
            a.Value("format", "format", Form::Signed, false);
        a.Value("time", "defaultTime", Form::Real);
    }
    else if (type == T::Des3ToStl)
    {
        AssemblyTextureFreeze(a, nullptr);
        a.Value("time", "defaultTime", Form::Real);
    }
    else if (type == T::Des3ToCollada)
    {
        AssemblyTextureFreeze(a, "TextureParameters.textureSize");
        a.Value("time", "defaultTime", Form::Real);
        a.Flag("assimp", "forAssimp");
        a.Flag("C4D", "forC4D");
        a.Value("texquality", "TextureParameters.textureQuality", Form::Unsigned);
        // Passed on as text without comparing it with known names; only an empty value is refused
        // here.
        a.Value("texformat", "TextureParameters.textureFormat", Form::Text);
    }
    else if (type == T::Des3ToPdf3d)
    {
        // The PDF converter reads the id as a signed number.
        a.WrappedSigned("assembly", "assemblyId");
        a.List("centerRotation", "centerRotation", 3);
        a.List("camPosition", "camPosition", 3);
        a.List("camLookDir", "camLookDir", 3);
        a.List("camUpDir", "camUpDir", 3);
        a.Value("texture", "Parameters.Textures.size", Form::Unsigned);
        a.Value("freeze", "freezedAtStep", Form::Signed, false);
        a.Value("duration", "duration", Form::Real);
        // Six numbers in one argument, unlike the three of a view's backgroundColor in
        // PlaceU3dOnTemplate.
        a.List("bgColor", "bgColor", 6);
        // May be absent, but when present it must hold exactly two numbers.
        a.List("nearFarPlane", "nearFarPlane", 2, false);
        // Opening is a task of its own.
        a.Fixed("--openFile=false");
        a.Value("lightingScheme", "lightingScheme", Form::Text);
    }
    else
        a.Fault(type + " starts no program");
    // The last else above has already recorded a fault for kinds without a command line, such as
    // the archive tasks, so Take drops the two paths added for them.
    return a.Take(problem);
}
} // namespace Jov3DExporter
