#pragma once

#include <Database/JovAttribBase.h>

// A layer of a drawing, owned by the database's layer table.
class JovLayer : public JovAttribBase
{
public:
    using JovAttribBase::JovAttribBase;
};
