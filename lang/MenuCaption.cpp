#include "lang/LocaliseForm.h"
#include "lang/MenuEntries.h"
#include "lang/TextNumber.h"

#include <span>

namespace lang {

namespace {

const QString kSeparator = QStringLiteral("-");

// The text number of the entry of that name in the deliverable's menus; 0 when none has it.
int MenuTextNumber(const QString& menuName, Table table) {
    static const MenuTable* const program[] = {&kTrayMenu, &kGroupMenu, &kMainMenu};
    static const MenuTable* const library[] = {&kLibraryGroupMenu};
    for (const MenuTable* menu : table == Table::Program
                                     ? std::span<const MenuTable* const>(program)
                                     : std::span<const MenuTable* const>(library))
        for (const MenuEntry& e : menu->entries)
            if (e.textNumber != 0 && menuName == QLatin1String(e.name))
                return e.textNumber;
    return 0;
}

} // namespace

QString MenuCaption(const QString& menuName, qint16 languageBase, Table table) {
    if (table == Table::Program) {
        // The language items carry the languages' own names, the same in every block.
        for (const LanguageInfo& language : Languages()) {
            if (language.menuName == menuName) {
                return language.caption;
            }
        }
    }
    const int number = MenuTextNumber(menuName, table);
    if (number == 0) {
        return kSeparator;
    }
    const std::optional<qint16> id = StringId(languageBase, static_cast<qint16>(number));
    if (!id) {
        return {};
    }
    return LoadString(table, *id).value_or(QString());
}

} // namespace lang
