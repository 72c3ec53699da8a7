#pragma once

#include <Database/JovAttribBase.h>

// A group of a drawing, owned by the database's group table.
class JovGroup : public JovAttribBase
{
public:
    using JovAttribBase::JovAttribBase;
};
