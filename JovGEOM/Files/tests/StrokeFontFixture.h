#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

// Writes stroke-font text files for the tests: glyph k is, unless replaced, a move to (0, 0) and
// a stroke to (k % 20, 10).
namespace StrokeFontFixture
{
struct Point
{
    int32_t x;
    int32_t y;
    char code;
};

inline std::vector<Point> DefaultGlyph(int32_t k) { return {{0, 0, '1'}, {k % 20, 10, '2'}}; }

// A glyph of n points: a move, then strokes to (i, -i).
inline std::vector<Point> LongGlyph(int32_t n)
{
    std::vector<Point> points;
    for (int32_t i = 0; i < n; ++i)
        points.push_back({i, -i, i == 0 ? '1' : '2'});
    return points;
}

inline std::string Text(int32_t glyphs, const std::map<int32_t, std::vector<Point>>& replaced = {},
                        const char* lineEnd = "\n")
{
    std::string text;
    for (int32_t k = 0; k < glyphs; ++k)
    {
        const auto found = replaced.find(k);
        const std::vector<Point> points = found != replaced.end() ? found->second : DefaultGlyph(k);
        text += std::to_string(k) + " " + std::to_string(points.size()) + lineEnd;
        for (const Point& p : points)
            text += std::to_string(p.x) + " " + std::to_string(p.y) + " " + p.code + lineEnd;
    }
    return text;
}

inline std::filesystem::path Write(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
    return path;
}
} // namespace StrokeFontFixture
