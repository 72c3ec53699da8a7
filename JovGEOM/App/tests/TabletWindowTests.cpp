// The digitiser tablet at the real window: the digitizing chosen from its action, a recorded
// stream of the tablet's points (its serial frames, as the tablet sent them) played to the
// view, keys pressed, held and released on the view.
#include "WindowScenarioFixture.h"

#include <App/ViewExtraCommands.h>
#include <Files/GestFic.h>
#include <Input/TabletDevice.h>
#include <Operations/DeletionCommands.h>
#include <TestSupport/TabletFrames.h>
#include <TestSupport/TraceFile.h>

namespace
{
// The tablet on the serial line: a context on the view's window, fed the recorded bytes.
class RecordedTablet : public TabletDriver
{
public:
    RecordedTablet() { SetTabletDriver(this); }
    ~RecordedTablet() override { SetTabletDriver(nullptr); }
    RecordedTablet(const RecordedTablet&) = delete;
    RecordedTablet& operator=(const RecordedTablet&) = delete;

    bool DefaultContext(TabletContextInfo& info) override
    {
        info = TabletContextInfo();
        info.buttonDownMask = 0x0F;
        return true;
    }
    std::unique_ptr<TabletContext> Open(QObject* window, const TabletContextInfo& info, bool enable) override
    {
        auto context = std::make_unique<Recorded>(info, window, *this);
        context->Enable(enable);
        opened = context.get();
        everOpened = true;
        return context;
    }

    // The context the input has open now: null once the input closed it, as its packets then go
    // nowhere.
    TabletContext* opened = nullptr;
    bool everOpened = false;

private:
    class Recorded : public TabletContext
    {
    public:
        Recorded(const TabletContextInfo& info, QObject* window, RecordedTablet& tablet)
            : TabletContext(info, window), m_tablet(tablet)
        {
        }
        ~Recorded() override
        {
            if (m_tablet.opened == this)
                m_tablet.opened = nullptr;
        }

    private:
        RecordedTablet& m_tablet;
    };
};

// The table is 400 x 300 mm at 10 counts a millimetre.
constexpr float kCountsPerUnit = 10.0f;
std::vector<uint8_t> TabletAt(float x, float y, uint32_t held = 0)
{
    return TestSupport::TabletFrame(static_cast<int32_t>(x * kCountsPerUnit), static_cast<int32_t>(y * kCountsPerUnit),
                                    held);
}
// Button 0 pressed and released there: two packets.
std::vector<uint8_t> Point(float x, float y) { return TestSupport::JoinFrames({TabletAt(x, y, 1), TabletAt(x, y)}); }

int32_t g_writes = 0;
int32_t CountingWriter(CEG*, const std::string&, int32_t)
{
    ++g_writes;
    return 1;
}

class TabletWindow : public WindowScenario
{
protected:
    void SetUp() override
    {
        WindowScenario::SetUp();
        for (auto [key, value] : {std::pair{"ExSize", "0.1"}, std::pair{"EySize", "0.1"}, std::pair{"THAUT", "300"},
                                  std::pair{"TLARG", "400"}})
            GetProgramProfile().WriteProfileString("TABLE", key, value);
        ASSERT_TRUE(Play({Trigger(kNew)}));
    }
    void TearDown() override
    {
        SetTabletDeletion(&BddSuppr);
        SetDrawingFileWriter(&GestFicWrite);
        WindowScenario::TearDown();
    }
    // What the tablet sends now.
    std::function<void()> Send(std::vector<uint8_t> bytes)
    {
        return [this, bytes] {
            ASSERT_TRUE(tablet.everOpened) << "the digitizing opened no tablet context";
            if (tablet.opened != nullptr)
                tablet.opened->Feed(bytes.data(), bytes.size());
        };
    }
    // The key goes down on the view, which has the keyboard, and stays down.
    std::function<void()> Hold(Qt::Key key)
    {
        return [this, key] {
            view->setFocus(Qt::OtherFocusReason);
            QTest::keyPress(view, key);
        };
    }
    std::function<void()> Release(Qt::Key key)
    {
        return [this, key] { QTest::keyRelease(view, key); };
    }

    RecordedTablet tablet;
    TestSupport::TraceFile trace;
};
} // namespace

// While Delete, R or S is held, every packet acts as that key going down, and no point is taken;
// released, the points chain segments again. Each key's act counted: the deletions at the
// cursor, the redraws, the temporary saves.
TEST_F(TabletWindow, AHeldKeyActsAtEachPacketAndTakesNoPoint)
{
    int32_t deletions = 0;
    SetTabletDeletion([&deletions](CWnd*, CEG*, int32_t, int32_t) {
        ++deletions;
        return 0;
    });
    SetDrawingFileWriter(&CountingWriter);
    const auto redraws = [this] {
        const std::vector<std::string> lines = trace.Lines();
        return static_cast<int32_t>(std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
            return line.find("touche R") != std::string::npos;
        }));
    };
    struct Case
    {
        Qt::Key key;
        std::function<int32_t()> acts;
    };
    const Case cases[] = {
        {Qt::Key_Delete, [&deletions] { return deletions; }},
        {Qt::Key_R, redraws},
        {Qt::Key_S, [] { return g_writes; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.key);
        // The drawing before thrown away, unsaved.
        app->GetDocument()->SetModifiedFlag(false);
        ASSERT_TRUE(Play({Trigger(kNew)}));
        ASSERT_TRUE(Signatures().empty());
        const int32_t before = c.acts();
        ASSERT_TRUE(Play({Trigger(DigitizingCommand), Send(TabletAt(100.0f, 100.0f)), Send(Point(100.0f, 100.0f)),
                          Send(Point(200.0f, 100.0f)), Hold(c.key), Send(Point(300.0f, 100.0f)),
                          Send(Point(300.0f, 200.0f)), Release(c.key), Send(Point(300.0f, 200.0f)), EndCommand()}));
        // The press, then the four packets sent while the key was down.
        EXPECT_EQ(c.acts() - before, 5);
        EXPECT_EQ(Signatures(), (std::vector<std::string>{"1 lt1 150,100 r50 a0", "1 lt1 250,150 r71 a45"}));
        EXPECT_TRUE(app->GetDocument()->IsModified());
    }
}

// Escape held down from before the digitizing, in a run whose first input session it is: its
// first packet ends it, no point taken.
TEST_F(TabletWindow, EscapeHeldEndsTheDigitizingAtItsFirstPacket)
{
    bool runningAfter = true;
    ASSERT_TRUE(Play({Hold(Qt::Key_Escape), Trigger(DigitizingCommand), Send(Point(100.0f, 100.0f)),
                      Send(Point(200.0f, 100.0f)), [&runningAfter] { runningAfter = InputLoopRunning != 0; },
                      Release(Qt::Key_Escape)}));
    EXPECT_FALSE(runningAfter);
    EXPECT_TRUE(Signatures().empty());
    EXPECT_FALSE(app->GetDocument()->IsModified());
    // Released, the next digitizing takes its points.
    ASSERT_TRUE(
        Play({Trigger(DigitizingCommand), Send(Point(100.0f, 100.0f)), Send(Point(200.0f, 100.0f)), EndCommand()}));
    EXPECT_EQ(Signatures(), std::vector<std::string>{"1 lt1 150,100 r50 a0"});
}
