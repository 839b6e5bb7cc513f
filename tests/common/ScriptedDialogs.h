#pragma once

#include "widgets/UserDialogs.h"

#include <QStringList>

#include <deque>

// The test double of the message and file dialogs: it records what was shown and answers from
// queues that a test fills beforehand (OK and an empty path when a queue is empty).
class ScriptedDialogs : public widgets::UserDialogs {
public:
    void message(const QString& text) override;
    // Recorded as the program words it for the user, in the current language.
    void failure(const vault::VaultError& error) override;
    bool question(const QString& text) override;
    QString openFile(const widgets::FileDialogRequest& request) override;
    QString saveFile(const widgets::FileDialogRequest& request) override;

    QStringList messages; // every message and question, in order
    std::deque<bool> answers;
    std::deque<QString> paths;
    QList<widgets::FileDialogRequest> fileRequests;
};
