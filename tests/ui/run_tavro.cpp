/*
 * Starts the executable named by TAVRO_EXE, gathers its exit code and both output streams as UTF-8
 * text, and hashes files so that tests can tell whether a run changed them.
 */
#include "tests/ui/run_tavro.h"

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

RunResult RunTavro(const QStringList& args)
{
    QProcess proc;
    proc.start(QStringLiteral(TAVRO_EXE), args);
    EXPECT_TRUE(proc.waitForFinished(60000));
    return {proc.exitCode(), QString::fromUtf8(proc.readAllStandardOutput()),
            QString::fromUtf8(proc.readAllStandardError())};
}

QByteArray FileHash(const QString& strPath)
{
    QFile file(strPath);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}
