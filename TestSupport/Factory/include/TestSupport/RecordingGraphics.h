#pragma once

#include <JovFactory/JovGraphics.h>

#include <memory>
#include <string>
#include <vector>

namespace TestSupport
{
class RecordingCache;

// A renderer that writes every call it receives as one text line ("SetPen(255,1,0)",
// "DrawSegment2D(0,0,1,1)"), so tests compare exact call sequences. Its caches record the
// calls made between BeginList and EndList instead of logging them, and CallList appends
// them to the log again, preceded by "CallList(<serial>)".
class RecordingGraphics : public JovEntities::JovGraphics
{
public:
    // Shared with the caches, which may outlive the renderer object's own members.
    struct CacheStats
    {
        int created = 0;
        int alive = 0;
    };

    RecordingGraphics();
    ~RecordingGraphics() override;

    const std::vector<std::string>& Calls() const { return _calls; }
    void ClearCalls() { _calls.clear(); }
    // The calls whose text starts with prefix.
    std::vector<std::string> CallsStartingWith(const std::string& prefix) const;
    const CacheStats& Stats() const { return *_stats; }
    // When false, CreateNewCache answers null (a renderer without display caches).
    void SetCachesEnabled(bool enabled) { _cachesEnabled = enabled; }
    int TickCount() const { return _ticks; }

    void OnTimerTick() override;
    void PushTransformation(const Aff_transformation_3& transformation) override;
    void PopTransformation() override;
    void DrawBoundingBox3D(const unsigned long& colour, const Bbox_3& box, const bool& withSizes) override;
    void DrawTrihedron(const double& size, const JovEntities::JovPosition& position) override;
    void DrawTrihedron(const double& size) override;
    void DrawAlignedTrihedron(const double& size, const JovEntities::JovPosition& position) override;
    void DrawSegment3D(const Point_3& a, const Point_3& b) const override;
    void DrawTriangle(const Point_3& p0, const Vector_3& n0, const Point_2& t0, const Point_3& p1, const Vector_3& n1,
                      const Point_2& t1, const Point_3& p2, const Vector_3& n2, const Point_2& t2) const override;
    void DrawTriangle(const Point_3& p0, const Vector_3& n0, const Point_3& p1, const Vector_3& n1, const Point_3& p2,
                      const Vector_3& n2) const override;
    void DrawMesh(const JovBasics::JovMesh3D& mesh, const bool& textured, const bool& reverseNormals) override;
    void DrawSegment2D(const Point_2& a, const Point_2& b) override;
    void DrawArc(const Point_2& centre, const double& radius, const double& startAngle,
                 const double& endAngle) override;
    void DrawTextA(const Point_3& position, const std::string& text) override;
    void DrawTextA(const Point_2& position, const std::string& text, const unsigned int& size) override;
    void DrawMessage(const std::string& text) override;
    void DrawImage(const JovEntities::JovImage* image, const Point_2& corner, const float& width,
                   const float& height) override;
    void SetMaterial(const JovEntities::JovMaterial& material,
                     const JovEntities::JovTextureWrapperBase* texture) override;
    void SetPen(const unsigned long& colour, const float& width, const enuPenStyle& style) override;
    JovEntities::JovCache* CreateNewCache() override;
    void PushName(const int& name) override;
    void PopName() override;
    void StartShadow(const Vector_3& planeNormal, const double& planeOffset, const Vector_3& lightDirection,
                     const unsigned long& colour, const bool& blending) override;
    void EndShadow() override;
    void EnableOffsetFill(const bool& on) override;

private:
    friend class RecordingCache;

    // Logs the call, or records it into the cache that is recording.
    void Record(const std::string& call) const;

    mutable std::vector<std::string> _calls;
    mutable std::vector<std::string>* _pRecording = nullptr;
    std::shared_ptr<CacheStats> _stats;
    bool _cachesEnabled = true;
    int _ticks = 0;
};
} // namespace TestSupport
