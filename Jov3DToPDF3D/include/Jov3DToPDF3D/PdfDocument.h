#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The PDF side of the converter: a document whose page carries one 3D annotation holding a U3D
// stream, its views, lighting, background and animation script, and the placing of such an
// annotation on a page of an existing document.
namespace PDF3DExport
{
// The lighting schemes of a PDF 3D view, in the converter's numbering.
const std::vector<std::string>& LightingSchemeNames();
// The number of name, compared without regard to case. A name that is none of them is taken as
// "CAD" (10), everywhere a scheme is given (the converter, the job's tasks, the 3D program's
// dialogs), since stored job files may carry one: warning, when given, then receives the text
// that says so (empty for a known name), for the caller's log.
int LightingSchemeNumber(const std::string& name, std::string* warning = nullptr);
// That text: the unknown name, the scheme taken, and the names there are.
std::string UnknownLightingSchemeWarning(const std::string& name);
// The number of name as above; false, number untouched, when name is none of the schemes.
bool FindLightingScheme(const std::string& name, int& number);
inline constexpr int LIGHTING_CAD = 10;

// A text of numbers separated by blanks, each piece a whole finite number ("0.5", "1e2", "-3").
// False, out untouched, for a piece that is no number or unless there are exactly count pieces.
bool ParseNumberList(const std::string& text, std::size_t count, std::vector<double>& out);

typedef std::array<double, 12> Matrix12; // rotation columns, then translation

// The camera-to-world matrix of a camera at position looking along look with up above it: the
// camera's z along the normalised look direction, its y down (the up direction made
// perpendicular to the look and negated), its x completing a right-handed frame, as PDF views
// take them. A degenerate look or up keeps the axes it can.
Matrix12 CameraToWorld(const std::array<double, 3>& position, const std::array<double, 3>& look,
                       const std::array<double, 3>& up);

struct AnnotationView
{
    std::string name;
    Matrix12 cameraToWorld{-1, 0, 0, 0, -1, 0, 0, 0, 1, 0, 0, -1000};
    // Distance from the camera to the centre of orbit along its view.
    double centerOfOrbit = 1000.0;
    // Field of view in degrees.
    double viewAngle = 53.0;
    // The clipping distances are written only when used.
    bool useNearFar = false;
    double nearDistance = -1.0;
    double farDistance = -1.0;
    int lightingScheme = LIGHTING_CAD;
    std::array<double, 3> background{1, 1, 1};
};

struct AnnotationSettings
{
    // The first view is the default one; at least one is needed.
    std::vector<AnnotationView> views;
    // Page size and the annotation's rectangle on it, in PDF units.
    double pageWidth = 500.0;
    double pageHeight = 500.0;
    std::array<double, 4> rectangle{0, 0, 500, 500}; // left, bottom, right, top
    // Activated when the page is shown; otherwise when the reader clicks it.
    bool activateOnOpen = true;
    bool showToolBar = true;
    // The annotation's text (UTF-8); empty keeps none.
    std::string comment;
    // Run by the viewer once the 3D content is loaded; empty for none.
    std::string script;
    // The picture of the model shown where no 3D is shown: drawn as the page's content under the
    // annotation and as the annotation's appearance. Red, green, blue bytes, rows top to bottom;
    // empty leaves both blank.
    int posterWidth = 0;
    int posterHeight = 0;
    std::vector<uint8_t> posterRgb;
    // The animation's control buttons (a set of AnimationControls' bits), in a row from
    // buttonOrigin (left, bottom, in PDF units) rightwards, each buttonSize square. Each runs its
    // function of the control script of the animation named animationName.
    uint32_t controls = 0;
    std::string animationName = "Animation";
    std::array<double, 2> buttonOrigin{4, 4};
    double buttonSize = 28;
};

// The animation controls by their bit in a control set. Bits without a button (the frame
// counter 0, the time slider 1, playing backwards 7, looping 8, the speed readout 13 and full
// screen 16) are named and draw nothing.
struct AnimationControl
{
    int bit;
    const char* name;     // the field's name, also the tool tip
    const char* function; // the control script's function after "<animation>_", empty for none
};
const std::vector<AnimationControl>& AnimationControls();
// The set the converter shows: play, pause, stop, step, step back, first and last frame,
// slower, faster, normal speed, the default view and play from the start.
inline constexpr uint32_t CONVERTER_CONTROL_SET = 188028;

// The control script of an animation named name lasting duration seconds (the animation's own
// end time where the viewer tells it): functions <name>_play, _pause, _stop, _step (one frame at
// frameRate), _back (one frame back), _first, _last, _slower, _faster, _normal (speed 1), _home
// (the default view) and _restart (play from the start) in the 3D context, the keys p (play or pause), s (stop), n
// (step), - (slower) and + (faster) bound to them, the background shaded from the top colour to
// the bottom colour, and, when asked, the animation playing at once, looping, and the camera
// turning about the centre of orbit. A still scene (animated false) gets the background only.
struct ScriptOptions
{
    std::string animationName = "Animation";
    double duration = 15.0;
    double frameRate = 10.0;
    bool animated = true;
    bool autoplay = true;
    bool continuous = false;
    bool autorotate = false;
    std::array<double, 6> background{1, 1, 1, 1, 1, 1};
};
std::string ControlScript(const ScriptOptions& options);

// The version of the PDF library.
std::string PdfLibraryVersion();

// The document's bytes. False with error set when the U3D stream is refused or the library fails.
bool WriteAnnotationDocument(const std::vector<uint8_t>& u3d, const AnnotationSettings& settings, std::string& bytes,
                             std::string& error);

// Copies the 3D annotation of annotationDocument (as WriteAnnotationDocument makes it) onto the
// page pageIndex (0 is the first) of the document templatePath, at rectangle, and writes the
// result in place of outputPath (which may be the template itself); the other pages stay as they
// were. False with error set, outputPath untouched, for a page the template lacks or any fault.
bool PlaceAnnotation(const std::string& annotationDocument, const std::string& templatePath, int pageIndex,
                     const std::array<double, 4>& rectangle, const std::string& outputPath, std::string& error);
} // namespace PDF3DExport
