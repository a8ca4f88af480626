// Exporting what the window shows: the whole 2x2 grid as the view draws it, or one pane at the
// picture's size, as PNG or BMP. The document itself has no stored form; this writes pictures
// of it and never touches the picture that was opened.
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QImage>
#include <QString>

class CPaneBitmap;
class CTavroDoc;

struct CExportChoice {
    bool bGrid = true;  // the whole grid; otherwise pane nPane
    int nPane = 0;
};

// True when there is something to export: a picture is loaded.
bool CanExport(const CTavroDoc& doc);
// True when pane nPane can be exported on its own: it is drawn and has a bitmap.
bool CanExportPane(const CTavroDoc& doc, int nPane);

// The picture the choice stands for; null when there is none.
QImage ExportImage(const CTavroDoc& doc, const CExportChoice& choice);

// True when both name the same file, also through a link or another spelling of its folder.
bool IsSameFile(const QString& strA, const QString& strB);
// True when strPath names the file the document was opened from (also through another name
// of the same file).
bool IsOpenedPicture(const CTavroDoc& doc, const QString& strPath);

// The picture format strPath's extension names, in lower case: "png" or "bmp"; empty for any
// other extension or none. The one rule for every picture the program writes.
QByteArray ImageFormatOf(const QString& strPath);

// The largest pictures the output formats take. A row of a 32-bit image must fit Qt's int
// arithmetic (width * 32 bits); the PNG encoder refuses sides over a million pixels; a BMP file
// must stay under 2 GiB.
inline constexpr qint64 kMaxOutputWidth = (qint64(1) << 26) - 1;
inline constexpr qint64 kMaxPngSide = 1000000;
inline constexpr qint64 kMaxBmpFileBytes = (qint64(1) << 31) - 1;

// True when a w x h picture can be written in format ("png" or "bmp"); otherwise false with a
// reason in strError that names the limit. Cheap: meant to be asked before any work.
bool CheckOutputSize(qint64 w, qint64 h, const QByteArray& format, QString& strError);
// The size of what the choice exports from doc: the whole grid (2W x 2H) or one pane (W x H).
void ExportSize(const CTavroDoc& doc, const CExportChoice& choice, qint64& w, qint64& h);

// Writes img to strPath in the format its extension names (png or bmp), through a temporary
// file beside it that replaces strPath only once it is complete: a failed write leaves
// strPath as it was and nothing else behind. A target that is not a regular file is refused,
// and so is a read-only one unless bReplaceReadOnly (the user confirmed it). False with a
// reason in strError.
bool WriteImageFile(const QImage& img, const QString& strPath, QString& strError, bool bReplaceReadOnly = false);
// The same for one pane bitmap (not empty), never replacing a read-only file: a BMP is written
// straight from its columns.
bool WritePaneFile(const CPaneBitmap& bmp, const QString& strPath, QString& strError);
// The encoders behind them: img or bmp in format ("png" or "bmp") onto dev, a stream such as
// standard output. False when the encoder or dev failed (strError says why when it can tell).
bool WriteImageTo(const QImage& img, const QByteArray& format, QIODevice& dev, QString& strError);
bool WritePaneTo(const CPaneBitmap& bmp, const QByteArray& format, QIODevice& dev, QString& strError);
