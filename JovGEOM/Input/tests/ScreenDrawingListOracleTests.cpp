// The screen list takes a plain segment's ends and pen from its state where its drawing is known,
// and a highlighted one as itself where its contrast line shows; it used to draw every segment
// into a recording and look at what it painted (kept here as the oracle, Probes::EverySegment).
// On seeded drawings of every line type, state and size, at several scales and kernel switches,
// both lists hold the same items in the same order.
#include "InputLoopFixture.h"

#include <Database/CBddArc.h>
#include <Database/CBddSeg.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>
#include <Input/ScreenDrawingList.h>
#include <Output/KernelState.h>
#include <Output/PENDATA.h>
#include <Output/PenTables.h>
#include <Framework/CPainterDC.h>
#include <Services/ProgramProfile.h>
#include <Profile/CProfile.h>

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <pthread.h>

#include <cfloat>
#include <functional>
#include <random>
#include <string>
#include <system_error>
#include <thread>

namespace
{
// The program's pens, one a colour, with one line pen made dashed and one made wide for the test,
// as the pen dialog sets them; both put back after.
class EditedPens
{
public:
    EditedPens() : m_crease(Loaded(kDashed)), m_halfCut(GetPenData(kWide, 0)), m_ratio(GetPenWidthRatio())
    {
        GetPenData(kDashed, 0).style = 1;
        SetEditedPen(kDashed, 0, m_crease.width, m_crease.colour, m_ratio);
        SetEditedPen(kWide, 0, 3, m_halfCut.colour, m_ratio);
    }
    ~EditedPens()
    {
        GetPenData(kDashed, 0).style = m_crease.style;
        SetEditedPen(kDashed, 0, m_crease.width, m_crease.colour, m_ratio);
        SetEditedPen(kWide, 0, m_halfCut.width, m_halfCut.colour, m_ratio);
    }
    EditedPens(const EditedPens&) = delete;
    EditedPens& operator=(const EditedPens&) = delete;

private:
    static PENDATA Loaded(int32_t pen)
    {
        LoadParamPen();
        return GetPenData(pen, 0);
    }
    static constexpr int32_t kDashed = LineTypes::Crease;
    static constexpr int32_t kWide = LineTypes::HalfCut;
    PENDATA m_crease;
    PENDATA m_halfCut;
    int32_t m_ratio;
};

// The kernel's switches a case sets, put back after.
class KernelSwitches
{
public:
    KernelSwitches() : m_saved(GetKernelState()) {}
    ~KernelSwitches() { GetKernelState() = m_saved; }
    KernelSwitches(const KernelSwitches&) = delete;
    KernelSwitches& operator=(const KernelSwitches&) = delete;

private:
    KernelState m_saved;
};

// A 400 x 300 view over the world from (0, 0), at a scale the case sets.
class ScreenListOracle : public ::testing::Test, public InputLoopFixture
{
protected:
    // A seeded drawing about the view and beyond it: segments long and short (many under a
    // pixel at a small scale) of every line type, some selected, marked, hidden, with a side
    // marker or bridges; a few infinite lines and arcs between them.
    void Draw(uint32_t seed, int32_t n)
    {
        std::mt19937 random(seed);
        std::uniform_real_distribution<float> x(-100.0f, 500.0f);
        std::uniform_real_distribution<float> y(-100.0f, 400.0f);
        std::uniform_real_distribution<float> angle(0.0f, 360.0f);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        std::uniform_int_distribution<int32_t> lineType(LineTypes::Cut, LineTypes::Bridges);
        for (int32_t i = 0; i < n; ++i)
        {
            const float kind = unit(random);
            const auto type = static_cast<LineType>(lineType(random));
            CBdd* entity = nullptr;
            if (kind < 0.9f)
            {
                const float r = unit(random);
                const float half = r < 0.3f   ? 0.01f + 0.5f * unit(random)
                                   : r < 0.9f ? 1.0f + 10.0f * unit(random)
                                              : 50.0f + 300.0f * unit(random);
                auto* segment =
                    new CBddSeg(x(random), y(random), angle(random), half, 0, CListAsso(), 1, type, 0, 0, 0);
                if (unit(random) < 0.05f)
                    segment->SetSideMarker(1);
                if (unit(random) < 0.05f)
                {
                    const float pairs[2] = {0.3f, 0.4f};
                    segment->SetBridges(1, pairs);
                }
                entity = segment;
            }
            else if (kind < 0.93f)
                entity = new CBddSeg(x(random), y(random), angle(random), FLT_MAX, 0, CListAsso(), 1,
                                     LineTypes::Construction, 0, 0, 0);
            else
                entity = new CBddArc(x(random), y(random), angle(random), 1.0f + 20.0f * unit(random), 0, CListAsso(),
                                     1, type, 0, 0, 0, 90.0f);
            base.AddEntity(entity);
            const float state = unit(random);
            if (state < 0.1f)
                entity->SetSelected(1);
            else if (state < 0.2f)
                entity->SetMarked(1);
            else if (state < 0.23f)
            {
                entity->SetSelected(1);
                entity->SetMarked(1);
            }
            else if (state < 0.25f)
                entity->SetHidden(1);
        }
    }
    void SetScale(float pixelsPerUnit)
    {
        engine.SetDeviceSize(400, 300, 400.0f / pixelsPerUnit);
        engine.SetWindow(0.0f, 0.0f, 400.0f / pixelsPerUnit, 300.0f / pixelsPerUnit);
    }
    // The list drawn on a black 400 x 300 picture at the engine's mapping.
    QImage Picture(const ScreenDrawingList& list)
    {
        QImage image(400, 300, QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        CPainterDC dc(painter);
        list.Draw(dc, image, engine, {0, 0, 400, 300});
        return image;
    }

    CSuperBase base;
};
} // namespace

TEST_F(ScreenListOracle, KeepsWhatTheRecordingOfEverySegmentKeeps)
{
    EditedPens pens;
    ASSERT_NE(GetLinePen(LineTypes::Crease, 0).GetStyle(), PS_SOLID);
    ASSERT_GT(GetLinePen(LineTypes::HalfCut, 0).GetWidth(), 1);
    struct Case
    {
        const char* what;
        float pixelsPerUnit;
        int32_t endMarks, alwaysShowControls, showBridgeGaps, clipOn;
        bool plainKept; // end marks and controls beside every line keep each segment as itself
    };
    const Case cases[] = {
        {"plain, one pixel to a unit", 1.0f, 0, 0, 1, 0, true},
        {"far out: most segments one pixel", 0.02f, 0, 0, 1, 0, true},
        {"close in", 25.0f, 0, 0, 1, 0, true},
        {"end marks shown", 1.0f, 1, 0, 1, 0, false},
        {"controls always shown", 1.0f, 0, 1, 1, 0, false},
        {"bridge gaps not shown", 1.0f, 0, 0, 0, 0, true},
        {"culled to a clip", 1.0f, 0, 0, 1, 1, true},
    };
    for (uint32_t seed : {1u, 2u, 3u})
    {
        base.RemoveAll();
        Draw(seed, 3000);
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(c.what) + ", seed " + std::to_string(seed));
            KernelSwitches switches;
            KernelState& kernel = GetKernelState();
            kernel.endMarks = c.endMarks;
            kernel.alwaysShowControls = c.alwaysShowControls;
            kernel.showBridgeGaps = c.showBridgeGaps;
            kernel.clipOn = c.clipOn;
            kernel.clipRect = {100, 80, 300, 220};
            SetScale(c.pixelsPerUnit);
            // The bridges' pen takes the width of the last bridged outline drawn: a first build
            // leaves it as each build after it finds it.
            ScreenDrawingList known;
            known.Build(base, engine, ScreenDrawingList::Probes::EverySegment);
            known.Build(base, engine);
            ScreenDrawingList recorded;
            recorded.Build(base, engine, ScreenDrawingList::Probes::EverySegment);
            EXPECT_TRUE(known.SameItems(recorded));
            EXPECT_EQ(known.SegmentCount(), recorded.SegmentCount());
            EXPECT_EQ(known.EntityCount(), recorded.EntityCount());
            // Both kinds on every drawing where segments stay plain, or the comparison would show
            // little.
            if (c.plainKept)
                EXPECT_GT(recorded.SegmentCount(), 20u);
            else
                EXPECT_EQ(recorded.SegmentCount(), 0u);
            EXPECT_GT(recorded.EntityCount(), 100u);
        }
    }
}

// A list is built at one scale and drawn at others until the drawing changes: after a selection at
// a scale where many selected segments fall in one pixel, the list draws at a close scale what a
// list built there draws, each highlight included.
TEST_F(ScreenListOracle, AListBuiltFarOutDrawsASelectionAsAListBuiltCloseIn)
{
    LoadParamPen();
    for (uint32_t seed : {4u, 5u})
    {
        SCOPED_TRACE("seed " + std::to_string(seed));
        base.RemoveAll();
        Draw(seed, 3000);
        SetScale(0.02f);
        // As in the test above, a first build leaves the bridges' pen as the next finds it.
        ScreenDrawingList farOut;
        farOut.Build(base, engine);
        farOut.Build(base, engine);
        SetScale(25.0f);
        ScreenDrawingList closeIn;
        closeIn.Build(base, engine);
        EXPECT_TRUE(farOut.SameItems(closeIn));
        EXPECT_TRUE(Picture(farOut) == Picture(closeIn));
        EXPECT_GT(closeIn.SegmentCount(), 20u);
    }
}

// A long run of segments is drawn in bands on threads; a band whose thread the system cannot start
// (here: no room for its stack) is drawn on the calling thread, and the picture stays the same.
TEST_F(ScreenListOracle, ABandWhoseThreadCannotStartIsDrawnAllTheSame)
{
    LoadParamPen();
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(0.0f, 400.0f);
    std::uniform_real_distribution<float> y(0.0f, 300.0f);
    std::uniform_real_distribution<float> angle(0.0f, 360.0f);
    std::uniform_real_distribution<float> half(0.2f, 30.0f);
    for (int32_t i = 0; i < 70000; ++i)
        base.AddEntity(
            new CBddSeg(x(random), y(random), angle(random), half(random), 0, CListAsso(), 1, LineTypes::Cut, 0, 0, 0));
    SetScale(1.0f);
    ScreenDrawingList list;
    list.Build(base, engine);
    ASSERT_EQ(list.SegmentCount(), 70000u);
    const QImage threaded = Picture(list);

    pthread_attr_t normal;
    ASSERT_EQ(pthread_getattr_default_np(&normal), 0);
    pthread_attr_t huge;
    ASSERT_EQ(pthread_attr_init(&huge), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&huge, std::size_t{1} << 62), 0);
    ASSERT_EQ(pthread_setattr_default_np(&huge), 0);
    bool refused = false;
    try
    {
        std::thread([] {}).join();
    }
    catch (const std::system_error&)
    {
        refused = true;
    }
    const QImage alone = Picture(list);
    pthread_setattr_default_np(&normal);
    pthread_attr_destroy(&huge);
    pthread_attr_destroy(&normal);

    ASSERT_TRUE(refused) << "threads still started";
    EXPECT_TRUE(alone == threaded);
    int drawn = 0;
    for (int row = 0; row < threaded.height(); ++row)
        for (int column = 0; column < threaded.width(); ++column)
            drawn += threaded.pixel(column, row) != qRgb(0, 0, 0) ? 1 : 0;
    EXPECT_GT(drawn, 400 * 300 / 2);
}

// A whole selection (every shown entity marked, as select all leaves it) drawn from the list is
// the picture each entity's own drawing gives, pixel for pixel: its short lines stamped by hand,
// the others by the painter, whatever pen the context holds when they come, on either background,
// at several scales and into a clipped strip as a scroll draws one.
TEST_F(ScreenListOracle, AWholeSelectionDrawsAsEveryEntityDrawsItself)
{
    LoadParamPen();
    struct Case
    {
        const char* what;
        float pixelsPerUnit;
        int32_t white;
        CPen pen; // the context's pen before the drawing
        QRect strip;
        int leastShown; // pixels drawn, or the comparison would show little
    };
    const QRect whole(0, 0, 400, 300);
    const Case cases[] = {
        {"one pixel to a unit", 1.0f, 0, CPen(), whole, 2000},
        {"white background", 1.0f, 1, CPen(), whole, 2000},
        {"far out", 0.02f, 0, CPen(), whole, 500},
        {"close in", 25.0f, 0, CPen(), whole, 1000},
        {"a one-pixel red pen", 1.0f, 0, CPen(PS_SOLID, 1, 0x0000FF), whole, 2000},
        {"a dashed pen", 1.0f, 0, CPen(PS_DASH, 1, 0x00FF00), whole, 2000},
        {"a wide pen", 1.0f, 0, CPen(PS_SOLID, 3, 0xFF0000), whole, 2000},
        {"a clipped strip", 1.0f, 0, CPen(), QRect(37, 0, 61, 300), 300},
        {"a clipped strip, closer", 4.0f, 1, CPen(), QRect(0, 211, 400, 43), 300},
    };
    const auto drawn = [&](const Case& c, const std::function<void(CDC&, QImage&)>& draw) {
        QImage image(400, 300, QImage::Format_RGB32);
        image.fill(c.white != 0 ? Qt::white : Qt::black);
        QPainter painter(&image);
        if (c.strip != whole)
            painter.setClipRect(c.strip);
        CPainterDC dc(painter);
        dc.SelectPen(c.pen);
        draw(dc, image);
        return image;
    };
    const int32_t savedWhite = GetProgramProfile().GetProfileInt("Preferences", "Fond Ecran", 0);
    for (uint32_t seed : {8u, 9u})
    {
        base.RemoveAll();
        Draw(seed, 3000);
        for (int32_t key = 1; key <= base.GetCount(); ++key)
            if (CBdd* entity = base.GetEntityAt(key); !entity->IsHidden())
            {
                entity->SetSelected(0);
                entity->SetMarked(1);
            }
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(c.what) + ", seed " + std::to_string(seed));
            KernelSwitches switches;
            GetProgramProfile().WriteProfileInt("Preferences", "Fond Ecran", c.white);
            SetScale(c.pixelsPerUnit);
            ScreenDrawingList list;
            list.Build(base, engine);
            const KernelState before = GetKernelState();
            const QImage fromList = drawn(c, [&](CDC& dc, QImage& image) {
                list.Draw(dc, image, engine,
                          {c.strip.left(), c.strip.top(), c.strip.right() + 1, c.strip.bottom() + 1});
            });
            GetKernelState() = before;
            const QImage itself = drawn(c, [&](CDC& dc, QImage&) { base.DrawAll(&dc, &engine, 0, nullptr); });
            int apart = 0;
            int shown = 0;
            for (int y = 0; y < 300; ++y)
                for (int x = 0; x < 400; ++x)
                {
                    apart += fromList.pixel(x, y) != itself.pixel(x, y) ? 1 : 0;
                    shown += itself.pixel(x, y) != itself.pixel(0, 0) ? 1 : 0;
                }
            EXPECT_EQ(apart, 0) << "of " << shown << " pixels drawn";
            EXPECT_GT(shown, c.leastShown);
        }
    }
    GetProgramProfile().WriteProfileInt("Preferences", "Fond Ecran", savedWhite);
}
