/*
 * Gives the English captions of the window's texts by number and of the group-tree menu entries by
 * menu name.
 */
#include "UiText.h"

#include <QHash>

namespace tessel {

QString UiText(int number) {
    // Static, so the table is built on the first call and shared by every later one.
    static const QHash<int, QString> texts = {
        {111, QStringLiteral("Rename Group")},
        {112, QStringLiteral("Delete Group")},
        {113, QStringLiteral("New Root Group")},
        {114, QStringLiteral("Change to Root Group")},
        {115, QStringLiteral("New Group")},
        {116, QStringLiteral("Add Item")},
        {117, QStringLiteral("Import From IE Favorite")},
        {118, QStringLiteral("Refresh")},
        {141, QStringLiteral("Logout")},
        {143, QStringLiteral("Menu")},
        {155, QStringLiteral("Password")},
        {167, QStringLiteral("Enter")},
        {168, QStringLiteral("Description")},
        {169, QStringLiteral("URL")},
        {170, QStringLiteral("Local File...")},
        {171, QStringLiteral("User ID")},
        {172, QStringLiteral("Password")},
        {173, QStringLiteral("Re-type Password")},
        {174, QStringLiteral("Memo")},
        {181, QStringLiteral("Non valid Password")},
        {182, QStringLiteral("This Group has included Items,Can't delete...")},
        {183, QStringLiteral("Confirm delete This Item...")},
        {190, QStringLiteral("Click it copy User ID to the clipboard")},
        {191, QStringLiteral("Click it copy Password to clipboard")},
    };
    // An unknown number comes back as its own digits, so 999 shows as "999".
    return texts.value(number, QString::number(number));
}

QString UiMenuCaption(const QString& menuName) {
    // Each menu name maps to a text number in UiText's table, so mnudelg gives 112, "Delete
    // Group".
    static const QHash<QString, int> numbers = {
        {QStringLiteral("mnureng"), 111},  {QStringLiteral("mnudelg"), 112},
        {QStringLiteral("mnunewrg"), 113}, {QStringLiteral("mnuchgrg"), 114},
        {QStringLiteral("mnunewg"), 115},  {QStringLiteral("mnuadditem"), 116},
        {QStringLiteral("mnufav"), 117},   {QStringLiteral("mnurefresh"), 118},
    };
    const auto it = numbers.find(menuName);
    // A name not in the table gets "-"; the lookup is case-sensitive, so "mnuDelG" also yields
    // "-".
    return it == numbers.end() ? QStringLiteral("-") : UiText(*it);
}

} // namespace tessel
