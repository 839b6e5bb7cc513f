#pragma once

#include <QString>
#include <QtGlobal>

namespace tessel {

// The main window's public variables. The main window owns one; the dialogs read and write it
// (the settings dialog changes the log-off values that the next timer tick uses).
struct SessionState {
    qint32 timecnt = 0;           // seconds since the last user activity
    qint32 timecntall = 300;      // seconds of inactivity before the automatic log-off
    bool beginstate = false;      // true while LoadSession rebuilds the tree
    qint16 CheckNeverval = 0;     // 1: never log off automatically
    qint16 CheckExitApp = 0;      // 1: end the program after an automatic log-off
    qint32 ClipboardSeconds = 10; // a copied user ID or password leaves after this; 0 never
    bool LockWithScreen = true;   // log off when the screen locks or the machine sleeps

    QString Linkid;               // current group; "0" is the root level
    QString Linkmxid;             // item open in the editor
    QString addedit;              // "add" or "edit"
    QString locatetoselectstring; // node text to select after a rebuild

    qint16 winmode = 0;   // 0 short tree with picture area, 1 tall tree
    qint16 LastState = 0; // last window state other than minimised: 0 normal, 2 maximised
};

} // namespace tessel
