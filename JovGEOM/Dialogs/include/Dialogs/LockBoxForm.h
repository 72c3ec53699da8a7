#pragma once

#include <Edit/EditDialogs.h>

#include <cstddef>

// The lock dialog's rules over its boxes: the no-lock box stands for every lock bit clear.
namespace LockBoxForm
{
// At opening: the no-lock box is on exactly when every lock is clear on every entity.
void Open(LockBoxes& boxes);
// The no-lock box clicked: on, it clears every lock box, mixed ones too.
void ClickClearAll(LockBoxes& boxes);
// The box of lock bit (0 for 0x01 .. 7 for 0x80) clicked: on or mixed, it clears the no-lock box.
void ClickLock(LockBoxes& boxes, std::size_t bit);
} // namespace LockBoxForm
