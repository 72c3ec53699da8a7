#include "FBX_BinaryRecords.h"

#include <cstdint>
#include <cstring>
#include <limits>

namespace FBX
{
namespace
{
constexpr std::size_t kHeaderSize = 27;
constexpr char kMagic[] = "Kaydara FBX Binary  ";
constexpr std::uint32_t kVersion = 7400;
constexpr std::size_t kNullRecord = 13;
// Nesting deeper than this is no scene of ours: refused instead of recursing without end.
constexpr int kMaxDepth = 64;

std::uint64_t ReadLE(const std::string& data, std::size_t at, std::size_t bytes)
{
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < bytes; ++i)
        value |= static_cast<std::uint64_t>(static_cast<unsigned char>(data[at + i])) << (8 * i);
    return value;
}

void AppendLE32(std::string& out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
}

void PutLE32(std::string& out, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFFu);
}

class Rewriter
{
public:
    Rewriter(const std::string& input, std::string& output, bool wide)
        : m_in(input), m_out(output), m_wide(wide), m_head(wide ? 25 : 13)
    {
    }

    // The records from at up to end (or up to a null record), each written in the new form.
    // at is left behind the null record when there is one, else at end.
    bool Records(std::size_t& at, std::size_t end, int depth, bool& any)
    {
        any = false;
        while (at < end)
        {
            if (end - at < m_head)
                return Fail("a record header runs past its parent at byte " + std::to_string(at));
            const std::uint64_t recordEnd = ReadLE(m_in, at, m_wide ? 8 : 4);
            if (recordEnd == 0)
            {
                // The null record: only zero bytes closing the list.
                for (std::size_t i = 0; i < m_head; ++i)
                    if (m_in[at + i] != '\0')
                        return Fail("a broken null record at byte " + std::to_string(at));
                at += m_head;
                return true;
            }
            if (!Record(at, end, depth))
                return false;
            any = true;
        }
        return true;
    }

    bool Fail(const std::string& why)
    {
        m_error = why;
        return false;
    }

    const std::string& Error() const { return m_error; }

private:
    bool Record(std::size_t& at, std::size_t parentEnd, int depth)
    {
        if (depth > kMaxDepth)
            return Fail("records nest deeper than " + std::to_string(kMaxDepth));
        const std::size_t w = m_wide ? 8 : 4;
        const std::uint64_t end = ReadLE(m_in, at, w);
        const std::uint64_t count = ReadLE(m_in, at + w, w);
        const std::uint64_t length = ReadLE(m_in, at + 2 * w, w);
        const std::size_t nameLength = static_cast<unsigned char>(m_in[at + 3 * w]);
        const std::size_t nameAt = at + m_head;
        if (end <= at || end > parentEnd || nameLength > end - nameAt || length > end - nameAt - nameLength)
            return Fail("the record at byte " + std::to_string(at) + " ends outside its parent");
        if (count > std::numeric_limits<std::uint32_t>::max() || length > std::numeric_limits<std::uint32_t>::max())
            return Fail("the record at byte " + std::to_string(at) + " has too many properties");
        const std::string name = m_in.substr(nameAt, nameLength);
        const std::size_t propsAt = nameAt + nameLength;

        const std::size_t start = m_out.size();
        AppendLE32(m_out, 0); // end offset, set below
        AppendLE32(m_out, static_cast<std::uint32_t>(count));
        AppendLE32(m_out, static_cast<std::uint32_t>(length));
        m_out.push_back(static_cast<char>(nameLength));
        m_out.append(name);
        const std::size_t propsOut = m_out.size();
        m_out.append(m_in, propsAt, static_cast<std::size_t>(length));
        // The version the header extension names must be the file's.
        if (name == "FBXVersion" && count == 1 && length == 5 && m_in[propsAt] == 'I')
            PutLE32(m_out, propsOut + 1, kVersion);

        std::size_t child = propsAt + static_cast<std::size_t>(length);
        bool nested = false;
        if (!Records(child, static_cast<std::size_t>(end), depth + 1, nested))
            return false;
        // Readers find the end of a nested list, and of a record without properties, by it.
        if (nested || count == 0)
            m_out.append(kNullRecord, '\0');
        if (m_out.size() > std::numeric_limits<std::uint32_t>::max())
            return Fail("the file is too large for 32-bit record offsets");
        PutLE32(m_out, start, static_cast<std::uint32_t>(m_out.size()));
        at = static_cast<std::size_t>(end);
        return true;
    }

    const std::string& m_in;
    std::string& m_out;
    const bool m_wide;
    const std::size_t m_head;
    std::string m_error;
};

void AppendFooter(std::string& out)
{
    // The footer of a 7.x binary file: an identifier block, zero padding to a 16-byte
    // boundary, the version, 120 zero bytes and the closing magic block.
    static const unsigned char id[16] = {0xfa, 0xbc, 0xab, 0x09, 0xd0, 0xc8, 0xd4, 0x66,
                                         0xb1, 0x76, 0xfb, 0x83, 0x1c, 0xf7, 0x26, 0x7e};
    static const unsigned char magic[16] = {0xf8, 0x5a, 0x8c, 0x6a, 0xde, 0xf5, 0xd9, 0x7e,
                                            0xec, 0xe9, 0x0c, 0xe3, 0x75, 0x8f, 0x29, 0x0b};
    out.append(reinterpret_cast<const char*>(id), sizeof id);
    out.append(4, '\0');
    const std::size_t padding = (16 - out.size() % 16) % 16;
    out.append(padding == 0 ? 16 : padding, '\0');
    AppendLE32(out, kVersion);
    out.append(120, '\0');
    out.append(reinterpret_cast<const char*>(magic), sizeof magic);
}
} // namespace

bool RewriteAsVersion7400(const std::string& input, std::string& output, std::string& error)
{
    if (input.size() < kHeaderSize || std::memcmp(input.data(), kMagic, sizeof kMagic - 1) != 0 || input[20] != '\0' ||
        input[21] != '\x1a' || input[22] != '\0')
    {
        error = "the writer's file is no binary FBX file";
        return false;
    }
    const std::uint64_t version = ReadLE(input, 23, 4);
    if (version < 7000 || version >= 8000)
    {
        error = "the writer's file has version " + std::to_string(version) + ", not 7.x";
        return false;
    }
    std::string out(input, 0, 23);
    AppendLE32(out, kVersion);
    Rewriter rewriter(input, out, version >= 7500);
    std::size_t at = kHeaderSize;
    bool any = false;
    // The top level runs to its null record; what follows it is the old footer, replaced.
    if (!rewriter.Records(at, input.size(), 0, any))
    {
        error = "the writer's file is damaged: " + rewriter.Error();
        return false;
    }
    out.append(kNullRecord, '\0');
    AppendFooter(out);
    output = std::move(out);
    return true;
}
} // namespace FBX
