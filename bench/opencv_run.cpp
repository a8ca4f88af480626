// The OpenCV program a student would write for the same job as one `tavro --run`: read the
// picture, compute what the command computes (every pane of it), write the first result as a
// 24-bit picture, on one thread. scripts/bench runs it beside our headless mode, in turns.
//   tavro_opencv_run OPERATION IN OUT
// OPERATION: none (read and write), threshold, histogram, lowpass, median, sobel, regiongrow,
// png (write IN as OUT with OpenCV's default PNG settings; OUT should end in .png).
#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {
cv::Mat Histogram(const cv::Mat& grey)
{
    const int channels[] = {0};
    const int sizes[] = {256};
    const float range[] = {0, 256};
    const float* ranges[] = {range};
    cv::Mat hist;
    cv::calcHist(&grey, 1, channels, cv::Mat(), hist, 1, sizes, ranges);
    // A bar chart the size of the picture, as the command draws one into its pane.
    cv::Mat chart = cv::Mat::zeros(grey.size(), CV_8UC1);
    double dMax = 0;
    cv::minMaxLoc(hist, nullptr, &dMax);
    for (int i = 0; i < 256 && dMax > 0; ++i) {
        const int x0 = i * chart.cols / 256, x1 = (i + 1) * chart.cols / 256;
        const int nTall = int(hist.at<float>(i) / dMax * chart.rows);
        cv::rectangle(chart, cv::Point(x0, chart.rows - nTall), cv::Point(x1 - 1, chart.rows - 1),
                      cv::Scalar(255), cv::FILLED);
    }
    return chart;
}

cv::Mat Sobel(const cv::Mat& grey)
{
    cv::Mat gx, gy, mag, out, first;
    cv::Sobel(grey, gx, CV_16S, 1, 0, 3);
    cv::Sobel(grey, gy, CV_16S, 0, 1, 3);
    gx = cv::abs(gx);
    gy = cv::abs(gy);
    cv::max(gx, gy, mag);
    for (const int nThreshold : {10, 40, 70}) {
        cv::compare(mag, nThreshold, out, cv::CMP_LT);  // white below the threshold
        if (first.empty())
            first = out.clone();
    }
    return first;
}

cv::Mat RegionGrow(const cv::Mat& grey)
{
    cv::Mat first;
    for (const int nThreshold : {20, 50, 80}) {
        cv::Mat work = grey.clone();
        cv::Mat mask = cv::Mat::zeros(grey.rows + 2, grey.cols + 2, CV_8UC1);
        const cv::Scalar diff(nThreshold);
        // Every pixel not yet reached seeds a region, row by row (the order that suits the
        // library best).
        for (int y = 0; y < work.rows; ++y) {
            const uchar* pMask = mask.ptr<uchar>(y + 1) + 1;
            for (int x = 0; x < work.cols; ++x) {
                if (pMask[x])
                    continue;
                const cv::Scalar level(work.at<uchar>(y, x));
                cv::floodFill(work, mask, cv::Point(x, y), level, nullptr, diff, diff,
                              4 | cv::FLOODFILL_FIXED_RANGE | (1 << 8));
            }
        }
        if (first.empty())
            first = work;
    }
    return first;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s OPERATION IN OUT\n", argv[0]);
        return 2;
    }
    cv::setNumThreads(1);
    const std::string strOp = argv[1];
    const cv::Mat picture = cv::imread(argv[2], cv::IMREAD_COLOR);
    if (picture.empty()) {
        std::fprintf(stderr, "cannot read %s\n", argv[2]);
        return 1;
    }
    cv::Mat out;
    if (strOp == "none" || strOp == "png") {
        out = picture;
    } else {
        cv::Mat grey;
        cv::extractChannel(picture, grey, 2);  // the red byte, as our commands read it
        cv::Mat result;
        if (strOp == "threshold") {
            cv::Mat dark;
            cv::threshold(grey, result, 159, 0, cv::THRESH_TOZERO);
            cv::threshold(grey, dark, 160, 0, cv::THRESH_TOZERO_INV);
        } else if (strOp == "histogram") {
            result = Histogram(grey);
        } else if (strOp == "lowpass") {
            const double kLowPass[9] = {0.0625, 0.125, 0.0625, 0.125, 0.25, 0.125, 0.0625, 0.125, 0.0625};
            cv::Mat wide;
            cv::filter2D(grey, wide, CV_64F, cv::Mat(3, 3, CV_64F, const_cast<double*>(kLowPass)));
            wide.convertTo(result, CV_8U);
        } else if (strOp == "median") {
            cv::medianBlur(grey, result, 3);
        } else if (strOp == "sobel") {
            result = Sobel(grey);
        } else if (strOp == "regiongrow") {
            result = RegionGrow(grey);
        } else {
            std::fprintf(stderr, "unknown operation %s\n", argv[1]);
            return 2;
        }
        cv::cvtColor(result, out, cv::COLOR_GRAY2BGR);  // a colour picture, as ours writes
    }
    if (!cv::imwrite(argv[3], out)) {
        std::fprintf(stderr, "cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
