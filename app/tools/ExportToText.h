#pragma once

#include "vault/Items.h"
#include "widgets/UserDialogs.h"

#include <QString>

#include <array>

namespace tessel {

// Captions of the item editor's five field labels: description, address, user ID, password,
// memo.
using ExportCaptions = std::array<QString, 5>;

// "【" + caption + "】", padded with blanks on the right or cut to exactly 16 characters.
QString ExportTitle(const QString& caption);

struct ExportResult {
    bool written = false;
    int count = 0;                // items written
    QString error;                // why nothing was written
    bool vaultUnreadable = false; // the error lies in the vault, not in the file
    bool targetIsLink = false;    // the file's name is a symbolic link: nothing written
};

// Writes every item, plain, in the list order of descriptions: five lines
// "title  value" and an empty line per item, each line ended by CR LF, in UTF-8. The file is
// owner-only and replaces an existing one in one rename, only once it is complete; a name that
// is a symbolic link is refused, never written through.
ExportResult WriteExport(const vault::Items& items, const QString& path,
                         const ExportCaptions& captions);

// The export as the user starts it: the captions in the current language, then the count
// ("Processed 12 records.") or, when the file could not be written, the reason.
void ExportToText(const vault::Items& items, const QString& path, widgets::UserDialogs& ui);

} // namespace tessel
