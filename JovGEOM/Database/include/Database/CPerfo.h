#pragma once

#include <Framework/CObject.h>

#include <cstdint>

class CFile;

// The pattern of a perforated line: the uncut length between two cuts and the length of each
// cut, in drawing units.
class CPerfo : public CObject
{
public:
    // Where the program's default pattern is kept in the profile, with the values it takes
    // when a key is missing.
    static constexpr const char* ProfileSection = "PERFO";
    static constexpr const char* ProfileSkipKey = "Saut";
    static constexpr const char* ProfileCutKey = "Coupe";
    static constexpr int32_t DefaultSkip = 3;
    static constexpr int32_t DefaultCut = 3;

    explicit CPerfo(int32_t /*ignored*/ = 0) {}
    CPerfo(int32_t skip, int32_t cut) : m_skip(skip), m_cut(cut) {}
    CPerfo(const CPerfo& other) = default;
    CPerfo& operator=(const CPerfo& other) = default;

    int32_t GetSkip() const { return m_skip; }
    int32_t GetCut() const { return m_cut; }
    void SetSkip(int32_t skip) { m_skip = skip; }
    void SetCut(int32_t cut) { m_cut = cut; }

    virtual void CopyFrom(const CPerfo& other);
    // 1 when both lengths are equal, else 0.
    virtual int32_t IsEqual(const CPerfo& other) const;

    // The perforation record (tag 170, 12 bytes). Mode 1 writes it; modes 0 and 2 read it from
    // just after its tag byte, bounded by end (the end of the entity's record; 0: the end of the
    // file). Results: 0, 165 (the record is cut short), 166 (no file).
    int32_t ReadWriteDes(CFile* file, int32_t mode, uint64_t end = 0);

private:
    int32_t m_skip = 0;
    int32_t m_cut = 0;
};

// The program's default pattern, copied into each entity that gets a perforated line type.
// It starts at 0 and 0; the pen-table loader fills it from the profile at start-up.
CPerfo& DefaultPerfo();
