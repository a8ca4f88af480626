// CPracticePanel: the dock window "练习". For the last command run, it picks a pixel as the
// exercise sheets do, outlines it and its source window on the view, shows the window's levels,
// and waits for the student's value: Enter checks it (right or wrong, then how the pixel is
// really made), N asks about the next pixel. It counts the right answers since the picture was
// opened. Closed, it asks nothing of the view.
#pragma once

#include "doc/exercise_pixel.h"

#include <QDockWidget>

#include <optional>

class CExplainGridWidget;
class CTavroDoc;
class CTavroView;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

enum class EPracticeAnswer { Right, Wrong, Unreadable };

// Reads a typed answer against the colour the pixel has: a grey level alone ("87") for a grey
// pixel, or its three components ("255 128 0", commas allowed) for any pixel.
EPracticeAnswer CheckPracticeAnswer(const QString& strTyped, COLORREF cExpected);

class CPracticePanel : public QDockWidget
{
    Q_OBJECT

public:
    CPracticePanel(CTavroDoc& doc, CTavroView& view, QWidget* pParent);

    // Asks about a new pixel of the last command's panes (the hint when there is none).
    void NextPixel();
    // Checks what was typed.
    void Check();
    // The pixels are chosen from this seed on (a seed from the clock until then).
    void SetSeed(quint64 nSeed);

    // What is shown, for the tests.
    const std::optional<CPixelExplanation>& Question() const { return m_question; }
    QLineEdit* AnswerEdit() const { return m_pAnswer; }
    QString VerdictText() const;
    int RightAnswers() const { return m_nRight; }
    int Answers() const { return m_nAnswered; }

protected:
    void changeEvent(QEvent* pEvent) override;
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    void OnShown(bool bVisible);
    void OnPanesChanged();
    void ShowQuestion();
    void ShowCount();

    CTavroDoc& m_doc;
    CTavroView& m_view;
    CExerciseRandom m_random;
    QLabel* m_pQuestion = nullptr;
    CExplainGridWidget* m_pGrid = nullptr;
    QLineEdit* m_pAnswer = nullptr;
    QPushButton* m_pCheck = nullptr;
    QPushButton* m_pNext = nullptr;
    QLabel* m_pVerdict = nullptr;
    QPlainTextEdit* m_pExplanation = nullptr;
    QLabel* m_pCount = nullptr;
    std::optional<CPixelExplanation> m_question;
    std::vector<CPixelExplanation> m_asked;  // of the current command, so none is asked twice
    bool m_bChecked = false;
    quint64 m_nPictureSerial = 0;  // the picture the count is of
    quint64 m_nContentSerial = 0;  // the panes the question is about
    int m_nRight = 0;
    int m_nAnswered = 0;
};
