/*
 * Holds the texts of the generator, clipboard, screen-lock and unlock settings in a fixed table,
 * with one row per SafetyText value and one column per language block, and hands them out as
 * QStrings. Rows are found by the enumerator's integer value, so row order must follow enum order.
 * The static_assert ties the row count to the last enumerator, so an enumerator added without a
 * row fails to compile. The one-argument lookup derives the block from the global LanguageBase;
 * the two-argument form lets a caller pick a block directly.
 */
#include "SafetyTexts.h"

#include "LanguageBase.h"

#include <iterator>

namespace lang {

namespace {

// Columns: English, simplified Chinese, French, German, Japanese, traditional Chinese.
// clang-format off
const char16_t* const kTexts[][6] = {
    /* GeneratorTitle */ {u"Password Generator", u"密码生成器", u"Générateur de mots de passe", u"Kennwortgenerator", u"パスワード生成", u"密碼產生器"},
    /* GeneratorButtonTip */ {u"Make a password", u"生成密码", u"Créer un mot de passe", u"Kennwort erzeugen", u"パスワードを作る", u"產生密碼"},
    /* Characters */ {u"Characters", u"字符", u"Caractères", u"Zeichen", u"文字", u"字元"},
    /* PassPhrase */ {u"Pass-phrase", u"口令短语", u"Phrase secrète", u"Passphrase", u"パスフレーズ", u"通關片語"},
    /* Length */ {u"Length", u"长度", u"Longueur", u"Länge", u"長さ", u"長度"},
    /* Words */ {u"Words", u"单词数", u"Mots", u"Wörter", u"単語数", u"單字數"},
    /* Separator */ {u"Separator", u"分隔符", u"Séparateur", u"Trennzeichen", u"区切り文字", u"分隔符號"},
    /* Lower */ {u"Lower case (a-z)", u"小写字母 (a-z)", u"Minuscules (a-z)", u"Kleinbuchstaben (a-z)", u"小文字 (a-z)", u"小寫字母 (a-z)"},
    /* Upper */ {u"Upper case (A-Z)", u"大写字母 (A-Z)", u"Majuscules (A-Z)", u"Großbuchstaben (A-Z)", u"大文字 (A-Z)", u"大寫字母 (A-Z)"},
    /* Digits */ {u"Digits (0-9)", u"数字 (0-9)", u"Chiffres (0-9)", u"Ziffern (0-9)", u"数字 (0-9)", u"數字 (0-9)"},
    /* Symbols */ {u"Symbols (!#%&...)", u"符号 (!#%&...)", u"Symboles (!#%&...)", u"Sonderzeichen (!#%&...)", u"記号 (!#%&...)", u"符號 (!#%&...)"},
    /* AvoidLookAlike */ {u"Avoid look-alikes (0 O o 1 l I |)", u"避免易混字符 (0 O o 1 l I |)", u"Éviter les sosies (0 O o 1 l I |)", u"Ähnliche Zeichen meiden (0 O o 1 l I |)", u"紛らわしい文字を避ける (0 O o 1 l I |)", u"避免易混字元 (0 O o 1 l I |)"},
    /* Strength */ {u"Strength: %1 bits", u"强度：%1 位", u"Force : %1 bits", u"Stärke: %1 Bit", u"強度: %1 ビット", u"強度：%1 位元"},
    /* Generate */ {u"New", u"重新生成", u"Nouveau", u"Neu", u"再生成", u"重新產生"},
    /* Use */ {u"Use", u"使用", u"Utiliser", u"Übernehmen", u"使う", u"使用"},
    /* NoGroupChosen */ {u"Choose at least one group of characters.", u"请至少选择一组字符。", u"Choisissez au moins un groupe de caractères.", u"Wählen Sie mindestens eine Zeichengruppe.", u"文字の種類を一つ以上選んでください。", u"請至少選擇一組字元。"},
    /* WordListUnreadable */ {u"The word list cannot be read: %1", u"无法读取单词表：%1", u"La liste de mots est illisible : %1", u"Die Wortliste ist nicht lesbar: %1", u"単語リストを読めません: %1", u"無法讀取單字表：%1"},
    /* Show */ {u"Show", u"显示", u"Afficher", u"Zeigen", u"表示", u"顯示"},
    /* Hide */ {u"Hide", u"隐藏", u"Masquer", u"Verbergen", u"隠す", u"隱藏"},
    /* DeleteTip */ {u"Delete", u"删除", u"Supprimer", u"Löschen", u"削除", u"刪除"},
    /* SearchTip */ {u"Search", u"搜索", u"Rechercher", u"Suchen", u"検索", u"搜尋"},
    /* ClipboardClearAfter */ {u"Clear copied passwords after", u"复制的密码清除时间", u"Effacer les mots de passe copiés après", u"Kopierte Kennwörter löschen nach", u"コピーしたパスワードを消去するまで", u"複製的密碼清除時間"},
    /* ClipboardSecondsHint */ {u"Sec. (0 = never)", u"秒（0 = 从不）", u"s (0 = jamais)", u"Sek. (0 = nie)", u"秒 (0 = しない)", u"秒（0 = 從不）"},
    /* LogOffWithScreen */ {u"Log off when the screen locks or the computer sleeps", u"锁屏或休眠时注销", u"Déconnexion au verrouillage de l'écran ou à la mise en veille", u"Abmelden bei Bildschirmsperre oder Ruhezustand", u"画面ロックやスリープでログオフする", u"鎖定螢幕或睡眠時登出"},
    /* UnlockWait */ {u"Please wait %1 s...", u"请等待 %1 秒...", u"Veuillez patienter %1 s...", u"Bitte %1 s warten...", u"%1 秒お待ちください...", u"請等待 %1 秒..."},
};
// clang-format on

static_assert(std::size(kTexts) == size_t(SafetyText::UnlockWait) + 1, "one row per text");

} // namespace

QString Text(SafetyText text, int block) {
    // A block outside 0..5 falls back to English rather than indexing past the six columns; for
    // example, block 6 reads column 0.
    if (block < 0 || block > 5)
        block = 0;
    // The enumerator's value is the row index, so Strength (12) reads row 12. Placeholders such as
    // %1 are left in the text for the caller to fill with arg().
    return QString::fromUtf16(kTexts[int(text)][block]);
}

QString Text(SafetyText text) {
    // LanguageBase counts in hundreds, so base 300 (German) gives block 3. Integer division
    // truncates any remainder, and a result outside 0..5 becomes English in the overload above.
    return Text(text, LanguageBase / 100);
}

QString WithShortcut(const QString& tip, const QString& keys) {
    // A single arg() call with both strings substitutes %1 and %2 in one pass, so a '%' inside the
    // tip is not read as a further placeholder.
    return QStringLiteral("%1 (%2)").arg(tip, keys);
}

} // namespace lang
