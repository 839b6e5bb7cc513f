#pragma once

#include "app/PasswordGenerator.h"

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace tessel {

// The small generator beside the item editor's password box: the options, the password they
// give and its strength, drawn again at every change. "Use" accepts the dialog with that
// password.
class PasswordGeneratorDialog : public QDialog {
    Q_OBJECT
public:
    // `words` is the pass-phrase list; empty when it could not be read (`wordsError` says why),
    // and the pass-phrase mode is then unavailable.
    PasswordGeneratorDialog(RandomSource& random, const QStringList& words,
                            const QString& wordsError, QWidget* parent = nullptr);

    QString password() const;
    GeneratorOptions options() const;
    // The strength of the current options in bits.
    double strengthBits() const;

    QRadioButton* charactersMode() const { return characters_; }
    QRadioButton* phraseMode() const { return phrase_; }
    QSpinBox* lengthBox() const { return length_; }
    QSpinBox* wordsBox() const { return words_; }
    QComboBox* separatorBox() const { return separator_; }
    QCheckBox* groupBox(int index) const { return groups_[index]; } // lower, upper, digits, symbols
    QCheckBox* lookAlikeBox() const { return lookAlike_; }
    QLabel* strengthLabel() const { return strength_; }
    QPushButton* newButton() const { return again_; }
    QPushButton* useButton() const { return use_; }

public slots:
    void regenerate();

private:
    void build();
    void showMode();

    RandomSource& random_;
    QStringList words_list_;
    QString wordsError_;

    QRadioButton* characters_ = nullptr;
    QRadioButton* phrase_ = nullptr;
    QSpinBox* length_ = nullptr;
    QSpinBox* words_ = nullptr;
    QComboBox* separator_ = nullptr;
    QCheckBox* groups_[4] = {};
    QCheckBox* lookAlike_ = nullptr;
    QLineEdit* result_ = nullptr;
    QLabel* strength_ = nullptr;
    QPushButton* again_ = nullptr;
    QPushButton* use_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QWidget* characterOptions_ = nullptr;
    QWidget* phraseOptions_ = nullptr;
};

} // namespace tessel
