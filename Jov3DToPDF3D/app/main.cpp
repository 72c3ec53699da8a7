// Jov3DToPDF3D: one assembly of a native 3D design as a PDF document whose page carries a 3D
// annotation: the assembly's models and their animation as a U3D stream, the default view from
// the camera options, a lighting scheme, a background and the animation's controls.
#include <Jov3DToPDF3D/DesignScene.h>
#include <Jov3DToPDF3D/PosterImage.h>
#include <Jov3DToPDF3D/PdfDocument.h>

#include <PDF3D/PDF3DIntermediateScene.h>
#include <PDF3D/PDF3DRigidAnimation.h>
#include <U3D/U3DWriter.h>

#include <JovTools/JovConverterFrame.h>

#include <JovFactory/JovLogListener.h>

#include <Journal/CGlobalLog.h>

#include <SafeSave/SafeSaveFile.h>

#include <ProgramStart/OpenWritten.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

namespace po = boost::program_options;

namespace
{
typedef std::vector<std::string> Strings;

// The first element of a list option; empty when it is absent.
std::string First(const po::variables_map& options, const char* name)
{
    return options.count(name) ? options[name].as<Strings>().front() : std::string();
}

// count numbers of a list option, or fallback when it is absent. A list of another length or
// with a word in it is refused: false, with the refusal naming the option.
bool Numbers(const po::variables_map& options, const char* name, std::size_t count, std::vector<double>& values,
             std::string& refused)
{
    if (!options.count(name) || PDF3DExport::ParseNumberList(First(options, name), count, values))
        return true;
    refused = std::string("the option '--") + name + "' takes " + std::to_string(count) +
              " numbers separated by blanks, not \"" + First(options, name) + "\"";
    return false;
}

std::array<double, 3> Point(const std::vector<double>& v) { return {v[0], v[1], v[2]}; }

void DeclareCamera(po::options_description_easy_init& add)
{
    add("centerRotation", po::value<Strings>()->composing(), "Rotation center");
    add("camPosition", po::value<Strings>()->composing(), "Camera position");
    add("camLookDir", po::value<Strings>()->composing(), "Camera look direction");
    add("camUpDir", po::value<Strings>()->composing(), "Camera up direction");
}

void DeclareDocument(po::options_description_easy_init& add)
{
    add("duration", po::value<float>()->default_value(15.0f), "Animation duration");
    add("bgColor", po::value<Strings>()->composing(), "Background color");
    add("nearFarPlane", po::value<Strings>()->composing(), "Near/far plane distances");
    add("openFile", po::value<bool>()->default_value(true), "Open generated file");
    add("lightingScheme", po::value<Strings>()->composing(), "Lighting scheme");
}
} // namespace

int main(int argc, char** argv)
{
    JovTools::JovConverterFrame::TableLayout table;
    table.defaultExtension = ".pdf";
    table.helpText = "Displays this help message";
    table.shortNames = false;
    table.signedAssembly = true;
    table.withTime = false;
    table.afterAssembly = DeclareCamera;
    table.afterFreeze = DeclareDocument;
    JovTools::JovConverterFrame frame(table);
    int status = 0;
    if (!frame.Parse(argc, argv, status))
        return status;
    const JovTools::JovConverterFrame::Settings& settings = frame.GetSettings();
    const po::variables_map& options = frame.GetVariables();

    const float duration = options["duration"].as<float>();
    std::vector<double> background(6, 1.0);
    std::vector<double> nearFar{-1.0, -1.0};
    std::vector<double> centre{0, 0, 0};
    std::vector<double> position{0, 0, -1000};
    std::vector<double> look{0, 0, 1};
    std::vector<double> up{0, 1, 0};
    std::string refused;
    if (!(duration > 0.0f) || !std::isfinite(duration))
        refused = "the option '--duration' takes a number of seconds above 0";
    int scheme = PDF3DExport::LIGHTING_CAD;
    if (refused.empty() && options.count("lightingScheme"))
    {
        std::string warning;
        scheme = PDF3DExport::LightingSchemeNumber(First(options, "lightingScheme"), &warning);
        if (!warning.empty())
            std::cout << "Warning: " << warning << std::endl;
    }
    const bool listsTaken = refused.empty() && Numbers(options, "bgColor", 6, background, refused) &&
                            Numbers(options, "nearFarPlane", 2, nearFar, refused) &&
                            Numbers(options, "centerRotation", 3, centre, refused) &&
                            Numbers(options, "camPosition", 3, position, refused) &&
                            Numbers(options, "camLookDir", 3, look, refused) &&
                            Numbers(options, "camUpDir", 3, up, refused);
    if (!listsTaken)
    {
        std::cerr << "Error: " << refused << std::endl;
        return JovTools::JovConverterFrame::STATUS_USAGE;
    }
    if (options.count("nearFarPlane"))
        std::cout << "Near/Far plane distances : " << nearFar[0] << "/" << nearFar[1] << std::endl;
    const bool openFile = options["openFile"].as<bool>();

    Journal::CGlobalLog::Initialize("Jov3DTransform.log");
    Journal::CGlobalLog::writeLog(__FILE__, __LINE__, "main", nsCLog::DEBUG, "---- Starting Jov3DTransform.log ----");
    std::cout << "Version: << "
              << "libharu " << PDF3DExport::PdfLibraryVersion() << std::endl;

    PDF3DExport::DesignScene design;
    std::string message;
    if (!design.Load(settings.inputPath, settings.textureSize, message) ||
        !design.CheckAssembly(settings.assemblyId, message))
    {
        std::cout << message << std::endl;
        return JovTools::JovConverterFrame::STATUS_FAILED;
    }
    if (!design.CheckFreeze(settings.assemblyId, settings.freezeStep, message))
    {
        std::cerr << "Error: " << message << std::endl;
        return JovTools::JovConverterFrame::STATUS_USAGE;
    }

    JovEntities::JovConsoleListener listener;
    return frame.RunGuarded([&] {
        PDF3DIntermediateScene scene;
        scene.SetName("PDF3D IntermediateScene Example");
        PDF3DRigidAnimation animation;
        PDF3DExport::SetUpRigidAnimation(animation);
        const std::vector<std::string> unwritten =
            design.Build(scene, animation, settings.assemblyId, settings.freezeStep, duration, &listener);
        for (const std::string& shape : unwritten)
            std::cout << "Cannot write shape " << shape << std::endl;
        if (!unwritten.empty())
            return false;

        PDF3DExport::AnnotationSettings document;
        document.pageWidth = 500;
        document.pageHeight = 500;
        const bool animated = settings.freezeStep == -1;
        document.rectangle = PDF3DExport::ViewRectangle(animated);
        if (animated)
        {
            // The control buttons take a strip along the foot of the page, below the 3D content.
            document.controls = PDF3DExport::CONVERTER_CONTROL_SET;
            document.animationName = animation.GetName();
            document.buttonOrigin = {4, 4};
            document.buttonSize = 28;
        }
        const double viewWidth = document.rectangle[2] - document.rectangle[0];
        const double viewHeight = document.rectangle[3] - document.rectangle[1];

        PDF3DExport::AnnotationView view;
        view.name = "Default View";
        // Without a camera position the first 3D view is the page picture's: the model as its
        // animation leaves it (the frozen step, or the folded end), framed in the view, so that
        // what a reader sees before and after activating the view agree.
        const bool fitted = !options.count("camPosition");
        PDF3DExport::FittedCamera fit;
        if (fitted && PDF3DExport::FitPosterCamera(scene, animation, animated, Point(look), Point(up), fit))
        {
            position = {fit.position[0], fit.position[1], fit.position[2]};
            if (!options.count("centerRotation"))
                centre = {fit.centre[0], fit.centre[1], fit.centre[2]};
        }
        view.cameraToWorld = PDF3DExport::CameraToWorld(Point(position), Point(look), Point(up));
        // The centre of orbit as the distance in front of the camera, along its view.
        double along = 0.0;
        for (int i = 0; i < 3; ++i)
            along += (centre[i] - position[i]) * view.cameraToWorld[6 + i];
        view.centerOfOrbit =
            along > 0.0 ? along
                        : std::sqrt(std::pow(centre[0] - position[0], 2) + std::pow(centre[1] - position[1], 2) +
                                    std::pow(centre[2] - position[2], 2));
        view.useNearFar = nearFar[0] > 0.0;
        if (view.useNearFar)
        {
            view.nearDistance = nearFar[0];
            view.farDistance = nearFar[1];
        }
        view.lightingScheme = scheme;
        view.background = {background[0], background[1], background[2]};
        PDF3DView sceneView;
        sceneView.SetName(view.name);
        sceneView.SetCenterOfOrbit(centre[0], centre[1], centre[2]);
        sceneView.SetCameraMatrix(view.cameraToWorld);
        sceneView.SetViewAngle(view.viewAngle);
        sceneView.SetSecondCameraValue(5.0);
        sceneView.SetUseNearFar(view.useNearFar);
        if (view.useNearFar)
            sceneView.SetNearFar(view.nearDistance, view.farDistance);
        scene.SetView(sceneView);
        scene.AddRigidAnimation(animation);

        std::vector<uint8_t> u3d;
        try
        {
            u3d = U3DWriter::Encode(scene);
        }
        catch (const std::exception& e)
        {
            std::cout << "error converting 3D scene" << std::endl << e.what() << std::endl;
            return false;
        }

        document.views = {view};
        const PDF3DExport::AnnotationView& posterView = view;
        const std::array<double, 6> shades{background[0], background[1], background[2],
                                           background[3], background[4], background[5]};
        // The poster shows the design as its animation leaves it (the folded box), at one and a
        // half pixels per PDF unit.
        PDF3DExport::PosterImage poster =
            PDF3DExport::RenderPoster(scene, posterView, static_cast<int>(1.5 * viewWidth),
                                      static_cast<int>(1.5 * viewHeight), shades, &animation);
        document.posterWidth = poster.width;
        document.posterHeight = poster.height;
        document.posterRgb = std::move(poster.rgb);
        PDF3DExport::ScriptOptions script;
        script.animationName = animation.GetName();
        script.duration = duration;
        script.frameRate = animation.GetFrameRate();
        script.animated = settings.freezeStep == -1;
        script.background = shades;
        document.script = PDF3DExport::ControlScript(script);
        std::string bytes;
        std::string error;
        if (!PDF3DExport::WriteAnnotationDocument(u3d, document, bytes, error) ||
            !SafeSave::SaveFile(settings.outputPath, bytes, &error))
        {
            std::cout << "error writing " << settings.outputPath << ": " << error << std::endl;
            return false;
        }
        std::cout << "Written " << settings.outputPath << std::endl;
        if (openFile)
        {
            // The desktop's viewer, given the path as its one argument; no shell in between. The
            // file stands when nothing opens it.
            const std::string warning = ProgramStart::OpenWrittenFile(
                ProgramStart::kDesktopOpener, std::filesystem::absolute(settings.outputPath).string(), 60000);
            if (!warning.empty())
                std::cout << "Warning: " << warning << std::endl;
        }
        return true;
    });
}
