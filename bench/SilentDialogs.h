#pragma once

#include "UserDialogs.h"

// The dialogs of a measured run: every question answered yes, nothing shown, no file chosen.
class SilentDialogs : public vault::UserDialogs {
public:
    void message(const QString&) override {}
    bool question(const QString&) override { return true; }
    QString openFile(const vault::FileDialogRequest&) override { return {}; }
    QString saveFile(const vault::FileDialogRequest&) override { return {}; }
};
