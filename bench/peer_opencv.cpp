// The OpenCV operations nearest to our commands, single-threaded, on the picture's grey levels
// (the red byte, as our commands read it) or on its colours.
#include "bench/peer.h"

#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <vector>

struct CPeer::CData {
    cv::Mat grey;   // 8-bit, one channel: the red byte
    cv::Mat grey3;  // the same, three channels, for the colour table
    cv::Mat bgra;   // the colours as loaded
    cv::Mat lut3;   // a 256-entry three-channel table
    cv::Mat out, out2, gx, gy, work, mask;
    cv::Mat real, spectrum, back;  // the frequency-domain peer
    cv::Mat edges;                 // Sobel's edges at the Hough command's default threshold
    std::vector<cv::Vec2f> lines;
};

bool CPeer::IsAvailable() { return true; }

int CPeer::PanesOf(const CBenchCommand& cmd)
{
    switch (cmd.peer) {
    case EPeerKind::None:
        return 0;
    case EPeerKind::ThresholdSplit:
        return 2;
    case EPeerKind::RegionGrow:
        return 3;  // one flood of all regions for each of the command's three thresholds
    case EPeerKind::ErodeDilate:
    case EPeerKind::OpenClose:
        return 3;
    case EPeerKind::Template:
        return cmd.TemplateCount();
    case EPeerKind::Dft:
    case EPeerKind::HoughLines:
        return cmd.nPanes;  // the whole command against one run
    default:
        return 1;
    }
}

CPeer::CPeer(const QImage& picture) : m_pData(std::make_unique<CData>())
{
    cv::setNumThreads(1);
    const QImage img = picture.convertToFormat(QImage::Format_RGB32);
    // QImage's RGB32 is B, G, R, A in memory on a little-endian machine.
    cv::Mat view(img.height(), img.width(), CV_8UC4, const_cast<uchar*>(img.constBits()),
                 size_t(img.bytesPerLine()));
    m_pData->bgra = view.clone();
    cv::extractChannel(m_pData->bgra, m_pData->grey, 2);
    cv::merge(std::vector<cv::Mat>{m_pData->grey, m_pData->grey, m_pData->grey}, m_pData->grey3);
    m_pData->lut3.create(1, 256, CV_8UC3);
    for (int i = 0; i < 256; ++i)
        m_pData->lut3.at<cv::Vec3b>(0, i) = cv::Vec3b(uchar(255 - i), uchar(i), uchar(i / 2));
    m_pData->grey.convertTo(m_pData->real, CV_64F);
    // The edges the Hough command votes with: Sobel's larger response at least 4 x 40.
    cv::Mat gx, gy, m;
    cv::Sobel(m_pData->grey, gx, CV_16S, 1, 0, 3);
    cv::Sobel(m_pData->grey, gy, CV_16S, 0, 1, 3);
    cv::max(cv::Mat(cv::abs(gx)), cv::Mat(cv::abs(gy)), m);
    cv::compare(m, 160, m_pData->edges, cv::CMP_GE);
}

CPeer::~CPeer() = default;

void CPeer::Run(const CBenchCommand& cmd)
{
    CData& d = *m_pData;
    switch (cmd.peer) {
    case EPeerKind::None:
        break;
    case EPeerKind::ThresholdSplit:
        // Light part keeps levels >= 160, dark part levels <= 160.
        cv::threshold(d.grey, d.out, 159, 0, cv::THRESH_TOZERO);
        cv::threshold(d.grey, d.out2, 160, 0, cv::THRESH_TOZERO_INV);
        break;
    case EPeerKind::PseudoColor:
        cv::LUT(d.grey3, d.lut3, d.out);
        break;
    case EPeerKind::HistCount: {
        const int channels[] = {0};
        const int sizes[] = {256};
        const float range[] = {0, 256};
        const float* ranges[] = {range};
        cv::calcHist(&d.grey, 1, channels, cv::Mat(), d.out, 1, sizes, ranges);
        break;
    }
    case EPeerKind::Template:
        for (int e = 0; e < cmd.TemplateCount(); ++e) {
            const cv::Mat kernel(3, 3, CV_64F, const_cast<double*>(cmd.apTemplate[e]));
            cv::filter2D(d.grey, d.out, CV_64F, kernel);
        }
        break;
    case EPeerKind::MedianRect:
        cv::medianBlur(d.grey, d.out, 3);
        break;
    case EPeerKind::Gradient:
        cv::Sobel(d.grey, d.gx, CV_16S, 1, 0, 3);
        cv::Sobel(d.grey, d.gy, CV_16S, 0, 1, 3);
        d.gx = cv::abs(d.gx);
        d.gy = cv::abs(d.gy);
        cv::max(d.gx, d.gy, d.work);
        cv::compare(d.work, 160, d.out, cv::CMP_LT);  // white below the threshold
        break;
    case EPeerKind::RegionGrow:
        for (const int nThreshold : {20, 50, 80}) {
            d.grey.copyTo(d.work);
            d.mask = cv::Mat::zeros(d.grey.rows + 2, d.grey.cols + 2, CV_8UC1);
            const cv::Scalar diff(nThreshold);
            // Seeds in the order that suits the library best: row by row.
            for (int y = 0; y < d.work.rows; ++y) {
                const uchar* pMask = d.mask.ptr<uchar>(y + 1) + 1;
                for (int x = 0; x < d.work.cols; ++x) {
                    if (pMask[x])
                        continue;
                    const cv::Scalar level(d.work.at<uchar>(y, x));
                    cv::floodFill(d.work, d.mask, cv::Point(x, y), level, nullptr, diff, diff,
                                  4 | cv::FLOODFILL_FIXED_RANGE | (1 << 8));
                }
            }
        }
        break;
    case EPeerKind::Gray:
        cv::cvtColor(d.bgra, d.out, cv::COLOR_BGRA2GRAY);
        break;
    case EPeerKind::EqualizeHist:
        cv::equalizeHist(d.grey, d.out);
        break;
    case EPeerKind::ErodeDilate: {
        // Replicated borders: what the window cut to the picture gives for a minimum or maximum.
        const cv::Mat square = cv::getStructuringElement(cv::MORPH_RECT, cv::Size(3, 3));
        cv::erode(d.grey, d.out, square, cv::Point(-1, -1), 1, cv::BORDER_REPLICATE);
        cv::dilate(d.grey, d.out2, square, cv::Point(-1, -1), 1, cv::BORDER_REPLICATE);
        cv::subtract(d.out2, d.out, d.work);
        break;
    }
    case EPeerKind::OpenClose: {
        const cv::Mat square = cv::getStructuringElement(cv::MORPH_RECT, cv::Size(3, 3));
        cv::morphologyEx(d.grey, d.out, cv::MORPH_OPEN, square, cv::Point(-1, -1), 1, cv::BORDER_REPLICATE);
        cv::morphologyEx(d.grey, d.out2, cv::MORPH_CLOSE, square, cv::Point(-1, -1), 1, cv::BORDER_REPLICATE);
        cv::morphologyEx(d.grey, d.work, cv::MORPH_TOPHAT, square, cv::Point(-1, -1), 1, cv::BORDER_REPLICATE);
        break;
    }
    case EPeerKind::Otsu:
        cv::threshold(d.grey, d.out, 0, 255, cv::THRESH_BINARY | cv::THRESH_OTSU);
        break;
    case EPeerKind::Dft:
        // What numpy.fft.fft2 then ifft2 does: a full complex spectrum, and back to complex.
        cv::dft(d.real, d.spectrum, cv::DFT_COMPLEX_OUTPUT);
        cv::idft(d.spectrum, d.back, cv::DFT_SCALE);
        break;
    case EPeerKind::HoughLines:
        cv::HoughLines(d.edges, d.lines, 1, CV_PI / 180, 100);
        break;
    }
}

struct CPngPeer::CData {
    cv::Mat bgr;
    std::vector<uchar> file;
};

CPngPeer::CPngPeer(const QImage& picture) : m_pData(std::make_unique<CData>())
{
    cv::setNumThreads(1);
    const QImage img = picture.convertToFormat(QImage::Format_RGB32);
    cv::Mat view(img.height(), img.width(), CV_8UC4, const_cast<uchar*>(img.constBits()),
                 size_t(img.bytesPerLine()));
    cv::cvtColor(view, m_pData->bgr, cv::COLOR_BGRA2BGR);
}

CPngPeer::~CPngPeer() = default;

std::size_t CPngPeer::Encode()
{
    cv::imencode(".png", m_pData->bgr, m_pData->file);
    return m_pData->file.size();
}
