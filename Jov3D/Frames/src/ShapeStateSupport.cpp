/*
 * Leads from a state manager through its 2D view to the document, lists and filters that
 * document's groups, reads settings, and shows a job's progress in a window. The functions keep no
 * state between calls. JobProgress listens to the job for its whole life and stands between job
 * and window: initialize, begin and end pass straight through, progress reports are thinned out,
 * and the window's Cancel flag is turned into an abort of the job.
 */
#include "ShapeStateSupport.h"

#include <Jov3DWidgets/ProgressWnd.h>

#include <Jov3DViews/Jov2DView.h>
#include <Jov3DViews/JovStateManager2D.h>

#include <Jov3D/Jov3DDoc.h>
#include <Jov3D/NumberText.h>

#include <JovBasics/JovJob.h>

#include <JovFactory/JovConditionGroup.h>
#include <JovFactory/JovFactory.h>
#include <JovTools/JovState.h>
#include <JovTools/JovVisitorListGroups.h>

#include <QSettings>

namespace ShapeStates
{
namespace
{
// Often enough for the bar and for a Cancel to be felt at once.
constexpr std::chrono::milliseconds kReportInterval(40);
} // namespace

CJov2DView* ViewOf(JovTools::JovStateManager* manager)
{
    auto* manager2D = dynamic_cast<JovStateManager2D*>(manager);
    return manager2D != nullptr ? manager2D->GetView() : nullptr;
}

CJov3DDoc* DocumentOf(JovTools::JovStateManager* manager)
{
    CJov2DView* view = ViewOf(manager);
    return view != nullptr ? view->GetDocument() : nullptr;
}

std::vector<const JovEntities::JovGroup*> ListGroups(CJov3DDoc& document)
{
    JovTools::JovVisitorListGroups groups;
    const JovEntities::JovFactory& factory = document.GetFactory();
    factory.ProcessVisitor(&groups, JovEntities::JovFilter());
    return groups.GetGroups();
}

JovEntities::JovFilter GroupFilter(const JovEntities::JovGroup* group)
{
    return JovEntities::JovFilter(new JovEntities::JovConditionGroup(group));
}

void ShowAllGroups(JovTools::JovState* state, JovTools::JovStateManager* manager)
{
    // Setting the filter has the view drawn anew.
    if (manager != nullptr)
        state->SetViewFilter(manager, JovEntities::JovFilter());
}

double DecimalSetting(const char* key, const char* fallback)
{
    QSettings settings;
    return NumberText::LeadingNumber(
        settings.value(QStringLiteral("Settings/") + QLatin1String(key), QString::fromLatin1(fallback)).toString());
}

int IntegerSetting(const char* key, int fallback)
{
    QSettings settings;
    bool ok = false;
    // A stored value that is no whole number leaves ok false, and the fallback is returned instead
    // of the 0 that toInt gives on failure.
    const int value = settings.value(QStringLiteral("Settings/") + QLatin1String(key), fallback).toInt(&ok);
    return ok ? value : fallback;
}

JobProgress::JobProgress(JovBasics::JovJob& job)
    : _job(job), _window(std::make_unique<CProgressWnd>(nullptr, true, true))
{
    _job.AddListener(this);
}

JobProgress::~JobProgress()
{
    _job.RemoveListener(this);
    _window->DestroyWindow();
}

bool JobProgress::IsCancelled() const { return _window->IsCancelled(); }

void JobProgress::OnJobInitialize() { _window->OnJobInitialize(); }

void JobProgress::OnJobBegin(const int& count, const std::string& text)
{
    _count = count;
    // -1 marks that nothing was shown yet: it lets the first report past the interval check, where
    // _shownAt may still hold the time of an earlier run.
    _shownPercent = -1;
    _shownText = text;
    _window->OnJobBegin(count, text);
}

void JobProgress::OnJobProgress(const int& value, const std::string& text)
{
    if (_window->IsCancelled())
    {
        AbortJob();
        return;
    }
    // Widened before multiplying, since value * 100 leaves the range of a 32-bit int above
    // 21,474,836. 30 of 40 gives 75; with a count of 0 the raw value stands in for the percentage,
    // so nothing is divided by zero.
    const long long percent = _count > 0 ? static_cast<long long>(value) * 100 / _count : value;
    if (percent == _shownPercent && text == _shownText)
        return;
    const auto now = std::chrono::steady_clock::now();
    if (_shownPercent >= 0 && now - _shownAt < kReportInterval)
        return;
    _shownPercent = percent;
    _shownText = text;
    _shownAt = now;
    _window->OnJobProgress(value, text);
}

void JobProgress::OnJobEnd(const int& code, const std::string& text) { _window->OnJobEnd(code, text); }
} // namespace ShapeStates
