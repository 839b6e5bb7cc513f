#include "LocaliseForm.h"
#include "TextNumber.h"

#include <QHash>

namespace lang {

namespace {

const QString kSeparator = QStringLiteral("-");

const QHash<QString, int>& ProgramMenuNumbers() {
    static const QHash<QString, int> numbers{
        {QStringLiteral("mnuTrayRestore"), 101},  {QStringLiteral("mnuTrayMove"), 102},
        {QStringLiteral("mnuTraySize"), 103},     {QStringLiteral("mnuTrayMinimize"), 104},
        {QStringLiteral("mnuTrayMaximize"), 105}, {QStringLiteral("mnuTrayClose"), 106},
        {QStringLiteral("mnureng"), 111},         {QStringLiteral("mnudelg"), 112},
        {QStringLiteral("mnunewrg"), 113},        {QStringLiteral("mnuchgrg"), 114},
        {QStringLiteral("mnunewg"), 115},         {QStringLiteral("mnuadditem"), 116},
        {QStringLiteral("mnufav"), 117},          {QStringLiteral("mnurefresh"), 118},
        {QStringLiteral("mnuabout"), 121},        {QStringLiteral("mnuset"), 122},
        {QStringLiteral("mnuout"), 123},          {QStringLiteral("mnuoutdata"), 124},
        {QStringLiteral("mnuindata"), 125},       {QStringLiteral("mnuhelp"), 127},
        {QStringLiteral("mnuweb"), 128},          {QStringLiteral("mnuemail"), 129},
    };
    return numbers;
}

const QHash<QString, int>& LibraryMenuNumbers() {
    static const QHash<QString, int> numbers{
        {QStringLiteral("mnureng"), 111},  {QStringLiteral("mnudelg"), 112},
        {QStringLiteral("mnunewrg"), 113}, {QStringLiteral("mnuchgrg"), 114},
        {QStringLiteral("mnunewg"), 115},
    };
    return numbers;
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
    const QHash<QString, int>& numbers =
        table == Table::Program ? ProgramMenuNumbers() : LibraryMenuNumbers();
    const auto it = numbers.constFind(menuName);
    if (it == numbers.constEnd()) {
        return kSeparator;
    }
    const std::optional<qint16> id = StringId(languageBase, static_cast<qint16>(*it));
    if (!id) {
        return {};
    }
    return LoadString(table, *id).value_or(QString());
}

} // namespace lang
