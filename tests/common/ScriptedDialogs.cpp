/*
 * Records each dialog call in the public lists and answers it from the test's queues. Messages,
 * failure texts and questions all go to messages in the order shown. Questions pop answers, and
 * both file dialogs share the one paths queue.
 */
#include "tests/common/ScriptedDialogs.h"

#include "lang/Messages.h"

void ScriptedDialogs::message(const QString& text) {
    messages << text;
}

void ScriptedDialogs::failure(const vault::VaultError& error) {
    messages << lang::FailureText(error);
}

bool ScriptedDialogs::question(const QString& text) {
    messages << text;
    // An empty queue answers yes.
    if (answers.empty())
        return true;
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
}

QString ScriptedDialogs::openFile(const widgets::FileDialogRequest& request) {
    fileRequests << request;
    if (paths.empty())
        return {};
    QString path = paths.front();
    paths.pop_front();
    return path;
}

QString ScriptedDialogs::saveFile(const widgets::FileDialogRequest& request) {
    return openFile(request);
}
