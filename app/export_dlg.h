// CExportDlg: what File -> Save / Save As exports: the whole window's grid, or one of the panes
// that are drawn, at the picture's size.
#pragma once

#include "output/image_export.h"

#include <QDialog>

class CTavroDoc;
class QComboBox;
class QRadioButton;

class CExportDlg : public QDialog
{
    Q_OBJECT

public:
    CExportDlg(const CTavroDoc& doc, const CExportChoice& initial, QWidget* pParent = nullptr);

    CExportChoice GetChoice() const;

    QRadioButton* GridButton() const { return m_pGrid; }
    QRadioButton* PaneButton() const { return m_pPane; }
    QComboBox* PaneList() const { return m_pPanes; }

private:
    QRadioButton* m_pGrid;
    QRadioButton* m_pPane;
    QComboBox* m_pPanes;
};
