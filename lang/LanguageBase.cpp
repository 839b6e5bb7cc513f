#include "lang/LanguageBase.h"

namespace lang {

qint16 LanguageBase = 0;

} // namespace lang
