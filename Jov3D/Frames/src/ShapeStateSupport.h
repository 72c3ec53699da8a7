#pragma once

#include <JovFactory/JovFilter.h>

#include <memory>
#include <string>
#include <vector>

class CJov2DView;
class CJov3DDoc;
class CProgressWnd;

namespace JovBasics
{
class JovJob;
}

namespace JovEntities
{
class JovGroup;
}

namespace JovTools
{
class JovState;
class JovStateManager;
} // namespace JovTools

// What the states that make a shape from one group of the flat drawing share.
namespace ShapeStates
{
// The 2D view of a 2D state manager and its document; null for another manager or a view
// without a document.
CJov2DView* ViewOf(JovTools::JovStateManager* manager);
CJov3DDoc* DocumentOf(JovTools::JovStateManager* manager);

// The groups of the document's factory, in the order of the group list.
std::vector<const JovEntities::JovGroup*> ListGroups(CJov3DDoc& document);
// The 2D entities of group only.
JovEntities::JovFilter GroupFilter(const JovEntities::JovGroup* group);
// The state's view filter lets everything through again, and the view draws it all anew.
void ShowAllGroups(JovTools::JovState* state, JovTools::JovStateManager* manager);

// A decimal value of section "Settings", stored as text and read as "%lf" (a text that is no
// number gives 0.0).
double DecimalSetting(const char* key, const char* fallback);
int IntegerSetting(const char* key, int fallback);

// A progress window without parent (bar, smooth) that follows job for as long as it lives; it
// leaves the job when it goes, so the job never tells a window that is gone.
class JobProgress
{
public:
    explicit JobProgress(JovBasics::JovJob& job);
    ~JobProgress();
    JobProgress(const JobProgress&) = delete;
    JobProgress& operator=(const JobProgress&) = delete;

    bool IsCancelled() const;

private:
    JovBasics::JovJob& _job;
    std::unique_ptr<CProgressWnd> _window;
};
} // namespace ShapeStates
