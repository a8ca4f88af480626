/*
 * Pairs command numbers with Chinese explanatory sentences and finds the sentence for a given
 * number. The pairs sit in a constant table private to this file, and a linear search over it is
 * the only way in. Nothing is built or changed at run time, so lookups need no set-up and may come
 * in any order.
 */
#include "res/command_notes.h"

#include "res/translate_mark.h"

namespace {
// One row of the table, filled by position, so the number must stay ahead of the text.
struct CCommandNote {
    // The search key. Keep it unique, because a second row with the same number would never be
    // reached.
    UINT nID;
    // A string literal that lasts as long as the program. The mark around it only lets the
    // translation tools collect it, so the pointer still leads to the untranslated text.
    const char* pszNote;
};

// In menu order.
constexpr CCommandNote kNotes[] = {
    {ID_HIST_SHOW, QT_TRANSLATE_NOOP("Tavro", "统计原图每个灰度级 0…255 出现的次数，画成柱状图：横轴是灰度级，柱高是像素数。")},
    {ID_HIST_COMPRESS, QT_TRANSLATE_NOOP("Tavro", "把灰度范围线性地映射到一个较窄的范围（默认 0…255 压缩到 100…200），图像对比度降低；下方两格是原图和结果的直方图。")},
    {ID_HIST_AUTOSTRETCH, QT_TRANSLATE_NOOP("Tavro", "找出图中实际出现的最暗和最亮灰度级，把这一范围线性拉伸到 0…255，对比度提高；下方两格是原图和结果的直方图。")},
    {ID_HIST_AUTOSTRETCH_CUT, QT_TRANSLATE_NOOP("Tavro", "与自动线性拉伸相同，但像素数低于最大计数一定百分比的灰度级不参与确定范围，范围以外的像素饱和为 0 或 255。")},
    {ID_SHARPEN_LAP4, QT_TRANSLATE_NOOP("Tavro", "在原图上加上 a 倍的拉普拉斯 4 邻域模板响应，使边缘和细节更突出；三格是三种强度 a。")},
    {ID_SHARPEN_LAP8, QT_TRANSLATE_NOOP("Tavro", "在原图上加上 a 倍的拉普拉斯 8 邻域模板响应，对各方向的细节都起作用；三格是三种强度 a。")},
    {ID_SHARPEN_LAP8W, QT_TRANSLATE_NOOP("Tavro", "使用加权的 8 邻域拉普拉斯模板（上下左右权重 −2，对角 +1，中心 4），在原图上加上 a 倍的响应；三格是三种强度 a。")},
    {ID_SHARPEN_COMPARE, QT_TRANSLATE_NOOP("Tavro", "用同一强度 a 并排比较三种拉普拉斯模板：4 邻域、8 邻域和加权 8 邻域。")},
    {ID_SMOOTH_LOWPASS, QT_TRANSLATE_NOOP("Tavro", "用 3×3 低通模板（中心 4/16，上下左右 2/16，对角 1/16）对每个像素加权平均，抑制噪声。")},
    {ID_SMOOTH_NEIGHBOR, QT_TRANSLATE_NOOP("Tavro", "把每个像素换成它周围八个邻点的平均值，噪声减弱，边缘也变模糊。")},
    {ID_SMOOTH_WEIGHTED, QT_TRANSLATE_NOOP("Tavro", "加权平均：八个邻点各取权重 a，中心取 1 − 8a；三格是三种 a（a = 1/9 即 3×3 平均），a 越大平滑越强，a > 1/8 时中心权重为负。")},
    {ID_SMOOTH_THRESHOLD, QT_TRANSLATE_NOOP("Tavro", "只在像素与其八个邻点的平均值相差至少 T 时才用平均值代替它，能去掉孤立噪声点而少损边缘；三格是三种门限 T。")},
    {ID_SMOOTH_MEDIAN_CROSS, QT_TRANSLATE_NOOP("Tavro", "把每个像素换成十字形窗口内灰度的中值，椒盐噪声被去掉而边缘保持清晰；三格是三种窗口大小。")},
    {ID_SMOOTH_MEDIAN_RECT, QT_TRANSLATE_NOOP("Tavro", "把每个像素换成矩形窗口（默认 3×3）内灰度的中值，去除椒盐噪声。")},
    {ID_SEG_THRESHOLD, QT_TRANSLATE_NOOP("Tavro", "以门限 T 把图像分成两部分：浅色部分保留灰度不低于 T 的像素，深色部分保留不高于 T 的像素，其余像素为黑色。")},
    {ID_SEG_ROBERTS, QT_TRANSLATE_NOOP("Tavro", "用 Roberts 交叉梯度（2×2 模板）计算梯度，梯度达到门限处画成黑色，其余为白色；三格是三种门限 T。")},
    {ID_SEG_SURFACEFIT, QT_TRANSLATE_NOOP("Tavro", "用曲面拟合法的两个模板估计梯度，梯度达到门限处为黑色边界；三格是三种门限 T。")},
    {ID_SEG_PREWITT, QT_TRANSLATE_NOOP("Tavro", "用 Prewitt 算子的水平和垂直模板计算梯度，梯度达到门限处为黑色边界；三格是三种门限 T。")},
    {ID_SEG_SOBEL, QT_TRANSLATE_NOOP("Tavro", "用 Sobel 算子（中心行列加权）的两个模板计算梯度，梯度达到门限处为黑色边界；三格是三种门限 T。")},
    {ID_SEG_HORZEDGE, QT_TRANSLATE_NOOP("Tavro", "用只对水平方向边界起作用的两个模板计算响应，达到门限处画成黑色，其余为白色；三格是三种门限 T。")},
    {ID_SEG_VERTEDGE, QT_TRANSLATE_NOOP("Tavro", "用只对垂直方向边界起作用的两个模板计算响应，达到门限处画成黑色，其余为白色；三格是三种门限 T。")},
    {ID_SEG_SPLITMERGE, QT_TRANSLATE_NOOP("Tavro", "此命令不做任何处理：结果窗格保持不变。")},
    {ID_SEG_REGIONGROW, QT_TRANSLATE_NOOP("Tavro", "从种子像素出发，把灰度与种子相差不超过门限 T 的四邻像素并入同一区域，每个区域涂成种子的灰度；T 越大区域越少越大。")},
    {ID_SEG_LINES, QT_TRANSLATE_NOOP("Tavro", "把图像按门限二值化，统计从左上角出发的每条直线上的暗像素数：左下格是各角度的计数图，右下格是所有直线按计数着色的扇形图，最暗的射线就是找到的直线。")},
    {ID_OTHER_GRAY, QT_TRANSLATE_NOOP("Tavro", "把原图本身转换为灰度图：每个像素取其红色分量作为灰度级；其余窗格被隐藏。")},
    {ID_OTHER_PSEUDOCOLOR, QT_TRANSLATE_NOOP("Tavro", "把每个灰度级映射为一种颜色：由暗到亮依次为蓝、青、绿、黄、红，使灰度的细小差别更容易分辨。")},
};
} // namespace

// Returns the table's own pointer, which the caller must not free and has to translate before
// display, under the context "Tavro" used in the rows.
const char* FindCommandNote(UINT nID)
{
    // Stops at the first equal number: ID_SEG_SOBEL passes the eighteen rows before its own and
    // returns the nineteenth's text.
    for (const CCommandNote& note : kNotes)
        if (note.nID == nID)
            return note.pszNote;
    // Reached when no row holds the number, so callers must test for null before using the text.
    return nullptr;
}
