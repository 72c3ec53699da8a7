#pragma once

#include <Jov3DViews/JovStateDefault3D.h>

#include <JovFactory/JovDimension.h>

#include <JovBasics/JovKernel.h>
#include <JovBasics/eSide.h>

namespace JovEntities
{
class JovSolid;
}

// Measures between two points picked on solids: after the second pick the dimension line
// follows the mouse in the plane of the measured direction (Tab and Backspace change the
// direction), and a double click creates the dimension in the view's assembly.
class JovStateCreateDimension : public JovStateDefaultWPicking3D
{
public:
    static constexpr int kStateId = 32998;
    enum Phase
    {
        PHASE_FIRST_POINT = 0,
        PHASE_SECOND_POINT = 1,
        PHASE_PLACING = 2
    };

    // The colour of the new dimension (0x00BBGGRR).
    explicit JovStateCreateDimension(unsigned long colour = ColourSetting());

    void Initialize(JovTools::JovStateManager* manager) override;
    void SetPhase(JovTools::JovStateManager* manager, int phase);
    void OnPickHybrid(JovTools::JovStateManager* manager, JovEntities::JovEntity* entity, unsigned int name,
                      const JovBasics::JovContactPoint& first, const JovBasics::JovContactPoint& second) override;
    void OnKeyDown(JovTools::JovStateManager* manager, unsigned int key, unsigned int repeat,
                   unsigned int flags) override;
    void OnPlaneIntersect(JovTools::JovStateManager* manager, const Point_3& point) override;
    void OnNoPick(JovTools::JovStateManager* manager, unsigned int x, unsigned int y) override;
    void Draw(JovEntities::JovGraphics* renderer) const override;
    // The new dimension in the assembly view's assembly; nothing in another view.
    void CreateDimension(JovTools::JovStateManager* manager);
    std::string GetStatusText() const override { return _statusMessage; }

    int GetPhase() const { return _phase; }
    JovEntities::JovDimension::enuDimType GetType() const { return _type; }
    const Vector_2& GetOffset() const { return _offset; }
    // The plane the dimension line moves in: across the measured axis, or holding the measured
    // line for a direct dimension.
    static Vector_3 PlaneNormal(JovEntities::JovDimension::enuDimType type, const Point_3& first,
                                const Point_3& second);
    // The settings' dimension colour, red by default.
    static unsigned long ColourSetting();

private:
    const JovEntities::JovFoldingStrategy* Strategy() const;

    JovTools::JovStateManager* _pManager = nullptr;
    int _phase = PHASE_FIRST_POINT;
    JovEntities::JovSolid* _firstSolid = nullptr;
    JovEntities::JovSolid* _secondSolid = nullptr;
    int _firstName = 0;
    int _secondName = 0;
    CGAL::eSide _firstSide = static_cast<CGAL::eSide>(-1);
    CGAL::eSide _secondSide = static_cast<CGAL::eSide>(-1);
    Point_3 _firstPoint = CGAL::ORIGIN;
    Point_3 _secondPoint = CGAL::ORIGIN;
    Point_3 _planeOrigin = CGAL::ORIGIN;
    Vector_2 _offset = Vector_2(0, 0);
    JovEntities::JovDimension::enuDimType _type = JovEntities::JovDimension::DimTypeX;
    unsigned long _colour;
};
