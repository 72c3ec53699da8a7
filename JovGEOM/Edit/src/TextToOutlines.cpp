#include <Edit/TextToOutlines.h>

#include "SegmentBetween.h"

#include <Database/CBddBezier.h>
#include <Database/CBddSeg.h>
#include <Database/CBddText.h>
#include <Database/CBddTextCartouche.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>
#include <Des99Format/Des99Format.h>
#include <Framework/CDC.h>
#include <Framework/QtFont.h>
#include <Database/CBezierCurve.h>
#include <Output/CEG.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPainterPath>
#include <QRawFont>
#include <QString>

#include <cmath>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace
{
// What the outline is asked with, read from either text class: the font (its height still in
// world units) and where the text stands.
struct OutlineRequest
{
    TextFont font;
    std::string text;
    float x = 0.0f;
    float y = 0.0f;
    float angle = 0.0f;
    float height = 0.0f;
};

template <class Text>
OutlineRequest RequestOf(const Text& t)
{
    OutlineRequest r;
    r.font.face = t.GetFontName();
    r.font.weight = t.GetFontWeight();
    r.font.italic = t.GetSlant() != 0.0f ? 1 : 0;
    r.font.underline = t.GetUnderline();
    r.text = t.GetText();
    r.x = t.GetX();
    r.y = t.GetY();
    r.angle = t.GetAngle();
    r.height = t.GetRadius();
    return r;
}

// The turn of the glyph by the text's angle, counter-clockwise, each entry a 16.16 fixed value as
// the font engine takes it (cos, sin, -sin, cos).
struct GlyphTurn
{
    double m11, m12, m21, m22;
};

GlyphTurn TurnOf(float angleDegrees)
{
    const double pi = 4.0 * std::atan(1.0);
    const double a = static_cast<double>(angleDegrees) * pi / 180.0;
    const auto fixed = [](double v) { return std::trunc(v * 65536.0) / 65536.0; };
    return {fixed(std::cos(a)), fixed(std::sin(a)), fixed(-std::sin(a)), fixed(std::cos(a))};
}

// Builds the entities of one outline: points in whole device pixels (y upward) relative to the
// text's reference point, placed in the drawing at the engine's scale.
class OutlineBuilder
{
public:
    OutlineBuilder(const CBdd& like, const CEG& engine, float x, float y, GlyphTurn turn)
        : m_like(like), m_engine(engine), m_x(x), m_y(y), m_turn(turn)
    {
    }

    // A point of the glyph path (pixels, y downward) in the drawing.
    void Place(const QPointF& p, float& x, float& y) const
    {
        const double gx = p.x();
        const double gy = -p.y();
        const double tx = std::floor(m_turn.m11 * gx + m_turn.m21 * gy);
        const double ty = std::floor(m_turn.m12 * gx + m_turn.m22 * gy);
        x = m_x + m_engine.DeviceToWorldLength(static_cast<float>(tx));
        y = m_y + m_engine.DeviceToWorldLength(static_cast<float>(ty));
    }

    void Walk(const QPainterPath& path)
    {
        for (int i = 0; i < path.elementCount(); ++i)
        {
            const QPainterPath::Element& e = path.elementAt(i);
            float x = 0.0f;
            float y = 0.0f;
            Place(e, x, y);
            if (e.isMoveTo())
            {
                EndContour();
                m_startX = m_curX = x;
                m_startY = m_curY = y;
                m_open = true;
            }
            else if (e.isLineTo())
                LineTo(x, y);
            else if (e.isCurveTo() && i + 2 < path.elementCount())
            {
                float x2 = 0.0f;
                float y2 = 0.0f;
                float x3 = 0.0f;
                float y3 = 0.0f;
                Place(path.elementAt(i + 1), x2, y2);
                Place(path.elementAt(i + 2), x3, y3);
                CurveTo(x, y, x2, y2, x3, y3);
                i += 2;
            }
        }
        EndContour();
    }

    std::vector<std::unique_ptr<CBdd>>& Entities() { return m_entities; }

private:
    void LineTo(float x, float y)
    {
        EndChain();
        // Points a pixel apart may fall on one whole pixel: such a piece has no length.
        if (x != m_curX || y != m_curY)
            m_entities.emplace_back(NewSegmentBetween(m_curX, m_curY, x, y, CListAsso(), m_like));
        m_curX = x;
        m_curY = y;
    }

    void CurveTo(float c1x, float c1y, float c2x, float c2y, float x, float y)
    {
        if (x != m_curX || y != m_curY || c1x != m_curX || c1y != m_curY || c2x != x || c2y != y)
            m_chain.AddSegment(m_curX, m_curY, x, y, c1x, c1y, c2x, c2y);
        m_curX = x;
        m_curY = y;
    }

    void EndChain()
    {
        if (m_chain.GetCount() == 0)
            return;
        m_entities.push_back(std::make_unique<CBddBezier>(m_chain, 0, CListAsso(), m_like.GetLayer(),
                                                          m_like.GetLineType(), m_like.GetGroup()));
        m_chain.RemoveAll();
    }

    // The contour ends where it started.
    void EndContour()
    {
        if (!m_open)
            return;
        LineTo(m_startX, m_startY);
        EndChain();
        m_open = false;
    }

    const CBdd& m_like;
    const CEG& m_engine;
    float m_x;
    float m_y;
    GlyphTurn m_turn;
    std::vector<std::unique_ptr<CBdd>> m_entities;
    CBezierCurve m_chain;
    bool m_open = false;
    float m_startX = 0.0f;
    float m_startY = 0.0f;
    float m_curX = 0.0f;
    float m_curY = 0.0f;
};

// Selects a font into the context for the length of a scope.
class ScopedFont
{
public:
    ScopedFont(CDC& dc, const TextFont& font) : m_dc(dc), m_previous(dc.SelectFont(font)) {}
    ~ScopedFont() { m_dc.SelectFont(m_previous); }
    ScopedFont(const ScopedFont&) = delete;
    ScopedFont& operator=(const ScopedFont&) = delete;

private:
    CDC& m_dc;
    TextFont m_previous;
};
} // namespace

bool TextToOutlines(CDC* dc, CEG* engine, CBdd* source, CSuperBase* database)
{
    if (!dc || !engine || !source || !database)
        return false;
    OutlineRequest request;
    if (auto* text = source->GetType() == des99::kTypeText ? dynamic_cast<CBddText*>(source) : nullptr)
        request = RequestOf(*text);
    else if (auto* titleBlock =
                 source->GetType() == des99::kTypeTitleBlockText ? dynamic_cast<CBddTextCartouche*>(source) : nullptr)
        request = RequestOf(*titleBlock);
    else
        return false;

    // A text placed or turned by values that are no numbers would give entities that are none.
    if (!std::isfinite(request.x) || !std::isfinite(request.y) || !std::isfinite(request.angle))
        return false;
    int32_t h = engine->WorldToDeviceLength(request.height);
    if (h < 1)
        h = 1;
    if (request.text.empty() || request.font.face.empty())
        return true;

    TextFont& font = request.font;
    font.height = h;
    const ScopedFont selected(*dc, font);

    // The glyph outlines come from Qt's font engine, which needs the GUI application.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return false;
    QFont qfont = ToQFont(font, QFont());
    qfont.setHintingPreference(QFont::PreferNoHinting);
    const QRawFont raw = QRawFont::fromFont(qfont);
    if (!raw.isValid())
        return false;
    // Only the first character is outlined; the others give nothing.
    const QList<uint> characters =
        QString::fromUtf8(request.text.data(), static_cast<qsizetype>(request.text.size())).toUcs4();
    if (characters.isEmpty())
        return true;
    const char32_t first = static_cast<char32_t>(characters.front());
    const QList<quint32> glyphs = raw.glyphIndexesForString(QString::fromUcs4(&first, 1));
    if (glyphs.isEmpty())
        return false;

    try
    {
        OutlineBuilder builder(*source, *engine, request.x, request.y, TurnOf(request.angle));
        builder.Walk(raw.pathForGlyph(glyphs.front()));
        for (std::unique_ptr<CBdd>& entity : builder.Entities())
        {
            database->AddEntity(entity.get());
            entity.release();
        }
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
    return true;
}
