/*
 * Asks for the value of a pixel the last command wrote and judges what is typed. NextPixel chooses
 * the pixel, ShowQuestion shows its source levels without the weights, and Check compares the
 * answer and then reveals the explanation. m_question holds the current pixel and is empty when
 * there is nothing to ask. Two serial numbers of the document are compared with the ones
 * remembered here: a new picture restarts the count, and new content empties the list of pixels
 * already asked.
 */
#include "app/practice_panel.h"

#include "app/pixel_explain_panel.h"
#include "app/ui_font.h"

#include "doc/command_values.h"
#include "doc/image_document.h"
#include "lang/language.h"
#include "lang/res_string.h"
#include "view/four_pane_view.h"

#include <QDateTime>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QShortcut>
#include <QVBoxLayout>

EPracticeAnswer CheckPracticeAnswer(const QString& strTyped, COLORREF cExpected)
{
    // Blanks, commas and full-width commas separate the numbers, and a run of them counts as one
    // separator: "255, 128,0" gives three parts. Empty input gives none and is refused below, as
    // are two numbers.
    const QStringList parts = strTyped.trimmed().split(QRegularExpression(QStringLiteral("[\\s,\\x{ff0c}]+")), Qt::SkipEmptyParts);
    int an[3] = {};
    if (parts.size() != 1 && parts.size() != 3)
        return EPracticeAnswer::Unreadable;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        bool bOk = false;
        an[i] = parts[i].toInt(&bOk);
        // Letters and fractions fail in toInt. The range is checked before RGB packs the numbers
        // into bytes, so 256 is unreadable and not taken for some other level.
        if (!bOk || an[i] < 0 || an[i] > 255)
            return EPracticeAnswer::Unreadable;
    }
    // A single number stands for a grey: "87" becomes (87, 87, 87), which is Wrong for a coloured
    // pixel even if one component is 87.
    if (parts.size() == 1)
        an[1] = an[2] = an[0];
    return RGB(an[0], an[1], an[2]) == cExpected ? EPracticeAnswer::Right : EPracticeAnswer::Wrong;
}

CPracticePanel::CPracticePanel(CTavroDoc& doc, CTavroView& view, QWidget* pParent)
    : QDockWidget(ResString(IDS_PRACTICE_TITLE), pParent), m_doc(doc), m_view(view),
      m_random(quint64(QDateTime::currentMSecsSinceEpoch()))
{
    setObjectName(QStringLiteral("PracticePanel"));
    auto* pBody = new QWidget(this);
    auto* pLayout = new QVBoxLayout(pBody);
    m_pQuestion = new QLabel(pBody);
    m_pQuestion->setWordWrap(true);
    m_pQuestion->setFont(CjkUiFont(10));
    pLayout->addWidget(m_pQuestion);
    m_pGrid = new CExplainGridWidget(pBody);
    pLayout->addWidget(m_pGrid);

    m_pAnswer = new QLineEdit(pBody);
    m_pCheck = new QPushButton(pBody);
    m_pNext = new QPushButton(pBody);
    auto* pRow = new QHBoxLayout;
    pRow->addWidget(m_pAnswer, 1);
    pRow->addWidget(m_pCheck);
    pRow->addWidget(m_pNext);
    pLayout->addLayout(pRow);

    m_pVerdict = new QLabel(pBody);
    m_pVerdict->setFont(CjkUiFont(11));
    pLayout->addWidget(m_pVerdict);
    m_pExplanation = new QPlainTextEdit(pBody);
    m_pExplanation->setReadOnly(true);
    m_pExplanation->setFont(CjkUiFont(9));
    pLayout->addWidget(m_pExplanation, 1);
    m_pCount = new QLabel(pBody);
    pLayout->addWidget(m_pCount);
    setWidget(pBody);

    connect(m_pAnswer, &QLineEdit::returnPressed, this, &CPracticePanel::Check);
    connect(m_pCheck, &QPushButton::clicked, this, &CPracticePanel::Check);
    connect(m_pNext, &QPushButton::clicked, this, &CPracticePanel::NextPixel);
    // N asks the next question wherever the focus is in the panel (in the answer's field too,
    // which takes digits only: see eventFilter).
    auto* pNextKey = new QShortcut(QKeySequence(Qt::Key_N), this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(pNextKey, &QShortcut::activated, this, &CPracticePanel::NextPixel);
    connect(this, &QDockWidget::visibilityChanged, this, &CPracticePanel::OnShown);
    connect(&m_view, &CTavroView::PanesRewritten, this, &CPracticePanel::OnPanesChanged);
    m_pAnswer->installEventFilter(this);

    m_pCheck->setText(ResString(IDS_PRACTICE_CHECK));
    m_pNext->setText(ResString(IDS_PRACTICE_NEXT));
    // There is no question yet, so this shows the "nothing" text with the field and the Check
    // button disabled. The first pixel is chosen when the panel is shown.
    ShowQuestion();
    ShowCount();
}

// Takes effect with the next pixel chosen. The question on screen and m_asked stay, so the same
// seed repeats a series only from the same starting state.
void CPracticePanel::SetSeed(quint64 nSeed)
{
    m_random = CExerciseRandom(nSeed);
}

void CPracticePanel::changeEvent(QEvent* pEvent)
{
    if (pEvent->type() == QEvent::LanguageChange) {
        setWindowTitle(ResString(IDS_PRACTICE_TITLE));
        m_pCheck->setText(ResString(IDS_PRACTICE_CHECK));
        m_pNext->setText(ResString(IDS_PRACTICE_NEXT));
        const bool bChecked = m_bChecked;
        ShowQuestion();
        if (bChecked)
            Check();
        ShowCount();
    }
    QDockWidget::changeEvent(pEvent);
}

bool CPracticePanel::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    // The field would take N as text; an answer has no letters, so N is the next question.
    if (pWatched == m_pAnswer && pEvent->type() == QEvent::KeyPress) {
        const auto* pKey = static_cast<QKeyEvent*>(pEvent);
        // N counts with or without Shift; with Ctrl, Alt or another modifier the key goes on to
        // the field. Returning true keeps the letter out of the answer.
        if (pKey->key() == Qt::Key_N && (pKey->modifiers() & ~Qt::ShiftModifier) == Qt::NoModifier) {
            NextPixel();
            return true;
        }
    }
    return QDockWidget::eventFilter(pWatched, pEvent);
}

void CPracticePanel::OnShown(bool bVisible)
{
    if (bVisible && (!m_question || m_nContentSerial != m_doc.ContentSerial()))
        NextPixel();
    else if (!bVisible)
        m_view.SetMarks(CTavroView::CMarks());
}

// While the panel is hidden the change is left alone. m_nContentSerial then lags behind the
// document's, and OnShown finds the difference when the panel is opened.
void CPracticePanel::OnPanesChanged()
{
    // Another command, or another picture: the question was about panes that are gone.
    if (isVisible() && m_nContentSerial != m_doc.ContentSerial())
        NextPixel();
}

void CPracticePanel::NextPixel()
{
    // The score belongs to one picture, so it restarts here; another command on the same picture
    // keeps it.
    if (m_nPictureSerial != m_doc.PictureSerial()) {
        m_nPictureSerial = m_doc.PictureSerial();
        m_nRight = m_nAnswered = 0;
    }
    // Must be compared before the next line stores the new serial. Pixels asked about under
    // earlier content may be asked again.
    if (m_nContentSerial != m_doc.ContentSerial())
        m_asked.clear();
    m_nContentSerial = m_doc.ContentSerial();
    // Emptied first, so that when no pixel can be picked the panel shows "nothing" and not the old
    // question.
    m_question.reset();
    const CCommandDesc* pCmd = FindCommandDesc(m_doc.LastCommand().nID);
    CPixelExplanation expl;
    // The order of the tests matters: pCmd is null when the last command has no description, and
    // it is dereferenced for the pick.
    if (pCmd && m_doc.HasSourcePixels() && PickExercisePixel(m_doc, *pCmd, m_random, m_asked, expl)) {
        // The copy for m_asked is made before expl is moved into m_question; the other way round
        // would store an emptied explanation.
        m_asked.push_back(expl);
        m_question = std::move(expl);
    }
    ShowQuestion();
    ShowCount();
}

void CPracticePanel::ShowQuestion()
{
    // Each showing starts unanswered, with the last verdict, explanation and typed text removed.
    m_bChecked = false;
    m_pVerdict->clear();
    m_pExplanation->clear();
    m_pAnswer->clear();
    const bool bAsking = m_question.has_value();
    m_pAnswer->setEnabled(bAsking);
    m_pCheck->setEnabled(bAsking);
    if (!bAsking) {
        m_pQuestion->setText(ResString(IDS_PRACTICE_NOTHING));
        m_pGrid->SetExplanation(CPixelExplanation());
        m_view.SetMarks(CTavroView::CMarks());
        return;
    }
    const CPixelExplanation& q = *m_question;
    const CCommandDesc& cmd = *q.writer.pCmd;
    // The blank is added only together with values, so a command without parameters leaves no gap
    // after its name.
    const QString strValues = cmd.ParamCount() > 0 ? QLatin1Char(' ') + ParamTokens(cmd, q.writer.values) : QString();
    // Both texts go in with one arg call, so a "%2" within the command's name would not be filled
    // with the values.
    m_pQuestion->setText(ResString(IDS_PRACTICE_QUESTION)
                             .arg(PlainMenuText(UiText(cmd.pszMenuText)), strValues)
                             .arg(q.nPane)
                             .arg(q.x)
                             .arg(q.y));
    // The levels only: the weights and the steps are what the student works out.
    CPixelExplanation window;
    window.grid = ExerciseWindow(m_doc, q);
    m_pGrid->SetExplanation(window);
    CTavroView::CMarks marks;
    marks.bShown = true;
    marks.ptPixel = QPoint(q.x, q.y);
    // Taken from the grid on display, so the outline on the view covers the same pixels as the
    // cells in the panel.
    marks.rcSource = QRect(window.grid.nLeft, window.grid.nTop, window.grid.nCols, window.grid.nRows);
    m_view.SetMarks(marks);
    // The field was enabled above, as a disabled one cannot take the focus; the student can type
    // at once.
    m_pAnswer->setFocus();
}

void CPracticePanel::Check()
{
    if (!m_question)
        return;
    const EPracticeAnswer answer = CheckPracticeAnswer(m_pAnswer->text(), m_question->color);
    // Returns before anything is counted, so a slip of the keyboard costs nothing and the answer
    // can be typed again.
    if (answer == EPracticeAnswer::Unreadable) {
        m_pVerdict->setText(ResString(IDS_PRACTICE_UNREADABLE));
        return;
    }
    // One answer counts per question; checking it again only shows the verdict again.
    if (!m_bChecked) {
        // The first readable answer decides the score. Wrong and then corrected, a first question
        // stays at 0 right of 1, though the verdict changes to right.
        ++m_nAnswered;
        if (answer == EPracticeAnswer::Right)
            ++m_nRight;
    }
    m_bChecked = true;
    m_pVerdict->setText(ResString(answer == EPracticeAnswer::Right ? IDS_PRACTICE_RIGHT : IDS_PRACTICE_WRONG));
    m_pExplanation->setPlainText(ExplanationText(*m_question));
    ShowCount();
}

void CPracticePanel::ShowCount()
{
    m_pCount->setText(ResString(IDS_PRACTICE_COUNT).arg(m_nRight).arg(m_nAnswered));
}

QString CPracticePanel::VerdictText() const
{
    return m_pVerdict->text();
}
