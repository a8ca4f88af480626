// What a student is meant to look for in each command's result ("观察要点"): two or three
// points per command, in the program's own language and marked for translation (the English is
// in res/translations/tavro_en.ts). They become part of each command's description in
// res/command_table.h, and the lab report prints them under the command's note.
//
// Every command needs its entry here: a command added to the table without two or three points
// fails the test CommandTable.EveryCommandSaysWhatToLookFor.
//
// Plain data without Qt, usable at compile time.
#pragma once

#include "res/resource.h"
#include "res/translate_mark.h"

// This is the array size in each entry, not the number of points given: the entries below fill two
// slots, and the third is null. A fourth point in an entry would not compile until this is raised,
// and raising it adds one more null slot to every entry that does not use it.
inline constexpr int kMaxLookFor = 3;

// A plain aggregate, so the table below can be filled with nested braces and built at compile
// time. The initializers are positional: the id must stay the first member and the points the
// second, or every entry would have to be rewritten. An entry owns nothing, since its pointers
// lead to string literals that live as long as the program; copying one copies only the pointers.
struct CCommandLookFor {
    // The key that ties the points to a command. Entries follow the menu and not the numeric order
    // of the ids, so find one by comparing this field, not by using the id as an index or by a
    // binary search. The type itself does not stop two entries from carrying the same id; a search
    // from the front would then see only the first.
    UINT nID;
    // Points fill the slots from the front and the rest are null: ID_HIST_SHOW sets slots 0 and 1
    // and leaves slot 2 null. An entry with three points has no null at its end, so a loop must
    // stop at kMaxLookFor as well as at the first null. The pointers give the source text, not a
    // translation; that has to be looked up at run time under the context "Tavro". Qt finds a
    // translation by the exact source text, so rewording a point here needs the same change in the
    // .ts file, or the Chinese text is shown instead.
    const char* apszPoint[kMaxLookFor];
};

// In menu order, the commands added later at the end.
inline constexpr CCommandLookFor kCommandLookFor[] = {
    {ID_HIST_SHOW,
     {QT_TRANSLATE_NOOP("Tavro", "柱子集中在哪一段灰度：偏左说明图像偏暗，偏右说明偏亮。"),
      QT_TRANSLATE_NOOP("Tavro", "柱子分布得越宽，图像的对比度越高。")}},
    {ID_HIST_COMPRESS,
     {QT_TRANSLATE_NOOP("Tavro", "结果的直方图只占 outlo…outhi 一段，图像显得发灰、对比度降低。"),
      QT_TRANSLATE_NOOP("Tavro", "直方图的形状不变，只是被整体压窄并平移。")}},
    {ID_HIST_AUTOSTRETCH,
     {QT_TRANSLATE_NOOP("Tavro", "结果的直方图铺满 0…255，图像的对比度提高。"),
      QT_TRANSLATE_NOOP("Tavro", "原图已经用满 0…255 时结果与原图相同。")}},
    {ID_HIST_AUTOSTRETCH_CUT,
     {QT_TRANSLATE_NOOP("Tavro", "计数很少的灰度级被忽略，拉伸得比自动线性拉伸更强。"),
      QT_TRANSLATE_NOOP("Tavro", "范围以外的像素饱和为纯黑或纯白，直方图两端出现高柱。")}},
    {ID_SHARPEN_LAP4,
     {QT_TRANSLATE_NOOP("Tavro", "边缘两侧出现亮暗镶边，a 越大镶边越明显。"),
      QT_TRANSLATE_NOOP("Tavro", "平坦区域几乎不变，噪声也被一同放大。")}},
    {ID_SHARPEN_LAP8,
     {QT_TRANSLATE_NOOP("Tavro", "与 4 邻域相比，斜方向的边缘也被加强。"),
      QT_TRANSLATE_NOOP("Tavro", "a 较大时细节处出现饱和的黑白点。")}},
    {ID_SHARPEN_LAP8W,
     {QT_TRANSLATE_NOOP("Tavro", "上下左右取负权、对角取正权，锐化效果与前两种模板不同：注意对角方向的细节。"),
      QT_TRANSLATE_NOOP("Tavro", "比较三种 a 下边缘的镶边和噪声的增强。")}},
    {ID_SHARPEN_COMPARE,
     {QT_TRANSLATE_NOOP("Tavro", "同一强度 a 下比较三种模板：哪一种边缘最突出，哪一种噪声最明显。"),
      QT_TRANSLATE_NOOP("Tavro", "加权 8 邻域模板在斜线附近的效果与其他两种不同。")}},
    {ID_SMOOTH_LOWPASS,
     {QT_TRANSLATE_NOOP("Tavro", "中心权重最大，比邻域平均法保留更多细节。"),
      QT_TRANSLATE_NOOP("Tavro", "细小的噪声变淡，边缘略有模糊。")}},
    {ID_SMOOTH_NEIGHBOR,
     {QT_TRANSLATE_NOOP("Tavro", "噪声点被削弱，但边缘和细线也变模糊。"),
      QT_TRANSLATE_NOOP("Tavro", "孤立的亮点变成一片较暗的小斑。")}},
    {ID_SMOOTH_WEIGHTED,
     {QT_TRANSLATE_NOOP("Tavro", "a 越大，邻点权重越大，平滑越强、图像越模糊。"),
      QT_TRANSLATE_NOOP("Tavro", "a > 1/8 时中心权重为负，边缘处出现反相的镶边。")}},
    {ID_SMOOTH_THRESHOLD,
     {QT_TRANSLATE_NOOP("Tavro", "T 较小时接近邻域平均，T 较大时只有孤立噪声点被替换。"),
      QT_TRANSLATE_NOOP("Tavro", "与邻域平均法相比，边缘保留得更好。")}},
    {ID_SMOOTH_MEDIAN_CROSS,
     {QT_TRANSLATE_NOOP("Tavro", "椒盐噪声点被去掉，而边缘保持清晰，不像均值滤波那样变模糊。"),
      QT_TRANSLATE_NOOP("Tavro", "只有一行或一列的窗口只去除一个方向上的噪声，细线在与窗口垂直的方向上保留。")}},
    {ID_SMOOTH_MEDIAN_RECT,
     {QT_TRANSLATE_NOOP("Tavro", "椒盐噪声被去掉，边缘不变模糊。"),
      QT_TRANSLATE_NOOP("Tavro", "窗口越大，去噪越强，但细线和尖角也会被去掉。")}},
    {ID_SEG_THRESHOLD,
     {QT_TRANSLATE_NOOP("Tavro", "浅色部分与深色部分合起来就是原图：灰度等于 T 的像素在两部分中都出现。"),
      QT_TRANSLATE_NOOP("Tavro", "改变 T，观察目标与背景在哪一个门限处分得最清楚。")}},
    {ID_SEG_ROBERTS,
     {QT_TRANSLATE_NOOP("Tavro", "门限越低，黑色边界越多越粗，噪声也被当成边界。"),
      QT_TRANSLATE_NOOP("Tavro", "2×2 模板使边界略向右下偏移。")}},
    {ID_SEG_SURFACEFIT,
     {QT_TRANSLATE_NOOP("Tavro", "与 Roberts 相比，边界更连续、对噪声不那么敏感。"),
      QT_TRANSLATE_NOOP("Tavro", "三种门限下边界的多少和粗细。")}},
    {ID_SEG_PREWITT,
     {QT_TRANSLATE_NOOP("Tavro", "3×3 模板兼顾平滑，边界比 Roberts 更粗更完整。"),
      QT_TRANSLATE_NOOP("Tavro", "门限过高时弱边界断开，过低时背景中出现杂点。")}},
    {ID_SEG_SOBEL,
     {QT_TRANSLATE_NOOP("Tavro", "中心行列权重加倍，边界比 Prewitt 更清楚。"),
      QT_TRANSLATE_NOOP("Tavro", "比较三种门限下保留的边界，选出最合适的门限。")}},
    {ID_SEG_HORZEDGE,
     {QT_TRANSLATE_NOOP("Tavro", "只有水平方向的边界被画出，垂直边界几乎消失。"),
      QT_TRANSLATE_NOOP("Tavro", "与垂直边界检测的结果对照。")}},
    {ID_SEG_VERTEDGE,
     {QT_TRANSLATE_NOOP("Tavro", "只有垂直方向的边界被画出，水平边界几乎消失。"),
      QT_TRANSLATE_NOOP("Tavro", "与水平边界检测的结果对照。")}},
    {ID_SEG_SPLITMERGE,
     {QT_TRANSLATE_NOOP("Tavro", "此命令不改变任何窗格：结果窗格保持运行前的内容。"),
      QT_TRANSLATE_NOOP("Tavro", "区域分裂合并没有实现，可与区域生长法的结果对照思考它应有的效果。")}},
    {ID_SEG_REGIONGROW,
     {QT_TRANSLATE_NOOP("Tavro", "门限 T 越大，区域越少越大，细节被并入大区域。"),
      QT_TRANSLATE_NOOP("Tavro", "每个区域涂成其种子的灰度，区域的形状取决于种子的位置。")}},
    {ID_SEG_LINES,
     {QT_TRANSLATE_NOOP("Tavro", "计数图中最高的峰对应图中最明显的一条过左上角的直线。"),
      QT_TRANSLATE_NOOP("Tavro", "门限 T 改变哪些像素算作暗像素，从而改变峰的高度。")}},
    {ID_OTHER_GRAY,
     {QT_TRANSLATE_NOOP("Tavro", "转换后原图只剩红色分量的明暗，红色物体变亮、蓝色物体变暗。"),
      QT_TRANSLATE_NOOP("Tavro", "其余窗格被隐藏，之后的命令都以这幅灰度图为原图。")}},
    {ID_OTHER_PSEUDOCOLOR,
     {QT_TRANSLATE_NOOP("Tavro", "原图中灰度相近、肉眼难以区分的区域，在伪彩色图中变成不同的颜色。"),
      QT_TRANSLATE_NOOP("Tavro", "颜色由蓝到红对应灰度由暗到亮，颜色的跳变处就是灰度的等值线。")}},
    {ID_FREQ_SPECTRUM,
     {QT_TRANSLATE_NOOP("Tavro", "幅度谱中心最亮：图像的能量大多集中在低频；图中的直线边缘在频谱里变成与之垂直的亮线。"),
      QT_TRANSLATE_NOOP("Tavro", "只用相位重建的图像仍能看出轮廓：形状主要由相位决定。")}},
    {ID_FREQ_LOWPASS,
     {QT_TRANSLATE_NOOP("Tavro", "D0 越小图像越模糊；理想低通在边缘旁出现振铃，巴特沃斯和高斯低通几乎没有。"),
      QT_TRANSLATE_NOOP("Tavro", "比较三种滤波器在同一 D0 下的平滑程度。")}},
    {ID_FREQ_HIGHPASS,
     {QT_TRANSLATE_NOOP("Tavro", "平坦区域变成中灰，只留下边缘和细节；D0 越大，留下的细节越细。"),
      QT_TRANSLATE_NOOP("Tavro", "理想高通在边缘旁出现振铃，高斯高通最平滑。")}},
    {ID_SEG_HOUGH,
     {QT_TRANSLATE_NOOP("Tavro", "累加器中每个黑点（票多处）对应图中的一条直线；同一直线上的边界点越多，点越突出。"),
      QT_TRANSLATE_NOOP("Tavro", "改变门限 T 和条数 k，观察哪些直线被找到。")}},
};
