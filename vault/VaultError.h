#pragma once

#include <QString>
#include <stdexcept>

namespace vault {

// An engine or file failure, carrying the engine's own description so that callers can show it.
class VaultError : public std::runtime_error {
public:
    VaultError(const QString& description, int engineCode = 0)
        : std::runtime_error(description.toStdString()), description_(description),
          engineCode_(engineCode) {}

    const QString& description() const { return description_; }
    int engineCode() const { return engineCode_; }

private:
    QString description_;
    int engineCode_;
};

} // namespace vault
