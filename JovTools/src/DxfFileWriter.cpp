#include "DxfFileWriter.h"

#include <charconv>
#include <cstring>
#include <stdexcept>

namespace JovTools
{
namespace
{
constexpr std::size_t kFlushBytes = 1 << 20;
}

// dxflib's stream is given no file: every write is ours.
DxfFileWriter::DxfFileWriter(DL_Codes::version version) : DL_WriterA("", version) {}

bool DxfFileWriter::Open(const std::string& target) { return m_file.Open(target); }

bool DxfFileWriter::Commit()
{
    const bool written = m_file.Write(m_buffer);
    m_buffer.clear();
    if (!written)
    {
        m_file.Discard();
        return false;
    }
    return m_file.Commit();
}

void DxfFileWriter::Line(int gc, const char* value, std::size_t size) const
{
    // The group code right-aligned in three columns, then the value on its own line.
    if (gc < 10)
        m_buffer += "  ";
    else if (gc < 100)
        m_buffer += ' ';
    m_buffer += std::to_string(gc);
    m_buffer += '\n';
    m_buffer.append(value, size);
    m_buffer += '\n';
    if (m_buffer.size() >= kFlushBytes)
    {
        // A failed file stays failed; Commit reports it.
        m_file.Write(m_buffer);
        m_buffer.clear();
    }
}

void DxfFileWriter::dxfReal(int gc, double value) const
{
    // Sixteen decimals with the trailing zeros cut, one digit kept after the point.
    char text[400];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 16);
    std::size_t size = static_cast<std::size_t>(result.ptr - text);
    const char* point = static_cast<const char*>(std::memchr(text, '.', size));
    if (point != nullptr)
    {
        const std::size_t keep = static_cast<std::size_t>(point - text) + 2;
        while (size > keep && text[size - 1] == '0')
            --size;
    }
    Line(gc, text, size);
}

void DxfFileWriter::dxfInt(int gc, int value) const
{
    const std::string text = std::to_string(value);
    Line(gc, text.data(), text.size());
}

void DxfFileWriter::dxfHex(int gc, int value) const
{
    char text[16];
    const auto result = std::to_chars(text, text + sizeof text, static_cast<unsigned int>(value), 16);
    for (char* c = text; c != result.ptr; ++c)
        if (*c >= 'a' && *c <= 'f')
            *c = static_cast<char>(*c - 'a' + 'A');
    Line(gc, text, static_cast<std::size_t>(result.ptr - text));
}

void DxfFileWriter::dxfString(int gc, const char* value) const
{
    if (value == nullptr)
        throw std::invalid_argument("DXF group " + std::to_string(gc) + " without a value");
    Line(gc, value, std::strlen(value));
}

void DxfFileWriter::dxfString(int gc, const std::string& value) const { Line(gc, value.data(), value.size()); }
} // namespace JovTools
