#pragma once

// The drawing as records to compare entity by entity: what each entity's record in the drawing's
// file keeps, its coordinates to a millionth of the drawing's size.
#include <Database/CBdd.h>
#include <Database/CBddArc.h>
#include <Database/CBddBezier.h>
#include <Database/CBddDib.h>
#include <Database/CBddEllipse.h>
#include <Database/CBddSeg.h>
#include <Database/CBddSurface.h>
#include <Database/CBddText.h>
#include <Database/CBddTextCartouche.h>
#include <Database/CPerfo.h>
#include <Database/CSuperBase.h>
#include <TestSupport/StateRecords.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace AppTest
{
// The drawing's size, for the tolerance of its coordinates: the largest finite extent of its
// entities' places and sizes, at least one unit.
inline double DrawingSize(CSuperBase& drawing)
{
    double low = 0, high = 0;
    bool any = false;
    for (int32_t key = 1; key <= drawing.GetCount(); ++key)
        if (CBdd* entity = drawing.GetEntityAt(key); entity != nullptr && !entity->IsErased())
            for (const double value : {double(entity->GetX()), double(entity->GetY()), double(entity->GetRadius())})
                if (std::isfinite(value) && std::fabs(value) < 1e30)
                {
                    low = any ? std::min(low, value) : value;
                    high = any ? std::max(high, value) : value;
                    any = true;
                }
    return std::max(1.0, high - low);
}

// An angle in [0, 360): the entity's setters bring a negative one there, and an angle set by
// its geometry may not have come through them.
inline double Turned(double degrees)
{
    if (!std::isfinite(degrees))
        return degrees;
    double turned = std::fmod(degrees, 360.0);
    if (turned < 0)
        turned += 360.0;
    return turned > 360.0 - 1e-4 ? turned - 360.0 : turned;
}

// What one entity holds, as its record in the drawing's file keeps it: its class, line type,
// layer, group, locks, perforation, associations and texts exactly, its coordinates and lengths
// to a millionth of the drawing's size, its angles to a millionth of a turn. What the record
// does not keep (the finite flag, which the length gives; the tools' working fields) is left
// out.
inline TestSupport::StateRecord EntityRecord(CBdd& entity, double size)
{
    const double length = 1e-6 * size;
    constexpr double angle = 1e-6 * 360;
    TestSupport::StateRecord record;
    record.Exact("type", entity.GetType())
        .Exact("lt", int(entity.GetLineType()))
        .Exact("layer", int(entity.GetLayer()))
        .Exact("group", int(entity.GetGroup()))
        .Exact("locks", int(entity.GetLocks()));
    if (const CPerfo* perfo = entity.GetPerfo())
        record.Exact("perfo", std::to_string(perfo->GetSkip()) + "/" + std::to_string(perfo->GetCut()));
    // Links to erased entities are kept for an Undo or a restore to find, but not written.
    CListAsso& associations = entity.GetAssoList();
    for (int32_t k = 1; k <= associations.GetCount(); ++k)
        if (const CBdd* target = associations.PeekTargetAt(k); target != nullptr && !target->IsErased())
            record.Exact("asso", std::to_string(associations.GetKindAt(k)) + ":" + std::to_string(target->GetType()));
    record.Number(entity.GetX(), length)
        .Number(entity.GetY(), length)
        .Number(Turned(entity.GetAngle()), angle)
        .Number(entity.GetRadius(), length);
    const auto bridges = [&](const float* table, int32_t pairs) {
        record.Exact("bridges", table ? std::to_string(table[0]) + "/" + std::to_string(pairs) : std::string("none"));
        for (int32_t i = 0; table && i < 2 * pairs; ++i)
            record.Number(table[1 + i], length);
    };
    if (const auto* segment = dynamic_cast<const CBddSeg*>(&entity))
        bridges(segment->GetBridges(), segment->GetBridgeCount());
    else if (const auto* arc = dynamic_cast<const CBddArc*>(&entity))
    {
        record.Number(arc->GetSweepAngle(), angle);
        bridges(arc->GetBridges(), arc->GetBridgeCount());
    }
    else if (const auto* bezier = dynamic_cast<const CBddBezier*>(&entity))
    {
        const CBezierCurve& curve = bezier->GetCurve();
        record.Exact("pieces", curve.GetCount());
        for (int32_t i = 0; i < curve.GetCount(); ++i)
        {
            const CBezier& piece = curve.GetAt(i);
            for (const CJovPoint& point : {piece.GetStart(), piece.GetControl1(), piece.GetControl2(), piece.GetEnd()})
                record.Number(point.GetX(), length).Number(point.GetY(), length);
        }
        bridges(bezier->GetBridges(), bezier->GetBridgeCount());
    }
    else if (const auto* ellipse = dynamic_cast<const CBddEllipse*>(&entity))
        record.Number(ellipse->GetSweepAngle(), angle)
            .Number(Turned(ellipse->GetStartAngle()), angle)
            .Number(ellipse->GetAxisRatio(), 1e-6);
    else if (const auto* image = dynamic_cast<const CBddDib*>(&entity))
        record.Exact("file", image->GetFileName()).Number(image->GetWidth(), length).Number(image->GetHeight(), length);
    else if (const auto* surface = dynamic_cast<const CBddSurface*>(&entity))
        record.Number(surface->GetArea(), length * size);
    const auto text = [&](const auto& t) {
        record.Exact("text", '"' + t.GetText() + '"')
            .Exact("font", t.GetFontName())
            .Exact("origin", int(t.GetOption1()))
            .Exact("weight", t.GetFontWeight())
            .Exact("underline", t.GetUnderline())
            .Number(t.GetSlant(), angle);
    };
    if (const auto* plain = dynamic_cast<const TextEntity<false>*>(&entity))
        text(*plain);
    else if (const auto* titleBlock = dynamic_cast<const TextEntity<true>*>(&entity))
    {
        text(*titleBlock);
        record.Exact("link", titleBlock->GetQuestionLink());
    }
    return record;
}

// Every entity the drawing holds (those erased left out).
inline TestSupport::StateRecords DrawingRecords(CSuperBase& drawing)
{
    const double size = DrawingSize(drawing);
    TestSupport::StateRecords records;
    for (int32_t key = 1; key <= drawing.GetCount(); ++key)
        if (CBdd* entity = drawing.GetEntityAt(key); entity != nullptr && !entity->IsErased())
            records.push_back(EntityRecord(*entity, size));
    return records;
}
} // namespace AppTest
