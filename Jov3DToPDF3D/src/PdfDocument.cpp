// The converter's document: libharu writes the page, the 3D annotation and its U3D stream; the
// entries libharu has no call for (the camera matrix, the clipping planes, the activation) are
// written into its dictionaries directly.
#include <Jov3DToPDF3D/PdfDocument.h>

#include <QString>

#include <hpdf.h>
#include <hpdf_u3d.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iomanip>
#include <locale>
#include <sstream>

namespace PDF3DExport
{
// The position in the list is the scheme's number, so the order must not change and LIGHTING_CAD
// must stay the index of "CAD". The spelling matters as well, because MakeView passes these
// strings to the library.
const std::vector<std::string>& LightingSchemeNames()
{
    static const std::vector<std::string> names = {"Artwork", "None", "White", "Day",  "Night", "Hard",
                                                   "Primary", "Blue", "Red",   "Cube", "CAD",   "Headlamp"};
    return names;
}

// Ignores case, so "headlamp" gives 11. When nothing matches, number is left as it was;
// LightingSchemeNumber relies on that for its default.
bool FindLightingScheme(const std::string& name, int& number)
{
    const std::vector<std::string>& names = LightingSchemeNames();
    // The sizes are compared first because this form of std::equal reads as many characters from b
    // as a has. The cast to unsigned char is needed since tolower is undefined for negative
    // values.
    const auto same = [](const std::string& a, const std::string& b) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                   return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
               });
    };
    for (std::size_t i = 0; i < names.size(); ++i)
        if (same(names[i], name))
        {
            number = static_cast<int>(i);
            return true;
        }
    return false;
}

// Never fails: an unknown name gives LIGHTING_CAD. The warning pointer may be null; otherwise the
// text is cleared for a known name, so an old warning does not linger.
int LightingSchemeNumber(const std::string& name, std::string* warning)
{
    int number = LIGHTING_CAD;
    const bool known = FindLightingScheme(name, number);
    if (warning != nullptr)
        *warning = known ? std::string() : UnknownLightingSchemeWarning(name);
    return number;
}

std::string UnknownLightingSchemeWarning(const std::string& name)
{
    std::string list;
    for (const std::string& scheme : LightingSchemeNames())
        list += (list.empty() ? "" : ", ") + scheme;
    return "the lighting scheme \"" + name + "\" is unknown and taken as " + LightingSchemeNames()[LIGHTING_CAD] +
           " (the schemes: " + list + ")";
}

// Reads numbers separated by white space and demands exactly count of them: "1 2.5 -3" with count
// 3 succeeds. The output is assigned at the very end, so a refused list leaves it untouched. Empty
// text is accepted only for a count of 0.
bool ParseNumberList(const std::string& text, std::size_t count, std::vector<double>& out)
{
    std::vector<double> values;
    std::istringstream pieces(text);
    pieces.imbue(std::locale::classic());
    for (std::string piece; pieces >> piece;)
    {
        // The whole piece is one finite number in the "C" notation, or the list is refused.
        char* end = nullptr;
        const double value = std::strtod(piece.c_str(), &end);
        // Three refusals: nothing was read, something follows the number as in "2x", or the value
        // is not finite, which covers "nan", "inf" and an overflow such as 1e999.
        if (end == piece.c_str() || *end != '\0' || !std::isfinite(value))
            return false;
        values.push_back(value);
    }
    if (values.size() != count)
        return false;
    out = values;
    return true;
}

namespace
{
typedef std::array<double, 3> Vec;

Vec Cross(const Vec& a, const Vec& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

double Dot(const Vec& a, const Vec& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// Returns false and leaves the vector unchanged when it has no usable direction. The negated
// comparison also catches NaN, for which a plain "length <= 1e-12" would be false.
bool Normalise(Vec& v)
{
    const double length = std::sqrt(Dot(v, v));
    if (!(length > 1e-12) || !std::isfinite(length))
        return false;
    for (double& c : v)
        c /= length;
    return true;
}
} // namespace

// Returns the three camera axes and then the position, twelve numbers in the order MakeView writes
// them. Looking along (0, 1, 0) with up (0, 0, 1) gives z = (0, 1, 0), y = (0, 0, -1) and x = (1,
// 0, 0). The inputs need not be unit length or perpendicular, and a look without direction becomes
// (0, 0, 1).
Matrix12 CameraToWorld(const std::array<double, 3>& position, const std::array<double, 3>& look,
                       const std::array<double, 3>& up)
{
    Vec z = look;
    if (!Normalise(z))
        z = {0, 0, 1};
    Vec u = up;
    // Removes the part of up that runs along the look, so the axes end up perpendicular. Up (0, 1,
    // 1) with look (0, 1, 0) becomes (0, 0, 1). If up is parallel to the look nothing remains, and
    // the branch below picks a substitute.
    const double along = Dot(u, z);
    for (int i = 0; i < 3; ++i)
        u[i] -= along * z[i];
    if (!Normalise(u))
    {
        // Any direction across the look will do.
        u = std::fabs(z[1]) < 0.9 ? Vec{0, 1, 0} : Vec{1, 0, 0};
        // The axis chosen above is never close to parallel with the look, so a clear remainder is
        // left here and the normalisation below succeeds.
        const double a = Dot(u, z);
        for (int i = 0; i < 3; ++i)
            u[i] -= a * z[i];
        Normalise(u);
    }
    // The camera's y axis points opposite to up. As y and z are perpendicular unit vectors, their
    // cross product is already a unit vector.
    const Vec y{-u[0], -u[1], -u[2]};
    const Vec x = Cross(y, z);
    return {x[0], x[1], x[2], y[0], y[1], y[2], z[0], z[1], z[2], position[0], position[1], position[2]};
}

// Returns the JavaScript that runs inside the 3D annotation. The animation name prefixes the
// script's global variables and control functions, so it must be usable as the start of a
// JavaScript identifier. The functions form a contract with AnimationControls and
// AddControlButtons: a button calls the name, an underscore and the control's function, for
// example "anim_play()".
std::string ControlScript(const ScriptOptions& o)
{
    std::ostringstream js;
    // Forces a decimal point. Under a global locale with a decimal comma, 0.5 would be written as
    // "0,5", which JavaScript reads as two values.
    js.imbue(std::locale::classic());
    js << std::setprecision(9);
    const std::string& n = o.animationName;
    // Background holds two colours of three components each: index 0 starts the top one and index
    // 3 the bottom one. The separate stream needs its own locale setting.
    const auto colour = [&](int first) {
        std::ostringstream c;
        c.imbue(std::locale::classic());
        c << "new Color(" << o.background[first] << ", " << o.background[first + 1] << ", " << o.background[first + 2]
          << ")";
        return c.str();
    };
    // If the viewer rejects the call with two colours, the script tries the top colour alone, and
    // a second failure is swallowed so that the rest of the script still runs.
    js << "// Background: top colour, then bottom colour.\n"
       << "try { scene.background.setColor(" << colour(0) << ", " << colour(3) << "); } catch (e) {\n"
       << "  try { scene.background.setColor(" << colour(0) << "); } catch (e2) {}\n}\n";
    // A still model needs just the background. The functions the buttons call are not written in
    // that case.
    if (!o.animated)
        return js.str();
    // The script keeps its own time: the clock handler adds the elapsed time multiplied by the
    // speed and _show copies the result to the animation. At the end it starts again from 0 when
    // looping, else it stops on the last moment. The given duration is a fallback that the
    // animation's own end time replaces. A frame rate of 25 gives a step of 0.04, and a rate of 0
    // or less gives 0.1. Turning moves the camera around its up axis through the target by 0.3
    // radians per unit of time, whether or not the animation plays.
    js << "var " << n << "_length = " << o.duration << ";\n"
       << "var " << n << "_frame = " << (o.frameRate > 0 ? 1.0 / o.frameRate : 0.1) << ";\n"
       << "var " << n << "_time = 0;\n"
       << "var " << n << "_speed = 1;\n"
       << "var " << n << "_playing = false;\n"
       << "var " << n << "_loop = " << (o.continuous ? "true" : "false") << ";\n"
       << "var " << n << "_turning = " << (o.autorotate ? "true" : "false") << ";\n"
       << "var " << n << "_animation = null;\n"
       << "try {\n"
       << "  if (scene.animations.count > 0) {\n"
       << "    " << n << "_animation = scene.animations.getByIndex(0);\n"
       << "    scene.activateAnimation(" << n << "_animation);\n"
       << "    if (" << n << "_animation.endTime > 0) " << n << "_length = " << n << "_animation.endTime;\n"
       << "  }\n"
       << "} catch (e) {}\n"
       << "function " << n << "_show() {\n"
       << "  if (" << n << "_animation) " << n << "_animation.currentTime = " << n << "_time;\n"
       << "}\n"
       << "function " << n << "_play() { " << n << "_playing = true; }\n"
       << "function " << n << "_pause() { " << n << "_playing = false; }\n"
       << "function " << n << "_stop() { " << n << "_playing = false; " << n << "_time = 0; " << n << "_show(); }\n"
       << "function " << n << "_step() {\n"
       << "  " << n << "_playing = false;\n"
       << "  " << n << "_time = Math.min(" << n << "_time + " << n << "_frame, " << n << "_length);\n"
       << "  " << n << "_show();\n"
       << "}\n"
       << "function " << n << "_back() {\n"
       << "  " << n << "_playing = false;\n"
       << "  " << n << "_time = Math.max(" << n << "_time - " << n << "_frame, 0);\n"
       << "  " << n << "_show();\n"
       << "}\n"
       << "function " << n << "_first() { " << n << "_playing = false; " << n << "_time = 0; " << n << "_show(); }\n"
       << "function " << n << "_last() { " << n << "_playing = false; " << n << "_time = " << n << "_length; " << n
       << "_show(); }\n"
       << "function " << n << "_slower() { " << n << "_speed = " << n << "_speed / 2; }\n"
       << "function " << n << "_faster() { " << n << "_speed = " << n << "_speed * 2; }\n"
       << "function " << n << "_normal() { " << n << "_speed = 1; }\n"
       << "function " << n << "_home() { try { runtime.setView(0, true); } catch (e) {} }\n"
       << "function " << n << "_restart() { " << n << "_time = 0; " << n << "_show(); " << n << "_play(); }\n"
       << "function " << n << "_turn(dt) {\n"
       << "  var c = scene.cameras.getByIndex(0);\n"
       << "  var p = c.position, t = c.targetPosition, u = c.up;\n"
       << "  var a = 0.3 * dt, s = Math.sin(a), k = Math.cos(a);\n"
       << "  var l = Math.sqrt(u.x * u.x + u.y * u.y + u.z * u.z); if (l == 0) return;\n"
       << "  var ux = u.x / l, uy = u.y / l, uz = u.z / l;\n"
       << "  var vx = p.x - t.x, vy = p.y - t.y, vz = p.z - t.z;\n"
       << "  var d = ux * vx + uy * vy + uz * vz;\n"
       << "  var cx = uy * vz - uz * vy, cy = uz * vx - ux * vz, cz = ux * vy - uy * vx;\n"
       << "  c.position.set(t.x + vx * k + cx * s + ux * d * (1 - k), t.y + vy * k + cy * s + uy * d * (1 - k),\n"
       << "                 t.z + vz * k + cz * s + uz * d * (1 - k));\n"
       << "}\n"
       << "var " << n << "_clock = new TimeEventHandler();\n"
       << n << "_clock.onEvent = function(event) {\n"
       << "  if (" << n << "_turning) { try { " << n << "_turn(event.deltaTime); } catch (e) {} }\n"
       << "  if (!" << n << "_playing) return;\n"
       << "  " << n << "_time += event.deltaTime * " << n << "_speed;\n"
       << "  if (" << n << "_time >= " << n << "_length) {\n"
       << "    if (" << n << "_loop) " << n << "_time = 0; else { " << n << "_time = " << n << "_length; " << n
       << "_playing = false; }\n"
       << "  }\n"
       << "  " << n << "_show();\n"
       << "};\n"
       << "runtime.addEventHandler(" << n << "_clock);\n"
       << "var " << n << "_keys = new KeyEventHandler();\n"
       << n << "_keys.onKeyDown = true;\n"
       << n << "_keys.onEvent = function(event) {\n"
       << "  var key = String.fromCharCode(event.characterCode);\n"
       << "  if (key == 'p') { if (" << n << "_playing) " << n << "_pause(); else " << n << "_play(); }\n"
       << "  else if (key == 's') " << n << "_stop();\n"
       << "  else if (key == 'n') " << n << "_step();\n"
       << "  else if (key == '-') " << n << "_slower();\n"
       << "  else if (key == '+') " << n << "_faster();\n"
       << "};\n"
       << "runtime.addEventHandler(" << n << "_keys);\n";
    // Comes last because the declarations above set _playing to false; a call placed before them
    // would be undone.
    if (o.autoplay)
        js << n << "_play();\n";
    return js.str();
}

// The number is the control's bit in the settings mask: play is bit 2 and pause bit 3, so a mask
// of 12 asks for these two. The third entry must match a function suffix in ControlScript; an
// empty one marks a control that gets no button. Names also end up in the form's field names, so
// they must stay distinct.
const std::vector<AnimationControl>& AnimationControls()
{
    static const std::vector<AnimationControl> controls = {
        {0, "Frame counter", ""},      {1, "Time slider", ""},     {2, "Play", "play"},
        {3, "Pause", "pause"},         {4, "Stop", "stop"},        {5, "Next frame", "step"},
        {6, "Previous frame", "back"}, {7, "Play backwards", ""},  {8, "Loop", ""},
        {9, "First frame", "first"},   {10, "Last frame", "last"}, {11, "Slower", "slower"},
        {12, "Faster", "faster"},      {13, "Speed", ""},          {14, "Normal speed", "normal"},
        {15, "Default view", "home"},  {16, "Full screen", ""},    {17, "Play from the start", "restart"},
    };
    return controls;
}

std::string PdfLibraryVersion() { return HPDF_GetVersion(); }

namespace
{
// Filled by OnLibraryError and read by WriteAnnotationDocument; HPDF_OK as code means that no
// fault has occurred.
struct LibraryError
{
    HPDF_STATUS code = HPDF_OK;
    HPDF_STATUS detail = 0;
};

// Returns normally after recording, so the library call that failed returns to its caller as well.
// Code that builds the document can therefore go on for a while after a fault; the recorded code
// is what decides success in the end.
void OnLibraryError(HPDF_STATUS code, HPDF_STATUS detail, void* data)
{
    LibraryError* error = static_cast<LibraryError*>(data);
    // The first fault is the cause; later ones follow from it.
    if (error->code == HPDF_OK)
    {
        error->code = code;
        error->detail = detail;
    }
}

// Frees the document however the writing ends.
struct Document
{
    // Owned by this struct. Copying a Document would free the same handle twice.
    HPDF_Doc pdf;
    ~Document() { HPDF_Free(pdf); }
};

// The new array belongs to nobody until it is added to a dictionary, which then takes it over.
HPDF_Array Reals(HPDF_MMgr mmgr, const double* values, std::size_t count)
{
    HPDF_Array array = HPDF_Array_New(mmgr);
    if (array == nullptr)
        return nullptr;
    for (std::size_t i = 0; i < count; ++i)
        HPDF_Array_AddReal(array, static_cast<HPDF_REAL>(values[i]));
    return array;
}

// A PDF text string: plain when it is printable ASCII, else UTF-16 with its byte-order mark.
HPDF_Binary TextString(HPDF_MMgr mmgr, const std::string& utf8)
{
    std::vector<HPDF_BYTE> bytes;
    const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    bytes.push_back(0xFE);
    bytes.push_back(0xFF);
    for (const QChar c : text)
    {
        // High byte first, as the leading FE FF announces: U+00E9 becomes 00 E9. A character
        // beyond U+FFFF arrives as two surrogates and takes four bytes.
        bytes.push_back(static_cast<HPDF_BYTE>(c.unicode() >> 8));
        bytes.push_back(static_cast<HPDF_BYTE>(c.unicode() & 0xFF));
    }
    return HPDF_Binary_New(mmgr, bytes.data(), static_cast<HPDF_UINT>(bytes.size()));
}

// For numbers inside PDF content, which needs a decimal point whatever the global locale is. Six
// significant digits are kept, so 123.4567 becomes "123.457". Sizes from 0.0001 up to below a
// million stay free of an exponent, which PDF content does not allow.
std::string Number(double value)
{
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << std::setprecision(6) << value;
    return text.str();
}

// A form XObject of width x height drawing content; resources may be null.
HPDF_Dict MakeForm(HPDF_Doc pdf, double width, double height, const std::string& content, HPDF_Dict resources)
{
    // The form has its own coordinates with the origin at its lower left corner. Content must be
    // drawn between 0 and width and between 0 and height, as the box clips the rest.
    HPDF_Dict form = HPDF_DictStream_New(pdf->mmgr, pdf->xref);
    if (form == nullptr)
        return nullptr;
    HPDF_Dict_AddName(form, "Type", "XObject");
    HPDF_Dict_AddName(form, "Subtype", "Form");
    const double box[4] = {0, 0, width, height};
    HPDF_Dict_Add(form, "BBox", Reals(pdf->mmgr, box, 4));
    HPDF_Dict_Add(form, "Resources", resources != nullptr ? resources : HPDF_Dict_New(pdf->mmgr));
    HPDF_Stream_WriteStr(form->stream, content.c_str());
    return form;
}

// The poster picture as an image, drawn over the rectangle on the page and as the
// annotation's appearance.
bool AddPoster(HPDF_Doc pdf, HPDF_Page page, HPDF_Annotation annotation, const AnnotationSettings& settings)
{
    // Three bytes per pixel: a picture of 4 x 2 needs exactly 24. The product is used only
    // together with the checks below, which also refuse a zero or negative side.
    const std::size_t size = static_cast<std::size_t>(settings.posterWidth) * settings.posterHeight * 3;
    if (settings.posterWidth <= 0 || settings.posterHeight <= 0 || settings.posterRgb.size() != size)
        return false;
    // Only the picture is compressed: the 3D stream stays as the viewer reads it.
    HPDF_SetCompressionMode(pdf, HPDF_COMP_IMAGE);
    HPDF_Image image = HPDF_LoadRawImageFromMem(pdf, settings.posterRgb.data(), settings.posterWidth,
                                                settings.posterHeight, HPDF_CS_DEVICE_RGB, 8);
    // Switched back before the result is tested, so a failed image does not leave compression on
    // for what follows.
    HPDF_SetCompressionMode(pdf, HPDF_COMP_NONE);
    if (image == nullptr)
        return false;
    // The rectangle holds left, bottom, right and top: {50, 50, 250, 150} gives a picture 200 wide
    // and 100 high.
    const double left = settings.rectangle[0], bottom = settings.rectangle[1];
    const double width = settings.rectangle[2] - left, height = settings.rectangle[3] - bottom;
    HPDF_Page_DrawImage(page, image, static_cast<HPDF_REAL>(left), static_cast<HPDF_REAL>(bottom),
                        static_cast<HPDF_REAL>(width), static_cast<HPDF_REAL>(height));
    HPDF_Dict resources = HPDF_Dict_New(pdf->mmgr);
    HPDF_Dict objects = HPDF_Dict_New(pdf->mmgr);
    // The key must equal the name drawn in the form's content below. The same image object serves
    // the page and the appearance, so the picture data is stored once.
    HPDF_Dict_Add(objects, "Poster", image);
    HPDF_Dict_Add(resources, "XObject", objects);
    // A PDF image fills a unit square, so the matrix scales it to the form's width and height. The
    // q and Q pair keeps that scaling local.
    HPDF_Dict form = MakeForm(pdf, width, height,
                              "q " + Number(width) + " 0 0 " + Number(height) + " 0 0 cm /Poster Do Q\n", resources);
    HPDF_Dict appearance = HPDF_Dict_New(pdf->mmgr);
    HPDF_Dict_Add(appearance, "N", form);
    // Clears an appearance the annotation may already have, so that the poster becomes the one in
    // use.
    HPDF_Dict_RemoveElement(annotation, "AP");
    HPDF_Dict_Add(annotation, "AP", appearance);
    return true;
}

typedef std::vector<std::pair<double, double>> Polygon;

// The symbol of a control in a unit square, as filled polygons.
std::vector<Polygon> Symbol(const std::string& function)
{
    // Coordinates run from 0 to 1 with y upwards. Giving just the x range makes an upright bar as
    // tall as the triangles.
    const auto bar = [](double x0, double x1, double y0 = 0.22, double y1 = 0.78) {
        return Polygon{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    };
    // The base is at x0 and the tip at x1; the left-pointing variant below has its tip at x0
    // instead, so both take the smaller x first.
    const auto right = [](double x0, double x1) { return Polygon{{x0, 0.22}, {x1, 0.5}, {x0, 0.78}}; };
    const auto left = [](double x0, double x1) { return Polygon{{x1, 0.22}, {x1, 0.78}, {x0, 0.5}}; };
    if (function == "play")
        return {right(0.32, 0.76)};
    if (function == "pause")
        return {bar(0.28, 0.42), bar(0.58, 0.72)};
    if (function == "stop")
        return {bar(0.27, 0.73, 0.27, 0.73)};
    if (function == "step")
        return {right(0.26, 0.6), bar(0.62, 0.74)};
    if (function == "back")
        return {bar(0.26, 0.38), left(0.4, 0.74)};
    if (function == "first")
        return {bar(0.18, 0.28), left(0.3, 0.56), left(0.56, 0.82)};
    if (function == "last")
        return {right(0.18, 0.44), right(0.44, 0.7), bar(0.72, 0.82)};
    if (function == "slower")
        return {bar(0.22, 0.78, 0.44, 0.56)};
    if (function == "faster")
        return {bar(0.22, 0.78, 0.44, 0.56), bar(0.44, 0.56, 0.22, 0.78)};
    if (function == "normal")
        return {bar(0.22, 0.78, 0.33, 0.44), bar(0.22, 0.78, 0.56, 0.67)};
    if (function == "home")
        return {Polygon{{0.5, 0.16}, {0.84, 0.5}, {0.5, 0.84}, {0.16, 0.5}}};
    // Used for "restart", and also for any function added to AnimationControls without a symbol of
    // its own.
    return {bar(0.2, 0.3), right(0.36, 0.8)};
}

// One push button per control of the set, each running its script function in the 3D context;
// the buttons become the fields of the document's form.
void AddControlButtons(HPDF_Doc pdf, HPDF_Page page, const AnnotationSettings& settings)
{
    HPDF_MMgr mmgr = pdf->mmgr;
    // The list exists once the page has an annotation, so this must run after the 3D annotation
    // has been created.
    HPDF_Array annotations = static_cast<HPDF_Array>(HPDF_Dict_GetItem(page, "Annots", HPDF_OCLASS_ARRAY));
    if (annotations == nullptr)
        return;
    HPDF_Array fields = HPDF_Array_New(mmgr);
    const double size = settings.buttonSize;
    int placed = 0;
    for (const AnimationControl& control : AnimationControls())
    {
        // Skips controls that were not asked for and those without a script function, even if
        // their bit is set.
        if ((settings.controls & (1u << control.bit)) == 0 || control.function[0] == '\0')
            continue;
        // Counts the buttons placed, not the bits, so skipped controls leave no gap. With origin
        // 50 and size 20 the third button starts at 50 + 2 * 24 = 98.
        const double x = settings.buttonOrigin[0] + placed * (size + 4);
        const double y = settings.buttonOrigin[1];
        ++placed;
        std::ostringstream content;
        content.imbue(std::locale::classic());
        // The border line is 1 wide and centred on its path, so a path inset by 0.5 keeps the
        // whole line inside the form's box.
        content << "q 0.86 0.87 0.9 rg 0.45 0.47 0.52 RG 1 w 0.5 0.5 " << size - 1 << " " << size - 1 << " re B\n"
                << "0.15 0.17 0.2 rg\n";
        for (const Polygon& polygon : Symbol(control.function))
        {
            // The first corner starts the path and the others add lines; "h f" then closes and
            // fills the polygon. The unit coordinates are scaled here, so 0.5 on a button of size
            // 20 becomes 10.
            for (std::size_t i = 0; i < polygon.size(); ++i)
                content << polygon[i].first * size << " " << polygon[i].second * size << (i == 0 ? " m\n" : " l\n");
            content << "h f\n";
        }
        content << "Q\n";
        HPDF_Dict form = MakeForm(pdf, size, size, content.str(), nullptr);
        HPDF_Dict button = HPDF_Dict_New(mmgr);
        // Registered before it is put anywhere: the page's annotation list and the form's field
        // list both refer to this one object, which works only when it is an indirect object.
        HPDF_Xref_Add(pdf->xref, button);
        HPDF_Dict_AddName(button, "Type", "Annot");
        HPDF_Dict_AddName(button, "Subtype", "Widget");
        HPDF_Dict_AddName(button, "FT", "Btn");
        // A push button.
        HPDF_Dict_AddNumber(button, "Ff", 1 << 16);
        // Printed as well as shown.
        HPDF_Dict_AddNumber(button, "F", 4);
        // The animation name keeps the field names of the controls apart from those of other
        // fields, while TU is the text a reader shows for the button.
        HPDF_Dict_Add(button, "T", TextString(mmgr, settings.animationName + " " + control.name));
        HPDF_Dict_Add(button, "TU", TextString(mmgr, control.name));
        const double rect[4] = {x, y, x + size, y + size};
        HPDF_Dict_Add(button, "Rect", Reals(mmgr, rect, 4));
        HPDF_Dict_Add(button, "P", page);
        HPDF_Dict appearance = HPDF_Dict_New(mmgr);
        HPDF_Dict_Add(appearance, "N", form);
        HPDF_Dict_Add(button, "AP", appearance);
        const std::string call = settings.animationName + "_" + control.function + "()";
        // Runs in the document's script context and must reach into the annotation's own. It takes
        // the first 3D annotation of the page and activates it before the call, because the 3D
        // context belongs to activated content.
        const std::string script = "var a = this.getAnnots3D(this.pageNum);\n"
                                   "if (a && a.length > 0) { a[0].activated = true; a[0].context3D." +
                                   call + "; }\n";
        HPDF_Dict action = HPDF_Dict_New(mmgr);
        HPDF_Dict_AddName(action, "S", "JavaScript");
        HPDF_Dict_Add(action, "JS", HPDF_String_New(mmgr, script.c_str(), nullptr));
        HPDF_Dict_Add(button, "A", action);
        HPDF_Array_Add(annotations, button);
        HPDF_Array_Add(fields, button);
    }
    if (placed == 0)
    {
        // No document object took the list: it is ours to free.
        HPDF_Array_Free(fields);
        return;
    }
    HPDF_Dict form = HPDF_Dict_New(mmgr);
    HPDF_Dict_Add(form, "Fields", fields);
    HPDF_Dict_Add(pdf->catalog, "AcroForm", form);
}

// Returns null when the library cannot create the view. Otherwise the result has no owner until it
// is added to the U3D stream.
HPDF_Dict MakeView(HPDF_MMgr mmgr, const AnnotationView& view)
{
    HPDF_Dict dict = HPDF_Create3DView(mmgr, view.name.c_str());
    if (dict == nullptr)
        return nullptr;
    // The library names the type "TYPE"; readers look for "Type".
    HPDF_Dict_RemoveElement(dict, "TYPE");
    HPDF_Dict_AddName(dict, "Type", "3DView");
    // Says that the camera is given by the matrix in C2W. CO is the distance from the camera to
    // the point it orbits around.
    HPDF_Dict_AddName(dict, "MS", "M");
    HPDF_Dict_Add(dict, "C2W", Reals(mmgr, view.cameraToWorld.data(), view.cameraToWorld.size()));
    HPDF_Dict_AddReal(dict, "CO", static_cast<HPDF_REAL>(view.centerOfOrbit));
    HPDF_Dict projection = HPDF_Dict_New(mmgr);
    HPDF_Dict_AddName(projection, "Subtype", "P");
    // The viewing angle is in degrees, and "Min" fits it to the smaller side of the annotation, so
    // a wide or tall rectangle does not cut the model.
    HPDF_Dict_AddReal(projection, "FOV", static_cast<HPDF_REAL>(view.viewAngle));
    HPDF_Dict_AddName(projection, "PS", "Min");
    // Without these entries the viewer chooses the clipping planes itself.
    if (view.useNearFar)
    {
        HPDF_Dict_AddName(projection, "CS", "XNF");
        HPDF_Dict_AddReal(projection, "N", static_cast<HPDF_REAL>(view.nearDistance));
        HPDF_Dict_AddReal(projection, "F", static_cast<HPDF_REAL>(view.farDistance));
    }
    HPDF_Dict_Add(dict, "P", projection);
    const std::vector<std::string>& schemes = LightingSchemeNames();
    // A number outside the list falls back to LIGHTING_CAD, which keeps the index below within
    // range.
    const int scheme = view.lightingScheme >= 0 && view.lightingScheme < static_cast<int>(schemes.size())
                           ? view.lightingScheme
                           : LIGHTING_CAD;
    HPDF_3DView_SetLighting(dict, schemes[static_cast<std::size_t>(scheme)].c_str());
    HPDF_3DView_SetBackgroundColor(dict, static_cast<HPDF_REAL>(view.background[0]),
                                   static_cast<HPDF_REAL>(view.background[1]),
                                   static_cast<HPDF_REAL>(view.background[2]));
    return dict;
}
} // namespace

// Checks the input, builds a document of one page in memory and copies it out. The bytes are
// assigned on success only; each failing path sets the error text and returns false.
bool WriteAnnotationDocument(const std::vector<uint8_t>& u3d, const AnnotationSettings& settings, std::string& bytes,
                             std::string& error)
{
    if (settings.views.empty())
    {
        error = "the annotation has no view";
        return false;
    }
    // The comparison covers four bytes, the three letters and the zero that ends the literal. The
    // size is tested first so that a shorter buffer is never read past its end.
    if (u3d.size() < 4 || std::memcmp(u3d.data(), "U3D", 4) != 0)
    {
        error = "the 3D content is no U3D stream";
        return false;
    }
    // Declared before the document and so destroyed after it: the library keeps this address for
    // its error callback.
    LibraryError failure;
    Document document{HPDF_New(OnLibraryError, &failure)};
    if (document.pdf == nullptr)
    {
        error = "the PDF library could not start";
        return false;
    }
    // 3D annotations came with PDF 1.6; the view entries written here are those of 1.7.
    document.pdf->pdf_version = HPDF_VER_17;
    HPDF_MMgr mmgr = document.pdf->mmgr;
    HPDF_Page page = HPDF_AddPage(document.pdf);
    HPDF_Page_SetWidth(page, static_cast<HPDF_REAL>(settings.pageWidth));
    HPDF_Page_SetHeight(page, static_cast<HPDF_REAL>(settings.pageHeight));
    HPDF_U3D stream = HPDF_LoadU3DFromMem(document.pdf, u3d.data(), static_cast<HPDF_UINT>(u3d.size()));
    if (stream != nullptr)
    {
        // The order of the views is kept, and the first becomes the default by its name here and
        // by index 0 in the annotation below. The name of the first view should therefore be
        // unique.
        for (const AnnotationView& view : settings.views)
            HPDF_U3D_Add3DView(stream, MakeView(mmgr, view));
        HPDF_U3D_SetDefault3DView(stream, settings.views.front().name.c_str());
        // An empty script is not attached at all. Otherwise the script runs when the viewer sets
        // up the 3D content.
        if (!settings.script.empty())
            HPDF_U3D_AddOnInstanciate(stream, HPDF_CreateJavaScript(document.pdf, settings.script.c_str()));
        const HPDF_Rect rect = {
            static_cast<HPDF_REAL>(settings.rectangle[0]), static_cast<HPDF_REAL>(settings.rectangle[1]),
            static_cast<HPDF_REAL>(settings.rectangle[2]), static_cast<HPDF_REAL>(settings.rectangle[3])};
        HPDF_Annotation annotation = HPDF_Page_Create3DAnnot(page, rect, stream);
        if (annotation != nullptr)
        {
            HPDF_Dict activation = HPDF_Dict_New(mmgr);
            // "PV" activates the content as soon as the page is visible, and "XA" waits for the
            // user. "PI" below releases it when the page is no longer visible.
            HPDF_Dict_AddName(activation, "A", settings.activateOnOpen ? "PV" : "XA");
            HPDF_Dict_AddName(activation, "D", "PI");
            HPDF_Dict_AddBoolean(activation, "TB", settings.showToolBar ? HPDF_TRUE : HPDF_FALSE);
            HPDF_Dict_AddBoolean(activation, "NP", HPDF_FALSE);
            HPDF_Dict_Add(annotation, "3DA", activation);
            // The default view is the first of the stream's views.
            HPDF_Dict_AddNumber(annotation, "3DV", 0);
            HPDF_Dict_RemoveElement(annotation, "Contents");
            if (!settings.comment.empty())
                HPDF_Dict_Add(annotation, "Contents", TextString(mmgr, settings.comment));
            // The poster may also fail because of the library. The error text about the size is
            // therefore used only while no library fault is recorded; otherwise the report at the
            // end names the real cause.
            if (!settings.posterRgb.empty() && !AddPoster(document.pdf, page, annotation, settings) &&
                failure.code == HPDF_OK)
            {
                error = "the poster picture does not match its size";
                return false;
            }
            AddControlButtons(document.pdf, page, settings);
        }
    }
    // A null stream or annotation skips the blocks above and ends up here; the recorded fault then
    // prevents saving.
    if (failure.code == HPDF_OK)
        HPDF_SaveToStream(document.pdf);
    std::string written;
    if (failure.code == HPDF_OK)
    {
        written.resize(HPDF_GetStreamSize(document.pdf));
        HPDF_UINT32 size = static_cast<HPDF_UINT32>(written.size());
        HPDF_ReadFromStream(document.pdf, reinterpret_cast<HPDF_BYTE*>(written.data()), &size);
        // The read call sets size to the number of bytes it delivered, and the string is cut to
        // that length.
        written.resize(size);
    }
    // Tested again because saving and reading can fail too, after the earlier checks have passed.
    if (failure.code != HPDF_OK)
    {
        std::ostringstream text;
        text << "the PDF library failed with error 0x" << std::hex << std::uppercase << failure.code << std::dec
             << " (detail " << failure.detail << ")";
        error = text.str();
        return false;
    }
    bytes = std::move(written);
    return true;
}
} // namespace PDF3DExport
