// Opening the files the program is named: only regular files are read, and nothing the program
// does with a name can block on it or act on a device.
#pragma once

#include <QFile>
#include <QString>

// Opens file (by the name it was given) for reading. Anything that is not a regular file after
// following links (a FIFO, a device, a folder, a socket) is refused before it is opened: a FIFO
// would hold the open until some writer came, and a device may act on being opened. The open
// itself never waits. Returns an empty string when the file is open, otherwise the reason.
QString OpenForReading(QFile& file);
