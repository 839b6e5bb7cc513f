#pragma once

#include "widgets/UserDialogs.h"

#include <QPointer>
#include <QString>
#include <QWidget>

namespace widgets {

// The real message boxes and file dialogs. Every dialog carries the caption given here (the
// program's title) and stays on top, like the program's own windows.
class QtUserDialogs : public UserDialogs {
public:
    explicit QtUserDialogs(QString caption, QWidget* parent = nullptr);

    void setParent(QWidget* parent) { parent_ = parent; }
    QString caption() const { return caption_; }

    void message(const QString& text) override;
    void failure(const vault::VaultError& error) override;
    bool question(const QString& text) override;
    QString openFile(const FileDialogRequest& request) override;
    QString saveFile(const FileDialogRequest& request) override;

private:
    QString RunFileDialog(const FileDialogRequest& request, bool save);

    QString caption_;
    QPointer<QWidget> parent_;
};

} // namespace widgets
