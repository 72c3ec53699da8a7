/*
 * Builds profile entities from outline entities, hatches them and measures the section they
 * enclose. BuildProfile finds a start point and links profile and members both ways; the two
 * CreateProfile functions wrap it, one with a question to the user and one without. ReportProfile
 * runs HatchScanSection, which cuts the region into strips and sums area, moments and volume, then
 * adds a hatch and a surface entity to the database and offers the figures as a text report.
 * HatchProfile adds a hatch made from the current hatch settings.
 */
#include <Production/ProfileCreation.h>

#include <Compound/CBddHachure.h>
#include <Compound/CBddProfil.h>
#include <Compound/HatchTypes.h>
#include <Database/CBdd.h>
#include <Database/CBddArc.h>
#include <Database/CBddBezier.h>
#include <Database/CBddEllipse.h>
#include <Database/CBddSurface.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>
#include <Des99Format/Des99Format.h>
#include <Framework/CDC.h>
#include <Framework/CWnd.h>
#include <Services/ProgramProfile.h>
#include <Geometry/MathFunctions.h>
#include <Database/CListe.h>
#include <Database/CSelect.h>
#include <Database/Associations.h>
#include <Output/CEG.h>
#include <Output/DrawPrimitives.h>
#include <Output/OutputDeviceCode.h>
#include <Compound/PolygonModel.h>
#include <Production/ProfileStructure.h>
#include <Database/ValuePrompts.h>
#include <Profile/CProfile.h>
#include <SafeSave/SafeSaveFile.h>
#include <Services/LanguageLibrary.h>
#include <Services/MessageBox.h>
#include <Services/Pathes.h>
#include <Services/StatusMessage.h>
#include <Services/ValuePrompt.h>

#include <QDesktopServices>
#include <QUrl>

#include <cmath>
#include <cstdio>
#include <memory>

namespace
{
constexpr int32_t kKeepProfileQuestion = 59398;
constexpr int32_t kReportFilter = 45535;
constexpr int32_t kReportTitle = 45536;
constexpr int32_t kMaxScanLines = 10000;
constexpr int32_t kDrawHighlight = 2;
constexpr int32_t kDrawNormal = 0;
constexpr int32_t kDrawErase = 3;

bool IsOutline(const CBdd* e)
{
    const int32_t t = e->GetType();
    return t == des99::kTypeSegment || t == des99::kTypeArc || t == des99::kTypeEllipse || t == des99::kTypeBezier;
}

uint8_t Pick(uint8_t given, int32_t current) { return given != 0 ? given : static_cast<uint8_t>(current); }

// The strip width: the argument, or device units turned into drawing units while drawing.
double StripWidth(const CEG* engine, const CDC* dc, float spacing)
{
    // Past this test dc can be null only when OutputDeviceCode is set, which is why that case is
    // handled before dc is used.
    if (!engine || (!dc && OutputDeviceCode == 0))
        return spacing;
    const double w = engine->GetWindowWidth();
    double d = 0.0;
    if (OutputDeviceCode != 0)
        d = 2.0 * spacing * w / 1024.0;
    else if (dc->IsPrinting())
        d = engine->GetPageWidthMm() > 0 ? spacing * w / engine->GetPageWidthMm() : 0.0;
    else
        d = engine->GetDeviceWidth() > 0 ? 2.0 * spacing * w / engine->GetDeviceWidth() : 0.0;
    return std::isfinite(d) ? d : 0.0;
}

// The integral of max(y, 0) along the chord from (ya) to (yb) of length len.
double PositivePart(double ya, double yb, double len)
{
    if (ya >= 0.0 && yb >= 0.0)
        return len * (ya + yb) / 2.0;
    if (ya <= 0.0 && yb <= 0.0)
        return 0.0;
    // The ends lie on opposite sides of zero here, so the divisor is positive and what counts is a
    // triangle: 3 and -1 over a length of 8 give the fraction 3/4 and 8 * 0.75 * 3 / 2 = 9.
    const double top = std::max(ya, yb);
    const double fraction = top / (top - std::min(ya, yb));
    return len * fraction * top / 2.0;
}

// A value that rounds to zero is shown as 0.00, never as -0.00.
double Shown(double v) { return std::fabs(v) < 0.005 ? 0.0 : v; }

// A first snprintf measures the text, the second writes it into a buffer with room for the
// terminator, which resize cuts off again. The format may hold a single conversion, as printf
// ignores the surplus argument b.
void AppendLine(std::string& text, const char* format, double a, double b = 0.0)
{
    a = Shown(a);
    b = Shown(b);
    const int n = std::snprintf(nullptr, 0, format, a, b);
    if (n <= 0)
        return;
    std::string line(static_cast<size_t>(n) + 1, '\0');
    std::snprintf(line.data(), line.size(), format, a, b);
    line.resize(static_cast<size_t>(n));
    text += line;
}

// Held inside a function so that it exists on first use, whatever the order in which static
// objects are set up.
ReportFileOpener& Opener()
{
    static ReportFileOpener opener;
    return opener;
}

bool OpenReportFile(const std::string& path)
{
    if (Opener())
        return Opener()(path);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}

// Removes entity from view as the delete command does: hidden, drawn erased, flagged erased.
void EraseShown(CDC* dc, CEG* engine, CBdd* entity)
{
    if (entity->GetLocks() & des99::kLockErase)
        return;
    entity->SetHidden(1);
    if (dc)
        entity->Draw(dc, engine, kDrawErase, nullptr);
    entity->SetErased(entity->IsErased() ? 0 : 1, 1);
}

void DrawMembers(CDC* dc, CEG* engine, CBdd* profile)
{
    for (CBdd* member : ProfileMembers(profile))
        if (member)
            member->Draw(dc, engine, kDrawNormal, nullptr);
}

// Needed before a profile is deleted: BuildProfile gave each member a link to the profile, and
// those links would outlive it.
void Unlink(CBdd* profile)
{
    for (CBdd* member : ProfileMembers(profile))
        if (member)
            GestBddCutAssociations(member, profile);
}
} // namespace

// In the frame u runs along the hatch lines and v across them. Returns 1 with data filled, or 0
// with data untouched when the boundary is empty, narrower than one strip or without area. With a
// dc or an output device the swept lines are drawn as well, and the strip width then follows the
// view, so the number of strips does too.
int32_t HatchScanSection(CEG* engine, int32_t style, float spacing, float angle, const CListAsso& list,
                         StructHatchData& data, CDC* dc)
{
    // The hatch entity builds the boundary of a profile's or a hatch's links; a scratch one
    // gives the same edges the drawn hatch fills.
    const CBddHachure scratch(style, spacing, angle, 0.0f, 0.0f, 0.0f, 100.0f, 0, list, 0, 0, 0);
    FrameEdges frame = TurnEdgesIntoFrame(scratch.GetBoundary(), SinDegF(angle), CosDegF(angle));
    if (frame.edges.empty())
        return 0;
    const double d = StripWidth(engine, dc, spacing);
    if (!(d > 0.0))
        return 0;
    const double range = frame.vmax - frame.vmin;
    const double lines = std::floor(range / d);
    if (!std::isfinite(lines) || lines < 1.0)
        return 0;
    const int32_t n = lines > kMaxScanLines ? kMaxScanLines : static_cast<int32_t>(lines);
    // Lines swept at every strip's middle: the sweep places line i at vmin + i*step, with the
    // step it derives from the range, so it is given a hair less than the strip to find n again.
    frame.vmin -= range / n / 2.0;
    frame.vmax -= range / n / 2.0;
    const double step = (frame.vmax - frame.vmin) / n;
    const double s = frame.s;
    const double c = frame.c;
    const bool draws = dc || OutputDeviceCode != 0;
    double a = 0.0, sv = 0.0, su = 0.0, svv = 0.0, suu = 0.0, suv = 0.0, vol = 0.0;
    ScanFrameEdges(frame, step * (1.0 - 1e-9), false, kMaxScanLines, [&](int32_t, double v, double ua, double ub) {
        const double len = ub - ua;
        const double area = len * step;
        a += area;
        sv += area * v;
        su += area * (ua + ub) / 2.0;
        // A strip counts as a rectangle: step * step / 12 adds its own spread about its middle
        // line, which v * v alone would lose. Along u the integrals from ua to ub are exact for
        // that rectangle.
        svv += area * (v * v + step * step / 12.0);
        suu += step * (ub * ub * ub - ua * ua * ua) / 3.0;
        suv += step * v * (ub * ub - ua * ua) / 2.0;
        const double y1 = ua * s - v * c;
        const double y2 = ub * s - v * c;
        vol += step * PositivePart(y1, y2, len);
        if (draws && engine)
            DrawSegment(dc, engine, static_cast<float>(v * s + ua * c), static_cast<float>(y1),
                        static_cast<float>(v * s + ub * c), static_cast<float>(y2));
    });
    if (!(a > 0.0))
        return 0;
    const double vc = sv / a;
    const double uc = su / a;
    // Parallel axis theorem: the sums were taken about the frame's origin and are moved to the
    // centre of gravity here, before the rotation.
    const double ivv = svv - a * vc * vc;
    const double iuu = suu - a * uc * uc;
    const double iuv = suv - a * vc * uc;
    // Back to drawing axes: x = v*s + u*c, y = -v*c + u*s.
    const double ix = c * c * ivv - 2.0 * c * s * iuv + s * s * iuu;
    const double iy = s * s * ivv + 2.0 * s * c * iuv + c * c * iuu;
    const double ixy = -s * c * ivv + (s * s - c * c) * iuv + s * c * iuu;
    // Lengths in mm become the report's units: 100 turns mm2 into cm2 and 10000 turns mm4 into
    // cm4, so 5000 mm2 is stored as 50.
    data.area = static_cast<float>(a / 100.0);
    data.centreX = static_cast<float>(vc * s + uc * c);
    data.centreY = static_cast<float>(-vc * c + uc * s);
    data.inertiaX = static_cast<float>(ix / 10000.0);
    data.inertiaY = static_cast<float>(iy / 10000.0);
    data.inertiaXY = static_cast<float>(ixy / 10000.0);
    // A region of equal moments (a square, a circle) has every axis principal: its angle is 0,
    // not whatever the rounding of two nearly equal sums points at.
    const double spread = std::hypot(2.0 * data.inertiaXY, double(data.inertiaX) - data.inertiaY);
    const double theta = spread <= 1e-6 * (std::fabs(data.inertiaX) + std::fabs(data.inertiaY))
                             ? 0.0
                             : 0.5 * std::atan2(2.0 * data.inertiaXY, double(data.inertiaX) - data.inertiaY);
    // With inertiaX 10, inertiaY 4 and inertiaXY 4, theta is half of atan2(8, 6), about 0.464, so
    // cs * cs is 0.8 and sn * sn is 0.2. That gives principalX 12 and principalY 2: a theta from
    // atan2 puts the larger moment in principalX.
    const double cs = std::cos(theta), sn = std::sin(theta);
    data.principalAngle = static_cast<float>(theta);
    data.principalX =
        static_cast<float>(data.inertiaX * cs * cs + data.inertiaXY * std::sin(2.0 * theta) + data.inertiaY * sn * sn);
    data.principalY =
        static_cast<float>(data.inertiaX * sn * sn - data.inertiaXY * std::sin(2.0 * theta) + data.inertiaY * cs * cs);
    // Pappus's theorem: each piece of area travels 2 * pi * y around Ox. PositivePart let in only
    // what lies above that axis, and 1000 turns mm3 into cm3.
    data.volumeOx = static_cast<float>(2.0 * M_PI * vol / 1000.0);
    return 1;
}

int32_t ProfileProgressOff()
{
    ProfileProgressOn() = false;
    ShowStatusProgress(-1, 0);
    return 0;
}

// candidate is called with 1 to count in up to two passes, so it must give the same entities both
// times; null entries are skipped. Returns null when no start point is found, for instance when
// the list holds only Beziers without curves. Otherwise the caller owns a profile already linked
// with its members, and must either add it to a database or call Unlink before deleting it.
CBdd* BuildProfile(CEG* engine, const std::function<CBdd*(int32_t)>& candidate, int32_t count, uint8_t layer,
                   uint8_t lineType, uint8_t group)
{
    bool found = false;
    float x = 0.0f, y = 0.0f;
    for (int32_t i = 1; i <= count; ++i)
    {
        CBdd* e = candidate(i);
        if (!e)
            continue;
        float xs = 0.0f, ys = 0.0f;
        const int32_t t = e->GetType();
        if (t == des99::kTypeSegment)
        {
            x = e->GetX();
            y = e->GetY();
            found = true;
            break;
        }
        if (t == des99::kTypeArc)
        {
            const auto* arc = static_cast<const CBddArc*>(e);
            // xs and ys are discarded: the profile takes its position from the second of the two
            // end points.
            ArcEndPoints(arc->GetX(), arc->GetY(), arc->GetAngle(), arc->GetRadius(), arc->GetSweepAngle(), &xs, &ys,
                         &x, &y);
            found = true;
            break;
        }
        if (t == des99::kTypeEllipse)
        {
            const auto* el = static_cast<const CBddEllipse*>(e);
            EllipseArcEndPoints(el->GetX(), el->GetY(), el->GetAngle(), el->GetRadius(), el->GetSweepAngle(),
                                el->GetStartAngle(), el->GetAxisRatio(), &xs, &ys, &x, &y);
            found = true;
            break;
        }
        // A Bezier chain gives a position but a later outline entity replaces it.
        if (t == des99::kTypeBezier)
        {
            const CBezierCurve& curve = static_cast<const CBddBezier*>(e)->GetCurve();
            if (curve.GetCount() > 0)
            {
                x = curve.GetAt(0).GetStart().GetX();
                y = curve.GetAt(0).GetStart().GetY();
                found = true;
            }
        }
    }
    if (!found)
        return nullptr;
    const uint8_t l = engine ? Pick(layer, engine->GetCurrentLayer()) : layer;
    const uint8_t lt = engine ? Pick(lineType, engine->GetCurrentLineType()) : lineType;
    const uint8_t g = engine ? Pick(group, engine->GetCurrentGroup()) : group;
    auto* profile = new CBddProfil(NextProfileNumber() + 1, x, y, 0.0f, 100.0f, 0, CListAsso(), l, lt, g);
    for (int32_t i = 1; i <= count; ++i)
    {
        CBdd* e = candidate(i);
        if (!e || !IsOutline(e))
            continue;
        GestBddAddAssociation(profile, ASSO_PROFIL, e);
        GestBddAddAssociation(e, ASSO_ENT, profile);
    }
    return profile;
}

int32_t CreateProfileFromSelectionList(CWnd* window, CEG* engine, CSuperBase* target, CSelect* selection, uint8_t layer,
                                       uint8_t lineType, uint8_t group)
{
    if (!window || !engine || !target || !selection || selection->GetCount() < 1)
        return 0;
    CBdd* profile = BuildProfile(
        engine, [selection](int32_t i) { return selection->GetAt(i); }, selection->GetCount(), layer, lineType, group);
    if (!profile)
        return 0;
    DrawOnView(window, profile, engine, kDrawHighlight);
    const int32_t keep = AskYesNoRes(window, kKeepProfileQuestion);
    DrawOnView(window, profile, engine, kDrawNormal);
    if (keep)
    {
        target->AddEntity(profile);
        return 1;
    }
    Unlink(profile);
    delete profile;
    return 0;
}

int32_t CreateProfileFromList(CWnd* window, CEG* engine, CSuperBase* target, CListe* source, uint8_t layer,
                              uint8_t lineType, uint8_t group)
{
    if (!window || !engine || !target || !source || source->GetCount() < 1)
        return 0;
    CBdd* profile = BuildProfile(
        engine, [source](int32_t i) { return source->GetEntityAt(i); }, source->GetCount(), layer, lineType, group);
    if (!profile)
        return 0;
    // Clears the mark on each source entity, those that are not outlines included, but only once a
    // profile exists; on failure the marks stay as they were.
    for (int32_t i = 1; i <= source->GetCount(); ++i)
        if (CBdd* e = source->GetEntityAt(i))
            e->SetMarked(0);
    target->AddEntity(profile);
    DrawOnView(window, profile, engine, kDrawNormal);
    return 1;
}

int32_t HatchProfile(CEG* engine, CSuperBase* target, CBdd* profile, CBdd** hatchOut, uint8_t layer, uint8_t lineType,
                     uint8_t group)
{
    if (hatchOut)
        *hatchOut = nullptr;
    if (!target || !profile)
        return 0;
    const HatchSettings& settings = CurrentHatchSettings();
    const uint8_t l = engine ? Pick(layer, engine->GetCurrentLayer()) : layer;
    const uint8_t g = engine ? Pick(group, engine->GetCurrentGroup()) : group;
    // Unlike layer and group, a line type of 0 falls back to the hatch settings and not to the
    // engine.
    const uint8_t lt = lineType != 0 ? lineType : static_cast<uint8_t>(settings.lineType);
    auto* hatch = new CBddHachure(settings.style, settings.spacing, settings.angle, profile->GetX(), profile->GetY(),
                                  0.0f, 100.0f, 0, CListAsso(), l, lt, g);
    // The hatch is created without links and gets its tie to the profile here; one that cannot be
    // linked is freed before the database knows it.
    if (!LinkHatchToProfile(profile, hatch))
    {
        delete hatch;
        return 0;
    }
    target->AddEntity(hatch);
    if (hatchOut)
        *hatchOut = hatch;
    return 1;
}

std::string SectionReportText(const StructHatchData& d)
{
    std::string text = "\r\n---------------------------- RESULTATS ----------------------\r\n\r\n";
    AppendLine(text, "Centre de Gravit\xc3\xa9  Xcgd\t: %10.2f mm\r\n", d.centreX);
    AppendLine(text, "Centre de Gravit\xc3\xa9  Ycgd\t: %10.2f mm\r\n\r\n", d.centreY);
    AppendLine(text, "Surface \t\t\t: %10.2f cm2\r\n\r\n", d.area);
    AppendLine(text, "Inertie/Xcdg \t\t: %10.2f cm4\r\n", d.inertiaX);
    AppendLine(text, "Inertie/Ycdg \t\t: %10.2f cm4\r\n\r\n", d.inertiaY);
    AppendLine(text, "Angle Principal d'inertie \t: %10.2f rad, (%.1f deg)\r\n\r\n", d.principalAngle,
               d.principalAngle * 180.0f / 3.1415927f);
    // The last e is written as \x65 because e is itself a hex digit and would otherwise be read as
    // part of the \xa9 escape.
    AppendLine(text, "Inertie Compos\xc3\xa9\x65 Ixy\t: %10.2f cm4\r\n\r\n", d.inertiaXY);
    AppendLine(text, "Inertie Principale Ix\t\t: %10.2f cm4\r\n", d.principalX);
    AppendLine(text, "Inertie Principale Iy\t\t: %10.2f cm4\r\n\r\n", d.principalY);
    AppendLine(text, "Volume (Rot. / Ox) \t\t: %10.2f cm3\r\n", d.volumeOx);
    return text;
}

int32_t ReportProfile(CEG* engine, CSuperBase* target, CBdd* profile, CBdd** surfaceOut, uint8_t layer,
                      uint8_t lineType, uint8_t group, CWnd* window)
{
    if (surfaceOut)
        *surfaceOut = nullptr;
    if (!target || !profile)
        return 0;
    StructHatchData data;
    CDC* dc = GetViewDrawingDC(window);
    // Measured before anything is created, so a profile that fails leaves the database unchanged.
    // Style 1, spacing 0.5 and 90 degrees match the hatch added below; at 90 degrees the lines run
    // parallel to y.
    const int32_t measured = HatchScanSection(engine, 1, 0.5f, 90.0f, profile->GetAssoList(), data, dc);
    if (!measured)
    {
        if (dc)
            window->ReleaseDC(dc);
        ShowMessageBox(LanguageLibrary::GetText(ProfileNotMeasuredMessage));
        return 0;
    }
    const uint8_t l = engine ? Pick(layer, engine->GetCurrentLayer()) : layer;
    const uint8_t lt = engine ? Pick(lineType, engine->GetCurrentLineType()) : lineType;
    const uint8_t g = engine ? Pick(group, engine->GetCurrentGroup()) : group;
    // The hatch takes line type 3 whatever was asked for; lineType applies to the surface only.
    auto* hatch =
        new CBddHachure(1, 0.5f, 90.0f, profile->GetX(), profile->GetY(), 0.0f, 100.0f, 0, CListAsso(), l, 3, g);
    // If the link fails the report goes on without a hatch, hence the null tests further down.
    if (LinkHatchToProfile(profile, hatch))
        target->AddEntity(hatch);
    else
    {
        delete hatch;
        hatch = nullptr;
    }
    auto* surface = new CBddSurface(data.centreX, data.centreY, 0.0f, 100.0f, data.area, 0, CListAsso(), l, lt, g);
    LinkHatchToProfile(profile, surface);
    target->AddEntity(surface);
    if (surfaceOut)
        *surfaceOut = surface;
    if (dc && engine)
    {
        if (hatch)
            hatch->Draw(dc, engine, kDrawNormal, nullptr);
        DrawMembers(dc, engine, profile);
        surface->Draw(dc, engine, kDrawNormal, nullptr);
    }
    const std::string text = SectionReportText(data);
    ValuePromptProvider* prompts = GetValuePromptProvider();
    // Closing the report, giving no file name or failing to save does not change the result: the
    // surface is in the database by now and the function returns 1.
    if (prompts && prompts->ShowReport(window, text))
    {
        const std::string folder =
            GetProgramProfile().GetProfileString("FILES", "REP TRAVAUX", Pathes::GetTempDirectory());
        std::string path;
        if (prompts->AskSaveFile(window, LanguageLibrary::GetText(kReportFilter),
                                 LanguageLibrary::GetText(kReportTitle), folder, "txt", path))
        {
            // Written whole or not at all; the viewer is only started on a written file.
            if (SafeSave::SaveFile(path, text))
                OpenReportFile(path);
            else
                ShowMessageBox(LanguageLibrary::GetText(ReportNotSavedMessage) + path);
        }
    }
    // The hatch is shown only while the report is open. It stays in the database flagged as
    // erased, unless its erase lock is set, and the members and surface are redrawn below because
    // erasing its lines can cut into them.
    if (hatch)
        EraseShown(dc, engine, hatch);
    if (dc && engine)
    {
        DrawMembers(dc, engine, profile);
        surface->Draw(dc, engine, kDrawNormal, nullptr);
    }
    if (dc)
        window->ReleaseDC(dc);
    return 1;
}

// An empty opener brings back the desktop's own viewer in OpenReportFile.
void SetReportFileOpener(ReportFileOpener opener) { Opener() = std::move(opener); }
