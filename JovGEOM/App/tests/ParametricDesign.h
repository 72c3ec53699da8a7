#pragma once

#include <Compound/CBddCote.h>
#include <Database/CBddSeg.h>
#include <Database/CBddTextCartouche.h>
#include <Database/CSuperBase.h>
#include <Output/LineType.h>

// A parametric design in database: a cut line whose length is the parameter L (default 100),
// given by the definition "[L]=Length(100)" and a horizontal dimension "L" on construction lines
// from (0, -20) to (100, -20). The cut line.
inline CBddSeg* AddLengthDesign(CSuperBase& database)
{
    auto* definitions = new CBddTextCartouche();
    definitions->SetLineType(LineTypes::Construction);
    definitions->SetText("[L]=Length(100)");
    database.AddEntity(definitions);
    auto* dimension = new CBddCoteDistance();
    dimension->SetLineType(LineTypes::Construction);
    dimension->SetText("L");
    dimension->SetDirection(0);
    dimension->SetX(50.0f);
    dimension->SetY(-20.0f);
    dimension->SetAngle(0.0f);
    dimension->SetRadius(50.0f);
    database.AddEntity(dimension);
    auto* segment = new CBddSeg();
    segment->SetLineType(LineTypes::Cut);
    segment->SetFromEnds(0.0f, 0.0f, 100.0f, 0.0f);
    database.AddEntity(segment);
    return segment;
}
