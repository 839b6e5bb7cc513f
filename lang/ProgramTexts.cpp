// The main program's string table. Columns: English, simplified Chinese, French, German,
// Japanese, traditional Chinese. Texts are kept exactly as they were entered, trailing blanks
// and line ends included: the text export copies captions with them, so nothing here may be
// trimmed.
#include "lang/TextRows.h"

namespace lang {

namespace {

// clang-format off
const TextRow kRows[] = {
    // Tray menu.
    {101, {u"Restore", u"恢复  ", u"Restauration\r\n", u"Wiederanlauf\r\n", u"回復する\r\n", u"恢復  "}},
    {102, {u"Move", u"移动  ", u"Déplacer\r\n", u"Verschieben\r\n", u"移動する\r\n", u"移動  "}},
    {103, {u"Size", u"调整大小    ", u"Taille\r\n", u"Größe ändern\r\n", u"サイズ変更\r\n", u"調整大小    "}},
    {104, {u"Minimize", u"最小化   ", u"Réduire\r\n", u"Minimieren\r\n", u"最小化\r\n", u"最小化   "}},
    {105, {u"Maximize", u"最大化   ", u"Agrandir\r\n", u"Höchste Steigerung\r\n", u"最大化\r\n", u"最大化   "}},
    {106, {u"Close", u"关闭  ", u"Fermer\r\n", u"Schließen\r\n", u"閉じる\r\n", u"關閉  "}},
    // Group menu.
    {111, {u"Rename Group", u"更名组   ", u"Renommer le groupe\r\n", u"Gruppe umbenennen\r\n", u"グループ名を変更\r\n", u"更名組   "}},
    {112, {u"Delete Group", u"删除组   ", u"Supprimer le groupe\r\n", u"Gruppe löschen\r\n", u"グループを削除\r\n", u"刪除組   "}},
    {113, {u"New Root Group", u"新的根组    ", u"Nouveau groupe racine\r\n", u"Neue Stammgruppe\r\n", u"新しいルートグループ\r\n", u"新的根組    "}},
    {114, {u"Change to Root Group", u"转换成根组     ", u"Transformer en groupe racine\r\n", u"In Stammgruppe umwandeln\r\n", u"ルートグループに変換\r\n", u"轉換成根組     "}},
    {115, {u"New Group", u"增加新组    ", u"Nouveau groupe\r\n", u"Neue Gruppe\r\n", u"新しいグループ\r\n", u"增加新組    "}},
    {116, {u"Add Item", u"增加新记录     ", u"Ajouter un enregistrement\r\n", u"Eintrag hinzufügen\r\n", u"記録を追加\r\n", u"增加新記錄     "}},
    {117, {u"Import From IE Favorite", u"从IE收藏夹中导入      ", u"Importer depuis les favoris d'IE\r\n", u"Aus IE-Favoriten importieren\r\n", u"IEのお気に入りから取り込む\r\n", u"從IE我的最愛中匯入      "}},
    {118, {u"Refresh", u"刷新  ", u"Actualiser\r\n", u"Aktualisieren\r\n", u"最新の情報に更新\r\n", u"重新整理  "}},
    // Main menu.
    {121, {u"About", u"关于  ", u"À propos\r\n", u"Über\r\n", u"バージョン情報\r\n", u"關於\n"}},
    {122, {u"System Setting", u"系统设置  ", u"Établissement de système", u"Systemeinstellungen\r\n", u"システム設定\r\n", u"系統設定  "}},
    {123, {u"Out to Text File", u"导出成文本文件       ", u"Exporter vers un fichier texte\r\n", u"In Textdatei exportieren\r\n", u"テキストファイルに書き出す\r\n", u"匯出成文字檔案       "}},
    {124, {u"Backup Data File", u"备份数据文件      ", u"Sauvegarder le fichier de données\r\n", u"Datendatei sichern\r\n", u"データファイルをバックアップ\r\n", u"備份資料檔案      "}},
    {125, {u"Restore Data File", u"恢复数据文件      ", u"Restaurer le fichier de données\r\n", u"Datendatei wiederherstellen\r\n", u"データファイルを復元\r\n", u"恢復資料檔案      "}},
    {127, {u"Help", u"帮助  ", u"Aide\r\n", u"Hilfe\r\n", u"ヘルプ\r\n", u"說明  "}},
    {128, {u"Website", u"网站  ", u"Site Web\r\n", u"Webseite\r\n", u"ウェブサイト\r\n", u"網站  "}},
    {129, {u"Email to Author", u"发信给作者     ", u"Écrire à l'auteur\r\n", u"E-Mail an den Autor\r\n", u"作者にメールする\r\n", u"發信給作者     "}},
    // Main window buttons.
    {141, {u"Logout", u"注销  ", u"Déconnexion\r\n", u"Löschen", u"ログアウト\r\n", u"登出  "}},
    {143, {u"Menu", u"菜单  ", u"Menu\r\n", u"Menü\r\n", u"メニュー\r\n", u"菜單"}},
    // Dialog buttons and toolbar tips.
    {150, {u"Add", u"加入  ", u"Ajouter", u"Hinzufügen", u"追加", u"加入  "}},
    {151, {u"To Root", u"加成根组    ", u"En groupe racine", u"Als Stammgruppe", u"ルートへ", u"加成根組    "}},
    {152, {u"Return", u"返回  ", u"Retour", u"Zurück", u"戻る", u"返回  "}},
    {153, {u"Save", u"存盘  ", u"Sauve le plat", u"Speichern", u"保存", u"存檔  "}},
    {154, {u"Cancel", u"取消  ", u"Annuler", u"Abbrechen", u"キャンセル", u"取消  "}},
    // Labels and check boxes.
    {155, {u"Password", u"密码  ", u"Mot de passe\r\n", u"Kennwort\r\n", u"パスワード\r\n", u"密碼  "}},
    {156, {u"Auto Log Off", u"自动注销    ", u"Déconnexion automatique\r\n", u"Automatisch abmelden\r\n", u"自動ログオフ\r\n", u"自動登出    "}},
    {157, {u"Change Password", u"口令设置", u"Changer le mot de passe\r\n", u"Kennwort ändern\r\n", u"パスワードの変更\r\n", u"口令設定"}},
    {158, {u"Old Password", u"旧口令", u"Ancien mot de passe\r\n", u"Altes Kennwort\r\n", u"古いパスワード\r\n", u"舊口令"}},
    {159, {u"New Password", u"新口令", u"Nouveau mot de passe\r\n", u"Neues Kennwort\r\n", u"新しいパスワード\r\n", u"新口令"}},
    {160, {u"Re-type New Password", u"新口令确认", u"Confirmer le nouveau mot de passe\r\n", u"Neues Kennwort wiederholen\r\n", u"新しいパスワードの確認\r\n", u"新口令確認"}},
    {162, {u"Sec.", u"秒", u"En second lieu", u"Sek.\r\n", u"秒\r\n", u"秒"}},
    {163, {u"Never", u"从不", u"Jamais\r\n", u"Nie\r\n", u"しない\r\n", u"從不"}},
    {164, {u"Exit App When Logoff", u"注销时退出程序", u"En second lieu", u"Beim Abmelden Programm beenden\r\n", u"ログオフ時に終了する\r\n", u"登出時結束程式"}},
    {165, {u"Auto Start Orvik.", u"开机自动启动程序", u"Démarrer Orvik automatiquement.\r\n", u"Orvik automatisch starten.\r\n", u"Orvik を自動的に起動する\r\n", u"開機自動啟動程式"}},
    {166, {u"Do...", u"操作  ", u"En second lieu\r", u"Ausführen...\r\n", u"実行...\r\n", u"操作  "}},
    {167, {u"Enter", u"进入  ", u"Entrer\r\n", u"Anmelden\r\n", u"入る\r\n", u"進入  "}},
    // Item editor labels; the text export copies them into its field titles.
    {168, {u"Description", u"描述", u"Description\r\n", u"Beschreibung\r\n", u"説明\r\n", u"描述"}},
    {169, {u"URL", u"网址", u"URL", u"URL", u"URL", u"URL"}},
    {170, {u"Local File...", u"本地文件...", u"Fichier local...\r\n", u"Lokale Datei...\r\n", u"ローカルファイル...\r\n", u"本機檔案..."}},
    {171, {u"User ID", u"登录名", u"Nom d'utilisateur\r\n", u"Benutzerkennung\r\n", u"ユーザーID\r\n", u"登入名"}},
    {172, {u"Password", u"口令", u"Mot de passe\r\n", u"Kennwort\r\n", u"パスワード\r\n", u"口令"}},
    {173, {u"Re-type Password", u"口令核对", u"Contrôle de mot de passe\r\n", u"Kennwort wiederholen\r\n", u"パスワードの確認\r\n", u"口令核對"}},
    {174, {u"Memo", u"备注", u"Note\r\n", u"Notiz\r\n", u"メモ\r\n", u"備註"}},
    // Messages; 184 and 185 frame the count of the export summary.
    {180, {u"Save is done", u"保存成功", u"Enregistrement effectué", u"Gespeichert", u"保存しました", u"儲存成功"}},
    {181, {u"Non valid Password", u"无效口令", u"Mot de passe non valide", u"Ungültiges Kennwort", u"無効なパスワード", u"無效口令"}},
    {182, {u"This Group has included Items,Can't delete...", u"该组已经包括记录，不能删除", u"Ce groupe contient des enregistrements, suppression impossible...", u"Diese Gruppe enthält Einträge und kann nicht gelöscht werden...", u"このグループには記録があるので、削除できません...", u"該組已經包括記錄，不能刪除"}},
    {183, {u"Confirm delete This Item...", u"确定删除这条记录", u"Confirmer la suppression de cet enregistrement...", u"Diesen Eintrag wirklich löschen...", u"この記録を削除しますか...", u"確定刪除這條記錄"}},
    {184, {u"Processed ", u"已处理 ", u"Traité ", u"Verarbeitet: ", u"処理済み ", u"已處理 "}},
    {185, {u" records.", u" 记录。", u" enregistrements.", u" Einträge.", u" 件の記録。", u" 記錄。"}},
    // Search dialog.
    {186, {u"Any", u"所有的", u"Tous\r\n", u"Alle\r\n", u"すべて\r\n", u"所有的"}},
    {187, {u"Search", u"查找", u"Rechercher\r\n", u"Suchen\r\n", u"検索\r\n", u"尋找"}},
    {188, {u"From", u"从", u"Dans\r\n", u"In\r\n", u"対象\r\n", u"從"}},
    // Item editor tips, set by the main window.
    {190, {u"Click it copy User ID to the clipboard", u"点击它拷贝登录名到剪贴板", u"Cliquez pour copier le nom d'utilisateur dans le presse-papiers", u"Klicken, um die Benutzerkennung in die Zwischenablage zu kopieren", u"クリックするとユーザーIDをクリップボードにコピーします", u"點擊它複製登入名到剪貼簿"}},
    {191, {u"Click it copy Password to clipboard", u"点击它拷贝口令到剪贴板", u"Cliquez pour copier le mot de passe dans le presse-papiers", u"Klicken, um das Kennwort in die Zwischenablage zu kopieren", u"クリックするとパスワードをクリップボードにコピーします", u"點擊它複製口令到剪貼簿"}},
    // The sealed form: its conversions in the settings dialog, an unreadable field, the unlock.
    {192, {u"Seal the vault", u"加密保险库", u"Sceller le coffre", u"Tresor versiegeln", u"保管庫を封印", u"加密保險庫"}},
    {193, {u"Return to the open form", u"恢复为开放格式", u"Revenir au format ouvert", u"Zur offenen Form zurückkehren", u"開いた形式に戻す", u"恢復為開放格式"}},
    {194, {u"Seal the vault: its items will then open only with the master password.", u"加密保险库？之后只有主口令才能打开其中的记录。", u"Sceller le coffre : ses enregistrements ne s'ouvriront plus qu'avec le mot de passe principal.", u"Tresor versiegeln: seine Einträge öffnen sich dann nur mit dem Hauptkennwort.", u"保管庫を封印しますか？記録はマスターパスワードでのみ開けるようになります。", u"加密保險庫？之後只有主口令才能開啟其中的記錄。"}},
    {195, {u"Return the vault to the open form: anyone who has the file can then read its items.", u"将保险库恢复为开放格式？之后任何拿到文件的人都能读取其中的记录。", u"Remettre le coffre au format ouvert : quiconque possède le fichier pourra alors lire ses enregistrements.", u"Tresor in die offene Form zurückführen: wer die Datei hat, kann dann seine Einträge lesen.", u"保管庫を開いた形式に戻しますか？ファイルを持つ人は誰でも記録を読めるようになります。", u"將保險庫恢復為開放格式？之後任何拿到檔案的人都能讀取其中的記錄。"}},
    {196, {u"Type the master password in the first box.", u"请在第一个框中输入主口令。", u"Tapez le mot de passe principal dans la première case.", u"Geben Sie das Hauptkennwort in das erste Feld ein.", u"最初の欄にマスターパスワードを入力してください。", u"請在第一個框中輸入主口令。"}},
    {197, {u"(unreadable)", u"（无法读取）", u"(illisible)", u"(unlesbar)", u"（読み取れません）", u"（無法讀取）"}},
    {198, {u"Checking the password...", u"正在核对口令...", u"Vérification...", u"Kennwort wird geprüft...", u"確認しています...", u"正在核對口令..."}},
};
// clang-format on

} // namespace

// Hands the whole table to StringTable, which expands each row into six ids: the row number plus
// one hundred per language block. Row 101 becomes ids 101 (English), 201 (simplified Chinese), 301
// (French), 401, 501 and 601 (traditional Chinese), so LanguageBase 200 plus text 101 finds
// "Restauration\r\n". Row numbers therefore have to stay within a span of fewer than one hundred
// values, here 101 to 198. A row numbered 201 would share id 201 with row 101's Chinese text, and
// one of the two would be overwritten. Gaps such as 126 look up as empty text.
std::span<const TextRow> ProgramTextRows() {
    // The array converts to a span over every row. The array has static storage, so the span stays
    // usable for the whole run. Row order here does not matter, because lookups go through a hash
    // keyed by id.
    return kRows;
}

} // namespace lang
