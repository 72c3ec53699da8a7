#include "U3DMotion.h"

#include <PDF3D/PDF3DRANodeMovementData.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace U3DMotion
{
namespace
{
typedef std::array<double, 4> Quaternion;
typedef std::array<double, 3> Vector;

// The dynamic contexts of a motion's predicted values: a sign byte and the magnitudes.
enum : uint32_t
{
    TIME_SIGN = 1,
    TIME_DIFF,
    DISPLACEMENT_SIGN,
    DISPLACEMENT_DIFF,
    ROTATION_SIGN,
    ROTATION_DIFF,
    SCALE_SIGN,
    SCALE_DIFF,
};
// Quantisation steps as a fraction of the largest magnitude: a difference of up to twice it
// still fits a U32, and the step lies far below single precision.
const double QUANT_FRACTION = std::ldexp(1.0, -30);

Quaternion Multiply(const Quaternion& a, const Quaternion& b)
{
    return {
        a[0] * b[0] - a[1] * b[1] - a[2] * b[2] - a[3] * b[3], a[0] * b[1] + a[1] * b[0] + a[2] * b[3] - a[3] * b[2],
        a[0] * b[2] - a[1] * b[3] + a[2] * b[0] + a[3] * b[1], a[0] * b[3] + a[1] * b[2] - a[2] * b[1] + a[3] * b[0]};
}

Quaternion Conjugate(const Quaternion& q) { return {q[0], -q[1], -q[2], -q[3]}; }

Vector Rotate(const Quaternion& q, const Vector& v)
{
    const Quaternion r = Multiply(Multiply(q, {0.0, v[0], v[1], v[2]}), Conjugate(q));
    return {r[1], r[2], r[3]};
}

// An axis of length zero, or no angle, is no rotation.
Quaternion FromAxisAngle(const std::array<double, 3>& axis, double radians)
{
    const double length = std::sqrt(axis[0] * axis[0] + axis[1] * axis[1] + axis[2] * axis[2]);
    if (!(length > 0.0) || !std::isfinite(length) || !std::isfinite(radians) || radians == 0.0)
        return {1.0, 0.0, 0.0, 0.0};
    const double s = std::sin(radians / 2.0) / length;
    return {std::cos(radians / 2.0), axis[0] * s, axis[1] * s, axis[2] * s};
}

float Step(double largest) { return static_cast<float>(std::max(largest, 1.0) * QUANT_FRACTION); }

// Values after the first key frame: the difference from the value read before, as a count of
// steps and a sign bit. Returns what a reader makes of it, so that the next prediction starts
// from the value read and errors do not add up.
struct Difference
{
    uint32_t count = 0;
    bool negative = false;
};

double Quantise(double value, double predicted, float step, Difference& out)
{
    const double difference = value - predicted;
    const double steps =
        std::min(std::round(std::fabs(difference) / step), static_cast<double>(std::numeric_limits<uint32_t>::max()));
    out.count = static_cast<uint32_t>(std::isfinite(steps) ? steps : 0.0);
    out.negative = difference < 0.0 && out.count != 0;
    return predicted + (out.negative ? -1.0 : 1.0) * out.count * static_cast<double>(step);
}

// A sign byte (bit i for value i), then the counts.
template <std::size_t N>
void WriteDifferences(U3DBitWriter& bits, uint32_t signContext, uint32_t diffContext,
                      const std::array<Difference, N>& differences)
{
    uint8_t signs = 0;
    for (std::size_t i = 0; i < N; ++i)
        if (differences[i].negative)
            signs |= static_cast<uint8_t>(1u << i);
    bits.WriteCompressedU8(signContext, signs);
    for (const Difference& d : differences)
        bits.WriteCompressedU32(diffContext, d.count);
}
} // namespace

std::vector<Key> KeysOf(const PDF3DRANodeMovementData& movement)
{
    std::vector<Key> keys;
    double time = 0.0;
    for (const PDF3DRAKeyFrame& frame : movement.GetKeyFrames())
    {
        const PDF3DNodeTransform& t = frame.GetTransform();
        Key key{time, t.GetTranslation(), FromAxisAngle(t.GetAxis(), t.GetAngle()), t.GetScale()};
        if (t.HasCenterOfRotation())
        {
            const Vector& c = t.GetCenterOfRotation();
            const Vector turned = Rotate(key.rotation, c);
            for (int i = 0; i < 3; ++i)
                key.displacement[i] += c[i] - turned[i];
        }
        keys.push_back(key);
        time += frame.GetDuration();
    }
    return keys;
}

void WriteMotionResource(U3DBitWriter& bits, const std::string& name, const std::string& track,
                         const std::vector<Key>& keys)
{
    double lastTime = 0.0;
    double largest = 0.0;
    for (const Key& key : keys)
    {
        lastTime = std::max(lastTime, std::fabs(key.time));
        for (double v : key.displacement)
            largest = std::max(largest, std::fabs(v));
        // The scale shares the displacement's step.
        for (double v : key.scale)
            largest = std::max(largest, std::fabs(v));
    }
    const float timeStep = Step(lastTime);
    const float displacementStep = Step(largest);
    const float rotationStep = static_cast<float>(QUANT_FRACTION);
    bits.WriteString(name);
    bits.WriteU32(1); // one track
    bits.WriteF32(timeStep);
    bits.WriteF32(rotationStep);
    bits.WriteString(track);
    bits.WriteU32(static_cast<uint32_t>(keys.size()));
    bits.WriteF32(displacementStep);
    bits.WriteF32(rotationStep);

    // What a reader holds after each key frame, the prediction of the next.
    double time = 0.0;
    Vector displacement{};
    Quaternion rotation{1.0, 0.0, 0.0, 0.0};
    Vector scale{1.0, 1.0, 1.0};
    for (std::size_t k = 0; k < keys.size(); ++k)
    {
        const Key& key = keys[k];
        if (k == 0)
        {
            bits.WriteF32(static_cast<float>(key.time));
            for (double v : key.displacement)
                bits.WriteF32(static_cast<float>(v));
            for (double v : key.rotation)
                bits.WriteF32(static_cast<float>(v));
            for (double v : key.scale)
                bits.WriteF32(static_cast<float>(v));
            time = static_cast<float>(key.time);
            for (int i = 0; i < 3; ++i)
                displacement[i] = static_cast<float>(key.displacement[i]);
            for (int i = 0; i < 4; ++i)
                rotation[i] = static_cast<float>(key.rotation[i]);
            for (int i = 0; i < 3; ++i)
                scale[i] = static_cast<float>(key.scale[i]);
            continue;
        }
        std::array<Difference, 1> timeDifference;
        time = Quantise(key.time, time, timeStep, timeDifference[0]);
        WriteDifferences(bits, TIME_SIGN, TIME_DIFF, timeDifference);

        std::array<Difference, 3> displacementDifferences;
        for (int i = 0; i < 3; ++i)
            displacement[i] =
                Quantise(key.displacement[i], displacement[i], displacementStep, displacementDifferences[i]);
        WriteDifferences(bits, DISPLACEMENT_SIGN, DISPLACEMENT_DIFF, displacementDifferences);

        // The turn from the rotation read before, on the side where its w is not negative; the
        // reader restores w from the unit length.
        Quaternion turn = Multiply(Conjugate(rotation), key.rotation);
        if (turn[0] < 0.0)
            turn = {-turn[0], -turn[1], -turn[2], -turn[3]};
        std::array<Difference, 3> rotationDifferences;
        Quaternion read{0.0, 0.0, 0.0, 0.0};
        for (int i = 0; i < 3; ++i)
            read[i + 1] = Quantise(turn[i + 1], 0.0, rotationStep, rotationDifferences[i]);
        read[0] = std::sqrt(std::max(0.0, 1.0 - read[1] * read[1] - read[2] * read[2] - read[3] * read[3]));
        WriteDifferences(bits, ROTATION_SIGN, ROTATION_DIFF, rotationDifferences);
        rotation = Multiply(rotation, read);

        std::array<Difference, 3> scaleDifferences;
        for (int i = 0; i < 3; ++i)
            scale[i] = Quantise(key.scale[i], scale[i], displacementStep, scaleDifferences[i]);
        WriteDifferences(bits, SCALE_SIGN, SCALE_DIFF, scaleDifferences);
    }
}

void WriteAnimationModifier(U3DBitWriter& bits, const std::string& name, uint32_t chainIndex,
                            const std::vector<std::string>& motions)
{
    bits.WriteString(name);
    bits.WriteU32(chainIndex);
    bits.WriteU32(1);    // a single track: the node's own transform, no skeleton
    bits.WriteF32(1.0f); // time scale
    bits.WriteU32(static_cast<uint32_t>(motions.size()));
    for (const std::string& motion : motions)
    {
        bits.WriteString(motion);
        bits.WriteU32(0);    // played once
        bits.WriteF32(0.0f); // from the start
        bits.WriteF32(1.0f); // at its own pace
    }
    bits.WriteF32(0.0f); // no blending between motions
}
} // namespace U3DMotion
