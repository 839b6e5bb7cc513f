#include "app/tools/zipform.h"

#include "app/tools/DialogParts.h"
#include "app/tools/FSComprFile.h"
#include "app/tools/ProgressPacer.h"

#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

namespace tessel {

namespace {
constexpr int kCloseAfterMs = 100;
}

zipform::zipform(Mode mode, const QString& vaultPath, const QString& backupPath, QWidget* parent)
    : QDialog(parent), mode_(mode), vaultPath_(vaultPath), backupPath_(backupPath) {
    setObjectName(QStringLiteral("zipform"));
    setWindowTitle(QStringLiteral("Zipping..."));
    pbStatus = new QProgressBar(this);
    pbStatus->setObjectName(QStringLiteral("pbStatus"));
    pbStatus->setRange(0, 100);
    pbStatus->setValue(0);
    lblRisultato = new QLabel(QStringLiteral("Risultato"), this);
    lblRisultato->setObjectName(QStringLiteral("lblRisultato"));
    auto* form = new QVBoxLayout(this);
    form->addWidget(pbStatus);
    form->addWidget(lblRisultato);
    MakeTopmost(this);
    resize(widgets::TwipsToPixels(4200), widgets::TwipsToPixels(1100));
}

void zipform::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!started_) {
        started_ = true;
        QTimer::singleShot(0, this, &zipform::Run);
    }
}

void zipform::Run() {
    started_ = true;
    FSComprFile zip;
    // The work blocks the window thread, so the bar is painted at once rather than waiting
    // for a timer that could not fire before the end; at a pace a person can see, not at
    // every report.
    const auto showProgress = [this](int percent) {
        pbStatus->setValue(percent);
        if (isVisible())
            pbStatus->repaint();
    };
    ProgressPacer pacer([&showProgress](qint64 percent) { showProgress(int(percent)); });
    zip.onProgress = [&pacer](int percent) { pacer.report(percent); };
    if (mode_ == Backup) {
        zip.InputFile = vaultPath_;
        zip.OutputFile = backupPath_;
        zip.CompressVault();
    } else {
        zip.InputFile = backupPath_;
        zip.OutputFile = vaultPath_;
        zip.DecompressVault();
    }
    showProgress(zip.Value()); // back at 0, as the control leaves it
    status_ = zip.ResultStatus();
    report_ = zip.Report();
    lblRisultato->setText(QString::number(status_));
    QTimer::singleShot(kCloseAfterMs, this, &QDialog::accept);
}

} // namespace tessel
