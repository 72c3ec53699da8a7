#pragma once

#include <Database/CBdd.h>

#include <cstdint>

// A profile (type code 90): a closed contour made of other entities of the drawing, its members,
// which it holds by associations (each member points back to it). It draws its members as one
// object, is written as one closed polyline to the profile variant of the DXF output, and keeps
// its number (1 for the first profile of a drawing). It adds nothing to the drawing's extents.
class CBddProfil : public CBdd
{
public:
    CBddProfil();
    CBddProfil(int32_t number, float x, float y, float angle, float radius, int32_t hidden,
               const CListAsso& associations, uint8_t layer, LineType lineType, uint8_t group);
    CBddProfil(int32_t number, float x, float y, float angle, float radius, int32_t hidden, const CAsso& association,
               uint8_t layer, LineType lineType, uint8_t group);
    CBddProfil(int32_t number, float x, float y, float angle, float radius, int32_t hidden, uint8_t kind, CBdd* target,
               uint8_t layer, LineType lineType, uint8_t group);
    ~CBddProfil() override;

    int32_t GetProfileNumber() const { return m_number; }
    void SetProfileNumber(int32_t number) { m_number = number; }

    // Modes 6 and 11 to 18 draw and select nothing; 10 selects the profile through its members
    // when the selection asks for profiles; 0 draws only on the DXF profile device (8), as one
    // closed polyline; the other modes draw the members that are neither profiles nor erased.
    // Always 1.
    int32_t Draw(CDC* dc, CEG* engine, int32_t mode, CSelect* selection) override;
    void UpdateExtents(CEG* engine, float box[4]) override;
    CBddProfil* CopyFrom(CBddProfil* other);
    // The common tags, then tag 10 with the profile number.
    int32_t ReadWriteDes(CFile* file, int32_t mode, uint32_t end, PendingAssociations* pending) override;

protected:
    int32_t WriteOwnTags(CFile& file) override;
    bool ReadOwnTag(RecordReader& in, uint8_t tag, PendingAssociations& pending, int32_t& result) override;

private:
    void Initialise(int32_t number, float x, float y, float angle, float radius);

    int32_t m_number = 0;
};
