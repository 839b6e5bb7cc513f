#pragma once

#include <QString>
#include <QtGlobal>

namespace lang {

// The locale name of Qt's own translations for a language of the program ("fr", "zh_CN" ...);
// empty for English and for any base that is not one of the six.
QString QtLocaleName(qint16 languageBase);

// Makes Qt's own texts (file dialogs, the overwrite question, message-box buttons) speak the
// language of `languageBase`, replacing the language put in place before. English, or a
// language whose translation is not installed, leaves Qt's own English texts. Answers whether
// a translation is now in place.
bool ApplyQtTranslations(qint16 languageBase);

} // namespace lang
