/*
 * Asks whether to export the whole grid or a single pane. The constructor fills the list from the
 * document once and does not keep the document, so later changes to it do not show here. GetChoice
 * reads the answer back from the widgets.
 */
#include "app/export_dlg.h"

#include "doc/image_document.h"
#include "lang/res_string.h"
#include "view/grid_renderer.h"

#include <QCoreApplication>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

CExportDlg::CExportDlg(const CTavroDoc& doc, const CExportChoice& initial, QWidget* pParent)
    : QDialog(pParent)
{
    setWindowTitle(ResString(IDS_EXPORT_TITLE));

    // The two radio buttons share a parent, so Qt unchecks one when the other is checked.
    m_pGrid = new QRadioButton(ResString(IDS_EXPORT_GRID), this);
    m_pPane = new QRadioButton(ResString(IDS_EXPORT_PANE), this);
    m_pPanes = new QComboBox(this);
    for (int nPane = 0; nPane < 4; ++nPane) {
        // Skipped panes make list positions differ from pane numbers, so each entry carries its
        // number as data: with panes 0 and 2 listed, pane 2 is at position 1.
        if (!CanExportPane(doc, nPane))
            continue;
        const QString strCaption = PaneCaptionText(doc, nPane).trimmed();
        m_pPanes->addItem(strCaption.isEmpty() ? ResString(IDS_EXPORT_PANE_N).arg(nPane)
                                               : ResString(IDS_EXPORT_PANE_CAPTION).arg(nPane).arg(strCaption),
                          nPane);
    }
    // Gives -1 when the pane asked for is not listed. The first entry is then selected and the
    // grid button checked, even if a pane was wanted.
    const int nInitial = m_pPanes->findData(initial.nPane);
    m_pPanes->setCurrentIndex(nInitial >= 0 ? nInitial : 0);
    const bool bPaneChoice = !initial.bGrid && nInitial >= 0;
    m_pGrid->setChecked(!bPaneChoice);
    m_pPane->setChecked(bPaneChoice);
    m_pPane->setEnabled(m_pPanes->count() > 0);
    // Set by hand because the connection below reports only later changes of the button.
    m_pPanes->setEnabled(bPaneChoice);
    connect(m_pPane, &QRadioButton::toggled, m_pPanes, &QWidget::setEnabled);

    auto* pNote = new QLabel(ResString(IDS_EXPORT_NOTE), this);
    pNote->setWordWrap(true);

    auto* pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    pButtons->button(QDialogButtonBox::Ok)->setText(ResString(IDS_OK));
    pButtons->button(QDialogButtonBox::Cancel)->setText(ResString(IDS_CANCEL));
    connect(pButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* pPaneRow = new QHBoxLayout;
    pPaneRow->addWidget(m_pPane);
    pPaneRow->addWidget(m_pPanes, 1);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(m_pGrid);
    pLayout->addLayout(pPaneRow);
    pLayout->addWidget(pNote);
    pLayout->addWidget(pButtons);
}

CExportChoice CExportDlg::GetChoice() const
{
    CExportChoice choice;
    // With no pane listed the grid is the answer, since an empty list has no current data and
    // would read as pane 0.
    choice.bGrid = m_pGrid->isChecked() || m_pPanes->count() == 0;
    choice.nPane = choice.bGrid ? 0 : m_pPanes->currentData().toInt();
    return choice;
}
