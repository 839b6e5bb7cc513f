#pragma once

namespace faults {

// Two writer processes, each filing `count` recognisable items into one group of one vault at
// the same time: one through the main window (log in, add, fill the editor, save, the tree
// rebuilt after every save), the other through libOrvik.so (entry points, class factory,
// ShowInfo and its add-link dialog, which opens the vault for every item). Afterwards all 2 x
// count items are there, whole, once each, and the vault passes the integrity check.
void ExpectBothWritersWhole(int count);

} // namespace faults
