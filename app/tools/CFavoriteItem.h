#pragma once

#include <QString>

namespace tessel {

// One favourite: a link file in the INI layout of Internet shortcuts. Reading a file that lacks
// the program's own section "[VB FCC]" appends that section, so the first import marks every
// favourite it lists. Every change to a file is written to a temporary file beside it and
// renamed over it, so a failed write never loses the user's file. Lines may end in CR LF, LF or a
// lone CR; what is appended ends its lines as the file does.
//
// A favourite is read only when it is a regular file of at most kMaxFileSize bytes, and Path
// must name the file itself: a link, a FIFO, a device or anything larger is refused unread and
// never written.
class CFavoriteItem {
public:
    enum Status { Read, Unreadable, Refused };
    static constexpr qint64 kMaxFileSize = 64 * 1024;

    const QString& Path() const { return path_; }
    // Remembers the path and reads the file (above).
    void setPath(const QString& path);

    const QString& URL() const { return url_; }
    const QString& LastModified() const { return lastModified_; }
    const QString& LastVisit() const { return lastVisit_; }
    // How the last setPath went.
    Status status() const { return status_; }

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
    Status status_ = Unreadable;
};

} // namespace tessel
