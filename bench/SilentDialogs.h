#pragma once

#include "widgets/UserDialogs.h"

// The dialogs of a measured run: every question answered yes, nothing shown, no file chosen.
class SilentDialogs : public widgets::UserDialogs {
public:
    void message(const QString&) override {}
    bool question(const QString&) override { return true; }
    QString openFile(const widgets::FileDialogRequest&) override { return {}; }
    QString saveFile(const widgets::FileDialogRequest&) override { return {}; }
};
