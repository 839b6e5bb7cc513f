/*
 * Test-only helper that answers the host's dialogs when an environment variable names a JSON
 * script. installFromEnvironment creates a driver owned by the application, and a 20 ms timer then
 * calls poll. Each poll looks at the active modal widget: message boxes are logged and accepted,
 * and a dialog named frmMain is driven once. Driving logs its text boxes and options, types in the
 * script's fields, selects the script's group in TreeView1 and clicks the named button. Once about
 * 20 seconds of ticks have passed, poll logs timeout and rejects any modal dialog.
 */
#include "tests/browser/TestDialogDriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QJsonDocument>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTreeWidget>

namespace orvik {

namespace {
constexpr int kPollMs = 20;
// 20000 / 20 gives 1000 ticks, about 20 seconds.
constexpr int kGiveUpTicks = 20000 / kPollMs;
// Logged in this order, and a name with no matching box is logged with empty text.
const char* const kTextBoxes[] = {"txtPageTITLE", "txtPageURL", "txtURL", "TextLOGIN",
                                  "TextPWD",      "TextPWD2",   "txtSel"};
} // namespace

// With the variable unset or the file unreadable, nothing is installed and the host runs as usual.
void TestDialogDriver::installFromEnvironment() {
    const QString path = qEnvironmentVariable(kEnvironmentVariable);
    if (path.isEmpty())
        return;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return;
    // The driver is parented to qApp in its constructor, so the application owns and deletes it.
    new TestDialogDriver(QJsonDocument::fromJson(f.readAll()).object());
}

TestDialogDriver::TestDialogDriver(const QJsonObject& script)
    : QObject(qApp), script_(script), log_(script.value(QLatin1String("log")).toString()) {
    // Opened in append mode so several host runs in one test add to the same log.
    log_.open(QIODevice::Append);
    connect(&timer_, &QTimer::timeout, this, &TestDialogDriver::poll);
    timer_.start(kPollMs);
}

// Flushed after every line so the log is complete even if the host exits abruptly.
void TestDialogDriver::log(const QString& line) {
    log_.write(line.toUtf8() + '\n');
    log_.flush();
}

void TestDialogDriver::poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (++ticks_ > kGiveUpTicks) {
        log(QStringLiteral("timeout"));
        if (auto* d = qobject_cast<QDialog*>(modal))
            d->reject();
        return;
    }
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        log(QStringLiteral("message: ") + box->text());
        box->accept();
        return;
    }
    // poll keeps firing while the dialog stays open, and handled_ keeps the same dialog from being
    // filled and clicked twice.
    if (modal && modal->objectName() == QLatin1String("frmMain") && modal != handled_) {
        handled_ = modal;
        drive(modal);
    }
}

void TestDialogDriver::drive(QWidget* dialog) {
    for (const char* name : kTextBoxes) {
        QString text;
        if (auto* line = dialog->findChild<QLineEdit*>(QLatin1String(name)))
            text = line->text();
        else if (auto* box = dialog->findChild<QPlainTextEdit*>(QLatin1String(name)))
            text = box->toPlainText();
        log(QStringLiteral("field %1: %2").arg(QLatin1String(name), text));
    }
    for (const QString& name : {QStringLiteral("Opt(0)"), QStringLiteral("Opt(1)")})
        if (auto* option = dialog->findChild<QAbstractButton*>(name))
            log(QStringLiteral("option %1: %2").arg(name, option->isChecked() ? "on" : "off"));

    const QJsonObject fields = script_.value(QLatin1String("fields")).toObject();
    // Each key is tried as a line edit, then as a plain text edit, and names matching neither are
    // skipped.
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        if (auto* line = dialog->findChild<QLineEdit*>(it.key()))
            line->setText(it.value().toString());
        else if (auto* box = dialog->findChild<QPlainTextEdit*>(it.key()))
            box->setPlainText(it.value().toString());
    }
    const QString group = script_.value(QLatin1String("group")).toString();
    if (auto* tree = dialog->findChild<QTreeWidget*>(QStringLiteral("TreeView1"))) {
        // Takes the last exact match anywhere in the tree. itemClicked is emitted by hand because
        // setCurrentItem does not emit it.
        const auto found = tree->findItems(group, Qt::MatchExactly | Qt::MatchRecursive);
        if (!found.isEmpty()) {
            tree->setCurrentItem(found.last());
            emit tree->itemClicked(found.last(), 0);
        }
    }
    const QString button = script_.value(QLatin1String("button")).toString();
    // If the named button is missing, nothing is clicked and the dialog stays open until the
    // timeout.
    if (auto* b = dialog->findChild<QAbstractButton*>(button)) {
        // Clicked from the event loop, like a person's click, not from inside this poll.
        QMetaObject::invokeMethod(b, &QAbstractButton::click, Qt::QueuedConnection);
    }
}

} // namespace orvik
