/*
 * Converts whole strings between Windows-1252 and UTF-8 through iconv. Both directions cut the
 * text at its first zero byte and pass it to a Converter that each thread keeps for reuse. They
 * differ in the replacement text and in how many bytes are skipped where iconv stops.
 */
#include <TextCodec/Cp1252Codec.h>

#include <iconv.h>

#include <cerrno>
#include <stdexcept>

namespace TextCodec
{
namespace
{
// One conversion descriptor per direction and thread, reset before each text.
class Converter
{
public:
    Converter(const char* to, const char* from) : m_cd(iconv_open(to, from))
    {
        // Throwing here means the destructor never runs, so iconv_close is not given the invalid
        // descriptor; the next call on the thread tries to open it again.
        if (m_cd == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error(std::string("Text conversion from ") + from + " to " + to + " is not available");
    }
    ~Converter() { iconv_close(m_cd); }
    // A copy would close the same descriptor twice.
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts in; at an unconvertible sequence appends replacement and skips skipOf(p) bytes.
    template <class SkipFn>
    std::string Run(const std::string& in, const std::string& replacement, SkipFn skipOf)
    {
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        std::string out;
        char buffer[512];
        char* src = const_cast<char*>(in.data());
        size_t srcLeft = in.size();
        while (srcLeft > 0)
        {
            char* dst = buffer;
            size_t dstLeft = sizeof(buffer);
            size_t r = iconv(m_cd, &src, &srcLeft, &dst, &dstLeft);
            // Appended before the result is checked, because iconv may have converted part of the
            // text before it stopped.
            out.append(buffer, dst - buffer);
            if (r == static_cast<size_t>(-1))
            {
                // Only the buffer is full: src and srcLeft have already moved on, so the next
                // round continues with an empty buffer.
                if (errno == E2BIG)
                    continue;
                // EILSEQ or EINVAL (a sequence cut off at the end).
                out += replacement;
                // skipOf must return from 1 to srcLeft: 0 would loop for ever, and more would wrap
                // srcLeft round.
                size_t n = skipOf(reinterpret_cast<const unsigned char*>(src), srcLeft);
                src += n;
                srcLeft -= n;
                iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
            }
        }
        return out;
    }

private:
    iconv_t m_cd;
};

// Needs left to be at least 1. For E2 82 41 the lead byte announces 3 bytes but 41 is no
// continuation, so 2 are skipped and the "A" survives.
size_t Utf8SequenceLength(const unsigned char* p, size_t left)
{
    size_t n = 1;
    if (p[0] >= 0xC0)
        n = p[0] >= 0xF0 ? 4 : p[0] >= 0xE0 ? 3 : 2;
    // Take only the continuation bytes that are really there.
    size_t i = 1;
    while (i < n && i < left && (p[i] & 0xC0) == 0x80)
        ++i;
    return i;
}
} // namespace

std::string Cp1252Codec::ToUtf8(const std::string& cp1252)
{
    thread_local Converter converter("UTF-8", "WINDOWS-1252");
    const std::string text = cp1252.substr(0, cp1252.find('\0'));
    return converter.Run(text, "\xEF\xBF\xBD", [](const unsigned char*, size_t) { return size_t(1); });
}

std::string Cp1252Codec::FromUtf8(const std::string& utf8)
{
    thread_local Converter converter("WINDOWS-1252", "UTF-8");
    const std::string text = utf8.substr(0, utf8.find('\0'));
    return converter.Run(text, "?", Utf8SequenceLength);
}
} // namespace TextCodec
