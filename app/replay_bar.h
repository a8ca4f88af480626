// The replay bar: plays the last command's writes again at a chosen pace (View -> 回放上一命令).
// Play and pause, one pixel, one column (or queue front, or fan line), a speed from one pixel a
// second up to the whole command in about two seconds, stop. Its keys (Space, Right,
// Shift+Right, Esc) are live only while it shows, so the view scrolls as usual otherwise, and
// then whatever has the focus: a spin box, the menu bar or the view.
//
// The pace is kept here, on the user-interface thread, about 30 times a second; the command
// itself runs in CCommandReplay. The bar shows only during a replay and hides when it ends.
#pragma once

#include "doc/command_replay.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QToolBar>

class QAction;
class QEvent;
class QLabel;
class QSlider;

class CReplayBar : public QToolBar
{
    Q_OBJECT

public:
    // Below this pace the sliding window and the current pixel are outlined.
    static constexpr double kOutlineSpeed = 300.0;
    static constexpr int kSpeedSteps = 1000;

    explicit CReplayBar(QWidget* pParent = nullptr);
    ~CReplayBar() override;

    // Starts a replay of doc's last command, paused before its first write, and shows the bar.
    // Anything but Started leaves no replay (StatusText says why).
    EReplayStart Begin(const CTavroDoc& doc);
    // Ends the replay, if any, and hides the bar; the view shows the document again.
    void End();
    bool IsReplaying() const { return m_replay.IsActive(); }
    const CCommandReplay& Replay() const { return m_replay; }

    void SetPlaying(bool bPlay);
    bool IsPlaying() const { return m_timer.isActive(); }
    void StepPixel();
    void StepGroup();
    // Writes a second; the slider's position 0 .. kSpeedSteps spreads them evenly on a log scale.
    double Speed() const;
    void SetSpeedStep(int nStep);
    // Whether the view outlines the window and the current pixel: when paused or slow.
    bool ShowsOutlines() const { return IsReplaying() && (!IsPlaying() || Speed() <= kOutlineSpeed); }
    // The text for status pane 0: where the replay stands and how fast it goes.
    QString StatusText() const;

    // Shift+Right's button; its text names the group it goes on to.
    QAction* StepGroupAction() const { return m_pStepGroup; }
    // The memory a replay may count on, in bytes; lowered by tests.
    void SetAvailableMemory(qint64 nBytes) { m_replay.SetAvailableMemory(nBytes); }

protected:
    void changeEvent(QEvent* pEvent) override;
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

signals:
    // What the replay shows changed (a step, a frame, the speed, the start): redraw.
    void Changed();
    // The replay is over (stopped, or the command's last write was shown).
    void Ended();

private:
    void OnTick();
    void AfterStep();
    // The texts of the play and group buttons, for where the replay stands.
    void UpdatePlayAction();
    // Every text of the bar in the interface's language.
    void SetTexts();

    CCommandReplay m_replay;
    QTimer m_timer;
    QElapsedTimer m_clock;
    double m_dCarry = 0;  // writes due but not yet shown, less than one
    QAction* m_pPlay = nullptr;  // its text says what Space does now
    QAction* m_pStepPixel = nullptr;
    QAction* m_pStepGroup = nullptr;
    QAction* m_pStop = nullptr;
    QSlider* m_pSpeed = nullptr;
    QLabel* m_pSpeedLabel = nullptr;
    QString m_strReason;  // why the last Begin did not start
};
