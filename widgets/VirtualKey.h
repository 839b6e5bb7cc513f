#pragma once

#include <Qt>

namespace widgets {

// The key numbers the button reports in KeyDown and KeyUp: the classic desktop key codes
// (Space 32, Left 37, Up 38, Right 39, Down 40, letters as upper-case ASCII ...). Keys without
// such a number give 0.
int VirtualKeyCode(int qtKey);

// Mouse button and modifier numbers of the button's mouse and key events:
// buttons 1 left, 2 right, 4 middle (or-ed for held buttons); shift 1, control 2, alt 4.
int MouseButtonCode(Qt::MouseButtons buttons);
int ShiftCode(Qt::KeyboardModifiers modifiers);

} // namespace widgets
