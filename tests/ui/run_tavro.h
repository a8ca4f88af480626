// Running the real executable, as users and scripts run it.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

struct RunResult {
    int nExit = -1;
    QString strOut, strErr;
};

// Runs the program with args and waits for it (a minute at most).
RunResult RunTavro(const QStringList& args);

// The SHA-256 of a file's bytes.
QByteArray FileHash(const QString& strPath);
