#pragma once

#include <QtGlobal>

namespace lang {

// Offset of the current language's block in the string tables: 0, 100, ... 500. Added to a
// text number to form the string id. One per process, 0 until a language is read or chosen;
// touched only on the user-interface thread.
extern qint16 LanguageBase;

} // namespace lang
