#pragma once

#include <Framework/CObject.h>
#include <Geometry/BoundedLabel.h>

#include <cstdint>

// Change of frame between the world and the frame of origin o and axes u, v, w (not
// necessarily orthogonal). A degenerate frame (parallel or coplanar axes) converts nothing.
class CChgRepere : public CObject
{
public:
    CChgRepere(const double origin[3], const double u[3], const double v[3], const double w[3],
               const char* label = nullptr);
    ~CChgRepere() override = default;

    // world = origin + local.x u + local.y v + local.z w; 0 when degenerate.
    int32_t ToWorld(const double local[3], double world[3]) const;
    int32_t ToLocal(const double world[3], double local[3]) const;

    // Null when the frame was built without a label.
    const char* GetLabel() const { return m_hasLabel ? m_label.Get() : nullptr; }

private:
    double m_toWorld[16] = {};
    double m_toLocal[16] = {};
    double m_origin[3] = {};
    BoundedLabel m_label;
    bool m_hasLabel = false;
    int32_t m_degenerate = 1;
};
