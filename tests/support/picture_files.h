// Picture files of every kind the program opens, written by the tests: through Qt's writers
// where Qt writes the kind, byte by byte where it does not (GIF, PBM/PGM/PPM) or where a test
// needs a header Qt would never write.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QImageIOHandler>
#include <QRgb>

#include <cstdint>
#include <vector>

// img written by Qt's writer for fmt ("png", "jpeg", "tiff", "webp"); quality -1 is the
// writer's default. A transformation other than none is stored as an orientation tag.
QByteArray QtEncoded(const QImage& img, const char* pszFormat, int nQuality = -1,
                     QImageIOHandler::Transformations transform = QImageIOHandler::TransformationNone);

// A GIF89a of w x h palette indices (row by row) with a 256-entry global table (palette padded
// with black); nTransparent >= 0 marks that index transparent. The LZW codes stay 9 bits wide.
QByteArray MakeGif(int w, int h, const std::vector<QRgb>& palette, const std::vector<int>& indices,
                   int nTransparent = -1);

// A PBM/PGM/PPM file: nType 1..6, samples row by row (one a pixel, three for P3/P6; 0/1 for
// P1/P4), nMaxVal ignored for P1/P4.
QByteArray MakePnm(int nType, int w, int h, int nMaxVal, const std::vector<int>& samples);

// A JPEG with an EXIF block holding only the orientation tag, inserted after its start marker.
QByteArray WithExifOrientation(const QByteArray& jpeg, int nOrientation);

// A PNG of one IHDR (the given size, 8-bit RGB), one IDAT with idat's bytes and IEND, with
// correct checksums.
QByteArray MakePngHeaderOnly(std::uint32_t nWidth, std::uint32_t nHeight, const QByteArray& idat = QByteArray());

// A JPEG whose frame header (SOF) claims w x h; the rest is jpeg's.
QByteArray WithJpegFrameSize(QByteArray jpeg, int w, int h);
