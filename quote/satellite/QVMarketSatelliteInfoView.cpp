/*
 * Lays out the quote panel of one security in a shape fixed at construction: type 0 stacks two
 * chart cards over a bottom list, types 1 and 2 put a header, a column and a table above a
 * scrolling area with charts and a profit analysis. requestWithSelectedStockItem stores the
 * security, reloads the blocks of that shape and lays them out, and threeSecondRefresh asks the
 * blocks again. An underlying arrives later, from a lookup or in type 1 from the table's snapshot,
 * and both ways end in underlyingKnown. The layouts read m_item and the shown or placed flags, so
 * these are set before a layout runs.
 */
#include "quote/satellite/QVMarketSatelliteInfoView.h"

#include "chart/module/QVMarketDayKView.h"
#include "chart/module/QVMarketFenshiView.h"
#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "core/common/CommonTools.h"
#include "data/center/QVDataCenter.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/security/QVStockModel.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "market/home/QVMarketWarrantViews.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/basic_data.pb.h"
#include "proto/warrant_futures_quote.pb.h"
#include "quote/QVStockInfoHeader.h"
#include "models/quote/StockBaseInfoCatalogue.h"
#include "ui/common/CommonToolsUI.h"
#include "watchlist/compact/QVAppMiniMouseHoverVC.h"

#include <QLabel>

#include <algorithm>
#include <cmath>

namespace {

// Used both to send the request and to name the notification observed; the two have to agree or
// the answer is not heard.
constexpr int kUnderlyingRequest = 65;

// A static inside the function exists from the first call on, whatever the order in which static
// objects are set up. All panels share it, and while it is empty reloadType0 makes no related
// list.
QVMarketSatelliteInfoView::RelatedListFactory& satelliteRelatedFactory()
{
    static QVMarketSatelliteInfoView::RelatedListFactory factory;
    return factory;
}

std::function<bool()>& satelliteRealTimeProbe()
{
    static std::function<bool()> probe;
    return probe;
}

} // namespace

void QVMarketSatelliteInfoView::setRelatedListFactory(RelatedListFactory factory)
{
    satelliteRelatedFactory() = std::move(factory);
}

void QVMarketSatelliteInfoView::setRealTimeProbe(std::function<bool()> probe)
{
    satelliteRealTimeProbe() = std::move(probe);
}

// A probe, once set, answers for all panels in place of the user model; setting an empty function
// brings the user model back.
bool QVMarketSatelliteInfoView::canReadLv2()
{
    if (satelliteRealTimeProbe())
        return satelliteRealTimeProbe()();
    return UserModel::currentUser().canReadLv2();
}

// A type outside 0 to 2 gives a null pointer, so the caller has to check the result.
QVMarketSatelliteInfoView* QVMarketSatelliteInfoView::marketSatelliteInfoView(int satelliteType, QWidget* parent)
{
    if (satelliteType < 0 || satelliteType > 2)
        return nullptr;
    return new QVMarketSatelliteInfoView(satelliteType, parent);
}

QVMarketSatelliteInfoView::QVMarketSatelliteInfoView(QWidget* parent) : QVMarketSatelliteInfoView(0, parent) {}

QVMarketSatelliteInfoView::QVMarketSatelliteInfoView(int satelliteType, QWidget* parent)
    : QVMarketSatellite(parent), m_satelliteType(satelliteType)
{
    setObjectName(QStringLiteral("marketSatelliteInfoView"));
    setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg")));
    if (m_satelliteType == 0)
        setUpType0();
    else
        setUpType12();
    // Comes after the blocks are made, because the handlers registered here reach into them.
    observe();
}

void QVMarketSatelliteInfoView::setUpType0()
{
    m_fenshi = QVMarketFenshiView::marketFenshiView(this);
    m_dayK = QVMarketDayKView::marketDayKView(this);
    m_sepLine1 = new QVBaseView(this);
    m_sepLine1->setObjectName(QStringLiteral("satelliteSepLine1"));
    m_sepLine1->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_l_main")));
    // Above the day-K card: it covers the card's lowest row.
    m_sepLine2 = new QVBaseView(this);
    m_sepLine2->setObjectName(QStringLiteral("satelliteSepLine2"));
    m_sepLine2->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_l_main")));
    m_sepLine2->raise();
}

// The socket observer is removed by the object, the permission observer by the token returned
// here, which is why m_permissionObserver is kept for the destructor.
void QVMarketSatelliteInfoView::observe()
{
    QVSocketNotifyCenter::defaultCenter().addObserver(
        this,
        [this](const QVNotification& n) {
            if (const QVPBResponsePtr r = QVSocketNotifyCenter::responseOf(n))
                handleUnderlyingAnswer(*r);
        },
        QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, kUnderlyingRequest));
    m_permissionObserver = QVNotificationCenter::defaultCenter().addObserver(
        this, QVMarketPermission::kHqPermissionSwitchNotification,
        [this](const QVNotification& n) { permissionChanged(n.userInfo.value(QVMarketPermission::kObjectKey).toInt()); });
}

QVMarketSatelliteInfoView::~QVMarketSatelliteInfoView()
{
    // Both observers captured this, so they go before anything else is taken apart.
    QVSocketNotifyCenter::defaultCenter().removeObserver(this);
    QVNotificationCenter::defaultCenter().removeObserver(m_permissionObserver);
    // The blocks are children and go with the panel; none may call back into it meanwhile.
    if (m_relatedInfoVc)
        m_relatedInfoVc->setDelegate(nullptr);
    if (m_stockBaseInfo)
        m_stockBaseInfo->setDelegate(nullptr);
    if (m_btmScrollView)
        m_btmScrollView->setDelegate(nullptr);
    if (m_profitAnaVc) {
        m_profitAnaVc->setDelegate(nullptr);
        m_profitAnaVc->setFoldBtnClickBlock({});
    }
    if (m_fsKChart)
        m_fsKChart->expandBlock = nullptr;
    if (m_relatedFsKChart)
        m_relatedFsKChart->expandBlock = nullptr;
}

void QVMarketSatelliteInfoView::setRequestSender(QVBaseMarketListModel::RequestSender sender)
{
    // Kept as well as handed on: the warrant view is made at the first warrant, and reloadType0
    // gives it the stored sender then.
    m_sender = std::move(sender);
    if (m_warrantCBBCView)
        m_warrantCBBCView->setRequestSender(m_sender);
}

// Null in types 1 and 2, where neither flag is ever set, and in type 0 whenever reloadType0 placed
// no list.
QWidget* QVMarketSatelliteInfoView::bottomView() const
{
    if (m_warrantShown && m_warrantCBBCView)
        return m_warrantCBBCView;
    if (m_relatedShown && m_relatedList)
        return m_relatedList->view();
    return nullptr;
}

void QVMarketSatelliteInfoView::requestWithSelectedStockItem(const QVStockItem& stock, bool force)
{
    // Selecting the security already shown does nothing, so its charts and scroll position stay.
    // permissionChanged passes force because there the code is the same but the data it may read
    // is not.
    if (!force && m_item && m_item->securityCode() == stock.securityCode())
        return;
    // Worked out before m_item is overwritten. The scroll position goes back to the top when the
    // data type changes, while a step to another security of the same type keeps it.
    const bool dataTypeChanged = !m_item || m_item->dataType() != stock.dataType();
    m_item = QVStockItem::itemWithItem(stock);
    // The former underlying belongs to the former security; left in place, it would be charted
    // under the new one until its own lookup is answered.
    m_underlyingStock.reset();
    if (m_satelliteType == 0) {
        reloadType0();
        layoutType0();
        return;
    }
    // setUpType12 left the blocks hidden, so the first security brings them up; for later ones
    // this changes nothing.
    setType12BlocksShown(true);
    reloadType12();
    layoutType12();
    if (dataTypeChanged)
        m_btmScrollView->scrollToTop();
}

// reloadType0 asks with includeOtc and threeSecondRefresh without it, so a security of stock type
// 200 gets its list when selected but no refresh of that list on the tick.
bool QVMarketSatelliteInfoView::bottomAllowed(bool includeOtc) const
{
    if (!m_item)
        return false;
    const int t = int(m_item->stockType());
    const bool kind = isWarrant(*m_item) || t == 0 || CommonTools::isIndexType(t) || (includeOtc && t == 200);
    // Basic-market-price users see no Hong Kong list below the cards.
    return kind && !(m_item->marketType() == 0 && !canReadLv2());
}

void QVMarketSatelliteInfoView::reloadType0()
{
    // Both bottom blocks leave the panel first.
    if (m_warrantCBBCView)
        m_warrantCBBCView->hide();
    if (m_relatedList && m_relatedList->view())
        m_relatedList->view()->hide();
    m_warrantShown = m_relatedShown = false;
    // Kept in a member because layoutType0 and threeSecondRefresh, which run later, obey it too.
    m_bottomViewHidden = m_item->stockType() >= 1000;
    const bool warrant = isWarrant(*m_item);
    if (warrant)
        requestUnderlying(); // the cards keep their content until the underlying is known
    else {
        m_fenshi->setItem(&*m_item);
        m_dayK->setItem(&*m_item);
    }
    if (m_bottomViewHidden || !bottomAllowed(true))
        return;
    if (warrant) {
        if (!m_warrantCBBCView) {
            m_warrantCBBCView = QVMarketWarrantCBBCView::marketWarrantCBBCView(this);
            if (m_sender)
                m_warrantCBBCView->setRequestSender(m_sender);
        }
        // A view created after the separator would lie on top of it, so the list is put beneath it
        // each time it is shown.
        m_warrantCBBCView->stackUnder(m_sepLine2);
        m_warrantCBBCView->show();
        m_warrantShown = true;
        m_warrantCBBCView->requestWithStockItem(*m_item);
        return;
    }
    // The factory is asked again at each reload until it returns a list; from then on that one is
    // reused.
    if (!m_relatedList && satelliteRelatedFactory())
        m_relatedList = satelliteRelatedFactory()(this);
    if (m_relatedList) {
        if (QWidget* v = m_relatedList->view()) {
            v->stackUnder(m_sepLine2);
            v->show();
        }
        // A list without a view still counts as shown: it gets the security and the ticks, while
        // bottomView returns null for it and the layout leaves it out.
        m_relatedShown = true;
        m_relatedList->resetStockItem(*m_item);
    }
}

void QVMarketSatelliteInfoView::threeSecondRefresh()
{
    if (!m_item)
        return;
    if (m_satelliteType != 0) {
        m_stockBaseInfo->refreshWithStock(*m_item, true);
        if (m_entity)
            m_relatedInfoVc->refreshWithStockEntity(*m_entity, true);
        // While a warrant's underlying is unknown, each tick repeats the lookup, so a lost or
        // refused answer is made up for by a later one. The quote chart does not wait for it,
        // because it shows the warrant itself.
        if (isWarrant(*m_item) && !m_underlyingStock) {
            m_fsKChart->setItem(*m_item);
            requestUnderlying();
        } else {
            refreshCharts();
        }
        return;
    }
    const bool warrant = isWarrant(*m_item);
    // In type 0 both cards show the underlying, so without it there is nothing to refresh and the
    // tick just asks for it again.
    if (warrant && !m_underlyingStock) {
        requestUnderlying();
        return;
    }
    // Both cards again: a chart that has its records asks only what it lacks (the increments of a
    // delayed US quote, the time-sharing chart's minute reload), one whose first answer never
    // came is asked for again.
    const QVStockItem& charted = warrant ? *m_underlyingStock : *m_item;
    m_fenshi->setItem(&charted);
    m_dayK->setItem(&charted);
    if (m_bottomViewHidden || !bottomAllowed(false))
        return;
    if (warrant && m_warrantShown && m_warrantCBBCView)
        m_warrantCBBCView->refreshDetailUnderlyingStock();
    else if (!warrant && m_relatedShown && m_relatedList)
        m_relatedList->refreshStockListDetail();
}

void QVMarketSatelliteInfoView::requestUnderlying()
{
    if (!m_item)
        return;
    HqRealTimeQueryWarrantHKCodeRequest req;
    req.set_securitycode(m_item->securityCode().toStdString());
    req.set_datatype(m_item->dataType().toStdString());
    const QString id = CommonTools::generalRequestID(this);
    // A sender, when set, takes the request in place of the socket. Both ways carry the same kind
    // of id, so handleUnderlyingAnswer matches the answer alike.
    if (m_sender) {
        m_sender(1, kUnderlyingRequest, req, id);
        return;
    }
    QVSocketManager& sockets = QVSocketManager::shareSocketManager();
    sockets.getPbDataWithHost(sockets.hqSocket(), 1, 1, kUnderlyingRequest, &req, id);
}

void QVMarketSatelliteInfoView::handleUnderlyingAnswer(const PBResponse& response)
{
    // The notification is named by request type and therefore reaches every panel that observes
    // it; the id made from this object picks out the panel's own answers.
    if (response.responsecode() != 0
        || !CommonTools::judgeRequestIDHandleByObject(QString::fromStdString(response.requestid()), this))
        return;
    const auto answer = response.has_payload()
                            ? qv::QVAnyPacking::unpackAs<HqSecurityDefinitionResponse>(response.payload())
                            : std::nullopt;
    if (!answer || !answer->has_data())
        return;
    const HqSecurityDefinitionVO& d = answer->data();
    // Code, name and data type are all needed to build an item. If one is missing,
    // m_underlyingStock keeps its value, and a warrant still without an underlying asks again on
    // the next tick.
    if (d.securitycode().empty() || d.name().empty() || d.datatype().empty())
        return;
    m_underlyingStock = QVStockItem::itemWithCode(QString::fromStdString(d.securitycode()),
                                                  QString::fromStdString(d.name()),
                                                  QString::fromStdString(d.datatype()));
    underlyingKnown();
}

// The common end of both ways to learn the underlying. It may be called with none known, as
// stockBaseInfoDidRefreshData does after a reset, and then changes nothing.
void QVMarketSatelliteInfoView::underlyingKnown()
{
    if (!m_underlyingStock || m_underlyingStock->securityCode().isEmpty() || m_underlyingStock->dataType().isEmpty())
        return;
    if (m_satelliteType != 0) {
        // The placed flag is enough of a test, since reloadType12 makes the chart whenever it sets
        // that flag.
        if (m_relatedChartPlaced)
            m_relatedFsKChart->setItem(*m_underlyingStock);
        if (m_profitPlaced)
            m_profitAnaVc->refreshAction();
        return;
    }
    if (m_warrantCBBCView) {
        // The title takes the cached name and not the one from the answer; an underlying that is
        // not in the cache clears it, so the name of an earlier one does not stay.
        const QVDataCenter::StockPtr cached =
            QVDataCenter::shareInstance().getStockWithStockCode(m_underlyingStock->securityCode());
        m_warrantCBBCView->titleTF()->setText(cached ? cached->name() : QString());
    }
    m_fenshi->setItem(&*m_underlyingStock);
    m_dayK->setItem(&*m_underlyingStock);
}

void QVMarketSatelliteInfoView::permissionChanged(int mask)
{
    if (m_item && CommonTools::shouldRefreshHQPermissinForMarketStockType(mask, int(m_item->marketType()),
                                                                          int(m_item->stockType())))
        requestWithSelectedStockItem(*m_item, true);
}

void QVMarketSatelliteInfoView::layoutType0()
{
    const int w = width();
    const int h = height();
    m_currentSize = size();
    m_fenshi->setGeometry(0, 0, w, kCardHeight);
    m_sepLine1->setGeometry(0, kCardHeight, w, 1);
    m_dayK->setGeometry(0, kCardHeight + 1, w, kCardHeight);
    m_sepLine2->setGeometry(0, kCardsHeight - 1, w, 1);
    QWidget* bottom = bottomView();
    if (!bottom)
        return;
    // The list gets the height left under the cards. When nothing is left it is hidden, and
    // setVisible brings it back once the panel is tall enough, unless the stock type forbids it.
    if (h > kCardsHeight) {
        bottom->setGeometry(0, kCardsHeight, w, h - kCardsHeight);
        bottom->setVisible(!m_bottomViewHidden);
    } else {
        bottom->hide();
    }
}

void QVMarketSatelliteInfoView::resizeEvent(QResizeEvent* event)
{
    QVBaseView::resizeEvent(event);
    // Both layouts record the size they worked with, so a resize to a size already laid out is
    // skipped. showEvent calls layoutPanel without this test, because there the size can be
    // unchanged and the children still need placing.
    if (size() != m_currentSize)
        layoutPanel();
}

void QVMarketSatelliteInfoView::showEvent(QShowEvent* event)
{
    QVBaseView::showEvent(event);
    // A panel laid out while hidden (its host makes it before it places it) placed its blocks by
    // sizes its hidden children had not taken yet, such as the scrolling area's viewport: once
    // they are on screen the layout runs again.
    layoutPanel();
}

void QVMarketSatelliteInfoView::layoutPanel()
{
    if (m_satelliteType == 0)
        layoutType0();
    else
        layoutType12();
}

// ---------------------------------------------------------------- types 1 and 2

namespace {

QVBaseView* satelliteLine(QWidget* parent, const char* name)
{
    auto* line = new QVBaseView(parent);
    line->setObjectName(QString::fromLatin1(name));
    line->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_FundFlow_Line")));
    return line;
}

bool satelliteStoredState(const QString& key)
{
    return QVPreferenceManager::getPreferenceValueByKey(key).toBool();
}

// Stored as 0 or 1, which satelliteStoredState reads back as a bool.
void satelliteStoreState(const QString& key, bool value)
{
    QVPreferenceManager::setPreferenceValue(int(value), key);
}

// Makes a new model at each call, so the header and m_entity start with separate objects and a
// change to one does not show in the other.
std::shared_ptr<QVStockModel> satelliteFreshModel(const QVStockItem& item)
{
    return std::make_shared<QVStockModel>(QVStockItem::itemWithItem<QVStockModel>(item));
}

} // namespace

void QVMarketSatelliteInfoView::setUpType12()
{
    m_headerInfo = QVStockInfoHeader::stockInfoHeaderView(true, this).release();
    m_headerInfo->setObjectName(QStringLiteral("satelliteHeaderInfo"));
    // The header's configuration changes nothing of the table; the panel is laid out again.
    m_headerInfo->setConfigBlock([this] { layoutType12(); });
    m_relatedInfoVc = new QVStockRelatedInfoVc(this);
    m_relatedInfoVc->setDelegate(this);

    // release() gives up the smart pointer's ownership, and setParent on the next line makes the
    // panel the owner, which deletes the table with its other children.
    m_stockBaseInfo = QVStockBaseInfo::stockBaseInfoView().release();
    m_stockBaseInfo->setParent(this);
    m_stockBaseInfo->setObjectName(QStringLiteral("satelliteBaseInfo"));
    m_stockBaseInfo->setConfigType(0);
    m_stockBaseInfo->setDelegate(this);
    m_baseInfoTopLine = satelliteLine(this, "baseInfoTopLine");
    m_baseInfoTopLine->hide();
    m_baseInfoBottomLine = satelliteLine(this, "baseInfoBottomLine");

    m_btmScrollView = new QVScrollView(this);
    m_btmScrollView->setObjectName(QStringLiteral("satelliteScrollView"));
    m_btmScrollView->setGeometry(0, 0, width(), 100);
    m_btmContent = new QVBaseView;
    m_btmContent->setObjectName(QStringLiteral("satelliteScrollContent"));
    m_btmScrollView->setDocumentView(m_btmContent);
    // The content starts at the area's size; the first layoutType12 reads both heights as the old
    // ones for its offset.
    m_btmContent->resize(m_btmScrollView->size());
    m_btmScrollView->setDelegate(this);
    m_btmScrollView->setHorizontalScrollerHidden(true);
    m_btmScrollView->setBackgroundColor(qv::skinColor(QStringLiteral("kTheme_kmain_bg")));
    qv::followTheme(m_btmScrollView, [area = m_btmScrollView] {
        area->setBackgroundColor(qv::skinColor(QStringLiteral("kTheme_kmain_bg")));
    });
    // layoutType12 starts the area one row inside the table, so it has to lie beneath the table
    // and the line there.
    m_btmScrollView->lower();

    m_fsKChart = makeChart(QStringLiteral("fsKChart"), false);
    m_btmSepLine = satelliteLine(m_btmContent, "btmSepLine");
    m_btmSepLine->setGeometry(0, 0, 100, 1);
    // Empty until the first security: no header without a name, no chart of zero axes.
    setType12BlocksShown(false);
}

// The table's top line is missing from this list because layoutType12 shows it by the column's
// height. The charts and the analysis need no entry, as they lie inside the scrolling area and go
// with it.
void QVMarketSatelliteInfoView::setType12BlocksShown(bool shown)
{
    for (QWidget* block : {static_cast<QWidget*>(m_headerInfo), static_cast<QWidget*>(m_relatedInfoVc),
                           static_cast<QWidget*>(m_stockBaseInfo), static_cast<QWidget*>(m_baseInfoBottomLine),
                           static_cast<QWidget*>(m_btmScrollView)})
        block->setVisible(shown);
}

QVAppMiniMouseHoverVC* QVMarketSatelliteInfoView::makeChart(const QString& name, bool related)
{
    auto* chart = new QVAppMiniMouseHoverVC(2, m_btmContent);
    chart->setObjectName(name);
    // placeChart finds this line again by its object name, so the name here and the one it
    // searches for must stay the same.
    QVBaseView* top = satelliteLine(chart, "chartTopLine");
    top->setTag(kChartTopLineTag);
    top->raise();
    const QString key = related ? kRelatedChartExpandKey : kChartExpandKey;
    // Runs when the chart is opened or collapsed. The state is remembered for a US option alone,
    // but the layout runs for any security, because the blocks below move with the chart's height.
    chart->expandBlock = [this, key](bool shown) {
        if (m_item && isUSOption(*m_item))
            satelliteStoreState(key, shown);
        layoutType12();
    };
    return chart;
}

// Made at the first need, which is either reloadType12 placing it or paramForCaculate asking for
// its parameters.
QVOptProfitAnalyzeVc* QVMarketSatelliteInfoView::profitAnalysis()
{
    if (!m_profitAnaVc) {
        m_profitAnaVc = QVOptProfitAnalyzeVc::optProfitAnalyzeVcWithSource(m_satelliteType == 1 ? 1 : 2, m_btmContent);
        m_profitAnaVc->setDelegate(this);
        m_profitAnaVc->setNeedFold(true);
        m_profitAnaVc->setFoldBtnClickBlock([this](bool folded) {
            // Stored whatever the security; read back only for a US option.
            m_isFoldProfVc = folded;
            satelliteStoreState(kAnalyzeExpandKey, folded);
            layoutType12();
        });
        // paramForCaculate can create the analysis before it has a place in the panel, and it must
        // not appear then.
        m_profitAnaVc->setVisible(m_profitPlaced);
    }
    return m_profitAnaVc;
}

void QVMarketSatelliteInfoView::reloadType12()
{
    const QVStockItem& item = *m_item;
    m_entity = satelliteFreshModel(item);
    m_headerInfo->refreshData(satelliteFreshModel(item), true, false);
    m_stockBaseInfo->refreshWithStock(item, false);
    m_relatedInfoVc->refreshWithStockEntity(*satelliteFreshModel(item), false);

    const bool warrant = isWarrant(item);
    const bool option = isUSOption(item);
    // Type 1 places the underlying's chart for a warrant or a US option, and the analysis for the
    // option but not for the warrant. Type 2 has the analysis for every security and no chart of
    // the underlying.
    m_relatedChartPlaced = m_satelliteType == 1 && (warrant || option);
    if (m_relatedChartPlaced && !m_relatedFsKChart)
        m_relatedFsKChart = makeChart(QStringLiteral("relatedFsKChart"), true);
    // A chart made for an earlier security is kept and hidden, not deleted, when the present one
    // has no use for it.
    if (m_relatedFsKChart)
        m_relatedFsKChart->setVisible(m_relatedChartPlaced);
    m_profitPlaced = m_satelliteType == 2 || option;
    if (m_profitPlaced)
        profitAnalysis();
    if (m_profitAnaVc)
        m_profitAnaVc->setVisible(m_profitPlaced);

    // A chart that cannot be collapsed is always shown.
    m_fsKChart->setAllowFlex(option || m_satelliteType == 2);
    if (m_relatedChartPlaced)
        m_relatedFsKChart->setAllowFlex(option);
    // The remembered states are applied to options, the same securities for which makeChart stores
    // the charts' states.
    if (option) {
        m_fsKChart->setShowContent(satelliteStoredState(kChartExpandKey));
        if (m_relatedChartPlaced)
            m_relatedFsKChart->setShowContent(satelliteStoredState(kRelatedChartExpandKey));
        if (m_profitPlaced)
            m_profitAnaVc->setIsFold(satelliteStoredState(kAnalyzeExpandKey));
    }
    // A warrant's underlying chart waits for underlyingKnown. An option goes through refreshCharts
    // at once, and in type 1 its underlying follows when the table's snapshot names it.
    if (warrant) {
        m_fsKChart->setItem(item);
        requestUnderlying();
    } else {
        refreshCharts();
    }
    if (m_relatedFsKChart && m_relatedFsKChart->nameLabel()->text().isEmpty())
        m_relatedFsKChart->nameLabel()->setText(QVLocalizedString("正股行情"));
    m_fsKChart->nameLabel()->hide();
}

void QVMarketSatelliteInfoView::refreshCharts()
{
    m_fsKChart->setItem(*m_item);
    // Without a known underlying the second chart shows the security itself, so it is not left
    // blank; underlyingKnown replaces the item later.
    if (m_relatedChartPlaced)
        m_relatedFsKChart->setItem(m_underlyingStock ? *m_underlyingStock : *m_item);
    if (m_profitPlaced)
        m_profitAnaVc->refreshAction();
}

void QVMarketSatelliteInfoView::configProfitAnalyzeDataWithRelatedStock(
    const QVOptionsModelPtr& relatedStock, const QList<QVOptsProfitStockModelPtr>& optionModels)
{
    if (!m_profitPlaced || !m_profitAnaVc)
        return;
    m_profitAnaVc->configDataWithRelatedStock(relatedStock, optionModels);
    // A combination's first leg: its profit chart comes into view whole (below the charts, the
    // analysis may lie under the panel's bottom edge), unless the user scrolls elsewhere later.
    const bool started = m_profitLegs == 0 && !optionModels.isEmpty();
    // Remembered for the next call: going from two legs to three does not scroll again, while an
    // emptied list lets the next first leg do so.
    m_profitLegs = int(optionModels.size());
    if (started)
        revealProfitAnalysis();
}

void QVMarketSatelliteInfoView::revealProfitAnalysis()
{
    if (!m_profitPlaced || !m_profitAnaVc || !m_btmScrollView)
        return;
    const int area = m_btmScrollView->viewport()->height();
    const QRect profit = m_profitAnaVc->geometry();
    const int maxOffset = std::max(0, m_btmContent->height() - area);
    const int offset = m_btmScrollView->contentOffset().y();
    // The analysis's bottom in view, its top too when both fit.
    int wanted = offset;
    // QRect::bottom() is the last row inside, hence the + 1. With an area of 300, an offset of 0
    // and an analysis from 400 to 650, wanted becomes 350 and all of it is seen. If it reaches to
    // 750 instead, 450 would cut its top, so the next test takes 400.
    if (profit.bottom() + 1 > offset + area)
        wanted = profit.bottom() + 1 - area;
    if (profit.top() < wanted)
        wanted = profit.top();
    // Keeps the target inside the document, which may be no taller than the area; maxOffset is
    // then 0 and nothing scrolls.
    wanted = std::clamp(wanted, 0, maxOffset);
    if (wanted != offset)
        m_btmScrollView->setContentOffset(QPoint(0, wanted));
}

// Turns the plain item into the leg the other overload takes, from the cached model when there is
// one for this code and data type, else from the item's own fields.
void QVMarketSatelliteInfoView::configProfitAnalyzeDataWithRelatedStock(
    const std::optional<QVStockItem>& relatedStock, const QList<QVOptsProfitStockModelPtr>& optionModels)
{
    QVOptionsModelPtr stockLeg;
    if (relatedStock) {
        QVDataCenter::StockPtr model =
            QVDataCenter::shareInstance().getStockWithStockCode(relatedStock->securityCode(), relatedStock->dataType());
        // A copy: the analysis writes the underlying's price into its leg, never into the cache.
        stockLeg = QVOptionsModel::modelWithModel(
            model ? std::make_shared<QVStockModel>(*model)
                  : std::make_shared<QVStockModel>(QVStockItem::itemWithItem<QVStockModel>(*relatedStock)));
    }
    // Without a related stock the leg is a null pointer and is passed on as such.
    configProfitAnalyzeDataWithRelatedStock(stockLeg, optionModels);
}

QVOptionsProfitParam& QVMarketSatelliteInfoView::paramForCaculate()
{
    // A reference has to be returned although type 0 has no analysis. It gets a blank member,
    // reset at each call, so whatever a caller writes there is gone at the next one.
    if (m_satelliteType == 0) {
        m_noParam = {};
        return m_noParam;
    }
    return profitAnalysis()->getParamForCaculate();
}

bool QVMarketSatelliteInfoView::getChartIsSelectExpire() const
{
    // No analysis made yet counts as no expiry selected, and asking does not create one.
    return m_profitAnaVc && m_profitAnaVc->getChartIsSelectExpire();
}

void QVMarketSatelliteInfoView::stockBaseInfoDidRefreshData(QVStockBaseInfo* table, QVStockModel* model, bool isPush,
                                                            bool isAutoRefresh)
{
    // The table hands its own shared snapshot; one of a security no longer shown is dropped.
    const std::shared_ptr<QVStockModel> data = table ? table->stockEntity() : nullptr;
    // The pointer must be the table's current snapshot and its code that of the panel, so a late
    // answer for the previous security cannot reach the header.
    if (m_satelliteType == 0 || !m_item || !model || data.get() != model
        || data->securityCode() != m_item->securityCode())
        return;
    m_headerInfo->refreshData(data, isPush, isAutoRefresh);
    // threeSecondRefresh hands this snapshot to the related-securities column on the next tick, in
    // place of the bare model from reloadType12.
    m_entity = data;
    // The related-securities column is not refreshed from here: it refreshes on the host's tick
    // (threeSecondRefresh) and keeps the security it was given, so a refresh for every answer and
    // push of the base quotes only asked its requests again (twice a tick, and at every push).
    if (m_satelliteType != 1 || data->relatedSecurityCode().isEmpty())
        return;
    const QString code = data->relatedSecurityCode();
    // The cached entry wins even over an underlying that the lookup has already answered.
    if (const QVDataCenter::StockPtr cached = QVDataCenter::shareInstance().getStockWithStockCode(code))
        m_underlyingStock = QVStockItem::itemWithItem(*cached);
    else if (!m_underlyingStock || m_underlyingStock->securityCode() != code)
        // Not in the security master: the underlying chart shows the security itself. An
        // underlying of that code already answered by the lookup is kept, or every quote would
        // drop it and every tick ask for it again.
        m_underlyingStock.reset();
    underlyingKnown();
}

void QVMarketSatelliteInfoView::stockRelatedInfoVcDidHeightChanged(double height)
{
    // If placing the column makes it report its height again, the equal value ends here and does
    // not start another layout.
    if (height == m_relatedInfoViewH)
        return;
    m_relatedInfoViewH = height;
    layoutType12();
}

void QVMarketSatelliteInfoView::stockRelatedInfoVcDidSelectedStock(const QVStockItem& stock)
{
    CommonToolsUI::swithToModule(1, QVariant::fromValue(stock));
}

void QVMarketSatelliteInfoView::profitChartConditionChanged()
{
    if (m_profitChartConditionChangedBlock)
        m_profitChartConditionChangedBlock();
}

// The number of fields comes from the catalogue and not from an answer, so the table has its
// height before any data arrives. Without a security, or a list for it, the height is that of no
// fields.
int QVMarketSatelliteInfoView::baseInfoHeight() const
{
    if (!m_stockBaseInfo)
        return 0;
    qsizetype fields = 0;
    if (m_item)
        if (const auto list = qv::StockBaseInfoCatalogue::propertiesWithDataType(*m_item, 0))
            fields = list->size();
    return m_stockBaseInfo->preferredHeight(fields);
}

int QVMarketSatelliteInfoView::chartHeight(const QVAppMiniMouseHoverVC* chart) const
{
    return chart->showContent() ? kChartShownHeight : kChartCollapsedHeight;
}

int QVMarketSatelliteInfoView::profitHeight() const
{
    if (m_isFoldProfVc)
        return kProfitFoldedHeight;
    return m_satelliteType == 1 ? kProfitHeightType1 : kProfitHeightType2;
}

int QVMarketSatelliteInfoView::scrolledOffset(int oldOffset, int oldAreaHeight, int newAreaHeight, int oldDocHeight,
                                              int newDocHeight)
{
    // Counted from the document's bottom, the visible part keeps its lower edge when the area's
    // height changed and its distance to the document's top otherwise. From the top, as the
    // offset is counted here: the offset follows the document's growth in the first case and
    // stays in the second.
    const int offset = newAreaHeight != oldAreaHeight ? oldOffset + (newDocHeight - oldDocHeight) : oldOffset;
    // With the area going from 300 to 250 and the document from 600 to 700, an offset of 100
    // becomes 200, within the limit of 450. With the area still at 300 it stays 100. If the
    // document shrinks to 350 under that area, the limit of 50 applies, so no empty space opens
    // below the content.
    return std::clamp(offset, 0, std::max(0, newDocHeight - newAreaHeight));
}

// Places the blocks from the top down, each starting where the one above ends, so a change in the
// height of the column, a chart or the analysis has to come back through here.
void QVMarketSatelliteInfoView::layoutType12()
{
    // The header exists in types 1 and 2 alone, so its absence means that there is nothing here to
    // place.
    if (!m_headerInfo)
        return;
    const int w = width();
    const int h = height();
    m_currentSize = size();
    m_headerInfo->setGeometry(0, 0, w, kHeaderHeight);
    const int relatedH = int(std::lround(m_relatedInfoViewH));
    m_relatedInfoVc->setGeometry(0, kHeaderHeight, w, relatedH);
    const int columnBottom = kHeaderHeight + relatedH;
    // Over the column's lowest row.
    m_baseInfoTopLine->setVisible(m_relatedInfoViewH > 0);
    m_baseInfoTopLine->setGeometry(10, columnBottom - 1, std::max(0, w - 20), 1);
    const int tableH = baseInfoHeight();
    m_stockBaseInfo->setGeometry(0, columnBottom, w, tableH);
    const int tableBottom = columnBottom + tableH;
    m_baseInfoBottomLine->setGeometry(0, tableBottom - 1, w, 1);
    m_baseInfoTopLine->raise();
    m_baseInfoBottomLine->raise();

    // The scrolling area fills the rest, from the table's lowest row (under its bottom line).
    const int fh = chartHeight(m_fsKChart);
    const int rh = m_relatedChartPlaced ? chartHeight(m_relatedFsKChart) : 0;
    const int ph = m_profitPlaced ? profitHeight() : 0;
    // A panel of 800 with the table ending at 500 leaves 300, so the area is 301 high with the
    // shared row. Blocks of 700 make a document of 701, which scrolls by 400; blocks of 200 make
    // one of 301, which does not scroll. A panel shorter than the table leaves an area of one row.
    const int belowTable = std::max(0, h - tableBottom);
    const int content = std::max(belowTable, fh + rh + ph);
    const int areaH = belowTable + 1;
    const int docH = content + 1;
    // The three old values are read before setGeometry and resize below change them;
    // scrolledOffset needs both states to tell a changed area from a changed document.
    const int oldOffset = m_btmScrollView->contentOffset().y();
    const int oldAreaH = m_btmScrollView->height();
    const int oldDocH = m_btmContent->height();
    m_btmScrollView->setGeometry(0, tableBottom - 1, w, areaH);
    // Taken after the area has its new geometry, because the viewport's width follows from it.
    const int docW = m_btmScrollView->viewport()->width();
    m_btmContent->resize(docW, docH);
    // Comes after both resizes, so that the offset applies to the new document and not to the old
    // range.
    m_btmScrollView->setContentOffset(QPoint(0, scrolledOffset(oldOffset, oldAreaH, areaH, oldDocH, docH)));

    // Inside the document, from its top: the quote chart, the underlying's chart, the line
    // under the lowest chart and the profit analysis.
    const auto placeChart = [docW](QVAppMiniMouseHoverVC* chart, int y, int height) {
        chart->setGeometry(0, y, docW, height);
        // Direct children only, so a line of the same name deeper inside the chart is not moved by
        // mistake.
        if (auto* base = chart->findChild<QVBaseView*>(QStringLiteral("chartTopLine"), Qt::FindDirectChildrenOnly)) {
            base->setGeometry(0, 0, docW, 1);
            base->raise();
        }
    };
    placeChart(m_fsKChart, 0, fh);
    if (m_relatedChartPlaced)
        placeChart(m_relatedFsKChart, fh, rh);
    // The line takes a row of its own, which is the extra row in docH: with charts of 300 and an
    // analysis of 200 it lies at 300, and the analysis runs from 301 to the document's end at 501.
    m_btmSepLine->setGeometry(0, fh + rh, docW, 1);
    if (m_profitPlaced)
        m_profitAnaVc->setGeometry(0, fh + rh + 1, docW, ph);
}
