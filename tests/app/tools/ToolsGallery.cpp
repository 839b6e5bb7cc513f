// Shows one tool dialog on a throw-away vault, for looking at it under Xvfb:
//   tools_gallery sysset|search|selectfromfav|outtext|zipform|frmAbout [languageBase]
// The favourites come from $ORVIK_FAVORITES as in the program.
#include "app/tools/BackupRestore.h"
#include "app/tools/FavoriteTree.h"
#include "app/tools/SessionState.h"
#include "app/tools/XdgAutostart.h"
#include "app/tools/frmAbout.h"
#include "app/tools/outtext.h"
#include "app/tools/search.h"
#include "app/tools/selectfromfav.h"
#include "app/tools/sysset.h"
#include "app/tools/zipform.h"
#include "lang/LanguageBase.h"
#include "vault/VaultFile.h"
#include "vault/databasefunc.h"
#include "widgets/QtUserDialogs.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <memory>

using namespace tessel;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString which = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("sysset");
    lang::LanguageBase = argc > 2 ? qint16(QString::fromLocal8Bit(argv[2]).toInt()) : 0;

    QTemporaryDir dir;
    const QString vaultPath = dir.filePath(QStringLiteral("data/data.ovk"));
    vault::CreateVault(vaultPath);
    vault::Connection db = vault::Connection::open(vaultPath);
    widgets::QtUserDialogs ui(QStringLiteral("Tessel"));
    const qint32 mail = vault::AddGroup(QStringLiteral("Mail"), QStringLiteral("0"), db, ui);
    for (const char* name : {"Bank", "Web mail", "Shop", "Bank"})
        vault::SaveItem(QStringLiteral("add"),
                        {QLatin1String(name), QStringLiteral("https://example.org"),
                         QStringLiteral("joe"), QStringLiteral("secret"), QString()},
                        {}, QString::number(mail), db, ui);
    SessionState state;
    state.timecntall = 90;
    state.Linkid = QString::number(mail);
    XdgAutostart autostart(dir.filePath(QStringLiteral("config")));
    const QStringList tree = {QStringLiteral("Mail"), QStringLiteral("Bank"),
                              QStringLiteral("Bank"), QStringLiteral("Shop"),
                              QStringLiteral("Web mail")};

    std::unique_ptr<QDialog> dialog;
    if (which == QLatin1String("sysset"))
        dialog = std::make_unique<sysset>(state, db, ui, autostart);
    else if (which == QLatin1String("search"))
        dialog = std::make_unique<search>(vault::Items::Open(db), ui,
                                          NodeTexts::FromList([&] { return tree; }),
                                          [](const QString&) {});
    else if (which == QLatin1String("selectfromfav"))
        dialog =
            std::make_unique<selectfromfav>(state, vault::Items::Open(db), ui, FavoritesFolder(),
                                            FindBookmarkProfiles(QDir::homePath()));
    else if (which == QLatin1String("outtext"))
        dialog = std::make_unique<outtext>(vault::Items::Open(db), ui);
    else if (which == QLatin1String("zipform"))
        dialog = std::make_unique<zipform>(zipform::Backup, vaultPath,
                                           dir.filePath(QStringLiteral("backup.OVK")));
    else
        dialog = std::make_unique<frmAbout>();
    ui.setParent(dialog.get());
    dialog->move(40, 40);
    return dialog->exec() >= 0 ? 0 : 1;
}
