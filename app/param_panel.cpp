#include "app/param_panel.h"

#include "app/menu_mnemonics.h"
#include "app/step_slider.h"
#include "app/wait_cursor.h"

#include "doc/command_values.h"
#include "doc/image_document.h"
#include "lang/language.h"
#include "lang/res_string.h"
#include "res/menu_table.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>

namespace {
// How long typing may pause before the value typed so far is previewed.
constexpr int kTypingPauseMs = 400;

// A slider moves in the parameter's steps: position k is min + k step.
int StepCount(const CParamDesc& param)
{
    // Rounded, not cut off: 0 to 0.3 in steps of 0.1 divides to 2.9999999999999996, which a plain
    // cast would make 2 positions instead of 3. The step must not be zero.
    return int(std::lround((param.dMax - param.dMin) / param.dStep));
}

int SliderPosition(const CParamDesc& param, double dValue)
{
    // A value between two steps gets the nearer position: with minimum 0 and step 0.5, 1.3 gives
    // 2.6 and so position 3. Only the slider is approximate then; the value itself is left alone.
    return int(std::lround((dValue - param.dMin) / param.dStep));
}

// A whole-number parameter only takes values on its steps; a typed value goes to the nearest.
double OnStep(const CParamDesc& param, double dValue)
{
    if (param.type != EParamType::Int)
        return std::clamp(dValue, param.dMin, param.dMax);
    // The clamp matters when the range is no whole number of steps: from 0 to 10 by 4, a value of
    // 10 rounds up to position 3, which is 12, and is brought back to 10.
    return std::clamp(param.dMin + SliderPosition(param, dValue) * param.dStep, param.dMin, param.dMax);
}

// Decimals the spin box shows: none for whole numbers, enough for the step otherwise.
int Decimals(const CParamDesc& param)
{
    if (param.type == EParamType::Int)
        return 0;
    int n = 0;
    // Counts how often the step must be multiplied by 10 to become whole: 0.25, 2.5, 25 gives 2.
    // The tolerance absorbs binary rounding, and the count stops at 6 for a step that never gets
    // there.
    for (double d = param.dStep; n < 6 && std::abs(d - std::round(d)) > 1e-9; d *= 10)
        ++n;
    return n;
}
} // namespace

CParamPanel::CParamPanel(CTavroDoc& doc, QWidget* pParent)
    : QDockWidget(pParent), m_doc(doc)
{
    setObjectName(QStringLiteral("ParamPanel"));
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    m_typingPause.setSingleShot(true);
    m_typingPause.setInterval(kTypingPauseMs);
    connect(&m_typingPause, &QTimer::timeout, this, [this] {
        // As Enter would: the text becomes the value, and a changed value is previewed.
        if (QDoubleSpinBox* pSpin = SpinBox(m_nTypedRow))
            pSpin->interpretText();
    });

    auto* pBody = new QWidget(this);
    auto* pLayout = new QVBoxLayout(pBody);
    auto* pCommandRow = new QHBoxLayout;
    m_pCommandLabel = new QLabel(pBody);
    pCommandRow->addWidget(m_pCommandLabel);
    m_pCommandList = new QComboBox(pBody);
    pCommandRow->addWidget(m_pCommandList, 1);
    pLayout->addLayout(pCommandRow);

    m_pGrid = new QGridLayout;
    m_pGrid->setColumnStretch(1, 1);
    pLayout->addLayout(m_pGrid);

    m_pNote = new QLabel(pBody);
    m_pNote->setWordWrap(true);
    pLayout->addWidget(m_pNote);

    auto* pButtons = new QHBoxLayout;
    pButtons->addStretch(1);
    m_pReset = new QPushButton(pBody);
    m_pApply = new QPushButton(pBody);
    pButtons->addWidget(m_pReset);
    pButtons->addWidget(m_pApply);
    pLayout->addLayout(pButtons);
    pLayout->addStretch(1);
    setWidget(pBody);

    FillCommandList();
    RetranslateUi();
    connect(m_pCommandList, &QComboBox::activated, this, &CParamPanel::OnCommandChosen);
    connect(m_pReset, &QPushButton::clicked, this, &CParamPanel::ResetToDefaults);
    connect(m_pApply, &QPushButton::clicked, this, &CParamPanel::ApplyToDocument);
    // The run finishes on the preview's thread; its result is put in place on this one.
    connect(&m_preview, &CCommandPreview::ResultReady, this, &CParamPanel::OnPreviewReady,
            Qt::QueuedConnection);

    const UINT nFirst = m_pCommandList->itemData(0).toUInt();
    ShowCommand(nFirst, DefaultValues(*FindCommandDesc(nFirst)));
}

CParamPanel::~CParamPanel()
{
    m_preview.Abandon();
}

// Entries get the command's number as data and no text. RetranslateUi finds the text from that
// number, so a change of language keeps the entries and the current choice.
void CParamPanel::FillCommandList()
{
    // The processing commands as the menus order them.
    for (const CMenuEntry& entry : MainMenu())
        if (entry.kind == EMenuEntryKind::Item)
            if (const CCommandDesc* pCmd = FindCommandDesc(entry.nID))
                m_pCommandList->addItem(QString(), pCmd->nID);
}

void CParamPanel::RetranslateUi()
{
    setWindowTitle(ResString(IDS_PARAM_TITLE));
    m_pCommandLabel->setText(ResString(IDS_PARAM_COMMAND));
    m_pReset->setText(ResString(IDS_PARAM_RESET));
    m_pApply->setText(ResString(IDS_PARAM_APPLY));
    for (int i = 0; i < m_pCommandList->count(); ++i)
        m_pCommandList->setItemText(i, PlainMenuText(UiText(FindCommandDesc(m_pCommandList->itemData(i).toUInt())->pszMenuText)));
    for (int i = 0; i < m_rows.size(); ++i) {
        const CParamDesc& param = m_pCmd->aParam[i];
        const QString strTip = ResString(IDS_PARAM_RANGE)
                                   .arg(QString::fromLatin1(param.pszName), FormatParamValue(param, param.dMin),
                                        FormatParamValue(param, param.dMax), FormatParamValue(param, param.dDefault));
        // The cells of a weight grid have a spin box only.
        if (m_rows[i].pName)
            m_rows[i].pName->setToolTip(strTip);
        if (m_rows[i].pSlider)
            m_rows[i].pSlider->setToolTip(strTip);
        m_rows[i].pSpin->setToolTip(strTip);
        if (m_rows[i].pDefault)
            m_rows[i].pDefault->setText(ResString(IDS_PARAM_DEFAULT).arg(FormatParamValue(param, param.dDefault)));
    }
    UpdateNote();
}

void CParamPanel::changeEvent(QEvent* pEvent)
{
    if (pEvent->type() == QEvent::LanguageChange)
        RetranslateUi();
    QDockWidget::changeEvent(pEvent);
}

bool CParamPanel::ShowCommand(UINT nID, const CParamValues& values)
{
    const CCommandDesc* pCmd = FindCommandDesc(nID);
    if (!pCmd)
        return false;
    // A run for the former command or values must not arrive after the panel has moved on. An
    // unknown number has returned above, leaving panel and preview as they were.
    m_preview.Abandon();
    // Descriptors are compared by address. For the same one the controls are kept, and the
    // keyboard focus with them; only their values change.
    const bool bNewCommand = pCmd != m_pCmd;
    m_pCmd = pCmd;
    m_values = values;
    // Values the parameters do not take (none given, say) are the defaults.
    for (int i = 0; i < pCmd->ParamCount(); ++i)
        if (!IsValidParamValue(pCmd->aParam[i], m_values[i]))
            m_values[i] = pCmd->aParam[i].dDefault;
    // Slots past the last parameter hold 0 whatever the caller passed in them, so m_values depends
    // on the command's own parameters alone.
    for (int i = pCmd->ParamCount(); i < kMaxParams; ++i)
        m_values[i] = 0;
    m_pCommandList->setCurrentIndex(m_pCommandList->findData(nID));
    // Rows first: ShowValues writes through m_rows while it reads m_pCmd->aParam, so both must
    // belong to the same command.
    if (bNewCommand)
        BuildRows();
    ShowValues();
    UpdateNote();
    return true;
}

void CParamPanel::FollowLastCommand()
{
    // Number 0 means there is no command to follow. Even when nothing differs the note is renewed,
    // since the document may have gained or lost its picture.
    const CCommandCall& last = m_doc.LastCommand();
    if (last.nID != 0 && (last.nID != CommandID() || !(last.values == m_values)))
        ShowCommand(last.nID, last.values);
    else
        UpdateNote();
}

void CParamPanel::OnCommandChosen(int nIndex)
{
    const UINT nID = m_pCommandList->itemData(nIndex).toUInt();
    // Choosing the command already shown keeps the values being edited.
    if (nID == CommandID())
        return;
    // A command chosen from the list starts from the values it last ran with, if it ran.
    const CCommandCall& last = m_doc.LastCommand();
    ShowCommand(nID, last.nID == nID ? last.values : DefaultValues(*FindCommandDesc(nID)));
}

void CParamPanel::BuildRows()
{
    m_typingPause.stop();
    for (const CRow& row : m_rows) {
        delete row.pName;
        delete row.pSlider;
        delete row.pSpin;
        delete row.pDefault;
    }
    m_rows.clear();
    delete m_pWeights;
    m_pWeights = nullptr;
    QWidget* pBody = widget();
    // A template's weights are a 3 x 3 grid of spin boxes, laid out as the template is, above
    // the other parameters' rows.
    const int nGrid = m_pCmd->nWeightGrid == 9 && m_pCmd->ParamCount() >= 9 ? 9 : 0;
    QGridLayout* pWeightGrid = nullptr;
    if (nGrid > 0) {
        m_pWeights = new QWidget(pBody);
        pWeightGrid = new QGridLayout(m_pWeights);
        pWeightGrid->setContentsMargins(0, 0, 0, 0);
        m_pGrid->addWidget(m_pWeights, 0, 0, 1, 4);
    }
    for (int i = 0; i < m_pCmd->ParamCount(); ++i) {
        const CParamDesc& param = m_pCmd->aParam[i];
        CRow row;
        if (i < nGrid) {
            row.pSpin = new QDoubleSpinBox(m_pWeights);
            row.pSpin->setDecimals(Decimals(param));
            row.pSpin->setRange(param.dMin, param.dMax);
            row.pSpin->setSingleStep(param.dStep);
            row.pSpin->setKeyboardTracking(false);
            pWeightGrid->addWidget(row.pSpin, i / 3, i % 3);
            connect(row.pSpin, &QDoubleSpinBox::valueChanged, this, [this, i](double d) { OnSpinChanged(i, d); });
            m_rows.append(row);
            continue;
        }
        const int nRow = nGrid > 0 ? i - nGrid + 1 : i;
        row.pName = new QLabel(QString::fromLatin1(param.pszName), pBody);
        row.pSlider = new CStepSlider(pBody);
        row.pSlider->setRange(0, StepCount(param));
        row.pSlider->setPageStep(std::max(1, StepCount(param) / 10));
        row.pSpin = new QDoubleSpinBox(pBody);
        row.pSpin->setDecimals(Decimals(param));
        row.pSpin->setRange(param.dMin, param.dMax);
        row.pSpin->setSingleStep(param.dStep);
        row.pSpin->setKeyboardTracking(false);
        row.pDefault = new QLabel(pBody);
        m_pGrid->addWidget(row.pName, nRow, 0);
        m_pGrid->addWidget(row.pSlider, nRow, 1);
        m_pGrid->addWidget(row.pSpin, nRow, 2);
        m_pGrid->addWidget(row.pDefault, nRow, 3);
        connect(row.pSlider, &QSlider::valueChanged, this, [this, i](int n) { OnSliderMoved(i, n); });
        connect(row.pSpin, &QDoubleSpinBox::valueChanged, this, [this, i](double d) { OnSpinChanged(i, d); });
        if (const QLineEdit* pEdit = row.pSpin->findChild<QLineEdit*>()) {
            connect(pEdit, &QLineEdit::textEdited, this, [this, i] {
                m_nTypedRow = i;
                m_typingPause.start();
            });
        }
        m_rows.append(row);
    }
    // The keyboard goes down the rows, slider then spin box, and on to the buttons.
    QWidget* pPrevious = m_pCommandList;
    for (const CRow& row : m_rows) {
        if (row.pSlider) {
            setTabOrder(pPrevious, row.pSlider);
            setTabOrder(row.pSlider, row.pSpin);
        } else {
            setTabOrder(pPrevious, row.pSpin);
        }
        pPrevious = row.pSpin;
    }
    setTabOrder(pPrevious, m_pReset);
    setTabOrder(m_pReset, m_pApply);
    RetranslateUi();
}

void CParamPanel::ShowValues()
{
    m_bUpdating = true;
    for (int i = 0; i < m_rows.size(); ++i) {
        const CParamDesc& param = m_pCmd->aParam[i];
        m_rows[i].pSpin->setValue(m_values[i]);
        if (m_rows[i].pSlider)
            m_rows[i].pSlider->setValue(SliderPosition(param, m_values[i]));
        // A value away from its default stands out (a weight's own box, having no name).
        QWidget* pMarked = m_rows[i].pName ? static_cast<QWidget*>(m_rows[i].pName) : m_rows[i].pSpin;
        QFont font = pMarked->font();
        font.setBold(m_values[i] != param.dDefault);
        pMarked->setFont(font);
    }
    m_pReset->setEnabled(!(m_values == DefaultValues(*m_pCmd)));
    m_bUpdating = false;
}

void CParamPanel::OnSliderMoved(int i, int nPosition)
{
    if (m_bUpdating)
        return;
    const CParamDesc& param = m_pCmd->aParam[i];
    // Through the spin box, so that the value is the one it shows (rounded to its decimals).
    m_rows[i].pSpin->setValue(param.dMin + nPosition * param.dStep);
}

void CParamPanel::OnSpinChanged(int i, double dValue)
{
    if (m_bUpdating)
        return;
    // With minimum 1 and step 2, a whole-number parameter typed as 4 lies at 1.5 steps, rounds to
    // 2 and becomes 5. OnStep gives 5 for 5, so the second call goes on to ValueChanged.
    const double dOnStep = OnStep(m_pCmd->aParam[i], dValue);
    if (dOnStep != dValue) {
        m_rows[i].pSpin->setValue(dOnStep);  // comes back here with the value on its step
        return;
    }
    ValueChanged(i, dValue);
}

void CParamPanel::SetValue(int i, double dValue)
{
    // An index without a row gives null and is ignored.
    if (QDoubleSpinBox* pSpin = SpinBox(i))
        pSpin->setValue(dValue);
}

void CParamPanel::ValueChanged(int i, double dValue)
{
    // Typing 4 where 5 was set can come back as 5 after stepping; nothing has changed then, and no
    // run is started.
    if (m_values[i] == dValue)
        return;
    m_values[i] = dValue;
    ShowValues();
    RequestPreview();
}

void CParamPanel::ResetToDefaults()
{
    if (!m_pCmd || m_values == DefaultValues(*m_pCmd))
        return;
    // Stored directly rather than through the spin boxes, so that all parameters change together
    // and one preview is asked for, not one per row.
    m_values = DefaultValues(*m_pCmd);
    ShowValues();
    RequestPreview();
}

bool CParamPanel::CanPreview() const
{
    // A command that fills pane 0 runs from this panel through ApplyToDocument only. StepCount is
    // the command's own here, not the helper that counts slider positions.
    return m_pCmd && m_pCmd->StepCount() > 0 && !m_pCmd->FillsPane(0) && m_doc.HasSourcePixels();
}

void CParamPanel::RequestPreview()
{
    UpdateNote();
    if (CanPreview())
        m_preview.Request(m_doc, *m_pCmd, m_values);
}

void CParamPanel::OnPreviewReady()
{
    emit CommandStarting();
    if (m_preview.Apply(m_doc))
        emit PreviewShown();
}

void CParamPanel::ApplyToDocument()
{
    if (!m_pCmd || !m_doc.HasSourcePixels())
        return;
    m_preview.Abandon();
    // As a menu command: the replay ends before it, and it runs to its end, the echo showing it
    // pane by pane.
    emit CommandStarting();
    {
        CWaitCursor wait;
        m_doc.RunCommand(*m_pCmd, m_values);
    }
    emit CommandApplied();
}

void CParamPanel::UpdateNote()
{
    // The first reason that fits is the one shown: a command without parameters says so even when
    // there is no picture.
    UINT nNote = 0;
    if (m_pCmd && m_pCmd->ParamCount() == 0)
        nNote = IDS_PARAM_NONE;
    else if (m_pCmd && m_pCmd->FillsPane(0))
        nNote = IDS_PARAM_NO_PREVIEW;
    else if (!m_doc.HasSourcePixels())
        nNote = IDS_PARAM_NO_PICTURE;
    m_pNote->setText(nNote ? ResString(nNote) : QString());
    m_pNote->setVisible(nNote != 0);
    // Wider than CanPreview: a command that fills pane 0 can still be applied.
    m_pApply->setEnabled(m_pCmd && m_pCmd->StepCount() > 0 && m_doc.HasSourcePixels());
}

void CParamPanel::hideEvent(QHideEvent* pEvent)
{
    // Nothing is previewed behind a closed panel, and its copies of the picture go with it.
    m_preview.Release();
    QDockWidget::hideEvent(pEvent);
}
