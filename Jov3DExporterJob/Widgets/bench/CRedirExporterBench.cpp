// A program's output into the text control, against cat of the same bytes into a pipe; and the
// delay between a line's printing and its arrival in the control.
#include <Jov3DExporterJob/CRedirectorListener.h>
#include <Jov3DExporterJobWidgets/CConsoleView.h>
#include <Jov3DExporterJobWidgets/CRedirExporter.h>

#include <QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace
{
struct EndFlag : CRedirectorListener
{
    void OnProgramEnded() override { ended = true; }
    bool ended = false;
};

void RunUntilEnded(CRedirector& redirector, const std::string& program, const std::vector<std::string>& arguments)
{
    EndFlag flag;
    redirector.SetListener(&flag);
    if (!redirector.Open(program, arguments))
        std::abort();
    while (!flag.ended)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    redirector.SetListener(nullptr);
}

// A file of 80-character lines, size bytes.
std::string MakeLines(long long size)
{
    const std::string path = "/tmp/credirbench-" + std::to_string(::getpid()) + "-" + std::to_string(size);
    std::ofstream out(path, std::ios::binary);
    const std::string line = std::string(79, 'x') + "\n";
    for (long long written = 0; written < size; written += static_cast<long long>(line.size()))
        out << line;
    return path;
}

void StreamIntoControl(benchmark::State& state)
{
    const std::string file = MakeLines(state.range(0) << 20);
    for (auto _ : state)
    {
        // Shown, as in a dialog: the lines in sight are painted as the output comes.
        CConsoleView edit;
        edit.resize(640, 400);
        edit.show();
        CRedirExporter redirector;
        redirector.SetEditControl(&edit);
        RunUntilEnded(redirector, "cat", {file});
        benchmark::DoNotOptimize(edit.LineCount());
    }
    state.SetBytesProcessed(state.iterations() * (state.range(0) << 20));
    std::remove(file.c_str());
    // 10 MB within five times cat into a pipe.
    state.SetLabel("row=program output into the text control;size=" + std::to_string(state.range(0)) + " MB;role=ours" +
                   (state.range(0) == 10 ? ";goal=5" : ""));
}

// The same bytes through the same process and pipe, read and dropped.
void CatIntoPipe(benchmark::State& state)
{
    const std::string file = MakeLines(state.range(0) << 20);
    for (auto _ : state)
    {
        CRedirector redirector;
        RunUntilEnded(redirector, "cat", {file});
    }
    state.SetBytesProcessed(state.iterations() * (state.range(0) << 20));
    std::remove(file.c_str());
    state.SetLabel("row=program output into the text control;size=" + std::to_string(state.range(0)) +
                   " MB;role=ref;name=cat into a pipe");
}

// Each line carries the time it was printed; the control notes when it arrived.
class LatencyControl : public CRedirExporter
{
public:
    void WriteStdOut(const std::string& text) override
    {
        const double now =
            std::chrono::duration<double, std::milli>(std::chrono::system_clock::now().time_since_epoch()).count();
        pending += text;
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1))
            worst = std::max(worst, now - std::stod(pending.substr(0, end)) / 1e6);
        CRedirExporter::WriteStdOut(text);
    }
    std::string pending;
    double worst = 0;
};

void LineDelay(benchmark::State& state)
{
    double worst = 0;
    for (auto _ : state)
    {
        CConsoleView edit;
        LatencyControl redirector;
        redirector.SetEditControl(&edit);
        RunUntilEnded(redirector, "sh", {"-c", "for i in 1 2 3 4 5 6 7 8 9 10; do date +%s%N; sleep 0.05; done"});
        worst = std::max(worst, redirector.worst);
    }
    state.counters["worst_line_delay_ms"] = worst;
}
} // namespace

BENCHMARK(StreamIntoControl)->Arg(1)->Arg(2)->Arg(5)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(CatIntoPipe)->Arg(1)->Arg(2)->Arg(5)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(LineDelay)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
