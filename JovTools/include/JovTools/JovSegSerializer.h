#pragma once

#include <JovBasics/JovSegSerializerAbstract.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace deslib
{
class DES_Writer;
}

namespace JovTools
{
// Writes typed 2D segments as a native design file holding only a header and segment records,
// so that intermediate geometry can be opened as a drawing. Each segment's codes are
// (pen code, group).
class JovSegSerializer : public JovBasics::JovSegSerializerAbstract
{
public:
    JovSegSerializer();
    explicit JovSegSerializer(const std::string& fileName);
    JovSegSerializer(const JovSegSerializer&) = delete;
    JovSegSerializer& operator=(const JovSegSerializer&) = delete;
    ~JovSegSerializer() override;

    void Open(const std::string& fileName) override;
    // Writes nothing when the two vectors differ in size.
    void Write(const std::vector<Segment_2>& segments, const std::vector<std::pair<char, char>>& codes) override;
    void Write(const Segment_2& segment, const std::pair<char, char>& codes) override;
    void Close() override;

    // The segment's compact form: midpoint, half length and direction in degrees [0, 360).
    static void GetLegacyCoord(const Segment_2& segment, float& x, float& y, float& halfLength, float& direction);

private:
    std::unique_ptr<deslib::DES_Writer> m_writer;
};
} // namespace JovTools
