// CAboutDlg: the About box. Laid out from its dialog-unit positions and sizes, converted with
// the metrics of the dialog's font; the OK button and the close box end it.
#pragma once

#include <QDialog>
#include <QRect>

class QPushButton;

class CAboutDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CAboutDlg(QWidget* pParent = nullptr);

    // A dialog-unit rectangle in pixels for this dialog's font.
    QRect MapDialogRect(const QRect& rcUnits) const;
    QPushButton* GetOkButton() const { return m_pOk; }

private:
    int m_nBaseUnitX;
    int m_nBaseUnitY;
    QPushButton* m_pOk;
};
