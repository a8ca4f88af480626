/*
 * Drives the real program in-process for the GUI tests and reads back what it shows. Each test
 * gets a new program object over emptied settings, and Start must succeed before the helpers that
 * reach the frame or its view are used. Input is delivered as Qt events or action triggers, and
 * most helpers end in ProcessEvents so that queued work has run before the test looks. Modal
 * dialogs block their caller, so their answer has to be armed beforehand.
 */
#include "tests/ui/window_fixture.h"

#include "platform/settings.h"
#include "view/four_pane_view.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QScreen>
#include <QTest>
#include <QTimer>

void CWindowTest::SetUp()
{
    OpenSettings()->clear();
    // Away from where the window will be, whatever an earlier test did with the pointer.
    QCursor::setPos(QPoint(3000, 3000));
    m_pApp = std::make_unique<CTavroApp>();
}

void CWindowTest::TearDown()
{
    // Destroyed before the events are run, so that deletions it queues are carried out here and
    // not in the next test.
    m_pApp.reset();
    ProcessEvents();
}

bool CWindowTest::Start(const QString& strFile)
{
    if (!m_pApp->InitInstance(strFile))
        return false;
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&Frame()));
    ProcessEvents();
    return true;
}

QMenu* CWindowTest::OpenPopupOf(UINT nID)
{
    QAction* pItem = Frame().FindMenuItem(nID);
    if (!pItem)
        return nullptr;
    // An action lists the widgets it was added to; the first menu among them counts. Only the
    // signal is sent, so the menu never appears on the screen.
    for (QObject* pObject : pItem->associatedObjects()) {
        if (auto* pMenu = qobject_cast<QMenu*>(pObject)) {
            emit pMenu->aboutToShow();
            return pMenu;
        }
    }
    return nullptr;
}

bool CWindowTest::ChooseMenuItem(UINT nID)
{
    if (!OpenPopupOf(nID))
        return false;
    // Looked up afresh, since handlers of aboutToShow may have changed the items.
    QAction* pItem = Frame().FindMenuItem(nID);
    if (!pItem->isEnabled())
        return false;
    pItem->trigger();
    // The command runs once the menu is off the screen, at the next turn of the event loop.
    ProcessEvents();
    return true;
}

QImage CWindowTest::ViewportOnScreen()
{
    QWidget* pViewport = Frame().GetView()->viewport();
    const QPoint pt = pViewport->mapTo(&Frame(), QPoint(0, 0));
    const QPixmap pix = Frame().screen()->grabWindow(Frame().winId(), pt.x(), pt.y(), pViewport->width(),
                                                     pViewport->height());
    return pix.toImage().convertToFormat(QImage::Format_RGB32);
}

QStringList StoredRecentFiles()
{
    const auto pSettings = OpenSettings();
    QStringList paths;
    // A missing key reads as an empty string, so the list has four entries even on a cleared
    // store.
    for (int i = 1; i <= 4; ++i)
        paths << pSettings->value(QStringLiteral("Recent File List/File%1").arg(i)).toString();
    return paths;
}

QString WriteBmpFile(const QString& strName, int nWidth, int nHeight,
                     const std::function<COLORREF(int, int)>& fn)
{
    BmpFileLayout layout;
    layout.nWidth = nWidth;
    layout.nHeight = nHeight;
    layout.pixel = [fn](int x, int y) { return std::uint32_t(fn(x, y)); };
    return WriteTempFile(strName, MakeBmp(layout));
}

void WhenModalShows(const std::function<void(QWidget*)>& fn)
{
    // Polls every 10 ms; the timer keeps firing inside the dialog's own event loop while the code
    // that opened it is blocked.
    auto* pTimer = new QTimer(qApp);
    auto* pClock = new QElapsedTimer;
    pClock->start();
    QObject::connect(pTimer, &QTimer::timeout, [pTimer, pClock, fn] {
        if (QWidget* pModal = QApplication::activeModalWidget()) {
            // Stopped before fn runs, because fn may spin the event loop and would otherwise be
            // called again.
            pTimer->stop();
            pTimer->deleteLater();
            delete pClock;
            fn(pModal);
        } else if (pClock->elapsed() > 5000) {
            pTimer->stop();
            pTimer->deleteLater();
            delete pClock;
            ADD_FAILURE() << "no modal dialog showed";
        }
    });
    pTimer->start(10);
}

void AnswerFileDialogWith(const QString& strPath)
{
    WhenModalShows([strPath](QWidget* pModal) {
        auto* pDialog = qobject_cast<QFileDialog*>(pModal);
        auto* pName = pDialog ? pDialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
        if (!pName) {
            ADD_FAILURE() << "not the file dialog";
            pModal->close();
            return;
        }
        pName->setText(strPath);
        // accept() is protected in QFileDialog but public in QDialog; being virtual, it still runs
        // the file dialog's version.
        static_cast<QDialog*>(pDialog)->accept();
    });
}

CDropResult DropUrls(QWidget& target, const QList<QUrl>& urls)
{
    QMimeData data;
    data.setUrls(urls);
    const QPoint pt(target.width() / 2, target.height() / 2);
    CDropResult result;
    QDragEnterEvent enter(pt, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &enter);
    result.bEnterAccepted = enter.isAccepted();
    // Sent even when the enter was refused, so the two results are independent.
    QDropEvent drop(QPointF(pt), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &drop);
    result.bDropAccepted = drop.isAccepted();
    ProcessEvents();
    return result;
}

void ProcessEvents()
{
    // processEvents() alone does not carry out deferred deletes, so they are sent explicitly
    // first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

void PressKeyAsUser(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QWidget* pTarget = QApplication::activePopupWidget();
    if (!pTarget)
        pTarget = QApplication::focusWidget();
    if (!pTarget)
        pTarget = QApplication::activeWindow();
    // A failure here leaves only this function; the calling test goes on.
    ASSERT_NE(pTarget, nullptr);
    QTest::keyClick(pTarget, key, modifiers);
    ProcessEvents();
}
