#pragma once

#include <QDialog>

class QComboBox;
class QAbstractButton;

namespace tessel {

// The language dialog of the first start: the six languages to choose from and the initial
// master password of a fresh vault. It is not localised. "OK" sets the language of the
// program and stores it in the vault; closing it otherwise leaves both as they were.
class language : public QDialog {
    Q_OBJECT
public:
    explicit language(const QString& vaultPath, QWidget* parent = nullptr);

    QComboBox* list1() const { return list_; }
    QAbstractButton* okButton() const { return ok_; }

public slots:
    void Confirm();

private:
    QString vaultPath_;
    QComboBox* list_ = nullptr;
    QAbstractButton* ok_ = nullptr;
};

} // namespace tessel
