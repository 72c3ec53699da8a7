/*
 * Drives tablet input from raw bytes up to finished drawing entities, one layer at a time. Byte
 * frames go first to a bare TabletDecoder, then to a TabletContext that queues packets, then
 * through a pseudo terminal to SerialTabletDriver. The later tests use ScriptedTablet, which
 * registers itself as the current driver and keeps a pointer to the context it opened, so bytes
 * can be fed while an input call runs its own event loop. Steps are therefore queued with Then,
 * Key or Script before the call, and the drawing, trace and status are checked after it.
 */
#include "InputLoopFixture.h"

#include <Input/CSAISIE.h>
#include <Input/TableDigit.h>
#include <Input/TabletDevice.h>
#include <Input/TabletExtents.h>
#include <Input/VirtualKeys.h>

#include <Database/CBddArc.h>
#include <Database/CBddSeg.h>
#include <Database/CSuperBase.h>
#include <Framework/PortDevice.h>
#include <Geometry/MathFunctions.h>
#include <TestSupport/ScopedTempDir.h>
#include <TestSupport/StatusRecorder.h>
#include <TestSupport/TabletFrames.h>
#include <TestSupport/TraceFile.h>

#include <QEventLoop>
#include <QImage>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace
{
std::vector<uint8_t> Frame(int32_t x, int32_t y, uint32_t held, bool size = false)
{
    return TestSupport::TabletFrame(x, y, held, size);
}

std::vector<uint8_t> Join(std::initializer_list<std::vector<uint8_t>> parts) { return TestSupport::JoinFrames(parts); }

// Starts from a fresh decoder, so the first frame has no earlier position or button state to be
// compared with.
std::vector<TabletPacket> Decode(const std::vector<uint8_t>& bytes)
{
    TabletDecoder decoder;
    std::vector<TabletPacket> packets;
    decoder.Feed(bytes.data(), bytes.size(), [&](const TabletPacket& p) { packets.push_back(p); });
    return packets;
}

// The action sits in the high 16 bits and the button number in the low ones, so Down(3) is
// TabletButtonDown << 16 with 3 in the low half.
constexpr uint32_t Down(uint32_t button) { return TabletButtonDown << 16 | button; }
constexpr uint32_t Up(uint32_t button) { return TabletButtonUp << 16 | button; }
} // namespace

TEST(TabletDecoder, FramesBecomeMovesAndRelativeButtonReports)
{
    // The change masks can be read off the cases. A repeated place gives 0x14; x moving adds 0x80,
    // y moving adds 0x100 and a button change adds 0x40. The first report is thus 0x14 + 0x80 +
    // 0x100 = 0x194, and a press together with a move in x is 0x14 + 0x80 + 0x40 = 0xD4. Held
    // 0b1010 is buttons 1 and 3: one frame, two packets, and the second has 0x54 because the move
    // was already reported.
    const struct
    {
        const char* name;
        std::vector<uint8_t> bytes;
        std::vector<std::tuple<uint32_t, uint32_t, int32_t, int32_t>> expected; // changed, buttons, x, y
    } cases[] = {
        {"first report names x and y", Frame(10, 20, 0), {{0x194, 0, 10, 20}}},
        {"same place again", Join({Frame(10, 20, 0), Frame(10, 20, 0)}), {{0x194, 0, 10, 20}, {0x14, 0, 10, 20}}},
        {"x alone moved", Join({Frame(10, 20, 0), Frame(11, 20, 0)}), {{0x194, 0, 10, 20}, {0x94, 0, 11, 20}}},
        {"y alone moved", Join({Frame(10, 20, 0), Frame(10, 21, 0)}), {{0x194, 0, 10, 20}, {0x114, 0, 10, 21}}},
        {"a press and a release",
         Join({Frame(5, 5, 0), Frame(5, 5, 1), Frame(5, 5, 0)}),
         {{0x194, 0, 5, 5}, {0x54, Down(0), 5, 5}, {0x54, Up(0), 5, 5}}},
        {"two buttons at once, lowest first, the move with the first",
         Join({Frame(5, 5, 0), Frame(6, 5, 0b1010)}),
         {{0x194, 0, 5, 5}, {0xD4, Down(1), 6, 5}, {0x54, Down(3), 6, 5}}},
        {"the largest coordinates", Frame(0x1FFFFF, 0x1FFFFF, 0), {{0x194, 0, 0x1FFFFF, 0x1FFFFF}}},
        {"a frame cut short by the next first byte is dropped",
         Join({{0x80, 1, 2}, Frame(7, 8, 0)}),
         {{0x194, 0, 7, 8}}},
        {"bytes outside a frame are skipped", Join({{1, 2, 3}, Frame(7, 8, 0), {4}}), {{0x194, 0, 7, 8}}},
        {"a size report gives no packet", Frame(3000, 2000, 0, true), {}},
    };
    for (const auto& c : cases)
    {
        const auto packets = Decode(c.bytes);
        // Stops here on a wrong count, since the loop below indexes expected by packet number.
        ASSERT_EQ(packets.size(), c.expected.size()) << c.name;
        for (size_t i = 0; i < packets.size(); ++i)
        {
            const auto [changed, buttons, x, y] = c.expected[i];
            EXPECT_EQ(packets[i].changed, changed) << c.name << " " << i;
            EXPECT_EQ(packets[i].buttons, buttons) << c.name << " " << i;
            EXPECT_EQ(packets[i].x, x) << c.name << " " << i;
            EXPECT_EQ(packets[i].y, y) << c.name << " " << i;
        }
    }
    TabletDecoder decoder;
    int32_t w = -1, h = -1;
    // Without a size report there is no extent to give, even though the decoder exists.
    EXPECT_FALSE(decoder.Extent(w, h));
    // A size report split over two reads still counts.
    const auto size = Frame(3000, 2000, 0, true);
    // A null callback will do here because a size report yields no packet. The decoder has to keep
    // the first three bytes until the next Feed completes the frame.
    decoder.Feed(size.data(), 3, nullptr);
    decoder.Feed(size.data() + 3, size.size() - 3, nullptr);
    ASSERT_TRUE(decoder.Extent(w, h));
    EXPECT_EQ(w, 3000);
    EXPECT_EQ(h, 2000);
}

TEST(TabletContext, PacketsAreQueuedBoundedAndReadBySerialNumber)
{
    HostApplication application{true};
    QObject window;
    TabletContextInfo info;
    info.options = TabletMessagesOption;
    TabletContext context(info, &window);
    TabletPacket packet;
    // Delivered before Enable, this packet is refused and also uses up no serial number, as the
    // numbering checked further down shows.
    context.Deliver(packet);
    EXPECT_FALSE(context.Packet(1, packet)) << "a disabled context gets no packets";

    context.Enable(true);
    // Ten more than the queue holds: with 138 packets given and the oldest ten pushed out, serial
    // numbers 11 to 138 remain.
    for (int32_t i = 0; i < static_cast<int32_t>(TabletContext::QueueSize) + 10; ++i)
    {
        packet.x = i;
        context.Deliver(packet);
    }
    // Serial numbers 1 to 138 were given; the oldest ten are gone.
    EXPECT_FALSE(context.Packet(5, packet));
    // Serial numbers start at 1 and x at 0, so number 20 holds x = 19.
    ASSERT_TRUE(context.Packet(20, packet));
    EXPECT_EQ(packet.x, 19);
    EXPECT_FALSE(context.Packet(19, packet)) << "packets before the one read leave with it";
    ASSERT_TRUE(context.Packet(21, packet));
    EXPECT_EQ(packet.x, 20);

    // Each packet was announced to the window.
    struct Counter : QObject
    {
        int count = 0;
        uint32_t handle = 0;
        bool event(QEvent* e) override
        {
            if (e->type() == TabletPacketEvent::EventType())
            {
                ++count;
                handle = static_cast<TabletPacketEvent*>(e)->Handle();
            }
            return QObject::event(e);
        }
    } counter;
    // A second context with its own window, so the count does not mix with the announcements made
    // to the first one.
    TabletContext announced(info, &counter);
    announced.Enable(true);
    // The first frame gives a move packet and the second a press of button 0, hence two
    // announcements.
    const auto bytes = Join({Frame(1, 1, 0), Frame(1, 1, 1)});
    announced.Feed(bytes.data(), bytes.size());
    // Delivers the posted announcements now, as no event loop runs in this test.
    QCoreApplication::sendPostedEvents(&counter);
    EXPECT_EQ(counter.count, 2);
    EXPECT_EQ(counter.handle, announced.Handle());
    // The announcements for the plain window object were not dispatched, so they are dropped here.
    QCoreApplication::removePostedEvents(&window);
}

TEST(SerialTablet, AnInputPortIsADeviceAndItsBytesArriveAsPackets)
{
    HostApplication application{true};
    TestSupport::ScopedTempDir dir;
    const std::string file = (dir.Path() / "tablet").string();
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is opened as a port.
    std::ofstream(file) << "not a device";
    EXPECT_EQ(OpenPortDevice(file, PortDirection::Input), -1) << "a regular file is no tablet";
    EXPECT_EQ(OpenPortDevice((dir.Path() / "missing").string(), PortDirection::Input), -1);
    TabletContextInfo info;
    EXPECT_FALSE(SerialTabletDriver(file).DefaultContext(info));
    // With no driver set, GetTabletExtent has nothing to ask and returns 0.
    SetTabletDriver(nullptr);
    int32_t w = 0, h = 0;
    EXPECT_EQ(GetTabletExtent(&w, &h), 0) << "no tablet configured";

    int master = -1, slave = -1;
    char name[256] = {};
    // The test plays the tablet on the master end, while the driver opens the slave end by its
    // name. The slave descriptor kept here serves to set the terminal mode and to poll.
    ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
    SerialTabletDriver tablet(name);
    SetTabletDriver(&tablet);
    // The size report the tablet sent, once the terminal has it.
    termios raw{};
    // Raw mode must be set before the size report is written. In line mode the terminal would hold
    // the bytes back until a line end, the poll below would time out, and a CR byte could arrive
    // as a newline.
    ASSERT_EQ(tcgetattr(slave, &raw), 0);
    cfmakeraw(&raw);
    ASSERT_EQ(tcsetattr(slave, TCSANOW, &raw), 0);
    const auto size = Frame(4000, 3000, 0, true);
    ASSERT_EQ(::write(master, size.data(), size.size()), static_cast<ssize_t>(size.size()));
    pollfd ready{slave, POLLIN, 0};
    // Waits until the report can be read on the slave end, so the extent query does not run ahead
    // of the bytes. The result 1 is the number of ready descriptors; a timeout gives 0.
    ASSERT_EQ(poll(&ready, 1, 10000), 1); // only against a hang
    EXPECT_EQ(GetTabletExtent(&w, &h), 1);
    EXPECT_EQ(w, 4000);
    EXPECT_EQ(h, 3000);
    float ex = 0.0f, ey = 0.0f;
    EXPECT_TRUE(GetTabletExtents(ex, ey)) << "the tablet dialog's extents come from the tablet";
    EXPECT_EQ(ex, 4000.0f);

    // Collects packets the way a real window does: the event carries a serial number, and the
    // packet itself is fetched from the context with it.
    struct Window : QObject
    {
        TabletContext* context = nullptr;
        std::vector<TabletPacket> packets;
        QEventLoop loop;
        bool event(QEvent* e) override
        {
            if (e->type() == TabletPacketEvent::EventType())
            {
                TabletPacket packet;
                if (context->Packet(static_cast<TabletPacketEvent*>(e)->Serial(), packet))
                    packets.push_back(packet);
                // Two packets are expected from the two frames written below, so the second one
                // ends the loop.
                if (packets.size() == 2)
                    loop.quit();
                return true;
            }
            return QObject::event(e);
        }
    } window;
    info.options = TabletMessagesOption;
    auto context = tablet.Open(&window, info, true);
    ASSERT_NE(context, nullptr);
    // Must be set before bytes are written, because the event handler uses the pointer without
    // checking it.
    window.context = context.get();
    // CR and XON bytes pass untranslated: the terminal is raw.
    const auto bytes = Join({Frame(13, 17, 0), Frame(13, 17, 4)});
    ASSERT_EQ(::write(master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    QTimer::singleShot(10000, &window.loop, &QEventLoop::quit); // only against a hang
    window.loop.exec();
    // If the timer ended the loop instead of the second packet, the test stops here before
    // indexing the packets.
    ASSERT_EQ(window.packets.size(), 2u);
    EXPECT_EQ(window.packets[0].x, 13);
    EXPECT_EQ(window.packets[0].y, 17);
    EXPECT_EQ(window.packets[1].buttons, Down(2));
    // Ends the context while its window, the driver and both descriptors still exist.
    context.reset();
    SetTabletDriver(nullptr);
    ::close(slave);
    ::close(master);
}

namespace
{
// A tablet whose bytes the test gives.
class ScriptedTablet : public TabletDriver
{
public:
    // Building the object makes it the current driver and destroying it leaves none. Copying is
    // deleted because the end of a copy would unset the driver while the first object is still in
    // use.
    ScriptedTablet() { SetTabletDriver(this); }
    ~ScriptedTablet() override { SetTabletDriver(nullptr); }
    ScriptedTablet(const ScriptedTablet&) = delete;
    ScriptedTablet& operator=(const ScriptedTablet&) = delete;

    bool DefaultContext(TabletContextInfo& info) override
    {
        if (!present)
            return false;
        // Resets the whole struct, so values left by the caller do not survive.
        info = TabletContextInfo();
        info.buttonDownMask = 0x0F;
        return true;
    }
    std::unique_ptr<TabletContext> Open(QObject* window, const TabletContextInfo& info, bool enable) override
    {
        auto context = std::make_unique<TabletContext>(info, window);
        context->Enable(enable);
        // Borrowed pointer: the returned unique_ptr belongs to the caller, so opened may be used
        // only while that caller keeps the context. A later Open replaces it.
        opened = context.get();
        openedInfo = info;
        return context;
    }

    bool present = true;
    TabletContext* opened = nullptr;
    TabletContextInfo openedInfo;
};

// World points on a table of 400 x 300 units at 10 counts a unit, shown 1:1 on the view.
constexpr float Scale = 0.1f;
// Turns world units into tablet counts with no button held: (300, 140) becomes (3000, 1400).
std::vector<uint8_t> TabletMove(float x, float y)
{
    return Frame(static_cast<int32_t>(x / Scale), static_cast<int32_t>(y / Scale), 0);
}
// A press followed by a frame at the same place with no button held. The second frame is what the
// decoder reports as the release, so without it the button would still count as held at the next
// click.
std::vector<uint8_t> TabletClick(float x, float y, uint32_t button)
{
    return Join(
        {Frame(static_cast<int32_t>(x / Scale), static_cast<int32_t>(y / Scale), 1u << button), TabletMove(x, y)});
}

// Adds a scripted tablet, an empty drawing and recorders for trace and status to the loop fixture.
// The tablet member registers itself on construction, so a driver is in place before the test body
// starts.
class TabletLoop : public ::testing::Test, public InputLoopFixture
{
public:
    // Runs steps (tablet bytes, or an empty vector for Escape) once the tablet is open, then
    // enough Escapes to end any input.
    void Script(std::vector<std::vector<uint8_t>> steps)
    {
        // The steps are captured by value because they run later, inside the input loop, when the
        // argument of Script is gone.
        Then([this, steps] {
            for (const auto& step : steps)
                if (step.empty())
                    Key(Qt::Key_Escape);
                else if (tablet.opened != nullptr)
                    tablet.opened->Feed(step.data(), step.size());
            for (int i = 0; i < 4; ++i)
                Key(Qt::Key_Escape);
        });
    }
    // Blocks until the input ends, so the script has to be queued first. The defaults are the 400
    // x 300 table, and Scale is passed for both axes.
    int32_t Digitize(float width = 400.0f, float height = 300.0f)
    {
        const int32_t result = GTableDigit(view.get(), &engine, &drawing, width, height, Scale, Scale);
        // Drops events still waiting for the target, so that spare ones cannot reach the next run
        // within the same test.
        QCoreApplication::removePostedEvents(&target);
        return result;
    }
    std::string Traced() const
    {
        std::string text;
        for (const std::string& line : trace.Lines())
            text += line + "\n";
        return text;
    }

    ScriptedTablet tablet;
    CSuperBase drawing;
    TestSupport::TraceFile trace;
    TestSupport::StatusRecorder status;
};

// Checks the ends in drawing order: (x1, y1) is where the segment starts, so a reversed segment
// fails. Layer, group and line type are expected to be 1.
void ExpectSegment(const CBdd* entity, float x1, float y1, float x2, float y2)
{
    // The cast also gives null for a null entity, so both a missing entity and another type stop
    // here before the pointer is used. The assertion leaves only this helper; the calling test
    // goes on.
    ASSERT_NE(dynamic_cast<const CBddSeg*>(entity), nullptr);
    float ax = 0, ay = 0, bx = 0, by = 0;
    // The ends are worked out from the entity's middle, angle and radius. For the segment from
    // (10, 10) to (110, 10) the middle is (60, 10).
    SegmentEndsFromMiddle(entity->GetX(), entity->GetY(), entity->GetAngle(), entity->GetRadius(), &ax, &ay, &bx, &by);
    EXPECT_NEAR(ax, x1, 1e-3);
    EXPECT_NEAR(ay, y1, 1e-3);
    EXPECT_NEAR(bx, x2, 1e-3);
    EXPECT_NEAR(by, y2, 1e-3);
    EXPECT_EQ(entity->GetLayer(), 1);
    EXPECT_EQ(entity->GetGroup(), 1);
    EXPECT_EQ(static_cast<int32_t>(entity->GetLineType()), 1);
}
} // namespace

TEST_F(TabletLoop, GetPointExTakesTheTabletPointAndTheFirstPacketLeavesTheBand)
{
    TabletContext context(TabletContextInfo{"", TabletMessagesOption}, &target);
    context.Enable(true);
    CSAISIE input(view.get(), &engine, 0, 10);
    input.SetAnchor(100.0f, 100.0f);
    int before = -1, afterFirst = -1, afterSecond = -1;
    // The band from the anchor (100, 100) is shown at entry; the first packet (to (300, 140))
    // leaves it, the second moves it to (300, 100).
    auto feed = [&](const std::vector<uint8_t>& bytes) { context.Feed(bytes.data(), bytes.size()); };
    // The halfway pixel of the level band from (100, 100) to (300, 100), which the second packet
    // should light.
    const auto middle = std::make_pair(engine.WorldToDeviceX(200.0f), engine.WorldToDeviceY(100.0f));
    auto lit = [&] {
        const auto points = OverlayPoints();
        return static_cast<int>(std::count(points.begin(), points.end(), middle));
    };
    // The steps are nested so that the next one is queued only after the previous bytes were fed.
    // Queued side by side, they could read the overlay before the packet had been handled.
    Then([&] {
        before = lit();
        feed(TabletMove(300.0f, 140.0f));
        Then([&] {
            afterFirst = lit();
            feed(TabletMove(300.0f, 100.0f));
            Then([&] {
                afterSecond = lit();
                // The click ends GetPointEx. Its counts (2500, 400) times 0.1 give the point (250,
                // 40).
                feed(TabletClick(250.0f, 40.0f, 0));
            });
        });
    });
    float x = 0.0f, y = 0.0f;
    ASSERT_EQ(input.GetPointEx(x, y, &context, Scale, Scale), 1);
    EXPECT_EQ(before, 0);
    EXPECT_EQ(afterFirst, 0);
    EXPECT_EQ(afterSecond, 1);
    EXPECT_FLOAT_EQ(x, 250.0f);
    EXPECT_FLOAT_EQ(y, 40.0f);
    EXPECT_TRUE(context.IsOnTop());
    EXPECT_EQ(OverlayPixels(), 0) << "the accepted point takes the band away";
    QCoreApplication::removePostedEvents(&target);
}

TEST_F(TabletLoop, FunctionKeysSwitchTheLocksAndEscapeKeepsThem)
{
    TabletContext context(TabletContextInfo{"", TabletMessagesOption}, &target);
    context.Enable(true);
    CSAISIE input(view.get(), &engine, 0, 100);
    int calls = 0;
    // The callback captures nothing, so it reaches this test's counter through a static pointer,
    // which must be set before the callback can run.
    static int* messageCalls = nullptr;
    messageCalls = &calls;
    input.SetMessageCallback([](float, float) { ++*messageCalls; }, InputMessage::KeyDown, VirtualKey::Home, 0);
    // Queued before GetPointEx is entered, so its loop handles them in this order and the Escape
    // ends it.
    Key(Qt::Key_F9);
    Key(Qt::Key_F11);
    Key(Qt::Key_Home); // the message callback's key is the tablet's button 1 here
    Key(Qt::Key_Escape);
    float x = 7.0f, y = 8.0f;
    EXPECT_EQ(input.GetPointEx(x, y, &context, Scale, Scale), 0);
    EXPECT_EQ(ManualLockX, 1);
    EXPECT_EQ(ManualLockY, 1);
    EXPECT_EQ(calls, 0);
    // Escape returns 0 and leaves the caller's coordinates as they were.
    EXPECT_FLOAT_EQ(x, 7.0f);
    EXPECT_NE(Traced().find("Debut 1"), std::string::npos);
    EXPECT_NE(Traced().find("Echap"), std::string::npos);
    // The locks outlive the call, so they are put back to 0; otherwise the next GetPointEx and
    // later tests would start locked.
    ManualLockX = ManualLockY = 0;

    // Button 1 calls the message callback and takes the point.
    Then([&] {
        const auto bytes = TabletClick(20.0f, 30.0f, 1);
        context.Feed(bytes.data(), bytes.size());
    });
    EXPECT_EQ(input.GetPointEx(x, y, &context, Scale, Scale), 1);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(x, 20.0f);
    QCoreApplication::removePostedEvents(&target);
}

TEST_F(TabletLoop, PointsMakeAChainOfCutSegmentsAndButtonOneAnArc)
{
    // Button 1 on (160, 60) makes it the arc's second point, after (110, 10); (110, 110) ends it.
    Script({TabletClick(10, 10, 0), TabletClick(110, 10, 0), TabletClick(160, 60, 1), TabletClick(110, 110, 0),
            TabletMove(200, 200), TabletClick(60, 110, 0), TabletClick(10, 110, 0)});
    // Seven steps give four entities. The first click only starts the chain, the second makes a
    // segment, the third and fourth make one arc, the move makes nothing, and the last two clicks
    // make a segment each.
    EXPECT_EQ(Digitize(), 1);
    ASSERT_EQ(drawing.GetCount(), 4);
    ExpectSegment(drawing.GetEntityAt(1), 10, 10, 110, 10);
    const auto* arc = dynamic_cast<const CBddArc*>(drawing.GetEntityAt(2));
    ASSERT_NE(arc, nullptr);
    // The circle through (110, 10), (160, 60) and (110, 110) has its centre at (110, 60) and
    // radius 50. The first and last points lie opposite each other, which makes the sweep 180
    // degrees.
    EXPECT_NEAR(arc->GetX(), 110.0f, 1e-2);
    EXPECT_NEAR(arc->GetY(), 60.0f, 1e-2);
    EXPECT_NEAR(arc->GetRadius(), 50.0f, 1e-2);
    EXPECT_NEAR(arc->GetSweepAngle(), 180.0f, 1e-2);
    // The chain goes on from the arc's end.
    ExpectSegment(drawing.GetEntityAt(3), 110, 110, 60, 110);
    ExpectSegment(drawing.GetEntityAt(4), 60, 110, 10, 110);
    // The run must not leave the engine in fixed mapping.
    EXPECT_FALSE(engine.IsFixedMapping());
    EXPECT_EQ(tablet.openedInfo.name, "Module Digitalisation de JovGeom");
    EXPECT_EQ(tablet.openedInfo.options & TabletMessagesOption, TabletMessagesOption);
    EXPECT_EQ(tablet.openedInfo.packetData, 0x1E8u);
    EXPECT_EQ(tablet.openedInfo.packetMode, 0x40u);
    EXPECT_EQ(tablet.openedInfo.moveMask, 0x1E8u);
    EXPECT_EQ(tablet.openedInfo.buttonUpMask, 0x0Fu);
    EXPECT_NE(Traced().find("Mode arc Valid"), std::string::npos);
    // The arc mode is named from button 1 until the arc stands, and segments after it.
    const auto messages = status.Messages();
    const auto arcShown = std::find(messages.begin(), messages.end(), "ARC 3 POINTS");
    ASSERT_NE(arcShown, messages.end());
    // The search starts at the arc message, so an earlier match would not count as the return to
    // segments.
    EXPECT_NE(std::find(arcShown, messages.end(), "SEGMENT CONTINU"), messages.end());
}

TEST_F(TabletLoop, LiftsCancelledArcsAndArcOnlyRuns)
{
    // In the lift case, button 3 on (50, 50) breaks the chain, so (100, 100) starts a new one and
    // the only segment is (100, 100) to (150, 100). In the Escape case, the empty step cancels the
    // arc, (60, 60) is forgotten, and the next click joins (10, 10) to (110, 10).
    const struct
    {
        const char* name;
        std::vector<std::vector<uint8_t>> script;
        // 1 when the run made at least one entity, 0 when it made none. Three aligned points have
        // no circle through them, so that run gives 0.
        int32_t result;
        std::vector<std::array<float, 4>> segments; // the segments in order (arcs counted below)
        int32_t arcs;
    } cases[] = {
        {"a lift after P: no segment joins the old chain",
         {TabletClick(10, 10, 0), TabletClick(50, 50, 3), TabletClick(100, 100, 0), TabletClick(150, 100, 0)},
         1,
         {{100, 100, 150, 100}},
         0},
        {"Escape on the third arc point: no arc, the chain goes on from P",
         {TabletClick(10, 10, 0), TabletClick(60, 60, 1), {}, TabletClick(110, 10, 0)},
         1,
         {{10, 10, 110, 10}},
         0},
        {"only an arc", {TabletClick(10, 60, 0), TabletClick(60, 110, 1), TabletClick(110, 60, 0)}, 1, {}, 1},
        {"nothing but a first point", {TabletClick(10, 60, 0)}, 0, {}, 0},
        {"three aligned arc points make nothing",
         {TabletClick(10, 10, 0), TabletClick(20, 10, 1), TabletClick(30, 10, 0)},
         0,
         {},
         0},
    };
    for (const auto& c : cases)
    {
        // The cases share one fixture, so the drawing is emptied before each run; otherwise the
        // counts would include the entities of the case before.
        drawing.RemoveAll();
        Script(c.script);
        EXPECT_EQ(Digitize(), c.result) << c.name;
        int32_t arcs = 0;
        std::vector<const CBdd*> segments;
        // Entity keys run from 1 up to and including the count.
        for (int32_t key = 1; key <= drawing.GetCount(); ++key)
        {
            if (dynamic_cast<const CBddArc*>(drawing.GetEntityAt(key)))
                ++arcs;
            else
                segments.push_back(drawing.GetEntityAt(key));
        }
        EXPECT_EQ(arcs, c.arcs) << c.name;
        ASSERT_EQ(segments.size(), c.segments.size()) << c.name;
        for (size_t i = 0; i < segments.size(); ++i)
        {
            // The helper's own failures do not name the case, so the trace adds it.
            SCOPED_TRACE(c.name);
            ExpectSegment(segments[i], c.segments[i][0], c.segments[i][1], c.segments[i][2], c.segments[i][3]);
        }
    }
}

TEST_F(TabletLoop, AnUnconfiguredTableOrNoTabletRefusesAtOnce)
{
    // No Escape is queued in this test, so these calls have to return without waiting for input.
    EXPECT_EQ(Digitize(0.0f, 300.0f), 0);
    EXPECT_EQ(GTableDigit(nullptr, &engine, &drawing, 1, 1, 1, 1), 0);
    EXPECT_NE(Traced().find("GTableDigit : table pas encore configur"), std::string::npos);
    EXPECT_NE(Traced().find("GTableDigit : pCWnd NULL"), std::string::npos);
    EXPECT_EQ(tablet.opened, nullptr) << "no tablet opened for an unconfigured table";
    // DefaultContext now returns false, so a properly sized table is refused too, before Open is
    // reached.
    tablet.present = false;
    EXPECT_EQ(Digitize(), 0);
    EXPECT_EQ(tablet.opened, nullptr);
    EXPECT_EQ(drawing.GetCount(), 0);
}
