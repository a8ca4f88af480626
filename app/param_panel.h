// CParamPanel: the dock window "参数". It shows the parameters of one processing command (the
// last one run, or one chosen from its list), each with a slider and a spin box over the
// parameter's range and step and its default written beside it. Changing a value previews the
// command with the new values at once: the run computes on a copy of the picture away from the
// window (CCommandPreview), and only a finished run for the newest values is put in place, its
// panes and their captions together. "应用" runs the command for real with the chosen values,
// echo and all, as a menu item runs it; "恢复默认" brings back the defaults (and previews them).
#pragma once

#include "doc/command_preview.h"
#include "res/command_table.h"

#include <QDockWidget>
#include <QList>
#include <QTimer>

class CTavroDoc;
class QAbstractButton;
class QComboBox;
class QDoubleSpinBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QSlider;

class CParamPanel : public QDockWidget
{
    Q_OBJECT

public:
    CParamPanel(CTavroDoc& doc, QWidget* pParent);
    ~CParamPanel() override;

    // The command shown (0 before any) and the values its controls hold.
    UINT CommandID() const { return m_pCmd ? m_pCmd->nID : 0; }
    const CParamValues& Values() const { return m_values; }

    // Shows command nID with these values, without previewing; false for a number that is no
    // processing command.
    bool ShowCommand(UINT nID, const CParamValues& values);
    // Shows the document's last command with the values it ran with, when it differs from what
    // the panel shows (called after a menu command ran).
    void FollowLastCommand();
    // Sets parameter i as its spin box would, and previews the result.
    void SetValue(int i, double dValue);
    void ResetToDefaults();
    // Runs the command shown, with its values, on the document itself.
    void ApplyToDocument();

    // The controls, for the tests.
    QComboBox* CommandList() const { return m_pCommandList; }
    QSlider* Slider(int i) const { return i >= 0 && i < m_rows.size() ? m_rows[i].pSlider : nullptr; }
    QDoubleSpinBox* SpinBox(int i) const { return i >= 0 && i < m_rows.size() ? m_rows[i].pSpin : nullptr; }
    QLabel* DefaultLabel(int i) const { return i >= 0 && i < m_rows.size() ? m_rows[i].pDefault : nullptr; }
    QPushButton* ResetButton() const { return m_pReset; }
    QPushButton* ApplyButton() const { return m_pApply; }
    CCommandPreview& Preview() { return m_preview; }

signals:
    // The panel is about to change the document (应用, or a preview put in place), as a menu
    // command would: whatever shows the document otherwise (a replay) lets go of it first.
    void CommandStarting();
    // A preview's panes and captions have been put into the document.
    void PreviewShown();
    // 应用 has run the panel's command on the document.
    void CommandApplied();

protected:
    void hideEvent(QHideEvent* pEvent) override;
    void changeEvent(QEvent* pEvent) override;

private:
    struct CRow {
        QLabel* pName = nullptr;
        QSlider* pSlider = nullptr;
        QDoubleSpinBox* pSpin = nullptr;
        QLabel* pDefault = nullptr;
    };

    void FillCommandList();
    // Every text of the panel in the interface's language.
    void RetranslateUi();
    void BuildRows();
    void ShowValues();
    void OnCommandChosen(int nIndex);
    void OnSliderMoved(int i, int nPosition);
    void OnSpinChanged(int i, double dValue);
    void ValueChanged(int i, double dValue);
    void RequestPreview();
    void OnPreviewReady();
    void UpdateNote();
    // Whether the command shown can be previewed on the document as it is now.
    bool CanPreview() const;

    CTavroDoc& m_doc;
    CCommandPreview m_preview;
    const CCommandDesc* m_pCmd = nullptr;
    CParamValues m_values;
    QLabel* m_pCommandLabel = nullptr;
    QComboBox* m_pCommandList = nullptr;
    QGridLayout* m_pGrid = nullptr;
    QWidget* m_pWeights = nullptr;  // the grid of a template's weights, for a command that has one
    QLabel* m_pNote = nullptr;
    QPushButton* m_pReset = nullptr;
    QPushButton* m_pApply = nullptr;
    QList<CRow> m_rows;
    // A value being typed is previewed once the typing pauses, without waiting for Enter.
    QTimer m_typingPause;
    int m_nTypedRow = -1;
    bool m_bUpdating = false;  // the controls are being set from the values: no preview
};
