#pragma once

#include <Database/TextEntity.h>

// A text (type code 34): its link number is copied but not stored in its record.
class CBddText : public TextEntity<false>
{
public:
    using TextEntity<false>::TextEntity;
};
