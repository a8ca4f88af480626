// Parameter values of the processing commands as text: how a value is written in a caption and
// on the command line, how a caption is formed from its description and the values used, and
// how "ID_SEG_SOBEL:T1=25:T3=90" is read.
#pragma once

#include "res/command_table.h"

#include <QString>

// The value as captions and --list-commands write it: "10", "0.2".
QString FormatParamValue(const CParamDesc& param, double dValue);
// "0 to 255", "1 to 9 in steps of 2", "0 to 3".
QString ParamRangeText(const CParamDesc& param);
// Whether the value is one the parameter takes (in range, and on the step for whole numbers).
bool IsValidParamValue(const CParamDesc& param, double dValue);
// "T1=10 T2=40 T3=70": every parameter with its value, in the order the command uses them.
QString ParamTokens(const CCommandDesc& cmd, const CParamValues& values);

// The caption the step's description gives its pane for these values, through the translation
// of its text; a null string for a pane the command hides. With the defaults it is the
// command's fixed text.
// A caption with a measure (CCaptionDesc::bMeasured) writes strMeasure in its slot.
QString FormatCaption(const CCommandDesc& cmd, const CCaptionDesc& caption, const CParamValues& values,
                      const QString& strMeasure = QString());

// Sets parameter strName of cmd from strValue. A value is written in plain digits, with a
// minus before a negative one and a point before a fraction: no spaces, no plus, no minus zero.
// False, with a one-line reason naming the command, the parameter and its range, for an
// unknown name, a value not written so or one the parameter does not take; the values are then
// unchanged.
bool SetParamFromText(const CCommandDesc& cmd, const QString& strName, const QString& strValue,
                      CParamValues& values, QString& strError);

// A value as a message quotes it: whole up to 40 characters, else its first 40 and "...";
// control characters as \xNN, so that the message stays one line.
QString QuotedValue(const QString& strValue);

// A menu item's or pop-up's text as prose: "Sobel 算子分割(&S)\tCtrl+S" is "Sobel 算子分割".
QString PlainMenuText(const QString& strText);

// Reads "CMD" or "CMD:NAME=VALUE[:NAME=VALUE...]", CMD being an ID ("ID_SEG_SOBEL") or a
// number ("32794") of a processing command; parameters not named keep their defaults, and a
// parameter named twice is a mistake.
bool ParseCommandCall(const QString& strToken, CCommandCall& call, QString& strError);
