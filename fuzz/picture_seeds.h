// Small picture files of the structures the loader's readers branch on beyond a plain picture:
// interlaced and palette-with-transparency PNG, animations (PNG, WebP, GIF) whose canvas is
// larger than their first frame, CMYK and progressive JPEG, planar and floating-point TIFF.
// Each is built here, byte by byte or through a writer, so that the fuzzer starts from every
// such structure and the tests can make the hostile variants of each.
#pragma once

#include <QByteArray>
#include <QImage>

#include <string>
#include <vector>

struct CPictureSeed {
    std::string strName;  // "apng_canvas_larger_than_frame.png": structure, then the kind's extension
    QByteArray bytes;
};

std::vector<CPictureSeed> MakePictureSeeds();

// The w x h picture most seeds hold (w, h >= 2): every channel varies, so that a decoder that
// mixes up planes, passes or channels shows it.
QImage MakeSeedRamp(int w, int h);
// The palette of the palette seeds: black, the primaries, the mixes of two, white.
std::vector<QRgb> SeedPalette();

// A PNG chunk: length, type, data and checksum.
void AppendPngChunk(QByteArray& png, const char* pszType, const QByteArray& data);

// An 8-bit RGB PNG of img stored in the seven interlaced passes.
QByteArray MakeInterlacedPng(const QImage& img);
// A palette PNG of w x h indices (row by row, nBits 1, 2, 4 or 8 a pixel) whose tRNS chunk
// gives the first entries the alphas given.
QByteArray MakePalettePng(int w, int h, int nBits, const std::vector<QRgb>& palette, const std::vector<int>& indices,
                          const std::vector<int>& alphas);
// An animated PNG on a canvas of w x h whose first frame is frame at (x, y), then a second of
// its top-left quarter. When the frame is the whole canvas it is also the picture's default
// image; otherwise the default image (not part of the animation) is black, whole or, without
// bWholeDefault, only its first row: enough for a header to claim a canvas the file does not
// pay for.
QByteArray MakeAnimatedPng(int w, int h, const QImage& frame, int x, int y, bool bWholeDefault = true);
// An animated WebP on a canvas of w x h whose one frame is frame, lossless, at (x, y) (even).
QByteArray MakeAnimatedWebP(int w, int h, const QImage& frame, int x, int y);
// A GIF89a with a logical screen of nScreenW x nScreenH and one frame of w x h palette indices
// (row by row) at (x, y), with a 256-entry global table (palette padded with black);
// nTransparent >= 0 marks that index transparent. The LZW codes stay 9 bits wide.
QByteArray MakeGifOnScreen(int nScreenW, int nScreenH, int x, int y, int w, int h, const std::vector<QRgb>& palette,
                           const std::vector<int>& indices, int nTransparent = -1);
// img as an Adobe CMYK JPEG (inverted, as Adobe's writers store it), and as a progressive one.
QByteArray MakeCmykJpeg(const QImage& img);
QByteArray MakeProgressiveJpeg(const QImage& img);
// Uncompressed RGB TIFFs of img: 8 bits a sample with each channel in a plane of its own, and
// 32-bit floating-point samples (0 to 1) side by side.
QByteArray MakePlanarTiff(const QImage& img);
QByteArray MakeFloatTiff(const QImage& img);
