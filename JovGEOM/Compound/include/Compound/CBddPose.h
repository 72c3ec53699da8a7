#pragma once

#include <Database/CBdd.h>

#include <cstdint>

class CCA;

// A pose (type code 16): one placed copy of the entities of its group, by a translation (its x
// and y positions), the base angle and a symmetry mode (0 none, 1 y reversed, 2 x reversed, 3
// both). It has no geometry of its own: drawing, extents, picking and filtering place the model
// entities one at a time. The model is the base database, or the current drawing without one.
// The base x, y and radius are kept and stored but do not place anything.
class CBddPose : public CBdd
{
public:
    CBddPose();
    CBddPose(float x, float y, float angle, float radius, int32_t hidden, const CListAsso& associations, uint8_t layer,
             LineType lineType, uint8_t group, float positionX, float positionY, uint8_t symmetry);
    CBddPose(float x, float y, float angle, float radius, int32_t hidden, const CAsso& association, uint8_t layer,
             LineType lineType, uint8_t group, float positionX, float positionY, uint8_t symmetry);
    CBddPose(float x, float y, float angle, float radius, int32_t hidden, uint8_t kind, CBdd* target, uint8_t layer,
             LineType lineType, uint8_t group, float positionX, float positionY, uint8_t symmetry);
    ~CBddPose() override;

    // Each value is stored unless its lock bit (kLockPoseSymmetry, kLockPoseX, kLockPoseY) is set.
    void SetPlacement(uint8_t symmetry, float positionX, float positionY);
    float GetPositionX() const { return m_positionX; }
    float GetPositionY() const { return m_positionY; }
    uint8_t GetSymmetry() const { return m_symmetry; }
    // Locks do not apply.
    void SetPositionX(const float& x) { m_positionX = x; }
    void SetPositionY(const float& y) { m_positionY = y; }
    void SetBase(CSuperBase* base) { m_base = base; }
    CSuperBase* GetBase() const { return m_base; }

    // Modes 10 to 18 test the placed model and add the pose itself to the selection; the others
    // draw the placed model.
    int32_t Draw(CDC* dc, CEG* engine, int32_t mode, CSelect* selection) override;
    void UpdateExtents(CEG* engine, float box[4]) override;
    // The pose is hidden when no placed copy of its model passes filter; 1 when one passes.
    int32_t ApplyFilter(const CCA& filter);
    // Everything of other but the number and owner; this pose's placement locks apply, then it
    // takes other's lock byte.
    CBddPose* CopyFrom(CBddPose* other);

protected:
    int32_t WriteOwnTags(CFile& file) override;
    bool ReadOwnTag(RecordReader& in, uint8_t tag, PendingAssociations& pending, int32_t& result) override;

private:
    void SetFirstValues(float x, float y, float angle, float radius, float positionX, float positionY,
                        uint8_t symmetry);

    uint8_t m_symmetry = 0;
    float m_positionX = 0.0f;
    float m_positionY = 0.0f;
    CSuperBase* m_base = nullptr; // not owned
};
