#pragma once

#include <Framework/CDC.h>
#include <Framework/CPen.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CBdd;
class CEG;
class CSuperBase;
class QImage;

// What a large drawing paints on the screen, kept in world units so that a frame at another scale
// or place is drawn without asking every entity again. A plain segment (one solid one-pixel line
// and its two end pixels, as the screen draws it) is kept as its ends and its pen; every other
// entity is kept as itself and draws as it always does. Drawn, a segment whose ends fall in one
// pixel is that pixel, a short one is set pixel by pixel into the image, and a long one is drawn
// by the painter as before; a segment whose box misses the area drawn is skipped.
//
// The list holds the entities' states (selection, marks, pens) as they were when it was built: a
// change to the drawing builds it again. A segment is kept plain only where it draws its line
// alone at every scale: a selected or marked one, or one with end marks, controls, bridge gaps, a
// perforation or an arrow beside its line, is kept as itself, since what those paint besides the
// line depends on the scale. A marked segment without an arrow (a whole selection) is kept as its
// ends too: its highlight is made from them with the calls of its own drawing, in the pen and
// colour the context has by then. Screen only: prints and files never draw through it.
class ScreenDrawingList
{
public:
    // The drawings below this count draw entity by entity.
    static constexpr int32_t kMinimumEntities = 10000;

    // Whether the drawing's screen frames go through a list: a 2D view of a drawing with at
    // least kMinimumEntities entities, outside a print, entity numbers not shown.
    static bool Applies(const CSuperBase& base, const CEG& engine);

    // How Build learns what a segment that draws its line alone paints: from its state and pen,
    // or by drawing every one into a recording (the tests' oracle).
    enum class Probes
    {
        WhereNeeded,
        EverySegment
    };
    // Asks every entity, in the order and modes in which the database draws them on the screen.
    void Build(CSuperBase& base, CEG& engine, Probes probes = Probes::WhereNeeded);
    void Clear();
    // Whether the list was built from this drawing and nothing has moved in it since.
    bool IsCurrent(const CSuperBase& base, const CEG& engine) const;

    // The grid, the origin and the entities on dc (a painter's context on image), at the engine's
    // mapping; only what may touch the device area is drawn (dc clipped to it by the caller).
    void Draw(CDC& dc, QImage& image, const CEG& engine, const DeviceRect& area) const;

    // How many entities are kept as plain segments, and as themselves.
    size_t SegmentCount() const { return m_segmentCount; }
    size_t EntityCount() const { return m_entities.size(); }
    // The same items (ends, pens, entities and modes) in the same order.
    bool SameItems(const ScreenDrawingList& other) const;

    // The image's pixels, written straight (as the painter's context writes a pixel), inside an
    // area.
    struct Pixels
    {
        unsigned char* bits;
        ptrdiff_t bytesPerLine;
        DeviceRect area;
    };

private:
    struct Item
    {
        float x1, y1, x2, y2;
        // >= 0: the pen of a plain segment (m_pens); < 0: -1 - the index in m_entities.
        int32_t ref;
        bool operator==(const Item& o) const
        {
            return x1 == o.x1 && y1 == o.y1 && x2 == o.x2 && y2 == o.y2 && ref == o.ref;
        }
    };
    struct Entity
    {
        CBdd* entity;
        int32_t mode;
        // A marked segment whose highlight is its line alone: drawn from the item's ends with the
        // calls its own drawing makes, in the context's pen and colour of the moment.
        bool highlightLine = false;
        bool operator==(const Entity& o) const
        {
            return entity == o.entity && mode == o.mode && highlightLine == o.highlightLine;
        }
    };

    // The segments of [begin, end) that touch the pixels' area, of the lengths asked for: short
    // ones set by hand, long ones by the painter's dc (not needed for Short).
    enum class Lines
    {
        All,
        Short,
        Long
    };
    void DrawSegments(const Item* begin, const Item* end, const CEG& engine, const Pixels& pixels,
                      const uint32_t* colours, CDC* dc, Lines lines) const;

    struct Stamps;
    // The highlighted lines of [begin, end), every one of them an entity item with highlightLine,
    // that may touch the pixels' area.
    void DrawHighlightLines(const Item* begin, const Item* end, CDC& dc, const CEG& engine, const Pixels& pixels,
                            Stamps& stamps) const;

    std::vector<Item> m_items;
    std::vector<Entity> m_entities;
    std::vector<CPen> m_pens;
    size_t m_segmentCount = 0;
    const CSuperBase* m_base = nullptr;
    const CEG* m_engine = nullptr;
    int32_t m_count = -1;
    uint64_t m_places = 0;
    int32_t m_white = -1;
    // The display filters: what they hide changes no place.
    std::string m_filter;
    std::string m_appliedFilter;
};
