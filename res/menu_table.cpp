/*
 * Lays out the main menu as one flat compile-time array and gives read-only access to it. Nesting
 * is expressed by order alone: a pop-up owns the entries after it until the next pop-up or the end
 * of the array, while a submenu is closed by its own end entry. Short-lived macros fill the rows,
 * so an item's number and its ID name come from the same token. One function hands out the whole
 * array for a walk in order, the other searches it by ID name, and both refer to the same static
 * rows.
 */
#include "res/menu_table.h"
#include "res/translate_mark.h"

#include "res/command_lookup.h"
#include "res/command_table.h"
#include "res/translate_mark.h"

#include <cstring>

namespace {
using K = EMenuEntryKind;
// The values in these macros follow the field order of CMenuEntry. The translation mark is written
// at each use, not in here, because the tools read the source text and would find only the
// parameter name.
#define POPUP(text) {K::Popup, text, 0, nullptr, false}
// #id turns the argument into text exactly as spelled, so ID_FILE_NEW gives 57600 and
// "ID_FILE_NEW". Pane 2 has no constant of its own and is written out by hand: here
// ID_EDIT_USE_PANE1 + 1 would be named by that whole expression instead of "ID_EDIT_USE_PANE2".
#define ITEM(text, id) {K::Item, text, id, #id, false}
// Text and ID name are both null, so check the kind before reading either.
#define SEPARATOR {K::Separator, nullptr, 0, nullptr, false}
#define SUBMENU(text) {K::Submenu, text, 0, nullptr, false}
// Without this entry, items placed after a submenu could not be told from the items inside it.
#define END_SUBMENU {K::SubmenuEnd, nullptr, 0, nullptr, false}
// A processing command: its text comes from its description.
#define COMMAND(id) {K::Item, CommandMenuText(id), id, #id, false}

// Being constexpr, the table needs each value at compile time, including what CommandMenuText
// returns. Moving a row past a POPUP moves it to another menu.
constexpr CMenuEntry kMainMenu[] = {
    POPUP(QT_TRANSLATE_NOOP("Tavro", "文件(&F)")),
    ITEM(QT_TRANSLATE_NOOP("Tavro", "新建(&N)\tCtrl+N"), ID_FILE_NEW),
    ITEM(QT_TRANSLATE_NOOP("Tavro", "打开(&O)...\tCtrl+O"), ID_FILE_OPEN),
    ITEM(QT_TRANSLATE_NOOP("Tavro", "保存(&S)\tCtrl+S"), ID_FILE_SAVE),
    ITEM(QT_TRANSLATE_NOOP("Tavro", "另存为(&A)..."), ID_FILE_SAVE_AS),
    ITEM(QT_TRANSLATE_NOOP("Tavro", "导出实验报告(&L)..."), ID_FILE_EXPORT_REPORT),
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
    SEPARATOR,
    ITEM(QT_TRANSLATE_NOOP("Tavro", "重做(&R)\tCtrl+Y"), ID_EDIT_REDO),
    ITEM(QT_TRANSLATE_NOOP("Tavro", "以窗格 1 为原图(&1)\tCtrl+1"), ID_EDIT_USE_PANE1),
    {K::Item, QT_TRANSLATE_NOOP("Tavro", "以窗格 2 为原图(&2)\tCtrl+2"), ID_EDIT_USE_PANE1 + 1, "ID_EDIT_USE_PANE2", false},
    ITEM(QT_TRANSLATE_NOOP("Tavro", "以窗格 3 为原图(&3)\tCtrl+3"), ID_EDIT_USE_PANE3),

    POPUP(QT_TRANSLATE_NOOP("Tavro", "查看(&V)")),
    ITEM(QT_TRANSLATE_NOOP("Tavro", "工具栏(&T)"), ID_VIEW_TOOLBAR),
    ITEM(QT_TRANSLATE_NOOP("Tavro", "状态栏(&S)"), ID_VIEW_STATUS_BAR),
    SEPARATOR,
    ITEM(QT_TRANSLATE_NOOP("Tavro", "放大(&I)\tCtrl+="), ID_VIEW_ZOOM_IN),
    ITEM(QT_TRANSLATE_NOOP("Tavro", "缩小(&O)\tCtrl+-"), ID_VIEW_ZOOM_OUT),
    ITEM(QT_TRANSLATE_NOOP("Tavro", "实际大小(&A)\tCtrl+0"), ID_VIEW_ZOOM_ACTUAL),
    ITEM(QT_TRANSLATE_NOOP("Tavro", "适应窗口(&F)\tCtrl+9"), ID_VIEW_ZOOM_FIT),
    ITEM(QT_TRANSLATE_NOOP("Tavro", "联动窗格(&K)\tCtrl+L"), ID_VIEW_LINKED_PANES),
    SEPARATOR,
    ITEM(QT_TRANSLATE_NOOP("Tavro", "参数面板(&P)"), ID_VIEW_PARAM_PANEL),
    ITEM(QT_TRANSLATE_NOOP("Tavro", "像素详解(&E)"), ID_VIEW_PIXEL_EXPLAIN),
    ITEM(QT_TRANSLATE_NOOP("Tavro", "统计(&C)"), ID_VIEW_STATISTICS),
    ITEM(QT_TRANSLATE_NOOP("Tavro", "练习(&Q)"), ID_VIEW_PRACTICE),
    ITEM(QT_TRANSLATE_NOOP("Tavro", "回放上一命令(&R)\tF5"), ID_VIEW_REPLAY),
    SEPARATOR,
    // Named in both languages, so that whoever reads only one of them finds it.
    SUBMENU(QT_TRANSLATE_NOOP("Tavro", "语言 / Language(&L)")),
    ITEM(QT_TRANSLATE_NOOP("Tavro", "中文"), ID_VIEW_LANGUAGE_ZH),
    ITEM("English", ID_VIEW_LANGUAGE_EN),
    END_SUBMENU,

    POPUP(QT_TRANSLATE_NOOP("Tavro", "直方图(&H)")),
    COMMAND(ID_HIST_SHOW),
    COMMAND(ID_HIST_COMPRESS),
    COMMAND(ID_HIST_AUTOSTRETCH),
    COMMAND(ID_HIST_AUTOSTRETCH_CUT),
    SEPARATOR,
    COMMAND(ID_HIST_EQUALIZE),

    POPUP(QT_TRANSLATE_NOOP("Tavro", "图像锐化(&S)")),
    COMMAND(ID_SHARPEN_LAP4),
    COMMAND(ID_SHARPEN_LAP8),
    COMMAND(ID_SHARPEN_LAP8W),
    COMMAND(ID_SHARPEN_COMPARE),
    SEPARATOR,
    COMMAND(ID_SHARPEN_CUSTOM),

    POPUP(QT_TRANSLATE_NOOP("Tavro", "图像平滑(&B)")),
    COMMAND(ID_SMOOTH_LOWPASS),
    COMMAND(ID_SMOOTH_NEIGHBOR),
    COMMAND(ID_SMOOTH_WEIGHTED),
    COMMAND(ID_SMOOTH_THRESHOLD),
    COMMAND(ID_SMOOTH_MEDIAN_CROSS),
    COMMAND(ID_SMOOTH_MEDIAN_RECT),

    POPUP(QT_TRANSLATE_NOOP("Tavro", "图像分割(&D)")),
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
    SEPARATOR,
    COMMAND(ID_SEG_ERODE_DILATE),
    COMMAND(ID_SEG_OPEN_CLOSE),
    COMMAND(ID_SEG_OTSU),
    SEPARATOR,
    COMMAND(ID_SEG_HOUGH),

    POPUP(QT_TRANSLATE_NOOP("Tavro", "其他处理(&P)")),
    COMMAND(ID_OTHER_GRAY),
    COMMAND(ID_OTHER_PSEUDOCOLOR),
    SEPARATOR,
    COMMAND(ID_OTHER_SALTPEPPER),
    COMMAND(ID_OTHER_GAUSSNOISE),

    POPUP(QT_TRANSLATE_NOOP("Tavro", "频域(&Q)")),
    COMMAND(ID_FREQ_SPECTRUM),
    COMMAND(ID_FREQ_LOWPASS),
    COMMAND(ID_FREQ_HIGHPASS),

    POPUP(QT_TRANSLATE_NOOP("Tavro", "帮助(&H)")),
    ITEM(QT_TRANSLATE_NOOP("Tavro", "关于 (&A)...\tF1"), ID_APP_ABOUT),
};
#undef POPUP
#undef ITEM
#undef SEPARATOR
#undef SUBMENU
#undef END_SUBMENU
#undef COMMAND
} // namespace

// The view takes its length from the array, so a new row needs no count changed. It stays valid
// for the whole run.
std::span<const CMenuEntry> MainMenu()
{
    return kMainMenu;
}

// Compares whole names, case included, and returns the first match in table order;
// "ID_EDIT_USE_PANE2" leads to the entry numbered 33121. The argument must not be null, since it
// goes straight to strcmp.
const CMenuEntry* FindMenuItemByIdName(const char* pszIdName)
{
    // The kind is tested first because pop-ups, separators and submenu marks carry a null ID name,
    // which strcmp must not receive.
    for (const CMenuEntry& entry : kMainMenu)
        if (entry.kind == EMenuEntryKind::Item && std::strcmp(entry.pszIdName, pszIdName) == 0)
            return &entry;
    return nullptr;
}
