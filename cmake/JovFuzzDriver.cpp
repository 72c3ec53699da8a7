// Runs a libFuzzer harness without libFuzzer: over every seed file, then over deterministic
// mutations of the seeds, a fixed count of them (and, where asked, within a time). A crash, a sanitizer report or an
// exception out of the harness fails the run, and so does one input that runs past the watchdog's
// limit: that input is saved beside the program as timeout-<hash>, so a hang is a finding to
// replay rather than a test that times out. The limit is on the processor time of the harness's
// thread, which a loaded machine does not stretch; an input that waits without working is caught
// once the clock shows ten times the limit.
//
//   <program> [--mutations N] [--seconds S] [--seed X] [--timeout T] corpus-dir-or-file...
//
// Without --seconds the run stops by count only, so it tries the same inputs on every machine.

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <pthread.h>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
// A harness's own setup (budgets, servers) runs here as under libFuzzer; the libFuzzer flags it
// puts on the command line are not ours and are passed over.
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace
{
using Input = std::vector<uint8_t>;

void AddSeeds(const std::filesystem::path& path, std::vector<Input>& seeds)
{
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
    {
        std::vector<std::filesystem::path> files;
        for (const auto& e : std::filesystem::recursive_directory_iterator(path, ec))
            if (e.is_regular_file())
                files.push_back(e.path());
        std::sort(files.begin(), files.end()); // the same order on every machine
        for (const auto& f : files)
            AddSeeds(f, seeds);
        return;
    }
    std::ifstream in(path, std::ios::binary);
    if (in)
        seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// One random edit of the kinds that find framing faults: bit flips, boundary values written
// over lengths and counts, inserted and removed runs, truncation, splices of another seed.
void Mutate(Input& in, const std::vector<Input>& seeds, std::mt19937_64& rng)
{
    auto pick = [&](size_t n) { return n == 0 ? size_t(0) : static_cast<size_t>(rng() % n); };
    switch (rng() % 8)
    {
    case 0:
        if (!in.empty())
            in[pick(in.size())] ^= static_cast<uint8_t>(1u << (rng() % 8));
        break;
    case 1:
        if (!in.empty())
            in[pick(in.size())] = static_cast<uint8_t>(rng());
        break;
    case 2:
        if (in.size() >= 4)
        {
            static const uint32_t values[] = {0,          1,          0x7F,       0x80,       0xFF, 0xFFFF,
                                              0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 0xFFFFFFFE, 16,   255};
            uint32_t v = values[rng() % (sizeof values / sizeof values[0])];
            std::memcpy(&in[pick(in.size() - 3)], &v, 4);
        }
        break;
    case 3:
    {
        const size_t at = pick(in.size() + 1);
        const size_t n = 1 + pick(16);
        for (size_t i = 0; i < n; ++i)
            in.insert(in.begin() + static_cast<std::ptrdiff_t>(at), static_cast<uint8_t>(rng()));
        break;
    }
    case 4:
        if (!in.empty())
        {
            const size_t at = pick(in.size());
            const size_t n = 1 + pick(std::min<size_t>(64, in.size() - at));
            in.erase(in.begin() + static_cast<std::ptrdiff_t>(at), in.begin() + static_cast<std::ptrdiff_t>(at + n));
        }
        break;
    case 5:
        in.resize(pick(in.size() + 1));
        break;
    case 6:
        if (!in.empty())
        {
            const size_t from = pick(in.size());
            const size_t n = 1 + pick(std::min<size_t>(32, in.size() - from));
            Input run(in.begin() + static_cast<std::ptrdiff_t>(from),
                      in.begin() + static_cast<std::ptrdiff_t>(from + n));
            in.insert(in.begin() + static_cast<std::ptrdiff_t>(pick(in.size() + 1)), run.begin(), run.end());
        }
        break;
    default:
        if (!seeds.empty())
        {
            const Input& other = seeds[pick(seeds.size())];
            const size_t cut = pick(in.size() + 1);
            const size_t from = pick(other.size() + 1);
            in.resize(cut);
            in.insert(in.end(), other.begin() + static_cast<std::ptrdiff_t>(from), other.end());
        }
        break;
    }
}
std::filesystem::path ProgramFolder(const char* argv0)
{
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (ec ? std::filesystem::absolute(argv0, ec) : self).parent_path();
}

// Watches the input the harness is running; one that runs past the limit is written to the
// folder, named by its hash, and ends the process at once (the harness cannot be interrupted).
class Watchdog
{
public:
    Watchdog(double limit, std::filesystem::path folder)
        : _limit(limit), _folder(std::move(folder)), _thread([this] { Watch(); })
    {
    }
    ~Watchdog()
    {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            _quit = true;
        }
        _wake.notify_all();
        _thread.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    void Run(const Input& in)
    {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            _current = &in;
            _start = std::chrono::steady_clock::now();
            _worked = pthread_getcpuclockid(pthread_self(), &_clock) == 0 ? Seconds(_clock) : -1.0;
        }
        LLVMFuzzerTestOneInput(in.data(), in.size());
        std::lock_guard<std::mutex> lock(_mutex);
        _current = nullptr;
        ++_ran;
    }
    long Ran() const
    {
        std::lock_guard<std::mutex> lock(_mutex);
        return _ran;
    }

private:
    void Watch()
    {
        std::unique_lock<std::mutex> lock(_mutex);
        while (!_quit)
        {
            _wake.wait_for(lock, std::chrono::milliseconds(50));
            if (_current == nullptr)
                continue;
            const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
            // Without the thread's clock, the clock on the wall.
            const double worked = _worked >= 0.0 ? Seconds(_clock) - _worked : waited;
            const bool working = worked > _limit;
            if (!working && waited <= 10 * _limit)
                continue;
            // Holding the lock keeps the input alive: the harness's thread waits for it when it returns.
            uint64_t hash = 1469598103934665603ull; // 64-bit FNV-1a
            for (const uint8_t b : *_current)
                hash = (hash ^ b) * 1099511628211ull;
            char name[32];
            std::snprintf(name, sizeof name, "timeout-%016llx", static_cast<unsigned long long>(hash));
            const std::filesystem::path path = _folder / name;
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(_current->data()), static_cast<std::streamsize>(_current->size()));
            out.close();
            std::fprintf(stderr, "input %ld %s %g s: %s %s (%zu bytes)\n", _ran + 1,
                         working ? "ran past" : "waited past", working ? _limit : 10 * _limit,
                         out ? "saved to" : "could not be saved to", path.string().c_str(), _current->size());
            std::fflush(stderr);
            std::_Exit(3);
        }
    }

    // The processor time a thread's clock shows, in seconds.
    static double Seconds(clockid_t clock)
    {
        timespec now{};
        clock_gettime(clock, &now);
        return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
    }

    const double _limit;
    const std::filesystem::path _folder;
    mutable std::mutex _mutex;
    std::condition_variable _wake;
    const Input* _current = nullptr;
    std::chrono::steady_clock::time_point _start;
    clockid_t _clock{};
    double _worked = -1.0; // the thread's time when the input started, or -1
    long _ran = 0;
    bool _quit = false;
    std::thread _thread; // last: it starts once the rest is set
};
} // namespace

int main(int argc, char** argv)
{
    long mutations = 20000;
    double seconds = 0.0; // no bound
    uint64_t seed = 1;
    double timeout = 10.0;
    std::vector<Input> seeds;
    if (LLVMFuzzerInitialize != nullptr)
        LLVMFuzzerInitialize(&argc, &argv);
    for (int i = 1; i < argc; ++i)
    {
        const std::string a = argv[i];
        if (a.size() > 1 && a[0] == '-' && a[1] != '-')
            continue; // a libFuzzer flag
        if (a == "--mutations" && i + 1 < argc)
            mutations = std::strtol(argv[++i], nullptr, 10);
        else if (a == "--seconds" && i + 1 < argc)
            seconds = std::strtod(argv[++i], nullptr);
        else if (a == "--seed" && i + 1 < argc)
            seed = std::strtoull(argv[++i], nullptr, 10);
        else if (a == "--timeout" && i + 1 < argc)
            timeout = std::strtod(argv[++i], nullptr);
        else
            AddSeeds(a, seeds);
    }
    if (seeds.empty())
    {
        std::fprintf(stderr, "no seed files found\n");
        return 2;
    }
    Watchdog watchdog(timeout, ProgramFolder(argv[0]));
    for (const Input& s : seeds)
        watchdog.Run(s);

    std::mt19937_64 rng(seed);
    const auto start = std::chrono::steady_clock::now();
    long done = 0;
    for (; done < mutations; ++done)
    {
        // Checked before every input: one input can take a second (a drawing that asks for
        // hundreds of thousands of copies), so checking in batches let the budget run far over.
        if (seconds > 0 && std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > seconds)
            break;
        Input in = seeds[rng() % seeds.size()];
        const int edits = 1 + static_cast<int>(rng() % 4);
        for (int e = 0; e < edits; ++e)
            Mutate(in, seeds, rng);
        watchdog.Run(in);
    }
    std::printf("ran %ld inputs: %zu seeds, %ld mutations\n", watchdog.Ran(), seeds.size(), done);
    return 0;
}
