#pragma once

#include <span>

namespace lang {

// One text number with its text in each of the six language blocks, in block order.
struct TextRow {
    int number;
    const char16_t* texts[6];
};

std::span<const TextRow> ProgramTextRows();
std::span<const TextRow> LibraryTextRows();

} // namespace lang
