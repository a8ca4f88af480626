/*
 * Keeps the program's fixed texts in one constant table and finds them by number. A lookup walks
 * the rows from the top and returns the stored pointer as it is: it does not translate, split at
 * line breaks or fill in %1, so those steps are left to the caller. Some rows carry the
 * translation mark and others do not, but the mark expands to the plain text, so both kinds are
 * stored alike. Nothing here changes at run time, and no call has to come before another.
 */
#include "res/string_table.h"
#include "res/translate_mark.h"

namespace {
// One row of the table. Both fields are set by position in the braces, so the number has to stay
// first.
struct CStringEntry {
    // Should be unique in the table, because a second row with the same number would never be
    // reached. ID_VIEW_STATUS_BAR and AFX_IDW_STATUS_BAR are both 59393, so one row answers for
    // either name.
    UINT nID;
    // UTF-8 literal with static lifetime. What "\n" means depends on the row: in a command prompt
    // it divides the prompt from the short name, while in IDS_REPLACE_FILE it is a real line break
    // inside the message, so a caller must know which sort of text it asked for before splitting.
    const char* pszText;
};

// A command prompt is "text for status pane 0\nshort name"; the recent-file entries and the
// system-menu commands have only the first part.
constexpr CStringEntry kStrings[] = {
    {IDR_MAINFRAME, "Tavro\n\nTavro\n\n\nTavro.Document\nTavro Document"},
    {AFX_IDS_APP_TITLE, "Tavro"},
    {AFX_IDS_IDLEMESSAGE, "就绪"},
    {ID_FILE_NEW, "建立新文档\n新建"},
    {ID_FILE_OPEN, "打开一个现有文档\n打开"},
    {ID_FILE_CLOSE, "关闭活动文档\n关闭"},
    {ID_FILE_SAVE, "保存活动文档\n保存"},
    {ID_FILE_SAVE_AS, "将活动文档以一个新文件名保存\n另存为"},
    {ID_FILE_PAGE_SETUP, "改变打印选项\n页面设置"},
    {ID_FILE_PRINT_SETUP, "改变打印机及打印选项\n打印设置"},
    {ID_FILE_PRINT, "打印活动文档\n打印"},
    {ID_FILE_PRINT_PREVIEW, "显示整页\n打印预览"},
    {ID_FILE_MRU_FILE1 + 0, "打开该文档"},
    {ID_FILE_MRU_FILE1 + 1, "打开该文档"},
    {ID_FILE_MRU_FILE1 + 2, "打开该文档"},
    {ID_FILE_MRU_FILE1 + 3, "打开该文档"},
    {ID_FILE_MRU_FILE1 + 4, "打开该文档"},
    {ID_FILE_MRU_FILE1 + 5, "打开该文档"},
    {ID_FILE_MRU_FILE1 + 6, "打开该文档"},
    {ID_FILE_MRU_FILE1 + 7, "打开该文档"},
    {ID_FILE_MRU_FILE1 + 8, "打开该文档"},
    {ID_FILE_MRU_FILE1 + 9, "打开该文档"},
    {ID_FILE_MRU_FILE1 + 10, "打开该文档"},
    {ID_FILE_MRU_FILE1 + 11, "打开该文档"},
    {ID_FILE_MRU_FILE1 + 12, "打开该文档"},
    {ID_FILE_MRU_FILE1 + 13, "打开该文档"},
    {ID_FILE_MRU_FILE1 + 14, "打开该文档"},
    {ID_FILE_MRU_FILE1 + 15, "打开该文档"},
    {ID_EDIT_CLEAR, "删除被选对象\n删除"},
    {ID_EDIT_CLEAR_ALL, "全部删除\n全部删除"},
    {ID_EDIT_COPY, "复制被选对象并将其置于剪贴板上\n复制"},
    {ID_EDIT_CUT, "剪切被选对象并将其置于剪贴板上\n剪切"},
    {ID_EDIT_FIND, "查找指定的正文\n查找"},
    {ID_EDIT_PASTE, "插入剪贴板内容\n粘贴"},
    {ID_EDIT_REPEAT, "重复上一步操作\n重复"},
    {ID_EDIT_REPLACE, "用不同的正文替换指定的正文\n替换"},
    {ID_EDIT_SELECT_ALL, "选择整个文档\n选择全部"},
    {ID_EDIT_UNDO, "撤消最后一步操作\n撤消"},
    {ID_EDIT_REDO, "重新执行先前已撤消的操作\n重新执行"},
    {ID_WINDOW_SPLIT, "将活动的窗口分隔成窗格\n分隔"},
    {ID_APP_ABOUT, "显示程序信息，版本号和版权\n关于"},
    {ID_APP_EXIT, "退出应用程序；提示保存文档\n退出"},
    {ID_NEXT_PANE, "切换到下一个窗格\n下一窗格"},
    {ID_PREV_PANE, "切换回前一个窗格\n前一窗格"},
    {ID_INDICATOR_EXT, "扩展名"},
    {ID_INDICATOR_CAPS, "大写"},
    {ID_INDICATOR_NUM, "数字"},
    {ID_INDICATOR_SCRL, "滚动"},
    {ID_INDICATOR_OVR, "改写"},
    {ID_INDICATOR_REC, "记录"},
    {ID_VIEW_TOOLBAR, "显示或隐藏工具栏\n显隐工具栏"},
    {ID_VIEW_STATUS_BAR, "显示或隐藏状态栏\n显隐状态栏"},
    {ID_VIEW_PARAM_PANEL, QT_TRANSLATE_NOOP("Tavro", "显示或隐藏参数面板：选择命令的参数并预览结果\n参数面板")},
    {AFX_IDS_SCSIZE, "改变窗口大小"},
    {AFX_IDS_SCMOVE, "改变窗口位置"},
    {AFX_IDS_SCMINIMIZE, "将窗口缩小成图标"},
    {AFX_IDS_SCMAXIMIZE, "把窗口放大到最大尺寸"},
    {AFX_IDS_SCNEXTWINDOW, "切换到下一个文档窗口"},
    {AFX_IDS_SCPREVWINDOW, "切换到先前的文档窗口"},
    {AFX_IDS_SCCLOSE, "关闭活动的窗口并提示保存所有文档"},
    {AFX_IDS_SCRESTORE, "把窗口恢复到正常大小"},
    {AFX_IDS_SCTASKLIST, "激活任务表"},
    {AFX_IDS_PREVIEW_CLOSE, "关闭打印预览模式\n取消预阅"},
    // The window's dialogs, messages and captions; %1, %2 are filled in where they are shown.
    {IDS_UNTITLED, QT_TRANSLATE_NOOP("Tavro", "无标题")},
    {IDS_FRAME_TITLE, QT_TRANSLATE_NOOP("Tavro", "数字图像处理试验 %1")},
    {IDS_OK, QT_TRANSLATE_NOOP("Tavro", "确定")},
    {IDS_CANCEL, QT_TRANSLATE_NOOP("Tavro", "取消")},
    {IDS_YES, QT_TRANSLATE_NOOP("Tavro", "是")},
    {IDS_NO, QT_TRANSLATE_NOOP("Tavro", "否")},
    {IDS_OPEN_TITLE, QT_TRANSLATE_NOOP("Tavro", "打开")},
    {IDS_OPEN_FILTER, QT_TRANSLATE_NOOP("Tavro", "所有文件 (*)")},
    {IDS_SAVE_AS_TITLE, QT_TRANSLATE_NOOP("Tavro", "另存为")},
    {IDS_FILTER_PNG, QT_TRANSLATE_NOOP("Tavro", "PNG 图像 (*.png)")},
    {IDS_FILTER_BMP, QT_TRANSLATE_NOOP("Tavro", "BMP 图像 (*.bmp)")},
    {IDS_NOTHING_TO_EXPORT, QT_TRANSLATE_NOOP("Tavro", "没有可保存的图像：请先打开一幅位图。")},
    {IDS_SAVE_OVER_OPENED, QT_TRANSLATE_NOOP("Tavro", "不能保存到 %1：这是打开的原图，它不会被改写。请另选一个文件名。")},
    {IDS_REPLACE_FILE, QT_TRANSLATE_NOOP("Tavro", "%1 已存在。\n要替换它吗？")},
    {IDS_CANNOT_SAVE, QT_TRANSLATE_NOOP("Tavro", "无法保存 %1：%2")},
    {IDS_ONLY_PNG_BMP, QT_TRANSLATE_NOOP("Tavro", "只能保存为 PNG 或 BMP 文件")},
    {IDS_WRITE_FAILED, QT_TRANSLATE_NOOP("Tavro", "写入失败（磁盘可能已满）")},
    {IDS_EXPORT_TITLE, QT_TRANSLATE_NOOP("Tavro", "另存为图片")},
    {IDS_EXPORT_GRID, QT_TRANSLATE_NOOP("Tavro", "整个窗口 (2x2)")},
    {IDS_EXPORT_PANE, QT_TRANSLATE_NOOP("Tavro", "单个窗格")},
    {IDS_EXPORT_PANE_N, QT_TRANSLATE_NOOP("Tavro", "窗格 %1")},
    {IDS_EXPORT_PANE_CAPTION, QT_TRANSLATE_NOOP("Tavro", "窗格 %1：%2")},
    {IDS_EXPORT_NOTE, QT_TRANSLATE_NOOP("Tavro", "整个窗口按窗口中的样子保存，带标题；单个窗格按原图大小保存。")},
    {IDS_ABOUT_TITLE, QT_TRANSLATE_NOOP("Tavro", "关于 Tavro")},
    {IDS_ABOUT_PRODUCT, QT_TRANSLATE_NOOP("Tavro", "数字图像处理 上机试验 v2.1")},
    {IDS_ABOUT_AUTHOR, QT_TRANSLATE_NOOP("Tavro", "%1 编写")},
    {IDS_ABOUT_VERSION, QT_TRANSLATE_NOOP("Tavro", "版本 %1")},
    {IDS_ABOUT_PURPOSE, QT_TRANSLATE_NOOP("Tavro", "供数字图像处理课程上机使用")},
    // The parameter panel.
    {IDS_PARAM_TITLE, QT_TRANSLATE_NOOP("Tavro", "参数")},
    {IDS_PARAM_COMMAND, QT_TRANSLATE_NOOP("Tavro", "命令")},
    {IDS_PARAM_RESET, QT_TRANSLATE_NOOP("Tavro", "恢复默认")},
    {IDS_PARAM_APPLY, QT_TRANSLATE_NOOP("Tavro", "应用")},
    {IDS_PARAM_DEFAULT, QT_TRANSLATE_NOOP("Tavro", "默认 %1")},
    {IDS_PARAM_NONE, QT_TRANSLATE_NOOP("Tavro", "这个命令没有参数。")},
    {IDS_PARAM_RANGE, QT_TRANSLATE_NOOP("Tavro", "%1：%2 至 %3，默认 %4")},
    {IDS_PARAM_NO_PREVIEW, QT_TRANSLATE_NOOP("Tavro", "这个命令改写原图，不预览；按“应用”执行。")},
    {IDS_PARAM_NO_PICTURE, QT_TRANSLATE_NOOP("Tavro", "打开一幅位图后，改变数值即可看到结果。")},
};
} // namespace

// Compares nID with each row in turn until one matches. For 57618, which is ID_FILE_MRU_FILE1 + 2,
// it returns the prompt of the third recent-file entry. The pointer refers to a literal, so the
// caller may keep it but must not free or modify it.
const char* FindResString(UINT nID)
{
    // The rows are grouped by use and not sorted by number (128 comes first, 57344 next, and 200
    // far below), so a binary search would miss entries.
    for (const CStringEntry& entry : kStrings)
        if (entry.nID == nID)
            return entry.pszText;
    // Reached for a number without a row, for example 0 or ID_SEG_SOBEL (32794). Null is an
    // ordinary answer here, so callers have to test for it before using the text.
    return nullptr;
}
