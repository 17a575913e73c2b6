/*
 * Draws a small clock with Beijing or US Eastern time over a date button that switches between
 * them. On each timer tick the view model reads the time source, formats both zones into its model
 * and runs updateViewBlock, through which the widget copies the shown pair of texts into its
 * controls. The date button and the style menu both move the menu's check mark first and then call
 * toggleClock, so mark and zone stay in step. The timer starts with a show event and is stopped at
 * destruction.
 */
#include "quote/modules/QVLittleClockVC.h"

#include "models/chart/KLineCommon.h"
#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "data/clock/QVTimestamper.h"
#include "data/theme/QVSkinThemeManager.h"
#include "ui/controls/DrawViewBgColor.h"
#include "ui/controls/QVSkinImage.h"
#include "ui/controls/QVThemeColor.h"
#include "ui/controls/QVTipsButton.h"
#include "core/theme/QVAppFont.h"

#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

QVLittleClockViewModel::QVLittleClockViewModel(QVTimestamper* clock, QObject* parent) : QObject(parent), m_clock(clock)
{
}

QVLittleClockViewModel::~QVLittleClockViewModel()
{
    turnOffTimer();
}

QVTimestamper& QVLittleClockViewModel::clock() const
{
    // Without a clock of its own the view model reads the shared timestamper, looked up at each
    // use.
    return m_clock ? *m_clock : QVTimestamper::shareTimestamper();
}

void QVLittleClockViewModel::updateTime()
{
    // Relies on a ten-character date, one separator and then the time: "2024-01-05 09:30:00" gives
    // "2024/01/05" and "09:30:00". A text of 11 characters or fewer leaves the time empty.
    auto split = [](const QString& text, QString* time, QString* date) {
        *time = text.mid(11);
        *date = text.left(10).replace(u'-', u'/');
    };
    split(KLineCommon::timestampSwitchTime(clock().currentSysTimestamp()), &m_model.currentTime, &m_model.currentDate);
    split(KLineCommon::timestampSwitchTime(clock().currentUSSysTimestamp()), &m_model.currentUSTime,
          &m_model.currentUSDate);
    // Both zones were refreshed above whichever is on show; only the pair for display is chosen
    // here.
    if (m_isUSTime) {
        m_model.currentShowTime = m_model.currentUSTime;
        m_model.currentShowDate = QStringLiteral("%1(US) %2").arg(QVLocalizedString("美东"), m_model.currentUSDate);
    } else {
        m_model.currentShowTime = m_model.currentTime;
        m_model.currentShowDate = QStringLiteral("%1(CN) %2").arg(QVLocalizedString("北京"), m_model.currentDate);
    }
    // The block is optional and is set after construction, so an update before that changes the
    // model alone.
    if (updateViewBlock)
        updateViewBlock();
}

void QVLittleClockViewModel::toggleClock(bool isUSTime)
{
    m_isUSTime = isUSTime;
    // Updates at once, so the switch does not wait for the next tick.
    updateTime();
}

void QVLittleClockViewModel::turnOnTimer()
{
    // Show events can come repeatedly; this keeps a single timer running.
    if (m_timer)
        return;
    m_timer = new QTimer(this);
    m_timer->setInterval(kIntervalMs);
    connect(m_timer, &QTimer::timeout, this, [this] { updateTime(); });
    m_timer->start();
}

void QVLittleClockViewModel::turnOffTimer()
{
    if (!m_timer)
        return;
    m_timer->stop();
    // The timer is deleted on the spot, so updateViewBlock must not call this during a tick, when
    // the timer is still emitting. The null afterwards makes a second call harmless and lets
    // turnOnTimer start anew.
    delete m_timer;
    m_timer = nullptr;
}

// Reads no clock state: the record is the same each time, whichever zone is shown.
QVariantMap QVLittleClockViewModel::getUserBehavior()
{
    const QVariantMap stock = {{QStringLiteral("code"), QStringLiteral("00700.HK")},
                               {QStringLiteral("name"), QVLocalizedString("腾讯控股")},
                               {QStringLiteral("dataType"), QStringLiteral("10000")}};
    return {{QStringLiteral("control"), QVariantList{QStringLiteral("QVLittleClockVC"), stock, 0, 0, 0}}};
}

// ---------------------------------------------------------------------------------------------

int QVLittleClockVC::timeFontSize(double w, double h)
{
    // A panel taller than half its width is sized by width, a flatter one by height. 300 x 200 has
    // ratio 0.67 and width above 280, so 52; 400 x 150 has ratio 0.375 and height above 140, also
    // 52. The bounds are strict, so width 340 gives 62. The test for a positive width guards the
    // division and sends zero width to the height rule.
    if (w > 0 && h / w > 0.5) {
        if (w > 340) return 72;
        if (w > 320) return 62;
        if (w > 280) return 52;
        if (w > 240) return 42;
        return 32;
    }
    if (h > 170) return 72;
    if (h > 160) return 62;
    if (h > 140) return 52;
    if (h > 120) return 42;
    return 32;
}

// The first argument is ignored, and the null clock selects the shared timestamper.
QVLittleClockVC* QVLittleClockVC::createLittleClockVC(qint64, QWidget* parent)
{
    return new QVLittleClockVC(nullptr, parent);
}

QVLittleClockVC::QVLittleClockVC(QVTimestamper* clock, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVLittleClockVC"));
    setMouseTracking(true);
    m_viewModel = new QVLittleClockViewModel(clock, this);
    m_topView = new DrawViewBgColor(this);
    m_topView->setNeedRightMouseMenu(true);
    m_topView->setPanelCreateNeedDataBlock([] { return QVLittleClockViewModel::getUserBehavior(); });
    m_clockImg = new QLabel(m_topView);
    m_clockTit = new QLabel(QVLocalizedString("小时钟"), m_topView);
    m_clockRemoveBtn = new QPushButton(m_topView);
    m_clockRemoveBtn->setFlat(true);
    m_clockRemoveBtn->setFocusPolicy(Qt::NoFocus);
    connect(m_clockRemoveBtn, &QPushButton::clicked, this, [this] { clockRemoveAction(); });
    m_setStyleBtn = new QVTipsButton(QRect(), QVSkinThemeManager::shareSkinManager().imageStringForName(
                                                  QStringLiteral("QVStock_Panel_setter")),
                                     QVLocalizedString("切换样式"), QSizeF(55, 20), m_topView);
    // The blocks hold this guarded pointer instead of the bare widget, so a call after the clock
    // is gone does nothing.
    QPointer<QVLittleClockVC> self(this);
    m_setStyleBtn->setClickBlock([self](QVTipsButton*) {
        if (self)
            self->changeStyleAction();
    });
    m_clockResultTxt = new QLabel(this);
    m_clockResultTxt->setObjectName(QStringLiteral("ClockTime"));
    m_clockResultTxt->setAlignment(Qt::AlignCenter);
    // Lets mouse events over the time reach the clock widget beneath the label.
    m_clockResultTxt->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_clockQuickChangeBtn = new QPushButton(this);
    m_clockQuickChangeBtn->setObjectName(QStringLiteral("ClockDateButton"));
    m_clockQuickChangeBtn->setFlat(true);
    m_clockQuickChangeBtn->setFocusPolicy(Qt::NoFocus);
    m_clockQuickChangeBtn->setMouseTracking(true);
    // The button receives its own enter, move and leave events; the filter turns them into the
    // clock's hover state.
    m_clockQuickChangeBtn->installEventFilter(this);
    connect(m_clockQuickChangeBtn, &QPushButton::clicked, this, [this] { clockQuickChangeAction(); });
    m_lineView = new DrawViewBgColor(this);
    m_lineView->hide();
    // The line overlaps the date button, so without this it would take hover and clicks from the
    // button as soon as it appears.
    m_lineView->setAttribute(Qt::WA_TransparentForMouseEvents);
    applyTheme();
    qv::followTheme(this, [this] { applyTheme(); });
    m_viewModel->updateViewBlock = [self] {
        if (self)
            self->redraw();
    };
    // Has to follow the block's assignment; it fills the texts before the first tick.
    m_viewModel->updateTime();
}

QVLittleClockVC::~QVLittleClockVC()
{
    // Stopped first, so no tick redraws a clock that is being torn down.
    m_viewModel->turnOffTimer();
    if (m_popMenu)
        delete m_popMenu.data();
}

void QVLittleClockVC::applyTheme()
{
    m_topView->setBgColor(qv::skinColor(QStringLiteral("kTheme_kmain_bg2")));
    m_lineView->setBgColor(qv::skinColor(QStringLiteral("kTheme_t_main")));
    const QString main = qv::skinColor(QStringLiteral("kTheme_t_main")).name();
    m_clockTit->setStyleSheet(QStringLiteral("color:%1;font-size:12px;background:transparent;").arg(main));
    m_clockQuickChangeBtn->setStyleSheet(
        QStringLiteral("QPushButton{color:%1;font-size:12px;border:none;background:transparent;}").arg(main));
    // The colour goes through the palette and the font is left to resizeEvent.
    QPalette p = m_clockResultTxt->palette();
    p.setColor(QPalette::WindowText, qv::skinColor(QStringLiteral("kTheme_t_main")));
    m_clockResultTxt->setPalette(p);
    QPixmap icon = qv::skinImage(QStringLiteral("QVTrade_littleClock"));
    // A skin without its own icon falls back to the common one.
    if (icon.isNull())
        icon = qv::commonImage(QStringLiteral("QVTrade_littleClock"));
    m_clockImg->setPixmap(icon.scaled(16, 16, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    const QPixmap closed = qv::skinImage(QStringLiteral("QVPanel_closed"));
    if (!closed.isNull())
        m_clockRemoveBtn->setIcon(QIcon(closed));
    else
        m_clockRemoveBtn->setText(QStringLiteral("×"));
    // paintEvent reads the background colour itself, so a repaint is enough to apply the new
    // theme.
    update();
}

void QVLittleClockVC::redraw()
{
    const QVLittleClockModel& m = m_viewModel->model();
    m_clockResultTxt->setText(m.currentShowTime);
    m_clockQuickChangeBtn->setText(m.currentShowDate);
}

void QVLittleClockVC::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_viewModel->turnOnTimer();
}

void QVLittleClockVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int W = width();
    const int H = height();
    m_topView->setGeometry(0, 0, W, 30);
    m_clockImg->setGeometry(8, 7, 16, 16);
    m_clockTit->setGeometry(28, 5, 120, 20);
    m_clockRemoveBtn->setGeometry(W - 26, 3, 24, 24);
    // Leaves 5 pixels before the remove button: at width 300 this one covers 249 to 269 and the
    // other starts at 274.
    m_setStyleBtn->setGeometry(W - 26 - 5 - 20, 5, 20, 20);
    QFont f = m_clockResultTxt->font();
    qv::setFontPixels(f, timeFontSize(W, H));
    m_clockResultTxt->setFont(f);
    const int bodyTop = 30;
    const int dateH = 22;
    // The time gets what the title bar and the date row leave: height 200 gives 200 - 30 - 22 - 6
    // = 142. Below 58 the result would be negative and is held at 0.
    m_clockResultTxt->setGeometry(0, bodyTop, W, std::max(0, H - bodyTop - dateH - 6));
    const int dateW = 180;
    m_clockQuickChangeBtn->setGeometry((W - dateW) / 2, H - dateH - 6, dateW, dateH);
    // Derived from the button's geometry, so it has to be placed after the button.
    m_lineView->setGeometry(m_clockQuickChangeBtn->x() + 10, m_clockQuickChangeBtn->geometry().bottom() - 2,
                            dateW - 20, 1);
}

void QVLittleClockVC::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), qv::skinColor(QStringLiteral("kTheme_kmain_bg")));
}

QMenu* QVLittleClockVC::popMenu()
{
    // Built on first use. An item's tag equals its position, 0 for Beijing and 1 for US Eastern,
    // and callers depend on that when they pick actions by index.
    if (!m_popMenu) {
        m_popMenu = new QMenu(this);
        for (int tag = 0; tag < 2; ++tag) {
            QAction* a = m_popMenu->addAction(tag == 0 ? QStringLiteral("%1(CN)").arg(QVLocalizedString("北京"))
                                                       : QStringLiteral("%1(US)").arg(QVLocalizedString("美东")));
            a->setCheckable(true);
            a->setData(tag);
            connect(a, &QAction::triggered, this, [this, a] { additemAction(a); });
        }
        checkItem(m_popMenu->actions().at(m_viewModel->isUSTime() ? 1 : 0));
    }
    return m_popMenu;
}

void QVLittleClockVC::checkItem(QAction* item)
{
    if (m_popMenu)
        for (QAction* a : m_popMenu->actions())
            a->setChecked(a == item);
    m_tempItem = item;
}

void QVLittleClockVC::additemAction(QAction* item)
{
    checkItem(item);
    m_viewModel->toggleClock(item->data().toInt() != 0);
}

void QVLittleClockVC::clockQuickChangeAction()
{
    const bool us = !m_viewModel->isUSTime();
    // Going through popMenu creates the menu if it was never opened, so there is an item to mark.
    checkItem(popMenu()->actions().at(us ? 1 : 0));
    m_viewModel->toggleClock(us);
}

void QVLittleClockVC::changeStyleAction()
{
    const QRect r = m_setStyleBtn->geometry();
    // The button's rectangle is in the top view's coordinates, hence the mapping from there.
    // QRect::bottom is the last row inside, so 1 leads past it and 5 is the gap: a bottom of 24
    // puts the menu at 30.
    popMenu()->popup(m_topView->mapToGlobal(QPoint(r.left(), r.bottom() + 1 + 5)));
}

// The clock does not hide or delete itself here; it posts its identifier and leaves the removal to
// whoever observes the notification.
void QVLittleClockVC::clockRemoveAction()
{
    QVNotificationCenter::defaultCenter().postNotification(kRemoveSubViewNotification, this,
                                                           {{QStringLiteral("identifier"), m_identifier}});
}

// Takes a point in the clock's own coordinates and sets underline and cursors together, so they
// cannot disagree.
void QVLittleClockVC::pointerMovedTo(const QPoint& point)
{
    const bool inside = m_clockQuickChangeBtn->geometry().contains(point);
    m_lineView->setVisible(inside);
    setCursor(inside ? Qt::PointingHandCursor : Qt::ArrowCursor);
    m_clockQuickChangeBtn->setCursor(inside ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

bool QVLittleClockVC::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_clockQuickChangeBtn) {
        if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove)
            pointerMovedTo(m_clockQuickChangeBtn->geometry().center());
        else if (event->type() == QEvent::Leave)
            pointerMovedTo(QPoint(-1, -1));
    }
    return QWidget::eventFilter(watched, event);
}
