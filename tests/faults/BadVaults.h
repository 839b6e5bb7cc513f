#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

#include <sys/types.h>

// Vault files that cannot be used, shared by the tests of the vault layer and of the program.
namespace faults {

struct Damage {
    const char* name;
    // Turns the sound vault at the path into the damaged file.
    std::function<void(const QString& path)> apply;
    QString expected; // words the message must hold
};

// A vault cut short at several points, overwritten with noise, keyed otherwise, a text file, a
// folder in its place. `original` is the sound vault's content.
std::vector<Damage> DamageCases(const QByteArray& original);

// Noise over one page inside the file: it shows only where that page is read.
void DamageInside(const QString& path);

// What a file looks like from outside: its bytes, its time of last change and its rights.
struct FileState {
    QByteArray bytes;
    qint64 mtimeNs = 0;
    mode_t mode = 0;
    bool operator==(const FileState&) const = default;
};
FileState StateOf(const QString& path);

// Makes a file or folder impossible to change for this process. A process with the owner's
// rights is stopped by the mode bits; root is not, so for root the file system's immutable flag
// stands in, where the file system has one.
class ReadOnlyScope {
public:
    explicit ReadOnlyScope(const QString& path);
    ~ReadOnlyScope();
    ReadOnlyScope(const ReadOnlyScope&) = delete;
    ReadOnlyScope& operator=(const ReadOnlyScope&) = delete;
    bool ok() const { return ok_; }

private:
    QByteArray path_;
    mode_t mode_ = 0;
    int flags_ = 0;
    bool ok_ = false;
    bool immutable_ = false;
};

inline constexpr char kNoReadOnly[] =
    "running as root, where permissions do not bind, on a file system without the immutable "
    "flag: a read-only vault cannot be made";

inline const QString kDamaged =
    QStringLiteral("is damaged, keyed otherwise or not a vault at all.");
inline const QString kReadOnlyFile =
    QStringLiteral("cannot be read and written with your permissions.");
inline const QString kReadOnlyFolder = QStringLiteral("lies in a folder you cannot write to");

} // namespace faults
