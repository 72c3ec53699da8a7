#pragma once

#include <JovBasics/JovKernel.h>
#include <JovFactory/JovEntity.h>

#include <utility>
#include <vector>

namespace JovEntities
{
class JovGraphics;
class JovGroup;
class JovPen;

// A drawing entity of the flat design: pen, group, layer, lock byte, and a cached polyline
// and box rebuilt lazily after a modification.
class JovEntity2D : public JovEntity
{
public:
    // Kinds of snap point.
    enum PtType : int
    {
        END_POINT = 0,
        MIDDLE_POINT = 1,
        CENTER_POINT = 2,
        CONTROL_POINT = 4
    };
    typedef std::vector<std::pair<std::pair<PtType, const JovEntity*>, Point_2>> SpecialPoints;

    JovEntity2D(const unsigned int& id, JovPen* pen, const JovGroup* group, JovFactoryBase* factory);
    JovEntity2D& operator=(const JovEntity2D& other) = default;

    JovEntity* Clone(JovFactory* target) const override;
    bool Is2D() const override;
    bool Is3D() const override;
    bool IsType() const override;
    bool IsNamed() const override;

    virtual void Draw(JovGraphics* renderer) const = 0;
    virtual SpecialPoints GetSpecialPoints() const = 0;

    const Bbox_2& Bbox() const;
    const std::vector<Point_2>& GetPoints() const;
    const JovPen* GetPen() const { return _pPen; }
    void SetPen(const JovPen* pen) { _pPen = pen; }
    const JovGroup* GetGroup() const { return _pGroup; }
    void SetGroup(const JovGroup* group) { _pGroup = group; }
    const unsigned char& GetLock() const { return _lock; }
    void SetLock(const unsigned char& lock) { _lock = lock; }
    void SetLayer(const JovLayer* layer) { _pLayer = layer; }

protected:
    virtual void InitBbox() const;
    virtual void ExtendBbox(const Point_2& point) const;

    mutable Bbox_2 _bbox;
    mutable std::vector<Point_2> _points;
    const JovPen* _pPen;
    const JovGroup* _pGroup;
    unsigned char _lock;
};
} // namespace JovEntities
