#include "app/replay_bar.h"

#include "doc/command_values.h"
#include "lang/language.h"
#include "lang/res_string.h"
#include "view/grid_renderer.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QSlider>

#include <algorithm>
#include <cmath>

namespace {
constexpr int kFrameIntervalMs = 33;  // about 30 frames a second
// The whole command takes about this long at the top speed.
constexpr double kFastestSeconds = 2.0;
// The slider's middle: slow enough to follow the window for a command on a classroom picture.
constexpr int kDefaultSpeedStep = CReplayBar::kSpeedSteps / 2;

QAction* AddBarAction(CReplayBar* pBar, const QKeySequence& key)
{
    QAction* pAction = pBar->addAction(QString());
    pAction->setShortcut(key);
    // Live while the bar shows, whichever widget of the window has the focus.
    pAction->setShortcutContext(Qt::WindowShortcut);
    return pAction;
}
} // namespace

CReplayBar::CReplayBar(QWidget* pParent) : QToolBar(pParent)
{
    setObjectName(QStringLiteral("ReplayBar"));
    setMovable(false);
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    // A toolbar's own menu would offer to hide it in the middle of a replay.
    toggleViewAction()->setVisible(false);
    setContextMenuPolicy(Qt::PreventContextMenu);

    m_pPlay = AddBarAction(this, QKeySequence(Qt::Key_Space));
    m_pStepPixel = AddBarAction(this, QKeySequence(Qt::Key_Right));
    m_pStepGroup = AddBarAction(this, QKeySequence(Qt::SHIFT | Qt::Key_Right));
    addSeparator();
    m_pSpeedLabel = new QLabel(this);
    addWidget(m_pSpeedLabel);
    m_pSpeed = new QSlider(Qt::Horizontal, this);
    m_pSpeed->setRange(0, kSpeedSteps);
    m_pSpeed->setValue(kDefaultSpeedStep);
    m_pSpeed->setMinimumWidth(160);
    // The arrow keys step the replay, not the slider.
    m_pSpeed->setFocusPolicy(Qt::NoFocus);
    addWidget(m_pSpeed);
    addSeparator();
    m_pStop = AddBarAction(this, QKeySequence(Qt::Key_Escape));
    SetTexts();

    connect(m_pPlay, &QAction::triggered, this, [this] { SetPlaying(!IsPlaying()); });
    connect(m_pStepPixel, &QAction::triggered, this, &CReplayBar::StepPixel);
    connect(m_pStepGroup, &QAction::triggered, this, &CReplayBar::StepGroup);
    connect(m_pStop, &QAction::triggered, this, &CReplayBar::End);
    connect(m_pSpeed, &QSlider::valueChanged, this, [this] { emit Changed(); });
    m_timer.setInterval(kFrameIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &CReplayBar::OnTick);
    hide();
}

CReplayBar::~CReplayBar() = default;

void CReplayBar::SetTexts()
{
    setWindowTitle(ResString(IDS_REPLAY_BAR));
    m_pStepPixel->setText(ResString(IDS_REPLAY_STEP_PIXEL));
    m_pSpeedLabel->setText(ResString(IDS_REPLAY_SPEED));
    m_pStop->setText(ResString(IDS_REPLAY_STOP));
    UpdatePlayAction();
}

void CReplayBar::changeEvent(QEvent* pEvent)
{
    if (pEvent->type() == QEvent::LanguageChange) {
        SetTexts();
        if (IsReplaying())
            emit Changed();  // the status text too
    }
    QToolBar::changeEvent(pEvent);
}

EReplayStart CReplayBar::Begin(const CTavroDoc& doc)
{
    End();
    const COLORREF cBlank = COLORREF(kGridBackground & 0xFFFFFF);  // white either way round
    const EReplayStart result = m_replay.Start(doc, cBlank);
    switch (result) {
    case EReplayStart::Started:
        m_strReason.clear();
        break;
    case EReplayStart::NothingToReplay:
        m_strReason = ResString(IDS_REPLAY_NOTHING);
        break;
    case EReplayStart::NoMemory:
        m_strReason = ResString(IDS_REPLAY_NO_MEMORY);
        break;
    case EReplayStart::NoThread:
        m_strReason = ResString(IDS_REPLAY_NO_THREAD);
        break;
    }
    if (result != EReplayStart::Started)
        return result;
    m_dCarry = 0;
    UpdatePlayAction();
    // A spin box or a line edit with the focus would take Space and Right for itself, the menu
    // bar after Alt the arrows: while the replay runs, its keys are its own.
    qApp->installEventFilter(this);
    show();
    emit Changed();
    return result;
}

void CReplayBar::End()
{
    m_timer.stop();
    if (!m_replay.IsActive())
        return;
    m_replay.Stop();
    qApp->removeEventFilter(this);
    hide();
    UpdatePlayAction();
    emit Ended();
}

bool CReplayBar::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pEvent->type() != QEvent::ShortcutOverride || QApplication::activePopupWidget() ||
        QApplication::activeModalWidget())
        return false;
    auto* pWidget = qobject_cast<QWidget*>(pWatched);
    if (!pWidget || pWidget->window() != window())
        return false;
    const QKeyCombination key = static_cast<QKeyEvent*>(pEvent)->keyCombination();
    for (const QAction* pAction : {m_pPlay, m_pStepPixel, m_pStepGroup, m_pStop}) {
        if (pAction->shortcut() == QKeySequence(key)) {
            // Not claimed by the widget: the key goes to the bar's shortcut.
            pEvent->ignore();
            return true;
        }
    }
    return false;
}

void CReplayBar::SetPlaying(bool bPlay)
{
    if (!IsReplaying() || bPlay == IsPlaying())
        return;
    if (bPlay) {
        m_dCarry = 0;
        m_clock.start();
        m_timer.start();
    } else {
        m_timer.stop();
    }
    UpdatePlayAction();
    emit Changed();
}

void CReplayBar::StepPixel()
{
    // Stepping is for looking closely: it pauses first.
    SetPlaying(false);
    m_replay.Advance(1);
    AfterStep();
}

void CReplayBar::StepGroup()
{
    SetPlaying(false);
    m_replay.AdvanceGroup();
    AfterStep();
}

double CReplayBar::Speed() const
{
    // One write a second at 0, the whole command in about two seconds at the top.
    const double dFastest = std::max(1.0, double(m_replay.TotalWrites()) / kFastestSeconds);
    return std::exp(std::log(dFastest) * double(m_pSpeed->value()) / double(kSpeedSteps));
}

void CReplayBar::SetSpeedStep(int nStep)
{
    m_pSpeed->setValue(nStep);
}

void CReplayBar::OnTick()
{
    const double dSeconds = double(m_clock.restart()) / 1000.0;
    m_dCarry += Speed() * dSeconds;
    const double dWrites = std::floor(m_dCarry);
    m_dCarry -= dWrites;
    m_replay.Advance(qint64(dWrites));
    AfterStep();
}

void CReplayBar::AfterStep()
{
    if (!IsReplaying())
        return;
    if (m_replay.IsAtEnd()) {
        // The last write is shown: from here the document's own panes are the picture, every
        // pixel of them, also those the command left alone.
        End();
        return;
    }
    UpdatePlayAction();
    emit Changed();
}

void CReplayBar::UpdatePlayAction()
{
    m_pPlay->setText(ResString(IsPlaying() ? IDS_REPLAY_PAUSE : IDS_REPLAY_PLAY));
    // What Shift+Right goes on to: the group the current write belongs to.
    QPoint ptEnd;
    const UINT nGroupText = !IsReplaying()                    ? IDS_REPLAY_STEP_GROUP
                            : m_replay.Position().bFront      ? IDS_REPLAY_STEP_FRONT
                            : m_replay.FanLine(ptEnd)         ? IDS_REPLAY_STEP_LINE
                                                              : IDS_REPLAY_STEP_GROUP;
    m_pStepGroup->setText(ResString(nGroupText));
}

QString CReplayBar::StatusText() const
{
    if (!IsReplaying())
        return m_strReason;
    QString strSpeed = ResString(IDS_REPLAY_SPEED_VALUE).arg(qRound64(Speed()));
    if (!IsPlaying())
        strSpeed = ResString(IDS_REPLAY_PAUSED).arg(strSpeed);
    const QString strCommand = PlainMenuText(UiText(m_replay.Command()->pszMenuText));
    const CReplayPosition& pos = m_replay.Position();
    if (pos.nPane < 0)
        return ResString(IDS_REPLAY_WAITING).arg(strCommand).arg(m_replay.TotalWrites()).arg(strSpeed);
    return ResString(IDS_REPLAY_POSITION)
        .arg(strCommand)
        .arg(pos.nPane)
        .arg(pos.x)
        .arg(pos.y)
        .arg(pos.nShown)
        .arg(m_replay.TotalWrites())
        .arg(strSpeed);
}
