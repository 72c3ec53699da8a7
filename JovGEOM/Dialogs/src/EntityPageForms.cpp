#include <Dialogs/EntityPageForms.h>

#include <Database/CBdd.h>
#include <Database/CPerfo.h>
#include <Database/LineType.h>
#include <Edit/ChangeAttributes.h>

bool TakesPerforationPattern(int32_t entityType, int32_t lineType)
{
    const bool perforated = lineType == LineTypes::PerfoCrease || lineType == LineTypes::Perfo;
    return perforated && (entityType == 1 || entityType == 5 || entityType == 8);
}

bool ApplyGeneralAttributes(CBdd& entity, const GeneralAttributes& a)
{
    if (a.lineType < 0 && a.group < 0 && a.layer < 0)
        return false;
    const CPerfo pattern(a.perfoSkip, a.perfoCut);
    ChangeEntityAttributes(entity, a.lineType, a.layer, a.group, &pattern);
    return true;
}
