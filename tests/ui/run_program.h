// Runs the real executable as users and scripts run it, and keeps what it said.
#pragma once

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <sys/resource.h>

struct CRunResult {
    int nExit = -1;
    QString strOut, strErr;
};

inline CRunResult RunTavro(const QStringList& args)
{
    QProcess proc;
    proc.start(QStringLiteral(TAVRO_EXE), args);
    EXPECT_TRUE(proc.waitForFinished(60000));
    return {proc.exitCode(), QString::fromUtf8(proc.readAllStandardOutput()),
            QString::fromUtf8(proc.readAllStandardError())};
}

// Runs the real executable as a user runs it under `ulimit -v`: its address space limited to
// nLimitBytes before the program starts. nExit is -1 when it died instead of ending.
inline CRunResult RunTavroWithin(qint64 nLimitBytes, const QStringList& args)
{
    QProcess proc;
    proc.setChildProcessModifier([nLimitBytes] {
        const rlimit lim{rlim_t(nLimitBytes), rlim_t(nLimitBytes)};
        setrlimit(RLIMIT_AS, &lim);
    });
    proc.start(QStringLiteral(TAVRO_EXE), args);
    EXPECT_TRUE(proc.waitForFinished(240000));
    return {proc.exitStatus() == QProcess::NormalExit ? proc.exitCode() : -1,
            QString::fromUtf8(proc.readAllStandardOutput()), QString::fromUtf8(proc.readAllStandardError())};
}

// The SHA-256 of a file's bytes.
inline QByteArray FileHash(const QString& strPath)
{
    QFile file(strPath);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}
