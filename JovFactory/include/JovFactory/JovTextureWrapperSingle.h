#pragma once

#include <JovFactory/JovTextureWrapperBase.h>

namespace JovEntities
{
// One image, as on the edge side of a board.
class JovTextureWrapperSingle : public JovTextureWrapperBase
{
};
} // namespace JovEntities
