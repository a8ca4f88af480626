// A PNG writer for the pictures the program exports: 8-bit RGB, every row with the "sub" filter,
// compressed by zlib in bands of rows on several threads that form one valid stream. It is much
// faster than the general image writer on the large grids the program writes, for a file of
// about the same size, and the file decodes to exactly the pixels of the image.
#pragma once

#include <QImage>

class QIODevice;

struct CPngOptions {
    int nLevel = 1;     // zlib compression level, 0 .. 9
    int nStrategy = 0;  // zlib strategy (Z_DEFAULT_STRATEGY, Z_RLE, ...)
    int nThreads = 0;   // threads that compress; 0: as many as the machine has, at most 8
    int nBandRows = 0;  // rows a band holds; 0: enough bands for every thread to stay busy
};

// Whether WritePng takes this image: an opaque 32-bit one (RGB32) with at least one pixel.
// Others go to the general image writer.
bool CanWritePng(const QImage& img);

// Writes img as a PNG file to dev. False when dev refuses a write (the device's error says why)
// or when the image is not one CanWritePng takes.
bool WritePng(const QImage& img, QIODevice& dev, const CPngOptions& options = CPngOptions());
