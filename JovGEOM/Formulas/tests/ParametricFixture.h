/*
 * Builds small drawings in a base that the test owns and makes current, then reads their geometry
 * back as plain floats. The helpers add to the base that drawing points to, and InOwnDrawing
 * switches both that pointer and the current base for one callback. Values prepares the parameter
 * table, so the entities must be added before it is called. The table, the definition entity and
 * the interpreter outlive a single test, so they are reset before and after each one.
 */
#pragma once

// Small parametric drawings built in a base of their own, attached as the current base.
#include <Formulas/ParameterTexts.h>
#include <Formulas/Parametrage.h>

#include <Compound/CBddCote.h>
#include <Database/CBddArc.h>
#include <Database/CBddPoint.h>
#include <Database/CBddSeg.h>
#include <Database/CBddTextCartouche.h>
#include <Database/CSuperBase.h>
#include <Output/LineType.h>
#include <Geometry/MathFunctions.h>
#include <Database/CurrentBase.h>
#include <Compound/EntityWalk.h>
#include <TestSupport/MessageRecorder.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

class ParametricFixture : public ::testing::Test
{
protected:
    ParametricFixture()
    {
        // Detaches whatever base was current before attaching this one.
        GestBddDetachBase();
        GestBddAttachBase(&base);
        Parametrage::DeleteInstance();
        DeleteDefinitionEntity();
        FormulaInterpreter().Reset();
    }
    ~ParametricFixture() override
    {
        // Runs before the members are destroyed, so the table goes and the base is detached while
        // base still exists.
        Parametrage::DeleteInstance();
        DeleteDefinitionEntity();
        FormulaInterpreter().Reset();
        GestBddDetachBase();
    }

    // Takes an entity made with new and returns the same pointer, so the caller can go on setting
    // it; no helper deletes it.
    template <typename Entity>
    Entity* Add(Entity* entity, LineType lineType = LineTypes::Cut)
    {
        entity->SetLineType(lineType);
        drawing->AddEntity(entity);
        return entity;
    }
    // A title-block text on CONSTRUCTION: the definition text ("[...") or the formula text.
    CBddTextCartouche* Definitions(const std::string& text)
    {
        auto* entity = new CBddTextCartouche();
        entity->SetText(text);
        return Add(entity, LineTypes::Construction);
    }
    CBddSeg* Segment(float x1, float y1, float x2, float y2)
    {
        auto* segment = Add(new CBddSeg());
        Place(segment, x1, y1, x2, y2);
        return segment;
    }
    // Segments and dimensions are stored as middle, angle and half length in the radius: (0, 0) to
    // (150, 0) gives x 75, y 0, angle 0 and radius 75. Ends turns this back into end points.
    static void Place(CBdd* entity, float x1, float y1, float x2, float y2)
    {
        float angle = 0.0f, length = 0.0f;
        GetSegmentAngleLength(x1, y1, x2, y2, &angle, &length);
        entity->SetX((x1 + x2) / 2.0f);
        entity->SetY((y1 + y2) / 2.0f);
        entity->SetAngle(angle);
        entity->SetRadius(length / 2.0f);
    }
    // A distance dimension between two points; direction 0 is horizontal.
    CBddCote* Distance(const std::string& formula, float x1, float y1, float x2, float y2, int32_t direction)
    {
        auto* dimension = Add(new CBddCoteDistance(), LineTypes::Construction);
        dimension->SetText(formula);
        // The tests use 1 for vertical and 2 for a slanted dimension, which is measured on the y
        // axis.
        dimension->SetDirection(direction);
        Place(dimension, x1, y1, x2, y2);
        return dimension;
    }
    CBddArc* Arc(float cx, float cy, float radius, float start, float sweep)
    {
        auto* arc = Add(new CBddArc());
        arc->SetX(cx);
        arc->SetY(cy);
        arc->SetRadius(radius);
        // Angles are in degrees: start 180 with sweep 90 is the quarter arc that runs to 270.
        arc->SetAngle(start);
        arc->SetSweepAngle(sweep);
        return arc;
    }
    CBdd* Point(float x, float y)
    {
        auto* point = Add(new CBddPoint());
        point->SetX(x);
        point->SetY(y);
        return point;
    }
    static std::vector<float> Ends(const CBdd* entity)
    {
        float x1, y1, x2, y2;
        SegmentEndsFromMiddle(entity->GetX(), entity->GetY(), entity->GetAngle(), entity->GetRadius(), &x1, &y1, &x2,
                              &y2);
        return {x1, y1, x2, y2};
    }
    // Runs body on a drawing of its own, attached as the current base while it runs.
    void InOwnDrawing(const std::function<void()>& body)
    {
        CSuperBase own;
        drawing = &own;
        GestBddDetachBase();
        GestBddAttachBase(&own);
        body();
        // The table is dropped and base attached again before own goes out of scope, so nothing
        // current refers to a destroyed drawing.
        Parametrage::DeleteInstance();
        GestBddDetachBase();
        GestBddAttachBase(&base);
        drawing = &base;
    }
    // Prepares the table and gives the named parameters their values.
    Parametrage* Values(const std::vector<std::pair<std::string, float>>& values)
    {
        Parametrage* table = Parametrage::GetInstance(&base);
        EXPECT_TRUE(table->Prepare()) << messages.Texts().size();
        // Parameters are numbered from 1 to count. Those not listed keep their values, and a
        // listed name that is not in the table is passed over.
        for (const auto& [name, value] : values)
            for (int32_t i = 1; i <= table->GetTable().count; ++i)
                if (table->GetParameterName(i) == name)
                    table->SetParameterValue(i, value);
        return table;
    }
    // Every value the regeneration may change, of every entity.
    std::vector<std::tuple<float, float, float, float, int32_t>> Snapshot() const
    {
        std::vector<std::tuple<float, float, float, float, int32_t>> values;
        // Walks the current base, which inside InOwnDrawing is the callback's own. The lambda
        // captures nothing, so it hands over its results through the static vector.
        GestBddParcourtToutBase([](CBdd* entity) -> int32_t {
            Snapshots().emplace_back(entity->GetX(), entity->GetY(), entity->GetAngle(), entity->GetRadius(),
                                     entity->IsHidden());
            return 1;
        });
        // The swap also leaves the static vector empty for the next snapshot.
        values.swap(Snapshots());
        return values;
    }
    static std::vector<std::tuple<float, float, float, float, int32_t>>& Snapshots()
    {
        static std::vector<std::tuple<float, float, float, float, int32_t>> values;
        return values;
    }

    CSuperBase base;
    CSuperBase* drawing = &base; // where the helpers add
    TestSupport::MessageRecorder messages;
};
