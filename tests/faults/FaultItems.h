#pragma once

#include "vault/databasefunc.h"

// The items a writer process files, each one recognisable in full: a test that finds one of
// them can tell whether every field arrived whole.
inline vault::ItemFields WriterItem(const QString& label, int i) {
    const QString n = QString::number(i);
    return {label + QLatin1Char(' ') + n,
            QStringLiteral("https://%1.example/item/%2").arg(label, n),
            QStringLiteral("user.%1.%2@example.org").arg(label, n),
            QStringLiteral("pw-%1-%2-").arg(label, n) + QString(24, QChar(u'秘')),
            QStringLiteral("memo of %1 %2\nsecond line").arg(label, n)};
}

// The favourite file number i of a generated favourites folder.
inline QString FavoriteName(int i) {
    return QStringLiteral("Site %1.url").arg(i, 5, 10, QLatin1Char('0'));
}
inline QString FavoriteUrl(int i) {
    return QStringLiteral("https://site-%1.example/start?page=%1&lang=en").arg(i);
}
