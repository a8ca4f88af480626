#include "res/menu_table.h"
#include "res/translate_noop.h"

#include <cstring>

namespace {
using K = MenuEntryKind;
#define POPUP(text) {K::Popup, text, 0, nullptr, false}
#define ITEM(text, id) {K::Item, text, id, #id, false}
#define SEPARATOR {K::Separator, nullptr, 0, nullptr, false}
#define SUBMENU(text) {K::Submenu, text, 0, nullptr, false}
#define END_SUBMENU {K::SubmenuEnd, nullptr, 0, nullptr, false}

constexpr MenuEntry kMainMenu[] = {
    POPUP(QT_TRANSLATE_NOOP("Tavro", "文件(&F)")),
    ITEM(QT_TRANSLATE_NOOP("Tavro", "新建(&N)\tCtrl+N"), ID_FILE_NEW),
    ITEM(QT_TRANSLATE_NOOP("Tavro", "打开(&O)...\tCtrl+O"), ID_FILE_OPEN),
    ITEM(QT_TRANSLATE_NOOP("Tavro", "保存(&S)\tCtrl+S"), ID_FILE_SAVE),
    ITEM(QT_TRANSLATE_NOOP("Tavro", "另存为(&A)..."), ID_FILE_SAVE_AS),
    SEPARATOR,
    ITEM(QT_TRANSLATE_NOOP("Tavro", "打印(&P)...\tCtrl+P"), ID_FILE_PRINT),
    ITEM(QT_TRANSLATE_NOOP("Tavro", "打印预览(&V)"), ID_FILE_PRINT_PREVIEW),
    ITEM(QT_TRANSLATE_NOOP("Tavro", "打印设置(&R)..."), ID_FILE_PRINT_SETUP),
    SEPARATOR,
    {K::Item, QT_TRANSLATE_NOOP("Tavro", "最近文件"), ID_FILE_MRU_FILE1, "ID_FILE_MRU_FILE1", true},
    SEPARATOR,
    ITEM(QT_TRANSLATE_NOOP("Tavro", "退出(&X)"), ID_APP_EXIT),

    POPUP(QT_TRANSLATE_NOOP("Tavro", "编辑(&E)")),
    ITEM(QT_TRANSLATE_NOOP("Tavro", "撤消(&U)\tCtrl+Z"), ID_EDIT_UNDO),
    SEPARATOR,
    ITEM(QT_TRANSLATE_NOOP("Tavro", "剪切(&T)\tCtrl+X"), ID_EDIT_CUT),
    ITEM(QT_TRANSLATE_NOOP("Tavro", "复制(&C)\tCtrl+C"), ID_EDIT_COPY),
    ITEM(QT_TRANSLATE_NOOP("Tavro", "粘贴(&P)\tCtrl+V"), ID_EDIT_PASTE),

    POPUP(QT_TRANSLATE_NOOP("Tavro", "查看(&V)")),
    ITEM(QT_TRANSLATE_NOOP("Tavro", "工具栏(&T)"), ID_VIEW_TOOLBAR),
    ITEM(QT_TRANSLATE_NOOP("Tavro", "状态栏(&S)"), ID_VIEW_STATUS_BAR),
    SEPARATOR,
    // Named in both languages, so that whoever reads only one of them finds it.
    SUBMENU(QT_TRANSLATE_NOOP("Tavro", "语言 / Language(&L)")),
    ITEM(QT_TRANSLATE_NOOP("Tavro", "中文"), ID_VIEW_LANGUAGE_ZH),
    ITEM("English", ID_VIEW_LANGUAGE_EN),
    END_SUBMENU,

    POPUP(QT_TRANSLATE_NOOP("Tavro", "直方图(&H)")),
    ITEM(QT_TRANSLATE_NOOP("Tavro", "显示直方图"), ID_HIST_SHOW),
    ITEM(QT_TRANSLATE_NOOP("Tavro", "直方图线性压缩"), ID_HIST_COMPRESS),
    ITEM(QT_TRANSLATE_NOOP("Tavro", "直方图自动线性拉伸"), ID_HIST_AUTOSTRETCH),
    ITEM(QT_TRANSLATE_NOOP("Tavro", "直方图自动阈值线性拉伸"), ID_HIST_AUTOSTRETCH_CUT),

    POPUP(QT_TRANSLATE_NOOP("Tavro", "图像锐化(&S)")),
    ITEM(QT_TRANSLATE_NOOP("Tavro", "拉普拉斯4邻模板"), ID_SHARPEN_LAP4),
    ITEM(QT_TRANSLATE_NOOP("Tavro", "拉普拉斯8邻模板"), ID_SHARPEN_LAP8),
    ITEM(QT_TRANSLATE_NOOP("Tavro", "拉普拉斯加权8临模板"), ID_SHARPEN_LAP8W),
    ITEM(QT_TRANSLATE_NOOP("Tavro", "拉普拉斯三种算法比较"), ID_SHARPEN_COMPARE),

    POPUP(QT_TRANSLATE_NOOP("Tavro", "图像平滑(&B)")),
    ITEM(QT_TRANSLATE_NOOP("Tavro", "低通滤波法"), ID_SMOOTH_LOWPASS),
    ITEM(QT_TRANSLATE_NOOP("Tavro", "邻域平均法"), ID_SMOOTH_NEIGHBOR),
    ITEM(QT_TRANSLATE_NOOP("Tavro", "加权平均法"), ID_SMOOTH_WEIGHTED),
    ITEM(QT_TRANSLATE_NOOP("Tavro", "改进门限法"), ID_SMOOTH_THRESHOLD),
    ITEM(QT_TRANSLATE_NOOP("Tavro", "十字窗中值滤波"), ID_SMOOTH_MEDIAN_CROSS),
    ITEM(QT_TRANSLATE_NOOP("Tavro", "矩形窗中值滤波"), ID_SMOOTH_MEDIAN_RECT),

    POPUP(QT_TRANSLATE_NOOP("Tavro", "图像分割(&D)")),
    ITEM(QT_TRANSLATE_NOOP("Tavro", "门限化二值像点分割(&T)"), ID_SEG_THRESHOLD),
    SEPARATOR,
    ITEM(QT_TRANSLATE_NOOP("Tavro", "Roberts 梯度边界线分割(&R)"), ID_SEG_ROBERTS),
    ITEM(QT_TRANSLATE_NOOP("Tavro", "水平边界检测(&H)"), ID_SEG_HORZEDGE),
    ITEM(QT_TRANSLATE_NOOP("Tavro", "垂直边界检测(&V)"), ID_SEG_VERTEDGE),
    ITEM(QT_TRANSLATE_NOOP("Tavro", "曲面拟合法分割(&F)"), ID_SEG_SURFACEFIT),
    ITEM(QT_TRANSLATE_NOOP("Tavro", "Prewitt 算子分割(&P)"), ID_SEG_PREWITT),
    ITEM(QT_TRANSLATE_NOOP("Tavro", "Sobel 算子分割(&S)"), ID_SEG_SOBEL),
    SEPARATOR,
    ITEM(QT_TRANSLATE_NOOP("Tavro", "区域生长法(&G)"), ID_SEG_REGIONGROW),
    ITEM(QT_TRANSLATE_NOOP("Tavro", "(区域分裂合并)"), ID_SEG_SPLITMERGE),
    SEPARATOR,
    ITEM(QT_TRANSLATE_NOOP("Tavro", "寻找过原点的直线(&L)"), ID_SEG_LINES),

    POPUP(QT_TRANSLATE_NOOP("Tavro", "其他处理(&P)")),
    ITEM(QT_TRANSLATE_NOOP("Tavro", "(转变为灰度图片)(&G)"), ID_OTHER_GRAY),
    ITEM(QT_TRANSLATE_NOOP("Tavro", "伪彩色指定(&C)"), ID_OTHER_PSEUDOCOLOR),

    POPUP(QT_TRANSLATE_NOOP("Tavro", "帮助(&H)")),
    ITEM(QT_TRANSLATE_NOOP("Tavro", "关于 (&A)..."), ID_APP_ABOUT),
};
#undef POPUP
#undef ITEM
#undef SEPARATOR
#undef SUBMENU
#undef END_SUBMENU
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
