/*
 * Runs jobs on the calling thread and on a worker, and checks what their listeners are told, in
 * what order and with which end code. A job takes its work as a function, Begin runs or starts it,
 * and a recording listener stores each notification for the test to inspect. Abort requests travel
 * the other way: they are set on a listener, and the job sees them through IsAbortRequested.
 * Threaded tests must join the job, or let it be destroyed, before they read the final events.
 */
#include <JovBasics/JovJob.h>
#include <JovBasics/JovJobListener.h>
#include <JovBasics/JovThreadJob.h>

#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

using JovBasics::JovJob;
using JovBasics::JovJobListener;
using JovBasics::JovThreadJob;

namespace
{
struct Event
{
    std::string kind;
    int value;
    std::string text;
    std::thread::id thread;
};

// Notifications may arrive on a worker while the test thread reads, so the list is touched only
// under the mutex. Readers get a copy, which later notifications cannot change.
class RecordingListener : public JovJobListener
{
public:
    void OnJobInitialize() override { Add("init", 0, ""); }
    void OnJobBegin(const int& count, const std::string& text) override { Add("begin", count, text); }
    void OnJobProgress(const int& value, const std::string& text) override { Add("progress", value, text); }
    void OnJobEnd(const int& code, const std::string& text) override { Add("end", code, text); }

    std::vector<Event> Events() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_events;
    }
    std::vector<std::string> Kinds() const
    {
        std::vector<std::string> kinds;
        for (const Event& e : Events())
            kinds.push_back(e.kind);
        return kinds;
    }
    // Needs at least one recorded event, as back() on an empty vector is undefined. It returns by
    // value because the vector is a temporary.
    Event Last() const { return Events().back(); }

private:
    // Runs on the thread that sent the notification, so the stored id tells who delivered it.
    void Add(const std::string& kind, int value, const std::string& text)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_events.push_back({kind, value, text, std::this_thread::get_id()});
    }
    mutable std::mutex m_mutex;
    std::vector<Event> m_events;
};

// The work is a function so one class serves every case.
template <class Base>
class FunctionJob : public Base
{
public:
    explicit FunctionJob(std::function<unsigned int(FunctionJob&)> work) : m_work(std::move(work)) {}
    // The join has to happen here, in the most derived class. Once this body ends m_work is
    // destroyed, and a worker still inside DoWork would be calling a dead function.
    ~FunctionJob() override { this->Join(); }

protected:
    unsigned int DoWork() override { return m_work(*this); }

private:
    std::function<unsigned int(FunctionJob&)> m_work;
};

// JovJob has no Join; give the synchronous job the same shape as the threaded one.
class SyncJob : public JovJob
{
public:
    // Nothing to wait for: the work is over by the time Begin returns.
    void Join() {}
};

using SyncFunctionJob = FunctionJob<SyncJob>;
using ThreadFunctionJob = FunctionJob<JovThreadJob>;
} // namespace

TEST(JovJob, NotifiesInitialiseWorkAndEndInOrder)
{
    RecordingListener listener;
    SyncFunctionJob job([](SyncFunctionJob& j) {
        j.OnBegin(2, "start");
        j.OnProgress(1, "half");
        return 0u;
    });
    job.AddListener(&listener);
    // Adding the same listener again must have no effect, or each kind would show up twice below.
    job.AddListener(&listener);
    EXPECT_TRUE(job.Begin());
    // The job itself sends "init" and "end"; "begin" and "progress" appear because the work calls
    // OnBegin and OnProgress.
    EXPECT_EQ(listener.Kinds(), (std::vector<std::string>{"init", "begin", "progress", "end"}));
    EXPECT_EQ(listener.Events()[1].value, 2);
    EXPECT_EQ(listener.Events()[1].text, "start");
    EXPECT_EQ(listener.Last().value, 0);
    EXPECT_EQ(listener.Last().text, "");
    EXPECT_TRUE(job.EndedSuccessfully());
}

TEST(JovJob, ListenersAreCalledInOrderAndRemovable)
{
    std::vector<int> order;
    struct Tagged : RecordingListener
    {
        Tagged(std::vector<int>& o, int t) : order(o), tag(t) {}
        void OnJobInitialize() override { order.push_back(tag); }
        std::vector<int>& order;
        int tag;
    };
    Tagged a(order, 1), b(order, 2), c(order, 3), never(order, 9);
    SyncFunctionJob job([](SyncFunctionJob&) { return 0u; });
    job.AddListener(&a);
    job.AddListener(&b);
    job.AddListener(&c);
    // Removing a listener that was never added must leave the others registered.
    job.RemoveListener(&never);
    job.RemoveListener(&b);
    job.OnInitialize();
    EXPECT_EQ(order, (std::vector<int>{1, 3}));
}

TEST(JovJob, EndsWithTheWorkResult)
{
    RecordingListener listener;
    SyncFunctionJob job([](SyncFunctionJob&) { return 3u; });
    job.AddListener(&listener);
    job.Begin();
    EXPECT_EQ(listener.Last().kind, "end");
    EXPECT_EQ(listener.Last().value, 3);
    EXPECT_FALSE(job.EndedSuccessfully());

    // Success follows the latest end code, so a direct OnEnd(0) turns the failed run into a
    // success and the next call turns it back.
    job.OnEnd(0, "");
    EXPECT_TRUE(job.EndedSuccessfully());
    job.OnEnd(3, "x");
    EXPECT_FALSE(job.EndedSuccessfully());
}

TEST(JovJob, AbortRequestedByAnyListenerEndsAborted)
{
    RecordingListener quiet, cancelling;
    SyncFunctionJob job([&](SyncFunctionJob& j) {
        for (int i = 0; i < 100; ++i)
        {
            // The request is made after the note for i = 2, so 0, 1 and 2 are reported before the
            // loop breaks. Together with init and end that makes the five events counted below;
            // the work sends no begin.
            j.OnProgress(i, "");
            if (i == 2)
                cancelling.AbortJob();
            if (j.IsAbortRequested())
                break;
        }
        return 0u;
    });
    job.AddListener(&quiet);
    job.AddListener(&cancelling);
    EXPECT_FALSE(job.IsAbortRequested());
    job.Begin();
    EXPECT_TRUE(job.IsAbortRequested());
    // The listener that did not ask for the stop is told of it too, and the work's own result of 0
    // is overridden.
    EXPECT_EQ(quiet.Last().value, JovJob::END_ABORTED);
    EXPECT_FALSE(job.EndedSuccessfully());
    // Three progress notes, then the stop was seen.
    EXPECT_EQ(quiet.Events().size(), 1u + 3u + 1u);

    // A listener's abort flag holds for every job it listens to.
    SyncFunctionJob other([](SyncFunctionJob&) { return 0u; });
    other.AddListener(&cancelling);
    EXPECT_TRUE(other.IsAbortRequested());
}

TEST(JovJob, AStoppedJobEndsAbortedWhateverItsWorkReturned)
{
    // 0: the work still finished after the request; 4: the work gave up half-way.
    for (unsigned int result : {0u, 4u})
    {
        RecordingListener listener;
        SyncFunctionJob job([&](SyncFunctionJob&) {
            listener.AbortJob();
            return result;
        });
        job.AddListener(&listener);
        job.Begin();
        EXPECT_EQ(listener.Last().value, JovJob::END_ABORTED) << result;
        EXPECT_EQ(listener.Last().text, "Job aborted") << result;
        EXPECT_FALSE(job.EndedSuccessfully()) << result;
    }
}

// On the calling thread the failure is seen twice: listeners get END_FAILED with the exception's
// text, then Begin throws the same type on to its caller.
TEST(JovJob, ExceptionIsReportedAsFailureAndRethrown)
{
    RecordingListener listener;
    SyncFunctionJob job([](SyncFunctionJob&) -> unsigned int { throw std::runtime_error("bad input"); });
    job.AddListener(&listener);
    EXPECT_THROW(job.Begin(), std::runtime_error);
    ASSERT_EQ(listener.Last().kind, "end");
    EXPECT_EQ(listener.Last().value, JovJob::END_FAILED);
    EXPECT_EQ(listener.Last().text, "bad input");
    EXPECT_FALSE(job.EndedSuccessfully());
}

TEST(JovJobListener, CopyKeepsTheAbortFlag)
{
    struct Silent : JovJobListener
    {
        void OnJobInitialize() override {}
        void OnJobBegin(const int&, const std::string&) override {}
        void OnJobProgress(const int&, const std::string&) override {}
        void OnJobEnd(const int&, const std::string&) override {}
    };
    Silent a;
    a.AbortJob();
    // The flag is already set when the copy is made, so b starts out aborted, while the fresh c
    // does so only after the assignment.
    Silent b(a);
    EXPECT_TRUE(b.IsAbortRequested());
    Silent c;
    EXPECT_FALSE(c.IsAbortRequested());
    c = a;
    EXPECT_TRUE(c.IsAbortRequested());
}

TEST(JovThreadJob, RunsWorkAndNotificationsOnTheWorker)
{
    RecordingListener listener;
    ThreadFunctionJob job([](ThreadFunctionJob& j) {
        j.OnBegin(1, "");
        return 0u;
    });
    job.AddListener(&listener);
    ASSERT_TRUE(job.Begin());
    // Without this wait the worker could still be adding events, and the snapshot below might lack
    // the end.
    job.Join();
    const std::vector<Event> events = listener.Events();
    ASSERT_EQ(listener.Kinds(), (std::vector<std::string>{"init", "begin", "end"}));
    // "init" is sent by the thread that calls Begin, before the work starts; the rest comes from
    // the worker. A listener for threaded jobs must therefore cope with both.
    EXPECT_EQ(events[0].thread, std::this_thread::get_id());
    EXPECT_NE(events[1].thread, std::this_thread::get_id());
    EXPECT_EQ(events[2].thread, events[1].thread);
    EXPECT_EQ(events[2].value, 0);
    EXPECT_TRUE(job.EndedSuccessfully());
}

// Begin has already returned true when the work throws, so the end notification is the only report
// of the failure. Odd does not derive from std::exception and carries no text, hence the fixed
// message expected for it.
TEST(JovThreadJob, ThrowingWorkEndsWithFailureCode)
{
    struct Odd
    {
    };
    for (bool standard : {true, false})
    {
        RecordingListener listener;
        ThreadFunctionJob job([standard](ThreadFunctionJob&) -> unsigned int {
            if (standard)
                throw std::runtime_error("worker failed");
            throw Odd{};
        });
        job.AddListener(&listener);
        ASSERT_TRUE(job.Begin());
        job.Join();
        ASSERT_EQ(listener.Last().kind, "end");
        EXPECT_EQ(listener.Last().value, JovJob::END_FAILED);
        EXPECT_EQ(listener.Last().text, standard ? "worker failed" : "Unknown exception");
        EXPECT_NE(listener.Last().thread, std::this_thread::get_id());
        EXPECT_FALSE(job.EndedSuccessfully());
    }
}

TEST(JovThreadJob, AbortFromObserverThreadStopsTheWorker)
{
    RecordingListener listener;
    // Declared before the job, as the listener is, so that both outlive it: the job's destructor
    // joins a worker that uses them.
    std::atomic<bool> started{false};
    ThreadFunctionJob job([&](ThreadFunctionJob& j) {
        started = true;
        while (!j.IsAbortRequested())
            std::this_thread::yield();
        return 0u;
    });
    job.AddListener(&listener);
    ASSERT_TRUE(job.Begin());
    // Waits until the work is really running; otherwise the request could come before it and the
    // test would not show a running loop being stopped.
    while (!started)
        std::this_thread::yield();
    listener.AbortJob();
    job.Join();
    EXPECT_EQ(listener.Last().value, JovJob::END_ABORTED);
}

// The sleep keeps the work busy when the block closes, so the last "end" can be recorded only if
// destruction waits for it. Likewise the second Begin must wait for the first run, or two "init"
// events would stand side by side. The listener lives outside the block because the worker
// notifies it until the join.
TEST(JovThreadJob, DestructionWaitsForTheWorker)
{
    RecordingListener listener;
    {
        ThreadFunctionJob job([](ThreadFunctionJob&) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            return 7u;
        });
        job.AddListener(&listener);
        ASSERT_TRUE(job.Begin());
        // Beginning again waits for the first run instead of racing it.
        ASSERT_TRUE(job.Begin());
    }
    std::vector<std::string> kinds = listener.Kinds();
    EXPECT_EQ(kinds, (std::vector<std::string>{"init", "end", "init", "end"}));
    EXPECT_EQ(listener.Last().value, 7);
}
