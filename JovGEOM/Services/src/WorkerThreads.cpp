#include <Services/WorkerThreads.h>

#include <sched.h>

#include <algorithm>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

std::size_t WorkerThreads(std::size_t most)
{
    // The affinity mask, not the machine's count: a process pinned to a few cores gains nothing
    // from more threads than it has cores.
    cpu_set_t set;
    CPU_ZERO(&set);
    std::size_t available = std::thread::hardware_concurrency();
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        available = static_cast<std::size_t>(CPU_COUNT(&set));
    return std::clamp<std::size_t>(available, 1, std::max<std::size_t>(most, 1));
}

void RunOnThreads(std::size_t threads, const std::function<void(std::size_t)>& work)
{
    if (threads == 0)
        return;
    std::exception_ptr failure;
    std::mutex guard;
    const auto share = [&](std::size_t t) {
        try
        {
            work(t);
        }
        catch (...)
        {
            const std::lock_guard<std::mutex> lock(guard);
            if (!failure)
                failure = std::current_exception();
        }
    };
    std::vector<std::thread> running;
    std::vector<std::size_t> refused;
    running.reserve(threads);
    refused.reserve(threads);
    for (std::size_t t = 1; t < threads; ++t)
    {
        try
        {
            running.emplace_back(share, t);
        }
        catch (const std::system_error&)
        {
            refused.push_back(t);
        }
    }
    share(0);
    for (const std::size_t t : refused)
        share(t);
    for (std::thread& thread : running)
        thread.join();
    if (failure)
        std::rethrow_exception(failure);
}
