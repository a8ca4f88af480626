// What opening a picture file came to.
#pragma once

enum class EPictureLoadResult {
    Ok,
    NotAPicture,  // no reader takes it (for BMP also a file that cannot be decoded)
    TooLarge,     // its size exceeds the pixel budget; nothing was allocated for its pixels
    Unreadable,   // a kind the program reads, but cut short or corrupt
};
