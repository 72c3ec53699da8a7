/*
 * Acts as a display list of text: between BeginList and EndList the renderer's calls land in this
 * cache, and CallList replays them through Record after a line with the serial. BeginList drops
 * what was recorded before.
 */
#include <TestSupport/RecordingCache.h>

namespace TestSupport
{
RecordingCache::RecordingCache(RecordingGraphics* renderer, std::shared_ptr<RecordingGraphics::CacheStats> stats,
                               int serial)
    : _pRenderer(renderer), _stats(std::move(stats)), _serial(serial)
{
    ++_stats->alive;
}

RecordingCache::~RecordingCache() { --_stats->alive; }

void RecordingCache::BeginList()
{
    _recorded.clear();
    _pRenderer->_pRecording = &_recorded;
}

void RecordingCache::EndList() { _pRenderer->_pRecording = nullptr; }

void RecordingCache::CallList()
{
    _pRenderer->Record("CallList(" + std::to_string(_serial) + ")");
    for (const std::string& call : _recorded)
        _pRenderer->Record(call);
}
} // namespace TestSupport
