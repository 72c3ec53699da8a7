/*
 * Hands out GUID strings through one shared generator, created on first use, that forwards to a
 * replaceable implementation it owns. The built-in implementation draws 128 random bits, fixes the
 * version and variant bits and formats the rest as lowercase hex.
 */
#include <JovBasics/JovGUIDGenerator.h>

#include <cstdint>
#include <mutex>
#include <random>

namespace JovBasics
{
std::unique_ptr<JovGUIDGenerator> JovGUIDGenerator::_pInstance;

std::string JovRandomGUIDGeneratorImpl::GetGUIDString() const
{
    // One engine per thread, seeded from the random device: cheap and never shared unguarded.
    thread_local std::mt19937_64 engine([] {
        std::random_device rd;
        std::seed_seq seq{rd(), rd(), rd(), rd(), rd(), rd(), rd(), rd()};
        return std::mt19937_64(seq);
    }());
    uint64_t hi = engine();
    uint64_t lo = engine();
    hi = (hi & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull; // version 4
    lo = (lo & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull; // RFC 4122 variant
    unsigned char bytes[16];
    for (int i = 0; i < 8; ++i)
    {
        // The highest byte goes first, which puts the version digit at the start of bytes[6] and
        // so at the start of the third group.
        bytes[i] = static_cast<unsigned char>(hi >> (56 - 8 * i));
        bytes[8 + i] = static_cast<unsigned char>(lo >> (56 - 8 * i));
    }
    static const char* hex = "0123456789abcdef";
    std::string s;
    s.reserve(36);
    for (int i = 0; i < 16; ++i)
    {
        // Dashes before bytes 4, 6, 8 and 10 give groups of 8, 4, 4, 4 and 12 digits, 36
        // characters in all.
        if (i == 4 || i == 6 || i == 8 || i == 10)
            s += '-';
        s += hex[bytes[i] >> 4];
        s += hex[bytes[i] & 0xF];
    }
    return s;
}

JovGUIDGenerator::JovGUIDGenerator() : m_impl(new JovRandomGUIDGeneratorImpl) {}

JovGUIDGenerator::~JovGUIDGenerator() { delete m_impl; }

JovGUIDGenerator& JovGUIDGenerator::GetInstance()
{
    if (!_pInstance)
        _pInstance.reset(new JovGUIDGenerator);
    return *_pInstance;
}

void JovGUIDGenerator::SetGeneratorImplementation(JovGUIDGeneratorImpl* impl)
{
    // The generator owns what it holds, so a replaced implementation is deleted here rather than leaked.
    JovGUIDGenerator& g = GetInstance();
    // Setting the implementation already held must not delete it, as it stays in use.
    if (g.m_impl != impl)
        delete g.m_impl;
    g.m_impl = impl;
    g.m_installed = impl != nullptr;
}

std::string JovGUIDGenerator::GetGUIDString()
{
    JovGUIDGenerator& g = GetInstance();
    return g.m_impl ? g.m_impl->GetGUIDString() : std::string();
}

// The default does not come back: GetGUIDString returns an empty string until another
// implementation is set.
void JovGUIDGenerator::Clear()
{
    JovGUIDGenerator& g = GetInstance();
    delete g.m_impl;
    g.m_impl = nullptr;
    g.m_installed = false;
}

bool JovGUIDGenerator::HasInstalledImplementation() { return GetInstance().m_installed; }
} // namespace JovBasics
