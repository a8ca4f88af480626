/*
 * Builds one self-contained HTML page that shows what each command makes of a picture, with every
 * result embedded as a PNG. RunReport opens the picture afresh for each command, runs it, renders
 * and encodes the grid and collects a section; ReportHtml then joins the sections into the page.
 * ReportCommands sorts the calls by menu position first, and ReportHtml depends on that order,
 * because it starts a new menu group wherever the pop-up changes. The output file is not opened
 * until every grid has been encoded.
 */
#include "app/report.h"

#include "app/headless.h"
#include "app/image_export.h"

#include "doc/image_document.h"
#include "res/command_notes.h"
#include "res/menu_table.h"
#include "view/grid_renderer.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>

#include <algorithm>

namespace {
QString Tr(const char* pszText)
{
    // Every text is looked up in the one context "Tavro"; Qt gives back the source text when no
    // translation is loaded for it.
    return QCoreApplication::translate("Tavro", pszText);
}

// Where a command stands in the main menu, and the pop-up it is under.
struct CMenuPlace {
    // -1 means the command is not in the menu; pItem is null then too.
    int nIndex = -1;
    const CMenuEntry* pPopup = nullptr;
    const CMenuEntry* pItem = nullptr;
};

// Walks the flat menu table and remembers the last pop-up passed, so an item belongs to the
// nearest pop-up before it. With the entries Popup A, Item 1, Popup B, Item 2, looking for 2 gives
// index 3 and Popup B. The first matching item wins.
CMenuPlace FindMenuPlace(UINT nID)
{
    CMenuPlace place;
    const std::span<const CMenuEntry> menu = MainMenu();
    const CMenuEntry* pPopup = nullptr;
    for (size_t i = 0; i < menu.size(); ++i) {
        if (menu[i].kind == EMenuEntryKind::Popup)
            pPopup = &menu[i];
        else if (menu[i].kind == EMenuEntryKind::Item && menu[i].nID == nID)
            return {int(i), pPopup, &menu[i]};
    }
    return place;
}

// Double quotes are escaped as well as angle brackets and ampersands, so the result can also stand
// inside an attribute such as alt.
QString Escaped(const QString& strText)
{
    return strText.toHtmlEscaped();
}

// An empty array means the image could not be encoded; RunReport tests for that.
QByteArray EncodePng(const QImage& img)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(img))
        return QByteArray();
    return png;
}

// The anchor comes from the section's position, not its command, so a command reported twice with
// different values still gets two distinct targets. Section 0 becomes "cmd-1".
QString SectionAnchor(int nSection)
{
    return QStringLiteral("cmd-%1").arg(nSection + 1);
}

// The page's look on screen and on paper: one command to a page, pictures never wider than
// the page nor cut at its foot.
constexpr const char* kStyle = R"(
body { font-family: "Noto Sans CJK SC", "WenQuanYi Micro Hei", "Microsoft YaHei", sans-serif;
       max-width: 1640px; margin: 0 auto; padding: 1em; color: #222; line-height: 1.5; }
h1 { font-size: 1.6em; margin-bottom: 0.2em; }
.picture { color: #555; margin-top: 0; }
nav ol { padding-left: 1.5em; }
nav > ol > li { margin-top: 0.4em; font-weight: bold; }
nav > ol > li > ol { font-weight: normal; }
section.menu > h2 { border-bottom: 2px solid #c00; padding-bottom: 0.1em; margin-top: 2em; }
section.command { margin: 1.5em 0 2.5em; }
section.command h3 { margin-bottom: 0.2em; }
.params { font-family: monospace; color: #333; }
figure { margin: 0.5em 0; }
figure img { max-width: 100%; height: auto; image-rendering: pixelated; border: 1px solid #ccc; }
@media print {
  @page { margin: 12mm; }
  body { max-width: none; padding: 0; }
  nav { break-after: page; }
  section.menu > h2 { margin-top: 0; }
  section.command { break-before: page; break-inside: avoid; margin: 0; }
  section.menu > section.command:first-of-type { break-before: auto; }
  section.menu { break-before: page; }
  figure img { max-height: 230mm; width: auto; object-fit: contain; }
}
)";
} // namespace

// An empty list asks for the whole menu: each item that has a command description, with its
// default values. Items without a description are skipped.
QList<CCommandCall> ReportCommands(const QList<CCommandCall>& asked)
{
    QList<CCommandCall> calls = asked;
    if (calls.isEmpty()) {
        for (const CMenuEntry& entry : MainMenu())
            if (entry.kind == EMenuEntryKind::Item)
                if (const CCommandDesc* pCmd = FindCommandDesc(entry.nID))
                    calls.append({entry.nID, DefaultValues(*pCmd)});
    }
    // The sort is stable so that calls of one command with different values, which compare equal
    // here, stay in the order they were asked for.
    std::stable_sort(calls.begin(), calls.end(), [](const CCommandCall& a, const CCommandCall& b) {
        return FindMenuPlace(a.nID).nIndex < FindMenuPlace(b.nID).nIndex;
    });
    return calls;
}

QImage ReportGrid(const CTavroDoc& doc, bool bFullSize)
{
    Q_UNUSED(bFullSize);  // PENDING-MERGE: reduced grids come with the zoomed drawing
    return RenderGrid(doc);
}

// Each section's command must be in the menu and have a description, since both lookups are
// dereferenced. The contents and the body grow side by side in one pass over the sections, so
// their groups open and close together.
QByteArray ReportHtml(const CReportPicture& picture, const QList<CReportSection>& sections)
{
    const QString strTitle = Tr("实验报告：%1").arg(picture.strFileName);
    // The texts go into one arg() call, which fills all places in a single pass: a "%2" within a
    // file name is not taken for a placeholder.
    QString strHead = QStringLiteral("<!DOCTYPE html>\n<html lang=\"%1\">\n<head>\n<meta charset=\"utf-8\" />\n"
                                     "<meta name=\"generator\" content=\"Tavro\" />\n<title>%2</title>\n<style>%3</style>\n"
                                     "</head>\n<body>\n")
                          .arg(Tr("zh-CN"), Escaped(strTitle), QLatin1String(kStyle));
    strHead += QStringLiteral("<header>\n<h1>%1</h1>\n<p class=\"picture\">%2</p>\n</header>\n")
                   .arg(Escaped(strTitle),
                        Escaped(Tr("%1 × %2 像素，%3 字节；%4")
                                    .arg(picture.nWidth)
                                    .arg(picture.nHeight)
                                    .arg(picture.nFileBytes)
                                    .arg(picture.when.toString(QStringLiteral("yyyy-MM-dd HH:mm")))));

    // Sections come grouped by menu already; a group starts where the pop-up changes.
    QString strContents = QStringLiteral("<nav>\n<h2>%1</h2>\n<ol>\n").arg(Escaped(Tr("目录")));
    QString strBody;
    const CMenuEntry* pGroup = nullptr;
    for (int i = 0; i < sections.size(); ++i) {
        const CReportSection& section = sections[i];
        const CMenuPlace place = FindMenuPlace(section.call.nID);
        const CCommandDesc& cmd = *FindCommandDesc(section.call.nID);
        // For sections under pop-ups A, A, B this opens A at the first, does nothing at the
        // second, and closes A and opens B at the third. Nothing is closed before the first group,
        // as pGroup is still null.
        if (place.pPopup != pGroup) {
            if (pGroup) {
                strContents += QStringLiteral("</ol></li>\n");
                strBody += QStringLiteral("</section>\n");
            }
            pGroup = place.pPopup;
            const QString strMenu = Escaped(PlainMenuText(Tr(pGroup ? pGroup->pszText : "")));
            strContents += QStringLiteral("<li>%1<ol>\n").arg(strMenu);
            strBody += QStringLiteral("<section class=\"menu\">\n<h2>%1</h2>\n").arg(strMenu);
        }
        const QString strName = Escaped(PlainMenuText(Tr(place.pItem->pszText)));
        const QString strAnchor = SectionAnchor(i);
        strContents += QStringLiteral("<li><a href=\"#%1\">%2</a></li>\n").arg(strAnchor, strName);
        strBody += QStringLiteral("<section class=\"command\" id=\"%1\">\n<h3>%2</h3>\n").arg(strAnchor, strName);
        if (const char* pszNote = FindCommandNote(section.call.nID))
            strBody += QStringLiteral("<p class=\"note\">%1</p>\n").arg(Escaped(Tr(pszNote)));
        strBody += QStringLiteral("<p class=\"params\">%1 %2</p>\n")
                       .arg(Escaped(Tr("参数：")),
                            Escaped(cmd.ParamCount() > 0 ? ParamTokens(cmd, section.call.values) : Tr("无")));
        // These arg() calls are chained, so each one searches the text already filled in. Base64
        // and numbers hold no percent sign, and the name, which might, goes in last.
        strBody += QStringLiteral("<figure><img src=\"%1\" width=\"%2\" height=\"%3\" alt=\"%4\" /></figure>\n")
                       .arg(QLatin1String("data:image/png;base64,") + QString::fromLatin1(section.png.toBase64()))
                       .arg(section.size.width())
                       .arg(section.size.height())
                       .arg(strName);
        strBody += QStringLiteral("</section>\n");
    }
    // The last group has no successor to close it. With no sections none was opened, and the lists
    // stay balanced.
    if (pGroup) {
        strContents += QStringLiteral("</ol></li>\n");
        strBody += QStringLiteral("</section>\n");
    }
    strContents += QStringLiteral("</ol>\n</nav>\n");
    return (strHead + strContents + QStringLiteral("<main>\n") + strBody + QStringLiteral("</main>\n</body>\n</html>\n"))
        .toUtf8();
}

// Returns 0 once the report is in place and 1 when reading, drawing or writing fails; a bad choice
// of output file returns what UsageError gives.
int RunReport(const CCommandLine& cl)
{
    if (IsSameFile(cl.strFile, cl.strOutput))
        return UsageError(QStringLiteral("the report would overwrite the picture opened"));

    const QFileInfo info(cl.strFile);
    CReportPicture picture;
    picture.strFileName = info.fileName();
    picture.nFileBytes = info.size();
    picture.when = QDateTime::currentDateTime();
    QList<CReportSection> sections;
    for (const CCommandCall& call : ReportCommands(cl.commands)) {
        // Each command from the picture as it was opened, as its menu item would run.
        CTavroDoc doc;
        if (!doc.OnOpenDocument(cl.strFile))
            return 1;  // the document has printed its message
        // Read before the command runs, so the heading gives the size of the picture as opened.
        // Each pass stores it again from the same file.
        picture.nWidth = doc.PaneWidth();
        picture.nHeight = doc.PaneHeight();
        doc.RunCommand(*FindCommandDesc(call.nID), call.values);
        const QImage grid = ReportGrid(doc, cl.bFullSize);
        // A grid that could not be rendered and one that could not be encoded both end as an empty
        // array, so one test covers them.
        const QByteArray png = grid.isNull() ? QByteArray() : EncodePng(grid);
        if (png.isEmpty()) {
            PrintLine(stderr, QStringLiteral("tavro: the grid could not be drawn"));
            return 1;
        }
        sections.append({call, png, grid.size()});
    }

    const QByteArray html = ReportHtml(picture, sections);
    // PENDING-MERGE: through the program's safe output file
    QSaveFile file(cl.strOutput);
    // Without the fallback, open() fails where no temporary file can be made beside the target,
    // rather than writing straight over an existing report.
    file.setDirectWriteFallback(false);
    // The steps run in this order and stop at the first failure. Only commit() puts the new file
    // in the target's place, so a short write or a failed flush leaves an earlier report as it
    // was.
    if (!file.open(QIODevice::WriteOnly) || file.write(html) != html.size() || !file.flush() || !file.commit()) {
        PrintLine(stderr, QStringLiteral("tavro: cannot write %1: %2").arg(cl.strOutput, file.errorString()));
        return 1;
    }
    return 0;
}
