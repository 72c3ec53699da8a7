#pragma once

#include <JovFactory/JovFilter.h>

#include <JovBasics/JovJobListener.h>

#include <chrono>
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
// leaves the job when it goes, so the job never tells a window that is gone. The window hears
// a report only when the percentage or the text changed and some 40 ms went by since the last
// one it heard: each report it hears keeps the program alive (events, a repaint), which per
// segment would cost more than the build. A Cancel is answered at the next report.
class JobProgress : public JovBasics::JovJobListener
{
public:
    explicit JobProgress(JovBasics::JovJob& job);
    ~JobProgress() override;
    JobProgress(const JobProgress&) = delete;
    JobProgress& operator=(const JobProgress&) = delete;

    bool IsCancelled() const;

    void OnJobInitialize() override;
    void OnJobBegin(const int& count, const std::string& text) override;
    void OnJobProgress(const int& value, const std::string& text) override;
    void OnJobEnd(const int& code, const std::string& text) override;

private:
    JovBasics::JovJob& _job;
    std::unique_ptr<CProgressWnd> _window;
    int _count = 0;
    long long _shownPercent = -1;
    std::string _shownText;
    std::chrono::steady_clock::time_point _shownAt;
};
} // namespace ShapeStates
