// The picture a mode opens, and where its result goes, when either is "-": standard input and
// standard output, as pipes use them.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

class CPaneBitmap;
class CTavroDoc;

// "-": standard input as the picture, standard output as the output.
bool IsStandardStream(const QString& strName);

// Opens strFile into doc as File -> Open does; for "-", the picture piped into standard input,
// read to its end first (up to the memory the system can give, and never more than any picture
// file can be) and then told by its content like a file. False when it could not be opened: the
// reason has gone through the document's message route.
bool OpenPictureArgument(CTavroDoc& doc, const QString& strFile);

// Writes the grid img or the pane bmp to standard output in format ("png" or "bmp"). False
// with the reason in strError.
bool WriteImageToStandardOutput(const QImage& img, const QByteArray& format, QString& strError);
bool WritePaneToStandardOutput(const CPaneBitmap& bmp, const QByteArray& format, QString& strError);
