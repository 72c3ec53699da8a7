#pragma once

#include <Database/CBezier.h>
#include <Database/CBezierCurve.h>
#include <Database/CBezierConfig.h>

#include <cstdint>
#include <cstring>

// The process's Bezier settings hold definition for the life of this object, and their first
// values again afterwards.
class ScopedDefinition
{
public:
    explicit ScopedDefinition(int32_t definition)
    {
        GetBezierConfig() = CBezierConfig();
        GetBezierConfig().Definition = definition;
    }
    ~ScopedDefinition() { GetBezierConfig() = CBezierConfig(); }
    ScopedDefinition(const ScopedDefinition&) = delete;
    ScopedDefinition& operator=(const ScopedDefinition&) = delete;

    void Set(int32_t definition) { GetBezierConfig().Definition = definition; }
};

// Bit for bit: "equal within the epsilon" would hide a rounding.
inline bool SameBits(const CJovPoint& a, const CJovPoint& b)
{
    return std::memcmp(&a.GetX(), &b.GetX(), sizeof(float)) == 0 &&
           std::memcmp(&a.GetY(), &b.GetY(), sizeof(float)) == 0;
}

inline bool SameBits(const CBezier& a, const CBezier& b)
{
    return SameBits(a.GetStart(), b.GetStart()) && SameBits(a.GetEnd(), b.GetEnd()) &&
           SameBits(a.GetControl1(), b.GetControl1()) && SameBits(a.GetControl2(), b.GetControl2());
}

inline bool SameBits(const CBezierCurve& a, const CBezierCurve& b)
{
    if (a.GetCount() != b.GetCount())
        return false;
    for (int32_t i = 0; i < a.GetCount(); ++i)
        if (!SameBits(a.GetAt(i), b.GetAt(i)))
            return false;
    return true;
}

// Three segments meeting at shared nodes: an S, a hook and a straight piece with its handles at
// the thirds.
inline CBezierCurve ThreeSegmentChain()
{
    CBezierCurve chain;
    chain.AddSegment(0.0f, 0.0f, 30.0f, 10.0f, 5.0f, 20.0f, 25.0f, -10.0f);
    chain.AddSegment(30.0f, 10.0f, 50.0f, 40.0f, 35.0f, 30.0f, 60.0f, 25.0f);
    chain.AddSegment(50.0f, 40.0f, 20.0f, 55.0f, 40.0f, 45.0f, 30.0f, 50.0f);
    return chain;
}
