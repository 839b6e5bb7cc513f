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
