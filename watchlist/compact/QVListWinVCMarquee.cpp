// The list window's index marquee (its mode shared with the status bar's marquee) and its hover
// card and tips.
#include "watchlist/compact/QVListWinVC.h"

#include "models/chart/KLineCommon.h"
#include "models/chart/KLineCommonText.h"
#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"
#include "core/config/QVClientConfig.h"
#include "data/security/QVStockModel.h"
#include "data/security/SecurityDisplayName.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "ui/controls/TipsWindow.h"
#include "ui/grid/QVTableGrid.h"
#include "watchlist/compact/QVAppMiniMouseHoverVC.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

namespace {

// The title at index tag - 1 belongs to menu tag, and additem stores that tag as m_showType. The
// order here must therefore follow the show type values in QVMarqueeLists.
const char* const kMarqueeTitles[] = {"港沪深", "美股", "定时切换", "自动轮播"};

// Changes a copy of the label's palette and sets it back, so colour roles other than the text's
// are kept.
void marqueeSetColor(QLabel* label, const QColor& color)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, color);
    label->setPalette(p);
}

} // namespace

// ---------------------------------------------------------------- marquee

void QVListWinVC::setupMarqueeData()
{
    // Both lists have to be filled before configCurrentMarqueeDataArr chooses between them. The
    // last step draws an entry at once, so the line is not left waiting for the next refresh.
    m_showType = QVMarqueeLists::showType();
    m_usArray = QVMarqueeLists::getUSModels();
    configKhsDataWithKhsStocks(QVMarqueeLists::getSelModels());
    configCurrentMarqueeDataArr();
    const Stocks& list = marqueeArr();
    if (m_currentMarIdx >= 0 && m_currentMarIdx < list.size())
        updateMarqueeWithModel(list.at(m_currentMarIdx));
}

// Rebuilds m_khsArray from the settings, keeping their order and leaving out unselected entries,
// futures without the futures permission and market 1 without the A-share permission. The feed is
// not told, so the caller has to pass the new list on.
void QVListWinVC::configKhsDataWithKhsStocks(const QList<QVKHSSettingModel>& settings)
{
    const QVMarketPermission& p = UserModel::currentUser().marketPermission();
    Stocks kept;
    for (const QVKHSSettingModel& s : settings) {
        auto model = std::make_shared<QVStockModel>();
        // The market and stock type tested below are read from the model, so it has to be
        // initialised first.
        model->initWithCode(s.code, QVLocalizedString(s.name), s.dataType);
        if (CommonTools::isFuturesType(int(model->stockType())) && !p.hkFuturesPermission)
            continue;
        if (!s.select)
            continue;
        if (!p.ASharePermission && model->marketType() == 1)
            continue;
        kept << model;
    }
    // Replaces the old list whole; with no entry kept it becomes empty.
    m_khsArray = kept;
}

QTime QVListWinVC::localTimeOfDay() const
{
    const QTime t = m_localTime ? m_localTime() : QTime::currentTime();
    // Seconds only, as the shared "HH:mm:ss" formatter reads it back.
    return QTime(t.hour(), t.minute(), t.second());
}

// Hands the feed the list for the current mode and asks for its quotes. In carousel mode the
// m_khsArray entries come before the US ones.
void QVListWinVC::configCurrentMarqueeDataArr()
{
    switch (m_showType) {
    case QVMarqueeLists::ShowKHS:
        m_feed->setMarqueeArr(m_khsArray);
        break;
    case QVMarqueeLists::ShowUS:
        m_feed->setMarqueeArr(m_usArray);
        break;
    case QVMarqueeLists::ShowCarousel:
        m_feed->setMarqueeArr(m_khsArray + m_usArray);
        break;
    case QVMarqueeLists::ShowByTime:
        m_currentMarIdx = 0;
        threeSecondRefreshMarqueeData();
        // The refresh has already chosen the list by the clock and asked for its quotes, so
        // falling through would ask a second time.
        return;
    default:
        break;
    }
    refreshMarqueeDetailData();
}

// One step of the marquee: choose the list if the mode goes by time, show the entry at
// m_currentMarIdx, move the index on and ask for quotes. The index thus names the entry to show
// next, not the one on screen. A list of three runs 0, 1, 2, 0.
void QVListWinVC::threeSecondRefreshMarqueeData()
{
    if (m_showType == QVMarqueeLists::ShowByTime) {
        const QVClientConfig& config = QVClientConfig::shareClientConfig();
        const QTime now = localTimeOfDay();
        const QTime start = config.hkStartDate(), end = config.hkEndDate();
        // The start belongs to the local session and the end does not. With 09:00 and 16:30, the
        // US list shows at 08:59:59 and again from 16:30:00, and m_khsArray from 09:00:00 up to
        // then. If either time is invalid, m_khsArray is used.
        const bool us = start.isValid() && end.isValid() && (now < start || now >= end);
        m_feed->setMarqueeArr(us ? m_usArray : m_khsArray);
    }
    const Stocks& list = marqueeArr();
    // The index can lie beyond a list that has just become shorter. Nothing is drawn in that step,
    // and the wrap below brings the index back to 0 for the next one.
    if (m_currentMarIdx >= 0 && m_currentMarIdx < list.size()) {
        m_feed->setCurrentMarModel(list.at(m_currentMarIdx));
        updateMarqueeWithModel(currentMarModel());
    }
    ++m_currentMarIdx;
    if (m_currentMarIdx >= list.size())
        m_currentMarIdx = 0;
    refreshMarqueeDetailData();
}

// Asks for the whole list, not just the entry on show, so later entries have quotes requested
// before their turn. Null models, empty codes and kinds without auto refresh are left out.
void QVListWinVC::refreshMarqueeDetailData()
{
    Stocks asked;
    for (const StockPtr& m : marqueeArr())
        if (m && !m->securityCode().isEmpty() && KLineCommon::supportAutoRefresh(*m))
            asked << m;
    // The quotes are asked for only while the window shows them.
    if (!asked.isEmpty() && isVisible())
        m_feed->requestDetailDataWithRequest(asked, true);
}

QString QVListWinVC::marqueeNameFor(const QVStockModel& stock)
{
    return stock.name().isEmpty() ? QStringLiteral("--") : qv::securityDisplayName(stock.securityCode(), stock.name());
}

// Draws one entry, or hides the line for a null model. Each way out ends in layoutMarqueeLine,
// because the texts and the set of visible labels have changed by then.
void QVListWinVC::updateMarqueeWithModel(const StockPtr& model)
{
    // These two labels belong to futures alone. Hiding them first keeps a future's premium from
    // staying beside the index or stock that follows it.
    m_GDShuiTxt->hide();
    m_GDShuiLabel->hide();
    m_nameDateTxt->setVisible(bool(model));
    m_dateTxt->setVisible(bool(model));
    if (!model) {
        layoutMarqueeLine();
        return;
    }
    m_nameDateTxt->setText(marqueeNameFor(*model));
    const double change = qv::textDoubleValue(model->highAndLow());
    const QColor colour = change > 0 ? m_riseColor : change < 0 ? m_fallColor : m_stopColor;
    marqueeSetColor(m_dateTxt, colour);
    if (CommonTools::isFuturesType(int(model->stockType()))) {
        m_GDShuiTxt->show();
        m_GDShuiLabel->show();
        // The price in its kind's decimals (an index future's whole points), as the status bar
        // shows it, whatever form the quote or push carried it in.
        QString price = model->lastPrice().isEmpty() ? QStringLiteral("--") : model->lastPrice();
        // Only text that reads as a number is formatted, so the "--" of a missing price passes
        // through unchanged.
        if (bool number = false; price.toDouble(&number), number)
            price = KLineCommon::floatPriceToString(price.toDouble(), model->marketType(), model->stockType(),
                                                    model->securityCode());
        m_dateTxt->setText(price);
        const qint64 premium = qv::textLongLongValue(model->premiumOrDiscount());
        // The sign decides the word and the number is shown without it: "-35" gives 高水 with 35 in
        // the rise colour, "20" gives 低水 with 20 in the fall colour. Zero counts as 低水.
        if (premium < 0) {
            m_GDShuiTxt->setText(QVLocalizedString("高水"));
            m_GDShuiLabel->setText(QString::number(-premium));
            marqueeSetColor(m_GDShuiLabel, m_riseColor);
        } else {
            m_GDShuiTxt->setText(QVLocalizedString("低水"));
            m_GDShuiLabel->setText(QString::number(premium));
            marqueeSetColor(m_GDShuiLabel, m_fallColor);
        }
        layoutMarqueeLine();
        return;
    }
    // The price in its kind's decimals (an index two, a Hong Kong stock three) and the change in
    // percent with two, a rise with its "+" as the status bar writes it, whatever form the quote or
    // push carried them in.
    QString price = model->lastPrice().isEmpty() ? QStringLiteral("--") : model->lastPrice();
    if (bool number = false; price.toDouble(&number), number)
        price = KLineCommon::floatPriceToString(price.toDouble(), model->marketType(), model->stockType(),
                                                model->securityCode());
    QString pct = model->highAndLowLimited().isEmpty() ? QStringLiteral("--")
                                                        : model->highAndLowLimited() + QLatin1Char('%');
    // The plus is decided on the rounded text: "1.5" becomes "+1.50%", but "0.001" becomes "0.00%"
    // without a sign. Text that is not a number keeps its own form with "%" added, and an empty
    // change shows just "--".
    if (bool number = false; model->highAndLowLimited().toDouble(&number), number) {
        pct = qv::fixedText(model->highAndLowLimited().toDouble(), 2) + QLatin1Char('%');
        if (qv::textDoubleValue(pct) > 0)
            pct.prepend(u'+');
    }
    m_dateTxt->setText(price + QLatin1Char(' ') + pct);
    layoutMarqueeLine();
}

// The menu is built on first use and then kept, so the check marks set here hold only for the mode
// at that moment; additem and marqueeTypeDidChanged bring them up to date later.
QMenu* QVListWinVC::popBtnMenu()
{
    if (m_popBtnMenu)
        return m_popBtnMenu;
    m_popBtnMenu = new QMenu(this);
    m_popBtnMenu->setObjectName(QStringLiteral("listWinMarqueeMenu"));
    // Tags below kMarqueeSettingsTag are modes and need a title each in kMarqueeTitles. The
    // settings tag comes last, set apart by a separator, and cannot be checked.
    for (int tag = 1; tag <= kMarqueeSettingsTag; ++tag) {
        if (tag == kMarqueeSettingsTag)
            m_popBtnMenu->addSeparator();
        const QString title = tag == kMarqueeSettingsTag ? QVLocalizedString("港沪深设置") + QStringLiteral("...")
                                                         : QVLocalizedString(kMarqueeTitles[tag - 1]);
        QAction* a = m_popBtnMenu->addAction(title);
        a->setData(tag);
        a->setCheckable(tag != kMarqueeSettingsTag);
        a->setChecked(tag == m_showType);
        connect(a, &QAction::triggered, this, [this, tag] { additem(tag); });
    }
    return m_popBtnMenu;
}

void QVListWinVC::switchAction()
{
    QMenu* menu = popBtnMenu();
    // geometry() is relative to the button's parent, so mapping through m_bottomView needs the
    // button to be its direct child. The menu's top left corner lands 130 above the button's.
    const QRect r = m_switchBtn->geometry().translated(0, -130);
    popMenu(menu, m_bottomView->mapToGlobal(r.topLeft()));
}

// Handles a choice from the menu. The settings entry is not a mode: it opens the settings through
// the service, if one is set, and leaves m_showType as it was.
void QVListWinVC::additem(int tag)
{
    if (tag == kMarqueeSettingsTag) {
        for (QAction* a : popBtnMenu()->actions())
            if (a->data().toInt() == kMarqueeSettingsTag)
                a->setChecked(false);
        if (m_services.showMarqueeSettings)
            m_services.showMarqueeSettings();
        return;
    }
    const int previous = m_showType;
    // The actions are in no exclusive group, and Qt toggles a checkable action when it is clicked.
    // Setting each mode's mark here unchecks the old mode and checks a mode again that was picked
    // twice.
    for (QAction* a : popBtnMenu()->actions())
        if (a->isCheckable())
            a->setChecked(a->data().toInt() == tag);
    // A new mode starts from its first entry, while choosing the current mode again keeps the
    // place.
    if (tag != previous)
        m_currentMarIdx = 0;
    m_showType = tag;
    // Passing this as the sender lets marqueeTypeDidChanged recognise the window's own choice.
    QVMarqueeLists::chooseShowType(tag, previous, this);
    configCurrentMarqueeDataArr();
    threeSecondRefreshMarqueeData();
}

void QVListWinVC::marqueeTypeDidChanged(QObject* sender)
{
    // additem has already done this work for the window's own choice; repeating it would move the
    // marquee on by another entry.
    if (sender == this)
        return;
    m_showType = QVMarqueeLists::showType();
    for (QAction* a : popBtnMenu()->actions())
        if (a->isCheckable())
            a->setChecked(a->data().toInt() == m_showType);
    configCurrentMarqueeDataArr();
    threeSecondRefreshMarqueeData();
}

void QVListWinVC::settingWcDidChangedDatasource(const QList<QVKHSSettingModel>& settings)
{
    m_currentMarIdx = 0;
    configKhsDataWithKhsStocks(settings);
    m_feed->setMarqueeArr(m_khsArray);
    if (!settings.isEmpty()) {
        threeSecondRefreshMarqueeData();
    } else {
        // A refresh on an empty list draws nothing and would leave the last entry on screen, so
        // the model and the line are cleared here directly.
        m_feed->setCurrentMarModel(nullptr);
        updateMarqueeWithModel(nullptr);
    }
}

// ---------------------------------------------------------------- hover card

void QVListWinVC::setHoverClock(DelayTimeModel::Clock clock)
{
    // The clock also times the price blink. It is stored first, then given to both delays, since
    // one that already exists would otherwise keep its earlier clock.
    m_hoverClock = std::move(clock);
    delayHover().setClock(m_hoverClock);
    delayCloseWin().setClock(m_hoverClock);
}

DelayTimeModel& QVListWinVC::delayHover()
{
    if (!m_delayHover) {
        m_delayHover = std::make_unique<DelayTimeModel>();
        if (m_hoverClock)
            m_delayHover->setClock(m_hoverClock);
    }
    return *m_delayHover;
}

DelayTimeModel& QVListWinVC::delayCloseWin()
{
    if (!m_delayCloseWin) {
        m_delayCloseWin = std::make_unique<DelayTimeModel>();
        if (m_hoverClock)
            m_delayCloseWin->setClock(m_hoverClock);
    }
    return *m_delayCloseWin;
}

QVAppMiniMouseHoverVC* QVListWinVC::mouseHoverVC()
{
    // Called for its side effect: building the window is what creates the card that m_mouseHoverVC
    // points to.
    mouseHoverWC();
    return m_mouseHoverVC;
}

QWidget* QVListWinVC::mouseHoverWC()
{
    if (m_mouseHoverWC)
        return m_mouseHoverWC.get();
    // A floating, unmovable window beside the list window that never takes the keyboard.
    m_mouseHoverWC = std::make_unique<QWidget>(
        nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
    m_mouseHoverWC->setObjectName(QStringLiteral("QVAppMiniWC"));
    m_mouseHoverWC->setWindowTitle(QVLocalizedString("行情卡片"));
    m_mouseHoverWC->setAttribute(Qt::WA_ShowWithoutActivating);
    m_mouseHoverWC->resize(kHoverWidth, kHoverHeight);
    // The card is a child of the window and is deleted with it, so m_mouseHoverVC is good only as
    // long as m_mouseHoverWC lives.
    m_mouseHoverVC = new QVAppMiniMouseHoverVC(0, m_mouseHoverWC.get());
    m_mouseHoverVC->setRevealStockRemarkName(true);
    m_mouseHoverVC->setGeometry(0, 0, kHoverWidth, kHoverHeight);
    QPointer<QVListWinVC> self(this);
    // Leaving a row starts the wait to close. Moving onto the card calls that off, so the pointer
    // can cross over to it, and leaving the card starts the wait again.
    m_mouseHoverVC->hoverInOutBlock = [self](bool inside) {
        if (!self)
            return;
        if (inside)
            self->delayCloseWin().cancelDelayAction();
        else
            self->dismissKlineChart();
    };
    return m_mouseHoverWC.get();
}

void QVListWinVC::tableGridHoverEnterRow(QVTableGrid* grid, qint64 row, qint64 column)
{
    if (m_feed->isScrolling() || !validRow(row) || column < 0 || column >= qint64(m_columns->size()))
        return;
    const QString identifier = (*m_columns)[size_t(column)]->identifier();
    if (identifier != kCodeColumn && identifier != kNameColumn) {
        dismissKlineChart();
        return;
    }
    QVTableGrid* g = grid ? grid : m_tableView;
    const QRectF r = g->rectOfRow(row);
    const QPoint rowTopLeft = g->mapToGlobal(r.topLeft().toPoint());
    // Left of the row, its vertical centre on the row's centre.
    const QPoint point(rowTopLeft.x() - kHoverWidth, int(rowTopLeft.y() + r.height() / 2 - kHoverHeight / 2.0));
    const StockPtr stock = rowStock(row);
    DelayTimeModel& delay = delayHover();
    const QDateTime now = delay.now();
    // The date marks when the wait began and is kept while one is running, so moving across rows
    // does not start it over. With a delay of 0.5 s, entering a second row after 0.2 s waits only
    // 0.3 s more, and the block then shows that second row.
    if (!delay.isDelaying())
        delay.setDate(now);
    const double elapsed = delay.date().msecsTo(now) / 1000.0;
    QPointer<QVListWinVC> self(this);
    if (elapsed < kHoverShowDelay) {
        // Position and stock are captured by value, so the card shows the row as it was on entry
        // even if the list is rebuilt during the wait.
        delay.setBackBlock([self, point, stock](const std::shared_ptr<void>&) {
            if (!self)
                return;
            self->_showHoverWin(point);
            self->_resetHoverItem(stock);
        });
        delay.beginDelayAction(kHoverShowDelay - elapsed);
    } else {
        _showHoverWin(point);
        _resetHoverItem(stock);
        delay.setDate(now);
    }
}

void QVListWinVC::tableGridHoverExitRow(QVTableGrid*, qint64, qint64)
{
    if (m_feed->isScrolling())
        return;
    dismissKlineChart();
    closeTipWindow();
}

void QVListWinVC::_showHoverWin(const QPoint& topLeft)
{
    // Call off a pending close first, or the wait begun on leaving the last row would shut the
    // card just placed for this one.
    delayCloseWin().cancelDelayAction();
    QWidget* w = mouseHoverWC();
    w->move(topLeft);
    if (!w->isVisible()) {
        w->show();
        w->raise();
    }
}

void QVListWinVC::_resetHoverItem(const StockPtr& stock)
{
    if (!stock)
        return;
    mouseHoverVC()->setItem(QVStockItem::itemWithItem(*stock));
    QPointer<QVListWinVC> self(this);
    QTimer::singleShot(int(kHoverRelayoutDelay * 1000), this, [self] {
        // The timer fires later, so the window is checked again before it is used.
        if (!self || !self->m_mouseHoverWC)
            return;
        // The card lays itself out again on the size change.
        QWidget* w = self->m_mouseHoverWC.get();
        w->resize(w->width() + 1, w->height());
        w->resize(w->width() - 1, w->height());
    });
}

void QVListWinVC::dismissKlineChart()
{
    if (!m_mouseHoverWC || !m_mouseHoverWC->isVisible())
        return;
    DelayTimeModel& delay = delayCloseWin();
    QPointer<QVListWinVC> self(this);
    // The block closes the card when the wait runs out; if the wait is already over, the card is
    // closed directly below.
    delay.setBackBlock([self](const std::shared_ptr<void>&) {
        if (self)
            self->_closeHoverWin();
    });
    if (delay.waitedSinceRoundBegan(kHoverCloseDelay))
        _closeHoverWin();
}

// Closes the window without destroying it, so mouseHoverWC returns the same one next time. An open
// tip goes with it.
void QVListWinVC::_closeHoverWin()
{
    if (m_mouseHoverWC && m_mouseHoverWC->isVisible())
        m_mouseHoverWC->close();
    closeTipWindow();
}

// Takes a rectangle in table coordinates and puts the tip at its left edge, 5 below its bottom.
// The one tip window is made on first use and reused with a new text.
void QVListWinVC::popTipsWindowWithRect(const QRectF& gridRect, const QString& message)
{
    if (!m_tipWindow) {
        m_tipWindow = new TipsWindow(QSizeF(20, 20), QString(), true, nullptr);
        m_tipWindow->setObjectName(QStringLiteral("listWinTipsWindow"));
        m_tipWindow->setWindowTitle(QVLocalizedString("提示"));
    }
    m_tipWindow->setTipText(message);
    const QPoint topLeft = m_tableView->mapToGlobal(QPointF(gridRect.left(), gridRect.bottom() + 5).toPoint());
    m_tipWindow->setFrameTopLeftPoint(topLeft);
    m_tipWindow->showWindow();
}

void QVListWinVC::closeTipWindow()
{
    if (m_tipWindow && m_tipWindow->isVisible())
        m_tipWindow->close();
}

// Tests the warning sign again by the rule of markSlotsForRow, so a row without a sign does
// nothing. The window's own handler comes first, then the shared one of the market lists; with
// neither set, the click has no effect.
void QVListWinVC::handleClickEventsCallBackRowIdx(qint64 row)
{
    const StockPtr stock = rowStock(row);
    if (!stock || stock->warningSign().isEmpty() || stock->warningSign() == u"0")
        return;
    if (m_services.showStockWarning)
        m_services.showStockWarning(stock);
    else if (const auto& show = qv::MarketListServices::current().showStockWarning)
        show(stock);
}
