#include <Compound/DieBoardOutline.h>

namespace
{
constexpr float kNotchHalfGap = 1.25f;
constexpr float kStrokeOffset = 0.925f; // stroke middle from the notch centre, along the side
constexpr float kStrokeInset = 0.5f;    // stroke middle inside the side
constexpr float kStrokeHalfLength = 0.59634f;
// Below this a side's middle pieces would be negative: the notches would overlap.
constexpr float kShortestNotchedSide = 4.0f * 2.0f * kNotchHalfGap;

struct Side
{
    float startX, startY; // first corner
    int ux, uy;           // along the walk
    float length;
    float direction; // of the straight pieces
    // Of the stroke before and after each notch centre, along the walk. Two of them are kept at
    // the two decimals the die boards were always made with.
    float strokeBefore, strokeAfter;
};

void AddSide(std::vector<DieBoardStroke>& out, const Side& s)
{
    // Inward: the walk turned a quarter counter-clockwise.
    const int nx = -s.uy;
    const int ny = s.ux;
    auto at = [&](float along, float inset, float angle, float halfLength) {
        out.push_back({s.startX + static_cast<float>(s.ux) * along + static_cast<float>(nx) * inset,
                       s.startY + static_cast<float>(s.uy) * along + static_cast<float>(ny) * inset, angle,
                       halfLength});
    };
    if (s.length < kShortestNotchedSide)
    {
        at(s.length / 2.0f, 0.0f, s.direction, s.length / 2.0f);
        return;
    }
    const float q = s.length / 4.0f;
    float from = 0.0f;
    for (int k = 1; k <= 3; ++k)
    {
        const float centre = static_cast<float>(k) * q;
        const float to = centre - kNotchHalfGap;
        at((from + to) / 2.0f, 0.0f, s.direction, (to - from) / 2.0f);
        at(centre - kStrokeOffset, kStrokeInset, s.strokeBefore, kStrokeHalfLength);
        at(centre + kStrokeOffset, kStrokeInset, s.strokeAfter, kStrokeHalfLength);
        from = centre + kNotchHalfGap;
    }
    at((from + s.length) / 2.0f, 0.0f, s.direction, (s.length - from) / 2.0f);
}
} // namespace

std::vector<DieBoardStroke> DieBoardOutline(float a, float b, float w, float h)
{
    const float left = a - w / 2.0f;
    const float right = a + w / 2.0f;
    const float top = b + h;
    std::vector<DieBoardStroke> out;
    out.reserve(40);
    AddSide(out, {left, b, 1, 0, w, 0.0f, 56.976f, 303.02f});
    AddSide(out, {right, b, 0, 1, h, 90.0f, 146.976f, 33.02f});
    AddSide(out, {right, top, -1, 0, w, 180.0f, 236.976f, 123.024f});
    AddSide(out, {left, top, 0, -1, h, 270.0f, 326.976f, 213.024f});
    return out;
}
