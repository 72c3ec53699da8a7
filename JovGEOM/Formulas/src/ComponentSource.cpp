/*
 * Writes the segments, arcs and dimensions of the current base as component source through a
 * ParamVisitor. GenerateComponentSource makes the C# generator, lets Generate drive it, and turns
 * an exception thrown there into a 0 result with a message. Generate first hands over the
 * formulas, the definitions and the measured dimensions, then has the parameter list built, and
 * then walks the base again for each kind of entity. The generator carries its state from one call
 * to the next, so the steps have to keep their order.
 */
#include <Formulas/Parametrage.h>

#include <Formulas/CParamException.h>
#include <Formulas/ParamVisitor.h>
#include <Formulas/Regeneration.h>

#include <Compound/CBddCote.h>
#include <Database/CBddArc.h>
#include <Output/LineType.h>
#include <Services/StringHelpers.h>
#include <Geometry/MathFunctions.h>

#include "DatabaseWalk.h"

#include <cfloat>
#include <cmath>
#include <exception>

namespace
{
constexpr EntityTypeCode kSegment = 1;
constexpr EntityTypeCode kArc = 5;
constexpr EntityTypeCode kOuterRadiusDimension = 21;
constexpr EntityTypeCode kDistanceDimension = 25;

// The construction dimensions of type that are not erased.
void WalkConstructionDimensions(EntityTypeCode type, const std::function<void(const CBddCote&)>& visit)
{
    WalkCurrentBase([&](CBdd* entity) {
        if (entity->GetType() == type && !entity->IsErased() && entity->GetLineType() == LineTypes::Construction)
            if (const auto* dimension = dynamic_cast<const CBddCote*>(entity))
                visit(*dimension);
        // The answer is true for every entity, so the walk covers the whole base and visit cannot
        // stop it.
        return true;
    });
}

void Ends(const CBdd& entity, float* x1, float* y1, float* x2, float* y2)
{
    // The entity holds its middle, its angle and, in GetRadius, half its length, so the ends have
    // to be worked out.
    SegmentEndsFromMiddle(entity.GetX(), entity.GetY(), entity.GetAngle(), entity.GetRadius(), x1, y1, x2, y2);
}

void Generate(JovParamGenerator::ParamVisitor& generator, const std::string& formulaText,
              const std::string& definitionText, const std::vector<std::string>& names)
{
    generator.SetFormulaText(formulaText);
    generator.SetDeclarationText(definitionText);
    WalkCurrentBase([&](CBdd* entity) {
        const EntityTypeCode type = entity->GetType();
        if ((type != kDistanceDimension && type != kOuterRadiusDimension) || entity->IsErased() ||
            entity->GetLineType() != LineTypes::Construction)
            return true;
        const auto* dimension = dynamic_cast<const CBddCote*>(entity);
        // A dimension with blank text has no formula to offer, so this walk passes over it.
        if (!dimension || strings::IsEmptyOrOnly(dimension->GetText(), strings::kSpacesTabsAndLineEnds))
            return true;
        if (type == kOuterRadiusDimension)
        {
            generator.AddRadius(dimension->GetText(), dimension->GetRadius());
            return true;
        }
        float x1, y1, x2, y2;
        Ends(*dimension, &x1, &y1, &x2, &y2);
        // Direction 0 measures along X and hands over the two x values; any other direction is
        // taken as a Y measure.
        if (dimension->GetDirection() == 0)
            generator.AddXDimension(dimension->GetText(), x1, x2);
        else
            generator.AddYDimension(dimension->GetText(), y1, y2);
        return true;
    });
    WalkConstructionDimensions(kOuterRadiusDimension, [&](const CBddCote& dimension) {
        generator.AddRadius(dimension.GetText(), dimension.GetRadius());
    });
    // Has to follow the walks above, so that the generator already knows the measured dimensions
    // when it builds the list.
    generator.BuildParameterList(names);

    generator.WriteParameterStack();
    generator.WriteEntitiesHeader();
    generator.WriteSegmentVariables();
    WalkCurrentBase([&](CBdd* entity) {
        const float half = entity->GetRadius();
        const float angle = entity->GetAngle();
        // Written as not greater than 0 so that a NaN is left out along with zero and negative
        // lengths. Half lengths above 1e10 and the two extreme float values as angle are left out
        // before any end is computed from them.
        if (entity->GetType() != kSegment || entity->IsErased() || !(half > 0.0f) || half > 1e10f || angle == FLT_MAX ||
            angle == FLT_MIN)
            return true;
        float x1, y1, x2, y2;
        Ends(*entity, &x1, &y1, &x2, &y2);
        generator.EmitSegment(*entity, x1, y1, x2, y2);
        return true;
    });
    generator.WriteArcVariables();
    WalkCurrentBase([&](CBdd* entity) {
        auto* arc = entity->GetType() == kArc && !entity->IsErased() ? dynamic_cast<CBddArc*>(entity) : nullptr;
        if (!arc)
            return true;
        const float sweep = arc->GetSweepAngle();
        // The sweep is signed. Its size alone picks the shape below, while the signed value goes
        // to the generator.
        const float width = std::fabs(sweep);
        float xs, ys, xe, ye;
        ArcEndPoints(arc->GetX(), arc->GetY(), arc->GetAngle(), arc->GetRadius(), sweep, &xs, &ys, &xe, &ye);
        const float toStart = Distance2D(arc->GetX(), arc->GetY(), xs, ys);
        CBdd* tangents[2] = {nullptr, nullptr};
        // A sweep of 360 goes out as an arc with its stored radius. A sweep of -90 has width 90
        // and becomes a round tool if exactly two tangent segments are found, else a plain arc. A
        // sweep of 180 becomes a half circle. The tangents are read only when the search answers
        // 2.
        if (width >= 359.0f)
            generator.EmitArc(*arc, arc->GetX(), arc->GetY(), arc->GetRadius(), arc->GetAngle(), sweep);
        else if (width < 175.0f && FindArcTangentSegments(*arc, xs, ys, xe, ye, tangents) == 2)
            generator.EmitRoundTool(*arc, *tangents[0], *tangents[1], arc->GetRadius());
        else if (width > 179.0f && width < 181.0f)
            generator.EmitHalfCircle(*arc, xs, ys, xe, ye, arc->GetAngle(), sweep);
        else
            generator.EmitArc(*arc, arc->GetX(), arc->GetY(), toStart, arc->GetAngle(), sweep);
        return true;
    });
    generator.WriteCotationVariables();
    WalkCurrentBase([&](CBdd* entity) {
        const auto* dimension = entity->GetType() == kDistanceDimension && !entity->IsErased()
                                    ? dynamic_cast<const CBddCote*>(entity)
                                    : nullptr;
        if (!dimension)
            return true;
        float x1, y1, x2, y2;
        Ends(*dimension, &x1, &y1, &x2, &y2);
        float offset = dimension->GetOffset();
        // Keeps the offset away from zero: 0.02 and -0.05 both become 0.1, while -0.5 stays as it
        // is.
        if (offset > -0.1f && offset < 0.1f)
            offset = 0.1f;
        generator.EmitCotation(*dimension, x1, y1, x2, y2, offset, dimension->GetDirection());
        return true;
    });
    generator.WriteFooter();
}
} // namespace

int32_t Parametrage::GenerateComponentSource(const std::string& path, const std::vector<std::string>& names,
                                             std::string* error) const
{
    JovParamGenerator::ParamVisitorCSharp generator(path);
    try
    {
        Generate(generator, GetFormulaText(), GetDefinitionText(), names);
    }
    catch (const CParamException& refusal)
    {
        // The caller may pass no error string; the 0 result is then the only sign of failure.
        if (error)
            *error = refusal.GetMessage();
        return 0;
    }
    catch (const std::exception& failure)
    {
        if (error)
            *error = failure.what();
        return 0;
    }
    // Reached only when Generate threw nothing; Close then decides the result.
    return generator.Close(error) ? 1 : 0;
}
