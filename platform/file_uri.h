// Files named by file: URIs, as a desktop hands them to the program it starts or drops them on
// its window.
#pragma once

#include <QString>

enum class EFileUri {
    NotAUri,  // not a file: URI, so a name to be taken as it is
    Local,    // a file of this machine: the result is its name
    Refused,  // a file: URI that names no file here: the result says why
};

// The file a "file:" URI names: file:///PATH, file://localhost/PATH or file://HOST/PATH with
// this machine's name, its %XX escapes decoded to the bytes of the name. What does not start
// with "file:/" is no URI.
EFileUri LocalFileOfUri(const QString& strArg, QString& strResult);
