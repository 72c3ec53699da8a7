#pragma once

#include <cstddef>
#include <functional>

// The threads worth starting for work that splits: the processors this process may run on, at
// most most, at least one.
std::size_t WorkerThreads(std::size_t most);

// work(t) for each t below threads, all through when it returns: t = 0 on this thread, every other
// on a thread of its own. A thread the system refuses (no memory for its stack, too many threads)
// leaves its share to this one. The first exception a share threw is thrown again here, once every
// share is through.
void RunOnThreads(std::size_t threads, const std::function<void(std::size_t)>& work);
