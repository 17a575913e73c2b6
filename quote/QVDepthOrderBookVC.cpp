/*
 * Shows a depth book as a header with menus, an optional chart and two tables side by side for
 * bids and asks. USDepthBookData holds the live book, while painting uses the lists and best
 * prices that takeShown took over last, so the picture changes only at chosen moments. A reload or
 * a side refresh is drawn at once; a push merely marks its side as waiting until a BookMomentTick
 * calls redrawAtMoment. While visible, the view can join a tick shared by security code, so that
 * its members redraw together; otherwise it uses its own. Each redraw keeps one order: take the
 * lists, compute the largest quantity, repaint the tables, then update the chart and the height.
 */
#include "quote/QVDepthOrderBookVC.h"

#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "core/config/QVClientConfig.h"
#include "data/theme/QVSkinThemeManager.h"
#include "quote/QVDepthTradeDisChartVC.h"
#include "ui/common/CommonToolsUI.h"
#include "ui/controls/HoverButton.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVSkinImage.h"
#include "ui/controls/QVThemeColor.h"
#include "ui/controls/QVTipsButton.h"
#include "ui/menu/QVMenuDefaultCell.h"
#include "core/theme/QVAppFont.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

namespace {

QColor depthBookSkin(const char* name)
{
    return qv::skinColor(QString::fromLatin1(name));
}

qv::ThemeColor themed(const char* name)
{
    return qv::ThemeColor::named(QString::fromLatin1(name));
}

// One probe serves all books. While it is empty, menus open normally; once set, popMenu and
// exchangeAction call it instead of opening anything.
std::function<void(QMenu*)>& menuProbe()
{
    static std::function<void(QMenu*)> probe;
    return probe;
}

std::array<QColor, 3> bandColors(bool bid)
{
    // The colours are looked up on each call, so the next computation of the bands picks up a
    // changed skin.
    if (bid)
        return {depthBookSkin("kTheme_Orde_book_Bid1"), depthBookSkin("kTheme_Orde_book_Bid2"), depthBookSkin("kTheme_Orde_book_Bid3")};
    return {depthBookSkin("kTheme_Orde_book_Ask1"), depthBookSkin("kTheme_Orde_book_Ask2"), depthBookSkin("kTheme_Orde_book_Ask3")};
}

const char* const kCheckImage = "QVTrade_pop_nol";

} // namespace

// ---------------------------------------------------------------- services

QVDepthBookServices& QVDepthBookServices::current()
{
    static QVDepthBookServices s;
    return s;
}

void QVDepthBookServices::resetForTesting()
{
    current() = QVDepthBookServices{};
}

// ---------------------------------------------------------------- column header

QVDepthOrderTableHeader::QVDepthOrderTableHeader(const QString& type, const QString& price, const QString& count,
                                                 QWidget* parent)
    : QVBaseView(parent)
{
    setBackgroundColor(themed("kTheme_kmain_bg2"));
    QFont font = QApplication::font();
    qv::setFontPixels(font, 11);
    const auto make = [&](const QString& text, Qt::Alignment align) {
        auto* l = new QVLabel(text, this);
        // A provisional size; layoutLabels sets the real one on the first resize.
        l->resize(40, 15);
        l->setFont(font);
        l->setAlignment(align | Qt::AlignVCenter);
        l->setTextColor(themed("kTheme_t_main"));
        return l;
    };
    m_type = make(type, Qt::AlignLeft);
    m_price = make(price, Qt::AlignLeft);
    m_count = make(count, Qt::AlignRight);
}

void QVDepthOrderTableHeader::resizeEvent(QResizeEvent* event)
{
    QVBaseView::resizeEvent(event);
    layoutLabels();
}

void QVDepthOrderTableHeader::layoutLabels()
{
    // Nothing here depends on anything but the size, so an unchanged size needs no new layout.
    if (size() == m_lastSize)
        return;
    m_lastSize = size();
    const int y = int((height() - 14) * 0.5);
    // These columns must agree with the text rectangles in QVDepthOrderTable::paintEvent. At a
    // width of 220 the type covers 10 to 57, the price 58 to 163 and the count 164 to 213; the
    // rows use the same starts and widths.
    m_type->setGeometry(10, y, 48, 14);
    m_count->setGeometry(width() - 56, y, 56 - 6, 14);
    m_price->setGeometry(m_type->geometry().right() + 1, y, std::max(0, m_count->x() - m_type->geometry().right() - 1), 14);
}

void QVDepthOrderTableHeader::paintContent(QPainter& painter)
{
    painter.setPen(depthBookSkin("kTheme_f_main"));
    painter.drawLine(0, height() - 1, width(), height() - 1);
}

// ---------------------------------------------------------------- level rows

QVDepthOrderTable::QVDepthOrderTable(QVDepthOrderBookVC* book, bool bidSide, QWidget* parent)
    : QWidget(parent), m_book(book), m_bid(bidSide)
{
    setObjectName(bidSide ? QStringLiteral("buyTableView") : QStringLiteral("sellTableView"));
}

int QVDepthOrderTable::numberOfRows() const
{
    // Counts the levels taken over for drawing, not the live ones, so height and painting agree.
    return int(m_book->shownSide(m_bid).size());
}

void QVDepthOrderTable::reloadData()
{
    // On the detail page the table grows with its rows and scrolls, but is never lower than its
    // parent, the scroll viewport, so its background fills the column. Elsewhere layoutSubviews
    // alone sets the height.
    if (m_book->m_isDetail) {
        const int wanted = std::max(numberOfRows() * int(qv::kDepthRowHeight), parentWidget() ? parentWidget()->height() : 0);
        if (height() != wanted)
            resize(width(), wanted);
    }
    update();
}

void QVDepthOrderTable::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    p.fillRect(rect(), depthBookSkin(m_bid ? "kTheme_level_buy_bg" : "kTheme_level_sell_bg"));
    const QList<FiveLevModel>& list = m_book->shownSide(m_bid);
    const USDepthBookData& data = m_book->m_data;
    const double best = m_book->shownBestPrice(m_bid);
    const bool bars = data.hasOption(qv::EntrustNumDistribution);
    const int rowH = int(qv::kDepthRowHeight);
    // Only rows touching the exposed area are drawn. With rows 20 high, for example, an exposed
    // band from 45 to 95 gives rows 2 to 4. An empty list makes last -1, so the loop does not run.
    const int first = std::max(0, event->rect().top() / rowH);
    const int last = std::min(int(list.size()) - 1, event->rect().bottom() / rowH);
    const int W = width();
    QFont small = font();
    qv::setFontPixels(small, 11);
    for (int i = first; i <= last; ++i) {
        const FiveLevModel& level = list[i];
        const QRect row(0, i * rowH, W, rowH);
        // The order of painting matters: level colour first, then the quantity bar and the
        // best-price marker, and the texts on top.
        if (level.bgColor.isValid())
            p.fillRect(row, level.bgColor);
        const qv::DepthOrderRowText r = qv::depthOrderRow(level, m_bid, best, m_book->m_maxQuantity, bars, data.yClose());
        // The bar hangs on the right edge and grows to the left, under the quantity and, when long
        // enough, under the price.
        if (r.barWidth > 0)
            p.fillRect(QRectF(W - r.barWidth, row.top() + 2, r.barWidth, rowH - 4),
                       depthBookSkin(m_bid ? "kTheme_Bid_Amount_Bars" : "kTheme_Ask_Amount_Bars"));
        // Three points wide at the left edge, clear of the participant text that starts at 10.
        if (r.bestMarker)
            p.fillRect(QRect(0, row.top() + 3, 3, rowH - 6), depthBookSkin(m_bid ? "kTheme_Deal_buyBg" : "kTheme_Deal_sellBg"));
        p.setFont(small);
        p.setPen(depthBookSkin("kTheme_t_main"));
        p.drawText(QRect(10, row.top(), 48, rowH), Qt::AlignLeft | Qt::AlignVCenter, r.participant);
        // The size comes with each row, so the price gets its own font and the small one is set
        // again for the quantity.
        QFont priceFont = font();
        qv::setFontPixels(priceFont, r.priceFontSize);
        p.setFont(priceFont);
        p.setPen(depthBookSkin(r.trend > 0 ? "kTheme_main_rise" : r.trend < 0 ? "kTheme_main_fall" : "kTheme_main_stop"));
        p.drawText(QRect(58, row.top(), std::max(0, W - 56 - 58), rowH), Qt::AlignLeft | Qt::AlignVCenter, r.price);
        p.setFont(small);
        p.setPen(depthBookSkin("kTheme_t_secondary"));
        p.drawText(QRect(W - 56, row.top(), 50, rowH), Qt::AlignRight | Qt::AlignVCenter, r.quantity);
    }
}

// ---------------------------------------------------------------- the screen

QVDepthOrderBookVC::QVDepthOrderBookVC(bool isDetailPage, QWidget* parent)
    : QVBaseView(parent), m_isDetail(isDetailPage), m_data(this)
{
    setObjectName(QStringLiteral("QVDepthOrderBookVC"));
    setBackgroundColor(themed("kTheme_kmain_bg"));
    buildHeader();
    buildTables();
    // Both sides may have changed, for instance with another security, so everything is taken over
    // and drawn now instead of at the next tick. The waiting flags are left alone; a tick still
    // due just draws the then current state again.
    m_data.onReload = [this] {
        takeShown(true);
        takeShown(false);
        screenCurrentShowDataMaxValue();
        updateExchangeTitle();
        updateLevelTitle();
        reloadBoth();
        updateNoDataState();
        updateChart();
    };
    // Redraws one side at once, but the largest quantity is still computed over both.
    m_data.onSideRefresh = [this](bool bid) {
        takeShown(bid);
        screenCurrentShowDataMaxValue();
        reloadSide(bid);
        updateNoDataState();
        updateChart();
    };
    // A push draws nothing here. It marks the side and reports it to the tick with the push's
    // moment; drawing follows in redrawAtMoment.
    m_data.onSideChanged = [this](bool bid, const QString& moment) {
        (bid ? m_bidWaiting : m_askWaiting) = true;
        if (m_moment)
            m_moment->sidePushed(m_momentMember, bid, moment);
    };
    m_data.onBestPriceChanged = [this](bool bid) {
        // Beside the order book the marker follows the level 1 drawn at the shared tick; alone,
        // the levels drawn are marked again at once.
        if (m_moment && m_moment->memberCount() > 1) {
            (bid ? m_bidWaiting : m_askWaiting) = true;
            m_moment->changed(m_momentMember);
            return;
        }
        (bid ? m_shownBestBuy : m_shownBestSell) = bid ? m_data.bestBuyPrice() : m_data.bestSellPrice();
        reloadSide(bid);
    };
    // Must exist before the next line, because joining with null falls back to this tick.
    m_ownMoment = new BookMomentTick(this);
    joinBookMoment(nullptr);
    m_data.arrExchange();
    updateExchangeTitle();
    updateLevelTitle();
    updateNoDataState();
    // Comes last because it lays out the widgets made by buildHeader and buildTables and works out
    // the first height.
    updateLvlAndConfig();
}

QVDepthOrderBookVC::~QVDepthOrderBookVC()
{
    // A shared tick can live on with other members, so this view has to leave it before it goes
    // away. m_data is destroyed after this body, and with its callbacks cleared it can no longer
    // reach into the view.
    leaveBookMoment();
    m_data.onReload = nullptr;
    m_data.onSideRefresh = nullptr;
    m_data.onSideChanged = nullptr;
    m_data.onBestPriceChanged = nullptr;
}

void QVDepthOrderBookVC::buildHeader()
{
    m_header = new QVBaseView(this);
    m_header->setObjectName(QStringLiteral("headerBgView"));
    m_header->setBackgroundColor(themed("kTheme_kmain_bg2"));
    m_lblTitle = new QVLabel(QVLocalizedString("深度摆盘"), m_header);
    QFont titleFont = QApplication::font();
    qv::setFontPixels(titleFont, 12);
    m_lblTitle->setFont(titleFont);
    m_lblTitle->setTextColor(themed("kTheme_t_main"));
    m_lblTitle->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_help = new QVTipsButton(QRect(65, 6, 20, 20), QStringLiteral("QVStock_help"), QString(), QSizeF(20, 20), m_header);
    m_help->setHiddenPopWindow(true);
    m_help->setClickBlock([this](QVTipsButton*) { helpAction(); });

    const auto button = [this](const char* image, const char* name) {
        auto* b = new HoverButton(QRect(0, 0, 16, 16), m_header);
        b->setObjectName(QString::fromLatin1(name));
        b->setFlat(true);
        b->setImage(qv::skinImage(QString::fromLatin1(image)));
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    m_btnExchange = button("QVStock_exchange", "btnExchange");
    m_btnConfig = button("QVStock_Panel_setter", "btnConfig");
    m_btnLevl = button("QVStock_lev_bg", "btnLevl");
    m_btnDetail = button("QVStock_more", "btnDetail");
    m_btnDetail->hide();
    // The buttons are placed from the right edge inwards, beginning at this distance.
    m_levlTrailing = 8;
    QFont small = QApplication::font();
    qv::setFontPixels(small, 11);
    m_btnExchange->setFont(small);
    m_btnLevl->setFont(small);
    m_btnExchange->setStyleSheet(QStringLiteral("QPushButton{border:none;color:%1;text-align:right;}")
                                     .arg(depthBookSkin("kTheme_t_main").name()));
    // The level count is written in white on the level image.
    m_btnLevl->setImage(QPixmap());
    // A border image is stretched over the whole button behind the text, whereas an icon would
    // take up space beside the number.
    m_btnLevl->setStyleSheet(QStringLiteral("QPushButton{border:none;color:white;border-image:url(%1);}")
                                 .arg(QVSkinThemeManager::shareSkinManager().imageStringForName(
                                     QStringLiteral("QVStock_lev_bg"))));
    m_btnConfig->setStyleSheet(QStringLiteral("QPushButton{border:none;}"));
    m_btnDetail->setStyleSheet(QStringLiteral("QPushButton{border:none;}"));
    connect(m_btnExchange, &QPushButton::clicked, this, [this] { exchangeAction(); });
    connect(m_btnConfig, &QPushButton::clicked, this, [this] { configAction(); });
    connect(m_btnLevl, &QPushButton::clicked, this, [this] { clickLevlAction(); });
    connect(m_btnDetail, &QPushButton::clicked, this, [this] { detailAction(); });
}

void QVDepthOrderBookVC::buildTables()
{
    m_chartBg = new QWidget(this);
    m_chartBg->setObjectName(QStringLiteral("depthTradeDisChartBgView"));
    // A child of the background widget, so hiding that hides the chart too.
    m_chart = new QVDepthTradeDisChartVC(m_chartBg);
    m_chartBg->hide();

    m_midSepLine = new QVBaseView(this);
    static_cast<QVBaseView*>(m_midSepLine)->setBackgroundColor(themed("kTheme_f_main"));

    // The pointers are passed by reference so that one lambda fills the members of either side.
    const auto side = [this](bool bid, QVDepthOrderTableHeader*& header, QScrollArea*& scroll, QVDepthOrderTable*& table) {
        header = new QVDepthOrderTableHeader(QStringLiteral("MPID"), QVLocalizedString(bid ? "买盘" : "卖盘"),
                                             QVLocalizedString("数量"), this);
        header->resize(220, 20);
        scroll = new QScrollArea(this);
        scroll->setObjectName(bid ? QStringLiteral("buyScrollView") : QStringLiteral("sellScrollView"));
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Only the detail page scrolls. Elsewhere the view asks its host for the height it needs
        // through lvlChangedBlock, so the bar is hidden and disabled.
        scroll->setVerticalScrollBarPolicy(m_isDetail ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        if (!m_isDetail)
            scroll->verticalScrollBar()->setEnabled(false);
        table = new QVDepthOrderTable(this, bid);
        // The scroll area takes ownership and makes its viewport the table's parent, which is the
        // parent reloadData measures against.
        scroll->setWidget(table);
        // The scroll area must not resize the table, because layoutSubviews and reloadData compute
        // its size.
        scroll->setWidgetResizable(false);
    };
    side(true, m_buyHeader, m_buyScroll, m_buyTable);
    side(false, m_sellHeader, m_sellScroll, m_sellTable);

    m_lblNoData = new QVLabel(QVLocalizedString("暂无数据"), this);
    m_lblNoData->setTextColor(themed("kTheme_t_gray"));
    m_lblNoData->setAlignment(Qt::AlignCenter);
}

void QVDepthOrderBookVC::resizeEvent(QResizeEvent* event)
{
    QVBaseView::resizeEvent(event);
    // Layout goes first, since reloadData on the detail page reads the viewport's new height.
    layoutSubviews();
    reloadBoth();
}

void QVDepthOrderBookVC::showEvent(QShowEvent* event)
{
    QVBaseView::showEvent(event);
    // The tick is joined before data is requested, so the first pushes already wait for the shared
    // moment.
    followSharedMoment(true);
    m_data.requestUSDepthOrderBookData();
}

void QVDepthOrderBookVC::hideEvent(QHideEvent* event)
{
    QVBaseView::hideEvent(event);
    // Pushes are subscribed for only while the view is visible; showEvent asks for them again.
    m_data.unSubscribeTradeLvlData();
    followSharedMoment(false);
}

void QVDepthOrderBookVC::layoutSubviews()
{
    const int W = width(), H = height();
    const int headerH = int(kHeaderHeight);
    m_header->setGeometry(0, 0, W, headerH);
    const int titleW = m_lblTitle->fontMetrics().horizontalAdvance(m_lblTitle->text()) + 4;
    m_lblTitle->setGeometry(8, 0, titleW, headerH);
    m_help->setGeometry(m_lblTitle->geometry().right() + 3, (headerH - 20) / 2, 20, 20);
    // At a width of 400 with a trailing distance of 8, the level button covers 366 to 392, the
    // settings button 342 to 358 and the exchange button 290 to 334, with gaps of 8 between them.
    int x = W - int(m_levlTrailing);
    m_btnLevl->setGeometry(x - 26, 2, 26, 16);
    x -= 26 + 8;
    m_btnConfig->setGeometry(x - 16, 2, 16, 16);
    x -= 16 + 8;
    m_btnExchange->setGeometry(x - 44, 2, 44, 16);

    // Without the chart m_top is -1, so the column headers start one point above the header's
    // lower edge. With it, m_top moves the tables down to make room.
    const int top = int(m_top);
    m_chartBg->setGeometry(0, headerH, W, int(qv::kDepthChartTop));
    m_chart->setGeometry(m_chartBg->rect());
    const int y0 = headerH + top;
    // The separator owns the column at half, and the ask side starts one further. A width of 401
    // gives 200 + 1 + 200; a width of 400 leaves the ask side 199.
    const int half = W / 2;
    m_buyHeader->setGeometry(0, y0, half, 20);
    m_sellHeader->setGeometry(half + 1, y0, W - half - 1, 20);
    const int tableH = std::max(0, H - y0 - 20);
    m_buyScroll->setGeometry(0, y0 + 20, half, tableH);
    m_sellScroll->setGeometry(half + 1, y0 + 20, W - half - 1, tableH);
    m_midSepLine->setGeometry(half, y0, 1, H - y0);
    // Each table's column takes the bid table's width.
    for (QVDepthOrderTable* t : {m_buyTable, m_sellTable}) {
        // The same minimum as in reloadData: as high as the rows need, but at least as high as the
        // visible area.
        const int h = m_isDetail ? std::max(t->numberOfRows() * int(qv::kDepthRowHeight), tableH) : tableH;
        t->resize(half, h);
    }
    m_lblNoData->setGeometry(0, y0 + 20, W, std::min(tableH, 60));
    // The label overlaps both scroll areas and would be covered without this.
    m_lblNoData->raise();
}

void QVDepthOrderBookVC::screenCurrentShowDataMaxValue()
{
    const bool bands = m_data.hasOption(qv::LevlColorDivisive);
    // Starts from zero so that the maximum can fall again when large orders leave the book. Both
    // sides feed one value, which gives bid and ask bars a common scale. It has to be computed
    // again after either list is taken over and before the rows are painted.
    m_maxQuantity = 0;
    m_maxQuantity = std::max(m_maxQuantity, qv::screenDepthQuantity(m_shownBuy, m_data.intLevl(), bands, bandColors(true)));
    m_maxQuantity = std::max(m_maxQuantity, qv::screenDepthQuantity(m_shownSell, m_data.intLevl(), bands, bandColors(false)));
}

void QVDepthOrderBookVC::updateLvlAndConfig()
{
    // Judged by the lists on screen, not the live ones, so the height fits what is drawn.
    const bool rows = !m_shownBuy.isEmpty() || !m_shownSell.isEmpty();
    m_top = qv::depthBookTop(m_data.hasOption(qv::TradeDistriChart), rows);
    m_chartBg->setVisible(m_top != -1);
    m_height = qv::depthBookHeight(m_data.intLevl(), m_top);
    layoutSubviews();
    // Called on each update, even when the height has not changed, so the listener must put up
    // with repeats. A resize done in response comes back through resizeEvent, which only lays out
    // and repaints and does not return here.
    if (lvlChangedBlock)
        lvlChangedBlock(m_height);
}

void QVDepthOrderBookVC::updateNoDataState()
{
    m_lblNoData->setVisible(m_shownBuy.isEmpty() && m_shownSell.isEmpty());
}

void QVDepthOrderBookVC::updateExchangeTitle()
{
    const auto n = m_data.selectedExchangeTypes().size();
    // The button shows the number of selected exchanges in brackets, such as "(3)".
    m_btnExchange->setText(QStringLiteral("(%1)").arg(n));
}

void QVDepthOrderBookVC::updateLevelTitle()
{
    m_btnLevl->setText(QString::number(m_data.intLevl()));
}

void QVDepthOrderBookVC::reloadBoth()
{
    m_buyTable->reloadData();
    m_sellTable->reloadData();
}

// Takes a side's levels and its best price together, so the best-price marker belongs to the same
// state of the book as the rows.
void QVDepthOrderBookVC::takeShown(bool bidSide)
{
    (bidSide ? m_shownBuy : m_shownSell) = m_data.buyOrSell(bidSide);
    (bidSide ? m_shownBestBuy : m_shownBestSell) = bidSide ? m_data.bestBuyPrice() : m_data.bestSellPrice();
}

void QVDepthOrderBookVC::joinBookMoment(BookMomentTick* tick)
{
    BookMomentTick* const wanted = tick ? tick : m_ownMoment;
    // Comparing the tick is not enough: the membership itself must still exist, otherwise the view
    // would never be called. When both hold, returning keeps its place in the tick.
    if (wanted == m_moment && wanted->hasMember(m_momentMember))
        return;
    // Read before leaving the old tick. One waiting side makes both wait at the new tick, which
    // costs at most one extra repaint.
    const bool waiting = m_bidWaiting || m_askWaiting;
    leaveBookMoment();
    m_moment = wanted;
    // The interval is handed over as a function, so the tick can ask for the current value instead
    // of keeping an old one.
    m_momentMember = wanted->join([] { return USDepthBookData::refreshInterval(); }, [this] { redrawAtMoment(); });
    // What waited for the former tick waits for this one.
    m_bidWaiting = m_askWaiting = waiting;
    if (waiting)
        wanted->changed(m_momentMember);
}

void QVDepthOrderBookVC::refreshWithStock(const QVStockItem* stock, bool forceReload)
{
    // The data must know the new security first, because followSharedMoment reads the code from
    // it. A hidden view skips that step and catches up in showEvent.
    m_data.refreshWithStock(stock, forceReload);
    if (isVisible())
        followSharedMoment(true);
}

void QVDepthOrderBookVC::followSharedMoment(bool shown)
{
    const QString code = shown ? m_data.stockItem().securityCode() : QString();
    if (code.isEmpty()) {
        // The view leaves the shared tick before its pointer is dropped, since this may be the
        // last owner and leaving needs the tick alive.
        if (m_sharedMoment && m_moment == m_sharedMoment.get())
            joinBookMoment(nullptr);
        m_sharedMoment.reset();
        return;
    }
    // An empty result means there is nothing to switch to, and the present membership stays.
    if (std::shared_ptr<BookMomentTick> tick = BookMomentTick::sharedTickToJoin(code, m_sharedMoment, m_moment, m_momentMember)) {
        // m_sharedMoment still holds the old tick during this call, which leaves it. Only the
        // assignment below lets it go.
        joinBookMoment(tick.get());
        m_sharedMoment = std::move(tick);
    }
}

void QVDepthOrderBookVC::leaveBookMoment()
{
    if (m_moment)
        m_moment->leave(m_momentMember);
    // The data callbacks test this pointer, so null makes them skip the tick between leaving and
    // joining.
    m_moment = nullptr;
    m_momentMember = 0;
}

void QVDepthOrderBookVC::redrawAtMoment()
{
    const bool bid = m_bidWaiting, ask = m_askWaiting;
    // Cleared before drawing, so a push arriving from here on is marked for the next tick and not
    // lost.
    m_bidWaiting = m_askWaiting = false;
    // A tick without a waiting side repaints nothing.
    if (!bid && !ask)
        return;
    if (bid)
        takeShown(true);
    if (ask)
        takeShown(false);
    // Needs both lists in their final state, so it runs after the takes and before the reloads.
    screenCurrentShowDataMaxValue();
    if (bid)
        reloadSide(true);
    if (ask)
        reloadSide(false);
    updateNoDataState();
    updateChart();
}

void QVDepthOrderBookVC::reloadSide(bool bidSide)
{
    (bidSide ? m_buyTable : m_sellTable)->reloadData();
}

void QVDepthOrderBookVC::updateChart()
{
    m_chart->updateDepthTradeDisChartData(m_shownBuy, m_shownSell);
    // Rows that appear or vanish can change whether the chart gets its space, so the height is
    // worked out again after each chart update.
    updateLvlAndConfig();
}

// ---------------------------------------------------------------- menus

void QVDepthOrderBookVC::setMenuPopUpForTesting(std::function<void(QMenu*)> probe)
{
    menuProbe() = std::move(probe);
}

void QVDepthOrderBookVC::popMenu(QMenu* menu, QWidget* button)
{
    // The menus are built once and kept, so their check marks are brought up to date at each
    // opening.
    validateMenu(menu);
    if (menuProbe()) {
        menuProbe()(menu);
        return;
    }
    if (QWidget* w = window())
        w->activateWindow();
    setFocus();
    // Returns at once; the choice arrives later through the menu's triggered signal.
    menu->popup(button->mapToGlobal(QPoint(0, button->height() + 4)));
}

void QVDepthOrderBookVC::configAction()
{
    if (!m_configMenu) {
        m_configMenu = new QMenu(this);
        const std::pair<const char*, int> items[] = {
            {"价位颜色区分", qv::LevlColorDivisive}, {"委托数量分布", qv::EntrustNumDistribution},
            {"同一价位合并", qv::MergeSamePrice}, {"买卖分布图", qv::TradeDistriChart}};
        for (const auto& [title, tag] : items) {
            QAction* a = m_configMenu->addAction(QVLocalizedString(title));
            a->setData(tag);
            a->setCheckable(true);
        }
        connect(m_configMenu, &QMenu::triggered, this, [this](QAction* a) {
            // The menu flipped the check already.
            a->setChecked(!a->isChecked());
            // menuItemClick flips the check itself, so that it also works when called directly.
            // With an option off, the menu checks it, the line above unchecks it, and this call
            // checks it again and toggles the option once.
            menuItemClick(a);
        });
    }
    popMenu(m_configMenu, m_btnConfig);
}

void QVDepthOrderBookVC::clickLevlAction()
{
    if (!m_levelMenu) {
        m_levelMenu = new QMenu(this);
        for (int levels : {5, 10, 20, 40}) {
            QAction* a = m_levelMenu->addAction(QString::number(levels));
            a->setData(levels);
            a->setCheckable(true);
        }
        // The check is undone for the same reason as in configAction.
        connect(m_levelMenu, &QMenu::triggered, this, [this](QAction* a) {
            a->setChecked(!a->isChecked());
            menuItemClick(a);
        });
    }
    popMenu(m_levelMenu, m_btnLevl);
}

void QVDepthOrderBookVC::validateMenu(QMenu* menu) const
{
    for (QAction* a : menu->actions()) {
        const int tag = a->data().toInt();
        // In the level menu just the entry equal to the current level is checked; in the other
        // menu each entry stands for its own option.
        a->setChecked(menu == m_levelMenu ? tag == m_data.intLevl() : m_data.hasOption(tag));
    }
}

void QVDepthOrderBookVC::menuItemClick(QAction* item)
{
    if (!item)
        return;
    item->setChecked(!item->isChecked());
    const int tag = item->data().toInt();
    // Actions made by addAction have the menu as parent, which tells the two menus apart. The tag
    // is then a number of levels in one and an option in the other.
    if (item->parent() == m_levelMenu) {
        // The check mark plays no part in choosing a level. Picking the current one again unchecks
        // it until validateMenu runs at the next opening.
        m_data.setIntLevl(tag);
        updateLevelTitle();
        return;
    }
    // The data offers a toggle, not a setter, so it is called only when the check and the option
    // differ.
    if (item->isChecked() != m_data.hasOption(tag))
        m_data.toggleOption(tag);
}

QVMenuItemList QVDepthOrderBookVC::exchangeMenuItems() const
{
    // Empty until the exchange menu has been opened once.
    return m_exchangeMenu ? m_exchangeMenu->menuItems() : QVMenuItemList{};
}

void QVDepthOrderBookVC::exchangeAction()
{
    if (!m_exchangeMenu) {
        m_exchangeMenu = std::make_unique<QVMenuWindowCtr>(window());
        m_exchangeMenu->setIsCancelIntervalBgColor(true);
        m_exchangeMenu->setMenuDelegate(this);
        m_exchangeMenu->setTxtColor(QColor(QStringLiteral("#181818")));
        m_exchangeMenu->setBgColor(QColor(Qt::white));
        m_exchangeMenu->setHoverColor(QColor(QStringLiteral("#D9E9FC")));
    }
    QVMenuItemList items;
    const QIcon check(qv::skinImage(QString::fromLatin1(kCheckImage)));
    // The tag is the index in this list, and the delegate methods below use it to find the
    // exchange again. The items are rebuilt at each opening so that the indexes match.
    const auto& list = m_data.arrExchange();
    for (int i = 0; i < list.size(); ++i) {
        auto item = std::make_shared<QVMenuItem>(list[i].name);
        item->tag = i;
        item->image = check;
        item->itemType = QVMenuItem::DetailClick;
        item->showIcon = true;
        item->showDetailIcon = true;
        // An exchange without permission stays in the list, and its cell offers "开通" instead of a
        // check mark.
        item->enabled = list[i].permission;
        items << item;
    }
    m_exchangeMenu->setFrame(QRect(0, 0, 174, 20));
    m_exchangeMenu->setMenuItems(items);
    if (menuProbe()) {
        // This menu is not a QMenu, so the probe gets null; the entries can be read through
        // exchangeMenuItems.
        menuProbe()(nullptr);
        return;
    }
    const QPoint origin = m_btnExchange->window() ? m_btnExchange->mapToGlobal(QPoint(0, m_btnExchange->height()))
                                                  : QPoint();
    m_exchangeMenu->popUpContextMenuAtPoint(origin);
}

std::optional<bool> QVDepthOrderBookVC::popMenuShouldCloseAfterSelectingRow(QVMenuWindowCtr*, int)
{
    // Keeps the menu open, so several exchanges can be switched one after another.
    return false;
}

bool QVDepthOrderBookVC::popMenuShouldClickItem(QVMenuWindowCtr* menu, const std::shared_ptr<QVMenuItem>& item, bool)
{
    if (!item)
        return false;
    switch (qv::exchangeClick(m_data.arrExchange(), int(item->tag))) {
    case qv::ExchangeClick::Refused:
        return false;
    case qv::ExchangeClick::OnlySelected:
        // The menu closes before the modal alert. Refusing the click keeps the last selected
        // exchange, so the selection cannot be emptied from here.
        if (menu)
            menu->closeWindow();
        showAlert(QVLocalizedString("提示"), QVLocalizedString("最少选择一个"));
        return false;
    case qv::ExchangeClick::Toggle:
        break;
    }
    return true;
}

void QVDepthOrderBookVC::popMenuDidClickItem(QVMenuWindowCtr* menu, const std::shared_ptr<QVMenuItem>& item, bool)
{
    const auto& list = m_data.arrExchange();
    // The tag was set when the menu opened and is checked against the list as it is now.
    if (!item || item->tag < 0 || item->tag >= list.size())
        return;
    m_data.toggleExchange(list[int(item->tag)].code);
    updateExchangeTitle();
    // Hands the same items back so that the cells are filled again and show the new selection.
    if (menu)
        menu->reloadData(menu->menuItems());
}

bool QVDepthOrderBookVC::popMenuCellViewForItem(QVMenuWindowCtr*, QVMenuDefaultCell* cell,
                                                const std::shared_ptr<QVMenuItem>& item)
{
    const auto& list = m_data.arrExchange();
    if (!cell || !item || item->tag < 0 || item->tag >= list.size())
        return false;
    const DepthOrderExchangeModel& e = list[int(item->tag)];
    cell->setDataItem(item);
    cell->setTxtColor(Qt::black);
    cell->setBgColor(Qt::white);
    cell->setCellTag(item->tag);
    cell->setTitleLeadingWidth(24);
    cell->setHighLightTxtColor(Qt::white);
    cell->setHighLightBgColor(QApplication::palette().color(QPalette::Highlight));
    // Both branches set the image, the enabled state and the button, so a cell filled earlier for
    // another exchange carries nothing over.
    if (e.permission) {
        cell->setImg(item->image);
        cell->setEnable(true);
        if (cell->btnSubTitle())
            cell->btnSubTitle()->hide();
        cell->setShowDetailIcon(false);
    } else {
        cell->setImg(QIcon());
        cell->setEnable(false);
        cell->setShowDetailIcon(true);
        if (QPushButton* b = cell->btnSubTitle()) {
            b->setText(QVLocalizedString("开通"));
            b->setStyleSheet(QStringLiteral("QPushButton{border:none;color:%1;}")
                                 .arg(QApplication::palette().color(QPalette::Highlight).name()));
            b->show();
        }
        // Captures nothing, so the cell may keep the block longer than this view exists.
        cell->setBtnSubBlock([](qint64) {
            if (QVDepthBookServices::current().showGoBuyHqPermissionWin)
                QVDepthBookServices::current().showGoBuyHqPermissionWin();
            else
                CommonToolsUI::showGoBuyHqPermissionWin();
        });
    }
    // Follows the exchange's current selection, not the item, whose showIcon is true from the
    // start.
    cell->setShowIcon(e.selected);
    return true;
}

std::optional<double> QVDepthOrderBookVC::popMenuHeightForItem(QVMenuWindowCtr*, const std::shared_ptr<QVMenuItem>&)
{
    return 20.0;
}

// ---------------------------------------------------------------- other actions

void QVDepthOrderBookVC::helpAction()
{
    const auto item = QVClientConfig::shareClientConfig().urls().positionItem(QStringLiteral("138"));
    // Without a configured address the click does nothing.
    if (!item || item->currentRedirectUrl().isEmpty())
        return;
    if (QVDepthBookServices::current().openInBrowser)
        QVDepthBookServices::current().openInBrowser(item->currentRedirectUrl());
    else
        CommonToolsUI::openUrlOnSafari(item->currentRedirectUrl());
}

void QVDepthOrderBookVC::detailAction()
{
    // Unlike the help link and the alert, this has no fallback: with the hook unset, nothing
    // opens.
    if (QVDepthBookServices::current().showDepthOrderBookWin)
        QVDepthBookServices::current().showDepthOrderBookWin(m_data.stockItem());
}

void QVDepthOrderBookVC::showAlert(const QString& title, const QString& text)
{
    if (QVDepthBookServices::current().alert) {
        QVDepthBookServices::current().alert(title, text);
        return;
    }
    auto alert = CommonToolsUI::alertWithMessage(title, text);
    alert->addButton(QVLocalizedString("确定"), QMessageBox::AcceptRole);
    // Blocks until the user answers, so callers such as popMenuShouldClickItem continue only
    // afterwards.
    alert->exec();
}
