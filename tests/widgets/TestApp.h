#pragma once

#include "tests/common/TestApplication.h"

#include <QApplication>
#include <QWidget>

#include <functional>

// Runs `answer` on the next modal dialog as soon as it is up, polling for at most five seconds
// so a dialog that never appears fails the test instead of hanging it. Returns a flag that
// tells whether the dialog was seen.
std::shared_ptr<bool> AnswerNextModal(std::function<void(QWidget*)> answer);
