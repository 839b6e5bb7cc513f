// The browser library's string table, same scheme and column order as the program's. Texts are
// kept exactly as entered, trailing blanks and line ends included.
#include "lang/TextRows.h"

namespace lang {

namespace {

// clang-format off
const TextRow kRows[] = {
    // Add-link dialog: title and labels.
    {101, {u"Add Url into Orvik System", u"加入到Orvik系统中", u"Se joint au système de Orvik dedans", u"Verbindet zum Orvik System innen", u"Orvik システムに結合する", u"加入到Orvik系統中"}},
    {102, {u"Add To...", u"增加到...", u"Se joint\r\n", u"Verbindet\r\n", u"加入する\r\n", u"增加到..."}},
    {103, {u"Description", u"描述  ", u"Description\r\n", u"Beschreibung\r\n", u"説明する\r\n", u"描述  "}},
    {104, {u"URL", u"网址  ", u"URL", u"URL", u"URL", u"網址  "}},
    {105, {u"User ID", u"登录名", u"Utilisateur\r\n", u"Benutzer\r\n", u"ユーザー\r\n", u"登入名"}},
    {106, {u"Password", u"口令", u"Mot de passe\r\n", u"Kennwort\r\n", u"パスワ-ド\r\n", u"口令"}},
    {107, {u"Passowrd Check", u"口令核对", u"Contrôle de mot de passe\r\n", u"Kennwortü berprüfung\r\n", u"パスワ-ドは照らし合わせる\r\n", u"口令核對"}},
    {108, {u"Memo", u"备注", u"Note\r\n", u"Anmerkung\r\n", u"備注", u"備註"}},
    // Message when the password and its check differ.
    {109, {u"Password Input error", u"口令输入有错", u"L'entrée de mot de passe a l'erreur", u"Der Kennwortinput hat den Fehler", u"パスワード入力に間違いがある", u"口令輸入有錯"}},
    // Group pop-up menu.
    {111, {u"Rename Group", u"更名组  ", u"Change le nom le groupe\r\n", u"Ändert den Namen die Gruppe\r\n", u"更名するグル-プ\r\n", u"更名組  "}},
    {112, {u"Delete Group", u"删除组  ", u"Groupe de suppression\r\n", u"Auslassung Gruppe\r\n", u"グル-プをけずる\r\n", u"刪除組  "}},
    {113, {u"New Root Group", u"新的根组  ", u"Nouveau groupe de racine", u"Neue Wurzelgruppe\r\n", u"新しいグル-プ\r\n", u"新的根組  "}},
    {114, {u"Change to Root Group", u"转换成根组  ", u"Transforme Cheng Genzu", u"Bekehrte Cheng Genzu\r\n", u"グル-プを転換する\r\n", u"轉換成根組  "}},
    {115, {u"New Group", u"增加新组  ", u"Augmente le nouveau groupe", u"Fügt die neue Gruppe hinzu\r\n", u"新しいグル-プをふやす\r\n", u"增加新組  "}},
    // Buttons.
    {119, {u"Confirm", u"确定  ", u"Confirmez", u"Die Bestätigung", u"確認\r\n", u"確定  "}},
    {120, {u"Cancel", u"取消  ", u"Annulation", u"Annullierung", u"取り消す\r\n", u"取消  "}},
    // Message when a group to delete still holds items.
    {121, {u"This Group has included Items,Can't delete...", u"该组已经包括记录，不能删除", u"Ce groupe a déjà inclus le disque, ne pourrait pas supprimer\r\n", u"Diese Gruppe schloß bereits den Satz, könnte nicht löschen ein\r\n", u"このグル-プはもう記録を含んで，けずってはいけなかった\r\n", u"該組已經包括記錄，不能刪除"}},
};
// clang-format on

} // namespace

std::span<const TextRow> LibraryTextRows() {
    return kRows;
}

} // namespace lang
