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
const std::vector<std::string>& LightingSchemeNames()
{
    static const std::vector<std::string> names = {"Artwork", "None",    "White", "Day",  "Night", "Hard",
                                                   "Primary", "Blue",    "Red",   "Cube", "CAD",   "Headlamp"};
    return names;
}

int LightingSchemeNumber(const std::string& name)
{
    const std::vector<std::string>& names = LightingSchemeNames();
    const auto same = [](const std::string& a, const std::string& b) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                   return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
               });
    };
    for (std::size_t i = 0; i < names.size(); ++i)
        if (same(names[i], name))
            return static_cast<int>(i);
    return LIGHTING_CAD;
}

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

Matrix12 CameraToWorld(const std::array<double, 3>& position, const std::array<double, 3>& look,
                       const std::array<double, 3>& up)
{
    Vec z = look;
    if (!Normalise(z))
        z = {0, 0, 1};
    Vec u = up;
    const double along = Dot(u, z);
    for (int i = 0; i < 3; ++i)
        u[i] -= along * z[i];
    if (!Normalise(u))
    {
        // Any direction across the look will do.
        u = std::fabs(z[1]) < 0.9 ? Vec{0, 1, 0} : Vec{1, 0, 0};
        const double a = Dot(u, z);
        for (int i = 0; i < 3; ++i)
            u[i] -= a * z[i];
        Normalise(u);
    }
    const Vec y{-u[0], -u[1], -u[2]};
    const Vec x = Cross(y, z);
    return {x[0], x[1], x[2], y[0], y[1], y[2], z[0], z[1], z[2], position[0], position[1], position[2]};
}

std::string ControlScript(const ScriptOptions& o)
{
    std::ostringstream js;
    js.imbue(std::locale::classic());
    js << std::setprecision(9);
    const std::string& n = o.animationName;
    const auto colour = [&](int first) {
        std::ostringstream c;
        c.imbue(std::locale::classic());
        c << "new Color(" << o.background[first] << ", " << o.background[first + 1] << ", " << o.background[first + 2]
          << ")";
        return c.str();
    };
    js << "// Background: top colour, then bottom colour.\n"
       << "try { scene.background.setColor(" << colour(0) << ", " << colour(3) << "); } catch (e) {\n"
       << "  try { scene.background.setColor(" << colour(0) << "); } catch (e2) {}\n}\n";
    if (!o.animated)
        return js.str();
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
       << "function " << n << "_slower() { " << n << "_speed = " << n << "_speed / 2; }\n"
       << "function " << n << "_faster() { " << n << "_speed = " << n << "_speed * 2; }\n"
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
    if (o.autoplay)
        js << n << "_play();\n";
    return js.str();
}

std::string PdfLibraryVersion() { return HPDF_GetVersion(); }

namespace
{
struct LibraryError
{
    HPDF_STATUS code = HPDF_OK;
    HPDF_STATUS detail = 0;
};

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
    HPDF_Doc pdf;
    ~Document() { HPDF_Free(pdf); }
};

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
        bytes.push_back(static_cast<HPDF_BYTE>(c.unicode() >> 8));
        bytes.push_back(static_cast<HPDF_BYTE>(c.unicode() & 0xFF));
    }
    return HPDF_Binary_New(mmgr, bytes.data(), static_cast<HPDF_UINT>(bytes.size()));
}

HPDF_Dict MakeView(HPDF_MMgr mmgr, const AnnotationView& view)
{
    HPDF_Dict dict = HPDF_Create3DView(mmgr, view.name.c_str());
    if (dict == nullptr)
        return nullptr;
    // The library names the type "TYPE"; readers look for "Type".
    HPDF_Dict_RemoveElement(dict, "TYPE");
    HPDF_Dict_AddName(dict, "Type", "3DView");
    HPDF_Dict_AddName(dict, "MS", "M");
    HPDF_Dict_Add(dict, "C2W", Reals(mmgr, view.cameraToWorld.data(), view.cameraToWorld.size()));
    HPDF_Dict_AddReal(dict, "CO", static_cast<HPDF_REAL>(view.centerOfOrbit));
    HPDF_Dict projection = HPDF_Dict_New(mmgr);
    HPDF_Dict_AddName(projection, "Subtype", "P");
    HPDF_Dict_AddReal(projection, "FOV", static_cast<HPDF_REAL>(view.viewAngle));
    HPDF_Dict_AddName(projection, "PS", "Min");
    if (view.useNearFar)
    {
        HPDF_Dict_AddName(projection, "CS", "XNF");
        HPDF_Dict_AddReal(projection, "N", static_cast<HPDF_REAL>(view.nearDistance));
        HPDF_Dict_AddReal(projection, "F", static_cast<HPDF_REAL>(view.farDistance));
    }
    HPDF_Dict_Add(dict, "P", projection);
    const std::vector<std::string>& schemes = LightingSchemeNames();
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

bool WriteAnnotationDocument(const std::vector<uint8_t>& u3d, const AnnotationSettings& settings, std::string& bytes,
                             std::string& error)
{
    if (settings.views.empty())
    {
        error = "the annotation has no view";
        return false;
    }
    if (u3d.size() < 4 || std::memcmp(u3d.data(), "U3D", 4) != 0)
    {
        error = "the 3D content is no U3D stream";
        return false;
    }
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
        for (const AnnotationView& view : settings.views)
            HPDF_U3D_Add3DView(stream, MakeView(mmgr, view));
        HPDF_U3D_SetDefault3DView(stream, settings.views.front().name.c_str());
        if (!settings.script.empty())
            HPDF_U3D_AddOnInstanciate(stream, HPDF_CreateJavaScript(document.pdf, settings.script.c_str()));
        const HPDF_Rect rect = {static_cast<HPDF_REAL>(settings.rectangle[0]),
                                static_cast<HPDF_REAL>(settings.rectangle[1]),
                                static_cast<HPDF_REAL>(settings.rectangle[2]),
                                static_cast<HPDF_REAL>(settings.rectangle[3])};
        HPDF_Annotation annotation = HPDF_Page_Create3DAnnot(page, rect, stream);
        if (annotation != nullptr)
        {
            HPDF_Dict activation = HPDF_Dict_New(mmgr);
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
        }
    }
    if (failure.code == HPDF_OK)
        HPDF_SaveToStream(document.pdf);
    std::string written;
    if (failure.code == HPDF_OK)
    {
        written.resize(HPDF_GetStreamSize(document.pdf));
        HPDF_UINT32 size = static_cast<HPDF_UINT32>(written.size());
        HPDF_ReadFromStream(document.pdf, reinterpret_cast<HPDF_BYTE*>(written.data()), &size);
        written.resize(size);
    }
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
