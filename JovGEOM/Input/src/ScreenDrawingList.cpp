#include <Input/ScreenDrawingList.h>

#include <Database/CBddSeg.h>
#include <Database/CSuperBase.h>
#include <Database/EntityPlaces.h>
#include <Geometry/MathFunctions.h>
#include <Output/CEG.h>
#include <Output/DrawPrimitives.h>
#include <Output/KernelState.h>
#include <Output/OutputDeviceCode.h>
#include <Output/OutputFile.h>
#include <Output/PenTables.h>
#include <Output/WhiteBackgroundFlag.h>
#include <Profile/CProfile.h>
#include <Services/ProgramProfile.h>
#include <Services/WorkArray.h>
#include <Services/WorkerThreads.h>

#include <Framework/QtPen.h>

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cstddef>
#include <cstdlib>
#include <optional>
#include <typeinfo>

using Pixels = ScreenDrawingList::Pixels;

namespace
{
// Longer segments (in pixels along their longer axis) are drawn by the painter.
constexpr int32_t kLongestSetByHand = 16;
// Runs of segments at least this long are drawn in kBands bands at once.
constexpr ptrdiff_t kBandedRun = 65536;
constexpr int32_t kBands = 4;

// Records what one entity paints: its pixels and lines with the pen and raster operation of each;
// anything else (a curve, a text, a picture, a fill, a measure) only marks it as more than lines.
class ProbeDC : public CDC
{
public:
    struct Mark
    {
        bool line;
        DevicePoint a, b;
        int32_t colour;
        CPen pen;
        int32_t rop;
    };
    ProbeDC() { SetClipBox({INT_MIN / 2, INT_MIN / 2, INT_MAX / 2, INT_MAX / 2}); }
    void Reset()
    {
        marks.clear();
        other = false;
    }
    TextExtent MeasureText(std::string_view text) override
    {
        other = true;
        return CDC::MeasureText(text);
    }
    std::vector<Mark> marks;
    bool other = false;

protected:
    void PaintLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override
    {
        marks.push_back({true, {x1, y1}, {x2, y2}, GetCurrentPen().GetColour(), GetCurrentPen(), GetROP2()});
    }
    void PaintPixel(int32_t x, int32_t y, int32_t colour) override
    {
        marks.push_back({false, {x, y}, {x, y}, colour, GetCurrentPen(), GetROP2()});
    }
    void PaintBezier(const DevicePoint (&)[4]) override { other = true; }
    void PaintPolyline(const DevicePoint*, int32_t) override { other = true; }
    void PaintArc(const DeviceRect&, DevicePoint, DevicePoint) override { other = true; }
    void PaintText(int32_t, int32_t, std::string_view) override { other = true; }
    void PaintPicture(const DeviceRect&, const QImage&) override { other = true; }
    void PaintFill(const DeviceRect&, int32_t) override { other = true; }
};

bool SamePoint(DevicePoint p, DevicePoint q) { return p.x == q.x && p.y == q.y; }

// Whether the entity painted exactly what the screen paints for a plain segment from a to b: its
// pixel alone when both ends fall in one, else the end pixels and one solid one-pixel line
// between them, all in the pen's colour.
bool PaintedPlainSegment(const ProbeDC& probe, DevicePoint a, DevicePoint b)
{
    const std::vector<ProbeDC::Mark>& m = probe.marks;
    if (probe.other || m.empty())
        return false;
    const CPen& pen = m[0].pen;
    if (pen.GetStyle() != PS_SOLID || pen.GetWidth() > 1)
        return false;
    for (const ProbeDC::Mark& mark : m)
        if (mark.colour != pen.GetColour() || mark.pen != pen || (mark.line && mark.rop != R2_COPYPEN))
            return false;
    if (SamePoint(a, b))
        return m.size() == 1 && !m[0].line && SamePoint(m[0].a, a);
    return m.size() == 3 && !m[0].line && SamePoint(m[0].a, a) && m[1].line && SamePoint(m[1].a, a) &&
           SamePoint(m[1].b, b) && !m[2].line && SamePoint(m[2].a, b);
}

bool Culled(DevicePoint a, DevicePoint b)
{
    const KernelState& kernel = GetKernelState();
    return kernel.clipOn && !SegmentMayCrossRect(a, b, kernel.clipRect);
}

// What the list's build makes of an entity: kept as itself (after selecting its pen, as the
// segment's known drawing does), its ends kept as a marked segment's, a plain segment in the pen
// of its line type, or a segment whose recording decides.
enum class Found : uint8_t
{
    Kept,
    KeptAfterPen,
    MarkedEnds,
    Plain,
    Probed
};
struct Reading
{
    float x1, y1, x2, y2;
    int32_t lineType;
    int32_t mode;
    Found found;
};
// A thread's share of the readings is worth its start from this many entities on.
constexpr size_t kReadingsPerThread = 16384;

// What the build makes of one entity, read without the recording's state, so that a whole
// drawing is read on threads.
Reading ReadingOf(CBdd& entity, const CEG& engine, int32_t printing, ScreenDrawingList::Probes probes)
{
    Reading r{};
    r.mode = entity.IsSelected() ? 4 : entity.IsMarked() ? 2 : 0;
    // Nearly every entity is exactly of its class, which the cast through the hierarchy takes
    // longer to find.
    auto* segment =
        typeid(entity) == typeid(CBddSeg) ? static_cast<CBddSeg*>(&entity) : dynamic_cast<CBddSeg*>(&entity);
    // A marked segment draws its line in the contrast operation and its end pixels in the
    // current colour, at every scale, unless a side marker goes with it: its ends are kept and
    // the same calls made from them.
    if (segment != nullptr && r.mode == 2 && segment->GetRadius() != FLT_MAX && !segment->HasSideMarker())
    {
        segment->Ends(r.x1, r.y1, r.x2, r.y2);
        r.found = Found::MarkedEnds;
        return r;
    }
    // A plain segment only where its drawing is its line alone at every scale the list is drawn
    // at: a selection's or a mark's highlight is drawn in the contrast operation, and the marks,
    // gaps or arrow beside a line fall into its pixels far out and show close in. Such a segment
    // draws itself.
    if (segment == nullptr || segment->GetRadius() == FLT_MAX || r.mode != 0 || !segment->DrawsLineAlone())
    {
        r.found = Found::Kept;
        return r;
    }
    // The ends Draw paints between, kept with the segment (every recording computed them).
    if (probes != ScreenDrawingList::Probes::WhereNeeded)
    {
        SegmentEndsFromMiddle(segment->GetX(), segment->GetY(), segment->GetAngle(), segment->GetRadius(), &r.x1, &r.y1,
                              &r.x2, &r.y2);
        r.found = Found::Probed;
        return r;
    }
    segment->Ends(r.x1, r.y1, r.x2, r.y2);
    const DevicePoint a{engine.WorldToDeviceX(r.x1), engine.WorldToDeviceY(r.y1)};
    const DevicePoint b{engine.WorldToDeviceX(r.x2), engine.WorldToDeviceY(r.y2)};
    // Known without drawing: nothing drawn, or a pen the painter alone draws, keeps it as itself.
    // The pen its drawing would select (SelectPen's) is selected once the walk is through.
    r.lineType = segment->GetLineType();
    const CPen& pen = GetLinePen(std::max(r.lineType, 1), printing);
    r.found = Culled(a, b) || pen.GetStyle() != PS_SOLID || pen.GetWidth() > 1 ? Found::KeptAfterPen : Found::Plain;
    return r;
}

bool Inside(const Pixels& image, int32_t x, int32_t y)
{
    return x >= image.area.left && x < image.area.right && y >= image.area.top && y < image.area.bottom;
}

void SetPixel(const Pixels& image, int32_t x, int32_t y, QRgb rgb)
{
    if (Inside(image, x, y))
        reinterpret_cast<QRgb*>(image.bits + y * image.bytesPerLine)[x] = rgb;
}

// Every pixel from a to b, both ends included, stepping along the longer axis (the fixed-point
// error stays under half a pixel for any line on a screen).
void SetLine(const Pixels& image, DevicePoint a, DevicePoint b, QRgb rgb)
{
    const int32_t steps = std::max(std::abs(b.x - a.x), std::abs(b.y - a.y));
    const int32_t stepX = (b.x - a.x) * 65536 / steps;
    const int32_t stepY = (b.y - a.y) * 65536 / steps;
    int32_t x = a.x * 65536 + 32768;
    int32_t y = a.y * 65536 + 32768;
    // A line with both ends inside has every pixel inside.
    if (Inside(image, a.x, a.y) && Inside(image, b.x, b.y))
    {
        for (int32_t i = 0; i <= steps; ++i, x += stepX, y += stepY)
            reinterpret_cast<QRgb*>(image.bits + (y >> 16) * image.bytesPerLine)[x >> 16] = rgb;
        return;
    }
    for (int32_t i = 0; i <= steps; ++i, x += stepX, y += stepY)
        SetPixel(image, x >> 16, y >> 16, rgb);
}
// The pixels the painter's line takes from (0, 0) to each (dx, dy) of at most kLongestStamped
// pixels along either axis, with one solid pen of at most a pixel in the contrast operation (as
// the painter's context puts them on the painter), learnt by drawing each line once on a scratch
// image. Between whole pixels and away from the edges of the device and of its clip, the
// painter's line is the same line moved along with its start: a line stamped there takes exactly
// the pixels the painter would give it, in the value it would write.
class LineStamps
{
public:
    static constexpr int32_t kLongestStamped = 16;
    // The distance to the area's edges within which lines are left to the painter, whose clip
    // reaches a pixel or two beyond its rectangle.
    static constexpr int32_t kMargin = 4;

    static bool Applies(const CPen& pen, int32_t rop)
    {
        const QPen qpen = ToQPen(pen);
        return qpen.style() == Qt::SolidLine && qpen.width() <= 1 && (rop == R2_WHITE || rop == R2_BLACK);
    }
    LineStamps(const CPen& pen, int32_t rop) : m_pen(pen), m_rop(rop)
    {
        constexpr int32_t kSide = 2 * (kLongestStamped + kScratchMargin) + 1;
        constexpr int32_t kOrigin = kLongestStamped + kScratchMargin;
        QImage scratch(kSide, kSide, QImage::Format_RGB32);
        const QRgb blank = qRgb(1, 2, 3);
        scratch.fill(blank);
        QPainter painter(&scratch);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setBrush(Qt::NoBrush);
        QPen qpen = ToQPen(pen);
        qpen.setColor(rop == R2_BLACK ? Qt::black : Qt::white);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.setPen(qpen);
        const QImage& written = scratch;
        const auto row = [&](int32_t y) { return reinterpret_cast<const QRgb*>(written.constScanLine(y)); };
        m_first.reserve(kSpan * kSpan + 1);
        for (int32_t dy = -kLongestStamped; dy <= kLongestStamped; ++dy)
            for (int32_t dx = -kLongestStamped; dx <= kLongestStamped; ++dx)
            {
                m_first.push_back(static_cast<uint32_t>(m_pixels.size()));
                if (dx == 0 && dy == 0)
                    continue;
                painter.drawLine(QPoint(kOrigin, kOrigin), QPoint(kOrigin + dx, kOrigin + dy));
                for (int32_t y = 0; y < kSide; ++y)
                    for (int32_t x = 0; x < kSide; ++x)
                    {
                        if (row(y)[x] == blank)
                            continue;
                        if (m_pixels.empty())
                            m_value = row(y)[x];
                        // A painter that writes other values than one (or beyond the margin) is
                        // not what the stamps stand for.
                        if (row(y)[x] != m_value || x == 0 || y == 0 || x == kSide - 1 || y == kSide - 1)
                            m_valid = false;
                        m_pixels.push_back({static_cast<int16_t>(x - kOrigin), static_cast<int16_t>(y - kOrigin)});
                        reinterpret_cast<QRgb*>(scratch.scanLine(y))[x] = blank;
                    }
            }
        m_first.push_back(static_cast<uint32_t>(m_pixels.size()));
    }
    bool Valid() const { return m_valid; }
    bool SameState(const CPen& pen, int32_t rop) const { return pen == m_pen && rop == m_rop; }
    // The line from a to b, when the stamps hold it and it lies inside the area, away from its
    // edges; else false and nothing is written.
    bool Put(const Pixels& image, DevicePoint a, DevicePoint b) const
    {
        const int32_t dx = b.x - a.x;
        const int32_t dy = b.y - a.y;
        const DeviceRect& area = image.area;
        if (!m_valid || std::abs(dx) > kLongestStamped || std::abs(dy) > kLongestStamped ||
            std::min(a.x, b.x) < area.left + kMargin || std::max(a.x, b.x) >= area.right - kMargin ||
            std::min(a.y, b.y) < area.top + kMargin || std::max(a.y, b.y) >= area.bottom - kMargin)
            return false;
        const size_t line = static_cast<size_t>((dy + kLongestStamped) * kSpan + dx + kLongestStamped);
        for (uint32_t k = m_first[line]; k < m_first[line + 1]; ++k)
        {
            const Offset o = m_pixels[k];
            reinterpret_cast<QRgb*>(image.bits + (a.y + o.y) * image.bytesPerLine)[a.x + o.x] = m_value;
        }
        return true;
    }

private:
    static constexpr int32_t kSpan = 2 * kLongestStamped + 1;
    static constexpr int32_t kScratchMargin = 4;
    struct Offset
    {
        int16_t x, y;
    };
    CPen m_pen;
    int32_t m_rop;
    std::vector<Offset> m_pixels;
    std::vector<uint32_t> m_first; // per line, its first pixel; then the end
    QRgb m_value = 0;
    bool m_valid = true;
};

} // namespace

// The stamps of the pen of the moment, learnt at the first line that needs them.
struct ScreenDrawingList::Stamps
{
    std::optional<LineStamps> stamps;
    const LineStamps* For(const CPen& pen, int32_t rop)
    {
        if (!LineStamps::Applies(pen, rop))
            return nullptr;
        if (!stamps || !stamps->SameState(pen, rop))
            stamps.emplace(pen, rop);
        return &*stamps;
    }
};

bool ScreenDrawingList::Applies(const CSuperBase& base, const CEG& engine)
{
    const KernelState& kernel = GetKernelState();
    return base.GetCount() >= kMinimumEntities && base.OwnsEntities() && engine.GetWindowMode() == 0 &&
           engine.IsMappingValid() && !engine.IsFixedMapping() && OutputDeviceCode == 0 && !kernel.printJobUnderWay &&
           !kernel.showEntityNumbers && !kernel.showProfileNumbersOnly;
}

void ScreenDrawingList::Clear()
{
    m_items.clear();
    m_entities.clear();
    m_pens.clear();
    m_segmentCount = 0;
    m_base = nullptr;
    m_engine = nullptr;
    m_count = -1;
}

bool ScreenDrawingList::IsCurrent(const CSuperBase& base, const CEG& engine) const
{
    return m_base == &base && m_engine == &engine && m_count == base.GetCount() && m_places == EntityPlacesRevision() &&
           m_filter == base.GetFilterText() && m_appliedFilter == base.GetAppliedFilterText() &&
           m_white == GetProgramProfile().GetProfileInt("Preferences", "Fond Ecran", 0);
}

void ScreenDrawingList::Build(CSuperBase& base, CEG& engine, Probes probes)
{
    Clear();
    // As the database's own drawing does, the background first.
    m_white = GetProgramProfile().GetProfileInt("Preferences", "Fond Ecran", 0);
    WhiteBackgroundFlag = m_white;
    m_items.reserve(static_cast<size_t>(base.GetCount()));
    ProbeDC probe;
    const auto keep = [&](CBdd* entity, int32_t mode) {
        m_items.push_back({0.0f, 0.0f, 0.0f, 0.0f, -1 - static_cast<int32_t>(m_entities.size())});
        m_entities.push_back({entity, mode});
    };
    // The walk moves the database's current entity: it is put back afterwards.
    const int32_t current = base.GetCurrentKey();
    const int32_t printing = GetKernelState().printing;
    // The line type of the last pen a known drawing selected, and the plain segments' last pen.
    std::optional<int32_t> selected;
    std::optional<std::pair<int32_t, int32_t>> lastPlain;
    const auto pen = [&](const CPen& pen) {
        auto found = std::find(m_pens.begin(), m_pens.end(), pen);
        if (found == m_pens.end())
            found = m_pens.insert(m_pens.end(), pen);
        return static_cast<int32_t>(found - m_pens.begin());
    };
    // The items of an entity as read, in the walk's order.
    const auto put = [&](CBdd* entity, const Reading& r) {
        switch (r.found)
        {
        case Found::Kept:
            keep(entity, r.mode);
            return;
        case Found::KeptAfterPen:
            selected = r.lineType;
            keep(entity, r.mode);
            return;
        case Found::MarkedEnds:
            if (m_entities.empty())
                m_entities.reserve(m_items.capacity() - m_items.size());
            m_items.push_back({r.x1, r.y1, r.x2, r.y2, -1 - static_cast<int32_t>(m_entities.size())});
            m_entities.push_back({entity, r.mode, true});
            return;
        case Found::Plain:
            selected = r.lineType;
            if (!lastPlain || lastPlain->first != r.lineType)
                lastPlain = std::pair{r.lineType, pen(GetLinePen(std::max(r.lineType, 1), printing))};
            m_items.push_back({r.x1, r.y1, r.x2, r.y2, lastPlain->second});
            ++m_segmentCount;
            return;
        case Found::Probed:
        {
            const DevicePoint a{engine.WorldToDeviceX(r.x1), engine.WorldToDeviceY(r.y1)};
            const DevicePoint b{engine.WorldToDeviceX(r.x2), engine.WorldToDeviceY(r.y2)};
            probe.Reset();
            entity->Draw(&probe, &engine, r.mode, nullptr);
            if (!PaintedPlainSegment(probe, a, b))
            {
                keep(entity, r.mode);
                return;
            }
            m_items.push_back({r.x1, r.y1, r.x2, r.y2, pen(probe.marks[0].pen)});
            ++m_segmentCount;
            return;
        }
        }
    };
    const auto add = [&](CBdd* entity) { put(entity, ReadingOf(*entity, engine, printing, probes)); };
    const auto shown = [](const CBdd* entity) { return !entity->IsHidden() && !entity->IsInvisible(); };
    // Without a selection the database draws the infinite entities first, under the rest. They
    // draw themselves, so that one walk finds them with the others and they are put first after
    // it; only an entity taken for infinite with a finite length (which a segment would draw or
    // probe as finite) makes it two walks, the infinite ones first.
    std::vector<CBdd*> infinite;
    std::vector<CBdd*> finite;
    finite.reserve(static_cast<size_t>(base.GetCount()));
    bool twoWalks = false;
    for (CBdd* entity = base.First(); entity != nullptr && !twoWalks;
         entity = base.HasNext() ? base.MoveNext() : nullptr)
    {
        if (!shown(entity))
            continue;
        if (entity->IsFinite() != 0)
        {
            finite.push_back(entity);
            continue;
        }
        const auto* segment = dynamic_cast<const CBddSeg*>(entity);
        twoWalks = segment != nullptr && segment->GetRadius() != FLT_MAX;
        infinite.push_back(entity);
    }
    if (!twoWalks)
    {
        // The finite entities read on threads, then put in order here.
        const size_t n = finite.size();
        WorkArray<Reading> readings(n);
        const size_t threads = std::min(WorkerThreads(8), std::max<size_t>(n / kReadingsPerThread, 1));
        RunOnThreads(threads, [&](size_t t) {
            for (size_t k = n * t / threads; k < n * (t + 1) / threads; ++k)
                readings[k] = ReadingOf(*finite[k], engine, printing, probes);
        });
        for (size_t k = 0; k < n; ++k)
            put(finite[k], readings[k]);
    }
    if (twoWalks)
    {
        m_items.clear();
        m_entities.clear();
        m_pens.clear();
        m_segmentCount = 0;
        for (const bool finite : {false, true})
            for (CBdd* entity = base.First(); entity != nullptr; entity = base.HasNext() ? base.MoveNext() : nullptr)
                if (shown(entity) && (entity->IsFinite() != 0) == finite)
                    add(entity);
    }
    else if (!infinite.empty())
    {
        std::vector<Item> finiteItems;
        finiteItems.swap(m_items);
        m_items.reserve(infinite.size() + finiteItems.size());
        for (CBdd* entity : infinite)
            add(entity);
        m_items.insert(m_items.end(), finiteItems.begin(), finiteItems.end());
    }
    // The pen and colour the walk leaves selected: a known drawing draws nothing, so that the
    // last pen one selected is the one left.
    if (selected)
        SelectPen(&probe, *selected);
    if (current > 0)
        base.GoTo(current);
    m_base = &base;
    m_engine = &engine;
    m_count = base.GetCount();
    m_places = EntityPlacesRevision();
    m_filter = base.GetFilterText();
    m_appliedFilter = base.GetAppliedFilterText();
}

bool ScreenDrawingList::SameItems(const ScreenDrawingList& other) const
{
    return m_items == other.m_items && m_entities == other.m_entities && m_pens == other.m_pens &&
           m_segmentCount == other.m_segmentCount;
}

void ScreenDrawingList::DrawSegments(const Item* begin, const Item* end, const CEG& engine, const Pixels& pixels,
                                     const uint32_t* colours, CDC* dc, Lines lines) const
{
    if (begin == end)
        return;
    const DeviceRect& clip = pixels.area;
    // A segment whose world box misses the area widened by two pixels is not mapped at all.
    const float wx0 = engine.DeviceToWorldX(static_cast<float>(clip.left - 2));
    const float wx1 = engine.DeviceToWorldX(static_cast<float>(clip.right + 2));
    const float wy0 = engine.DeviceToWorldY(static_cast<float>(clip.top - 2));
    const float wy1 = engine.DeviceToWorldY(static_cast<float>(clip.bottom + 2));
    const float xMin = std::min(wx0, wx1), xMax = std::max(wx0, wx1);
    const float yMin = std::min(wy0, wy1), yMax = std::max(wy0, wy1);
    for (const Item* item = begin; item != end; ++item)
    {
        if (std::max(item->x1, item->x2) < xMin || std::min(item->x1, item->x2) > xMax ||
            std::max(item->y1, item->y2) < yMin || std::min(item->y1, item->y2) > yMax)
            continue;
        const DevicePoint a{engine.WorldToDeviceX(item->x1), engine.WorldToDeviceY(item->y1)};
        const DevicePoint b{engine.WorldToDeviceX(item->x2), engine.WorldToDeviceY(item->y2)};
        if (std::max(a.x, b.x) < clip.left || std::min(a.x, b.x) >= clip.right || std::max(a.y, b.y) < clip.top ||
            std::min(a.y, b.y) >= clip.bottom)
            continue;
        const bool isLong = std::max(std::abs(b.x - a.x), std::abs(b.y - a.y)) > kLongestSetByHand;
        if ((lines == Lines::Short && isLong) || (lines == Lines::Long && !isLong))
            continue;
        const QRgb rgb = colours[item->ref];
        if (SamePoint(a, b))
        {
            SetPixel(pixels, a.x, a.y, rgb);
            continue;
        }
        if (!isLong)
        {
            SetLine(pixels, a, b, rgb);
            continue;
        }
        // A long segment as the screen draws it: the painter's line, its end pixels by hand.
        const CPen& pen = m_pens[static_cast<size_t>(item->ref)];
        dc->SelectPen(pen);
        dc->SetROP2(R2_COPYPEN);
        dc->SetPixel(a.x, a.y, pen.GetColour());
        dc->MoveTo(a.x, a.y);
        dc->LineTo(b.x, b.y);
        dc->SetPixel(b.x, b.y, pen.GetColour());
    }
}

void ScreenDrawingList::DrawHighlightLines(const Item* begin, const Item* end, CDC& dc, const CEG& engine,
                                           const Pixels& pixels, Stamps& stamps) const
{
    // What the segment's own drawing in mode 2 does on the screen: the contrast operation, then
    // the culling, the end pixels in the current colour and the line between them of its bridged
    // line with no bridge. Nothing here changes the pen or the colour.
    dc.SetROP2(WhiteBackgroundFlag ? R2_BLACK : R2_WHITE);
    const int32_t colour = GetKernelState().currentColour;
    const QRgb rgb = qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
    const bool printing = dc.IsPrinting();
    // The painter's short lines, stamped by hand where they lie wholly inside the area.
    const LineStamps* lines = nullptr;
    bool linesAsked = false;
    // A line that lies two pixels or more off the area cannot paint in it.
    const DeviceRect& clip = pixels.area;
    for (const Item* item = begin; item != end; ++item)
    {
        const DevicePoint a{engine.WorldToDeviceX(item->x1), engine.WorldToDeviceY(item->y1)};
        const DevicePoint b{engine.WorldToDeviceX(item->x2), engine.WorldToDeviceY(item->y2)};
        if (std::max(a.x, b.x) < clip.left - 2 || std::min(a.x, b.x) >= clip.right + 2 ||
            std::max(a.y, b.y) < clip.top - 2 || std::min(a.y, b.y) >= clip.bottom + 2 || Culled(a, b))
            continue;
        if (SamePoint(a, b) && !printing)
        {
            SetPixel(pixels, a.x, a.y, rgb);
            continue;
        }
        if (!printing)
            SetPixel(pixels, a.x, a.y, rgb);
        if (!linesAsked)
        {
            lines = stamps.For(dc.GetCurrentPen(), dc.GetROP2());
            linesAsked = true;
        }
        if (lines != nullptr && lines->Put(pixels, a, b))
            dc.MoveTo(b.x, b.y);
        else
        {
            dc.MoveTo(a.x, a.y);
            dc.LineTo(b.x, b.y);
        }
        if (!printing)
            SetPixel(pixels, b.x, b.y, rgb);
    }
}

void ScreenDrawingList::Draw(CDC& dc, QImage& image, const CEG& engine, const DeviceRect& area) const
{
    // The grid and the origin lie under the entities, as the database draws them.
    if (engine.IsGridOn())
        DrawGridLines(&dc, &engine);
    if (!OutputIsOpen() && engine.GetShowOrigin())
        DrawOriginAxes(&dc, &engine);
    WhiteBackgroundFlag = m_white;
    std::vector<QRgb> colours;
    colours.reserve(m_pens.size());
    for (const CPen& pen : m_pens)
    {
        const int32_t c = pen.GetColour();
        colours.push_back(qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
    }
    const DeviceRect clip{std::max(area.left, 0), std::max(area.top, 0), std::min(area.right, image.width()),
                          std::min(area.bottom, image.height())};
    if (clip.left >= clip.right || clip.top >= clip.bottom)
        return;
    const Pixels pixels{image.bits(), image.bytesPerLine(), clip};
    const int32_t rows = clip.bottom - clip.top;
    const auto drawRun = [&](const Item* begin, const Item* end) {
        if (end - begin < kBandedRun || rows < kBands * 16)
        {
            DrawSegments(begin, end, engine, pixels, colours.data(), &dc, Lines::All);
            return;
        }
        // A long run: its long lines first, by the painter in one pass, as the single pass draws
        // them (a band's painter would clip them at its rows, and a clipped line may take other
        // pixels); then its short ones set by hand in horizontal bands at once, each band on its
        // own rows in the list's order. Only where a short line meets a long one may the order
        // differ from the single pass's, on a pixel of the short line.
        DrawSegments(begin, end, engine, pixels, colours.data(), &dc, Lines::Long);
        RunOnThreads(kBands, [&](std::size_t k) {
            Pixels band = pixels;
            band.area.top = clip.top + rows * static_cast<int32_t>(k) / kBands;
            band.area.bottom = clip.top + rows * (static_cast<int32_t>(k) + 1) / kBands;
            DrawSegments(begin, end, engine, band, colours.data(), nullptr, Lines::Short);
        });
    };
    const Item* run = m_items.data();
    const Item* const last = m_items.data() + m_items.size();
    Stamps stamps;
    const auto highlightLine = [this](const Item* item) {
        return item->ref < 0 && m_entities[static_cast<size_t>(-1 - item->ref)].highlightLine;
    };
    for (const Item* item = run; item != last; ++item)
    {
        if (item->ref >= 0)
            continue;
        drawRun(run, item);
        if (highlightLine(item))
        {
            const Item* lines = item;
            while (item + 1 != last && highlightLine(item + 1))
                ++item;
            DrawHighlightLines(lines, item + 1, dc, engine, pixels, stamps);
        }
        else
        {
            const Entity& e = m_entities[static_cast<size_t>(-1 - item->ref)];
            e.entity->Draw(&dc, const_cast<CEG*>(&engine), e.mode, nullptr);
        }
        run = item + 1;
    }
    drawRun(run, last);
}
