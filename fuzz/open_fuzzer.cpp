// Fuzzing File > Open and everything after it: the input is written to a file, opened as the
// program opens a picture, and every command of the menu runs on what was loaded. The whole
// run is done twice, with every new heap block filled with 0x00 the first time and 0xFF the
// second: if any pane differs between the two after any command, something showed memory
// that nothing wrote, and the input is reported as a crash. Each command runs with parameter
// values picked from the input's last bytes, the ends of every range among them. See Guard for
// what keeps the pictures small.
#include "doc/image_document.h"
#include "res/command_table.h"
#include "platform/memory_budget.h"
#include "platform/message_box.h"
#include "res/menu_table.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

namespace {
// Big enough for the 127 x 64 BMP pictures and the 16 x 12 pictures of other kinds of the seed
// corpus, small enough that every command runs in a moment.
constexpr qint64 kMaxFuzzPixels = 8192;

// What keeps a run's pictures that small. By default the memory budget does: the pixel cap (and
// with it Qt's own allocation limit) stays the program's, and the memory the program is told it
// has holds only kMaxFuzzPixels pixels, so that every size a header claims goes through the
// budget's check as it would on a machine that is short of memory, and a decoder that allocates
// more than the check weighed shows as a run over libFuzzer's -malloc_limit_mb.
// TAVRO_FUZZ_GUARD=pixels caps the pixels instead, as a smaller machine's cap would.
void Guard(CTavroDoc& doc)
{
    static const bool s_bPixelCap = qgetenv("TAVRO_FUZZ_GUARD") == "pixels";
    if (s_bPixelCap) {
        doc.SetMaxImagePixels(kMaxFuzzPixels);
    } else {
        doc.SetMaxImagePixels(kMaxImagePixels);
        doc.SetAvailableMemory(kMaxFuzzPixels * kLoadedBytesPerPixel);
    }
}

int g_nFill = -1;

void* Allocate(std::size_t n)
{
    void* p = std::malloc(n ? n : 1);
    if (p && g_nFill >= 0)
        std::memset(p, g_nFill, n);
    return p;
}

// Everything a run showed, kept whole in a buffer that lives across inputs: comparing it costs
// less than digesting it, and reusing it keeps the harness's own memory out of the fill.
class CShown
{
public:
    explicit CShown(std::vector<unsigned char>& bytes) : m_bytes(bytes) { m_bytes.clear(); }
    void Add(const void* p, std::size_t nBytes)
    {
        const auto* pByte = static_cast<const unsigned char*>(p);
        const int nFill = g_nFill;
        g_nFill = -1;  // growing the buffer is the harness's business
        m_bytes.insert(m_bytes.end(), pByte, pByte + nBytes);
        g_nFill = nFill;
    }
    void Add(const char* psz) { Add(psz, std::strlen(psz) + 1); }

private:
    std::vector<unsigned char>& m_bytes;
};

// Values for cmd's parameters from the input's bytes, read backwards from *pnNext: byte b
// picks step b of a whole-number range (modulo its length), or b/255 of a real range.
CParamValues PickValues(const CCommandDesc& cmd, const std::uint8_t* pData, std::size_t nSize, std::size_t* pnNext)
{
    CParamValues values = DefaultValues(cmd);
    for (int i = 0; i < cmd.ParamCount() && nSize > 0; ++i, ++*pnNext) {
        const CParamDesc& param = cmd.aParam[i];
        const unsigned b = pData[nSize - 1 - *pnNext % nSize];
        if (param.type == EParamType::Int) {
            const unsigned nSteps = unsigned((param.dMax - param.dMin) / param.dStep) + 1;
            values[i] = param.dMin + double(b % nSteps) * param.dStep;
        } else {
            values[i] = param.dMin + (param.dMax - param.dMin) * double(b) / 255.0;
        }
    }
    return values;
}

// What a run showed: whether the file loaded, then the four panes after each command.
void Run(const QString& strPath, const std::uint8_t* pData, std::size_t nSize, int nFill,
         std::vector<unsigned char>& bytes)
{
    CShown shown(bytes);
    g_nFill = nFill;
    {
        CTavroDoc doc;
        Guard(doc);
        const bool bLoaded = doc.OnOpenDocument(strPath);
        shown.Add(bLoaded ? "loaded" : "refused");
        if (bLoaded) {
            std::size_t nNext = 0;
            for (const CMenuEntry& entry : MainMenu()) {
                const CCommandDesc* pCmd = entry.kind == EMenuEntryKind::Item ? FindCommandDesc(entry.nID) : nullptr;
                if (!pCmd)
                    continue;
                doc.RunCommand(*pCmd, PickValues(*pCmd, pData, nSize, &nNext));
                for (int nPane = 0; nPane < 4; ++nPane) {
                    const CPaneBitmap* pBmp = doc.GetPaneBitmap(nPane);
                    if (pBmp && pBmp->HasBits())
                        shown.Add(pBmp->Bits(), std::size_t(pBmp->Width()) * pBmp->Height() * sizeof(COLORREF));
                    const char* pszCaption = doc.GetCaption(nPane);
                    shown.Add(pszCaption ? pszCaption : "(none)");
                }
            }
        }
    }
    g_nFill = -1;
}
} // namespace

void* operator new(std::size_t n)
{
    if (void* p = Allocate(n))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n)
{
    if (void* p = Allocate(n))
        return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return Allocate(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return Allocate(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    static QTemporaryDir s_dir;
    static const QString s_strPath = s_dir.filePath(QStringLiteral("input.bmp"));
    static const bool s_bQuiet = [] {
        SetMessageBoxHandler([](const QString&) {});
        return true;
    }();
    (void)s_bQuiet;

    {
        QFile file(s_strPath);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(reinterpret_cast<const char*>(pData), qint64(nSize)) != qint64(nSize)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(s_strPath));
            std::abort();
        }
    }
    static std::vector<unsigned char> s_zeros, s_ones;
    Run(s_strPath, pData, nSize, 0x00, s_zeros);
    Run(s_strPath, pData, nSize, 0xFF, s_ones);
    if (s_zeros != s_ones) {
        std::fprintf(stderr, "a pane shows memory that nothing wrote\n");
        std::abort();
    }
    return 0;
}
