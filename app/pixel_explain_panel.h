// CPixelExplainPanel: the dock window "像素详解". With it open, a pixel chosen on the view (a
// click, Enter over it, or the pointer moving with Shift held) is explained for the command that
// last wrote its pane: the source window as a small grid of levels with the anchor marked and
// the weights beside it, the computation step by step, and the colour it gave. The view outlines
// the source window on pane 0 and the pixel on every pane. Closed, the panel asks nothing of the
// view, which then neither reports pixels nor draws outlines.
#pragma once

#include "doc/pixel_explain.h"

#include <QDockWidget>
#include <QWidget>

class CTavroDoc;
class CTavroView;
class QLabel;
class QPlainTextEdit;

// The source window and the weights, drawn as grids of cells.
class CExplainGridWidget : public QWidget
{
public:
    explicit CExplainGridWidget(QWidget* pParent = nullptr);
    void SetExplanation(const CPixelExplanation& expl);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* pEvent) override;

private:
    int CellSize() const;
    CExplainGrid m_grid;
    QList<CExplainWeights> m_weights;
};

class CPixelExplainPanel : public QDockWidget
{
    Q_OBJECT

public:
    CPixelExplainPanel(CTavroDoc& doc, CTavroView& view, QWidget* pParent);

    // Explains pixel (x, y) of pane nPane as the document stands, and marks it on the view.
    void ExplainAt(int nPane, int x, int y);
    // The pixel explained last, explained again (after the panes changed); the hint when there
    // is none or the picture no longer has it.
    void Refresh();

    // What is shown, for the tests.
    const CPixelExplanation& Explanation() const { return m_expl; }
    bool HasExplanation() const { return m_bExplained; }
    QString Text() const;

protected:
    void changeEvent(QEvent* pEvent) override;

private:
    void OnShown(bool bVisible);
    void ShowHint();

    CTavroDoc& m_doc;
    CTavroView& m_view;
    QLabel* m_pTitle = nullptr;
    CExplainGridWidget* m_pGrid = nullptr;
    QPlainTextEdit* m_pSteps = nullptr;
    CPixelExplanation m_expl;
    bool m_bExplained = false;
};
