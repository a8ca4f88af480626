/*
 * Builds the dialog that chooses a report's contents, and reads the choices back straight from its
 * widgets. The constructor fills the student's fields from the settings and lists the commands,
 * adding to m_calls in step with the list's rows. GetCommands relies on that pairing to turn
 * ticked rows back into calls. Accepting the dialog stores nothing by itself: the student's fields
 * reach the settings only through StoreStudent.
 */
#include "app/report_dlg.h"

#include "doc/command_values.h"
#include "doc/image_document.h"
#include "lang/language.h"
#include "lang/res_string.h"
#include "platform/settings.h"
#include "res/menu_table.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
// The constructor reads these keys and StoreStudent writes them; changing one leaves the value
// stored under the old key unread.
constexpr const char* kNameKey = "Report/Name";
constexpr const char* kNumberKey = "Report/Number";
constexpr const char* kClassKey = "Report/Class";

// "Sobel 算子分割  T1=25 T2=40 T3=70": the command as its menu names it, with its values; a
// result pane made the picture as its Edit menu item says it.
QString CallText(const CCommandCall& call)
{
    // This comes before the description lookup because the constructor lets such calls into the
    // list without checking that they have a description.
    if (CTavroDoc::IsPaneAsPictureCall(call))
        for (const CMenuEntry& entry : MainMenu())
            if (entry.kind == EMenuEntryKind::Item && entry.nID == call.nID)
                return PlainMenuText(UiText(entry.pszText));
    const CCommandDesc& cmd = *FindCommandDesc(call.nID);
    const QString strName = PlainMenuText(UiText(cmd.pszMenuText));
    return cmd.ParamCount() > 0 ? strName + QStringLiteral("  ") + ParamTokens(cmd, call.values) : strName;
}
} // namespace

CReportDlg::CReportDlg(const QList<CCommandCall>& run, QWidget* pParent) : QDialog(pParent)
{
    setWindowTitle(ResString(IDS_REPORT_TITLE));
    // A key not stored yet reads as an empty text, so the first report starts with blank fields.
    const std::unique_ptr<QSettings> pSettings = OpenSettings();
    m_pName = new QLineEdit(pSettings->value(QLatin1String(kNameKey)).toString(), this);
    m_pNumber = new QLineEdit(pSettings->value(QLatin1String(kNumberKey)).toString(), this);
    m_pClass = new QLineEdit(pSettings->value(QLatin1String(kClassKey)).toString(), this);

    // The commands run come first, ticked, in the order they first ran with those values; then
    // every other command in menu order with its default values, unticked. The same command
    // with the same values makes the same page: it is offered once.
    m_pCommands = new QListWidget(this);
    // A result pane made the picture stays where it was, for every command after it.
    const auto add = [this](const CCommandCall& call, bool bTicked) {
        const bool bChain = CTavroDoc::IsPaneAsPictureCall(call);
        // Calls that make a result pane the picture skip both tests, so they may appear more than
        // once. For the others, a run of A(1), A(2), A(1) gives two rows, and A's default values
        // add a third only if they differ from both.
        if ((!bChain && !FindCommandDesc(call.nID)) || (!bChain && m_calls.contains(call)))
            return;
        // Giving the list as parent appends the item as its last row and hands over ownership.
        auto* pItem = new QListWidgetItem(CallText(call), m_pCommands);
        pItem->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        pItem->setCheckState(bTicked ? Qt::Checked : Qt::Unchecked);
        // Must go with each row created: GetCommands uses the row number as the index here. The
        // early return above skips both.
        m_calls.append(call);
    };
    for (const CCommandCall& call : run)
        add(call, true);
    // The empty list makes ReportCommands return the whole menu with default values; those already
    // added as run are dropped by the duplicate test.
    for (const CCommandCall& call : ReportCommands({}))
        add(call, false);

    m_pHtml = new QRadioButton(ResString(IDS_REPORT_HTML), this);
    m_pPdf = new QRadioButton(ResString(IDS_REPORT_PDF), this);
    // Radio buttons with the same parent exclude each other, so checking this one is enough, and
    // GetFormat needs to look at this one only.
    m_pPdf->setChecked(true);
    m_pExercises = new QSpinBox(this);
    m_pExercises->setRange(0, 20);
    // The special text replaces the number at the range's minimum, so 0 reads as no exercises.
    m_pExercises->setSpecialValueText(ResString(IDS_REPORT_NO_EXERCISES));

    auto* pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    pButtons->button(QDialogButtonBox::Ok)->setText(ResString(IDS_OK));
    pButtons->button(QDialogButtonBox::Cancel)->setText(ResString(IDS_CANCEL));
    connect(pButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A report of nothing is no report.
    const auto update = [this, pButtons] { pButtons->button(QDialogButtonBox::Ok)->setEnabled(!GetCommands().isEmpty()); };
    connect(m_pCommands, &QListWidget::itemChanged, this, update);
    // The signal was connected after the list was filled, so OK's first state has to be set by
    // hand: disabled if no command had been run.
    update();

    auto* pFields = new QFormLayout;
    pFields->addRow(ResString(IDS_REPORT_NAME), m_pName);
    pFields->addRow(ResString(IDS_REPORT_NUMBER), m_pNumber);
    pFields->addRow(ResString(IDS_REPORT_CLASS), m_pClass);
    auto* pFormat = new QHBoxLayout;
    pFormat->addWidget(m_pPdf);
    pFormat->addWidget(m_pHtml);
    pFormat->addStretch(1);
    pFields->addRow(ResString(IDS_REPORT_FORMAT), pFormat);
    pFields->addRow(ResString(IDS_REPORT_EXERCISES), m_pExercises);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addLayout(pFields);
    pLayout->addWidget(new QLabel(ResString(IDS_REPORT_COMMANDS), this));
    pLayout->addWidget(m_pCommands, 1);
    pLayout->addWidget(pButtons);
    resize(520, 560);
}

CReportStudent CReportDlg::GetStudent() const
{
    return {m_pName->text().trimmed(), m_pNumber->text().trimmed(), m_pClass->text().trimmed()};
}

// Row i stands for m_calls[i], so the list must not be sorted or have rows moved or removed unless
// m_calls follows.
QList<CCommandCall> CReportDlg::GetCommands() const
{
    QList<CCommandCall> calls;
    for (int i = 0; i < m_pCommands->count(); ++i)
        if (m_pCommands->item(i)->checkState() == Qt::Checked)
            calls.append(m_calls[i]);
    return calls;
}

EReportFormat CReportDlg::GetFormat() const
{
    return m_pPdf->isChecked() ? EReportFormat::Pdf : EReportFormat::Html;
}

int CReportDlg::GetExercises() const
{
    return m_pExercises->value();
}

// Saves the trimmed texts, so spaces typed around a name do not come back in the next dialog.
void CReportDlg::StoreStudent() const
{
    const CReportStudent student = GetStudent();
    const std::unique_ptr<QSettings> pSettings = OpenSettings();
    pSettings->setValue(QLatin1String(kNameKey), student.strName);
    pSettings->setValue(QLatin1String(kNumberKey), student.strNumber);
    pSettings->setValue(QLatin1String(kClassKey), student.strClass);
}
