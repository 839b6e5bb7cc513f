#pragma once

#include <QDialog>

namespace tessel {

// The about box: the program's picture, title and version.
class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);

    // "Version " and the major, minor and revision numbers joined by ".".
    static QString VersionText();
    static QString ApplicationTitle();
};

} // namespace tessel
