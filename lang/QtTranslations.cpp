/*
 * Maps the program's language bases onto Qt's locale names and installs Qt's own translation
 * catalogue for the chosen one. It keeps a single process-wide translator, which each call removes
 * before trying to load the next.
 */
#include "lang/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace lang {

QString QtLocaleName(qint16 languageBase) {
    switch (languageBase) {
    case 100:
        return QStringLiteral("zh_CN");
    case 200:
        return QStringLiteral("fr");
    case 300:
        return QStringLiteral("de");
    case 400:
        return QStringLiteral("ja");
    case 500:
        return QStringLiteral("zh_TW");
    default:
        return {};
    }
}

bool ApplyQtTranslations(qint16 languageBase) {
    // One translator for the process, swapped with the language.
    static std::unique_ptr<QTranslator> current;
    if (current) {
        QCoreApplication::removeTranslator(current.get());
        current.reset();
    }
    const QString locale = QtLocaleName(languageBase);
    // English (base 0) and unknown bases end here with the previous translator already removed, so
    // Qt shows its built-in English texts.
    if (locale.isEmpty())
        return false;
    auto next = std::make_unique<QTranslator>();
    if (!next->load(QStringLiteral("qtbase_") + locale,
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    QCoreApplication::installTranslator(next.get());
    current = std::move(next);
    return true;
}

} // namespace lang
