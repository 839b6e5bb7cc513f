#pragma once

#include <QString>

#include <array>
#include <optional>

namespace lang {

// The program and the browser library each carry their own table; both use the same scheme of
// six blocks of one hundred ids.
enum class Table { Program, Library };

// The stored string with this id (LanguageBase + text number), exactly as entered: trailing
// blanks and line ends included. Nothing when the table has no such id.
std::optional<QString> LoadString(Table table, int id);

// Text `number` of the current LanguageBase; "" when the table lacks it.
QString Text(int number, Table table = Table::Program);

struct LanguageInfo {
    qint16 base;      // LanguageBase of the language
    QString menuName; // item of the language pop-up menu
    QString caption;  // fixed caption in the language list and menu, never translated
};

// The six languages in list order: English, simplified Chinese, French, German, Japanese,
// traditional Chinese.
const std::array<LanguageInfo, 6>& Languages();

} // namespace lang
