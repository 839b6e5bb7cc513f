// The program's texts beyond the numbered string table (see Messages.h for how to add one).
// Columns: English, simplified Chinese, French, German, Japanese, traditional Chinese.
#include "Messages.h"

#include "LanguageBase.h"

#include <array>

namespace lang {

namespace {

struct MessageRow {
    Msg name;
    const char16_t* texts[6];
};

// clang-format off
const MessageRow kRows[] = {
    // Start-up.
    {Msg::VaultWithoutSettings, {
        u"The vault file \"%1\" has no settings row, so it cannot be unlocked.",
        u"保险库文件 \"%1\" 没有设置记录，无法解锁。",
        u"Le fichier du coffre « %1 » n'a pas de ligne de réglages : il ne peut pas être déverrouillé.",
        u"Die Tresordatei „%1“ hat keine Einstellungszeile und kann daher nicht entsperrt werden.",
        u"保管庫ファイル「%1」には設定の行がないため、ロックを解除できません。",
        u"保險庫檔案「%1」沒有設定記錄，無法解鎖。"}},
    {Msg::VaultUnusable, {
        u"The vault file \"%1\" cannot be used: %2",
        u"保险库文件 \"%1\" 无法使用：%2",
        u"Le fichier du coffre « %1 » est inutilisable : %2",
        u"Die Tresordatei „%1“ kann nicht verwendet werden: %2",
        u"保管庫ファイル「%1」は使用できません: %2",
        u"保險庫檔案「%1」無法使用：%2"}},

    // Group tree.
    {Msg::DeleteGroupWithSubgroups, {
        u"The group \"%1\" holds sub-groups. Deleting it moves them up one level, with their items. Delete the group?",
        u"组 \"%1\" 包含子组。删除后，这些子组连同其中的记录将上移一级。确定删除该组吗？",
        u"Le groupe « %1 » contient des sous-groupes. Sa suppression les fait remonter d'un niveau, avec leurs enregistrements. Supprimer le groupe ?",
        u"Die Gruppe „%1“ enthält Untergruppen. Beim Löschen rücken sie mit ihren Einträgen eine Ebene nach oben. Gruppe löschen?",
        u"グループ「%1」にはサブグループがあります。削除すると、サブグループは記録ごと一つ上の階層に移ります。このグループを削除しますか?",
        u"組「%1」包含子組。刪除後，這些子組連同其中的記錄將上移一層。確定刪除此組嗎？"}},

    // Backup and restore.
    {Msg::BackupOverVault, {
        u"The backup cannot be written over the vault file itself. Please choose another file.",
        u"备份不能覆盖保险库文件本身。请选择另一个文件。",
        u"La sauvegarde ne peut pas écraser le fichier du coffre lui-même. Veuillez choisir un autre fichier.",
        u"Die Sicherung kann nicht über die Tresordatei selbst geschrieben werden. Bitte wählen Sie eine andere Datei.",
        u"バックアップを保管庫ファイル自体に上書きすることはできません。別のファイルを選んでください。",
        u"備份不能覆蓋保險庫檔案本身。請選擇另一個檔案。"}},
    {Msg::BackupWritten, {
        u"The backup of the vault \"%2\" was written to \"%1\".",
        u"保险库 \"%2\" 的备份已写入 \"%1\"。",
        u"La sauvegarde du coffre « %2 » a été écrite dans « %1 ».",
        u"Die Sicherung des Tresors „%2“ wurde nach „%1“ geschrieben.",
        u"保管庫「%2」のバックアップを「%1」に書き込みました。",
        u"保險庫「%2」的備份已寫入「%1」。"}},
    {Msg::BackupNotWritten, {
        u"The backup \"%1\" could not be written (status %2).",
        u"无法写入备份 \"%1\"（状态 %2）。",
        u"La sauvegarde « %1 » n'a pas pu être écrite (état %2).",
        u"Die Sicherung „%1“ konnte nicht geschrieben werden (Status %2).",
        u"バックアップ「%1」を書き込めませんでした (状態 %2)。",
        u"無法寫入備份「%1」（狀態 %2）。"}},
    {Msg::RestoreReplacesVault, {
        u"Restoring replaces the vault \"%1\" with the backup \"%2\". Everything changed since that backup will be lost. Restore?",
        u"恢复将用备份 \"%2\" 替换保险库 \"%1\"。该备份之后的所有更改都将丢失。确定恢复吗？",
        u"La restauration remplace le coffre « %1 » par la sauvegarde « %2 ». Toute modification faite depuis cette sauvegarde sera perdue. Restaurer ?",
        u"Die Wiederherstellung ersetzt den Tresor „%1“ durch die Sicherung „%2“. Alle Änderungen seit dieser Sicherung gehen verloren. Wiederherstellen?",
        u"復元すると、保管庫「%1」がバックアップ「%2」で置き換えられます。このバックアップ以降の変更はすべて失われます。復元しますか?",
        u"還原將以備份「%2」取代保險庫「%1」。該備份之後的所有變更都將遺失。確定還原嗎？"}},
    {Msg::RestoreDone, {
        u"The vault \"%1\" was restored from \"%2\". Log in to open it.",
        u"已从 \"%2\" 恢复保险库 \"%1\"。请登录以打开它。",
        u"Le coffre « %1 » a été restauré depuis « %2 ». Connectez-vous pour l'ouvrir.",
        u"Der Tresor „%1“ wurde aus „%2“ wiederhergestellt. Melden Sie sich an, um ihn zu öffnen.",
        u"保管庫「%1」を「%2」から復元しました。開くにはログインしてください。",
        u"已從「%2」還原保險庫「%1」。請登入以開啟。"}},
    {Msg::RestoreKeptReplaced, {
        u"The vault it replaced is kept as \"%1\" until you next log in.",
        u"被替换的保险库保存为 \"%1\"，直到您下次登录。",
        u"Le coffre remplacé est conservé sous « %1 » jusqu'à votre prochaine connexion.",
        u"Der ersetzte Tresor bleibt bis zur nächsten Anmeldung als „%1“ erhalten.",
        u"置き換えられた保管庫は、次にログインするまで「%1」として残ります。",
        u"被取代的保險庫保存為「%1」，直到您下次登入。"}},
    {Msg::RestoreNotABackup, {
        u"\"%1\" is not a backup of the vault, or a damaged one. The vault was left as it was.",
        u"\"%1\" 不是保险库的备份，或者已损坏。保险库保持不变。",
        u"« %1 » n'est pas une sauvegarde du coffre, ou elle est endommagée. Le coffre n'a pas été modifié.",
        u"„%1“ ist keine Sicherung des Tresors oder ist beschädigt. Der Tresor blieb unverändert.",
        u"「%1」は保管庫のバックアップではないか、壊れています。保管庫は元のままです。",
        u"「%1」不是保險庫的備份，或已損毀。保險庫保持不變。"}},
    {Msg::RestoreFailed, {
        u"The vault could not be restored from \"%1\" (status %2). The vault was left as it was.",
        u"无法从 \"%1\" 恢复保险库（状态 %2）。保险库保持不变。",
        u"Le coffre n'a pas pu être restauré depuis « %1 » (état %2). Le coffre n'a pas été modifié.",
        u"Der Tresor konnte nicht aus „%1“ wiederhergestellt werden (Status %2). Der Tresor blieb unverändert.",
        u"「%1」から保管庫を復元できませんでした (状態 %2)。保管庫は元のままです。",
        u"無法從「%1」還原保險庫（狀態 %2）。保險庫保持不變。"}},

    // Export to a text file.
    {Msg::ExportVaultUnreadable, {
        u"Nothing was exported: the vault could not be read (%1).",
        u"未导出任何内容：无法读取保险库（%1）。",
        u"Rien n'a été exporté : le coffre n'a pas pu être lu (%1).",
        u"Es wurde nichts exportiert: Der Tresor konnte nicht gelesen werden (%1).",
        u"何も書き出されませんでした: 保管庫を読み取れませんでした (%1)。",
        u"未匯出任何內容：無法讀取保險庫（%1）。"}},
    {Msg::ExportNotWritten, {
        u"Nothing was exported: the file \"%1\" could not be written (%2).",
        u"未导出任何内容：无法写入文件 \"%1\"（%2）。",
        u"Rien n'a été exporté : le fichier « %1 » n'a pas pu être écrit (%2).",
        u"Es wurde nichts exportiert: Die Datei „%1“ konnte nicht geschrieben werden (%2).",
        u"何も書き出されませんでした: ファイル「%1」に書き込めませんでした (%2)。",
        u"未匯出任何內容：無法寫入檔案「%1」（%2）。"}},

    // Settings.
    {Msg::AutostartNotChanged, {
        u"The auto-start setting could not be changed.",
        u"无法更改开机自动启动设置。",
        u"Le démarrage automatique n'a pas pu être modifié.",
        u"Die Autostart-Einstellung konnte nicht geändert werden.",
        u"自動起動の設定を変更できませんでした。",
        u"無法變更開機自動啟動設定。"}},
    {Msg::InvalidSeconds, {
        u"Invalid Seconds",
        u"无效的秒数",
        u"Nombre de secondes non valide",
        u"Ungültige Sekundenzahl",
        u"秒数が無効です",
        u"無效的秒數"}},
    // Favourites and bookmarks import.
    {Msg::BookmarksMenuFolder, {
        u"Bookmarks Menu",
        u"书签菜单",
        u"Menu des marque-pages",
        u"Lesezeichen-Menü",
        u"ブックマークメニュー",
        u"書籤選單"}},
    {Msg::BookmarksToolbarFolder, {
        u"Bookmarks Toolbar",
        u"书签工具栏",
        u"Barre personnelle",
        u"Lesezeichen-Symbolleiste",
        u"ブックマークツールバー",
        u"書籤工具列"}},
    {Msg::BookmarksOtherFolder, {
        u"Other Bookmarks",
        u"其他书签",
        u"Autres marque-pages",
        u"Weitere Lesezeichen",
        u"他のブックマーク",
        u"其他書籤"}},
    {Msg::BookmarksMobileFolder, {
        u"Mobile Bookmarks",
        u"移动设备上的书签",
        u"Marque-pages des appareils mobiles",
        u"Mobile Lesezeichen",
        u"モバイルのブックマーク",
        u"行動裝置書籤"}},
    {Msg::BookmarksOpenFile, {
        u"Bookmarks file…",
        u"书签文件…",
        u"Fichier de marque-pages…",
        u"Lesezeichendatei…",
        u"ブックマークファイル…",
        u"書籤檔案…"}},
    {Msg::BookmarksFileFilter, {
        u"Bookmarks (*.html *.htm)",
        u"书签 (*.html *.htm)",
        u"Marque-pages (*.html *.htm)",
        u"Lesezeichen (*.html *.htm)",
        u"ブックマーク (*.html *.htm)",
        u"書籤 (*.html *.htm)"}},
    {Msg::BookmarksUnreadable, {
        u"The bookmarks file \"%1\" could not be read: %2",
        u"无法读取书签文件“%1”：%2",
        u"Le fichier de marque-pages « %1 » n'a pas pu être lu : %2",
        u"Die Lesezeichendatei „%1“ konnte nicht gelesen werden: %2",
        u"ブックマークファイル「%1」を読み込めませんでした: %2",
        u"無法讀取書籤檔案「%1」：%2"}},
    {Msg::BookmarksDamaged, {
        u"The bookmarks file \"%1\" is damaged or not a bookmarks file. Nothing was imported from it.",
        u"书签文件“%1”已损坏或不是书签文件。未从中导入任何内容。",
        u"Le fichier de marque-pages « %1 » est endommagé ou n'est pas un fichier de marque-pages. Rien n'en a été importé.",
        u"Die Lesezeichendatei „%1“ ist beschädigt oder keine Lesezeichendatei. Nichts wurde daraus importiert.",
        u"ブックマークファイル「%1」は壊れているか、ブックマークファイルではありません。何も取り込まれていません。",
        u"書籤檔案「%1」已損壞或不是書籤檔案。未從中匯入任何內容。"}},
    {Msg::BookmarksTooLarge, {
        u"The bookmarks file \"%1\" is larger than %2 MiB and was not read.",
        u"书签文件“%1”大于 %2 MiB，未读取。",
        u"Le fichier de marque-pages « %1 » dépasse %2 Mio et n'a pas été lu.",
        u"Die Lesezeichendatei „%1“ ist größer als %2 MiB und wurde nicht gelesen.",
        u"ブックマークファイル「%1」は %2 MiB を超えるため読み込みませんでした。",
        u"書籤檔案「%1」大於 %2 MiB，未讀取。"}},
    {Msg::BookmarksEmpty, {
        u"The bookmarks file \"%1\" holds no bookmarks.",
        u"书签文件“%1”中没有书签。",
        u"Le fichier de marque-pages « %1 » ne contient aucun marque-page.",
        u"Die Lesezeichendatei „%1“ enthält keine Lesezeichen.",
        u"ブックマークファイル「%1」にはブックマークがありません。",
        u"書籤檔案「%1」中沒有書籤。"}},
    {Msg::ImportSkipped, {
        u"%1 entries were left out: only http, https, ftp and file addresses are imported, and only favourite files of at most 64 KiB inside the folder.",
        u"已跳过 %1 个条目：只导入 http、https、ftp 和 file 地址，以及文件夹内不超过 64 KiB 的收藏文件。",
        u"%1 entrées ont été ignorées : seules les adresses http, https, ftp et file sont importées, et seuls les favoris de 64 Kio au plus situés dans le dossier.",
        u"%1 Einträge wurden ausgelassen: Importiert werden nur http-, https-, ftp- und file-Adressen und nur Favoritendateien bis 64 KiB innerhalb des Ordners.",
        u"%1 件を除外しました。取り込むのは http、https、ftp、file のアドレスと、フォルダー内の 64 KiB 以下のお気に入りファイルだけです。",
        u"已略過 %1 個項目：只匯入 http、https、ftp 和 file 位址，以及資料夾內不超過 64 KiB 的我的最愛檔案。"}},
};
// clang-format on

constexpr int kMessageCount = int(Msg::Count);

// The rows by name, built once; a name without a row stays empty (the table's test names it).
const std::array<const MessageRow*, kMessageCount>& RowsByName() {
    static const auto rows = [] {
        std::array<const MessageRow*, kMessageCount> byName{};
        for (const MessageRow& row : kRows)
            byName[size_t(row.name)] = &row;
        return byName;
    }();
    return rows;
}

} // namespace

QString Message(Msg message, qint16 languageBase) {
    const int index = int(message);
    if (index < 0 || index >= kMessageCount || !RowsByName()[size_t(index)])
        return {};
    const int block = languageBase % 100 == 0 && languageBase >= 0 && languageBase <= 500
                          ? languageBase / 100
                          : 0;
    return QString::fromUtf16(RowsByName()[size_t(index)]->texts[block]);
}

QString Message(Msg message) {
    return Message(message, LanguageBase);
}

} // namespace lang
