#pragma once

#include <Database/TextEntity.h>

// A text of a title block (type code 35): a question of a questionnaire or its answer, placed in
// the order of questions by its link number, which its record keeps (tag 19). It draws whatever
// text it holds, as a text does, but measures only its first line.
class CBddTextCartouche : public TextEntity<true>
{
public:
    using TextEntity<true>::TextEntity;
};
