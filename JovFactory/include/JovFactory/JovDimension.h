#pragma once

#include <JovFactory/JovDimensionPoint.h>
#include <JovFactory/JovEntity3D.h>

#include <JovBasics/JovKernel.h>

#include <string>
#include <vector>

namespace JovEntities
{
class JovSolid;

// A measure drawn in an assembly between two points picked on solids: one coordinate difference
// or the direct distance, drawn beside the points (shifted by a 2D offset across the measured
// axis) with extension lines, arrowheads and a text, at every step or at chosen steps only.
// Created, listed and destroyed by its assembly; depends on both solids it measures.
class JovDimension : public JovEntity3D
{
public:
    enum enuDimType : int
    {
        DimTypeX = 0,
        DimTypeY = 1,
        DimTypeZ = 2,
        DimTypeDirect = 3
    };

    enum enuTextType : int
    {
        TextValue = 0,
        TextName = 1,
        TextValueAndName = 2
    };

    // Registers with both solids. Empty visibility (shown at every step), no decimals, black.
    JovDimension(const unsigned int& id, const unsigned int& assemblyId, JovFactoryBase* factory,
                 const enuDimType& type, const enuTextType& textType, const JovDimensionPoint& pt0,
                 const JovDimensionPoint& pt1, const Vector_2& offset);
    // Leaves the dependents of both solids, so an assembly may destroy it at any time.
    ~JovDimension() override;

    // Dimensions are not cloned: null.
    JovEntity* Clone(JovFactory* target) const override;
    enuCode GetCode() const override;
    // Whatever the flag, leaves the dependents of its solids first.
    void SetDeleted(JovFactoryBase* factory, const bool& deleted) override;
    // Nothing without a strategy or at a step where it is hidden.
    void Draw(JovGraphics* renderer, const JovFoldingStrategy* strategy) const override;

    virtual void SetVisibility(const std::vector<bool>& visibility);
    // Eight fixed points, whatever the dimension; kept for callers that expect them.
    virtual std::vector<Point_3> GetPoints(const unsigned int& index) const;

    const enuDimType& GetType() const { return _type; }
    void SetType(const enuDimType& type) { _type = type; }
    const enuTextType& GetTextType() const { return _textType; }
    void SetTextType(const enuTextType& type) { _textType = type; }
    bool& ShowDecimals() { return _showDecimals; }
    const bool& ShowDecimals() const { return _showDecimals; }
    // 0x00BBGGRR.
    const unsigned long& GetColor() const { return _colour; }
    void SetColor(const unsigned long& colour) { _colour = colour; }
    const Vector_2& GetOffset() const { return _offset; }
    const JovDimensionPoint& GetPt0() const { return _pt0; }
    const JovDimensionPoint& GetPt1() const { return _pt1; }
    const unsigned int& GetAssemblyId() const { return _assemblyId; }
    void SetAssemblyId(const unsigned int& id) { _assemblyId = id; }
    const std::vector<bool>& GetVisibilityVector() const { return _visibility; }

    // One entry per step 0..lastStep, true at step only, or everywhere for step -1. The count
    // lastStep + 1 is taken as a signed int: the last step of an assembly without steps (0 - 1)
    // gives no entry, so the dimension shows at every step.
    void SetStepShown(const int& step, const unsigned int& lastStep);
    // The one step shown, or -1 when none or several are.
    int GetStepShown() const;
    // True for negative steps and steps past the vector.
    bool IsVisibleAtStep(const int& step) const;

    std::string GetText(const Vector_3& measured) const;
    // The length of v in fixed notation, one decimal or none ("123.5", "123").
    static std::string DefaultText(const Vector_3& v, const bool& decimals);
    // The measured part of d for the type.
    static Vector_3 ArrowVector(const Vector_3& d, const enuDimType& type);
    static enuDimType NextType(const enuDimType& type);
    static enuDimType PrevType(const enuDimType& type);
    // The axis along which the two points lie farthest apart (X before Y before Z on ties).
    static enuDimType SuggestedType(const JovFoldingStrategy* strategy, const JovSolid* solid1, const int& faceId1,
                                    const Point_3& point1, const JovSolid* solid2, const int& faceId2,
                                    const Point_3& point2);
    // Draws a dimension that need not exist (the preview while points are picked). An empty text
    // draws the measured length with one decimal; only the dimension line carries the picking
    // name, and none when it is -1.
    static void Draw(JovGraphics* renderer, const JovFoldingStrategy* strategy, const JovSolid* solid1,
                     const int& faceId1, const CGAL::eSide& side1, const Point_3& point1, const JovSolid* solid2,
                     const int& faceId2, const CGAL::eSide& side2, const Point_3& point2, const Vector_2& offset,
                     const enuDimType& type, const unsigned long& colour, const std::string& text, const int& name);

private:
    void Unhook() const;

    enuDimType _type;
    enuTextType _textType;
    JovDimensionPoint _pt0;
    JovDimensionPoint _pt1;
    Vector_2 _offset;
    std::vector<bool> _visibility;
    bool _showDecimals;
    unsigned long _colour;
    unsigned int _assemblyId;
};
} // namespace JovEntities
