#include "widgets/QtUserDialogs.h"

#include "lang/Messages.h"

#include <QDir>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>

namespace widgets {

namespace {

bool IsPattern(const QString& name) {
    return name.contains(u'*') || name.contains(u'?');
}

// Room a window manager's title bar takes beside the title: the window's icon and its buttons.
constexpr int kTitleBarExtras = 160;

// A box as wide as its title needs in the title bar, where window managers draw it bold; a
// short message would otherwise leave the title elided.
void WidenForTitle(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    QFont bold = box.font();
    bold.setBold(true);
    const int needed = QFontMetrics(bold).horizontalAdvance(box.windowTitle()) + kTitleBarExtras;
    grid->addItem(new QSpacerItem(needed, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

} // namespace

QtUserDialogs::QtUserDialogs(QString caption, QWidget* parent)
    : caption_(std::move(caption)), parent_(parent) {}

void QtUserDialogs::message(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, caption_, text, QMessageBox::Ok, parent_);
    box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    WidenForTitle(box);
    box.exec();
}

void QtUserDialogs::failure(const vault::VaultError& error) {
    message(lang::FailureText(error));
}

bool QtUserDialogs::question(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, caption_, text, QMessageBox::Ok | QMessageBox::Cancel,
                    parent_);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Cancel);
    box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    WidenForTitle(box);
    return box.exec() == QMessageBox::Ok;
}

QString QtUserDialogs::openFile(const FileDialogRequest& request) {
    return RunFileDialog(request, false);
}

QString QtUserDialogs::saveFile(const FileDialogRequest& request) {
    return RunFileDialog(request, true);
}

QString QtUserDialogs::RunFileDialog(const FileDialogRequest& request, bool save) {
    // The desktop's own file dialog cannot be kept above our topmost windows; Qt's can.
    QFileDialog dialog(parent_, request.title.isEmpty() ? caption_ : request.title);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!request.filter.isEmpty())
        dialog.setNameFilters(request.filter.split(QStringLiteral(";;"), Qt::SkipEmptyParts));
    if (!request.folder.isEmpty() && QDir(request.folder).exists())
        dialog.setDirectory(request.folder);
    // A proposed name such as "*.*" is a filter of the old dialogs, not a file to select.
    if (!request.initialName.isEmpty() && !IsPattern(request.initialName))
        dialog.selectFile(request.initialName);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QStringList chosen = dialog.selectedFiles();
    return chosen.isEmpty() ? QString() : QDir::toNativeSeparators(chosen.first());
}

} // namespace widgets
