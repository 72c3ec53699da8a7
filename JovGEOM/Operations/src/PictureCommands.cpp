/*
 * Inserts, creates, resizes and fits pictures in the drawing, and loads a bitmap into a QImage.
 * The interactive commands check their arguments, gather points through a CSAISIE input and change
 * the drawing only once every input has succeeded, so stopping midway leaves it as it was. A
 * picture is placed by its left and top edges with y growing upwards, and its width and height
 * extend right and down from there. FitRectangles and PictureTypeAccepted do their work without a
 * view.
 */
#include <Operations/PictureCommands.h>

#include <Database/CBddDib.h>
#include <Database/CDib.h>
#include <Database/CImage.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>
#include <Services/ProgramProfile.h>
#include <Services/StringHelpers.h>
#include <Input/CInputView.h>
#include <Input/CSAISIE.h>
#include <Database/CSelect.h>
#include <Input/PickOperations.h>
#include <Input/ShapeTools.h>
#include <Services/NullArgumentTrace.h>
#include <Output/CEG.h>
#include <Database/ValuePrompts.h>
#include <Profile/CProfile.h>
#include <Services/LanguageLibrary.h>
#include <Services/MessageBox.h>
#include <Services/Pathes.h>
#include <Services/StatusMessage.h>
#include <Services/ValuePrompt.h>

#include <QImage>

#include <algorithm>
#include <cmath>
#include <memory>

namespace
{
constexpr int32_t PictureType = 69;
constexpr int32_t PictureCursor = 159;
constexpr int32_t PointInputMode = 100;
constexpr int32_t PictureFilter = 41532;
constexpr int32_t TypeRefused = 41533;
constexpr int32_t PictureNotRead = 174;
constexpr int32_t KeepOwnSize = 149;
constexpr int32_t PickPicture = 41455;
constexpr int32_t PickPictureToFit = 302;
constexpr int32_t SourceCorner = 303;
constexpr int32_t DestinationFirstCorner = 304;
constexpr int32_t DestinationSecondCorner = 305;
// A source side must be longer than this to give a scale of its own; a side of exactly 2 does not
// count.
constexpr float MinimumFitSpan = 2.0f;

// A point of the input, the prompt shown first: false when stopped.
bool PointWithPrompt(CSAISIE& input, int32_t prompt, float& x, float& y)
{
    if (prompt != 0)
        ShowStatusPaneResource(0, prompt);
    input.ShowCoordinates(0);
    return input.GetPoint(x, y) != 0;
}

// The corner opposite (x1, y1), entered with the rectangle band from it, the cursor first at
// (cursorX, cursorY).
bool OppositeCorner(CSAISIE& input, int32_t prompt, float x1, float y1, float cursorX, float cursorY, float& x2,
                    float& y2)
{
    SetRubberBandShape({3.0f, x1, y1});
    input.MoveCursorTo(cursorX, cursorY);
    input.SetAnchor(x1, y1);
    input.SetRubberBandCallback(&RectangleBandCallback);
    // The result is kept so that Reset runs whether the point was entered or the input was
    // stopped.
    const bool entered = PointWithPrompt(input, prompt, x2, y2);
    input.Reset();
    return entered;
}

// The picture the user picks on an input view, with the point clicked; null when none, also
// for a missing view or engine (traced under the command's name).
CBddDib* PickPictureOnView(const char* name, CWnd* view, CEG* engine, int32_t prompt, float& x, float& y)
{
    // The cast test matters to the callers too: once a picture is returned, they convert the same
    // view with static_cast.
    if (!TraceFirstMissing(name, view, engine) || dynamic_cast<CInputView*>(view) == nullptr)
        return nullptr;
    CBdd* picked = nullptr;
    if (GestBddPickEntity(view, engine, PictureType, prompt, &picked, &x, &y, nullptr) == 0)
        return nullptr;
    return dynamic_cast<CBddDib*>(picked);
}

// The picture's new rectangle: spanned by two corners in any order.
void SetRectangle(CBddDib& picture, float x1, float y1, float x2, float y2)
{
    // Corners (10, 50) and (30, 20) give X 10, Y 50, width 20 and height 30, whichever was entered
    // first.
    picture.SetX(std::min(x1, x2));
    picture.SetY(std::max(y1, y2));
    picture.SetWidth(std::fabs(x2 - x1));
    picture.SetHeight(std::fabs(y2 - y1));
    picture.SetFinite(0);
}

} // namespace

// Returns an empty path when no prompt provider is set or the user cancels. A refused type is
// reported and the file dialog opens again, so any path returned has matched the filter.
std::string AskPictureFile(CWnd* view)
{
    ValuePromptProvider* prompts = GetValuePromptProvider();
    if (prompts == nullptr)
        return {};
    const std::string filter = LanguageLibrary::GetText(PictureFilter);
    const std::string folder = GetProgramProfile().GetProfileString("FILES", "REP TRAVAUX", Pathes::GetTempDirectory());
    for (;;)
    {
        std::string path;
        if (!prompts->AskOpenFile(view, filter, folder, "bmp", path))
            return {};
        if (PictureTypeAccepted(filter, path))
            return path;
        ShowMessageBox(LanguageLibrary::GetText(TypeRefused) + path);
    }
}

// Reads the accepted types from the first parentheses of the filter text. With "Images
// (*.bmp;*.png)" and "a.PNG", "bmp" fails and "png" matches regardless of case. What follows "*."
// is compared literally, so "*.*" does not let every file through. A filter without parentheses or
// a path without an extension is refused.
bool PictureTypeAccepted(const std::string& filter, const std::string& path)
{
    const std::string extension = strings::UpperExtension(path, strings::LeadingDot::StartsExtension);
    const std::size_t open = filter.find('(');
    const std::size_t close = filter.find(')', open == std::string::npos ? 0 : open);
    if (open == std::string::npos || close == std::string::npos || extension.empty())
        return false;
    const std::string patterns = filter.substr(open + 1, close - open - 1);
    std::size_t at = 0;
    while (at < patterns.size())
    {
        // The last pattern has no separator after it, so the search result is capped at the text's
        // length. Two separators in a row give an empty pattern, which fails the size test.
        const std::size_t end = std::min(patterns.find_first_of(" ;", at), patterns.size());
        const std::string pattern = patterns.substr(at, end - at);
        if (pattern.size() > 2 && pattern.compare(0, 2, "*.") == 0 &&
            strings::EqualsNoCase(pattern.substr(2), extension))
            return true;
        at = end + 1;
    }
    return false;
}

// Finds the scale and offset per axis that carry the source rectangle onto the destination, as new
// = k * old + o. Corners may come in any order; sorting them first keeps the scales from being
// negative, so a picture is not mirrored. When neither source side is long enough, the result is
// false and fit is left untouched.
bool FitRectangles(float sx1, float sy1, float sx2, float sy2, float dx1, float dy1, float dx2, float dy2,
                   PictureFit& fit)
{
    if (sx1 > sx2)
        std::swap(sx1, sx2);
    if (sy1 > sy2)
        std::swap(sy1, sy2);
    if (dx1 > dx2)
        std::swap(dx1, dx2);
    if (dy1 > dy2)
        std::swap(dy1, dy2);
    const bool xSpan = sx2 - sx1 > MinimumFitSpan;
    const bool ySpan = sy2 - sy1 > MinimumFitSpan;
    if (!xSpan && !ySpan)
        return false;
    // Source 10 to 30 onto destination 100 to 140 gives k = 40 / 20 = 2 and o = (100 * 30 - 140 *
    // 10) / 20 = 80; then 10 goes to 100 and 30 to 140.
    const auto axis = [](float s1, float s2, float d1, float d2, float& k, float& o) {
        k = (d2 - d1) / (s2 - s1);
        o = (d1 * s2 - d2 * s1) / (s2 - s1);
    };
    if (xSpan)
        axis(sx1, sx2, dx1, dx2, fit.kx, fit.ox);
    if (ySpan)
        axis(sy1, sy2, dy1, dy2, fit.ky, fit.oy);
    // A source too thin in x borrows the y scale, already set because one axis must have passed,
    // and lines up the lower x edges. With scale 2, sx1 10 and dx1 100, ox is 80. The y case below
    // mirrors this.
    if (!xSpan)
    {
        fit.kx = fit.ky;
        fit.ox = dx1 - fit.kx * sx1;
    }
    if (!ySpan)
    {
        fit.ky = fit.kx;
        fit.oy = dy1 - fit.ky * sy1;
    }
    return true;
}

int32_t GestBddInsereImage(CWnd* view, CSuperBase* base, CEG* engine)
{
    if (!TraceFirstMissing("GestBddInsereImage", view, engine, base))
        return 0;
    auto* inputView = dynamic_cast<CInputView*>(view);
    if (inputView == nullptr)
        return 0;
    const std::string path = AskPictureFile(view);
    if (path.empty())
        return 0;
    const bool ownSize = AskYesNoRes(view, KeepOwnSize) != 0;
    auto image = std::make_unique<CImage>();
    // A picture that cannot be read would be an empty frame in the drawing.
    if (image->Load(path) != 1)
    {
        ShowMessageBox(LanguageLibrary::GetText(PictureNotRead) + path);
        return 0;
    }
    // The input starts only after the file has loaded, so an unreadable picture costs the user no
    // clicks.
    CSAISIE input(inputView, engine, PictureCursor, PointInputMode);
    float x1 = 0.0f, y1 = 0.0f, x2 = 0.0f, y2 = 0.0f;
    if (ownSize)
    {
        // The pixel size is turned into drawing units by the engine, so the same file can come out
        // at different sizes under different engine scales.
        const PictureSize pixels = image->GetPixelSize();
        const float width = engine->DeviceToWorldLength(static_cast<float>(pixels.cx));
        const float height = engine->DeviceToWorldLength(static_cast<float>(pixels.cy));
        SetRubberBandShape({3.0f, width, height});
        input.SetRubberBandCallback(&FixedRectangleBandCallback);
        input.SetAnchor(0.0f, 0.0f);
        float x = 0.0f, y = 0.0f;
        if (!PointWithPrompt(input, 0, x, y))
            return 0;
        // The point entered is the lower left corner: (5, 10) with a size of 40 by 30 gives left
        // 5, top 40, right 45 and bottom 10.
        x1 = x;
        y1 = y + height;
        x2 = x + width;
        y2 = y;
    }
    else
    {
        input.ShowCursorCross();
        float ax = 0.0f, ay = 0.0f, bx = 0.0f, by = 0.0f;
        if (!PointWithPrompt(input, 0, ax, ay) || !OppositeCorner(input, 0, ax, ay, ax, ay, bx, by))
            return 0;
        x1 = std::min(ax, bx);
        y1 = std::max(ay, by);
        x2 = std::max(ax, bx);
        y2 = std::min(ay, by);
    }
    input.Reset();
    // Until this release the unique_ptr frees the image on each early return; from here the new
    // entity receives it. A negative current group is stored as 0.
    base->AddEntity(new CBddDib(image.release(), x1, y1, x2, y2, 0, CListAsso(),
                                static_cast<uint8_t>(engine->GetCurrentLayer()), 1,
                                static_cast<uint8_t>(std::max(0, engine->GetCurrentGroup())), path));
    RedrawViewWindow(view);
    return 1;
}

// Builds a picture without asking the user, with (x, y) as its lower left corner. The entity is
// not added to a database here; that is left to the caller. Null means a view without a drawing
// surface, a missing engine when the size must be derived, or a file that did not load.
CBddDib* GestBddCreeImage(CWnd* view, int32_t /*ignored*/, CEG* engine, const std::string& file, float x, float y,
                          float width, float height)
{
    if (view != nullptr)
    {
        // The surface is taken only to check that the view can supply one, and is given back at
        // once. A null view skips the check.
        CDC* dc = GetViewDrawingDC(view);
        if (dc == nullptr)
            return nullptr;
        view->ReleaseDC(dc);
    }
    // Both sizes must be exactly zero to ask for the picture's own size; a single zero is used as
    // given.
    const bool ownSize = width == 0.0f && height == 0.0f;
    if (ownSize && engine == nullptr)
        return nullptr;
    auto image = std::make_unique<CImage>();
    if (image->Load(file) != 1)
        return nullptr;
    if (ownSize)
    {
        const PictureSize pixels = image->GetPixelSize();
        width = engine->DeviceToWorldLength(static_cast<float>(pixels.cx));
        height = engine->DeviceToWorldLength(static_cast<float>(pixels.cy));
    }
    return new CBddDib(image.release(), x, y + height, x + width, y, 0, CListAsso(), 1, 1, 1, file);
}

int32_t GestBddRedimImage(CWnd* view, CEG* engine)
{
    float px = 0.0f, py = 0.0f;
    CBddDib* picture = PickPictureOnView("GestBddRedimImage", view, engine, PickPicture, px, py);
    if (picture == nullptr)
        return 0;
    const float x = picture->GetX(), y = picture->GetY();
    CSAISIE input(static_cast<CInputView*>(view), engine, PictureCursor, PointInputMode);
    float cx = 0.0f, cy = 0.0f;
    // The upper left corner is the fixed one, and the cursor starts on the present lower right
    // corner. The new corner may land on any side of the fixed one, since SetRectangle sorts them.
    if (!OppositeCorner(input, 0, x, y, x + picture->GetWidth(), y - picture->GetHeight(), cx, cy))
        return 0;
    SetRectangle(*picture, x, y, cx, cy);
    RedrawViewWindow(view);
    return 1;
}

// The click that picks the picture is also the first corner of the source rectangle, so the user
// enters three more points: the opposite source corner and the two destination corners.
int32_t GestBddCaleImage(CWnd* view, CEG* engine)
{
    float p0x = 0.0f, p0y = 0.0f;
    CBddDib* picture = PickPictureOnView("GestBddCaleImage", view, engine, PickPictureToFit, p0x, p0y);
    if (picture == nullptr)
        return 0;
    CSAISIE input(static_cast<CInputView*>(view), engine, PictureCursor, PointInputMode);
    float s2x = 0.0f, s2y = 0.0f, d1x = 0.0f, d1y = 0.0f, d2x = 0.0f, d2y = 0.0f;
    if (!OppositeCorner(input, SourceCorner, p0x, p0y, p0x, p0y, s2x, s2y))
        return 0;
    input.ShowCursorCross();
    if (!PointWithPrompt(input, DestinationFirstCorner, d1x, d1y) ||
        !OppositeCorner(input, DestinationSecondCorner, d1x, d1y, d1x, d1y, d2x, d2y))
        return 0;
    ShowStatusMessage("");
    PictureFit fit{};
    if (!FitRectangles(p0x, p0y, s2x, s2y, d1x, d1y, d2x, d2y, fit))
        return 0;
    // The position is moved by scale and offset, the size by scale alone. With kx 2 and ox 80, X
    // 15 becomes 110 and width 20 becomes 40.
    picture->SetX(fit.kx * picture->GetX() + fit.ox);
    picture->SetY(fit.ky * picture->GetY() + fit.oy);
    picture->SetWidth(fit.kx * picture->GetWidth());
    picture->SetHeight(fit.ky * picture->GetHeight());
    picture->SetFinite(0);
    RedrawViewWindow(view);
    return 1;
}

bool ChargeBitmapBMP(const std::string& path, QImage& image)
{
    CDib dib;
    // The conversion is tried only on a file that opened, and an image left null counts as failure
    // even if the conversion reported success.
    return dib.OpenMappedFile(path, true) && dib.ToImage(image) && !image.isNull();
}
