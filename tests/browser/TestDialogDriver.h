#pragma once

#include <QFile>
#include <QJsonObject>
#include <QObject>
#include <QTimer>

namespace orvik {

// For tests only, switched on by the environment variable ORVIK_HOST_TEST_DRIVER naming a JSON
// script: answers the add-link dialog in code, as a person would, so that a test can drive the
// host process end to end without a screen. The script:
//   {"log": file to append what was seen to,
//    "group": text of the tree node to click,
//    "fields": {"TextLOGIN": "...", "TextPWD": "...", ...},   (object names of the text boxes)
//    "button": "chameleonButton1" or "chameleonButton2"}
// Every message box is logged as "message: <text>" and answered OK; the dialog's boxes are
// logged as "field <name>: <text>" when it first appears. After 20 seconds every open dialog is
// closed, so that a broken test cannot hang.
class TestDialogDriver : public QObject {
    Q_OBJECT
public:
    static constexpr char kEnvironmentVariable[] = "ORVIK_HOST_TEST_DRIVER";

    // Starts driving when the variable names a readable script; otherwise does nothing.
    static void installFromEnvironment();

private:
    explicit TestDialogDriver(const QJsonObject& script);
    void poll();
    void drive(QWidget* dialog);
    void log(const QString& line);

    QJsonObject script_;
    QFile log_;
    QTimer timer_;
    int ticks_ = 0;
    QWidget* handled_ = nullptr;
};

} // namespace orvik
