#pragma once

#include <cstdint>
#include <string>

class CEG;
class CSuperBase;
class CWnd;

// The text toolbar's commands. Each changes the texts and title-block texts of the current
// selection when it holds any entity (other entities are passed over), else the texts the user
// picks one after the other until the pick is stopped (prompt 198). Each answers 1 when at least
// one text changed, 0 otherwise, and 0 after the trace line for a missing view or engine. The
// view saves the undo step and redraws.

// Underline on, or off.
int32_t GTexteSouligne(CWnd* view, CEG* engine);
// Upright texts slanted by -15, slanted ones upright.
int32_t GTexteItalique(CWnd* view, CEG* engine);
// Weight 400 becomes 700, any other 400.
int32_t GTexteGras(CWnd* view, CEG* engine);
// Height: the engine's imposed dimension when one is set; else 1.1 times the height cut down to
// one decimal, at least 0.1 more than the height was (cut down alone, heights under 1 would stay).
int32_t GTexteAgrandir(CWnd* view, CEG* engine);
// Height: the imposed dimension when one is set; else 0.9 times the height cut down to one
// decimal, never under 0.1.
int32_t GTexteReduire(CWnd* view, CEG* engine);
// Angle: the engine's imposed direction when one is set, else the direction of a vector the user
// enters (prompts 41521 and 41522) for each run; a stopped vector ends the command.
int32_t GTexteOrienter(CWnd* view, CEG* engine);
// Font face: the outline font of that face, or the stroke font when it is empty.
int32_t GTextePolice(CWnd* view, CEG* engine, const std::string& face);
// Label origin 1, 2 or 3. The first text of a run gives the reference point: texts at angle 0
// take its x, texts at 90 or 270 its y; texts at other angles keep their place.
int32_t GTexteLorg1(CWnd* view, CEG* engine);
int32_t GTexteLorg2(CWnd* view, CEG* engine);
int32_t GTexteLorg3(CWnd* view, CEG* engine);
// Each text replaced by the outline entities of its glyphs, added to base; a text that gives no
// outline (the stroke font, an empty text) stays. A missing base is traced as well.
int32_t GTexteContours(CWnd* view, CEG* engine, CSuperBase* base);

// The height of the larger (grow) or smaller text, without an imposed dimension.
float ScaledTextHeight(float height, bool grow);
