// Small BMP files, one for every header size, compression and bit count the loader accepts,
// each with the picture it holds spelled out. They seed the fuzzer, so that it starts from
// every layout instead of having to find each header on its own, and a test checks that each
// one loads as the picture it claims.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct CSeedFile {
    std::string strName;               // "h52_bitfields_alpha_16bit": header bytes, coding, bits
    std::vector<std::uint8_t> bytes;   // the whole file
    int nWidth = 0, nHeight = 0;
    // The picture top row first, each pixel 0x00BBGGRR.
    std::vector<std::uint32_t> pixels;
};

std::vector<CSeedFile> MakeSeedFiles();
