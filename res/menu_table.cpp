#include "res/menu_table.h"

#include <cstring>

// Marks a text for the translation tools; the table keeps the Chinese text itself.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, text) text
#endif

namespace {
using K = MenuEntryKind;
#define POPUP(text) {K::Popup, text, 0, nullptr, false}
#define ITEM(text, id) {K::Item, text, id, #id, false}
#define SEPARATOR {K::Separator, nullptr, 0, nullptr, false}

constexpr MenuEntry kMainMenu[] = {
    POPUP("文件(&F)"),
    ITEM("新建(&N)\tCtrl+N", ID_FILE_NEW),
    ITEM("打开(&O)...\tCtrl+O", ID_FILE_OPEN),
    ITEM("保存(&S)\tCtrl+S", ID_FILE_SAVE),
    ITEM("另存为(&A)...", ID_FILE_SAVE_AS),
    SEPARATOR,
    ITEM("打印(&P)...\tCtrl+P", ID_FILE_PRINT),
    ITEM("打印预览(&V)", ID_FILE_PRINT_PREVIEW),
    ITEM("打印设置(&R)...", ID_FILE_PRINT_SETUP),
    SEPARATOR,
    {K::Item, "最近文件", ID_FILE_MRU_FILE1, "ID_FILE_MRU_FILE1", true},
    SEPARATOR,
    ITEM("退出(&X)", ID_APP_EXIT),

    POPUP("编辑(&E)"),
    ITEM("撤消(&U)\tCtrl+Z", ID_EDIT_UNDO),
    SEPARATOR,
    ITEM("剪切(&T)\tCtrl+X", ID_EDIT_CUT),
    ITEM("复制(&C)\tCtrl+C", ID_EDIT_COPY),
    ITEM("粘贴(&P)\tCtrl+V", ID_EDIT_PASTE),

    POPUP("查看(&V)"),
    ITEM("工具栏(&T)", ID_VIEW_TOOLBAR),
    ITEM("状态栏(&S)", ID_VIEW_STATUS_BAR),
    SEPARATOR,
    ITEM(QT_TRANSLATE_NOOP("Tavro", "放大(&I)\tCtrl+="), ID_VIEW_ZOOM_IN),
    ITEM(QT_TRANSLATE_NOOP("Tavro", "缩小(&O)\tCtrl+-"), ID_VIEW_ZOOM_OUT),
    ITEM(QT_TRANSLATE_NOOP("Tavro", "实际大小(&A)\tCtrl+0"), ID_VIEW_ZOOM_ACTUAL),
    ITEM(QT_TRANSLATE_NOOP("Tavro", "适应窗口(&F)\tCtrl+9"), ID_VIEW_ZOOM_FIT),

    POPUP("直方图(&H)"),
    ITEM("显示直方图", ID_HIST_SHOW),
    ITEM("直方图线性压缩", ID_HIST_COMPRESS),
    ITEM("直方图自动线性拉伸", ID_HIST_AUTOSTRETCH),
    ITEM("直方图自动阈值线性拉伸", ID_HIST_AUTOSTRETCH_CUT),

    POPUP("图像锐化(&S)"),
    ITEM("拉普拉斯4邻模板", ID_SHARPEN_LAP4),
    ITEM("拉普拉斯8邻模板", ID_SHARPEN_LAP8),
    ITEM("拉普拉斯加权8临模板", ID_SHARPEN_LAP8W),
    ITEM("拉普拉斯三种算法比较", ID_SHARPEN_COMPARE),

    POPUP("图像平滑(&B)"),
    ITEM("低通滤波法", ID_SMOOTH_LOWPASS),
    ITEM("邻域平均法", ID_SMOOTH_NEIGHBOR),
    ITEM("加权平均法", ID_SMOOTH_WEIGHTED),
    ITEM("改进门限法", ID_SMOOTH_THRESHOLD),
    ITEM("十字窗中值滤波", ID_SMOOTH_MEDIAN_CROSS),
    ITEM("矩形窗中值滤波", ID_SMOOTH_MEDIAN_RECT),

    POPUP("图像分割(&D)"),
    ITEM("门限化二值像点分割(&T)", ID_SEG_THRESHOLD),
    SEPARATOR,
    ITEM("Roberts 梯度边界线分割(&R)", ID_SEG_ROBERTS),
    ITEM("水平边界检测(&H)", ID_SEG_HORZEDGE),
    ITEM("垂直边界检测(&V)", ID_SEG_VERTEDGE),
    ITEM("曲面拟合法分割(&F)", ID_SEG_SURFACEFIT),
    ITEM("Prewitt 算子分割(&P)", ID_SEG_PREWITT),
    ITEM("Sobel 算子分割(&S)", ID_SEG_SOBEL),
    SEPARATOR,
    ITEM("区域生长法(&G)", ID_SEG_REGIONGROW),
    ITEM("(区域分裂合并)", ID_SEG_SPLITMERGE),
    SEPARATOR,
    ITEM("寻找过原点的直线(&L)", ID_SEG_LINES),

    POPUP("其他处理(&P)"),
    ITEM("(转变为灰度图片)(&G)", ID_OTHER_GRAY),
    ITEM("伪彩色指定(&C)", ID_OTHER_PSEUDOCOLOR),

    POPUP("帮助(&H)"),
    ITEM("关于 (&A)...", ID_APP_ABOUT),
};
#undef POPUP
#undef ITEM
#undef SEPARATOR
} // namespace

std::span<const MenuEntry> MainMenu()
{
    return kMainMenu;
}

const MenuEntry* FindMenuItem(UINT nID)
{
    for (const MenuEntry& entry : kMainMenu)
        if (entry.kind == MenuEntryKind::Item && entry.nID == nID)
            return &entry;
    return nullptr;
}

const MenuEntry* FindMenuItemByIdName(const char* pszIdName)
{
    for (const MenuEntry& entry : kMainMenu)
        if (entry.kind == MenuEntryKind::Item && std::strcmp(entry.pszIdName, pszIdName) == 0)
            return &entry;
    return nullptr;
}
