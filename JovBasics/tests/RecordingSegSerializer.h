#pragma once

#include <JovBasics/JovSegSerializerAbstract.h>

#include <string>
#include <utility>
#include <vector>

namespace JovBasicsTest
{
// A segment writer that records what it is given, standing in for a file writer.
class RecordingSegSerializer : public JovBasics::JovSegSerializerAbstract
{
public:
    using JovSegSerializerAbstract::Write;
    // "open NAME;", "seg C1,C2;" and "close;" in call order.
    std::string log;
    std::vector<Segment_2> segments;

    void Open(const std::string& fileName) override { log += "open " + fileName + ";"; }
    void Write(const std::vector<Segment_2>& list, const std::vector<std::pair<char, char>>& codes) override
    {
        for (size_t i = 0; i < list.size() && i < codes.size(); ++i)
            Write(list[i], codes[i]);
    }
    void Write(const Segment_2& segment, const std::pair<char, char>& codes) override
    {
        segments.push_back(segment);
        log += "seg " + std::to_string(codes.first) + "," + std::to_string(codes.second) + ";";
    }
    void Close() override { log += "close;"; }
};
} // namespace JovBasicsTest
