// The lab report's own words, shared by the page and the PDF; the commands' names, notes and
// points to look for come from their tables.
#pragma once

#include "res/translate_mark.h"

// Holds the fixed wording of the report as marked source strings, so that both writers print the
// same words and a translator finds each of them once. The strings are still untranslated here:
// whoever prints one must look it up first, then fill its %n marks.
inline constexpr const char* kReportPictureLine = QT_TRANSLATE_NOOP("Tavro", "%1 × %2 像素，%3 字节；%4");
inline constexpr const char* kReportContents = QT_TRANSLATE_NOOP("Tavro", "目录");
inline constexpr const char* kReportParameters = QT_TRANSLATE_NOOP("Tavro", "参数：");
inline constexpr const char* kReportStudentName = QT_TRANSLATE_NOOP("Tavro", "姓名");
inline constexpr const char* kReportStudentNumber = QT_TRANSLATE_NOOP("Tavro", "学号");
inline constexpr const char* kReportStudentClass = QT_TRANSLATE_NOOP("Tavro", "班级");
inline constexpr const char* kReportLookFor = QT_TRANSLATE_NOOP("Tavro", "观察要点");
inline constexpr const char* kReportStatistics = QT_TRANSLATE_NOOP("Tavro", "各窗格的统计");
// From here to the PSNR heading, the strings are the statistics table's columns, which
// StatisticsHeadings lists in this same order.
inline constexpr const char* kReportPaneColumn = QT_TRANSLATE_NOOP("Tavro", "窗格");
inline constexpr const char* kReportShowsColumn = QT_TRANSLATE_NOOP("Tavro", "内容");
inline constexpr const char* kReportMinColumn = QT_TRANSLATE_NOOP("Tavro", "最小");
inline constexpr const char* kReportMaxColumn = QT_TRANSLATE_NOOP("Tavro", "最大");
inline constexpr const char* kReportMeanColumn = QT_TRANSLATE_NOOP("Tavro", "均值");
inline constexpr const char* kReportStdDevColumn = QT_TRANSLATE_NOOP("Tavro", "标准差");
inline constexpr const char* kReportLevelsColumn = QT_TRANSLATE_NOOP("Tavro", "灰度级数");
inline constexpr const char* kReportPsnrColumn = QT_TRANSLATE_NOOP("Tavro", "PSNR (dB)");
// Stands in the PSNR cell in place of an infinite value.
inline constexpr const char* kReportSame = QT_TRANSLATE_NOOP("Tavro", "相同");
inline constexpr const char* kReportExercises = QT_TRANSLATE_NOOP("Tavro", "练习");
// Takes two numbers: 3 and 2 give "第 3.2 题".
inline constexpr const char* kReportExercise = QT_TRANSLATE_NOOP("Tavro", "第 %1.%2 题");
// For a section whose exercise list stayed empty.
inline constexpr const char* kReportNoExercise = QT_TRANSLATE_NOOP("Tavro", "此命令的结果不能逐像素手算，没有练习。");
inline constexpr const char* kReportAnswers = QT_TRANSLATE_NOOP("Tavro", "练习答案");
// The mark has room for a one-line answer, as in "答案：灰度 87".
inline constexpr const char* kReportAnswer = QT_TRANSLATE_NOOP("Tavro", "答案：%1");
