#pragma once

#include <JovBasics/JovKernel.h>

#include <string>
#include <utility>
#include <vector>

namespace JovBasics
{
// Where 2D line drawings leave the library. Each segment travels with two codes that the
// implementation interprets (the hidden-line board sends 1 and 0); the file format is the
// implementation's.
class JovSegSerializerAbstract
{
public:
    JovSegSerializerAbstract() = default;
    // The name is for implementations that open at once; the base keeps nothing.
    explicit JovSegSerializerAbstract(const std::string& fileName);
    JovSegSerializerAbstract(const JovSegSerializerAbstract&) = default;
    JovSegSerializerAbstract& operator=(const JovSegSerializerAbstract&) = default;
    virtual ~JovSegSerializerAbstract();

    virtual void Open(const std::string& fileName) = 0;
    // Segment i is written with codes i.
    virtual void Write(const std::vector<Segment_2>& segments, const std::vector<std::pair<char, char>>& codes) = 0;
    virtual void Write(const Segment_2& segment, const std::pair<char, char>& codes) = 0;
    virtual void Close() = 0;
};
} // namespace JovBasics
