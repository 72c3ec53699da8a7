// The create-foldable state's build (its group dialog answered at once, the topology builder
// under the progress window) against the bare topology builder on the same segments, with the
// same tolerances, in one run: a 10 x 10 sheet of carton blanks in one group. Offscreen.
#include <Jov3DFrames/JovStateCreateFoldable2D.h>

#include <Jov3DViews/Jov2DView.h>

#include <Jov3D/Jov3DDoc.h>

#include <JovBasics/AngleMath.h>
#include <JovFactory/JovConditionGroup.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovGroup.h>
#include <JovTools/JovVisitorTopologyBuilder.h>

#include <TestSupport/CartonDieLine.h>
#include <TestSupport/ScopedTempDir.h>

#include <QApplication>
#include <QDialog>
#include <QSettings>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
// The "Settings" defaults the state reads.
const double kTolerance = 0.3;
// Half a degree in radians: 0.5 * pi / 180 is about 0.0087.
const double kAngleTolerance = 0.5 * JovBasics::AngleMath::kPi / 180.0;

// Both benchmarks build from this one document and group, so their times and counters refer to the
// same segments.
struct Sheet
{
    Sheet()
    {
        group = document.GetFactory().CreateNewGroup("Sheet");
        for (const TestSupport::DieLineStroke& s : TestSupport::CartonDieLine::Sheet(10, 10, kTolerance, 11))
            document.GetFactory().CreateNewSegment(s.type, group, Point_2(s.x1, s.y1), Point_2(s.x2, s.y2));
    }
    CJov3DDoc document;
    const JovEntities::JovGroup* group = nullptr;
};

// Built on the first call, so not before main has its QApplication; later calls return the same
// object.
Sheet& TheSheet()
{
    static Sheet sheet;
    return sheet;
}

// Assigns the counters rather than adding to them, so the figures are those of the last iteration
// that reported.
void Report(benchmark::State& state, const JovTools::JovVisitorTopologyBuilder& builder)
{
    state.counters["segments"] = builder.GetSegmentGraph().GetNoSegments();
    state.counters["faces"] = static_cast<double>(builder.GetFaces().size());
}

void BM_BareTopologyBuilder(benchmark::State& state)
{
    // Fetched before the loop, so making the sheet is never part of a measured iteration.
    Sheet& sheet = TheSheet();
    for (auto _ : state)
    {
        auto builder = std::make_unique<JovTools::JovVisitorTopologyBuilder>(kTolerance, kAngleTolerance);
        builder->SetAllowFaceLoopDetection(true);
        sheet.document.GetFactory().ProcessVisitor(
            builder.get(), JovEntities::JovFilter(new JovEntities::JovConditionGroup(sheet.group)));
        if (!builder->EndedSuccessfully())
        {
            // SkipWithError only marks the run as failed; the break is what leaves the loop.
            state.SkipWithError("the build failed");
            break;
        }
        state.PauseTiming();
        Report(state, *builder);
        // Untimed, as the state's builder goes untimed below.
        builder.reset();
        state.ResumeTiming();
    }
    state.SetLabel("row=create foldable state build;size=carton 10x10;role=ref;name=bare topology builder");
}
BENCHMARK(BM_BareTopologyBuilder)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CreateFoldableState(benchmark::State& state)
{
    Sheet& sheet = TheSheet();
    // Made once, outside the timing: the loop measures state changes in an existing view. As a
    // local it is destroyed before the static sheet whose document it shows.
    CJov2DView view(&sheet.document);
    view.resize(1000, 800);
    view.OnInitialUpdate();
    for (auto _ : state)
    {
        // Queued before ChangeState because the modal dialog blocks inside that call; the dialog's
        // own event loop fires the timer and accepts it. It fires once, so each iteration queues
        // another.
        QTimer::singleShot(0, [] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                dialog->accept();
        });
        auto* foldable = new JovStateCreateFoldable2D();
        view.GetStateManager().ChangeState(foldable);
        if (foldable->GetBuilder() == nullptr || !foldable->GetBuilder()->EndedSuccessfully())
        {
            state.SkipWithError("the state's build failed");
            break;
        }
        state.PauseTiming();
        // Read the builder before the next state change, after which foldable must not be used.
        Report(state, *foldable->GetBuilder());
        // The state and its builder go before the next run.
        view.GetStateManager().ChangeState(view.GetStateManager().CreateDefaultState());
        state.ResumeTiming();
    }
    state.SetLabel("row=create foldable state build;size=carton 10x10;role=ours");
}
BENCHMARK(BM_CreateFoldableState)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace

int main(int argc, char** argv)
{
    // Must precede the QApplication constructor, which picks the platform plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TestSupport::ScopedTempDir settings;
    // Where native settings are files, this points the user scope at an empty folder, so stored
    // values cannot replace the defaults that kTolerance and kAngleTolerance mirror.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(settings.Path().string()));
    QApplication application(argc, argv);
    QCoreApplication::setOrganizationName("JovBench");
    QCoreApplication::setApplicationName("ShapeStates");
    CJov3DDoc::InstallProcessServices();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
