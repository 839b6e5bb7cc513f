#pragma once

#include <QString>
#include <QStringList>
#include <stdexcept>
#include <utility>

namespace vault {

// The failures that the program words for the user in the user's language; the rest are shown
// with the vault's own description.
enum class Failure {
    Other,
    VaultReplaced,   // details: the vault file
    VaultVanished,   // details: the vault file
    VaultNotCreated, // details: the vault file, the system's or the engine's reason
};

// An engine or file failure, carrying the engine's own description so that callers can show it.
class VaultError : public std::runtime_error {
public:
    VaultError(const QString& description, int engineCode = 0)
        : std::runtime_error(description.toStdString()), description_(description),
          engineCode_(engineCode) {}
    VaultError(Failure kind, QStringList details, const QString& description, int engineCode = 0)
        : VaultError(description, engineCode) {
        kind_ = kind;
        details_ = std::move(details);
    }

    const QString& description() const { return description_; }
    int engineCode() const { return engineCode_; }
    Failure kind() const { return kind_; }
    const QStringList& details() const { return details_; }

private:
    QString description_;
    int engineCode_;
    Failure kind_ = Failure::Other;
    QStringList details_;
};

} // namespace vault
