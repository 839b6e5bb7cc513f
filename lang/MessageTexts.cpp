// The program's texts beyond the numbered string table (see Messages.h for how to add one).
// Columns: English, simplified Chinese, French, German, Japanese, traditional Chinese.
#include "lang/Messages.h"

#include "lang/LanguageBase.h"

#include <array>

namespace lang {

namespace {

// Holds one message in each of the six languages. The array index is the language block, so
// texts[k] belongs to languageBase k*100. Message reaches a row only through RowsByName, never by
// its place in kRows, so rows may sit in any order and be grouped by topic.
struct MessageRow {
    // The key RowsByName files this row under. It must be a real message, below Msg::Count, for
    // size_t(name) to stay inside the lookup array. If a name is given twice, the later row
    // replaces the earlier one in the lookup.
    Msg name;
    // Column 0 is English, which Message also falls back to for any unknown base; column 5 is
    // traditional Chinese (base 500). Message passes the chosen pointer straight to
    // QString::fromUtf16, so each row here spells out all six texts.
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
    {Msg::VaultNotCreated, {
        u"The vault file \"%1\" cannot be created: %2",
        u"无法创建保险库文件 \"%1\"：%2",
        u"Le fichier du coffre « %1 » ne peut pas être créé : %2",
        u"Die Tresordatei „%1“ kann nicht angelegt werden: %2",
        u"保管庫ファイル「%1」を作成できません: %2",
        u"無法建立保險庫檔案「%1」：%2"}},

    // The vault file under the running program.
    {Msg::VaultReplaced, {
        u"The vault file \"%1\" was replaced by another file while it was open; nothing was saved. Log in again to use the file now there.",
        u"保险库文件 \"%1\" 在打开期间被另一个文件替换，未保存任何内容。请重新登录以使用现在位于该处的文件。",
        u"Le fichier du coffre « %1 » a été remplacé par un autre fichier pendant qu'il était ouvert ; rien n'a été enregistré. Reconnectez-vous pour utiliser le fichier qui s'y trouve maintenant.",
        u"Die Tresordatei „%1“ wurde durch eine andere Datei ersetzt, während sie geöffnet war; nichts wurde gespeichert. Melden Sie sich erneut an, um die Datei zu verwenden, die jetzt dort liegt.",
        u"保管庫ファイル「%1」は開いている間に別のファイルに置き換えられました。何も保存されていません。現在そこにあるファイルを使うには、もう一度ログインしてください。",
        u"保險庫檔案「%1」在開啟期間被另一個檔案取代，未儲存任何內容。請重新登入以使用目前位於該處的檔案。"}},
    {Msg::VaultVanished, {
        u"The vault file \"%1\" was deleted or moved away while it was open; nothing was saved.",
        u"保险库文件 \"%1\" 在打开期间被删除或移走，未保存任何内容。",
        u"Le fichier du coffre « %1 » a été supprimé ou déplacé pendant qu'il était ouvert ; rien n'a été enregistré.",
        u"Die Tresordatei „%1“ wurde gelöscht oder verschoben, während sie geöffnet war; nichts wurde gespeichert.",
        u"保管庫ファイル「%1」は開いている間に削除または移動されました。何も保存されていません。",
        u"保險庫檔案「%1」在開啟期間被刪除或移走，未儲存任何內容。"}},

    // Files the program writes.
    {Msg::LinkRefused, {
        u"\"%1\" is a symbolic link. Nothing is written through a link: please choose another name.",
        u"\"%1\" 是符号链接。程序不会通过链接写入任何内容：请选择另一个名称。",
        u"« %1 » est un lien symbolique. Rien n'est écrit à travers un lien : veuillez choisir un autre nom.",
        u"„%1“ ist eine symbolische Verknüpfung. Durch eine Verknüpfung wird nichts geschrieben: Bitte wählen Sie einen anderen Namen.",
        u"「%1」はシンボリックリンクです。リンクを通して書き込むことはしません。別の名前を選んでください。",
        u"「%1」是符號連結。程式不會透過連結寫入任何內容：請選擇另一個名稱。"}},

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
    {Msg::BackupVaultUnreadable, {
        u"The vault could not be read, so no backup was written to \"%1\".",
        u"无法读取保险库，因此没有写入备份 \"%1\"。",
        u"Le coffre n'a pas pu être lu : aucune sauvegarde n'a été écrite dans « %1 ».",
        u"Der Tresor konnte nicht gelesen werden, daher wurde keine Sicherung nach „%1“ geschrieben.",
        u"保管庫を読み取れなかったため、「%1」にバックアップを書き込みませんでした。",
        u"無法讀取保險庫，因此未寫入備份「%1」。"}},
    {Msg::BackupDiskFull, {
        u"The backup \"%1\" could not be written: the disk is full.",
        u"无法写入备份 \"%1\"：磁盘已满。",
        u"La sauvegarde « %1 » n'a pas pu être écrite : le disque est plein.",
        u"Die Sicherung „%1“ konnte nicht geschrieben werden: Der Datenträger ist voll.",
        u"バックアップ「%1」を書き込めませんでした。ディスクがいっぱいです。",
        u"無法寫入備份「%1」：磁碟已滿。"}},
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
    {Msg::RestoreNotAVault, {
        u"\"%1\" is a sound backup, but what it holds is no vault this program can use: %2. The vault was left as it was.",
        u"\"%1\" 是完好的备份，但其中的内容不是本程序可用的保险库：%2。保险库保持不变。",
        u"« %1 » est une sauvegarde intacte, mais son contenu n'est pas un coffre utilisable par ce programme : %2. Le coffre n'a pas été modifié.",
        u"„%1“ ist eine einwandfreie Sicherung, enthält aber keinen Tresor, den dieses Programm verwenden kann: %2. Der Tresor blieb unverändert.",
        u"「%1」は正常なバックアップですが、中身はこのプログラムで使える保管庫ではありません: %2。保管庫は元のままです。",
        u"「%1」是完好的備份，但其中的內容不是本程式可用的保險庫：%2。保險庫保持不變。"}},
    {Msg::RestoreNoSpace, {
        u"The vault in \"%1\" takes %2 bytes, but only %3 bytes are free on the disk that holds the vault. The vault was left as it was.",
        u"\"%1\" 中的保险库需要 %2 字节，但保险库所在的磁盘只有 %3 字节可用。保险库保持不变。",
        u"Le coffre contenu dans « %1 » occupe %2 octets, mais le disque qui contient le coffre n'a que %3 octets libres. Le coffre n'a pas été modifié.",
        u"Der Tresor in „%1“ belegt %2 Byte, auf dem Datenträger des Tresors sind aber nur %3 Byte frei. Der Tresor blieb unverändert.",
        u"「%1」の保管庫には %2 バイトが必要ですが、保管庫のあるディスクの空きは %3 バイトしかありません。保管庫は元のままです。",
        u"「%1」中的保險庫需要 %2 位元組，但保險庫所在的磁碟只有 %3 位元組可用。保險庫保持不變。"}},
    {Msg::RestoreDiskFull, {
        u"The disk that holds the vault became full while \"%1\" was restored. The vault was left as it was.",
        u"还原 \"%1\" 时，保险库所在的磁盘已满。保险库保持不变。",
        u"Le disque qui contient le coffre s'est rempli pendant la restauration de « %1 ». Le coffre n'a pas été modifié.",
        u"Der Datenträger des Tresors wurde voll, während „%1“ wiederhergestellt wurde. Der Tresor blieb unverändert.",
        u"「%1」の復元中に、保管庫のあるディスクがいっぱいになりました。保管庫は元のままです。",
        u"還原「%1」時，保險庫所在的磁碟已滿。保險庫保持不變。"}},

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

    // Clipboard, screen lock, unlock wait, password generator, show/hide switch and tool tips.
    {Msg::GeneratorTitle, {
        u"Password Generator",
        u"密码生成器",
        u"Générateur de mots de passe",
        u"Kennwortgenerator",
        u"パスワード生成",
        u"密碼產生器"}},
    {Msg::GeneratorButtonTip, {
        u"Make a password",
        u"生成密码",
        u"Créer un mot de passe",
        u"Kennwort erzeugen",
        u"パスワードを作る",
        u"產生密碼"}},
    {Msg::Characters, {
        u"Characters",
        u"字符",
        u"Caractères",
        u"Zeichen",
        u"文字",
        u"字元"}},
    {Msg::PassPhrase, {
        u"Pass-phrase",
        u"口令短语",
        u"Phrase secrète",
        u"Passphrase",
        u"パスフレーズ",
        u"通關片語"}},
    {Msg::Length, {
        u"Length",
        u"长度",
        u"Longueur",
        u"Länge",
        u"長さ",
        u"長度"}},
    {Msg::Words, {
        u"Words",
        u"单词数",
        u"Mots",
        u"Wörter",
        u"単語数",
        u"單字數"}},
    {Msg::Separator, {
        u"Separator",
        u"分隔符",
        u"Séparateur",
        u"Trennzeichen",
        u"区切り文字",
        u"分隔符號"}},
    {Msg::Lower, {
        u"Lower case (a-z)",
        u"小写字母 (a-z)",
        u"Minuscules (a-z)",
        u"Kleinbuchstaben (a-z)",
        u"小文字 (a-z)",
        u"小寫字母 (a-z)"}},
    {Msg::Upper, {
        u"Upper case (A-Z)",
        u"大写字母 (A-Z)",
        u"Majuscules (A-Z)",
        u"Großbuchstaben (A-Z)",
        u"大文字 (A-Z)",
        u"大寫字母 (A-Z)"}},
    {Msg::Digits, {
        u"Digits (0-9)",
        u"数字 (0-9)",
        u"Chiffres (0-9)",
        u"Ziffern (0-9)",
        u"数字 (0-9)",
        u"數字 (0-9)"}},
    {Msg::Symbols, {
        u"Symbols (!#%&...)",
        u"符号 (!#%&...)",
        u"Symboles (!#%&...)",
        u"Sonderzeichen (!#%&...)",
        u"記号 (!#%&...)",
        u"符號 (!#%&...)"}},
    {Msg::AvoidLookAlike, {
        u"Avoid look-alikes (0 O o 1 l I |)",
        u"避免易混字符 (0 O o 1 l I |)",
        u"Éviter les sosies (0 O o 1 l I |)",
        u"Ähnliche Zeichen meiden (0 O o 1 l I |)",
        u"紛らわしい文字を避ける (0 O o 1 l I |)",
        u"避免易混字元 (0 O o 1 l I |)"}},
    {Msg::Strength, {
        u"Strength: %1 bits",
        u"强度：%1 位",
        u"Force : %1 bits",
        u"Stärke: %1 Bit",
        u"強度: %1 ビット",
        u"強度：%1 位元"}},
    {Msg::Generate, {
        u"New",
        u"重新生成",
        u"Nouveau",
        u"Neu",
        u"再生成",
        u"重新產生"}},
    {Msg::Use, {
        u"Use",
        u"使用",
        u"Utiliser",
        u"Übernehmen",
        u"使う",
        u"使用"}},
    {Msg::NoGroupChosen, {
        u"Choose at least one group of characters.",
        u"请至少选择一组字符。",
        u"Choisissez au moins un groupe de caractères.",
        u"Wählen Sie mindestens eine Zeichengruppe.",
        u"文字の種類を一つ以上選んでください。",
        u"請至少選擇一組字元。"}},
    {Msg::WordListUnreadable, {
        u"The word list cannot be read: %1",
        u"无法读取单词表：%1",
        u"La liste de mots est illisible : %1",
        u"Die Wortliste ist nicht lesbar: %1",
        u"単語リストを読めません: %1",
        u"無法讀取單字表：%1"}},
    {Msg::Show, {
        u"Show",
        u"显示",
        u"Afficher",
        u"Zeigen",
        u"表示",
        u"顯示"}},
    {Msg::Hide, {
        u"Hide",
        u"隐藏",
        u"Masquer",
        u"Verbergen",
        u"隠す",
        u"隱藏"}},
    {Msg::DeleteTip, {
        u"Delete",
        u"删除",
        u"Supprimer",
        u"Löschen",
        u"削除",
        u"刪除"}},
    {Msg::SearchTip, {
        u"Search",
        u"搜索",
        u"Rechercher",
        u"Suchen",
        u"検索",
        u"搜尋"}},
    {Msg::ClipboardClearAfter, {
        u"Clear copied passwords after",
        u"复制的密码清除时间",
        u"Effacer les mots de passe copiés après",
        u"Kopierte Kennwörter löschen nach",
        u"コピーしたパスワードを消去するまで",
        u"複製的密碼清除時間"}},
    {Msg::ClipboardSecondsHint, {
        u"Sec. (0 = never)",
        u"秒（0 = 从不）",
        u"s (0 = jamais)",
        u"Sek. (0 = nie)",
        u"秒 (0 = しない)",
        u"秒（0 = 從不）"}},
    {Msg::LogOffWithScreen, {
        u"Log off when the screen locks or the computer sleeps",
        u"锁屏或休眠时注销",
        u"Déconnexion au verrouillage de l'écran ou à la mise en veille",
        u"Abmelden bei Bildschirmsperre oder Ruhezustand",
        u"画面ロックやスリープでログオフする",
        u"鎖定螢幕或睡眠時登出"}},
    {Msg::UnlockWait, {
        u"Please wait %1 s...",
        u"请等待 %1 秒...",
        u"Veuillez patienter %1 s...",
        u"Bitte %1 s warten...",
        u"%1 秒お待ちください...",
        u"請等待 %1 秒..."}},
};
// clang-format on

constexpr int kMessageCount = int(Msg::Count);

// The rows by name, built once; a name without a row stays empty (the table's test names it).
const std::array<const MessageRow*, kMessageCount>& RowsByName() {
    // The static local is built by the lambda on the first call only. Later calls get the same
    // array back. C++ makes that first initialisation happen once even if two threads call at the
    // same time.
    static const auto rows = [] {
        // The empty braces value-initialise every slot to nullptr. A Msg with no row in kRows is
        // therefore left null, and Message tests for exactly that before it dereferences a slot.
        std::array<const MessageRow*, kMessageCount> byName{};
        // Walks kRows in order and stores each row's address in the slot numbered by its name. For
        // example, the row for Msg::VaultReplaced lands in slot 3. Each store overwrites the slot,
        // so for a duplicated name the row nearer the end of kRows wins.
        for (const MessageRow& row : kRows)
            byName[size_t(row.name)] = &row;
        // The stored pointers point into kRows, a namespace-scope array that lives as long as the
        // program. They stay valid for every later call.
        return byName;
    }();
    // Returned by const reference, so callers index the one shared table without copying its Count
    // pointers.
    return rows;
}

} // namespace

// Gets its result in three steps. It rejects a bad name, turns the base into a column, then copies
// that column's text into a new QString. Placeholders such as %1 are left for the caller to fill
// with arg. It never touches the numbered string table, so the text of every base comes from
// kRows.
QString Message(Msg message, qint16 languageBase) {
    // The enum is widened to int so that a value cast into Msg from an arbitrary integer can be
    // tested against 0 and Count below. Such a value may be negative or past the end.
    const int index = int(message);
    // A value outside 0..Count-1, or a name with no row, yields an empty QString rather than an
    // out-of-range read.
    if (index < 0 || index >= kMessageCount || !RowsByName()[size_t(index)])
        return {};
    // Only the exact bases 0, 100, 200, 300, 400 and 500 select a column; every other value falls
    // back to English. For example, 300 gives block 3 (German), while 250 and 600 give block 0.
    // The test for a negative base is needed because in C++ -100 % 100 is 0 and -100 / 100 is -1.
    // Without it, a base of -100 would pass the remainder test and index texts[-1].
    const int block = languageBase % 100 == 0 && languageBase >= 0 && languageBase <= 500
                          ? languageBase / 100
                          : 0;
    // The row is looked up again instead of being kept from the check above. Both reads return the
    // same static array, so they see the same pointer.
    return QString::fromUtf16(RowsByName()[size_t(index)]->texts[block]);
}

// Uses the program-wide LanguageBase as it stands at the moment of the call. A text fetched after
// a language switch therefore comes in the new language, while strings fetched earlier keep the
// old one.
QString Message(Msg message) {
    // Forwards to the two-argument overload, so its range check and English fallback apply to the
    // current language too.
    return Message(message, LanguageBase);
}

// Only three failure kinds are reworded from this table, with the vault's details used as the
// placeholders. Other, and any kind value not listed in the switch, leaves the switch and shows
// the vault's own description unchanged.
QString FailureText(const vault::VaultError& error) {
    // Binding to a const reference keeps any temporary that details() returns alive until the
    // function ends.
    const QStringList& details = error.details();
    switch (error.kind()) {
    case vault::Failure::VaultReplaced:
        // QStringList::value returns an empty string for an index past the end. If the vault
        // supplied no path, the message is shown with an empty name between the quotes instead of
        // failing.
        return Message(Msg::VaultReplaced).arg(details.value(0));
    case vault::Failure::VaultVanished:
        // Like VaultReplaced, this message takes only the path, as detail 0.
        return Message(Msg::VaultVanished).arg(details.value(0));
    case vault::Failure::VaultNotCreated:
        // Detail 0 fills %1 and detail 1 fills %2, the system's reason. The two-argument arg fills
        // both in a single pass, so a path that itself contains "%2" is not substituted a second
        // time.
        return Message(Msg::VaultNotCreated).arg(details.value(0), details.value(1));
    // Listing Other explicitly keeps the switch covering that enumerator; it falls through to the
    // shared fallback below.
    case vault::Failure::Other:
        break;
    }
    // This text comes from the vault and is not translated here, so it appears in whatever wording
    // the vault gave it.
    return error.description();
}

// Appends the shortcut in parentheses to an already localised tip. For example, ("Save", "Ctrl+S")
// gives "Save (Ctrl+S)". The pattern is the same in all six languages, so only the tip and the key
// names vary.
QString WithShortcut(const QString& tip, const QString& keys) {
    // The two-argument arg fills %1 and %2 together. A tip or key text that contains a percent
    // sequence is therefore inserted literally rather than being substituted again.
    return QStringLiteral("%1 (%2)").arg(tip, keys);
}

} // namespace lang
