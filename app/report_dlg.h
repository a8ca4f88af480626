// CReportDlg: File -> 导出实验报告…: who hands the report in (kept in the settings), the
// commands it shows (those run since the picture was opened, in the order run and with the
// values used, ticked; every other command after them, to be ticked), HTML or PDF, and how many
// pixels of each command to ask about.
#pragma once

#include "output/lab_report.h"

#include <QDialog>
#include <QList>

class QLineEdit;
class QListWidget;
class QRadioButton;
class QSpinBox;

class CReportDlg : public QDialog
{
    Q_OBJECT

public:
    CReportDlg(const QList<CCommandCall>& run, QWidget* pParent = nullptr);

    CReportStudent GetStudent() const;
    // The ticked commands, in the list's order.
    QList<CCommandCall> GetCommands() const;
    EReportFormat GetFormat() const;
    int GetExercises() const;
    // Keeps the student's fields for the next report.
    void StoreStudent() const;

    QLineEdit* NameEdit() const { return m_pName; }
    QLineEdit* NumberEdit() const { return m_pNumber; }
    QLineEdit* ClassEdit() const { return m_pClass; }
    QListWidget* CommandList() const { return m_pCommands; }
    QRadioButton* PdfButton() const { return m_pPdf; }
    QSpinBox* ExercisesBox() const { return m_pExercises; }

private:
    QLineEdit* m_pName;
    QLineEdit* m_pNumber;
    QLineEdit* m_pClass;
    QListWidget* m_pCommands;
    QRadioButton* m_pHtml;
    QRadioButton* m_pPdf;
    QSpinBox* m_pExercises;
    QList<CCommandCall> m_calls;  // one a row of m_pCommands
};
