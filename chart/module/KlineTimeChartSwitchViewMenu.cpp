// The chart module's context menu: watchlist, trade, sectors, alert and note items, the K-line
// range tools, pattern and similar K-line windows, coordinates, scales and style, the
// superimposition submenus; the negative-price notice under log coordinates and the module's
// alert routine.

#include "chart/module/KlineTimeChartSwitchView.h"

#include "chart/QVTimeChart.h"
#include "chart/fiveday/QVFiveDayTimeChart.h"
#include "chart/model/ChartDataDriver.h"
#include "chart/model/ChartModuleServices.h"
#include "models/chart/KLineCommon.h"
#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "indicator/settings/QVTechIdxOverlayBar.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/QVWhiteList.h"
#include "data/session/UserModel.h"
#include "ui/common/CommonToolsUI.h"
#include "models/watchlist/QVOptUIComponets.h"
#include "models/watchlist/QVOptionalStocksManager.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace {

// A menu title's lookup key (marked for the translation tables).
QString menuKey(const char* key)
{
    // The keys are Chinese text, so they are read as UTF-8; they are translated later, when the
    // item is made.
    return QString::fromUtf8(key);
}

bool menuIsKlineType(qint64 type)
{
    // Types 2 to 12 get the K-line menu; 0 and 1 get the one for minute charts.
    return type >= 2 && type <= 12;
}

} // namespace

// ---------------------------------------------------------------- alerts

int KlineTimeChartSwitchView::alertWithTitle(const QString& title, const QString& detail, const QString& btn1,
                                             const QString& btn2)
{
    // When runAlert is set it answers in place of the message box and has to use the same codes:
    // 1000 for the first button, 1001 for the second.
    if (runAlert)
        return runAlert(title, detail, btn1, btn2);
    std::unique_ptr<QMessageBox> alert = CommonToolsUI::alertWithMessage(title.isNull() ? QStringLiteral("") : title,
                                                                         detail.isNull() ? QStringLiteral("") : detail);
    QPushButton* first = alert->addButton(btn1, QMessageBox::AcceptRole);
    // An empty second title gives a box with one button.
    QPushButton* second = btn2.isEmpty() ? nullptr : alert->addButton(btn2, QMessageBox::RejectRole);
    alert->setDefaultButton(first);
    alert->resize(330, 145);
    // 165 and 72 are half of the 330 by 145 size set above, so the box is centred on the free area
    // of the primary screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        alert->move(screen->availableGeometry().center() - QPoint(165, 72));
    // exec runs an event loop of its own, so other events are handled while the box is open and
    // the module can even be destroyed. Callers that touch members afterwards must allow for that.
    alert->exec();
    // The answer is 1001 for the second button alone; any other outcome is 1000, so a one-button
    // box always gives 1000.
    return second && alert->clickedButton() == second ? 1001 : 1000;
}

// ---------------------------------------------------------------- building

QMenu* KlineTimeChartSwitchView::rightMenu()
{
    if (!m_rightMenu) {
        // The menu has no parent, so Qt's parent-child ownership does not delete it together with
        // the module. It is made on first use and refilled by showRightMenu.
        m_rightMenu = new QMenu();
        m_rightMenu->setObjectName(QStringLiteral("chartRightMenu"));
    }
    return m_rightMenu;
}

bool KlineTimeChartSwitchView::supportSimilarKline() const
{
    const qint64 type = m_stockItem.stockType();
    // Chart type 2 is required as well as the stock type, so the same security loses the pattern
    // items on the other K-line periods.
    return m_chartViewType == 2 && (type == 0 || type == 200 || type == 201);
}

bool KlineTimeChartSwitchView::validateMenuItem(const QString& title) const
{
    const int type = int(m_stockItem.stockType());
    const QVWhiteList& white = UserModel::currentUser().whiteList();
    // Items are recognised by their translated titles, so the caller must pass a title that went
    // through the same translation; a raw key would match nothing in another language and come out
    // enabled.
    if (title == QVLocalizedString("股票预警")) {
        if (type == 9)
            return white.supportStockWarningAskBid;
        return type != 7 && type != 8;
    }
    if (title == QVLocalizedString("交易")) {
        // The index types and type 1000 are refused before the futures test, so no permission can
        // enable trading for them.
        if (CommonTools::isIndexType(type) || type == 1000)
            return false;
        // Futures that can be traded depend on the user's permission, while the remaining types
        // are enabled without one.
        if (CommonTools::isFuturesSupportedTrade(type))
            return white.supportSpTrade;
        return true;
    }
    if (title == QVLocalizedString("形态选股") || title == QVLocalizedString("我的形态") ||
        title == QVLocalizedString("相似K线"))
        return supportSimilarKline();
    return true;
}

void KlineTimeChartSwitchView::showRightMenu(bool popUp)
{
    QMenu* menu = rightMenu();
    menu->clear();
    const QString code = m_stockItem.securityCode();
    bool inWatchlist = false;
    // A supplied isInWatchlist function takes the place of the watchlist manager. With neither,
    // the stock counts as not listed and the menu offers to add it.
    if (isInWatchlist) {
        inWatchlist = isInWatchlist(code);
    } else if (QVOptionalStocksManager* watchlist = QVOptionalStocksManager::current()) {
        inWatchlist = watchlist->judgeCurrentStockIsExistInOptionalListWithCode(code);
    }
    const qint64 type = m_chartViewType;
    const bool kline = menuIsKlineType(type);

    // The order of these titles defines the tags that rightMenuClick and _klineRightMemuActTag
    // test. A K-line menu runs from 0 for the watchlist to 9 for the alert; the minute chart menu
    // has the sectors at 3 and the alert at 4. Moving a title means changing those numbers too.
    QStringList titles;
    titles << (inWatchlist ? menuKey(QT_TRID_NOOP("删除自选")) : menuKey(QT_TRID_NOOP("添加自选")));
    if (inWatchlist)
        titles << menuKey(QT_TRID_NOOP("添加分组"));
    titles << menuKey(QT_TRID_NOOP("交易"));
    if (kline)
        titles << menuKey(QT_TRID_NOOP("区间放大")) << menuKey(QT_TRID_NOOP("区间统计")) << menuKey(QT_TRID_NOOP("形态选股"))
               << menuKey(QT_TRID_NOOP("我的形态")) << menuKey(QT_TRID_NOOP("相似K线"));
    titles << menuKey(QT_TRID_NOOP("所属板块")) << menuKey(QT_TRID_NOOP("股票预警"));

    const bool similar = supportSimilarKline();
    QPointer<KlineTimeChartSwitchView> self(this);
    // The lambda itself is used only during this call and may capture by reference. The slot it
    // connects lives as long as the action, so it copies the tag and a guarded pointer.
    auto item = [&](QMenu* into, const QString& key, qint64 tag) {
        const QString title = QVLocalizedString(key);
        QAction* a = into->addAction(title);
        a->setData(tag);
        a->setEnabled(validateMenuItem(title));
        connect(a, &QAction::triggered, this, [self, tag] {
            if (self)
                self->rightMenuClick(tag);
        });
        return a;
    };
    for (qsizetype i = 0; i < titles.size(); ++i) {
        const QString& t = titles[i];
        // Each action keeps its tag whether or not "添加分组" is there.
        const qint64 tag = i + (!inWatchlist && i > 0 ? 1 : 0);
        // The tag is fixed before items are skipped, so leaving some out shifts nothing: the
        // sectors item keeps 8 without the pattern items. Likewise trade is at index 1 for an
        // unlisted stock and at 2 for a listed one, and has tag 2 in both cases.
        if (!similar && (t == u"形态选股" || t == u"我的形态" || t == u"相似K线"))
            continue;
        if (t == u"相似K线" && m_stockItem.marketType() == 1)
            continue;
        item(menu, t, tag);
    }

    // Only a checkable action can show a check mark. The marks are set from the module's members
    // at each build, so a click that was refused leaves no wrong mark the next time.
    const auto checked = [](QAction* a, bool on) {
        a->setCheckable(true);
        a->setChecked(on);
    };
    const bool preIpo = m_driver->isPreIpo;
    if (kline) {
        // This submenu holds two independent choices under one tag base: offsets 0 and 1 are the
        // coordinate type, offsets 2 to 4 the scale. One item of each group is therefore checked.
        QMenu* coords = menu->addMenu(QVLocalizedString("坐标转换"));
        coords->setObjectName(QStringLiteral("klineCoordsMenu"));
        checked(item(coords, menuKey(QT_TRID_NOOP("普通坐标")), kTagCork + 0), m_kLineCoordsType == 0);
        checked(item(coords, menuKey(QT_TRID_NOOP("对数坐标")), kTagCork + 1), m_kLineCoordsType == 1);
        coords->addSeparator();
        checked(item(coords, menuKey(QT_TRID_NOOP("等差坐标")), kTagCork + 2), m_kLinescaleTagsType == 0);
        checked(item(coords, menuKey(QT_TRID_NOOP("等比坐标")), kTagCork + 3), m_kLinescaleTagsType == 1);
        checked(item(coords, menuKey(QT_TRID_NOOP("百分比坐标")), kTagCork + 4), m_kLinescaleTagsType == 2);
        QMenu* style = menu->addMenu(QVLocalizedString("K线类型"));
        style->setObjectName(QStringLiteral("klineStyleMenu"));
        // The offset from kTagKTyp is the draw type itself, which _klineRightMemuActTag gets back
        // by subtraction.
        checked(item(style, menuKey(QT_TRID_NOOP("蜡烛图(空心阳线)")), kTagKTyp + 0), m_kLineDrawType == 0);
        checked(item(style, menuKey(QT_TRID_NOOP("蜡烛图(实心阳线)")), kTagKTyp + 1), m_kLineDrawType == 1);
        style->addSeparator();
        checked(item(style, menuKey(QT_TRID_NOOP("美国线")), kTagKTyp + 2), m_kLineDrawType == 2);
        checked(item(style, menuKey(QT_TRID_NOOP("收盘线")), kTagKTyp + 3), m_kLineDrawType == 3);
        QMenu* dj = menu->addMenu(QVLocalizedString("品种叠加"));
        dj->setObjectName(QStringLiteral("superimposeMenu"));
        // Before the listing nothing can be superimposed, so this overrides the state that
        // validateMenuItem gave the item.
        item(dj, menuKey(QT_TRID_NOOP("指定品种叠加")), kTagKxdj + 0)->setEnabled(!preIpo);
        item(dj, menuKey(QT_TRID_NOOP("删除叠加品种")), kTagKxdj + 1)->setEnabled(!preIpo);
    } else {
        QMenu* coords = menu->addMenu(QVLocalizedString("坐标转换"));
        coords->setObjectName(QStringLiteral("fsCoordsMenu"));
        // The minute charts have one choice here, a flag, so the two items are checked by opposite
        // values of it.
        checked(item(coords, menuKey(QT_TRID_NOOP("普通坐标")), kTagCoor), !m_isFsFullCoordinate);
        checked(item(coords, menuKey(QT_TRID_NOOP("满占坐标")), kTagCoos), m_isFsFullCoordinate);
        QMenu* dj = menu->addMenu(QVLocalizedString("品种叠加"));
        dj->setObjectName(QStringLiteral("superimposeMenu"));
        item(dj, menuKey(QT_TRID_NOOP("指定品种叠加")), kTagFsdj + 0)->setEnabled(!preIpo);
        dj->addSeparator();
        QAction* index = item(dj, menuKey(QT_TRID_NOOP("自动叠加对应大盘指数")), kTagFsdj + 1);
        QAction* industry = item(dj, menuKey(QT_TRID_NOOP("自动叠加对应行业指数")), kTagFsdj + 2);
        QAction* related = item(dj, menuKey(QT_TRID_NOOP("自动叠加对应标的品种")), kTagFsdj + 3);
        checked(index, m_driver->indexSuperimposeState);
        checked(industry, m_driver->industrySuperimposeState);
        checked(related, m_driver->relatedStockSuperimposeState);
        // The check marks still show the saved choices when the items are greyed out.
        for (QAction* a : {index, industry, related})
            a->setEnabled(!preIpo);
        dj->addSeparator();
        item(dj, menuKey(QT_TRID_NOOP("删除叠加品种")), kTagFsdj + 4)->setEnabled(!preIpo);
    }
    item(menu, menuKey(QT_TRID_NOOP("新建笔记")), kTagNote);

    // With popUp false the menu is filled but not shown, and can be read through rightMenu.
    if (!popUp)
        return;
    if (window()) {
        window()->activateWindow();
        window()->raise();
    }
    setFocus(Qt::MouseFocusReason);
    // popup returns at once, unlike exec; the choice arrives later through the triggered signal of
    // the action.
    menu->popup(QCursor::pos());
}

// ---------------------------------------------------------------- actions

void KlineTimeChartSwitchView::popOptionalGroup(const QVStockItem& stock, int type)
{
    if (stock.securityCode().isEmpty())
        return;
    // A window function supplied by the services replaces the watchlist manager's own window. The
    // callers here pass type 0 to add a stock and 1 to remove one.
    if (const auto& pop = qv::ChartModuleServices::current().popOptionalGroupWindow) {
        pop(stock, type);
        return;
    }
    if (QVOptionalStocksManager* watchlist = QVOptionalStocksManager::current())
        watchlist->uiComponets().windows().popOptionalGroupWindowWithStocks({stock}, type, nullptr);
}

void KlineTimeChartSwitchView::removeZxStock(const QVStockItem& stock)
{
    // Nothing is removed here; the group window is opened with type 1 and the rest happens there.
    popOptionalGroup(stock, 1);
}

void KlineTimeChartSwitchView::rightMenuClick(qint64 tag)
{
    const auto& services = qv::ChartModuleServices::current();
    const bool fs = m_chartViewType == 0 || m_chartViewType == 1;
    if (tag == 0) {
        // The watchlist is asked again instead of relying on the item's title, since the list may
        // have changed while the menu was open.
        bool inWatchlist = false;
        if (isInWatchlist)
            inWatchlist = isInWatchlist(m_stockItem.securityCode());
        else if (QVOptionalStocksManager* watchlist = QVOptionalStocksManager::current())
            inWatchlist = watchlist->judgeCurrentStockIsExistInOptionalListWithCode(m_stockItem.securityCode());
        if (inWatchlist)
            removeZxStock(m_stockItem);
        else
            popOptionalGroup(m_stockItem, 0);
        return;
    }
    if (tag == 1) {
        popOptionalGroup(m_stockItem, 0);
        return;
    }
    if (tag == 2) {
        // The service functions may be unset, and calling an empty std::function throws, so each
        // is tested first.
        if (services.showFastTradeWin)
            services.showFastTradeWin(m_stockItem, 0);
        return;
    }
    if (tag >= kTagFsdj && tag <= kTagFsdj + 4) {
        _handleFSStockSuperimpose(tag - kTagFsdj);
        return;
    }
    if (tag >= kTagKxdj && tag <= kTagKxdj + 1) {
        _handleKlineStockSuperimpose(tag - kTagKxdj);
        return;
    }
    if (tag == kTagNote) {
        if (auto* d = m_delegate.get())
            d->klineTimeChartSwitchViewClickCreateNewNotes();
        return;
    }
    // From here on the same number means different things: 3 is the range zoom on a K-line chart
    // and the sectors on a minute chart. The K-line tags must therefore branch off before the
    // tests below.
    if (!fs) {
        _klineRightMemuActTag(tag);
        return;
    }
    if (tag == 3) {
        if (services.showSpecifiedSectionWin)
            services.showSpecifiedSectionWin(m_stockItem);
    } else if (tag == 4) {
        if (services.showStockWarning)
            services.showStockWarning(m_stockItem);
    } else if (tag == kTagCoor || tag == kTagCoos) {
        // The member is set before _updateFullCoordinate, which reads it to update the toolbar and
        // the chart.
        m_isFsFullCoordinate = tag == kTagCoos;
        QVPreferenceManager::setPreferenceValue(m_isFsFullCoordinate, QStringLiteral("QVTimeChartFullCoordinate"));
        _updateFullCoordinate();
    }
}

void KlineTimeChartSwitchView::_klineRightMemuActTag(qint64 tag)
{
    const auto& services = qv::ChartModuleServices::current();
    switch (tag) {
    case 3: beginRangeTool(kRangeZoom); return;
    case 4: beginRangeTool(kRangeStatistics); return;
    case 5: beginRangeTool(kRangePattern); return;
    case 6:
        if (services.openKChooseSimilarPattern)
            services.openKChooseSimilarPattern(1);
        return;
    case 7:
        if (services.showSimilarKLineWin)
            services.showSimilarKLineWin(m_stockItem);
        return;
    case 8:
        if (services.showSpecifiedSectionWin)
            services.showSpecifiedSectionWin(m_stockItem);
        return;
    case 9:
        if (services.showStockWarning)
            services.showStockWarning(m_stockItem);
        return;
    default: break;
    }
    if (tag == kTagCork || tag == kTagCork + 1) {
        m_kLineCoordsType = tag - kTagCork;
        // The chart gets the new type before the chip hook at the end is called, because
        // _updateStockChipChartData reads the coordinate type from the chart.
        if (QVKlineChart* k = currentKlineView())
            k->setCoordsType(m_kLineCoordsType);
        if (m_toolBar)
            m_toolBar->setKCoordsType(m_kLineCoordsType);
        QVPreferenceManager::setPreferenceValue(m_kLineCoordsType, QStringLiteral("QVKLineCoordsType"));
        if (m_driver->hooks.updateStockChipChartData)
            m_driver->hooks.updateStockChipChartData();
        return;
    }
    if (tag >= kTagCork + 2 && tag <= kTagCork + 4) {
        // The scale offsets start at 2: kTagCork + 4 gives 4 - 2 = 2, the percentage scale.
        const qint64 scale = tag - kTagCork - 2;
        if (_menuSelectKlineScaleType(scale)) {
            // A scale chosen by hand stays on the next security, with a list of its own or none:
            // no earlier scale is waiting to come back.
            setPercentLeftForEmptyList(false);
            // This must come before setKLinescaleTagsType, since it compares the choice with the
            // scale still in force. -1 stands for no earlier scale waiting; picking the current
            // scale again leaves the stored one alone.
            if (m_prekLinescaleTagsType != -1 && scale != m_kLinescaleTagsType)
                setPrekLinescaleTagsType(-1);
            setKLinescaleTagsType(scale);
        }
        return;
    }
    if (tag >= kTagKTyp && tag <= kTagKTyp + 3) {
        m_kLineDrawType = tag - kTagKTyp;
        if (QVKlineChart* k = currentKlineView())
            k->setKDrawType(m_kLineDrawType);
        QVPreferenceManager::setPreferenceValue(m_kLineDrawType, QStringLiteral("QVKLineDrawType"));
    }
}

bool KlineTimeChartSwitchView::_menuSelectKlineScaleType(qint64 type)
{
    QVKlineChart* k = currentKlineView();
    // The question comes up only when the percentage scale is left while stocks are superimposed.
    // From scale 2 with one such stock, choosing 0 asks and choosing 2 does not; other changes go
    // through unasked.
    if (k && !k->arrSuperimpose().isEmpty() && type != 2 && m_kLinescaleTagsType == 2) {
        const int answer = alertWithTitle(QVLocalizedString("温馨提示"),
                                          QVLocalizedString("切换至其它坐标类型后，将不支持K线已叠加股票的展示，是否继续？"),
                                          QVLocalizedString("继续"), QVLocalizedString("取消"));
        // 1001 is the cancel button. The caller then changes nothing, neither the scale nor the
        // preferences.
        return answer != 1001;
    }
    return true;
}

void KlineTimeChartSwitchView::setPrekLinescaleTagsType(qint64 type)
{
    // The value is saved on each call, -1 included, so that a cleared state also survives a
    // restart.
    m_prekLinescaleTagsType = type;
    QVPreferenceManager::setPreferenceValue(type, QString::fromLatin1(kPreScaleKey));
}

void KlineTimeChartSwitchView::setPercentLeftForEmptyList(bool left)
{
    // An unchanged flag is not written to the preferences again.
    if (left == m_percentLeftForEmptyList)
        return;
    m_percentLeftForEmptyList = left;
    QVPreferenceManager::setPreferenceValue(left, QString::fromLatin1(kPercentLeftKey));
}

void KlineTimeChartSwitchView::setKLinescaleTagsType(qint64 type)
{
    if (type == m_kLinescaleTagsType)
        return;
    // The member changes first because _updateFullCoordinate reads it to tell the overlay bar
    // whether the percentage scale is on.
    m_kLinescaleTagsType = type;
    QVPreferenceManager::setPreferenceValue(type, QStringLiteral("QVKLineCoordsScaleType"));
    if (QVKlineChart* k = currentKlineView())
        k->setScaleTagsType(type);
    _updateFullCoordinate();
}

void KlineTimeChartSwitchView::_updateFullCoordinate()
{
    // K-line types report the percentage scale to the overlay bar; for other types the toolbar is
    // given the full-coordinate flag.
    if (menuIsKlineType(m_chartViewType)) {
        if (QVTechIdxOverlayBar* bar = techIdxOverBar())
            bar->setIsKlinePercentScale(m_kLinescaleTagsType == 2);
    } else if (m_toolBar) {
        m_toolBar->setIsFsFullCoordinate(m_isFsFullCoordinate);
    }
    if (m_chartViewType == 0) {
        if (m_timeChartView)
            m_timeChartView->setIsFullCoordinate(m_isFsFullCoordinate);
    } else if (QVFiveDayTimeChart* five = qobject_cast<QVFiveDayTimeChart*>(fiveDayTimeChartView())) {
        // Chart types other than 0 come here, K-line types included, so a five-day chart that
        // exists keeps the flag up to date while another chart is showing.
        five->setIsFullCoordinate(m_isFsFullCoordinate);
    }
}

void KlineTimeChartSwitchView::kLineLogCoordsValueNegative(QVKlineChart*)
{
    // No question is put while the window is not on screen.
    if (!window() || !window()->isVisible())
        return;
    QPointer<KlineTimeChartSwitchView> self(this);
    // The chart reports this from within its own work, and the alert runs an event loop. The zero
    // timer puts the question off until that call has returned.
    QTimer::singleShot(0, this, [self] {
        if (!self)
            return;
        const int answer = self->alertWithTitle(QVLocalizedString("确认提示"),
                                                QVLocalizedString("因复权价格出现负数，无法绘制对数坐标，是否切换至普通坐标?"),
                                                QVLocalizedString("切换"), QVLocalizedString("忽略"));
        // The module may have been destroyed while the alert was open, hence the second test.
        // Switching goes through the menu's own path, so the chart, the toolbar and the saved
        // preference change together; ignoring leaves the logarithmic type set.
        if (self && answer != 1001)
            self->_klineRightMemuActTag(kTagCork + 0);
    });
}
