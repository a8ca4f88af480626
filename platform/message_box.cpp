/*
 * Keeps one handler for the whole process and passes each message to it, or writes a line to the
 * real standard error when it is empty.
 */
#include "platform/message_box.h"

#include "platform/library_messages.h"

#include <cstdio>

namespace {
MessageBoxHandler& CurrentHandler()
{
    static MessageBoxHandler s_handler;
    return s_handler;
}
} // namespace

void TavroMessageBox(const QString& strText)
{
    if (const MessageBoxHandler& handler = CurrentHandler())
        handler(strText);
    else
        WriteStandardError((strText + QLatin1Char('\n')).toUtf8());
}

// An empty handler brings standard error back.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler)
{
    MessageBoxHandler previous = std::move(CurrentHandler());
    CurrentHandler() = std::move(handler);
    return previous;
}
