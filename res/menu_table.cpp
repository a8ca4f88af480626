#include "res/menu_table.h"

#include "res/command_lookup.h"
#include "res/command_table.h"
#include "res/translate_mark.h"

#include <cstring>

namespace {
using K = EMenuEntryKind;
#define POPUP(text) {K::Popup, text, 0, nullptr, false}
#define ITEM(text, id) {K::Item, text, id, #id, false}
#define SEPARATOR {K::Separator, nullptr, 0, nullptr, false}
// A processing command: its text comes from its description.
#define COMMAND(id) {K::Item, CommandMenuText(id), id, #id, false}

constexpr CMenuEntry kMainMenu[] = {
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
    ITEM(QT_TRANSLATE_NOOP("Tavro", "参数面板(&P)"), ID_VIEW_PARAM_PANEL),

    POPUP("直方图(&H)"),
    COMMAND(ID_HIST_SHOW),
    COMMAND(ID_HIST_COMPRESS),
    COMMAND(ID_HIST_AUTOSTRETCH),
    COMMAND(ID_HIST_AUTOSTRETCH_CUT),

    POPUP("图像锐化(&S)"),
    COMMAND(ID_SHARPEN_LAP4),
    COMMAND(ID_SHARPEN_LAP8),
    COMMAND(ID_SHARPEN_LAP8W),
    COMMAND(ID_SHARPEN_COMPARE),

    POPUP("图像平滑(&B)"),
    COMMAND(ID_SMOOTH_LOWPASS),
    COMMAND(ID_SMOOTH_NEIGHBOR),
    COMMAND(ID_SMOOTH_WEIGHTED),
    COMMAND(ID_SMOOTH_THRESHOLD),
    COMMAND(ID_SMOOTH_MEDIAN_CROSS),
    COMMAND(ID_SMOOTH_MEDIAN_RECT),

    POPUP("图像分割(&D)"),
    COMMAND(ID_SEG_THRESHOLD),
    SEPARATOR,
    COMMAND(ID_SEG_ROBERTS),
    COMMAND(ID_SEG_HORZEDGE),
    COMMAND(ID_SEG_VERTEDGE),
    COMMAND(ID_SEG_SURFACEFIT),
    COMMAND(ID_SEG_PREWITT),
    COMMAND(ID_SEG_SOBEL),
    SEPARATOR,
    COMMAND(ID_SEG_REGIONGROW),
    COMMAND(ID_SEG_SPLITMERGE),
    SEPARATOR,
    COMMAND(ID_SEG_LINES),

    POPUP("其他处理(&P)"),
    COMMAND(ID_OTHER_GRAY),
    COMMAND(ID_OTHER_PSEUDOCOLOR),

    POPUP("帮助(&H)"),
    ITEM("关于 (&A)...\tF1", ID_APP_ABOUT),
};
#undef POPUP
#undef ITEM
#undef SEPARATOR
#undef COMMAND
} // namespace

std::span<const CMenuEntry> MainMenu()
{
    return kMainMenu;
}

const CMenuEntry* FindMenuItemByIdName(const char* pszIdName)
{
    for (const CMenuEntry& entry : kMainMenu)
        if (entry.kind == EMenuEntryKind::Item && std::strcmp(entry.pszIdName, pszIdName) == 0)
            return &entry;
    return nullptr;
}
