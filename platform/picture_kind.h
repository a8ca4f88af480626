// The kinds of picture file the program opens, told apart by their first bytes, never by the
// file's name: a PNG named .bmp is a PNG.
#pragma once

#include "res/resource.h"

#include <QIODevice>
#include <QStringList>

#include <span>

enum class EPictureKind {
    Unknown,
    Bmp,
    Png,
    Jpeg,
    Tiff,
    Gif,
    WebP,
    Pnm,  // PBM, PGM and PPM, plain (ASCII) and raw (binary)
};

struct CPictureKindInfo {
    EPictureKind kind;
    UINT nNameID;               // its name in the file dialog, in the string table
    const char* pszPatterns;    // the names such files usually have, space-separated
};

// Every kind the program opens, in the order the file dialog lists them.
std::span<const CPictureKindInfo> PictureKinds();

// The kind of the file on dev, from the bytes at its start; dev's position is left where it
// was. Unknown for anything else, also for a file too short to say.
EPictureKind SniffPictureKind(QIODevice& dev);

// The name of Qt's reader for a kind the program leaves to Qt; null for BMP, PBM/PGM/PPM and
// Unknown, which no Qt reader ever sees.
const char* QtReaderFormat(EPictureKind kind);

// The file dialog's filters: first every readable kind at once ("图像文件 (...)"), then one
// per kind, then all files.
QStringList OpenFileFilters();
