/*
 * Writes triangles as ASCII or binary STL into a save file that becomes the result when Close
 * commits it. A write runs Open, then WriteSolidHeader and WriteFacet for each solid, then Close.
 * The text or bytes gather in one buffer that is flushed at about 1 MiB. The open and good flags
 * in Impl carry the state: the first failure clears good, later writes then return false without
 * touching the error, and Close discards the file.
 */
#include <Interchange/STL_Writer_A.h>

#include <Journal/CGlobalLog.h>
#include <SafeSave/SafeSaveFile.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace stllib
{
namespace
{
constexpr std::size_t kHeaderBytes = 80;
constexpr std::size_t kFlushBytes = 1 << 20;

// Shortest text that reads back as the same float: locale-independent and compact.
void AppendNumber(std::string& out, double value)
{
    // The longest result is 15 characters, such as -1.17549435e-38, so 32 are enough. to_chars
    // writes no terminator, hence the append up to result.ptr.
    char text[32];
    const auto result =
        std::to_chars(text, text + sizeof text, static_cast<float>(value), std::chars_format::scientific);
    out.append(text, result.ptr);
}

void AppendFloatLE(std::string& out, double value)
{
    const float f = static_cast<float>(value);
    std::uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    // Shifting puts the low byte first whatever the byte order of the machine: 1.0f has the bits
    // 0x3F800000 and gives 00 00 80 3F.
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((bits >> (8 * i)) & 0xFFu));
}

// Unit normal, from the given one when it has a length, else from the corners' winding.
void UnitNormal(const double vertices[3][3], const double normal[3], double unit[3])
{
    double n[3] = {normal[0], normal[1], normal[2]};
    double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    // The negated comparison also catches NaN, which a plain length <= 0.0 would let through.
    if (!(length > 0.0) || !std::isfinite(length))
    {
        const double a[3] = {vertices[1][0] - vertices[0][0], vertices[1][1] - vertices[0][1],
                             vertices[1][2] - vertices[0][2]};
        const double b[3] = {vertices[2][0] - vertices[0][0], vertices[2][1] - vertices[0][1],
                             vertices[2][2] - vertices[0][2]};
        // Cross product of the two edges from corner 0. Corners (0,0,0), (2,0,0), (0,2,0) give a =
        // (2,0,0), b = (0,2,0) and n = (0,0,4), so the unit normal is (0,0,1). Swapping two
        // corners turns it round.
        n[0] = a[1] * b[2] - a[2] * b[1];
        n[1] = a[2] * b[0] - a[0] * b[2];
        n[2] = a[0] * b[1] - a[1] * b[0];
        length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    }
    // A triangle without area has no length here either and gets the normal 0 0 0 instead of a
    // division by zero.
    for (int i = 0; i < 3; ++i)
        unit[i] = (length > 0.0 && std::isfinite(length)) ? n[i] / length : 0.0;
}

// A solid name stays on its line.
std::string LineSafe(const std::string& name)
{
    std::string out = name;
    // Control characters become underscores, so "a\nb" is written as "a_b". The cast keeps bytes
    // from 0x80 up, as in UTF-8 names, from counting as negative and being replaced.
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20)
            c = '_';
    return out;
}
} // namespace

struct STL_Writer_A::Impl
{
    enuEncoding encoding = ASCII;
    std::string target;
    SafeSave::SafeSaveFile file;
    // Open and good are separate: after a failed write the writer stays open, with good false,
    // until Close or the next Open gives the file up.
    bool open = false;
    bool good = false;
    bool inSolid = false;
    std::string solidName;
    // Solid names joined by spaces for the binary header, which has one place for them all.
    std::string names;
    // Counts over all solids of the file, since binary STL has a single count.
    std::uint32_t facets = 0;
    std::string buffer;
    std::string error;

    bool Fail(const char* operation, const std::string& why)
    {
        good = false;
        error = why;
        Journal::CGlobalLog::writeLog(__FILE__, __LINE__, std::string("stllib::STL_Writer_A::") + operation,
                                      nsCLog::ERROR, "Cannot write " + target + ": " + why);
        return false;
    }

    bool Flush()
    {
        if (!buffer.empty() && !file.Write(buffer))
            return Fail("Flush", file.GetError());
        buffer.clear();
        return true;
    }

    bool Usable(const char* operation)
    {
        // Calling a closed writer is logged as an error, while a call after a failure returns
        // false quietly and so keeps the first reason in error.
        if (!open)
            return Fail(operation, "the writer is not open");
        return good;
    }

    void Discard()
    {
        file.Discard();
        open = false;
    }

    // A writer destroyed or reopened before a successful Close gives up its unfinished file here.
    ~Impl() { Discard(); }
};

STL_Writer_A::STL_Writer_A(enuEncoding encoding) : m_impl(std::make_unique<Impl>()) { m_impl->encoding = encoding; }

STL_Writer_A::~STL_Writer_A() = default;

bool STL_Writer_A::IsOpen() const { return m_impl->open; }

bool STL_Writer_A::IsGood() const { return m_impl->open && m_impl->good; }

std::uint32_t STL_Writer_A::GetFacetCount() const { return m_impl->facets; }

const std::string& STL_Writer_A::GetError() const { return m_impl->error; }

bool STL_Writer_A::Open(const std::string& path)
{
    const enuEncoding encoding = m_impl->encoding;
    // A fresh Impl resets the count, names and error, and destroying the old one discards a write
    // still in progress. The encoding is saved first because it must outlive the old Impl.
    m_impl = std::make_unique<Impl>();
    Impl& w = *m_impl;
    w.encoding = encoding;
    w.target = path;
    w.open = true;
    w.good = true;
    if (path.empty())
        return w.Fail("Open", "no file name");
    if (!w.file.Open(path))
        return w.Fail("Open", w.file.GetError());
    // The extra 1024 bytes hold the facet that crosses the flush limit, so that it does not make
    // the buffer grow.
    w.buffer.reserve(kFlushBytes + 1024);
    // Room for the 80 header bytes and the 4-byte count, whose values are known only at Close.
    if (encoding == BINARY)
        w.buffer.assign(kHeaderBytes + 4, '\0');
    return true;
}

bool STL_Writer_A::WriteSolidHeader(const std::string& name)
{
    Impl& w = *m_impl;
    if (!w.Usable("WriteSolidHeader"))
        return false;
    // A new solid ends the one before it, so callers need not call WriteSolidEnd between two
    // solids.
    if (w.inSolid && !WriteSolidEnd())
        return false;
    w.inSolid = true;
    w.solidName = LineSafe(name);
    if (w.encoding == ASCII)
    {
        w.buffer += "solid ";
        w.buffer += w.solidName;
        w.buffer += '\n';
    }
    else
    {
        if (!w.names.empty())
            w.names += ' ';
        w.names += w.solidName;
    }
    return true;
}

bool STL_Writer_A::WriteFacet(const double vertices[3][3], const double normal[3])
{
    Impl& w = *m_impl;
    if (!w.Usable("WriteFacet"))
        return false;
    // Unlike the other failures this one leaves good set, so the write can go on and still be
    // committed.
    if (!w.inSolid)
    {
        Journal::CGlobalLog::writeLog(__FILE__, __LINE__, "stllib::STL_Writer_A::WriteFacet", nsCLog::ERROR,
                                      "A facet outside a solid is not written");
        return false;
    }
    // The binary count has 32 bits; one more facet would wrap it to 0.
    if (w.facets == UINT32_MAX)
        return w.Fail("WriteFacet", "too many facets");
    double unit[3];
    UnitNormal(vertices, normal, unit);
    std::string& b = w.buffer;
    if (w.encoding == ASCII)
    {
        b += "  facet normal ";
        for (int i = 0; i < 3; ++i)
        {
            AppendNumber(b, unit[i]);
            b += i < 2 ? ' ' : '\n';
        }
        b += "    outer loop\n";
        for (int v = 0; v < 3; ++v)
        {
            b += "      vertex ";
            for (int i = 0; i < 3; ++i)
            {
                AppendNumber(b, vertices[v][i]);
                b += i < 2 ? ' ' : '\n';
            }
        }
        b += "    endloop\n  endfacet\n";
    }
    else
    {
        for (int i = 0; i < 3; ++i)
            AppendFloatLE(b, unit[i]);
        for (int v = 0; v < 3; ++v)
            for (int i = 0; i < 3; ++i)
                AppendFloatLE(b, vertices[v][i]);
        // The attribute field, left at zero, completes the record: 12 floats of 4 bytes and these
        // 2 make 50 bytes.
        b.append(2, '\0');
    }
    ++w.facets;
    return b.size() < kFlushBytes || w.Flush();
}

bool STL_Writer_A::WriteSolidEnd()
{
    Impl& w = *m_impl;
    if (!w.Usable("WriteSolidEnd"))
        return false;
    // Not an error, so Close can call this whether or not a solid is open.
    if (!w.inSolid)
        return true;
    w.inSolid = false;
    if (w.encoding == ASCII)
    {
        w.buffer += "endsolid ";
        w.buffer += w.solidName;
        w.buffer += '\n';
    }
    return true;
}

bool STL_Writer_A::Close()
{
    Impl& w = *m_impl;
    if (!w.open)
        return false;
    // The order matters: the end line must be in the buffer before the flush, and the flush must
    // come before WriteAt fills in the space reserved by Open.
    if (!w.good || !WriteSolidEnd() || !w.Flush())
    {
        w.Discard();
        return false;
    }
    if (w.encoding == BINARY)
    {
        // Not starting with "solid", so that readers do not take the file for ASCII.
        std::string header = "binary STL: " + w.names;
        // Cuts or zero-fills to exactly 80 bytes. The prefix takes 12, which leaves 68 for the
        // names.
        header.resize(kHeaderBytes, '\0');
        char count[4];
        for (int i = 0; i < 4; ++i)
            count[i] = static_cast<char>((w.facets >> (8 * i)) & 0xFFu);
        if (!w.file.WriteAt(0, header.data(), kHeaderBytes) || !w.file.WriteAt(kHeaderBytes, count, 4))
        {
            w.Fail("Close", w.file.GetError());
            w.Discard();
            return false;
        }
    }
    if (!w.file.Commit())
    {
        w.Fail("Close", w.file.GetError());
        w.Discard();
        return false;
    }
    w.open = false;
    return true;
}
} // namespace stllib
