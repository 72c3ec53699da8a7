// Fuzz harness: the stroke font reader takes arbitrary bytes as its text file and must return,
// never crash, hang or write past the font; every glyph keeps at most its point limit and the
// font's name is not touched. The reader takes a path, so each input goes to one private file.

#include <Output/StrokeFontFile.h>

#include "FuzzInput.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = fuzzinput::PrivateWorkFolders() + "/font.jov";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        fuzzinput::Check(static_cast<bool>(out));
    }
    auto font = std::make_unique<StrokeFontRecord>();
    std::memset(font.get(), 0, sizeof *font);
    std::strcpy(font->name, "kept");
    const int32_t result = ReadStrokeFontFile(path, *font);
    fuzzinput::Check(result == 0 || result == 1);
    fuzzinput::Check(std::strcmp(font->name, "kept") == 0);
    for (const StrokeGlyph& glyph : font->glyphs)
        fuzzinput::Check(glyph.count <= StrokeGlyphMaxPoints);
    return 0;
}
