/*
 * Decodes a JPEG held in memory row by row into column-major pixels, which a pane bitmap then
 * takes over. ReadPlainJpeg reads the header, turns away the kinds it does not handle, starts the
 * decompressor, allocates and reads the rows. Each stage that can fail runs in a helper with its
 * own setjmp, and the bitmap is filled only after the last check.
 */
#include "platform/jpeg_decode.h"

#include "platform/bmp_column_sink.h"

#include <QByteArray>

#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include <jpeglib.h>

namespace {
// libjpeg's error manager with a way back: a failed call ends in a long jump to the setjmp of
// the function that made it.
struct CJpegErrors {
    // Must stay the first member: GiveUp casts libjpeg's pointer to it back to the whole struct.
    jpeg_error_mgr mgr;
    std::jmp_buf back;
};

void GiveUp(j_common_ptr pInfo)
{
    // libjpeg does not expect error_exit to return; the jump makes the running helper's setjmp
    // yield 1.
    std::longjmp(reinterpret_cast<CJpegErrors*>(pInfo->err)->back, 1);
}

// Nothing is printed: a file with anything to warn about goes to the general reader.
void Quietly(j_common_ptr) {}

// Frees the decompressor whichever way the read ends.
class CJpegDecompress
{
public:
    CJpegDecompress()
    {
        // Fills in every callback, so the two replacements below must come after it.
        m_info.err = jpeg_std_error(&m_errors.mgr);
        m_errors.mgr.error_exit = GiveUp;
        m_errors.mgr.output_message = Quietly;
    }
    ~CJpegDecompress()
    {
        if (m_bCreated)
            jpeg_destroy_decompress(&m_info);
    }
    // A copy's err would still point into the object it was copied from.
    CJpegDecompress(const CJpegDecompress&) = delete;
    CJpegDecompress& operator=(const CJpegDecompress&) = delete;

    j_decompress_ptr Info() { return &m_info; }
    std::jmp_buf& Back() { return m_errors.back; }
    long Warnings() const { return m_errors.mgr.num_warnings; }
    void NoteCreated() { m_bCreated = true; }

private:
    jpeg_decompress_struct m_info{};
    CJpegErrors m_errors{};
    bool m_bCreated = false;
};

// Each call that can fail is made from a function of its own whose frame holds nothing to
// destroy.
bool ReadHeader(CJpegDecompress& dec, const QByteArray& file)
{
    // The jump target holds only while this function runs, so each helper sets it afresh before
    // calling libjpeg.
    if (setjmp(dec.Back()))
        return false;
    jpeg_create_decompress(dec.Info());
    dec.NoteCreated();
    // libjpeg reads from the array without copying it, so file must outlive the decoding.
    jpeg_mem_src(dec.Info(), reinterpret_cast<const unsigned char*>(file.constData()), static_cast<unsigned long>(file.size()));
    // Must be asked before the header is read; otherwise APP1 blocks are skipped and HasExif finds
    // nothing.
    jpeg_save_markers(dec.Info(), JPEG_APP0 + 1, 0xFFFF);
    return jpeg_read_header(dec.Info(), TRUE) == JPEG_HEADER_OK;
}

bool StartDecompress(CJpegDecompress& dec)
{
    if (setjmp(dec.Back()))
        return false;
    return jpeg_start_decompress(dec.Info()) != 0;
}

struct CRowJob {
    int nWidth = 0, nHeight = 0;
    bool bGrey = false;
    JSAMPLE* pRow = nullptr;  // one row as libjpeg gives it
    CColumnSink* pSink = nullptr;
};

bool ReadRows(CJpegDecompress& dec, const CRowJob& job)
{
    if (setjmp(dec.Back()))
        return false;
    j_decompress_ptr pInfo = dec.Info();
    JSAMPROW apRows[1] = {job.pRow};
    const JSAMPLE* const p = job.pRow;
    for (int y = 0; y < job.nHeight; ++y) {
        if (jpeg_read_scanlines(pInfo, apRows, 1) != 1)
            return false;
        COLORREF* pDst = job.pSink->Row(y);
        const std::size_t nStep = job.pSink->Step();
        if (job.bGrey) {
            // The grey value goes into all three components: 0x80 becomes 0x808080.
            for (int x = 0; x < job.nWidth; ++x, pDst += nStep)
                *pDst = COLORREF(p[x]) * 0x010101u;
        } else {
            for (int x = 0; x < job.nWidth; ++x, pDst += nStep)
                *pDst = RGB(p[3 * x], p[3 * x + 1], p[3 * x + 2]);
        }
    }
    job.pSink->Finish();
    // Reads on to the end of the image, which can still raise warnings; the caller counts them
    // afterwards.
    return jpeg_finish_decompress(pInfo) != 0;
}

// An APP1 block that starts as Exif does: it may carry an orientation.
bool HasExif(j_decompress_ptr pInfo)
{
    for (jpeg_saved_marker_ptr p = pInfo->marker_list; p; p = p->next)
        if (p->marker == JPEG_APP0 + 1 && p->data_length >= 6 && std::memcmp(p->data, "Exif\0\0", 6) == 0)
            return true;
    return false;
}
} // namespace

bool ReadPlainJpeg(QIODevice& dev, const CMemoryBudget& budget, CPaneBitmap& bmpOut)
{
    bmpOut.DeleteObject();
    const QByteArray file = dev.readAll();
    if (file.isEmpty())
        return false;
    CJpegDecompress dec;
    if (!ReadHeader(dec, file))
        return false;
    j_decompress_ptr pInfo = dec.Info();
    CRowJob job;
    // The output colour space has to be chosen between reading the header and starting. CMYK and
    // YCCK, among others, are refused.
    switch (pInfo->jpeg_color_space) {
    case JCS_GRAYSCALE:
        job.bGrey = true;
        pInfo->out_color_space = JCS_GRAYSCALE;
        break;
    case JCS_YCbCr:
    case JCS_RGB:
        pInfo->out_color_space = JCS_RGB;
        break;
    default:
        return false;
    }
    if (HasExif(pInfo) || dec.Warnings() > 0)
        return false;
    // Checked before the large allocations, at the default 20 bytes a pixel: 1000 x 1000 needs
    // 20,000,000 bytes available.
    if (pInfo->image_width == 0 || pInfo->image_height == 0 ||
        !FitsMemoryBudget(qint64(pInfo->image_width) * qint64(pInfo->image_height), budget))
        return false;
    // The row buffer and the pixel block are sized from these figures, so any other layout is
    // refused.
    if (!StartDecompress(dec) || pInfo->output_components != (job.bGrey ? 1 : 3) ||
        pInfo->output_width != pInfo->image_width || pInfo->output_height != pInfo->image_height)
        return false;
    job.nWidth = int(pInfo->output_width);
    job.nHeight = int(pInfo->output_height);

    std::unique_ptr<JSAMPLE[]> pRow(new (std::nothrow) JSAMPLE[std::size_t(job.nWidth) * (job.bGrey ? 1 : 3)]);
    CPixelBlock pBits = AllocatePixels(std::size_t(job.nWidth) * std::size_t(job.nHeight));
    if (!pRow || !pBits)
        return false;
    CColumnSink sink(pBits.get(), job.nWidth, job.nHeight, true, false);
    job.pRow = pRow.get();
    job.pSink = &sink;
    // libjpeg only warns about truncated or damaged data and fills in the rest, so success alone
    // does not prove the picture whole.
    if (!ReadRows(dec, job) || dec.Warnings() > 0)
        return false;
    bmpOut.Attach(std::move(pBits), job.nWidth, job.nHeight);
    return true;
}
