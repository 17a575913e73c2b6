/*
 * Feeds a two-sided order book into two tables of cells and turns clicks on them into fill data. A
 * snapshot replaces the book, reloads both tables and then asks for pushes; a push is merged into
 * m_book and redraws rows either at the shared moment or through the book's own delay. Both paths
 * end in configCell, which maps a row to a level and looks for changes only while m_isPush is set.
 * Showing the widget starts requests, observers and the shared moment, and hiding it ends them.
 * Stock, market type and depth code must be stored before a reload, since the row mapping reads
 * them.
 */
#include "quote/QVFiveLevelVC.h"

#include "models/chart/KLineCommon.h"
#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "core/common/CommonTools.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/order_book_tick.pb.h"
#include "proto/push.pb.h"
#include "quote/FiveLevBookViews.h"
#include "quote/FiveLevTableView.h"
#include "quote/model/FiveLevServices.h"
#include "ui/common/CommonToolsUI.h"
#include "ui/controls/HoverButton.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVSkinImage.h"
#include "ui/controls/QVThemeColor.h"

#include <QMessageBox>
#include <QPainter>
#include <QPushButton>

namespace {

using qv::FiveLevRules;

QColor fiveLevelSkin(const char* name)
{
    return qv::skinColor(QString::fromLatin1(name));
}

// Must stay the same text as the placeholder in the cell's own source, which the cell compares
// against to refuse highlights, hover colours and clicks.
const QString kFiveLevelPlaceholder = QStringLiteral("--");

QString text(const std::string& s)
{
    return QString::fromStdString(s);
}

} // namespace

QVFiveLevelVC::QVFiveLevelVC(bool isVertical, qint64 marketType, QWidget* parent)
    : QWidget(parent), m_feed(FiveLevFeed::Style::QuoteModule), m_isVertical(isVertical), m_marketType(marketType)
{
    buildViews();
    m_feed.onSnapshot = [this](const HqLevelListDataResponse& a) { levelCallback(a); };
    m_feed.onPush = [this](bool isBuy, const OrderBookFullNotify& p) {
        // Once the shared tick is joined, the push is merged into the book at once but its rows
        // are only noted, each once, until the tick redraws them. A side without levels takes the
        // applyPush path below instead.
        if (m_moment.joined() && !m_book.side(isBuy).levels.isEmpty()) {
            // Drawn with the other books of the security, from the same moment.
            for (int row : m_book.mergePush(isBuy, p, layout()))
                if (!m_waitingRows[isBuy ? 0 : 1].contains(row))
                    m_waitingRows[isBuy ? 0 : 1] << row;
            m_moment.tick()->sidePushed(m_moment.member(), isBuy, QString::fromStdString(p.sourcetime()));
            return;
        }
        m_book.applyPush(isBuy, p, layout(), FiveLevFeed::pushInterval(kPushFloor));
    };
    m_book.reloadSide = [this](bool isBuy) { reloadTable(isBuy); };
    // A redraw can come after the depth was reduced, so row 7 noted with ten rows is dropped when
    // only five are shown. m_isPush is set just around configCell, which keeps full reloads free
    // of change highlights.
    m_book.redrawRow = [this](bool isBuy, int row) {
        if (row < 0 || row >= rowCount())
            return;
        m_isPush = true;
        configCell(isBuy, row);
        m_isPush = false;
    };
    // Needs the tables and buttons from buildViews, because it sets the shown rows and fills every
    // cell.
    setShowLevType(0);
    qv::followTheme(this, [this] { reloadUI(); });
}

QVFiveLevelVC::~QVFiveLevelVC()
{
    // The callbacks given to the tick, the observers and the book capture this object, so they are
    // detached before the members go away.
    followSharedMoment(false);
    observe(false);
    m_feed.unSubscribeTradeLvlData();
    m_book.cancelDelays();
}

void QVFiveLevelVC::followSharedMoment(bool shown)
{
    // A hidden view follows an empty code, which is how it leaves the tick. The waiting rows are
    // dropped only when follow returns true; otherwise they stay for the next redraw.
    const QString code = shown ? m_feed.stockItem().securityCode() : QString();
    if (!m_moment.follow(code, this, [] { return FiveLevFeed::pushInterval(kPushFloor); }, [this] { redrawAtMoment(); }))
        return;
    m_waitingRows[0].clear();
    m_waitingRows[1].clear();
}

void QVFiveLevelVC::redrawAtMoment()
{
    for (int s = 0; s < 2; ++s) {
        // The list is emptied before drawing, so a row noted during the redraw waits for the next
        // tick and is not lost. Index 0 holds the buy side, as in the push callback.
        const QList<int> rows = std::exchange(m_waitingRows[s], {});
        for (int row : rows)
            if (m_book.redrawRow)
                m_book.redrawRow(s == 0, row);
    }
}

qv::FiveLevelBook::Layout QVFiveLevelVC::layout() const
{
    // Built anew on each call, so merging, delayed pushes and click mapping use the market and
    // depth of that moment.
    return {m_marketType, m_isVertical, m_showLevType};
}

void QVFiveLevelVC::buildViews()
{
    m_titleStrip = new QVBaseView(this);
    // The strip of the books' and brokers' titles: the module title colour is an ink here, dark on
    // the white skin and light on the dark one, so it cannot carry the titles.
    m_titleStrip->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_tit")));
    m_verTitle = new QVLabel(QVLocalizedString("买卖盘报价"), m_titleStrip);
    m_bidTitle = new QVLabel(QVLocalizedString("买盘五档"), m_titleStrip);
    m_askTitle = new QVLabel(QVLocalizedString("卖盘五档"), m_titleStrip);
    for (QVLabel* l : {m_verTitle, m_bidTitle, m_askTitle})
        l->setTextColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_main")));
    m_verTitle->setVisible(m_isVertical);
    m_bidTitle->setVisible(!m_isVertical);
    m_askTitle->setVisible(!m_isVertical);
    const auto select = [this](int levels) { selectLevels(levels); };
    m_btnLev1 = qv::makeDepthButton(m_titleStrip, this, 1, select);
    m_btnLev5 = qv::makeDepthButton(m_titleStrip, this, 5, select);
    m_btnLev10 = qv::makeDepthButton(m_titleStrip, this, 10, select);
    m_bidPercentView = new QVBaseView(m_titleStrip);
    m_askPercentView = new QVBaseView(m_titleStrip);
    m_bidPercentView->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_Deal_buyBg")));
    m_askPercentView->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_Deal_sellBg")));
    m_bidPercentTxt = new QVLabel(m_titleStrip);
    m_askPercentTxt = new QVLabel(m_titleStrip);
    m_askPercentTxt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The shares in the buy and sell words' colours, which read on both bars' fills.
    m_bidPercentTxt->setTextColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_buy_text")));
    m_askPercentTxt->setTextColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_sell_text")));
    for (QWidget* w : {static_cast<QWidget*>(m_bidPercentView), static_cast<QWidget*>(m_askPercentView),
                       static_cast<QWidget*>(m_bidPercentTxt), static_cast<QWidget*>(m_askPercentTxt)})
        w->setVisible(!m_isVertical);

    m_bidTable = new FiveLevTableView(this);
    m_askTable = new FiveLevTableView(this);
    for (FiveLevTableView* t : {m_bidTable, m_askTable}) {
        t->setTableBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg")));
        // Cells for the largest depth are made once; a change of depth only changes how many rows
        // are shown. The tables hold nothing but QVFiveLevCell, which the cast in cellAt relies
        // on.
        for (int row = 0; row < FiveLevTableView::kMaxRows; ++row) {
            auto* cell = new QVFiveLevCell;
            cell->setIsBuyLev(t == m_bidTable);
            t->setCell(row, cell);
        }
    }
}

int QVFiveLevelVC::rowCount() const
{
    // The one-level form still has five rows: configCell fills the best one and puts placeholders
    // in the other four.
    return m_showLevType == FiveLevRules::kTenLevels ? 10 : 5;
}

QVFiveLevCell* QVFiveLevelVC::cellAt(bool isBuy, int row) const
{
    return static_cast<QVFiveLevCell*>((isBuy ? m_bidTable : m_askTable)->cell(row));
}

HoverButton* QVFiveLevelVC::levelButton(int levels) const
{
    // Any number other than 1 and 10 gives the five-level button.
    return levels == 1 ? m_btnLev1 : levels == 10 ? m_btnLev10 : m_btnLev5;
}

void QVFiveLevelVC::setHiddenTitChart(bool v)
{
    m_hiddenTitChart = v;
    layoutViews();
}

void QVFiveLevelVC::setShowLevType(int showLevType)
{
    // Codes 0 to 2 are kept; 3 or -1, for example, becomes 0. The tables get their row count
    // before the reload, and the layout follows because the height depends on it.
    m_showLevType = (showLevType >= 3 || showLevType < 0) ? 0 : showLevType;
    m_bidTable->setShownRows(rowCount());
    m_askTable->setShownRows(rowCount());
    reloadUI();
    layoutViews();
}

void QVFiveLevelVC::setStockItem(const QVStockItem& stock)
{
    // Setting the same code again does nothing, so the levels and the chosen depth survive.
    if (stock.securityCode() == m_feed.stockItem().securityCode())
        return;
    m_marketType = stock.marketType();
    m_feed.setStockItem(stock);
    // m_observing tells whether the view is shown. A hidden view joins the new code's tick later,
    // in showEvent.
    if (m_observing)
        followSharedMoment(true);
    m_isHKWarrantTodayListing = false;
    m_feed.unSubscribeTradeLvlData();
    // Cleared before the new request, so levels of the former stock cannot appear under the new
    // one.
    m_book.clearLevels();
    if (m_feed.supportAutoRefresh())
        reqTenLevelBasicsInfo();
    if (m_marketType == 1)
        m_showLevType = 0;
    // isHKLv1 reads the market type and the stock, so both must already be the new ones. Where it
    // holds, it overrides the depth chosen earlier.
    setShowLevType(isHKLv1() ? FiveLevRules::kOneLevel : m_showLevType);
    const bool hk = m_marketType == 0;
    m_btnLev5->setVisible(hk);
    m_btnLev10->setVisible(hk);
    reloadUI();
}

bool QVFiveLevelVC::isHKLv1() const
{
    const QVStockItem& s = m_feed.stockItem();
    return FiveLevRules::isHKLv1(m_marketType, s.stockType(), UserModel::currentUser().marketPermission().hkPermission,
                                 s.isPreIpo());
}

bool QVFiveLevelVC::isOneLevelForm() const
{
    // Markets 2 and 3 take this form whatever the depth code is; market 0 only when one level is
    // chosen.
    return m_marketType == 2 || m_marketType == 3 || (m_marketType == 0 && m_showLevType == FiveLevRules::kOneLevel);
}

void QVFiveLevelVC::refreshFiveLevel()
{
    // Asks for a snapshot only if at least one side is empty; a filled book is left to the pushes.
    if (m_feed.supportAutoRefresh() && (m_book.side(true).levels.isEmpty() || m_book.side(false).levels.isEmpty()))
        reqTenLevelBasicsInfo();
}

void QVFiveLevelVC::emptyDataReload()
{
    m_feed.unSubscribeTradeLvlData();
    m_feed.clearStockItem();
    removeDataRefreshUI();
}

void QVFiveLevelVC::removeDataRefreshUI()
{
    // With the lists empty, no row finds a level in configCell, so the reloads turn every shown
    // row into placeholders.
    m_book.clearLevels();
    reloadTable(true);
    reloadTable(false);
}

void QVFiveLevelVC::reqTenLevelBasicsInfo()
{
    m_feed.reqForLevelData();
}

void QVFiveLevelVC::levelCallback(const HqLevelListDataResponse& answer)
{
    // The previous close and the listing flag decide the price colours in configCell, so both are
    // stored before the tables reload.
    m_yClosePrice = text(answer.precloseprice());
    const QString listing = text(answer.istodaylisting());
    const bool today = listing == u"1" || listing.compare(u"true", Qt::CaseInsensitive) == 0;
    m_isHKWarrantTodayListing = today && m_marketType == 0
        && CommonTools::isWarrantType(int(m_feed.stockItem().stockType()));
    m_book.setSnapshot(answer);
    reloadTable(true);
    reloadTable(false);
    // Pushes are asked for only after the snapshot is in the book, so they find levels to merge
    // into.
    if (KLineCommon::supportHQPush(m_feed.stockItem(), FiveLevFeed::sessionState()))
        m_feed.reqOrderTradeLvlData();
}

void QVFiveLevelVC::lev2SwitchAction()
{
    // With pushes supported, only an empty book side leads to a request. Without them the
    // subscription ends and the rows are blanked, so old levels do not stay on screen as if they
    // were current.
    if (KLineCommon::supportHQPush(m_feed.stockItem(), FiveLevFeed::sessionState())) {
        if (m_feed.hasStock())
            refreshFiveLevel();
        return;
    }
    m_feed.unSubscribeTradeLvlData();
    removeDataRefreshUI();
}

void QVFiveLevelVC::usStockLimitsSetAction()
{
    if (!m_feed.hasStock() || m_marketType != 2)
        return;
    if (UserModel::currentUser().marketPermission().displayUSMarket) {
        refreshFiveLevel();
        return;
    }
    m_feed.unSubscribeTradeLvlData();
    removeDataRefreshUI();
}

void QVFiveLevelVC::selectLevels(int levels)
{
    const int choice = qv::depthChoiceForLevels(levels);
    // A depth other than one level without the permission for it opens the purchase prompt and
    // leaves the depth, the buttons and the delegate untouched.
    if (choice != FiveLevRules::kOneLevel && isHKLv1()) {
        qv::promptLv2Purchase();
        return;
    }
    setShowLevType(choice);
    // Told after setShowLevType, so the delegate receives the code as stored.
    if (auto* d = m_fiveLevDelegate.get())
        d->fiveLevelViewDidSelectType(this, m_showLevType);
    reloadUI();
    layoutViews();
}

void QVFiveLevelVC::reloadUI()
{
    const QVStockItem& s = m_feed.stockItem();
    const bool lv1 = isHKLv1();
    m_btnLev1->setVisible(m_marketType == 0 && !CommonTools::isFuturesType(int(s.stockType())));
    qv::applyDepthButtonImages(m_btnLev1, m_btnLev5, m_btnLev10, lv1, m_showLevType);
    reloadTable(true);
    reloadTable(false);
    update();
}

void QVFiveLevelVC::reloadTable(bool isBuy)
{
    for (int row = 0; row < rowCount(); ++row)
        configCell(isBuy, row);
}

// Fills one cell completely from the current state: colours, badge, the level the row maps to or
// placeholders, and then the change highlight. Full reloads and push redraws share it, so it must
// set each field in both the filled and the placeholder case, or a row would keep text from its
// last level.
void QVFiveLevelVC::configCell(bool isBuy, int row)
{
    QVFiveLevCell* cell = cellAt(isBuy, row);
    if (!cell)
        return;
    const int rows = rowCount();
    const bool verticalAsk = !isBuy && m_isVertical;
    cell->setDelegate(this);
    // fiveLevClickAction reads this text back as the row number to find the clicked level.
    cell->setIdentifier(QString::number(row));
    // 3. Row background; the best row is the last of the vertical ask table.
    const int bestRow = verticalAsk ? rows - 1 : 0;
    const QColor rowBg = row == bestRow ? fiveLevelSkin(isBuy ? "kTheme_level_buy1_bg" : "kTheme_level_sell1_bg")
                                        : fiveLevelSkin(isBuy ? "kTheme_level_buy_bg" : "kTheme_level_sell_bg");
    (isBuy ? m_bidTable : m_askTable)->setRowBackground(row, rowBg);
    cell->setIsBuyLev(isBuy);
    // 5. Badge.
    cell->tagField().text = QString::number(verticalAsk ? rows - row : row + 1);
    cell->tagField().textColor = qv::ThemeColor::named(isBuy ? QStringLiteral("kTheme_t_buy") : QStringLiteral("kTheme_t_sell"));
    cell->setTagBgColor(qv::ThemeColor::named(isBuy ? QStringLiteral("kTheme_Deal_buyBg") : QStringLiteral("kTheme_Deal_sellBg")));
    // 6. Highlight colours, and the hover colours of the skin shown now.
    cell->setAsBgColor(fiveLevelSkin("kTheme_rise_highlight"));
    cell->setDesBgColor(fiveLevelSkin("kTheme_fall_highlight"));
    // The default is the row's own colour, so a highlight that ends blends into the row. It has to
    // be set before the push part below, which resets the fields to it.
    cell->setDefBgColor(rowBg);
    cell->setBuyHoverBgColor(fiveLevelSkin("kTheme_levelHoverBg_buy"));
    cell->setSellHoverBgColor(fiveLevelSkin("kTheme_levelHoverBg_sell"));
    // 8. Which level the row shows.
    const QList<HqLevelDataVO>& side = m_book.side(isBuy).levels;
    int index = -1;
    // The vertical ask table runs upwards to the worst price. With five rows, row 4 gives 5 - 1 -
    // 4 = 0, the best ask next to the bids, and row 0 gives index 4. In the one-level form only
    // that last row has a level; -1 means placeholders.
    if (verticalAsk) {
        if (isOneLevelForm())
            index = row == rows - 1 ? 0 : -1;
        else
            index = rows - 1 - row;
    } else {
        // Best level on top: row n shows index n, except that the one-level form keeps only row 0.
        index = (m_showLevType == FiveLevRules::kOneLevel && row != 0) ? -1 : row;
    }
    const qv::ThemeColor mainText = qv::ThemeColor::named(QStringLiteral("kTheme_t_main"));
    cell->countField().textColor = mainText;
    cell->volumeField().textColor = mainText;
    cell->volumeField().alignment = (isBuy || m_isVertical ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
    // A side may hold fewer levels than there are rows; with three levels, rows mapped to index 3
    // and above get placeholders.
    if (index >= 0 && index < side.size()) {
        const HqLevelDataVO& level = side[index];
        const QVStockItem& s = m_feed.stockItem();
        const QString price = text(level.price());
        // Stands in for an empty price, with three decimals in market 0, two in market 1 and four
        // elsewhere.
        const QString defaultPrice = m_marketType == 0 ? QStringLiteral("0.000")
            : m_marketType == 1                        ? QStringLiteral("0.00")
                                                       : QStringLiteral("0.0000");
        cell->priceField().text = price.isEmpty() ? defaultPrice
                                                  : KLineCommon::floatPriceToString(FiveLevRules::priceValue(price),
                                                                                    m_marketType, s.stockType(),
                                                                                    s.securityCode());
        const QString quantity = convertUnitNumberToString(text(level.aggregatequantity()));
        // In market 0 the count field carries the quantity and the volume field the number of
        // orders, so 12 orders read "(12)". Elsewhere the count field is hidden and the volume
        // field carries the quantity.
        if (m_marketType == 0) {
            cell->countField().hidden = false;
            cell->countField().text = quantity;
            cell->volumeField().text = QStringLiteral("(%1)").arg(text(level.numberoforders()));
        } else {
            cell->countField().hidden = true;
            cell->countField().text = quantity;
            cell->volumeField().text = quantity;
        }
        // A warrant on its listing day gets one fixed colour; other prices are coloured against
        // the previous close.
        cell->priceField().textColor = m_isHKWarrantTodayListing
            ? qv::ThemeColor::named(QStringLiteral("kTheme_main_stop"))
            : qv::ThemeColor::named(KLineCommon::colorNameWithPrice(FiveLevRules::priceValue(price),
                                                                    FiveLevRules::priceValue(m_yClosePrice)));
    } else {
        // 10. Placeholders.
        cell->countField().hidden = m_marketType != 0;
        cell->countField().text = m_marketType == 0 ? kFiveLevelPlaceholder : QString();
        cell->volumeField().text = kFiveLevelPlaceholder;
        cell->priceField().text = kFiveLevelPlaceholder;
        cell->priceField().textColor = mainText;
    }
    // 11. The change highlight of a push redraw.
    if (m_isPush) {
        // Clears what an earlier push left, so a field that did not change this time does not stay
        // lit. Under the pointer these calls do nothing.
        cell->setQuantityUpDown(0);
        cell->setNumberUpDown(0);
        if (index >= 0 && index < side.size()) {
            const HqLevelDataVO& current = side[index];
            // The base is the level stored for comparison, not the list entry, which the merge has
            // already overwritten. Storing the current level at the end makes it the base for the
            // next push redraw.
            const qv::FiveLevelBook::Change change =
                qv::FiveLevelBook::change(m_book.comparedLevel(isBuy, index), current, m_marketType);
            if (change.numberDirection != 0)
                cell->setNumberUpDown(change.numberDirection);
            // In market 2 a quantity change is highlighted only in the best row.
            if (change.quantityDirection != 0 && (m_marketType != 2 || row == bestRow)) {
                if (m_marketType == 2)
                    cell->setQuantityBgColor(change.quantityDirection < 0 ? fiveLevelSkin("kTheme_rise_highlight")
                                                                          : fiveLevelSkin("kTheme_fall_highlight"));
                cell->setQuantityUpDown(change.quantityDirection);
                cell->changeBgLater();
            }
            m_book.setComparedLevel(isBuy, index, current);
        }
    }
    cell->update();
}

QString QVFiveLevelVC::convertUnitNumberToString(const QString& quantity)
{
    return FiveLevRules::quantityText(quantity);
}

void QVFiveLevelVC::updateProgressWithBuyCount(qint64 buyCount, qint64 sellCount)
{
    // With nothing on either side there is no ratio to split, so only the texts change and the
    // bars keep their widths. One side at zero still goes through the split.
    if (buyCount <= 0 && sellCount <= 0) {
        m_bidPercentTxt->setText(QStringLiteral("0.00%"));
        m_askPercentTxt->setText(QStringLiteral("0.00%"));
        return;
    }
    const qv::FiveLevBarSplit split = qv::FiveLevBarSplit::split(buyCount, sellCount, width());
    m_bidPercentWidth = split.buyWidth;
    m_bidPercentTxt->setText(split.buyText);
    m_askPercentTxt->setText(split.sellText);
    layoutViews();
}

void QVFiveLevelVC::fiveLevClickAction(QVFiveLevCell* cell, bool isBuyLev, bool isClickprice)
{
    const QVStockItem& stock = m_feed.stockItem();
    const int type = int(stock.stockType());
    // Clicks count in markets 0 and 2 and for futures that can be traded; elsewhere they end here.
    if (!(m_marketType == 0 || m_marketType == 2 || CommonTools::isFuturesSupportedTrade(type)) || !cell)
        return;
    const int row = cell->identifier().toInt();
    // The row is mapped with the current layout and checked again, because the list may have
    // changed since the cell was filled.
    const int index = qv::FiveLevelBook::indexOfRow(row, isBuyLev, layout());
    const QList<HqLevelDataVO>& side = m_book.side(isBuyLev).levels;
    if (index < 0 || index >= side.size())
        return;
    const HqLevelDataVO& level = side[index];
    const qv::FiveLevFillData fill =
        qv::FiveLevFillData::make(stock, text(level.price()), text(level.aggregatequantity()), isBuyLev, isClickprice);
    // Emitted before the routing, so listeners hear of the click whichever way the routing takes
    // it.
    emit levelClicked(fill);
    qv::routeLevelClick(this, m_fiveLevDelegate.get(), m_isDealPage, m_feed.hasStock(), stock, fill);
}

void QVFiveLevelVC::layoutViews()
{
    const int w = width();
    const int h = rowCount() * FiveLevTableView::kRowHeight;
    const int x = w - 8;
    int bx = x;
    for (HoverButton* b : {m_btnLev10, m_btnLev5, m_btnLev1}) {
        // isHidden looks at the button's own flag. isVisible would be false for all of them while
        // the window is not shown, and a layout done then would skip them.
        if (b->isHidden())
            continue;
        // Buttons are placed from the right edge, 22 wide with a gap of 2, and hidden ones leave
        // no hole. At width 300 three buttons start at 268, 244 and 220, and the vertical title
        // gets 220 - 8 = 212.
        bx -= 24;
        b->setGeometry(bx, 4, 22, 16);
    }
    if (m_isVertical) {
        m_titleStrip->setGeometry(0, 0, w, 24);
        m_verTitle->setGeometry(8, 0, std::max(0, bx - 8), 24);
        m_askTable->setGeometry(0, 24, w, h);
        m_bidTable->setGeometry(0, 24 + h, w, h);
        setMinimumHeight(24 + 2 * h);
        return;
    }
    // The strip holds 24 points of titles and then the bars, from 26 to 42. Hidden, it takes no
    // height and the tables start at the top.
    const int t = m_hiddenTitChart ? 0 : 44;
    m_titleStrip->setVisible(t > 0);
    m_titleStrip->setGeometry(0, 0, w, t);
    m_bidTitle->setGeometry(8, 0, w / 2 - 8, 24);
    m_askTitle->setGeometry(w / 2 + 8, 0, std::max(0, bx - w / 2 - 8), 24);
    // The width is -1 until the first counts arrive, and the bars then split in the middle.
    const int barW = m_bidPercentWidth < 0 ? w / 2 : int(std::lround(m_bidPercentWidth));
    m_bidPercentView->setGeometry(0, 26, barW, 16);
    m_askPercentView->setGeometry(barW, 26, std::max(1, w - barW), 16);
    m_bidPercentTxt->setGeometry(4, 26, w / 2, 16);
    m_askPercentTxt->setGeometry(w / 2, 26, w / 2 - 4, 16);
    m_bidPercentTxt->raise();
    m_askPercentTxt->raise();
    m_bidTable->setGeometry(0, t, w / 2, h);
    m_askTable->setGeometry(w / 2 + 1, t, w - w / 2 - 1, h);
    setMinimumHeight(t + h);
}

void QVFiveLevelVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutViews();
}

void QVFiveLevelVC::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), fiveLevelSkin("kTheme_kmain_bg"));
    if (!m_isVertical) {
        const int t = m_hiddenTitChart ? 0 : 44;
        p.fillRect(QRect(width() / 2, t, 1, rowCount() * FiveLevTableView::kRowHeight), fiveLevelSkin("kTheme_l_main"));
    } else {
        p.fillRect(QRect(0, 23, width(), 1), fiveLevelSkin("kTheme_f_main"));
    }
}

void QVFiveLevelVC::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    lev2SwitchAction();
    // The subscription ended while the view was hidden, so a filled book may be out of date.
    // lev2SwitchAction asks only for an empty side, hence the request here.
    if (m_feed.supportAutoRefresh())
        reqTenLevelBasicsInfo();
    observe(true);
    followSharedMoment(true);
    reloadUI();
}

void QVFiveLevelVC::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // A hidden view takes no pushes; showEvent brings back the data, the observers and the shared
    // tick.
    m_feed.unSubscribeTradeLvlData();
    observe(false);
    followSharedMoment(false);
}

void QVFiveLevelVC::observe(bool on)
{
    // Makes repeated calls harmless: a second show does not register the observers twice, and the
    // destructor may follow a hide.
    if (on == m_observing)
        return;
    m_observing = on;
    QVNotificationCenter& center = QVNotificationCenter::defaultCenter();
    QVSocketNotifyCenter& sockets = QVSocketNotifyCenter::defaultCenter();
    if (!on) {
        sockets.removeObserver(this, QString::fromLatin1(KSMarketOpenTypeNotification));
        center.removeObserver(this, QVMarketPermission::kHqPermissionSwitchNotification);
        return;
    }
    sockets.addObserver(this, [this](const QVNotification& n) {
        const int openType = QVSocketNotifyCenter::objectOf(n).toInt();
        // The Hong Kong opening may have moved a grey-market code onto the exchange.
        if (openType == 1 && m_feed.stockItem().marketType() == 0)
            m_feed.takeGreyMarketFlag();
        const QVStockItem& s = m_feed.stockItem();
        if (!m_feed.hasStock())
            return;
        if (CommonTools::shouldReloadDataWithMarketTypeStockTypeOpenType(int(s.marketType()), int(s.stockType()), openType))
            reqTenLevelBasicsInfo();
    }, QString::fromLatin1(KSMarketOpenTypeNotification));
    center.addObserver(this, QVMarketPermission::kHqPermissionSwitchNotification, [this](const QVNotification& n) {
        const qint64 mask = n.userInfo.value(QVMarketPermission::kObjectKey).toLongLong();
        const QVStockItem& s = m_feed.stockItem();
        if (!CommonTools::shouldRefreshHQPermissinForMarketStockType(mask, int(s.marketType()), int(s.stockType())))
            return;
        // Bit 1 is tested first, so a mask of 3 runs only lev2SwitchAction. Bit 2 leads to the
        // check that acts on market 2 alone.
        if (mask & 1)
            lev2SwitchAction();
        else if (mask & 2)
            usStockLimitsSetAction();
    });
}
