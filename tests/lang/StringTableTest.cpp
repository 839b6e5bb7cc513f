/*
 * Checks the two string tables read through LoadString(table, id), where id is block * 100 plus a
 * number from 101 to 198, and blocks 0 to 5 hold the six languages. One test pins the exact set of
 * ids that exist, and another compares quoted texts code unit for code unit, trailing blanks and
 * line ends included. Others look for traces of a wrong code page, pin the language list, and
 * check that lang::Text adds the global LanguageBase to the number. Tests that change LanguageBase
 * save it first and restore it at the end.
 */
#include "lang/StringTable.h"
#include "lang/LanguageBase.h"
#include "tests/common/TestApplication.h"

#include <gtest/gtest.h>

#include <QSet>

#include <set>

using lang::LoadString;
using lang::Table;

namespace {

// Writes each UTF-16 unit as four hex digits and a blank, so "A\r" becomes "0041 000d ". Failures
// then show blanks and line ends that a printed text hides.
QString Hex(const QString& text) {
    QString out;
    for (QChar c : text) {
        out += QStringLiteral("%1 ").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    }
    return out;
}

// The English numbers of the program table: 42 listed here, plus 150 to 160 (11) and 162 to 174
// (13), make the 66 pinned below. Note that 161 is left out.
std::set<int> ProgramNumbers() {
    std::set<int> numbers;
    for (int n : {101, 102, 103, 104, 105, 106, 111, 112, 113, 114, 115, 116, 117, 118,
                  121, 122, 123, 124, 125, 127, 128, 129, 141, 143, 180, 181, 182, 183,
                  184, 185, 186, 187, 188, 190, 191, 192, 193, 194, 195, 196, 197, 198}) {
        numbers.insert(n);
    }
    for (int n = 150; n <= 160; ++n) {
        numbers.insert(n);
    }
    for (int n = 162; n <= 174; ++n) {
        numbers.insert(n);
    }
    return numbers;
}

// The library numbers: 17 in all, with 110 and 116 to 118 absent.
std::set<int> LibraryNumbers() {
    return {101, 102, 103, 104, 105, 106, 107, 108, 109, 111, 112, 113, 114, 115, 119, 120, 121};
}

// Every id of a block is present, and no id outside the listed numbers is.
void ExpectExactlyTheseIds(Table table, const std::set<int>& numbers) {
    // The range covers negatives, zero, the numbers below 101, all six blocks and the ids past the
    // last block.
    for (int id = -1000; id <= 1000; ++id) {
        // Integer division picks the block: id 374 gives (273)/100 = 2 and number 174, which is
        // present. Id 700 gives block 5 and number 200, which is absent, and id 701 gives block 6,
        // which is out of range. Ids below 101 get block -1 and are never expected.
        const int block = id >= 101 ? (id - 101) / 100 : -1;
        const bool expected = block >= 0 && block < 6 && numbers.count(id - block * 100) > 0;
        // An id that is present must also be non-empty, so an empty text cannot stand in for a
        // missing one.
        const std::optional<QString> text = LoadString(table, id);
        EXPECT_EQ(text.has_value(), expected) << "id " << id;
        if (text) {
            EXPECT_FALSE(text->isEmpty()) << "id " << id;
        }
    }
}

} // namespace

TEST(StringTable, ProgramTableHoldsEveryNumberInAllSixBlocksAndNothingElse) {
    // Guards the list itself: a dropped number, or one typed twice (std::set merges it), changes
    // the size from 66.
    ASSERT_EQ(ProgramNumbers().size(), 66u);
    ExpectExactlyTheseIds(Table::Program, ProgramNumbers());
}

TEST(StringTable, LibraryTableHoldsEveryNumberInAllSixBlocksAndNothingElse) {
    ExpectExactlyTheseIds(Table::Library, LibraryNumbers());
}

// One expected row: which table, which id, and the exact text as a UTF-16 literal.
struct QuotedText {
    Table table;
    int id;
    const char16_t* text;
};

// Texts as the system has always carried them, trailing blanks and line ends included.
const QuotedText kQuoted[] = {
    {Table::Program, 101, u"Restore"},
    {Table::Program, 201, u"恢复  "},
    {Table::Program, 102, u"Move"},
    {Table::Program, 202, u"移动  "},
    {Table::Program, 103, u"Size"},
    {Table::Program, 203, u"调整大小    "},
    {Table::Program, 104, u"Minimize"},
    {Table::Program, 204, u"最小化   "},
    {Table::Program, 105, u"Maximize"},
    {Table::Program, 205, u"最大化   "},
    {Table::Program, 106, u"Close"},
    {Table::Program, 206, u"关闭  "},
    {Table::Program, 111, u"Rename Group"},
    {Table::Program, 211, u"更名组   "},
    {Table::Program, 112, u"Delete Group"},
    {Table::Program, 212, u"删除组   "},
    {Table::Program, 113, u"New Root Group"},
    {Table::Program, 213, u"新的根组    "},
    {Table::Program, 114, u"Change to Root Group"},
    {Table::Program, 214, u"转换成根组     "},
    {Table::Program, 115, u"New Group"},
    {Table::Program, 215, u"增加新组    "},
    {Table::Program, 116, u"Add Item"},
    {Table::Program, 216, u"增加新记录     "},
    {Table::Program, 117, u"Import From IE Favorite"},
    {Table::Program, 217, u"从IE收藏夹中导入      "},
    {Table::Program, 118, u"Refresh"},
    {Table::Program, 218, u"刷新  "},
    {Table::Program, 121, u"About"},
    {Table::Program, 221, u"关于  "},
    {Table::Program, 122, u"System Setting"},
    {Table::Program, 222, u"系统设置  "},
    {Table::Program, 123, u"Out to Text File"},
    {Table::Program, 223, u"导出成文本文件       "},
    {Table::Program, 124, u"Backup Data File"},
    {Table::Program, 224, u"备份数据文件      "},
    {Table::Program, 125, u"Restore Data File"},
    {Table::Program, 225, u"恢复数据文件      "},
    {Table::Program, 127, u"Help"},
    {Table::Program, 227, u"帮助  "},
    {Table::Program, 128, u"Website"},
    {Table::Program, 228, u"网站  "},
    {Table::Program, 129, u"Email to Author"},
    {Table::Program, 229, u"发信给作者     "},
    {Table::Program, 141, u"Logout"},
    {Table::Program, 241, u"注销  "},
    {Table::Program, 143, u"Menu"},
    {Table::Program, 243, u"菜单  "},
    {Table::Program, 150, u"Add"},
    {Table::Program, 250, u"加入  "},
    {Table::Program, 151, u"To Root"},
    {Table::Program, 251, u"加成根组    "},
    {Table::Program, 152, u"Return"},
    {Table::Program, 252, u"返回  "},
    {Table::Program, 153, u"Save"},
    {Table::Program, 253, u"存盘  "},
    {Table::Program, 154, u"Cancel"},
    {Table::Program, 254, u"取消  "},
    {Table::Program, 155, u"Password"},
    {Table::Program, 255, u"密码  "},
    {Table::Program, 156, u"Auto Log Off"},
    {Table::Program, 256, u"自动注销    "},
    {Table::Program, 157, u"Change Password"},
    {Table::Program, 257, u"口令设置"},
    {Table::Program, 158, u"Old Password"},
    {Table::Program, 258, u"旧口令"},
    {Table::Program, 159, u"New Password"},
    {Table::Program, 259, u"新口令"},
    {Table::Program, 160, u"Re-type New Password"},
    {Table::Program, 260, u"新口令确认"},
    {Table::Program, 162, u"Sec."},
    {Table::Program, 262, u"秒"},
    {Table::Program, 163, u"Never"},
    {Table::Program, 263, u"从不"},
    {Table::Program, 164, u"Exit App When Logoff"},
    {Table::Program, 264, u"注销时退出程序"},
    {Table::Program, 165, u"Auto Start Orvik."},
    {Table::Program, 265, u"开机自动启动程序"},
    {Table::Program, 166, u"Do..."},
    {Table::Program, 266, u"操作  "},
    {Table::Program, 167, u"Enter"},
    {Table::Program, 267, u"进入  "},
    {Table::Program, 168, u"Description"},
    {Table::Program, 268, u"描述"},
    {Table::Program, 169, u"URL"},
    {Table::Program, 269, u"网址"},
    {Table::Program, 170, u"Local File..."},
    {Table::Program, 270, u"本地文件..."},
    {Table::Program, 171, u"User ID"},
    {Table::Program, 271, u"登录名"},
    {Table::Program, 172, u"Password"},
    {Table::Program, 272, u"口令"},
    {Table::Program, 173, u"Re-type Password"},
    {Table::Program, 273, u"口令核对"},
    {Table::Program, 174, u"Memo"},
    {Table::Program, 274, u"备注"},
    {Table::Program, 180, u"Save is done"},
    {Table::Program, 280, u"保存成功"},
    {Table::Program, 181, u"Non valid Password"},
    {Table::Program, 281, u"无效口令"},
    {Table::Program, 182, u"This Group has included Items,Can't delete..."},
    {Table::Program, 282, u"该组已经包括记录，不能删除"},
    {Table::Program, 183, u"Confirm delete This Item..."},
    {Table::Program, 283, u"确定删除这条记录"},
    {Table::Program, 184, u"Processed "},
    {Table::Program, 284, u"已处理 "},
    {Table::Program, 185, u" records."},
    {Table::Program, 285, u" 记录。"},
    {Table::Program, 186, u"Any"},
    {Table::Program, 286, u"所有的"},
    {Table::Program, 187, u"Search"},
    {Table::Program, 287, u"查找"},
    {Table::Program, 188, u"From"},
    {Table::Program, 288, u"从"},
    {Table::Program, 190, u"Click it copy User ID to the clipboard"},
    {Table::Program, 290, u"点击它拷贝登录名到剪贴板"},
    {Table::Program, 191, u"Click it copy Password to clipboard"},
    {Table::Program, 291, u"点击它拷贝口令到剪贴板"},
    {Table::Library, 101, u"Add Url into Orvik System"},
    {Table::Library, 201, u"加入到Orvik系统中"},
    {Table::Library, 301, u"Se joint au système de Orvik dedans"},
    {Table::Library, 401, u"Verbindet zum Orvik System innen"},
    {Table::Library, 501, u"Orvik システムに結合する"},
    {Table::Library, 102, u"Add To..."},
    {Table::Library, 202, u"增加到..."},
    {Table::Library, 302, u"Se joint\r\n"},
    {Table::Library, 402, u"Verbindet\r\n"},
    {Table::Library, 502, u"加入する\r\n"},
    {Table::Library, 103, u"Description"},
    {Table::Library, 203, u"描述  "},
    {Table::Library, 303, u"Description\r\n"},
    {Table::Library, 403, u"Beschreibung\r\n"},
    {Table::Library, 503, u"説明する\r\n"},
    {Table::Library, 104, u"URL"},
    {Table::Library, 204, u"网址  "},
    {Table::Library, 304, u"URL"},
    {Table::Library, 404, u"URL"},
    {Table::Library, 504, u"URL"},
    {Table::Library, 105, u"User ID"},
    {Table::Library, 205, u"登录名"},
    {Table::Library, 305, u"Utilisateur\r\n"},
    {Table::Library, 405, u"Benutzer\r\n"},
    {Table::Library, 505, u"ユーザー\r\n"},
    {Table::Library, 106, u"Password"},
    {Table::Library, 206, u"口令"},
    {Table::Library, 306, u"Mot de passe\r\n"},
    {Table::Library, 406, u"Kennwort\r\n"},
    {Table::Library, 506, u"パスワ-ド\r\n"},
    {Table::Library, 107, u"Passowrd Check"},
    {Table::Library, 207, u"口令核对"},
    {Table::Library, 307, u"Contrôle de mot de passe\r\n"},
    {Table::Library, 407, u"Kennwortü berprüfung\r\n"},
    {Table::Library, 507, u"パスワ-ドは照らし合わせる\r\n"},
    {Table::Library, 108, u"Memo"},
    {Table::Library, 208, u"备注"},
    {Table::Library, 308, u"Note\r\n"},
    {Table::Library, 408, u"Anmerkung\r\n"},
    {Table::Library, 508, u"備注"},
    {Table::Library, 109, u"Password Input error"},
    {Table::Library, 209, u"口令输入有错"},
    {Table::Library, 309, u"L'entrée de mot de passe a l'erreur"},
    {Table::Library, 409, u"Der Kennwortinput hat den Fehler"},
    {Table::Library, 509, u"パスワード入力に間違いがある"},
    {Table::Library, 111, u"Rename Group"},
    {Table::Library, 211, u"更名组  "},
    {Table::Library, 311, u"Change le nom le groupe\r\n"},
    {Table::Library, 411, u"Ändert den Namen die Gruppe\r\n"},
    {Table::Library, 511, u"更名するグル-プ\r\n"},
    {Table::Library, 112, u"Delete Group"},
    {Table::Library, 212, u"删除组  "},
    {Table::Library, 312, u"Groupe de suppression\r\n"},
    {Table::Library, 412, u"Auslassung Gruppe\r\n"},
    {Table::Library, 512, u"グル-プをけずる\r\n"},
    {Table::Library, 113, u"New Root Group"},
    {Table::Library, 213, u"新的根组  "},
    {Table::Library, 313, u"Nouveau groupe de racine"},
    {Table::Library, 413, u"Neue Wurzelgruppe\r\n"},
    {Table::Library, 513, u"新しいグル-プ\r\n"},
    {Table::Library, 114, u"Change to Root Group"},
    {Table::Library, 214, u"转换成根组  "},
    {Table::Library, 314, u"Transforme Cheng Genzu"},
    {Table::Library, 414, u"Bekehrte Cheng Genzu\r\n"},
    {Table::Library, 514, u"グル-プを転換する\r\n"},
    {Table::Library, 115, u"New Group"},
    {Table::Library, 215, u"增加新组  "},
    {Table::Library, 315, u"Augmente le nouveau groupe"},
    {Table::Library, 415, u"Fügt die neue Gruppe hinzu\r\n"},
    {Table::Library, 515, u"新しいグル-プをふやす\r\n"},
    {Table::Library, 119, u"Confirm"},
    {Table::Library, 219, u"确定  "},
    {Table::Library, 319, u"Confirmez"},
    {Table::Library, 419, u"Die Bestätigung"},
    {Table::Library, 519, u"確認\r\n"},
    {Table::Library, 120, u"Cancel"},
    {Table::Library, 220, u"取消  "},
    {Table::Library, 320, u"Annulation"},
    {Table::Library, 420, u"Annullierung"},
    {Table::Library, 520, u"取り消す\r\n"},
    {Table::Library, 121, u"This Group has included Items,Can't delete..."},
    {Table::Library, 221, u"该组已经包括记录，不能删除"},
    {Table::Library, 321, u"Ce groupe a déjà inclus le disque, ne pourrait pas supprimer\r\n"},
    {Table::Library, 421, u"Diese Gruppe schloß bereits den Satz, könnte nicht löschen ein\r\n"},
    {Table::Library, 521, u"このグル-プはもう記録を含んで，けずってはいけなかった\r\n"},
    // Blocks 3 to 6 of the program: rows whose wording other parts of the system rely on.
    {Table::Program, 301, u"Restauration\r\n"},
    {Table::Program, 322, u"Établissement de système"},
    {Table::Program, 353, u"Sauve le plat"},
    {Table::Program, 362, u"En second lieu"},
    {Table::Program, 364, u"En second lieu"},
    {Table::Program, 366, u"En second lieu\r"},
    {Table::Program, 369, u"URL"},
    {Table::Program, 373, u"Contrôle de mot de passe\r\n"},
    {Table::Program, 401, u"Wiederanlauf\r\n"},
    {Table::Program, 405, u"Höchste Steigerung\r\n"},
    {Table::Program, 441, u"Löschen"},
    {Table::Program, 468, u"Beschreibung\r\n"},
    {Table::Program, 469, u"URL"},
    {Table::Program, 501, u"回復する\r\n"},
    {Table::Program, 569, u"URL"},
    {Table::Program, 643, u"菜單"},
    {Table::Program, 663, u"從不"},
    {Table::Program, 669, u"URL"},
};

// Each quoted row must exist (ASSERT stops the test otherwise), then it must match exactly; hex
// dumps of both sides go into the failure message.
TEST(StringTable, QuotedTextsAreStoredCharacterForCharacter) {
    for (const QuotedText& quoted : kQuoted) {
        // fromUtf16 turns the char16_t literal into a QString with no codec in between, so the
        // expected side is exact.
        const QString expected = QString::fromUtf16(quoted.text);
        const std::optional<QString> stored = LoadString(quoted.table, quoted.id);
        ASSERT_TRUE(stored.has_value()) << "id " << quoted.id;
        EXPECT_EQ(*stored, expected)
            << (quoted.table == Table::Program ? "program" : "library") << " id " << quoted.id
            << ": " << Hex(*stored).toStdString() << " vs " << Hex(expected).toStdString();
    }
}

TEST(StringTable, LineEndsAndBlanksOfTheBlocksAreKept) {
    // Many French, German and Japanese texts end in CR LF, some in a lone CR or LF; Chinese
    // texts often end in blanks. Nothing is trimmed on the way out.
    EXPECT_TRUE(LoadString(Table::Program, 621)->endsWith(u'\n'));
    // Id 621 ends in a lone LF, not CR LF.
    EXPECT_FALSE(LoadString(Table::Program, 621)->endsWith(u"\r\n"));
    // Id 366 ends in a lone CR, matching its quoted row.
    EXPECT_TRUE(LoadString(Table::Program, 366)->endsWith(u'\r'));
    int crlf = 0;
    // Blocks 2 to 4 here are ids 301 to 398, 401 to 498 and 501 to 598, 198 rows in all.
    // Dereferencing without a check relies on every id existing, as pinned above.
    for (int block = 2; block <= 4; ++block) {
        for (int number : ProgramNumbers()) {
            crlf += LoadString(Table::Program, block * 100 + number)->endsWith(u"\r\n") ? 1 : 0;
        }
    }
    // A lower bound, not an exact count, so a single text can change without failing this test.
    EXPECT_GT(crlf, 60);
    int blanks = 0;
    for (int number : ProgramNumbers()) {
        // 500 + number gives ids 601 to 698, the last block; more than 20 of its 66 rows must end
        // in a blank.
        blanks += LoadString(Table::Program, 500 + number)->endsWith(u' ') ? 1 : 0;
    }
    EXPECT_GT(blanks, 20);
}

TEST(StringTable, GarbledLettersAreStoredAsTheIntendedLetters) {
    // No text carries a "?" standing for a lost letter.
    for (Table table : {Table::Program, Table::Library}) {
        for (int id = 101; id <= 691; ++id) {
            if (const auto text = LoadString(table, id)) {
                // Any '?' fails, so no stored text may hold a question mark, even one meant as
                // punctuation.
                EXPECT_FALSE(text->contains(u'?')) << "id " << id << ": " << text->toStdString();
            }
        }
    }
    // The rows below are the ones whose accented letters must appear as written.
    EXPECT_EQ(*LoadString(Table::Program, 441), QString::fromUtf16(u"Löschen"));
    EXPECT_EQ(*LoadString(Table::Program, 405), QString::fromUtf16(u"Höchste Steigerung\r\n"));
    EXPECT_EQ(*LoadString(Table::Program, 373),
              QString::fromUtf16(u"Contrôle de mot de passe\r\n"));
    EXPECT_EQ(*LoadString(Table::Program, 322), QString::fromUtf16(u"Établissement de système"));
    EXPECT_EQ(*LoadString(Table::Library, 419), QString::fromUtf16(u"Die Bestätigung"));
    EXPECT_EQ(*LoadString(Table::Library, 411),
              QString::fromUtf16(u"Ändert den Namen die Gruppe\r\n"));
    EXPECT_EQ(
        *LoadString(Table::Library, 421),
        QString::fromUtf16(u"Diese Gruppe schloß bereits den Satz, könnte nicht löschen ein\r\n"));
}

// Each character of block 6, in both tables, must not be private use (U+E000 to U+F8FF), kana
// (U+3040 to U+30FF), one of the misread characters, or one of the simplified forms.
TEST(StringTable, TraditionalChineseBlockIsRealTraditionalChinese) {
    // Big5 bytes read as code page 936 turn into kana, private-use characters and unrelated
    // simplified characters; none of them may be left in block 6.
    const QString misread = QString::fromUtf16(u"眖ぃ垫虫いゅ");
    // Simplified forms whose traditional forms differ and that the simplified block uses.
    const QString simplified =
        QString::fromUtf16(u"复动调关闭组删转换录导从备数据帮网发给销单盘码对点击贴认处");
    for (Table table : {Table::Program, Table::Library}) {
        // Ids missing from a table are skipped, since the library has fewer numbers.
        for (int id = 601; id <= 691; ++id) {
            const auto text = LoadString(table, id);
            if (!text) {
                continue;
            }
            for (QChar c : *text) {
                const char16_t u = c.unicode();
                EXPECT_FALSE(u >= 0xE000 && u <= 0xF8FF) << "private use in id " << id;
                EXPECT_FALSE(u >= 0x3040 && u <= 0x30FF) << "kana in id " << id;
                EXPECT_FALSE(misread.contains(c)) << "misread letter in id " << id;
                EXPECT_FALSE(simplified.contains(c)) << "simplified letter in id " << id;
            }
        }
    }
    // Entry 5 is the language with base 500, whose texts are the ones scanned above.
    EXPECT_EQ(lang::Languages()[5].caption, QString::fromUtf16(u"Chinese 中文Big5"));
}

TEST(StringTable, LanguagesAreListedInMenuOrderWithFixedCaptions) {
    const auto& languages = lang::Languages();
    const struct {
        qint16 base;
        const char* menu;
        const char16_t* caption;
    } expected[] = {
        {0, "mnuen", u"English(default)"}, {100, "mnucn", u"Chinese(simplified) 中文简体"},
        {200, "mnufr", u"France"},         {300, "mnuge", u"German Deutsch"},
        {400, "mnujp", u"Jepanese"},       {500, "mnucc", u"Chinese 中文Big5"},
    };
    // Each entry's base, menu name and caption are compared in order, so the list order is the
    // menu order and entry i has base 100 * i.
    for (size_t i = 0; i < languages.size(); ++i) {
        EXPECT_EQ(languages[i].base, expected[i].base);
        EXPECT_EQ(languages[i].menuName, QLatin1String(expected[i].menu));
        EXPECT_EQ(languages[i].caption, QString::fromUtf16(expected[i].caption));
    }
}

TEST(StringTable, TextLooksUpTheCurrentBlock) {
    const qint16 saved = lang::LanguageBase;
    lang::LanguageBase = 100;
    // Text defaults to the program table and adds LanguageBase: 100 + 180 = 280.
    EXPECT_EQ(lang::Text(180), QString::fromUtf16(u"保存成功"));
    // Library 109 + 100 = 209.
    EXPECT_EQ(lang::Text(109, Table::Library), QString::fromUtf16(u"口令输入有错"));
    lang::LanguageBase = 300;
    // 184 + 300 = 484 and 185 + 300 = 485. The two fragments are joined around a count, so the
    // blanks at their ends must be right.
    EXPECT_EQ(lang::Text(184) + "12" + lang::Text(185),
              QString::fromUtf16(u"Verarbeitet: 12 Einträge."));
    // Missing numbers and blocks outside the table give an empty text.
    EXPECT_EQ(lang::Text(110, Table::Library), QString());
    lang::LanguageBase = 600;
    // 101 + 600 = 701 is past the last block.
    EXPECT_EQ(lang::Text(101), QString());
    lang::LanguageBase = 0;
    EXPECT_EQ(lang::Text(184) + "12" + lang::Text(185), QStringLiteral("Processed 12 records."));
    // 199 is not a program number in any block.
    EXPECT_EQ(lang::Text(199), QString());
    lang::LanguageBase = saved;
}
