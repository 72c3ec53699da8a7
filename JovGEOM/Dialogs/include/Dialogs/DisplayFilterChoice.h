#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The ticks of the display filter dialog and their filter text: the plain terms "EFFACEE",
// "COTATION", "SELECTIONNEE", "FICHTECH", "TEXTE", line types 1 to 13 ("PEN="), layers ("NIV="),
// groups ("GRP=") and eleven entity kinds ("Code="), or no filter at all.
struct DisplayFilterChoice
{
    // The type codes of the eleven kinds, in the order of the "Code=" list.
    static constexpr std::array<int32_t, 11> kKindTypes = {2, 1, 5, 8, 67, 18, 90, 49, 16, 69, 1001};

    int32_t erased = 0;
    int32_t dimensions = 0;
    int32_t selected = 0;
    int32_t technicalSheets = 0;
    int32_t texts = 0;
    int32_t noFilter = 0;
    std::array<int32_t, 13> lineTypes{}; // line types 1 to 13
    std::array<int32_t, 11> kinds{};
    std::vector<int32_t> layers; // by layer identifier, 0 to the highest
    std::vector<int32_t> groups; // by group identifier

    // Every tick off, the layer and group tables sized for identifiers below layerCount and
    // groupCount (at least one entry each).
    void Clear(int32_t layerCount, int32_t groupCount);
    // The ticks a filter text stands for (upper-cased and trimmed first; an empty text clears):
    // an entry written without "!" is ticked, one with "!" is not.
    void Parse(const std::string& text, int32_t layerCount, int32_t groupCount);
    // The filter text: " " with no filter, else the ticked terms, then the four lists.
    std::string Build() const;
};
