/*
 * Holds the bookmark-import texts in six languages and returns the one for the current language.
 * Each row is picked by the numeric value of a BookmarkText, so every value must equal its row's
 * position in the table. The column comes from lang::LanguageBase, and out-of-range values are
 * clamped to the first or last column.
 */
#include "BookmarkTexts.h"

#include "LanguageBase.h"

#include <array>

namespace tessel {

namespace {

// Columns: English, simplified Chinese, French, German, Japanese, traditional Chinese.
using Row = std::array<const char16_t*, 6>;

// clang-format off
const Row kRows[] = {
    {u"Bookmarks Menu", u"书签菜单", u"Menu des marque-pages", u"Lesezeichen-Menü", u"ブックマークメニュー", u"書籤選單"},
    {u"Bookmarks Toolbar", u"书签工具栏", u"Barre personnelle", u"Lesezeichen-Symbolleiste", u"ブックマークツールバー", u"書籤工具列"},
    {u"Other Bookmarks", u"其他书签", u"Autres marque-pages", u"Weitere Lesezeichen", u"他のブックマーク", u"其他書籤"},
    {u"Mobile Bookmarks", u"移动设备上的书签", u"Marque-pages des appareils mobiles", u"Mobile Lesezeichen", u"モバイルのブックマーク", u"行動裝置書籤"},
    {u"Bookmarks file…", u"书签文件…", u"Fichier de marque-pages…", u"Lesezeichendatei…", u"ブックマークファイル…", u"書籤檔案…"},
    {u"Bookmarks (*.html *.htm)", u"书签 (*.html *.htm)", u"Marque-pages (*.html *.htm)", u"Lesezeichen (*.html *.htm)", u"ブックマーク (*.html *.htm)", u"書籤 (*.html *.htm)"},
    {u"The bookmarks file \"%1\" could not be read: %2", u"无法读取书签文件“%1”：%2", u"Le fichier de marque-pages « %1 » n'a pas pu être lu : %2", u"Die Lesezeichendatei „%1“ konnte nicht gelesen werden: %2", u"ブックマークファイル「%1」を読み込めませんでした: %2", u"無法讀取書籤檔案「%1」：%2"},
    {u"The bookmarks file \"%1\" is damaged or not a bookmarks file. Nothing was imported from it.", u"书签文件“%1”已损坏或不是书签文件。未从中导入任何内容。", u"Le fichier de marque-pages « %1 » est endommagé ou n'est pas un fichier de marque-pages. Rien n'en a été importé.", u"Die Lesezeichendatei „%1“ ist beschädigt oder keine Lesezeichendatei. Nichts wurde daraus importiert.", u"ブックマークファイル「%1」は壊れているか、ブックマークファイルではありません。何も取り込まれていません。", u"書籤檔案「%1」已損壞或不是書籤檔案。未從中匯入任何內容。"},
    {u"The bookmarks file \"%1\" is larger than %2 MiB and was not read.", u"书签文件“%1”大于 %2 MiB，未读取。", u"Le fichier de marque-pages « %1 » dépasse %2 Mio et n'a pas été lu.", u"Die Lesezeichendatei „%1“ ist größer als %2 MiB und wurde nicht gelesen.", u"ブックマークファイル「%1」は %2 MiB を超えるため読み込みませんでした。", u"書籤檔案「%1」大於 %2 MiB，未讀取。"},
    {u"The bookmarks file \"%1\" holds no bookmarks.", u"书签文件“%1”中没有书签。", u"Le fichier de marque-pages « %1 » ne contient aucun marque-page.", u"Die Lesezeichendatei „%1“ enthält keine Lesezeichen.", u"ブックマークファイル「%1」にはブックマークがありません。", u"書籤檔案「%1」中沒有書籤。"},
    {u"%1 entries were left out: only http, https, ftp and file addresses are imported, and only favourite files of at most 64 KiB inside the folder.", u"已跳过 %1 个条目：只导入 http、https、ftp 和 file 地址，以及文件夹内不超过 64 KiB 的收藏文件。", u"%1 entrées ont été ignorées : seules les adresses http, https, ftp et file sont importées, et seuls les favoris de 64 Kio au plus situés dans le dossier.", u"%1 Einträge wurden ausgelassen: Importiert werden nur http-, https-, ftp- und file-Adressen und nur Favoritendateien bis 64 KiB innerhalb des Ordners.", u"%1 件を除外しました。取り込むのは http、https、ftp、file のアドレスと、フォルダー内の 64 KiB 以下のお気に入りファイルだけです。", u"已略過 %1 個項目：只匯入 http、https、ftp 和 file 位址，以及資料夾內不超過 64 KiB 的我的最愛檔案。"},
};
// clang-format on

} // namespace

QString BookmarkTextOf(BookmarkText text) {
    // Hundreds select the column, clamped to 0-5: 300 and 350 both give column 3 (German), a
    // negative value gives English, and 900 gives column 5.
    const int column = qBound(0, lang::LanguageBase / 100, 5);
    // The entries are null-terminated char16_t strings, which fromUtf16 reads up to the
    // terminator.
    return QString::fromUtf16(kRows[int(text)][column]);
}

} // namespace tessel
