/*
 * Drives the ShowInfo method of the component that Library() creates, end to end, both through
 * IDispatch name lookup and through direct calls. It uses a real temporary vault whose path
 * reaches the component through the ORVIK_VAULT environment variable. ShowInfo blocks in a modal
 * dialog, so an Answerer is created before each call. On a timer it records what the dialog shows,
 * fills fields, clicks a group and Confirm or Cancel, and accepts every message box. Stored items
 * are then read back with the VaultRows helpers. A last test checks the library's register and
 * unregister entry points under a temporary HOME.
 */
#include "ieext/NativeHostManifest.h"
#include "tests/common/TempVault.h"
#include "tests/common/TestApplication.h"
#include "tests/ieext/OrvikLibrary.h"
#include "tests/ieext/VaultRows.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMap>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace orvik;

namespace {

// Answers the modal dialogs that ShowInfo opens, as a person would: notes what the add-link
// dialog shows, types, clicks the group and a button, and answers every message with OK. Gives
// up (closing what is open) after ten seconds so that a missed dialog cannot hang the test.
class Answerer : public QObject {
public:
    // group is matched exactly against tree item text. typed maps the object names of line edits
    // or plain-text boxes to the text to enter. confirm chooses chameleonButton1 over
    // chameleonButton2.
    QString group;
    QMap<QString, QString> typed;
    bool confirm = true;

    // Results for the test to check: message texts in the order they appeared, field contents and
    // option states keyed by object name, and how many add-link dialogs were driven.
    QStringList messages;
    QMap<QString, QString> seen;
    int dialogs = 0;

    // The 10 ms timer keeps firing inside the modal dialog's nested event loop, which is how poll
    // runs while ShowInfo is still blocked in its call.
    Answerer() {
        connect(&timer_, &QTimer::timeout, this, [this] { poll(); });
        timer_.start(10);
    }

private:
    void poll() {
        QWidget* modal = QApplication::activeModalWidget();
        // 1000 ticks of 10 ms make the ten-second limit. After it, every tick only rejects the
        // open dialog, if any, and drives nothing.
        if (++ticks_ > 1000) {
            if (auto* d = qobject_cast<QDialog*>(modal))
                d->reject();
            return;
        }
        // A message box opened over the add-link dialog is the active modal widget, so it is
        // answered first, before the dialog under it is looked at again.
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            messages << box->text();
            box->accept();
        } else if (modal && modal->objectName() == QLatin1String("frmMain") && modal != handled_) {
            handled_ = modal;
            ++dialogs;
            drive(modal);
        }
    }

    // All reads come before any writes, so seen holds what ShowInfo put into the dialog rather
    // than what this Answerer typed.
    void drive(QWidget* d) {
        for (auto* box : d->findChildren<QPlainTextEdit*>())
            seen[box->objectName()] = box->toPlainText();
        for (auto* line : d->findChildren<QLineEdit*>())
            seen[line->objectName()] = line->text();
        for (auto* option : d->findChildren<QAbstractButton*>())
            if (option->objectName().startsWith(QLatin1String("Opt(")))
                seen[option->objectName()] = option->isChecked() ? "on" : "off";
        // The widget that holds the focus once the window is active.
        seen["focus"] = d->focusWidget() ? d->focusWidget()->objectName() : QString();

        for (auto it = typed.begin(); it != typed.end(); ++it) {
            if (auto* line = d->findChild<QLineEdit*>(it.key()))
                line->setText(it.value());
            else if (auto* box = d->findChild<QPlainTextEdit*>(it.key()))
                box->setPlainText(it.value());
        }
        // When the group is not found no click is made, and the dialog keeps whatever group it
        // chose itself.
        auto* tree = d->findChild<QTreeWidget*>(QStringLiteral("TreeView1"));
        const auto found = tree->findItems(group, Qt::MatchExactly | Qt::MatchRecursive);
        if (!found.isEmpty())
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                              tree->visualItemRect(found.first()).center());
        auto* button =
            d->findChild<QAbstractButton*>(confirm ? "chameleonButton1" : "chameleonButton2");
        // The click is queued so that poll returns before the button handler runs. A message box
        // the handler opens then gets its own event loop, and a later tick answers it.
        QMetaObject::invokeMethod(button, &QAbstractButton::click, Qt::QueuedConnection);
    }

    QTimer timer_;
    int ticks_ = 0;
    QWidget* handled_ = nullptr;
};

class ShowInfo : public ::testing::Test {
protected:
    // "Web", ID 1 with parent 0, is the only group, so every item filed here gets LINK_ID 1.
    // ORVIK_VAULT points the component at this temporary vault and is removed again in TearDown.
    void SetUp() override {
        TestApp();
        ASSERT_TRUE(Library().complete());
        RawGroup(db, 1, 0, QStringLiteral("Web"));
        qputenv("ORVIK_VAULT", tv.path().toLocal8Bit());
    }
    void TearDown() override { qunsetenv("ORVIK_VAULT"); }

    // Resolves the property's dispatch id by name, then writes the value with a property put. If
    // the lookup fails, id stays DISPID_UNKNOWN when Invoke is called.
    HResult put(IDispatch* object, const char* name, const Variant& value) {
        DispId id = DISPID_UNKNOWN;
        object->GetIDsOfNames({QLatin1String(name)}, &id);
        return object->Invoke(id, DISPATCH_PROPERTYPUT, {value}, nullptr, nullptr);
    }
    // result starts out non-empty, so the EXPECT proves that Invoke clears it: ShowInfo gives back
    // no value through it.
    HResult showInfo(IDispatch* object, ExcepInfo* excep = nullptr) {
        DispId id = DISPID_UNKNOWN;
        object->GetIDsOfNames({QStringLiteral("ShowInfo")}, &id);
        Variant result(QStringLiteral("must be emptied"));
        const HResult hr = object->Invoke(id, DISPATCH_METHOD, {}, &result, excep);
        EXPECT_TRUE(result.isEmpty());
        return hr;
    }

    TempVault tv;
    vault::Connection db = tv.open();
};

} // namespace

// One object serves both calls. The second dialog shows the properties as changed in between, and
// both confirmed dialogs add an item to group 1.
TEST_F(ShowInfo, TwoCallsOnOneObjectShowTheDialogTwiceAndEachConfirmAddsAnItem) {
    auto object = Library().create();
    ASSERT_TRUE(object);
    ASSERT_EQ(put(object.get(), "PageTITLE", QStringLiteral("Example page")), S_OK);
    ASSERT_EQ(put(object.get(), "PageURL", QStringLiteral("https://example.test/page")), S_OK);
    ASSERT_EQ(put(object.get(), "URL", QStringLiteral("https://example.test/link")), S_OK);
    ASSERT_EQ(put(object.get(), "LinkType", QStringLiteral("Link")), S_OK);
    ASSERT_EQ(put(object.get(), "SelText", QStringLiteral("selected words")), S_OK);

    Answerer first;
    first.group = QStringLiteral("Web");
    first.typed = {{"TextLOGIN", "alice"}, {"TextPWD", "pw1"}, {"TextPWD2", "pw1"}};
    ASSERT_EQ(showInfo(object.get()), S_OK);
    EXPECT_EQ(first.dialogs, 1);
    EXPECT_EQ(first.seen["txtPageTITLE"], QStringLiteral("Example page"));
    EXPECT_EQ(first.seen["txtPageURL"], QStringLiteral("https://example.test/page"));
    EXPECT_EQ(first.seen["txtURL"], QStringLiteral("https://example.test/link"));
    EXPECT_EQ(first.seen["txtSel"], QStringLiteral("selected words"));
    EXPECT_EQ(first.seen["Opt(0)"], QStringLiteral("on"));
    EXPECT_EQ(first.seen["Opt(1)"], QStringLiteral("off"));
    EXPECT_EQ(first.messages, QStringList{"OK!!!"});

    // The second call shows the values as they are now; the item is stored the same whatever
    // LinkType says.
    ASSERT_EQ(put(object.get(), "LinkType", QStringLiteral("IMG")), S_OK);
    // An empty Variant clears PageTITLE. The box then shows empty text, while the stored
    // description becomes "[Empty]".
    ASSERT_EQ(put(object.get(), "PageTITLE", Variant()), S_OK);
    Answerer second;
    second.group = QStringLiteral("Web");
    ASSERT_EQ(showInfo(object.get()), S_OK);
    EXPECT_EQ(second.seen["Opt(0)"], QStringLiteral("off"));
    EXPECT_EQ(second.seen["Opt(1)"], QStringLiteral("on"));
    EXPECT_EQ(second.seen["txtPageTITLE"], QString());

    const auto items = StoredItems(db);
    ASSERT_EQ(items.size(), 2);
    // The stored address comes from PageURL and never from URL, and the memo comes from SelText.
    EXPECT_EQ(items[0].group, 1);
    EXPECT_EQ(items[0].fields.description, QStringLiteral("Example page"));
    EXPECT_EQ(items[0].fields.address, QStringLiteral("https://example.test/page"));
    EXPECT_EQ(items[0].fields.userId, QStringLiteral("alice"));
    EXPECT_EQ(items[0].fields.password, QStringLiteral("pw1"));
    EXPECT_EQ(items[0].fields.memo, QStringLiteral("selected words"));
    EXPECT_EQ(items[1].fields.description, QStringLiteral("[Empty]"));
    EXPECT_EQ(items[1].fields.address, QStringLiteral("https://example.test/page"));
}

// Cancel stores nothing, and a later confirm on the same object still works. With only URL set,
// the page address box is empty and holds the focus.
TEST_F(ShowInfo, AnUrlWithoutPageUrlLeavesTheAddressEmptyAndCancelStoresNothing) {
    auto object = Library().create();
    ASSERT_EQ(object->put_URL(Variant(QStringLiteral("https://only.link/"))), S_OK);
    Answerer cancel;
    cancel.group = QStringLiteral("Web");
    cancel.confirm = false;
    ASSERT_EQ(object->ShowInfo(nullptr), S_OK);
    EXPECT_EQ(cancel.seen["txtPageURL"], QString());
    EXPECT_EQ(cancel.seen["focus"], QStringLiteral("txtPageURL"));
    EXPECT_TRUE(StoredItems(db).isEmpty());

    Answerer confirm;
    confirm.group = QStringLiteral("Web");
    ASSERT_EQ(object->ShowInfo(nullptr), S_OK);
    ASSERT_EQ(StoredItems(db).size(), 1);
    EXPECT_EQ(StoredItems(db)[0].fields.address, QString());
}

TEST_F(ShowInfo, AnObjectShowsAsItsDefaultValueAndOneWithoutItIsATypeMismatch) {
    // Declared before the component that holds a reference to it, so that it outlives the
    // component, whose destruction releases that reference.
    struct Plain final : IUnknown {
        // Plain returns constant reference counts and never deletes itself, so the component's
        // AddRef and Release calls on it cannot free the stack object.
        HResult QueryInterface(const Guid&, void** o) override {
            *o = nullptr;
            return E_NOINTERFACE;
        }
        quint32 AddRef() override { return 2; }
        quint32 Release() override { return 1; }
        virtual ~Plain() = default;
    } plain;
    auto object = Library().create();
    // A SelText object that offers no interface fails ShowInfo before any dialog opens: Invoke
    // wraps DISP_E_TYPEMISMATCH in DISP_E_EXCEPTION and names the property in the description.
    ASSERT_EQ(object->putref_SelText(Variant::fromObject(&plain)), S_OK);
    Answerer none;
    ExcepInfo excep;
    EXPECT_EQ(showInfo(object.get(), &excep), DISP_E_EXCEPTION);
    EXPECT_EQ(excep.scode, DISP_E_TYPEMISMATCH);
    EXPECT_TRUE(excep.description.contains(QLatin1String("SelText")));
    EXPECT_EQ(none.dialogs, 0);
}

TEST_F(ShowInfo, AVaultThatCannotBeOpenedEndsShowInfoWithItsErrorAndNoDialog) {
    // The folder "nowhere" does not exist, so opening fails. Invoke reports ORVIK_E_VAULT with the
    // path and the component's source name, the direct call returns the same code, no dialog opens
    // and no vault file is created.
    const QString missing = tv.folder() + QStringLiteral("/nowhere/data.ovk");
    qputenv("ORVIK_VAULT", missing.toLocal8Bit());
    auto object = Library().create();
    Answerer none;
    ExcepInfo excep;
    EXPECT_EQ(showInfo(object.get(), &excep), DISP_E_EXCEPTION);
    EXPECT_EQ(excep.scode, ORVIK_E_VAULT);
    EXPECT_EQ(excep.source, QStringLiteral("Orvik.IEExtension"));
    EXPECT_TRUE(excep.description.contains(missing)) << excep.description.toStdString();
    EXPECT_EQ(object->ShowInfo(nullptr), ORVIK_E_VAULT);
    EXPECT_EQ(none.dialogs, 0);
    EXPECT_FALSE(QFileInfo::exists(missing));
}

// HOME points at a temporary folder and XDG_CONFIG_HOME is unset, so both the manifests and
// registration.ini land under HOME. The old HOME is restored at the end, and XDG_CONFIG_HOME only
// if it had a value.
TEST(Registration, DllRegisterServerInstallsTheManifestsAndDllUnregisterServerTakesThemBack) {
    ASSERT_TRUE(Library().complete());
    QTemporaryDir dir;
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", dir.path().toLocal8Bit());
    qunsetenv("XDG_CONFIG_HOME");

    ASSERT_EQ(Library().registerServer(), S_OK);
    // The manifests must name the host by its canonical path, with any symbolic links in the build
    // folder resolved.
    const QString host =
        QFileInfo(QStringLiteral(TESSEL_BIN_DIR "/orvik-host")).canonicalFilePath();
    const QStringList manifests = {
        dir.path() + "/.config/chromium/NativeMessagingHosts/orvik.ieextension.json",
        dir.path() + "/.config/google-chrome/NativeMessagingHosts/orvik.ieextension.json",
        dir.path() + "/.mozilla/native-messaging-hosts/orvik.ieextension.json"};
    for (const QString& m : manifests) {
        QFile f(m);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << m.toStdString();
        EXPECT_EQ(QJsonDocument::fromJson(f.readAll()).object().value("path").toString(), host);
    }
    EXPECT_TRUE(QFileInfo::exists(dir.path() + "/.config/orvik/registration.ini"));

    ASSERT_EQ(Library().unregisterServer(), S_OK);
    // After unregistering HOME must be completely empty, so the created .config and .mozilla
    // folders are removed along with their files.
    EXPECT_TRUE(QDir(dir.path())
                    .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                    .isEmpty());

    qputenv("HOME", oldHome);
    if (!oldConfig.isEmpty())
        qputenv("XDG_CONFIG_HOME", oldConfig);
}
