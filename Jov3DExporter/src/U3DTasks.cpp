// The U3D tasks, made by the runner itself through the PDF converter's library: a design's scene
// as a U3D file, and a U3D file as a 3D annotation on a page of a PDF template.
#include "RunnerParts.h"

#include <Jov3DExporter/TaskCommands.h>

#include <Jov3DToPDF3D/DesignScene.h>
#include <Jov3DToPDF3D/PdfDocument.h>

#include <PDF3D/PDF3DIntermediateScene.h>
#include <PDF3D/PDF3DRigidAnimation.h>
#include <U3D/U3DWriter.h>

#include <JovFactory/JovLogListener.h>

#include <exception>
#include <fstream>
#include <iterator>
#include <system_error>

namespace Jov3DExporter
{
namespace
{
// One task value, remembering the first fault.
class Values
{
public:
    // Keeps a reference, so the task must outlive this object.
    explicit Values(const JobTask& task) : m_task(task) {}

    // Looks for a parameter first and then for an attribute of the same name, whereas the command
    // line builder chooses by the dot in the name. Returns null when neither exists; that is a
    // fault only if the value is required.
    const std::string* Text(const std::string& name, bool required = true)
    {
        const std::string* value = m_task.Parameter(name);
        if (value == nullptr)
            value = m_task.Attribute(name);
        if (value == nullptr && required)
            Fault("the task has no " + name);
        return value;
    }
    // The fallback is returned when the value is absent. After malformed text the result has no
    // meaning, so callers read everything first and ask Good before using any of it.
    double Real(const std::string& name, double fallback, bool required = true)
    {
        const std::string* text = Text(name, required);
        double value = fallback;
        if (text != nullptr && !ReadReal(*text, value))
            Fault("the task's " + name + " is malformed");
        return value;
    }
    int Signed(const std::string& name, int fallback, bool required = true)
    {
        const std::string* text = Text(name, required);
        int value = fallback;
        if (text != nullptr && !ReadSigned(*text, value))
            Fault("the task's " + name + " is malformed");
        return value;
    }
    uint32_t Unsigned(const std::string& name)
    {
        const std::string* text = Text(name);
        uint32_t value = 0;
        if (text != nullptr && !ReadUnsigned(*text, value))
            Fault("the task's " + name + " is malformed");
        return value;
    }
    bool Flag(const std::string& name)
    {
        const std::string* text = Text(name);
        if (text != nullptr && *text != "true" && *text != "false")
            Fault("the task's " + name + " is neither \"true\" nor \"false\"");
        // A missing flag gives false here, but Text has already recorded the fault.
        return text != nullptr && *text == "true";
    }
    std::vector<double> List(const std::string& name, std::size_t count)
    {
        const std::string* text = Text(name);
        // The result has count entries even after a fault, so callers may index it before they ask
        // Good. ReadRealList clears the list it fills, which is why the zeros are assigned again
        // on failure.
        std::vector<double> values(count, 0.0);
        if (text != nullptr && !ReadRealList(*text, count, values))
        {
            Fault("the task's " + name + " is not " + std::to_string(count) + " numbers");
            values.assign(count, 0.0);
        }
        return values;
    }
    void Fault(const std::string& problem)
    {
        if (m_problem.empty())
            m_problem = problem;
    }
    // Overwrites problem in both cases; it is empty when no fault was recorded.
    bool Good(std::string& problem) const
    {
        problem = m_problem;
        return m_problem.empty();
    }

private:
    const JobTask& m_task;
    std::string m_problem;
};

// A U3D file of at most limit bytes.
bool ReadU3d(const std::filesystem::path& path, std::vector<uint8_t>& bytes, std::string& problem)
{
    // The size is checked before reading, so an oversized file is refused without being loaded
    // into memory.
    constexpr std::uintmax_t limit = 1024ull * 1024ull * 1024ull;
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec || !std::filesystem::is_regular_file(path, ec))
    {
        problem = path.string() + " is no readable file";
        return false;
    }
    if (size > limit)
    {
        problem = path.string() + " is larger than a U3D stream the runner places (1 GB)";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // The size comparison also catches a file that could not be opened: its stream yields no
    // bytes, which differs from a size above zero. A file that grew or shrank between the two
    // steps is refused as well.
    if (in.bad() || bytes.size() != size)
    {
        problem = path.string() + " could not be read";
        return false;
    }
    return true;
}
} // namespace

bool WriteU3dFile(const JobTask& task, const std::filesystem::path& design, const std::filesystem::path& output,
                  std::string& problem)
{
    Values values(task);
    const uint32_t assemblyId = values.Unsigned("assemblyId");
    // The step may be absent; -1 then goes to both CheckFreeze and Build.
    const int step = values.Signed("freezedAtStep", -1, false);
    // The duration is required, so 15.0 never reaches the scene: a task without one already fails
    // at Good.
    const double duration = values.Real("duration", 15.0);
    const uint32_t textureSize = values.Unsigned("Parameters.Textures.size");
    if (!values.Good(problem))
        return false;
    // Exceptions derived from std::exception end here as a problem text, so the caller sees the
    // same false as for the other failures.
    try
    {
        PDF3DExport::DesignScene scene;
        // No other assembly stands in for one the design lacks, as in the converters.
        if (!scene.Load(design.string(), textureSize, problem) || !scene.CheckAssembly(assemblyId, problem) ||
            !scene.CheckFreeze(assemblyId, step, problem))
            return false;
        PDF3DIntermediateScene intermediate;
        PDF3DRigidAnimation animation;
        PDF3DExport::SetUpRigidAnimation(animation);
        JovEntities::JovConsoleListener listener;
        // Build is given both the intermediate scene and the animation, so the animation is added
        // to the scene only afterwards. One shape that cannot be written fails the whole task, and
        // the message names the first.
        const std::vector<std::string> unwritten =
            scene.Build(intermediate, animation, assemblyId, step, static_cast<float>(duration), &listener);
        if (!unwritten.empty())
        {
            problem = "Cannot write shape " + unwritten.front();
            return false;
        }
        intermediate.AddRigidAnimation(animation);
        std::string why;
        if (U3DWriter::WriteFile(intermediate, output.string(), &why))
            return true;
        problem = "cannot write " + output.string() + ": " + why;
        return false;
    }
    catch (const std::exception& e)
    {
        problem = e.what();
        return false;
    }
}

bool PlaceU3dOnTemplate(const JobTask& task, const std::filesystem::path& u3d, const std::filesystem::path& pdfTemplate,
                        const std::filesystem::path& output, std::string& problem, std::string& warning)
{
    Values values(task);
    const std::string a = "pdfAnnotation.";
    const bool freezed = values.Flag(a + "freezed");
    // The near plane's presence decides for the pair: with it, the far plane is required too.
    // Without it, a far plane alone is no fault but has no effect, because useNearFar stays false
    // below.
    const bool withNearFar = task.Parameter(a + "distanceNearPlane") != nullptr;
    const double nearDistance = values.Real(a + "distanceNearPlane", -1.0, withNearFar);
    const double farDistance = values.Real(a + "distanceFarPlane", -1.0, withNearFar);
    const std::string* comment = values.Text(a + "comment", false);
    const bool autoplay = values.Flag(a + "autoplay");
    const bool continuous = values.Flag(a + "continuous");
    const bool autorotate = values.Flag(a + "autorotate");
    const std::string layout = a + "PageLayout.";
    const int page = values.Signed(layout + "pageNumber", 0);
    const std::vector<double> position = values.List(layout + "position", 2);
    const std::vector<double> size = values.List(layout + "dimensions", 2);
    const bool toolBar = values.Flag(layout + "showToolBar");

    PDF3DExport::AnnotationSettings settings;
    // The first view's node has no index and later ones count from 1: "ViewNodes.ViewNode.", then
    // "ViewNodes.ViewNode[1].". The first node without a name ends the loop, so views after a gap
    // are not read.
    for (int i = 0;; ++i)
    {
        const std::string node =
            a + "ViewNodes.ViewNode" + (i == 0 ? std::string() : "[" + std::to_string(i) + "]") + ".";
        if (task.Parameter(node + "name") == nullptr)
            break;
        PDF3DExport::AnnotationView view;
        // Cannot be null: the check above found this parameter, and Text asks for the parameter
        // first.
        view.name = *values.Text(node + "name");
        // List returns twelve entries even after a fault, so the copy has a fixed length.
        const std::vector<double> matrix = values.List(node + "matrix", 12);
        std::copy(matrix.begin(), matrix.end(), view.cameraToWorld.begin());
        view.centerOfOrbit = values.Real(node + "CO", 0.0);
        const std::string* scheme = values.Text(node + "lightingScheme", false);
        // A view without a scheme takes CAD as well, without a word.
        std::string unknown;
        view.lightingScheme =
            scheme != nullptr ? PDF3DExport::LightingSchemeNumber(*scheme, &unknown) : PDF3DExport::LIGHTING_CAD;
        // Texts are joined with "; " after whatever the caller's warning already holds. They are
        // added before Good is asked, so warning may be filled even when the function returns
        // false.
        if (!unknown.empty())
            warning += (warning.empty() ? "" : "; ") + ("view " + view.name + ": " + unknown);
        const std::vector<double> background = values.List(node + "backgroundColor", 3);
        view.background = {background[0], background[1], background[2]};
        settings.views.push_back(view);
    }
    // Asked only after the views are read, so that one check covers their faults as well as the
    // layout's.
    if (!values.Good(problem))
        return false;
    // Written as a negated test so that a NaN, for which each comparison is false, is refused
    // along with zero and negative sizes.
    if (!(size[0] > 0.0 && size[1] > 0.0))
    {
        problem = "the page layout's dimensions are not both positive";
        return false;
    }
    // Without a saved point of view, the converter's default camera.
    if (settings.views.empty())
    {
        PDF3DExport::AnnotationView view;
        view.name = "Default View";
        settings.views.push_back(view);
    }
    // The task has one pair of distances, which applies to each view, the default one included. An
    // absent near plane leaves -1, so the test for a positive distance fails too.
    for (PDF3DExport::AnnotationView& view : settings.views)
    {
        view.useNearFar = withNearFar && nearDistance > 0.0;
        view.nearDistance = nearDistance;
        view.farDistance = farDistance;
    }
    // Position and size become two opposite corners: position 50 100 with dimensions 400 300 gives
    // 50, 100, 450, 400. The page size is then 450 by 400, just large enough to reach the far
    // corner from the origin.
    settings.rectangle = {position[0], position[1], position[0] + size[0], position[1] + size[1]};
    settings.pageWidth = settings.rectangle[2];
    settings.pageHeight = settings.rectangle[3];
    settings.activateOnOpen = autoplay;
    settings.showToolBar = toolBar;
    settings.comment = comment != nullptr ? *comment : std::string();
    PDF3DExport::ScriptOptions script;
    script.animated = !freezed;
    script.autoplay = autoplay;
    script.continuous = continuous;
    script.autorotate = autorotate;
    // The list has at least one view by now, because the default was added when the task had none.
    // The first view's colour sets the script's background for the whole annotation.
    const std::array<double, 3>& colour = settings.views.front().background;
    // The script takes six numbers, so the three components are given twice: 0.1, 0.2, 0.3 becomes
    // 0.1, 0.2, 0.3, 0.1, 0.2, 0.3.
    script.background = {colour[0], colour[1], colour[2], colour[0], colour[1], colour[2]};
    settings.script = PDF3DExport::ControlScript(script);

    std::vector<uint8_t> stream;
    std::string document;
    // The steps depend on each other and the chain stops at the first failure, leaving that step's
    // problem text. The annotation document is built in memory from the U3D bytes, and only the
    // last step receives the output path.
    return ReadU3d(u3d, stream, problem) && PDF3DExport::WriteAnnotationDocument(stream, settings, document, problem) &&
           PDF3DExport::PlaceAnnotation(document, pdfTemplate.string(), page, settings.rectangle, output.string(),
                                        problem);
}
} // namespace Jov3DExporter
