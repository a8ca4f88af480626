// Writes the fuzzer's seed files into the folder given, one file per layout.
//   tavro_make_fuzz_seeds DIR
#include "fuzz/seed_files.h"

#include <cstdio>
#include <string>

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
        return 2;
    }
    for (const CSeedFile& seed : MakeSeedFiles()) {
        const std::string strPath = std::string(argv[1]) + "/" + seed.strName + ".bmp";
        std::FILE* pFile = std::fopen(strPath.c_str(), "wb");
        if (!pFile || std::fwrite(seed.bytes.data(), 1, seed.bytes.size(), pFile) != seed.bytes.size() ||
            std::fclose(pFile) != 0) {
            std::fprintf(stderr, "cannot write %s\n", strPath.c_str());
            return 1;
        }
    }
    return 0;
}
