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
    const int value = settings.value(QStringLiteral("Settings/") + QLatin1String(key), fallback).toInt(&ok);
    return ok ? value : fallback;
}

JobProgress::JobProgress(JovBasics::JovJob& job)
    : _job(job), _window(std::make_unique<CProgressWnd>(nullptr, true, true))
{
    _job.AddListener(_window.get());
}

JobProgress::~JobProgress()
{
    _job.RemoveListener(_window.get());
    _window->DestroyWindow();
}

bool JobProgress::IsCancelled() const { return _window->IsCancelled(); }
} // namespace ShapeStates
