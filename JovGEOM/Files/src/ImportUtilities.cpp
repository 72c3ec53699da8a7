/*
 * Helpers for drawing import: they turn a layer mask into a number, load the program-wide profile
 * table from a companion file, and give plain texts their font. FicV8ReadProfileTable reads the
 * file and leaves decoding to ReadProfileTableBytes, which marks the table empty before it checks
 * the bytes. NormaliseTextFonts works on the current base, so the entities must already be there.
 */
#include <Files/ImportUtilities.h>
#include <Files/V8Drawing.h>

#include <Database/CBdd.h>
#include <Database/CSuperBase.h>
#include <Database/CBddText.h>
#include <Database/CurrentBase.h>
#include <Services/TraceLog.h>

#include <fstream>
#include <iterator>

namespace
{
constexpr EntityTypeCode kPlainTextType = 34;
constexpr int32_t kLayerBits = 15;
} // namespace

// The mask is replaced by its answer: 12 has bits 2 and 3 set and becomes 3. Bits from 15 up are
// not looked at, and a mask with none below gives 1.
void LowestSetBitNumber(int32_t& mask)
{
    for (int32_t bit = 0; bit < kLayerBits; ++bit)
        if (mask & (1 << bit))
        {
            mask = bit + 1;
            return;
        }
    mask = 1;
}

ProfileTable& GetProfileTable()
{
    static ProfileTable table{};
    return table;
}

int32_t ReadProfileTableBytes(std::string_view bytes, ProfileTable& table)
{
    // A refusal further down returns with this 0 in place, so values left by an earlier file no
    // longer count.
    table[0] = 0;
    auto int16At = [&](std::size_t offset) {
        // Through uint8_t, since a signed char would spread its sign over the other half: FE FF
        // must give -2.
        const auto lo = static_cast<uint8_t>(bytes[offset]);
        const auto hi = static_cast<uint8_t>(bytes[offset + 1]);
        return static_cast<int16_t>(static_cast<uint16_t>(lo | (hi << 8)));
    };
    if (bytes.size() < 2)
        return 0;
    const int16_t count = int16At(0);
    // The table holds 5999 values after its count; a file claiming more, or fewer than it has,
    // is damaged and taken as no profiles at all.
    if (count < 0 || count > kProfileTableSize - 1 || bytes.size() < 2 + 2 * static_cast<std::size_t>(count))
        return 0;
    for (int16_t i = 0; i < count; ++i)
        table[1 + i] = int16At(2 + 2 * static_cast<std::size_t>(i));
    table[0] = count;
    return 1;
}

int32_t FicV8ReadProfileTable(std::string& path)
{
    ProfileTable& table = GetProfileTable();
    table[0] = 0;
    path = V8CompanionPath(path, "PRF");
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return 0;
    // The count allows 6000 int16 at most: never read beyond that.
    std::string bytes(2 * kProfileTableSize + 1, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A file shorter than the buffer ends the read early; gcount tells how much really came.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (!ReadProfileTableBytes(bytes, table))
    {
        TraceLog("Table des profils refusee : " + path);
        return 0;
    }
    return 1;
}

void NormaliseTextFonts(const std::string& defaultFace)
{
    CSuperBase* base = BddSupprGetBase();
    const int32_t count = base->GetCount();
    for (int32_t key = 1; key <= count; ++key)
    {
        CBdd* entity = base->GetEntityAt(key);
        if (!entity || entity->GetType() != kPlainTextType)
            continue;
        auto* text = dynamic_cast<CBddText*>(entity);
        if (!text)
            continue;
        const std::string& value = text->GetText();
        if (value.compare(0, 2, "\\f") != 0)
        {
            text->SetFontName(defaultFace);
            continue;
        }
        const std::size_t bar = value.find('|');
        if (bar == std::string::npos)
        {
            text->SetFontName(defaultFace);
            continue;
        }
        // "\fArial|b0;Hello" gives the font Arial and the text Hello; without a semicolon the text
        // keeps its prefix.
        text->SetFontName(value.substr(2, bar - 2));
        const std::size_t semicolon = value.find(';');
        if (semicolon != std::string::npos)
            text->SetText(value.substr(semicolon + 1));
    }
}
