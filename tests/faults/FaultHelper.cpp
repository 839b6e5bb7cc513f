// faults_helper: the work that the fault tests starve, kill or run twice at once, in a process
// of its own.
//   faults_helper [--fsize BYTES] COMMAND ARGS...
//     write VAULT COUNT LABEL GROUP  files COUNT recognisable items into the group, opening the
//                                    vault afresh for each as the program reloads after a save
//     window-write VAULT COUNT LABEL GROUPNAME
//                                    the same through the main window: log in, pick the group,
//                                    add, fill the editor, save; each save rebuilds the tree
//     library-write VAULT COUNT LABEL GROUPNAME
//                                    the same through libOrvik.so: its entry points, class
//                                    factory and ShowInfo, the add-link dialog answered in code
//     import VAULT FOLDER            every folder under FOLDER "To Root", as the import does
//     export VAULT FILE              the text export
//     backup VAULT FILE              the backup command, progress window included
//     restore VAULT FILE             the restore command, progress window included
//     seal VAULT PASSWORD            turns the open vault into a sealed one (least key cost)
//     unseal VAULT PASSWORD          turns the sealed vault back into the open form
//     rewrap VAULT PASSWORD1 PASSWORD2 COUNT
//                                    changes the master password COUNT times, from PASSWORD1 to
//                                    PASSWORD2 and back, as the settings dialog changes it
//     crash-in-write VAULT -         rewrites every memo in one transaction whose pages spill
//                                    into the vault file, and dies (SIGKILL) before the commit:
//                                    a half-written vault and its journal are left behind
// --fsize caps the size of every file the process writes (RLIMIT_FSIZE), so that a write
// beyond it fails as on a full disk. Every message the user would see is printed as
// "message: TEXT" (a question asked first: "question: TEXT"); the last line is "result: ok" or
// "result: failed".
#include "app/ItemEditor.h"
#include "app/main.h"
#include "app/tools/BackupRestore.h"
#include "app/tools/ExportToText.h"
#include "app/tools/FavoriteImport.h"
#include "app/tools/FavoriteTree.h"
#include "app/tools/PasswordChange.h"
#include "browser/ComponentHost.h"
#include "tests/common/ScriptedDialogs.h"
#include "tests/faults/FaultItems.h"
#include "vault/SealedVault.h"
#include "vault/VaultFile.h"
#include "vault/VaultPath.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QTreeWidget>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <sys/resource.h>

namespace {

bool write(const QString& vaultPath, int count, const QString& label, const QString& group,
           widgets::UserDialogs& ui) {
    for (int i = 0; i < count; ++i) {
        vault::Connection db = vault::Connection::open(vaultPath);
        if (!vault::SaveItem(QStringLiteral("add"), WriterItem(label, i), QString(), group, db, ui))
            return false;
    }
    return true;
}

bool windowWrite(const QString& vaultPath, int count, const QString& label,
                 const QString& groupName, ScriptedDialogs& ui) {
    tessel::main w(ui, vaultPath);
    w.show();
    w.TextPassword()->setText(vault::kInitialPassword);
    w.Login();
    if (!w.loggedIn())
        return false;
    for (int i = 0; i < count; ++i) {
        w.SelectNodeByText(groupName);
        w.AddItem();
        const vault::ItemFields item = WriterItem(label, i);
        w.Picture2()->setFields(item);
        w.ToolbarClick(QStringLiteral("save"));
        if (!ui.messages.isEmpty() || w.Picture2()->isVisible()) {
            // Refused: the editor must stay open with everything typed.
            const vault::ItemFields kept = w.Picture2()->fields();
            if (w.Picture2()->isVisible() && kept.description == item.description &&
                kept.address == item.address && kept.userId == item.userId &&
                kept.password == item.password && kept.memo == item.memo)
                std::printf("editor: kept the item\n");
            return false;
        }
    }
    return true;
}

// Answers the library's add-link dialog as a person would: picks the group, gives the user ID
// and the password twice, confirms, and accepts the message box that follows.
class AddLinkDriver : public QObject {
public:
    explicit AddLinkDriver(QString group) : group_(std::move(group)) {
        connect(&timer_, &QTimer::timeout, this, &AddLinkDriver::poll);
        timer_.start(2);
    }
    vault::ItemFields item;
    QStringList messages;

private:
    void poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            messages << box->text();
            box->accept();
        } else if (modal && modal->objectName() == QLatin1String("frmMain") &&
                   !modal->property("faultsDriven").toBool()) {
            modal->setProperty("faultsDriven", true); // a fresh dialog for every ShowInfo
            drive(modal);
        }
    }
    void drive(QWidget* dialog) {
        dialog->findChild<QLineEdit*>(QStringLiteral("TextLOGIN"))->setText(item.userId);
        dialog->findChild<QLineEdit*>(QStringLiteral("TextPWD"))->setText(item.password);
        dialog->findChild<QLineEdit*>(QStringLiteral("TextPWD2"))->setText(item.password);
        auto* tree = dialog->findChild<QTreeWidget*>(QStringLiteral("TreeView1"));
        const auto found = tree->findItems(group_, Qt::MatchExactly | Qt::MatchRecursive);
        if (!found.isEmpty()) {
            tree->setCurrentItem(found.first());
            emit tree->itemClicked(found.first(), 0);
        }
        auto* confirm = dialog->findChild<QAbstractButton*>(QStringLiteral("chameleonButton1"));
        QMetaObject::invokeMethod(confirm, &QAbstractButton::click, Qt::QueuedConnection);
    }

    QString group_;
    QTimer timer_;
};

bool libraryWrite(const QString& vaultPath, int count, const QString& label,
                  const QString& groupName, widgets::UserDialogs& ui) {
    qputenv(vault::kVaultEnvironmentVariable, QFile::encodeName(vaultPath));
    orvik::ComponentHost host(QStringLiteral(TESSEL_BIN_DIR "/libOrvik.so"));
    QString error;
    if (!host.load(&error)) {
        ui.message(error);
        return false;
    }
    AddLinkDriver driver(groupName);
    for (int i = 0; i < count; ++i) {
        driver.item = WriterItem(label, i);
        driver.messages.clear();
        orvik::AddLinkRequest request;
        request.pageTitle = driver.item.description;
        request.pageUrl = driver.item.address;
        request.selText = driver.item.memo;
        if (!host.showInfo(request, &error)) {
            ui.message(error);
            return false;
        }
        if (driver.messages != QStringList{QStringLiteral("OK!!!")}) {
            for (const QString& m : driver.messages)
                ui.message(m);
            return false;
        }
    }
    return true;
}

bool import(const QString& vaultPath, const QString& folder, widgets::UserDialogs& ui) {
    const tessel::FavoriteNode root = tessel::LoadFavoriteTree(folder);
    vault::Connection db = vault::Connection::open(vaultPath);
    for (const tessel::FavoriteNode& node : root.children)
        if (!tessel::AddFavoriteToRoot(node, vault::Items::Open(db), ui))
            return false;
    return true;
}

bool exportText(const QString& vaultPath, const QString& file, ScriptedDialogs& ui) {
    vault::Connection db = vault::Connection::open(vaultPath);
    tessel::ExportToText(vault::Items::Open(db), file, ui);
    return ui.messages.size() == 1 && ui.messages[0].startsWith(QLatin1String("Processed"));
}

bool seal(const QString& vaultPath, const QString& password, bool toSealed) {
    vault::Connection db = vault::Connection::open(vaultPath);
    if (toSealed) {
        vault::SealVault(db, password, vault::LeastSealCost());
        return true;
    }
    const vault::UnlockResult r = vault::Unlock(db, password);
    if (r.status != vault::UnlockResult::Status::Unlocked)
        return false;
    vault::UnsealVault(db, r.keys, password);
    return true;
}

bool rewrap(const QString& vaultPath, const QString& first, const QString& second, int count) {
    vault::Connection db = vault::Connection::open(vaultPath);
    for (int i = 0; i < count; ++i) {
        const bool even = i % 2 == 0;
        if (tessel::ChangeMasterPassword(even ? first : second, even ? second : first,
                                         even ? second : first,
                                         db) != tessel::PasswordChangeResult::Saved)
            return false;
    }
    return true;
}

// The engine writes changed pages into the vault file before the commit once its page cache
// is full; the journal beside the file then holds the committed pages.
[[noreturn]] void crashInWrite(const QString& vaultPath) {
    vault::Connection db = vault::Connection::open(vaultPath);
    db.exec(QStringLiteral("PRAGMA cache_size=2"));
    db.exec(QStringLiteral("BEGIN IMMEDIATE"));
    vault::Statement st = db.prepare(QStringLiteral("update tabmx set FIELD_5=?1"));
    st.bindBlob(1, QByteArray(3000, 'x'));
    st.step();
    std::fflush(nullptr);
    std::raise(SIGKILL);
    std::abort();
}

int usage() {
    std::fprintf(stderr, "usage: faults_helper [--fsize BYTES] write|window-write|library-write|"
                         "import|export|backup|restore|crash-in-write|seal|unseal|rewrap VAULT "
                         "ARGS...\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    int first = 1;
    if (argc > 2 && std::strcmp(argv[1], "--fsize") == 0) {
        const rlim_t limit = rlim_t(std::strtoull(argv[2], nullptr, 10));
        const rlimit cap{limit, limit};
        // A write beyond the cap then fails with EFBIG instead of ending the process.
        std::signal(SIGXFSZ, SIG_IGN);
        if (setrlimit(RLIMIT_FSIZE, &cap) != 0)
            return 3;
        first = 3;
    }
    if (argc < first + 3)
        return usage();
    const QString command = QString::fromUtf8(argv[first]);
    const QString vaultPath = QString::fromLocal8Bit(argv[first + 1]);
    const QString target = QString::fromLocal8Bit(argv[first + 2]);

    ScriptedDialogs ui;
    bool ok = false;
    try {
        if (command == QLatin1String("write") && argc >= first + 5) {
            ok = write(vaultPath, std::atoi(argv[first + 2]), QString::fromUtf8(argv[first + 3]),
                       QString::fromUtf8(argv[first + 4]), ui);
        } else if (command == QLatin1String("window-write") && argc >= first + 5) {
            QApplication app(argc, argv);
            ok = windowWrite(vaultPath, std::atoi(argv[first + 2]),
                             QString::fromUtf8(argv[first + 3]), QString::fromUtf8(argv[first + 4]),
                             ui);
        } else if (command == QLatin1String("library-write") && argc >= first + 5) {
            QApplication app(argc, argv);
            ok = libraryWrite(vaultPath, std::atoi(argv[first + 2]),
                              QString::fromUtf8(argv[first + 3]),
                              QString::fromUtf8(argv[first + 4]), ui);
        } else if (command == QLatin1String("crash-in-write")) {
            crashInWrite(vaultPath);
        } else if (command == QLatin1String("seal") || command == QLatin1String("unseal")) {
            ok = seal(vaultPath, target, command == QLatin1String("seal"));
        } else if (command == QLatin1String("rewrap") && argc >= first + 5) {
            ok = rewrap(vaultPath, target, QString::fromUtf8(argv[first + 3]),
                        std::atoi(argv[first + 4]));
        } else if (command == QLatin1String("import")) {
            ok = import(vaultPath, target, ui);
        } else if (command == QLatin1String("export")) {
            ok = exportText(vaultPath, target, ui);
        } else if (command == QLatin1String("backup") || command == QLatin1String("restore")) {
            QApplication app(argc, argv);
            ui.paths.push_back(target);
            ok = command == QLatin1String("backup")
                     ? tessel::BackupDataFile(ui, vaultPath, {}, nullptr)
                     : tessel::RestoreDataFile(ui, vaultPath, {}, nullptr);
        } else {
            return usage();
        }
    } catch (const vault::VaultError& e) {
        ui.message(e.description());
        ok = false;
    }
    // A restore first asks before it replaces the vault (answered yes): that question is told
    // apart from the messages.
    const qsizetype asked = command == QLatin1String("restore") && !ui.messages.isEmpty() ? 1 : 0;
    for (qsizetype i = 0; i < ui.messages.size(); ++i) {
        QString m = ui.messages[i];
        std::printf("%s: %s\n", i < asked ? "question" : "message",
                    m.replace(QLatin1Char('\n'), QLatin1String(" | ")).toUtf8().constData());
    }
    std::printf("result: %s\n", ok ? "ok" : "failed");
    return ok ? 0 : 1;
}
