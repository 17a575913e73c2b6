/*
 * Fills, sizes, places and closes the pop-up for an order or trade tag. The host first fills it
 * with an order or a trade, which sets the labels, lays out that view from its text widths and
 * gives the window the same size; showing it comes after that, because the check against the right
 * screen edge needs the final width. The window and its two views are built at first use and share
 * one close timer. Pointer enter and leave events from the window reach the same show and delayed
 * close functions that the host calls.
 */
#include "chart/overlays/KTimeEntrustEditWc.h"

#include "models/chart/KTimeTradeInfoObj.h"
#include "core/base/QVLocalized.h"
#include "data/push/DelayTimeModel.h"
#include "ui/controls/QVButton.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVPopWindow.h"
#include "ui/controls/QVSkinImage.h"
#include "core/theme/QVAppFont.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace {

qv::ThemeColor editNamed(const char* name) { return qv::ThemeColor::named(QString::fromLatin1(name)); }

// A null `color` leaves the text colour unset; the direction labels use this because
// paintDirection colours them by side later. The 12 pixel font is set here, before any text is
// measured, since the layouts take their widths from the label's own font.
QVLabel* editLabel(QWidget* parent, const char* color)
{
    auto* l = new QVLabel(parent);
    QFont f = l->font();
    qv::setFontPixels(f, 12);
    l->setFont(f);
    if (color)
        l->setTextColor(editNamed(color));
    return l;
}

int textWidth(const QVLabel* label) { return QFontMetrics(label->font()).horizontalAdvance(label->text()); }

// Width max(text + pad, least), rounded up.
int fitWidth(const QVLabel* label, int pad, int least) { return std::max(textWidth(label) + pad, least); }

QVButton* imageButton(QWidget* parent, const char* image)
{
    auto* b = new QVButton(QString(), qv::skinImage(QString::fromLatin1(image)), false, parent);
    b->setSupportHover(false);
    return b;
}

// The direction of a side: its skin's tint behind the side's text colour (the tint alone is a
// background colour and unreadable as text).
void paintDirection(QVLabel* label, bool sell)
{
    label->setBackgroundColor(editNamed(sell ? "kTheme_Deal_sellBg" : "kTheme_Deal_buyBg"));
    label->setTextColor(editNamed(sell ? "kTheme_t_sell" : "kTheme_t_buy"));
    label->setAlignment(Qt::AlignCenter);
}

} // namespace

// ---------------------------------------------------------------- one side of the trades

KTimeTradEditUnit::KTimeTradEditUnit(QWidget* parent) : QVBaseView(parent)
{
    m_lblDirection = editLabel(this, nullptr);
    m_lblContent = editLabel(this, "kTheme_t_main");
    m_lblSubContent = editLabel(this, "kTheme_t_main");
    resize(100, 17);
}

void KTimeTradEditUnit::updateDirection(const QString& direction, const QString& content, const QString& subContent)
{
    m_lblDirection->setText(direction);
    m_lblContent->setText(content);
    m_lblSubContent->setText(subContent);
    _layoutUI();
}

// Places three labels in a row, each as wide as its text plus padding but not below a minimum.
// QRect::right() is x + width - 1, so the "+ 1" gives the true edge and the 6 is the gap. With
// short texts the labels start at 0, 30 and 84 with widths 24, 48 and 50, and the unit becomes 140
// wide. KTimeTradeEditView reads this width to size itself, so the texts must be set first.
void KTimeTradEditUnit::_layoutUI()
{
    const int y = (height() - 17) / 2;
    m_lblDirection->setGeometry(0, y, fitWidth(m_lblDirection, 5, 24), 17);
    m_lblContent->setGeometry(m_lblDirection->geometry().right() + 1 + 6, y, fitWidth(m_lblContent, 5, 48), 17);
    m_lblSubContent->setGeometry(m_lblContent->geometry().right() + 1 + 6, y, fitWidth(m_lblSubContent, 6, 50), 17);
    resize(m_lblSubContent->geometry().right() + 1 + 6, height());
}

// ---------------------------------------------------------------- the order

KTimeEntrustEditView::KTimeEntrustEditView(QWidget* parent) : QVBaseView(parent)
{
    setObjectName(QStringLiteral("timeEntrustEditView"));
    setBackgroundColor(editNamed("kTheme_tit"));
    m_lblDirection = editLabel(this, nullptr);
    m_lblPrice = editLabel(this, "kTheme_t_main");
    m_lblVolumn = editLabel(this, "kTheme_t_main");
    m_btnEdit = imageButton(this, "QVTrade_Revise");
    m_btnEdit->setObjectName(QStringLiteral("btnEdit"));
    m_btnCancel = imageButton(this, "QVTrade_dealRevocation");
    m_btnCancel->setObjectName(QStringLiteral("btnCancel"));
    m_btnEdit->addTarget(this, [this](QVButton*) {
        if (editBlock)
            editBlock();
    });
    m_btnCancel->addTarget(this, [this](QVButton*) {
        if (cancelBlock)
            cancelBlock();
    });
    resize(kMinWidth, kHeight);
}

// Sets text and order before the layout, which measures the texts and reads the order's flags to
// decide on the buttons. The colour of the direction is not touched here; the caller paints it.
// `supportEdit` has to be set before this call too, or the edit button follows the old value.
void KTimeEntrustEditView::updateDirection(const QString& direction, const QString& price, const QString& vol,
                                           std::shared_ptr<KTimeEntrustInfoObj> obj)
{
    m_lblDirection->setText(direction);
    m_lblPrice->setText(price);
    m_lblVolumn->setText(vol);
    m_obj = std::move(obj);
    _layouUI();
}

void KTimeEntrustEditView::_layouUI()
{
    const int h = height();
    const int y = (h - 17) / 2;
    m_lblDirection->setGeometry(5, y, fitWidth(m_lblDirection, 5, 24), 17);
    m_lblPrice->setGeometry(m_lblDirection->geometry().right() + 1 + 5, y, fitWidth(m_lblPrice, 3, 40), 17);
    m_lblVolumn->setGeometry(m_lblPrice->geometry().right() + 1 + 5, y, fitWidth(m_lblVolumn, 4, 50), 17);
    // The flags are strings: "1" or "true" in any letter case counts as yes, while an empty or
    // other text counts as no.
    const auto truthy = [](const QString& t) { return t == u"1" || t.compare(u"true", Qt::CaseInsensitive) == 0; };
    const bool edit = supportEdit && m_obj && truthy(m_obj->canBeUpdated);
    const bool cancel = m_obj && truthy(m_obj->canBeCanceled);
    const int by = (h - 14) / 2;
    m_btnEdit->setVisible(edit);
    m_btnCancel->setVisible(cancel);
    // A button that isn't offered gets width 0, so the next one moves left into its place. With
    // the smallest labels the edit button starts at 134; cancel then starts at 153 when edit is
    // shown and at 139 when it is not.
    m_btnEdit->setGeometry(m_lblVolumn->geometry().right() + 1 + 5, by, edit ? 14 : 0, 14);
    m_btnCancel->setGeometry(m_btnEdit->geometry().x() + m_btnEdit->width() + 5, by, cancel ? 14 : 0, 14);
    // Both buttons shown with the smallest labels give 153 + 14 + 8 = 175. With neither, the sum
    // is 139 + 0 + 8 = 147, and the minimum of 160 applies.
    resize(std::max(m_btnCancel->geometry().x() + m_btnCancel->width() + 8, kMinWidth), h);
}

// ---------------------------------------------------------------- the trades

KTimeTradeEditView::KTimeTradeEditView(QWidget* parent) : QVBaseView(parent)
{
    setObjectName(QStringLiteral("tradeEditView"));
    setBackgroundColor(editNamed("kTheme_tit"));
    m_lblDate = editLabel(this, "kTheme_t_main");
    m_lblDate->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_lblDate->setText(QStringLiteral("2020-10-10"));
    m_btnDetail = new QVButton(QVLocalizedString("查看明细"), QPixmap(), false, this);
    m_btnDetail->setObjectName(QStringLiteral("btnDetail"));
    m_btnDetail->setTitleColor(editNamed("kTheme_t_link"));
    m_btnDetail->setAlignMent(Qt::AlignRight | Qt::AlignVCenter);
    m_btnDetail->addTarget(this, [this](QVButton*) {
        if (btnDetailBlock)
            btnDetailBlock();
    });
    buyColor = editNamed("kTheme_Deal_buyBg");
    sellColor = editNamed("kTheme_Deal_sellBg");
    resize(100, 40);
}

QList<KTimeTradEditUnit*> KTimeTradeEditView::shownUnits() const
{
    QList<KTimeTradEditUnit*> out;
    // isHidden() tests the unit's own state, so the units are found even while the pop-up is off
    // screen, when isVisible() would be false for them.
    for (KTimeTradEditUnit* u : m_arrContentView)
        if (u->parentWidget() == this && !u->isHidden())
            out << u;
    std::sort(out.begin(), out.end(), [](const QWidget* a, const QWidget* b) { return a->y() < b->y(); });
    return out;
}

// Reads `m_obj` without a check, so it may run only after updateTradeData has stored a trade that
// isn't null. The unit lays itself out again in updateDirection, which gives the width that
// _layoutUI needs afterwards.
void KTimeTradeEditView::fillUnit(KTimeTradEditUnit* unit, bool sell)
{
    paintDirection(unit->lblDirection(), sell);
    unit->updateDirection(QVLocalizedString(sell ? "卖出" : "买入"),
                          QStringLiteral("%1%2").arg(sell ? m_obj->sellCount : m_obj->buyCount).arg(QVLocalizedString("股")),
                          QVLocalizedString("均价") + (sell ? m_obj->sellAvgPrice : m_obj->buyAvgPrice));
}

void KTimeTradeEditView::updateTradeData(std::shared_ptr<KTimeTradeInfoObj> obj, qint64, bool showDetail,
                                         qint64 chartType)
{
    // A null trade replaces the stored one, but the labels and the size stay as they were.
    m_obj = std::move(obj);
    if (!m_obj)
        return;
    m_showDetail = showDetail;
    m_btnDetail->setVisible(showDetail);
    // Chart types 0 and 1 show the time of the trade, other types its date; an empty value becomes
    // "--".
    const QString& when = chartType == 0 || chartType == 1 ? m_obj->tradeTime : m_obj->tradeDate;
    m_lblDate->setText(when.isEmpty() ? QStringLiteral("--") : when);
    // The two units are created once and reused on later fills. They are shown and hidden
    // explicitly because _layoutUI skips units whose isHidden() is true, and a new child widget
    // counts as hidden until show() is called.
    while (m_arrContentView.size() < 2)
        m_arrContentView << new KTimeTradEditUnit(this);
    m_arrContentView[0]->show();
    // The first line is the sell side only for flag "S"; "T" and other values make it the buy
    // side. With "T" the second line adds the sell side, so buy stands above sell.
    fillUnit(m_arrContentView[0], m_obj->tradeFlag == u"S");
    if (m_obj->tradeFlag == u"T") {
        m_arrContentView[1]->show();
        fillUnit(m_arrContentView[1], true);
    } else {
        m_arrContentView[1]->hide();
    }
    _layoutUI();
}

void KTimeTradeEditView::_layoutUI()
{
    // Laid out from the top: date, the first side, the second side, the link.
    const int link = m_showDetail ? 17 : 0;
    // Starts from the present width, so the view widens for a long unit but does not become
    // narrower here.
    int w = width();
    for (KTimeTradEditUnit* u : m_arrContentView)
        if (!u->isHidden())
            w = std::max(w, u->width());
    w = std::max(w, kMinWidth);
    int y = 2;
    m_lblDate->setGeometry(8, y, w - 16, 16);
    // One side with the link: date at 2, unit at 23, link at 45, height 64. Two sides with the
    // link put the second unit at 45 and the link at 67, for a height of 86.
    y += 16 + 5;
    for (KTimeTradEditUnit* u : m_arrContentView) {
        if (u->isHidden())
            continue;
        u->setGeometry(8, y, std::max(u->width(), 1), 17);
        y += 17 + 5;
    }
    if (m_showDetail) {
        m_btnDetail->setGeometry(0, y, w - 8, link);
        y += link + 2;
    } else {
        // Without the link, the 5 pixel gap after the last unit is replaced by a margin of 4, so
        // one side gives 45 - 5 + 4 = 44.
        y += -5 + 4;
    }
    resize(w, y);
}

// ---------------------------------------------------------------- the window

KTimeEntrustEditWc::KTimeEntrustEditWc(QWidget* host, QObject* parent) : QObject(parent), m_host(host)
{
    m_buyColor = editNamed("kTheme_Deal_buyBg");
    m_sellColor = editNamed("kTheme_Deal_sellBg");
}

KTimeEntrustEditWc::~KTimeEntrustEditWc()
{
    // The QPointer is null if the host's window has already deleted the pop-up as its child; then
    // nothing is left to take down.
    if (m_window) {
        // The window stops reporting here before it goes: on its way out it still sends events.
        m_window->removeEventFilter(this);
        m_window->popDownWindow();
        delete m_window.data();
    }
}

// Created at first use as a child of this object, so it goes away with it. When the delay runs out
// it calls closeWin.
DelayTimeModel* KTimeEntrustEditWc::closeDelayObj()
{
    if (!m_closeDelay) {
        m_closeDelay = new DelayTimeModel(this);
        m_closeDelay->setBackBlock([this](const std::shared_ptr<void>&) { closeWin(); });
    }
    return m_closeDelay;
}

// Builds the pop-up at the first call, and again if the host's window has destroyed the earlier
// one. Code that uses `m_entrustView` or `m_tradeView` must call this first, as both are null
// until then.
QVPopWindow* KTimeEntrustEditWc::window()
{
    if (!m_window) {
        m_window = new QVPopWindow(QRect(0, 0, 208, 24), m_host ? m_host->window() : nullptr);
        m_window->setObjectName(QStringLiteral("tradeTagEditWin"));
        m_window->setCloseWhenResignKey(false);
        auto* stack = new QVBaseView;
        m_entrustView = new KTimeEntrustEditView(stack);
        m_tradeView = new KTimeTradeEditView(stack);
        m_entrustView->editBlock = [this] {
            // Stops a close that is already counting down, so the pop-up does not vanish while the
            // host deals with the button. The order is read from `m_order` at the click, so a
            // reused window passes on the order of the latest fill.
            closeDelayObj()->cancelDelayAction();
            if (editEntrustBlock)
                editEntrustBlock(m_order);
        };
        m_entrustView->cancelBlock = [this] {
            closeDelayObj()->cancelDelayAction();
            if (cancelEntrustBlock)
                cancelEntrustBlock(m_order);
        };
        m_tradeView->btnDetailBlock = [this] {
            if (detailTradeInfoBlock)
                detailTradeInfoBlock(m_trade);
        };
        m_window->setContentView(stack);
        m_window->installEventFilter(this);
        m_watchedWindow = m_window.data();
        // updateContentView calls window() again. That ends at once because `m_window` and both
        // views are already set, so this call has to stay after those assignments.
        updateContentView();
    }
    return m_window;
}

KTimeEntrustEditView* KTimeEntrustEditWc::timeEntrustEditView()
{
    window();
    return m_entrustView;
}

KTimeTradeEditView* KTimeEntrustEditWc::tradeEditView()
{
    window();
    return m_tradeView;
}

bool KTimeEntrustEditWc::isVisible() const { return m_window && m_window->isVisible(); }

void KTimeEntrustEditWc::setIsEntrustType(bool on)
{
    m_isEntrustType = on;
    updateContentView();
}

void KTimeEntrustEditWc::updateContentView()
{
    QVPopWindow* w = window();
    QWidget* shown = m_isEntrustType ? static_cast<QWidget*>(m_entrustView) : m_tradeView;
    QWidget* other = m_isEntrustType ? static_cast<QWidget*>(m_tradeView) : m_entrustView;
    // An empty view would shrink the window to nothing, so it gets a fallback size before the
    // window copies it.
    if (shown->size().isEmpty())
        shown->resize(208, 24);
    other->hide();
    shown->move(0, 0);
    shown->show();
    // The window keeps its top-left corner and takes the view's size.
    w->resize(shown->size());
}

void KTimeEntrustEditWc::updateTimeEntrustData(std::shared_ptr<KTimeEntrustInfoObj> order, bool showEditBtn)
{
    m_order = std::move(order);
    window();
    m_isEntrustType = true;
    // With a null order the type is already switched to order, but the views and the window size
    // stay unchanged until updateContentView next runs.
    if (!m_order)
        return;
    m_entrustView->supportEdit = showEditBtn;
    const bool buy = KTimeEntrustInfoObj::isEntrustBuy(m_order->entrustBs);
    paintDirection(m_entrustView->lblDirection(), !buy);
    // The quantity reads filled/ordered: 100 filled of 500 gives "100/500股". updateDirection also
    // resizes the view, and updateContentView then passes that size on to the window.
    m_entrustView->updateDirection(QVLocalizedString(buy ? "买入" : "卖出"), m_order->entrustPrice,
                                   QStringLiteral("%1/%2%3")
                                       .arg(m_order->businessAmount, m_order->entrustAmount, QVLocalizedString("股")),
                                   m_order);
    updateContentView();
}

void KTimeEntrustEditWc::updateTradeData(std::shared_ptr<KTimeTradeInfoObj> trade, bool showDetail, qint64 chartType)
{
    m_trade = std::move(trade);
    window();
    m_isEntrustType = false;
    m_tradeView->updateTradeData(m_trade, marketType, showDetail, chartType);
    updateContentView();
}

// Fill the pop-up before calling this, since the edge check uses its current width.
void KTimeEntrustEditWc::showEditWin(const QPoint& globalTopLeft)
{
    QVPopWindow* w = window();
    if (!globalTopLeft.isNull())
        w->setFrameTopLeftPoint(globalTopLeft);
    int right = 0;
    if (screenRight) {
        right = screenRight();
    } else if (QScreen* s = QGuiApplication::primaryScreen()) {
        right = s->availableGeometry().right() + 1;
    }
    // With a right edge of 1920, a 208 wide window at x = 1800 would end at 2008, so it moves to
    // 1712. A `right` of 0, as when there is no screen, turns the check off.
    if (right > 0 && w->x() + w->width() > right)
        w->move(right - w->width(), w->y());
    w->popUpWindow();
    closeDelayObj()->cancelDelayAction();
}

// Measures the delay from the first exit of a series, so further exits do not push the close back.
// After an exit at 0 s, a second one at 0.2 s asks for the remaining 0.3 s and the close still
// falls at 0.5 s. Once the delay is cancelled, the next exit starts a new series with a new date.
void KTimeEntrustEditWc::delayCloseWin()
{
    if (!isVisible())
        return;
    DelayTimeModel* d = closeDelayObj();
    const QDateTime now = d->now();
    if (!d->isDelaying())
        d->setDate(now);
    const double elapsed = d->date().msecsTo(now) / 1000.0;
    // If the time is already used up when another exit comes in, the window closes right here
    // instead of waiting for the timer.
    if (elapsed >= kCloseDelay) {
        d->cancelDelayAction();
        closeWin();
        d->setDate(now);
        return;
    }
    d->beginDelayAction(kCloseDelay - elapsed);
}

void KTimeEntrustEditWc::closeWin()
{
    // A timer that fires after the window was closed directly finds it invisible and does nothing.
    if (m_window && m_window->isVisible()) {
        m_window->popDownWindow();
        m_window->hide();
    }
}

bool KTimeEntrustEditWc::eventFilter(QObject* watched, QEvent* event)
{
    // Only the pointer's comings and goings count, and only for the live window: the window taken
    // down by its parent (the host's window) still passes its last events here.
    const bool enterOrLeave = event->type() == QEvent::Enter || event->type() == QEvent::Leave;
    if (enterOrLeave && watched == m_watchedWindow && !m_window.isNull()) {
        if (event->type() == QEvent::Enter)
            showEditWin(QPoint());
        else
            delayCloseWin();
    }
    return QObject::eventFilter(watched, event);
}
