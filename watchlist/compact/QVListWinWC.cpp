/*
 * Hosts the list content under a title bar drawn by the window itself and carries its place from
 * one opening to the next through a preference. Opening reads the stored frame, fits it to a
 * screen and shows the window; closing writes the current frame back. The title bar has no layout
 * object, so it is placed by hand on every resize and whenever the content asks for it. Switching
 * to the mini window goes through the normal close, so the frame is saved on that path too.
 */
#include "watchlist/compact/QVListWinWC.h"

#include "core/base/QVLocalized.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/theme/QVSkinThemeManager.h"
#include "ui/controls/QVBaseView.h"
#include "watchlist/compact/QVListWinVC.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace {

// The button takes no focus, so clicking it doesn't pull the keyboard away from the list.
QPushButton* listWinTitleButton(QWidget* parent, const char* image, const char* name)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setFlat(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setCursor(Qt::PointingHandCursor);
    b->setIcon(QVSkinThemeManager::shareSkinManager().commonImageForName(QString::fromLatin1(image)));
    b->setIconSize(QSize(16, 16));
    b->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;}"));
    return b;
}

} // namespace

QVListWinWC::QVListWinWC(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("QVListWinWC"));
    setWindowTitle(QVLocalizedString("自选股小窗"));
    setMinimumSize(kWidth, kHeight);
    setMaximumSize(kMaxWidth, QWIDGETSIZE_MAX);
    // Must exist before the first resize event, which uses m_content without a null check.
    m_content = new QVListWinVC(this);
    m_content->setListWinVCFrame = [this] { resetTitBarViewFrame(); };
    setUpTitleBar();
    resize(kWidth, kHeight);
}

QVListWinWC::~QVListWinWC() = default;

// Builds the bar and its children, then places them at once so they have a geometry before the
// first resize event.
void QVListWinWC::setUpTitleBar()
{
    auto* bar = new QVBaseView(this);
    bar->setObjectName(QStringLiteral("barView"));
    bar->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_FastBar_Bg")));
    m_barView = bar;
    m_miniBtn = listWinTitleButton(m_barView, "QVCommon_mini", "miniBtn");
    m_miniBtn->setToolTip(QVLocalizedString("迷你小窗"));
    connect(m_miniBtn, &QPushButton::clicked, this, [this] { miniStyleAction(); });
    m_backBtn = listWinTitleButton(m_barView, "QVCommon_small_win", "backBtn");
    m_backBtn->setToolTip(QVLocalizedString("返回主窗口"));
    connect(m_backBtn, &QPushButton::clicked, this, [this] { backStyleAction(); });
    auto* line = new QVBaseView(m_barView);
    line->setObjectName(QStringLiteral("fengeView"));
    line->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_l_main")));
    m_fengeView = line;
    resetTitBarViewFrame();
}

void QVListWinWC::resetTitBarViewFrame()
{
    // Covers a call from the content's callback before the bar has been built.
    if (!m_barView)
        return;
    const int w = width();
    m_barView->setGeometry(0, 0, w, kTitleBarHeight);
    // 24-point buttons centred on the bar's height.
    const int y = (kTitleBarHeight - 24) / 2;
    // At a width of 332 the mini button starts at 304 and the back button at 278. With a 20-point
    // bar y is -2, so the 24-point buttons reach 2 points past it above and below.
    m_miniBtn->setGeometry(w - 28, y, 24, 24);
    m_backBtn->setGeometry(m_miniBtn->x() - 26, y, 24, 24);
    m_fengeView->setGeometry(0, kTitleBarHeight - 1, w, 1);
}

void QVListWinWC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_content->setGeometry(0, kTitleBarHeight, width(), height() - kTitleBarHeight);
    resetTitBarViewFrame();
}

// Accepts a list whose first four entries convert to numbers; numeric strings pass and further
// entries are ignored. frameFor() relies on this check before it reads the entries.
bool QVListWinWC::isUsableFrame(const QVariant& stored)
{
    if (stored.typeId() != QMetaType::QVariantList)
        return false;
    const QVariantList list = stored.toList();
    if (list.size() < 4)
        return false;
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        list.at(i).toDouble(&ok);
        if (!ok)
            return false;
    }
    return true;
}

QRect QVListWinWC::frameFor(const QVariant& stored, const QRect& screen)
{
    // On a 1920 x 1080 screen at the origin this gives left 1422 and top 92.
    if (!isUsableFrame(stored))
        return QRect(screen.x() + screen.width() - 498, screen.y() + 92, kWidth, kHeight);
    const QVariantList n = stored.toList();
    // A stored 480 becomes 470, while 474.9 is below the limit and is cut to 474.
    int width = n.at(2).toDouble() >= 475 ? 470 : int(n.at(2).toDouble());
    int height = int(n.at(3).toDouble());
    // One zero resets both sides: 400 x 0 becomes 332 x 460, not 400 x 460.
    if (width == 0 || height == 0) {
        width = kWidth;
        height = kHeight;
    }
    QRect frame(int(n.at(0).toDouble()), int(n.at(1).toDouble()), width, height);
    // A place stored on a larger screen (or one no longer there) would open the window out of
    // sight: it is moved, at its size, just far enough to lie on the screen.
    if (screen.isValid() && !screen.contains(frame)) {
        // QRect::right() is left + width - 1, hence the + 1. On a screen 1920 wide, a 332-wide
        // frame at 1800 moves to 1588. For a frame larger than the screen the outer max wins, so
        // its left and top edges stay in view.
        frame.moveLeft(std::max(screen.left(), std::min(frame.left(), screen.right() + 1 - frame.width())));
        frame.moveTop(std::max(screen.top(), std::min(frame.top(), screen.bottom() + 1 - frame.height())));
    }
    return frame;
}

// Writes the numbers in the order frameFor() reads them.
QVariantList QVListWinWC::storedFrame(const QRect& frame)
{
    return {frame.x(), frame.y(), frame.width(), frame.height()};
}

void QVListWinWC::openListWindow()
{
    QVPreferenceManager::setPreferenceValue(false, kWillListOrMiniKey);
    const QVariant stored = QVPreferenceManager::getPreferenceValueByKey(kFrameKey);
    // The screen the stored place lies on, else the main one.
    const QScreen* screen = nullptr;
    // Only the top-left corner decides the screen; a corner that lies on no screen gives null and
    // leads to the primary one.
    if (isUsableFrame(stored) && stored.toList().size() >= 2)
        screen = QGuiApplication::screenAt(QPoint(int(stored.toList().at(0).toDouble()), int(stored.toList().at(1).toDouble())));
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect screenRect = screen ? screen->geometry() : QRect();
    const QRect frame = frameFor(stored, screenRect);
    setGeometry(frame);
    // Without a usable entry the placed frame becomes the entry, so that the next opening finds
    // the window where it was put.
    if (!isUsableFrame(stored))
        QVPreferenceManager::setPreferenceValue(storedFrame(frame), kFrameKey);
    // The window may already be open behind others, where show() alone would change nothing;
    // raise() and activateWindow() bring it forward.
    show();
    raise();
    activateWindow();
}

void QVListWinWC::threeSecondRefreshEvent()
{
    ++m_refreshes;
    m_content->threeSecondRefreshEvent();
}

void QVListWinWC::miniStyleAction()
{
    // Closing first lets closeEvent() save the frame before the mini window opens.
    close();
    if (openMiniWindow)
        openMiniWindow();
    // Written last, so the key ends up true whatever the callback did with it, and also when no
    // callback is set.
    QVPreferenceManager::setPreferenceValue(true, kWillListOrMiniKey);
}

void QVListWinWC::backStyleAction()
{
    if (showMainWindow)
        showMainWindow();
}

void QVListWinWC::closeEvent(QCloseEvent* event)
{
    // geometry() leaves out the system's window frame, just as setGeometry() does on opening, so
    // the place doesn't drift with each close and open.
    QVPreferenceManager::setPreferenceValue(storedFrame(geometry()), kFrameKey);
    QWidget::closeEvent(event);
}
