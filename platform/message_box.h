// The one way the core reports a message to the user: a modal box with an OK button in the
// window, a line on standard error in the headless mode, a recorder in the tests.
#pragma once

#include <QString>

#include <functional>

using MessageBoxHandler = std::function<void(const QString& strText)>;

// Shows strText through the current handler (standard error when none was installed).
void TavroMessageBox(const QString& strText);

// Installs a handler and returns the previous one.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);
