#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class CDC;
class CEG;
class CSelect;

// The drawing of the eight dimension kinds from their plain values: a complete routine (lines,
// arrows and text on the active output target) and an outline (lines and arrows on the screen
// while the dimension is placed), and the picks of the kinds with more than one segment. Each
// takes its own copy of the text. Coordinates are world millimetres, angles degrees.

// Cuts text: after the first backslash the tolerances (upper, then after a second backslash the
// lower, up to a third), then after the first slash the suffix; text keeps the main text.
void SplitCoteText(std::string& text, std::string& main, std::string& suffix, std::string& lower, std::string& upper);

// The parts centred on (x, y), half a text height above it, never reading downward; a negative
// marker shows only the main text, as a screen label.
void DrawCoteText(CDC* dc, const CEG* engine, float x, float y, float angle, float width, float slant, int32_t marker,
                  const std::string& main, const std::string& value, const std::string& lower, const std::string& upper,
                  const std::string& suffix);

// Distance and cylinder: direction 0 horizontal, 1 vertical, other values aligned.
void DrawCoteDistanceFull(CDC* dc, const CEG* engine, float x, float y, float angle, float radius, float offset,
                          float scale, float upperTolerance, float lowerTolerance, int32_t option1, int32_t option2,
                          int32_t option3, int32_t textMode, int16_t decimals, uint8_t direction,
                          std::string_view text);
void DrawCoteCylindreFull(CDC* dc, const CEG* engine, float x, float y, float angle, float radius, float offset,
                          float scale, float upperTolerance, float lowerTolerance, int32_t option1, int32_t option2,
                          int32_t option3, int32_t textMode, int16_t decimals, uint8_t direction,
                          std::string_view text);
void DrawCoteDistance(CDC* dc, const CEG* engine, float x, float y, float angle, float radius, float offset,
                      float scale, float upperTolerance, float lowerTolerance, int32_t option1, int32_t option2,
                      int32_t option3, int32_t textMode, int16_t decimals, uint8_t direction, std::string_view text);
void DrawCoteCylindre(CDC* dc, const CEG* engine, float x, float y, float angle, float radius, float offset,
                      float scale, float upperTolerance, float lowerTolerance, int32_t option1, int32_t option2,
                      int32_t option3, int32_t textMode, int16_t decimals, uint8_t direction, std::string_view text);

void DrawCoteRayIntFull(CDC* dc, const CEG* engine, float x, float y, float angle, float radius, float scale,
                        float upperTolerance, float lowerTolerance, int32_t option2, int32_t option3, int32_t textMode,
                        int16_t decimals, std::string_view text);
void DrawCoteDiaIntFull(CDC* dc, const CEG* engine, float x, float y, float angle, float radius, float scale,
                        float upperTolerance, float lowerTolerance, int32_t option2, int32_t option3, int32_t textMode,
                        int16_t decimals, std::string_view text);
void DrawCoteRayInt(CDC* dc, const CEG* engine, float x, float y, float angle, float radius, float scale,
                    int32_t option2, int32_t textMode, int16_t decimals, std::string_view text);
void DrawCoteDiaInt(CDC* dc, const CEG* engine, float x, float y, float angle, float radius, float scale,
                    int32_t option2, int32_t textMode, int16_t decimals, std::string_view text);

void DrawCoteRayExtFull(CDC* dc, const CEG* engine, float x, float y, float angle, float radius, float offset,
                        float scale, float upperTolerance, float lowerTolerance, int32_t option2, int32_t option3,
                        int32_t textMode, int16_t decimals, std::string_view text);
void DrawCoteDiaExtFull(CDC* dc, const CEG* engine, float x, float y, float angle, float radius, float offset,
                        float scale, float upperTolerance, float lowerTolerance, int32_t option2, int32_t option3,
                        int32_t textMode, int16_t decimals, std::string_view text);
void DrawCoteAngleFull(CDC* dc, const CEG* engine, float x, float y, float angle, float radius, float offset,
                       float scale, float upperTolerance, float lowerTolerance, int32_t option2, int32_t option3,
                       int32_t textMode, int16_t decimals, std::string_view text);
void DrawCoteRayExt(CDC* dc, const CEG* engine, float x, float y, float angle, float radius, float offset, float scale,
                    int32_t option2, int32_t textMode, int16_t decimals, std::string_view text);
void DrawCoteDiaExt(CDC* dc, const CEG* engine, float x, float y, float angle, float radius, float offset, float scale,
                    int32_t option2, int32_t textMode, int16_t decimals, std::string_view text);
void DrawCoteAngle(CDC* dc, const CEG* engine, float x, float y, float angle, float radius, float offset, float scale,
                   int32_t option2, int32_t textMode, int16_t decimals, std::string_view text);

// The arrow of style 2 (with a shoulder) and of style 1 (a straight arrow).
void DrawCoteFlecheFull(CDC* dc, const CEG* engine, float x, float y, float angle, float radius, float offset,
                        float scale, int32_t option2, int32_t textMode, int16_t decimals, std::string_view text);
void DrawCoteFleche(CDC* dc, const CEG* engine, float x, float y, float angle, float radius, float offset, float scale,
                    int32_t option2, int32_t textMode, int16_t decimals, std::string_view text);
void DrawArrowLineFull(CDC* dc, const CEG* engine, float x, float y, float angle, float radius, float offset,
                       float scale, int32_t option2, int32_t textMode, int16_t decimals, std::string_view text);
void DrawArrowLine(CDC* dc, const CEG* engine, float x, float y, float angle, float radius, float offset, float scale,
                   int32_t option2, int32_t textMode, int16_t decimals, std::string_view text);

// 1 with the distance when sel picks the dimension line (distance, cylinder) or one of the
// kind's pieces, else 0.
int32_t HitTestCoteDistance(CSelect* sel, const CEG* engine, float x, float y, float angle, float radius, float offset,
                            float scale, float upperTolerance, float lowerTolerance, int32_t option1, int32_t option2,
                            int32_t option3, int32_t textMode, int16_t decimals, uint8_t direction,
                            std::string_view text, int32_t* distance);
int32_t HitTestCoteRayExt(CSelect* sel, const CEG* engine, float x, float y, float angle, float radius, float offset,
                          float scale, int32_t option2, int32_t textMode, int16_t decimals, std::string_view text,
                          int32_t* distance);
int32_t HitTestCoteDiaExt(CSelect* sel, const CEG* engine, float x, float y, float angle, float radius, float offset,
                          float scale, int32_t option2, int32_t textMode, int16_t decimals, std::string_view text,
                          int32_t* distance);
int32_t HitTestCoteAngle(CSelect* sel, const CEG* engine, float x, float y, float angle, float radius, float offset,
                         float scale, int32_t option2, int32_t textMode, int16_t decimals, std::string_view text,
                         int32_t* distance);
int32_t HitTestCoteFleche(CSelect* sel, const CEG* engine, float x, float y, float angle, float radius, float offset,
                          float scale, int32_t option2, int32_t textMode, int16_t decimals, std::string_view text,
                          int32_t* distance);
int32_t HitTestArrowLine(CSelect* sel, const CEG* engine, float x, float y, float angle, float radius, float offset,
                         float scale, int32_t option2, int32_t textMode, int16_t decimals, std::string_view text,
                         int32_t* distance);
