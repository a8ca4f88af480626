// Writes the fuzzer's seed files into the folder given, one file per BMP layout and one per
// structure of the other kinds.
//   tavro_make_fuzz_seeds DIR
#include "fuzz/picture_seeds.h"
#include "fuzz/seed_files.h"

#include <QCoreApplication>

#include <cstdio>
#include <string>

namespace {
bool WriteFile(const std::string& strPath, const void* pData, std::size_t nSize)
{
    std::FILE* pFile = std::fopen(strPath.c_str(), "wb");
    if (!pFile || std::fwrite(pData, 1, nSize, pFile) != nSize || std::fclose(pFile) != 0) {
        std::fprintf(stderr, "cannot write %s\n", strPath.c_str());
        return false;
    }
    return true;
}
} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
        return 2;
    }
    for (const CSeedFile& seed : MakeSeedFiles())
        if (!WriteFile(std::string(argv[1]) + "/" + seed.strName + ".bmp", seed.bytes.data(), seed.bytes.size()))
            return 1;
    // Qt's image writers (WebP among them) are plugins, found through an application object.
    QCoreApplication app(argc, argv);
    for (const CPictureSeed& seed : MakePictureSeeds()) {
        if (seed.bytes.isEmpty()) {
            std::fprintf(stderr, "no writer for %s\n", seed.strName.c_str());
            return 1;
        }
        if (!WriteFile(std::string(argv[1]) + "/" + seed.strName, seed.bytes.constData(), std::size_t(seed.bytes.size())))
            return 1;
    }
    return 0;
}
