/*
 * Pairs one display list with the renderer it records from, holding text lines instead of drawing
 * commands so that a test can read them back.
 */
#pragma once

#include <JovFactory/JovCache.h>

#include <memory>
#include <string>
#include <vector>

#include <TestSupport/RecordingGraphics.h>

namespace TestSupport
{
// The cache of a RecordingGraphics: keeps the calls made while it records.
class RecordingCache : public JovEntities::JovCache
{
public:
    RecordingCache(RecordingGraphics* renderer, std::shared_ptr<RecordingGraphics::CacheStats> stats, int serial);
    ~RecordingCache() override;

    void BeginList() override;
    void EndList() override;
    void CallList() override;

    const std::vector<std::string>& Recorded() const { return _recorded; }
    int Serial() const { return _serial; }

private:
    // A raw pointer does not keep the renderer alive, whereas the shared counters below stay valid
    // for as long as this cache holds them.
    RecordingGraphics* _pRenderer;
    std::shared_ptr<RecordingGraphics::CacheStats> _stats;
    int _serial;
    std::vector<std::string> _recorded;
};
} // namespace TestSupport
