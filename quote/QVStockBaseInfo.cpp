/*
 * Shows a security's quote fields in a scrolling table three cells wide and keeps them current. A
 * refresh picks the security, takes its shared snapshot and sends the quote request; answers and
 * pushes are then parsed into that snapshot. Redraws turn the snapshot into entries and the
 * entries into cells, with pushes throttled by a delay model. The ratio field is replaced by one
 * computed from the order book shown nearby, when there is one. Showing and hiding the table
 * starts and drops the push subscription, so the stored ordered item must match what the socket
 * manager was last asked for.
 */
#include "quote/QVStockBaseInfo.h"

#include "models/chart/ChartVIewDataRequestHandel.h"
#include "models/chart/KLineCommon.h"
#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "core/common/CommonTools.h"
#include "data/push/QVPushServices.h"
#include "data/security/QVStockModel.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/basic_data.pb.h"
#include "proto/envelope.pb.h"
#include "proto/push.pb.h"
#include "quote/QVStockInfoCell.h"
#include "ui/controls/HoverButton.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVScrollView.h"
#include "ui/controls/QVSkinImage.h"
#include "core/theme/QVAppFont.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QLoggingCategory>

#include <cmath>

Q_LOGGING_CATEGORY(lcStockBaseInfo, "qv.quote.basequote")

namespace {

QString answerName(int type)
{
    return QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, type);
}

QString baseInfoPushName(int type)
{
    return QVSocketNotifyCenter::nameWithType(KSocketHqPbPushNotifyNamPrefix, type);
}

constexpr int kBaseInfoStatisticsNotify = 0;
constexpr int kBaseInfoPreIpoStatisticsNotify = 20;

QString marketOpenName()
{
    return QString::fromLatin1(KSMarketOpenTypeNotification);
}

// Requests and field lists need both parts, so a security lacking its code or its data type counts
// as no security at all.
bool baseInfoEffective(const QVStockItem& item)
{
    return !item.securityCode().isEmpty() && !item.dataType().isEmpty();
}

} // namespace

QVStockBaseInfo::QVStockBaseInfo(QWidget* parent) : QWidget(parent)
{
    // With a date this far back the elapsed time exceeds the throttle interval, so a push arriving
    // before the first answer is drawn at once instead of being delayed.
    m_delayModel.setDate(DelayTimeModel::distantPast());
    QVNotificationCenter::defaultCenter().addObserver(
        this, qv::kShownBookLevelsChangedNotification, [this](const QVNotification& n) {
            // The notification is broadcast by books of other securities too; those are dropped
            // here before the costlier search through the widget tree.
            if (!m_stockEntity || n.userInfo.value(QStringLiteral("securityCode")).toString() != m_stockItem.securityCode())
                return;
            const auto* book = dynamic_cast<const qv::ShownBookLevels*>(n.object());
            // Several books may show the same security at once. Only the one that the search finds
            // nearest to this table may change its ratio.
            if (book && book == shownBook())
                showShownBookImbalance();
        });

    m_topBgView = new QVBaseView(this);
    m_topBgView->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg")));
    m_lblTitle = new QVLabel(QVLocalizedString("行情数据"), m_topBgView);
    m_lblTitle->setTextColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_secondary")));
    QFont titleFont = font();
    qv::setFontPixels(titleFont, 12);
    m_lblTitle->setFont(titleFont);
    m_configBtn = new HoverButton(m_topBgView);
    m_configBtn->setFixedSize(16, 16);
    m_configBtn->setImage(qv::skinImage(QStringLiteral("QVStock_config")));
    // The field lists are fixed: the configuration button has nothing to open yet.
    m_configBtn->setEnabled(false);

    m_scrollView = new QVScrollView(this);
    m_scrollView->setAlwaysAutoHideScrollBar(true);
    m_scrollView->setFrameShape(QFrame::NoFrame);
    m_document = new QWidget;
    // The document lies inside the scroll view and receives the mouse presses itself; the filter
    // is how they reach the delegate.
    m_document->installEventFilter(this);
    m_scrollView->setDocumentView(m_document);

    qv::followTheme(this, [this] { m_configBtn->setImage(qv::skinImage(QStringLiteral("QVStock_config"))); });
    setAutoFillBackground(false);
}

const qv::ShownBookLevels* QVStockBaseInfo::shownBook() const
{
    const QString code = m_stockItem.securityCode();
    if (code.isEmpty())
        return nullptr;
    // A host may name another widget as the starting point; without one, or once that widget is
    // gone, the search starts from the table's own parent.
    const QWidget* anchor = m_bookAnchor ? m_bookAnchor.data() : this;
    // The nearest book around the table: its host's first, then further out.
    for (const QWidget* around = anchor->parentWidget(); around; around = around->parentWidget()) {
        const QList<QWidget*> widgets = around->findChildren<QWidget*>();
        for (QWidget* w : widgets) {
            const auto* book = dynamic_cast<const qv::ShownBookLevels*>(w);
            // Visibility is tested relative to the ancestor, not to the screen. A book on a page
            // that is itself hidden is still found, while one hidden within that page is passed
            // over.
            if (book && w->isVisibleTo(around) && book->showsSecurity(code))
                return book;
        }
    }
    return nullptr;
}

// The pending delayed redraw goes first, then the server-side topic, whose cancellation still
// needs this object for its request ID. The blanket removals come last and catch observers that
// unsubscribing leaves in place, such as those for the volume answer and the market opening.
QVStockBaseInfo::~QVStockBaseInfo()
{
    m_delayModel.cancelDelayAction();
    unSubscribeStockInfo();
    QVSocketNotifyCenter::defaultCenter().removeObserver(this);
    QVNotificationCenter::defaultCenter().removeObserver(this);
}

std::unique_ptr<QVStockBaseInfo> QVStockBaseInfo::stockBaseInfoView()
{
    return std::make_unique<QVStockBaseInfo>();
}

// A height of zero or less restores the default, so the row arithmetic in the layout keeps a
// positive height.
void QVStockBaseInfo::setRowHeight(double height)
{
    m_rowHeight = height > 0 ? height : kDefaultRowHeight;
    layoutCells();
}

void QVStockBaseInfo::setTitleVisible(bool visible)
{
    m_titleVisible = visible;
    m_topBgView->setVisible(visible);
    layoutCells();
}

// The product is rounded up so that a fractional row height doesn't cut the last row: 7 rows of
// 20.5 make 143.5 and ask for 144, plus the title bar when it is visible.
int QVStockBaseInfo::preferredHeight(qsizetype fields) const
{
    return (m_titleVisible ? kTitleHeight : 0)
        + int(std::ceil(qv::StockBaseInfoCatalogue::rowCountForFields(fields) * m_rowHeight));
}

int QVStockBaseInfo::preferredHeight() const
{
    const auto list = qv::StockBaseInfoCatalogue::propertiesWithDataType(m_stockItem, m_configType);
    // A security without a field list counts as zero fields, which leaves little more than the
    // title.
    return preferredHeight(list ? list->size() : 0);
}

bool QVStockBaseInfo::isTradingTimePrd() const
{
    // An injected test replaces the market clock completely, including the block type and
    // pre-listing flag that the normal path passes on.
    if (m_tradingTimeTest)
        return m_tradingTimeTest(m_stockItem);
    return KLineCommon::isTradingTime(m_stockItem, m_stockEntity ? m_stockEntity->aBlockType() : 0, m_isPreIpo);
}

// Switches the table to a security or refreshes the one it has. A change of code renews the
// snapshot and forgets the earlier answer; a manual refresh of the same code keeps the snapshot
// but asks again; an automatic one does as little as it can.
void QVStockBaseInfo::refreshWithStock(const QVStockItem& stock, bool isAutoRefresh)
{
    const QVStockItem item = QVStockItem::itemWithCode(stock.securityCode(), stock.name(), stock.dataType());
    if (!baseInfoEffective(item)) {
        // Nothing to show: no request goes out for an empty code or data type.
        unSubscribeStockInfo();
        // The host is still told, with a null snapshot, so it can clear whatever it derived from
        // the previous security.
        m_stockItem = item;
        m_stockEntity.reset();
        m_reqBaseDataSuccess = false;
        updateStockInfo(false, false);
        return;
    }
    const auto services = qv::PushServices::current();
    const bool sameCode = item.securityCode() == m_stockItem.securityCode();
    // A light refresh leaves the scroll position, the drawn rows and the pre-listing flag as they
    // are, since it repeats on a timer while the user may be reading.
    const bool light = sameCode && isAutoRefresh;
    if (!sameCode) {
        // The snapshot comes from the push services and is shared with other screens, so what is
        // parsed into it here shows there too. The pending redraw belongs to the old security and
        // is cancelled with it.
        m_stockEntity = services->stockModel(item.securityCode(), item.dataType());
        m_reqBaseDataSuccess = false;
        m_delayModel.cancelDelayAction();
    }
    if (!light) {
        m_isPreIpo = services->isGreyMarketStock(item.securityCode());
        if (m_stockEntity)
            m_stockEntity->setIsPreIpo(m_isPreIpo);
    }
    m_stockItem = item;
    // The item was just replaced by a freshly built one, so the flag has to be set again even when
    // a light refresh didn't look it up.
    m_stockItem.setIsPreIpo(m_isPreIpo);

    if (services->supportAutoRefresh(m_stockItem)) {
        // While the topic is held and a quote has arrived, pushes keep the fields current and no
        // new request is needed. If either is absent, the next automatic refresh tries again,
        // which also covers a request that got no answer.
        if (!(light && isSubscribed() && m_reqBaseDataSuccess)) {
            // A new code cancels the previous security's topic before subscribing its own.
            unSubscribeStockInfo();
            reqBaseStockInfo(m_stockItem.securityCode(), m_stockItem.dataType());
        }
        // The volumes and the ratio are polled on each such refresh, but just during trading
        // hours.
        if (isTradingTimePrd())
            reqBuyBuySellVolAndEntrustRatio();
    } else {
        unSubscribeStockInfo();
        // Without automatic refresh one successful answer is enough for the security; until it
        // comes, further refreshes repeat the request.
        if (!m_reqBaseDataSuccess)
            reqBaseStockInfo(m_stockItem.securityCode(), m_stockItem.dataType());
    }
    if (!light) {
        m_scrollView->scrollToTop();
        updateStockInfo(false, isAutoRefresh);
    }
}

// Asks for the quote even when an answer is already held, unlike the refresh above, which may skip
// the request.
void QVStockBaseInfo::refreshBMP()
{
    if (!baseInfoEffective(m_stockItem))
        return;
    reqBaseStockInfo(m_stockItem.securityCode(), m_stockItem.dataType());
}

// Made on first use and parented to the table, so it is deleted along with it.
ChartVIewDataRequestHandel* QVStockBaseInfo::reqHandle()
{
    if (!m_reqHandle) {
        m_reqHandle = new ChartVIewDataRequestHandel(this);
        m_reqHandle->setDelegate(this);
    }
    return m_reqHandle;
}

void QVStockBaseInfo::reqBaseStockInfo(const QString& code, const QString& dataType)
{
    if (code.isEmpty() || dataType.isEmpty())
        return;
    reqHandle()->reqBaseStockInfo(code, dataType);
    // A box out of sight (its page made behind another module, or away) asks for the quote but
    // takes the pushes only once it comes on screen.
    if (qv::PushServices::current()->supportHQPush(m_stockItem) && (isVisible() || keepsPushesWhenHidden()))
        reqOrderStockInfo(code, dataType);
}

// Answers come back asynchronously, so one for the previous security can arrive after a switch;
// the code check keeps it out of the new snapshot. The throttle date is set to this redraw, so a
// push right after it waits out the interval.
bool QVStockBaseInfo::chartDataHandlerDidRecvStockDetail(ChartVIewDataRequestHandel*, const HqBasicDataVo& data)
{
    if (!m_stockEntity || QString::fromStdString(data.securitycode()) != m_stockItem.securityCode())
        return true;
    KLineCommon::parseStockInfo(KLineCommon::basicDataDictionary(data), m_stockEntity.get());
    m_reqBaseDataSuccess = true;
    m_delayModel.setEntityModel(m_stockEntity);
    m_delayModel.setDate(m_delayModel.now());
    KLineCommon::adjustStockInfoEntity(m_stockEntity.get());
    updateStockInfo(true, false);
    return true;
}

void QVStockBaseInfo::reqOrderStockInfo(const QString& code, const QString& dataType)
{
    if (code.isEmpty() || dataType.isEmpty())
        return;
    // The subscription is remembered separately from the displayed item. A refresh replaces the
    // displayed item before it unsubscribes, and the old topic could not be named from the new
    // one.
    m_orderedItem = QVStockItem::itemWithCode(code, m_stockItem.identityName(), dataType);
    QVSocketNotifyCenter::defaultCenter().addObserver(
        this, [this](const QVNotification& n) { pushCallback(n); }, baseInfoPushName(kBaseInfoStatisticsNotify));
    // Topic, argument list and request ID are repeated in the cancel call; change them in both
    // places together.
    QVSocketManager::shareSocketManager().subscribePbPushWithSocketType(
        0, QStringLiteral("11"), QVariantList{QVariant(QVariantList{code, dataType})},
        CommonTools::generalRequestID(this), this);
    // A pre-listing security listens for a second notification on top of the ordinary one, handled
    // by the same callback and without a further subscribe call.
    if (m_isPreIpo)
        reqOrderGreyMarket(code, dataType);
}

void QVStockBaseInfo::reqOrderGreyMarket(const QString&, const QString&)
{
    QVSocketNotifyCenter::defaultCenter().addObserver(
        this, [this](const QVNotification& n) { pushCallback(n); }, baseInfoPushName(kBaseInfoPreIpoStatisticsNotify));
}

// Does nothing when no topic is held, so callers need not check first and may call it repeatedly.
void QVStockBaseInfo::unSubscribeStockInfo()
{
    if (m_orderedItem)
        reqUnorderStock(m_orderedItem->securityCode(), m_orderedItem->dataType());
}

void QVStockBaseInfo::reqUnorderStock(const QString& code, const QString& dataType)
{
    m_orderedItem.reset();
    if (code.isEmpty() || dataType.isEmpty())
        return;
    auto& center = QVSocketNotifyCenter::defaultCenter();
    center.removeObserver(this, baseInfoPushName(kBaseInfoStatisticsNotify));
    // Removed whether or not it was added: the pre-listing flag may have changed since the
    // subscription, so it can't tell which observers exist.
    center.removeObserver(this, baseInfoPushName(kBaseInfoPreIpoStatisticsNotify));
    QVSocketManager::shareSocketManager().cancelPbSubscribeWithSocketType(
        0, QStringLiteral("11"), QVariantList{QVariant(QVariantList{code, dataType})},
        CommonTools::generalRequestID(this), this);
}

// Merges a push into the snapshot, then asks for a redraw. The code is compared with the ordered
// security, and the push right is checked again because it can change while the topic is held.
void QVStockBaseInfo::pushCallback(const QVNotification& n)
{
    const QVPBAnyPtr any = QVSocketNotifyCenter::payloadOf(n);
    StatisticsNotify push;
    if (!any || !any->UnpackTo(&push) || !m_stockEntity || !m_orderedItem)
        return;
    if (QString::fromStdString(push.stockcode()) != m_orderedItem->securityCode()
        || !qv::PushServices::current()->supportHQPush(m_stockItem))
        return;
    KLineCommon::parsePushStockInfo(push, m_stockEntity.get());
    throttledRedraw();
}

void QVStockBaseInfo::throttledRedraw()
{
    // The user's push frequency applies only above the floor; a smaller value can't make the table
    // redraw faster than that.
    const double interval = std::max(kPushFloor, qv::PushServices::current()->pushFrequencyNum());
    const double elapsed = double(m_delayModel.date().msecsTo(m_delayModel.now())) / 1000.0;
    // Measured from the last recorded redraw. With an interval of 3 seconds, a push 4 seconds
    // after it draws now, while one after 1 second is put off for the remaining 2. The values are
    // already in the snapshot by then, so the late redraw shows the newest ones.
    if (elapsed >= interval) {
        m_delayModel.cancelDelayAction();
        m_delayModel.setDate(m_delayModel.now());
        updateStockInfo(true, false);
        return;
    }
    // The delayed block may run after the table is destroyed; the guarded pointer turns it into a
    // no-op.
    QPointer<QVStockBaseInfo> self(this);
    m_delayModel.setBackBlock([self](const std::shared_ptr<void>&) {
        if (self)
            self->updateStockInfo(true, false);
    });
    // A pending delay moves to the same moment: the last redraw plus the interval.
    m_delayModel.beginDelayAction(interval - elapsed);
}

// Returns a copy of the snapshot carrying the visible book's ratio, or nothing when no book shows
// this security, in which case the caller keeps the answer's ratio. The copy matters: writing to
// the shared snapshot would change the ratio on other screens.
std::optional<QVStockModel> QVStockBaseInfo::withShownBookRatio(const QVStockModel& entity) const
{
    const qv::ShownBookLevels* book = shownBook();
    if (!book)
        return std::nullopt;
    QVStockModel withBook(entity);
    double bid = 0, ask = 0;
    // Stays empty when the book has no quantities to give or no percentage can be formed from
    // them; both end as an empty ratio text.
    std::optional<double> percent;
    if (book->shownQuantities(m_stockItem.securityCode(), &bid, &ask))
        percent = qv::bookImbalancePercent(bid, ask);
    // Both sides "--": no ratio of the answer's book, which is not the one shown.
    withBook.setEntrustRatio(percent ? qv::bookImbalanceText(*percent) : QString());
    return withBook;
}

// Updates the one ratio field when the book's levels move, without rebuilding the other entries or
// telling the host. It does nothing if the security's field list has no ratio.
void QVStockBaseInfo::showShownBookImbalance()
{
    constexpr qint64 kEntrustRatio = 21;
    const std::shared_ptr<QVStockModel> entity = stockEntity();
    if (!entity || entity->securityCode() != m_stockItem.securityCode())
        return;
    const std::optional<QVStockModel> shown = withShownBookRatio(*entity);
    if (!shown)
        return;
    const QVStockModel& withBook = *shown;
    for (qsizetype i = 0; i < m_datas.size(); ++i) {
        if (m_datas.at(i).code != kEntrustRatio)
            continue;
        const QStringList p = qv::StockBaseInfoCatalogue::getProperty(withBook, kEntrustRatio);
        const Entry entry{p.value(0), p.value(1), qv::StockBaseInfoCatalogue::colorType(withBook, kEntrustRatio, p),
                          kEntrustRatio};
        // Levels can change while the rounded text and its colour stay the same; then the cell is
        // left untouched.
        if (entry == m_datas.at(i))
            return;
        m_datas[i] = entry;
        // The cell is set up now when the table has drawn its rows; else with the next redraw.
        if (i < m_cells.size() && i < m_cellEntries.size()) {
            // Cells run row by row, three to a row, so the remainder gives the column: index 7 is
            // row 2, column 1. The drawn entry is stored as well, so the next redraw finds the
            // cell up to date.
            configCell(m_cells.at(i), int(i % 3), entry);
            m_cellEntries[i] = entry;
        }
        return;
    }
}

void QVStockBaseInfo::reqBuyBuySellVolAndEntrustRatio()
{
    const auto entity = m_stockEntity;
    if (!entity || !baseInfoEffective(*entity))
        return;
    const qint64 t = entity->stockType();
    // Other security types send no request, and their ratio stays as the quote answer and pushes
    // set it.
    if (t != 0 && t != 4 && !CommonTools::isFuturesType(int(t)))
        return;
    QVSocketNotifyCenter::defaultCenter().addObserver(
        this, [this](const QVNotification& n) { qryBuySellVolCallBack(n); }, answerName(kBuySellVolumeRequest));
    HqBasicDataPullDataRequest request;
    request.set_securitycode(entity->securityCode().toStdString());
    request.set_datatype(entity->dataType().toStdString());
    QVSocketManager::shareSocketManager().sendRequest(QVSocketManager::Hq, HqBasicDataPullDataRequestMsgType,
                                                      &request, CommonTools::generalRequestID(this));
}

void QVStockBaseInfo::qryBuySellVolCallBack(const QVNotification& n)
{
    const QVPBResponsePtr response = QVSocketNotifyCenter::responseOf(n);
    // The notification name is shared by all requests of this type, so the request ID decides
    // whether the answer belongs to this table.
    if (!response || !CommonTools::judgeRequestIDHandleByObject(QString::fromStdString(response->requestid()), this))
        return;
    if (response->responsecode() != 0)
        return;
    HqPullBasicDataResponse answer;
    if (!response->payload().UnpackTo(&answer)) {
        qCWarning(lcStockBaseInfo) << "buy/sell volume answer does not unpack; ignored";
        return;
    }
    const auto entity = stockEntity();
    // The security may have changed between request and answer; values of the earlier one must not
    // enter the present snapshot.
    if (!entity || !answer.has_data() || QString::fromStdString(answer.data().securitycode()) != entity->securityCode())
        return;
    const HqBasicPullDataVo& d = answer.data();
    entity->setInVol(QString::fromStdString(d.sellcount()));
    entity->setOutVol(QString::fromStdString(d.buycount()));
    entity->setEntrustRatio(QString::fromStdString(d.entrustratio()));
    entity->setImpliedVolatili(QString::fromStdString(d.impliedvolatili()));
    entity->setDelta(QString::fromStdString(d.delta()));
    KLineCommon::adjustStockInfoEntity(entity.get());
    // Only the entries are renewed here; the cells follow with the next redraw.
    updateStockInfo(false, true);
}

void QVStockBaseInfo::fetchPushBaseStockInfo(const QVNotification& n)
{
    const QVariant object = QVSocketNotifyCenter::objectOf(n);
    if (object.isValid()) {
        bool ok = false;
        const int openType = object.toInt(&ok);
        // A market opening that doesn't concern this security's market and type is ignored. A
        // notification without a readable type can't be judged and goes on to the request.
        if (ok && !CommonTools::shouldReloadDataWithMarketTypeStockTypeOpenType(
                      int(m_stockItem.marketType()), int(m_stockItem.stockType()), openType))
            return;
    }
    if (baseInfoEffective(m_stockItem) && qv::PushServices::current()->supportAutoRefresh(m_stockItem))
        reqBaseStockInfo(m_stockItem.securityCode(), m_stockItem.dataType());
}

// Rebuilds the entries from the snapshot and, unless the refresh is automatic, draws them and
// informs the host. Both flags matter: the automatic one ends the method early, the push one is
// just handed to the delegate.
void QVStockBaseInfo::updateStockInfo(bool isPush, bool isAutoRefresh)
{
    QList<Entry> entries;
    std::shared_ptr<QVStockModel> entity = stockEntity();
    // A snapshot of a different security is set aside rather than shown under this one's name; the
    // host then receives null too.
    if (entity && entity->securityCode() != m_stockItem.securityCode())
        entity.reset();
    // Before the first answer the fields show "--" on a blank snapshot of the security.
    std::optional<QVStockModel> blank;
    if (!entity) {
        blank.emplace();
        blank->setSecurityCode(m_stockItem.securityCode());
        blank->setDataType(m_stockItem.dataType());
    }
    // The 委比 of the levels the book beside the table shows, not the answer's of another moment
    // and depth (the shared snapshot keeps the answer's for the lists).
    const std::optional<QVStockModel> withBook = entity ? withShownBookRatio(*entity) : std::nullopt;
    // The order of preference is the copy with the book's ratio, then the shared snapshot, then
    // the blank one. Exactly one of the last two exists here, so the reference has something to
    // bind to.
    const QVStockModel& model = withBook ? *withBook : entity ? *entity : *blank;
    if (baseInfoEffective(m_stockItem))
        if (const auto codes = qv::StockBaseInfoCatalogue::propertiesWithDataType(m_stockItem, m_configType)) {
            entries.reserve(codes->size());
            for (const qint64 code : *codes) {
                const QStringList p = qv::StockBaseInfoCatalogue::getProperty(model, code);
                entries.append({p.value(0), p.value(1), qv::StockBaseInfoCatalogue::colorType(model, code, p), code});
            }
        }
    m_datas = std::move(entries);
    // The count has to follow the new entries before the cells are reloaded, because both the
    // number of cells and the document height derive from it.
    m_rowCount = qv::StockBaseInfoCatalogue::rowCountForFields(m_datas.size());
    // An automatic refresh (the buy/sell volumes) only stores the entries: they are drawn with
    // the next redraw, and the host is not told.
    if (isAutoRefresh)
        return;
    reloadCells();
    ++m_redrawCount;
    if (auto* d = m_delegate.get())
        d->stockBaseInfoDidRefreshData(this, entity.get(), isPush, false);
}

qv::ThemeColor QVStockBaseInfo::colorForType(int colorType)
{
    // Named colours: the skin of the moment is read when they are drawn.
    static const qv::ThemeColor rise = qv::ThemeColor::named(QStringLiteral("kTheme_main_rise"));
    static const qv::ThemeColor neutral = qv::ThemeColor::named(QStringLiteral("kTheme_t_main"));
    static const qv::ThemeColor fall = qv::ThemeColor::named(QStringLiteral("kTheme_main_fall"));
    if (colorType == qv::StockBaseInfoCatalogue::kRise)
        return rise;
    // Anything that is neither rise nor neutral takes the fall colour, unknown values included.
    if (colorType == qv::StockBaseInfoCatalogue::kNeutral)
        return neutral;
    return fall;
}

QString QVStockBaseInfo::optionLastTradeTip(const QString& settlementDateType)
{
    // Just the exact text "Y" selects the tip about trading that ends on the working day before
    // expiry; an empty or different type gets the expiry-day tip.
    if (settlementDateType == u"Y")
        return QVLocalizedString("当前期权交易通常会在到期日的前一个工作日 (通常是星期四) 下午 4:15 (美国东部时间) 停止。如果市场因假期休市，则时间将重新安排。");
    return QVLocalizedString("当前期权到期时将提前15分钟收盘，即在美东时间下午4:00停止交易。如果市场因假期休市，则时间将重新安排。");
}

// Brings the cells in line with the entries, reusing existing ones. Whole rows are filled, so 10
// fields in 4 rows need 12 cells, and the last two get a blank entry.
void QVStockBaseInfo::reloadCells()
{
    const qsizetype needed = qsizetype(m_rowCount) * 3;
    // The rows' places change only with their number (a resize or a new row height lays them out
    // by itself).
    const bool rowsChanged = m_cells.size() != needed || m_document->height() != int(std::ceil(m_rowCount * m_rowHeight));
    while (m_cells.size() < needed) {
        auto* cell = new QVStockInfoCell(m_document);
        cell->setObjectName(kCellIdentifier);
        cell->show();
        m_cells.append(cell);
    }
    // Surplus cells go from the end, so the remaining ones keep their index and still match the
    // stored entries; those are cut to the same length just below.
    while (m_cells.size() > needed)
        delete m_cells.takeLast();
    if (m_cellEntries.size() > needed)
        m_cellEntries.resize(needed);
    // The fields repeat push after push: a cell is set up again only when its field changed (the
    // last-trading-day cell always, as its mark reads the snapshot's option terms).
    const Entry blankEntry;
    for (qsizetype i = 0; i < needed; ++i) {
        const Entry& entry = i < m_datas.size() ? m_datas.at(i) : blankEntry;
        if (i < m_cellEntries.size() && m_cellEntries.at(i) == entry && entry.code != 39)
            continue;
        configCell(m_cells.at(i), int(i % 3), entry);
        if (i < m_cellEntries.size())
            m_cellEntries[i] = entry;
        else
            m_cellEntries.append(entry);
    }
    if (rowsChanged)
        layoutCells();
}

void QVStockBaseInfo::configCell(QVStockInfoCell* cell, int column, const Entry& entry)
{
    static const qv::ThemeColor titleColor = qv::ThemeColor::named(QStringLiteral("kTheme_t_secondary"));
    ++m_cellSetUpCount;
    // The first column starts nearer the table's edge; the others get a wider margin that
    // separates them from the value to their left.
    cell->setTitleLeftMargin(column == 0 ? 4.0 : 8.0);
    // Field 4 is shown with two decimals, so "3.14159" becomes "3.14". Empty text and "--" are
    // kept, as converting them would display 0.00 for a value that isn't known.
    QString value = entry.value;
    if (entry.code == qv::StockBaseInfoCatalogue::kBlankCode)
        value.clear();
    else if (entry.code == 4 && !value.isEmpty() && value != u"--")
        value = QString::asprintf("%.2f", double(float(value.toDouble())));
    cell->setTitle(entry.label, titleColor);
    cell->setDetail(value, colorForType(entry.colorType));
    const auto entity = stockEntity();
    // The mark needs field 39 of a US option whose option security type is "I". It is also set
    // when false, because a reused cell may still carry it from another field.
    const bool tips = entity && entry.code == 39
        && CommonTools::isUSOptionTypeStockType(int(m_stockItem.marketType()), int(m_stockItem.stockType()))
        && entity->optionSecurityType() == u"I";
    cell->showTipsTag(tips);
    if (tips)
        cell->updateTipsString(optionLastTradeTip(entity->settlementDateType()));
    cell->updateTextFrame();
}

QVStockInfoCell* QVStockBaseInfo::cellAt(int row, int column) const
{
    const int i = row * 3 + column;
    // Positions before the first or past the last cell give null, so callers must check the
    // result.
    return i >= 0 && i < m_cells.size() ? m_cells.at(i) : nullptr;
}

// Places the title bar, the scroll area and the cells. It runs after a resize, a new row height, a
// title change or a change in the number of rows, and can be repeated freely because it computes
// everything from the current sizes.
void QVStockBaseInfo::layoutCells()
{
    const int top = m_titleVisible ? kTitleHeight : 0;
    m_topBgView->setGeometry(0, 0, width(), kTitleHeight);
    m_lblTitle->setGeometry(8, 0, std::max(0, width() - 40), kTitleHeight);
    m_configBtn->move(width() - 24, (kTitleHeight - 16) / 2);
    m_scrollView->setGeometry(0, top, width(), std::max(0, height() - top));
    // Integer division may leave up to two pixels free at the right: a width of 302 gives three
    // columns of 100.
    const int columnWidth = width() / 3;
    const int docHeight = int(std::ceil(m_rowCount * m_rowHeight));
    // The scroller overlays the rows, so the document takes the table's full width.
    m_document->resize(width(), docHeight);
    for (int i = 0; i < m_cells.size(); ++i) {
        const int row = i / 3;
        const int column = i % 3;
        const int y = int(std::round(row * m_rowHeight));
        // The height is the distance between two rounded edges, so neighbouring rows meet without
        // gap or overlap. At 20.5 per row the first runs from 0 to 21 and the second from 21 to
        // 41, heights 21 and 20.
        const int h = int(std::round((row + 1) * m_rowHeight)) - y;
        m_cells.at(i)->setGeometry(column * columnWidth, y, columnWidth, h);
    }
}

void QVStockBaseInfo::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), qv::skinColor(QStringLiteral("kTheme_kmain_bg")));
}

void QVStockBaseInfo::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutCells();
}

bool QVStockBaseInfo::keepsPushesWhenHidden() const
{
    // Without the Hong Kong real-time right the shared Hong Kong snapshot is kept up to date on
    // behalf of the other screens.
    return m_stockItem.marketType() == 0 && !m_isPreIpo && !qv::PushServices::current()->canReadLv2();
}

void QVStockBaseInfo::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous events come from the window system, for example when the window is restored; the
    // subscription is left alone for them, here and when hiding.
    if (event->spontaneous())
        return;
    // Market openings are followed only between showing and hiding; the hide handler removes this
    // observer by the same name.
    QVSocketNotifyCenter::defaultCenter().addObserver(
        this, [this](const QVNotification& n) { fetchPushBaseStockInfo(n); }, marketOpenName());
    // Shown again after being hidden: the subscription was dropped, so ask and subscribe anew.
    if (baseInfoEffective(m_stockItem) && !isSubscribed()) {
        if (qv::PushServices::current()->supportAutoRefresh(m_stockItem))
            reqBaseStockInfo(m_stockItem.securityCode(), m_stockItem.dataType());
        else if (qv::PushServices::current()->supportHQPush(m_stockItem))
            reqOrderStockInfo(m_stockItem.securityCode(), m_stockItem.dataType());
    }
}

void QVStockBaseInfo::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (event->spontaneous())
        return;
    QVSocketNotifyCenter::defaultCenter().removeObserver(this, marketOpenName());
    // Dropping the topic clears the ordered item, which is what the show handler tests to know
    // that it must subscribe again.
    if (!keepsPushesWhenHidden())
        unSubscribeStockInfo();
}

// Reports presses on the document to the delegate but doesn't consume them: the base class decides
// the result, and normal handling goes on.
bool QVStockBaseInfo::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_document && event->type() == QEvent::MouseButtonPress)
        if (auto* d = m_delegate.get())
            d->stockBaseInfoDidMouseClick(this, static_cast<QMouseEvent*>(event));
    return QWidget::eventFilter(watched, event);
}
