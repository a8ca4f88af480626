// The processing commands: each runs its workers in order, gives every pane it filled its
// caption, and ends by invalidating the main window.
#include "doc/image_document.h"

// --- Histogram ---------------------------------------------------------------------------------

void CTavroDoc::OnHistShow()
{
    PlotHistogram(0);
    m_apszCaption[2] = QT_TRANSLATE_NOOP("Tavro", "直方图");
    InvalidateMainWindow();
}

void CTavroDoc::OnHistCompress()
{
    LinearMap(0, 255, 100, 200);
    m_apszCaption[1] = QT_TRANSLATE_NOOP("Tavro", "直方图线性压缩");
    PlotHistogram(0);
    m_apszCaption[2] = " ";
    PlotHistogram(1);
    m_apszCaption[3] = " ";
    InvalidateMainWindow();
}

void CTavroDoc::OnHistAutoStretch()
{
    AutoStretch(0);
    m_apszCaption[1] = QT_TRANSLATE_NOOP("Tavro", "直方图自动线性拉伸");
    PlotHistogram(0);
    m_apszCaption[2] = " ";
    PlotHistogram(1);
    m_apszCaption[3] = " ";
    InvalidateMainWindow();
}

void CTavroDoc::OnHistAutoStretchCut()
{
    AutoStretch(8);
    m_apszCaption[1] = QT_TRANSLATE_NOOP("Tavro", "直方图自动阈值线性拉伸8%");
    PlotHistogram(0);
    m_apszCaption[2] = " ";
    PlotHistogram(1);
    m_apszCaption[3] = " ";
    InvalidateMainWindow();
}

// --- Sharpening ----------------------------------------------------------------------------------

void CTavroDoc::OnSharpenLap4()
{
    SharpenLap4(1, 0.2);
    m_apszCaption[1] = QT_TRANSLATE_NOOP("Tavro", "拉普拉斯4邻模板锐化 a=0.2");
    SharpenLap4(2, 0.4);
    m_apszCaption[2] = QT_TRANSLATE_NOOP("Tavro", "拉普拉斯4邻模板锐化 a=0.4");
    SharpenLap4(3, 0.9);
    m_apszCaption[3] = QT_TRANSLATE_NOOP("Tavro", "拉普拉斯4邻模板锐化 a=0.9");
    InvalidateMainWindow();
}

void CTavroDoc::OnSharpenLap8()
{
    SharpenLap8(1, 0.2);
    m_apszCaption[1] = QT_TRANSLATE_NOOP("Tavro", "拉普拉斯8邻模板锐化 a=0.2");
    SharpenLap8(2, 0.4);
    m_apszCaption[2] = QT_TRANSLATE_NOOP("Tavro", "拉普拉斯8邻模板锐化 a=0.4");
    SharpenLap8(3, 0.9);
    m_apszCaption[3] = QT_TRANSLATE_NOOP("Tavro", "拉普拉斯8邻模板锐化 a=0.9");
    InvalidateMainWindow();
}

void CTavroDoc::OnSharpenLap8W()
{
    SharpenLap8W(1, 0.2);
    m_apszCaption[1] = QT_TRANSLATE_NOOP("Tavro", "拉普拉斯8邻模板加权锐化 a=0.2");
    SharpenLap8W(2, 0.4);
    m_apszCaption[2] = QT_TRANSLATE_NOOP("Tavro", "拉普拉斯8邻模板加权锐化 a=0.4");
    SharpenLap8W(3, 0.9);
    m_apszCaption[3] = QT_TRANSLATE_NOOP("Tavro", "拉普拉斯8邻模板加权锐化 a=0.9");
    InvalidateMainWindow();
}

void CTavroDoc::OnSharpenCompare()
{
    SharpenLap4(1, 0.4);
    m_apszCaption[1] = QT_TRANSLATE_NOOP("Tavro", "拉普拉斯4邻模板锐化 a=0.4");
    SharpenLap8(2, 0.4);
    m_apszCaption[2] = QT_TRANSLATE_NOOP("Tavro", "拉普拉斯8邻模板锐化 a=0.4");
    SharpenLap8W(3, 0.4);
    m_apszCaption[3] = QT_TRANSLATE_NOOP("Tavro", "拉普拉斯8邻模板加权锐化 a=0.4");
    InvalidateMainWindow();
}

// --- Smoothing -----------------------------------------------------------------------------------

void CTavroDoc::OnSmoothLowPass()
{
    SmoothLowPass(1);
    m_apszCaption[1] = QT_TRANSLATE_NOOP("Tavro", "平滑_低通滤波法");
    InvalidateMainWindow();
}

void CTavroDoc::OnSmoothNeighbor()
{
    SmoothNeighbor(1);
    m_apszCaption[1] = QT_TRANSLATE_NOOP("Tavro", "平滑_邻域平均法");
    InvalidateMainWindow();
}

void CTavroDoc::OnSmoothWeighted()
{
    SmoothWeighted(1, 1.0 / 15.0);
    m_apszCaption[1] = QT_TRANSLATE_NOOP("Tavro", "平滑_加权平均法 a=1/15");
    SmoothWeighted(2, 1.0 / 9.0);
    m_apszCaption[2] = QT_TRANSLATE_NOOP("Tavro", "平滑_加权平均法 a=1/9");
    SmoothWeighted(3, 0.2);
    m_apszCaption[3] = QT_TRANSLATE_NOOP("Tavro", "平滑_加权平均法 a=1/5");
    InvalidateMainWindow();
}

void CTavroDoc::OnSmoothThreshold()
{
    SmoothThreshold(1, 10);
    m_apszCaption[1] = QT_TRANSLATE_NOOP("Tavro", "平滑_改进门限法 T=10");
    SmoothThreshold(2, 50);
    m_apszCaption[2] = QT_TRANSLATE_NOOP("Tavro", "平滑_改进门限法 T=50");
    SmoothThreshold(3, 100);
    m_apszCaption[3] = QT_TRANSLATE_NOOP("Tavro", "平滑_改进门限法 T=100");
    InvalidateMainWindow();
}

void CTavroDoc::OnSmoothMedianCross()
{
    MedianFilter(1, 3, 3, false);
    m_apszCaption[1] = QT_TRANSLATE_NOOP("Tavro", "平滑_中值滤波(十字窗) 3*3");
    MedianFilter(2, 1, 3, false);
    m_apszCaption[2] = QT_TRANSLATE_NOOP("Tavro", "平滑_中值滤波(十字窗) 1*3");
    MedianFilter(3, 3, 1, false);
    m_apszCaption[3] = QT_TRANSLATE_NOOP("Tavro", "平滑_中值滤波(十字窗) 3*1");
    InvalidateMainWindow();
}

void CTavroDoc::OnSmoothMedianRect()
{
    MedianFilter(1, 3, 3, true);
    m_apszCaption[1] = QT_TRANSLATE_NOOP("Tavro", "平滑_中值滤波(矩形窗) 3*3");
    InvalidateMainWindow();
}

// --- Segmentation --------------------------------------------------------------------------------

void CTavroDoc::OnSegThreshold()
{
    ThresholdSplit(2, 3, 160);
    m_apszCaption[2] = QT_TRANSLATE_NOOP("Tavro", "浅色部分");
    m_apszCaption[3] = QT_TRANSLATE_NOOP("Tavro", "深色部分");
    InvalidateMainWindow();
}

void CTavroDoc::OnSegRoberts()
{
    DetectRoberts(1, 10);
    m_apszCaption[1] = QT_TRANSLATE_NOOP("Tavro", "Roberts 梯度勾勒边界 T=10");
    DetectRoberts(2, 40);
    m_apszCaption[2] = QT_TRANSLATE_NOOP("Tavro", "Roberts 梯度勾勒边界 T=40");
    DetectRoberts(3, 70);
    m_apszCaption[3] = QT_TRANSLATE_NOOP("Tavro", "Roberts 梯度勾勒边界 T=70");
    InvalidateMainWindow();
}

void CTavroDoc::OnSegHorzEdge()
{
    DetectHorzEdge(1, 10);
    m_apszCaption[1] = QT_TRANSLATE_NOOP("Tavro", "勾勒水平边界 T=10");
    DetectHorzEdge(2, 40);
    m_apszCaption[2] = QT_TRANSLATE_NOOP("Tavro", "勾勒水平边界 T=40");
    DetectHorzEdge(3, 70);
    m_apszCaption[3] = QT_TRANSLATE_NOOP("Tavro", "勾勒水平边界 T=70");
    InvalidateMainWindow();
}

void CTavroDoc::OnSegVertEdge()
{
    DetectVertEdge(1, 10);
    m_apszCaption[1] = QT_TRANSLATE_NOOP("Tavro", "勾勒垂直边界 T=10");
    DetectVertEdge(2, 40);
    m_apszCaption[2] = QT_TRANSLATE_NOOP("Tavro", "勾勒垂直边界 T=40");
    DetectVertEdge(3, 70);
    m_apszCaption[3] = QT_TRANSLATE_NOOP("Tavro", "勾勒垂直边界 T=70");
    InvalidateMainWindow();
}

void CTavroDoc::OnSegSurfaceFit()
{
    DetectSurfaceFit(1, 10);
    m_apszCaption[1] = QT_TRANSLATE_NOOP("Tavro", "曲面拟合法勾勒边界 T=10");
    DetectSurfaceFit(2, 40);
    m_apszCaption[2] = QT_TRANSLATE_NOOP("Tavro", "曲面拟合法勾勒边界 T=40");
    DetectSurfaceFit(3, 70);
    m_apszCaption[3] = QT_TRANSLATE_NOOP("Tavro", "曲面拟合法勾勒边界 T=70");
    InvalidateMainWindow();
}

void CTavroDoc::OnSegPrewitt()
{
    DetectPrewitt(1, 10);
    m_apszCaption[1] = QT_TRANSLATE_NOOP("Tavro", "Prewitt 算子勾勒边界 T=10");
    DetectPrewitt(2, 40);
    m_apszCaption[2] = QT_TRANSLATE_NOOP("Tavro", "Prewitt 算子勾勒边界 T=40");
    DetectPrewitt(3, 70);
    m_apszCaption[3] = QT_TRANSLATE_NOOP("Tavro", "Prewitt 算子勾勒边界 T=70");
    InvalidateMainWindow();
}

void CTavroDoc::OnSegSobel()
{
    DetectSobel(1, 10);
    m_apszCaption[1] = QT_TRANSLATE_NOOP("Tavro", "Sobel 算子勾勒边界 T=10");
    DetectSobel(2, 40);
    m_apszCaption[2] = QT_TRANSLATE_NOOP("Tavro", "Sobel 算子勾勒边界 T=40");
    DetectSobel(3, 70);
    m_apszCaption[3] = QT_TRANSLATE_NOOP("Tavro", "Sobel 算子勾勒边界 T=70");
    InvalidateMainWindow();
}

void CTavroDoc::OnSegRegionGrow()
{
    RegionGrow(1, 20);
    m_apszCaption[1] = QT_TRANSLATE_NOOP("Tavro", "区域生长法 T=20");
    RegionGrow(2, 50);
    m_apszCaption[2] = QT_TRANSLATE_NOOP("Tavro", "区域生长法 T=50");
    RegionGrow(3, 80);
    m_apszCaption[3] = QT_TRANSLATE_NOOP("Tavro", "区域生长法 T=80");
    InvalidateMainWindow();
}

// Split and merge is on the menu but does nothing: no pane, no caption, no repaint.
void CTavroDoc::OnSegSplitMerge() {}

void CTavroDoc::OnSegLines()
{
    FindCornerLines(2, 125);
    m_apszCaption[2] = QT_TRANSLATE_NOOP("Tavro", "过左上角的直线θ幅值");
    m_apszCaption[3] = QT_TRANSLATE_NOOP("Tavro", "过左上角直线分布图像");
    InvalidateMainWindow();
}

// --- Other ---------------------------------------------------------------------------------------

void CTavroDoc::OnOtherGray()
{
    ConvertToGray();
    m_apszCaption[1] = m_apszCaption[2] = m_apszCaption[3] = nullptr;
    InvalidateMainWindow();
}

void CTavroDoc::OnOtherPseudoColor()
{
    PseudoColor(0, 2);
    m_apszCaption[2] = QT_TRANSLATE_NOOP("Tavro", "伪彩色指定");
    InvalidateMainWindow();
}
