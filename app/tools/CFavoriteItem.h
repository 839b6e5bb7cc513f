#pragma once

#include <QString>

namespace tessel {

// One favourite: a link file in the INI layout of Internet shortcuts. Reading a file that lacks
// the program's own section "[VB FCC]" appends that section, so the first import marks every
// favourite it lists. Every change to a file is written to a temporary file beside it and
// renamed over it, so a failed write never loses the user's file.
class CFavoriteItem {
public:
    const QString& Path() const { return path_; }
    // Remembers the path and reads the file (above).
    void setPath(const QString& path);

    const QString& URL() const { return url_; }
    const QString& LastModified() const { return lastModified_; }
    const QString& LastVisit() const { return lastVisit_; }

    // Each rewrites the lines of its key in the file; false when the file could not be
    // rewritten (it is then left as it was, and so is the value held here).
    bool setURL(const QString& value);
    bool setLastModified(const QString& value);
    bool setLastVisit(const QString& value);

    static constexpr char kSection[] = "[VB FCC]";
    static constexpr char kNotAvailable[] = "Not available";

private:
    void read();
    bool appendSection();
    bool rewriteKey(const QString& key, const QString& value);

    QString path_;
    QString url_;
    QString lastModified_;
    QString lastVisit_;
};

} // namespace tessel
