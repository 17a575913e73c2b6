/*
 * Keeps two chart cards and at most one bottom block in step with the selected security. A
 * selection goes through requestWithSelectedStockItem, which stores a copy, lets reloadType0
 * choose the content and then has layoutType0 place it. For a warrant the cards wait for an
 * asynchronous reply: requestUnderlying sends the question, handleUnderlyingAnswer checks and
 * stores the answer, and underlyingKnown passes it to the cards. m_warrantShown and m_relatedShown
 * record which bottom block is current, and bottomView, the layout and the periodic refresh read
 * them. A change of quote permission runs the whole selection again.
 */
#include "market/QVMarketSatelliteInfoView.h"

#include "chart/module/QVMarketDayKView.h"
#include "chart/module/QVMarketFenshiView.h"
#include "core/base/QVNotificationCenter.h"
#include "core/common/CommonTools.h"
#include "data/center/QVDataCenter.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "market/home/QVMarketWarrantViews.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/basic_data.pb.h"
#include "proto/warrant_futures_quote.pb.h"

#include <QLabel>

namespace {

constexpr int kUnderlyingRequest = 65;

// A function-local static is built on first use, so the setter works even when it is called during
// the static initialisation of another source file. The factory is shared by all panels.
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

// The probe is static and so applies to every panel. An empty function restores the answer from
// UserModel.
void QVMarketSatelliteInfoView::setRealTimeProbe(std::function<bool()> probe)
{
    satelliteRealTimeProbe() = std::move(probe);
}

bool QVMarketSatelliteInfoView::canReadLv2()
{
    if (satelliteRealTimeProbe())
        return satelliteRealTimeProbe()();
    return UserModel::currentUser().canReadLv2();
}

QVMarketSatelliteInfoView* QVMarketSatelliteInfoView::marketSatelliteInfoView(int satelliteType, QWidget* parent)
{
    if (satelliteType != 0)
        return nullptr;
    return new QVMarketSatelliteInfoView(parent);
}

// Cards and separators live as long as the panel, while the bottom blocks are created by
// reloadType0 when a security first needs them.
QVMarketSatelliteInfoView::QVMarketSatelliteInfoView(QWidget* parent) : QVBaseView(parent)
{
    setObjectName(QStringLiteral("marketSatelliteInfoView"));
    setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg")));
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

    QVSocketNotifyCenter::defaultCenter().addObserver(
        this,
        [this](const QVNotification& n) {
            // responseOf may give null for a notification; such a notification is ignored.
            if (const QVPBResponsePtr r = QVSocketNotifyCenter::responseOf(n))
                handleUnderlyingAnswer(*r);
        },
        QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, kUnderlyingRequest));
    // The returned token is kept because the destructor removes this observer by token, whereas
    // the socket observer is removed by object.
    m_permissionObserver = QVNotificationCenter::defaultCenter().addObserver(
        this, QVMarketPermission::kHqPermissionSwitchNotification,
        [this](const QVNotification& n) { permissionChanged(n.userInfo.value(QVMarketPermission::kObjectKey).toInt()); });
}

QVMarketSatelliteInfoView::~QVMarketSatelliteInfoView()
{
    // Both callbacks capture this, so they must be unregistered before the panel is gone.
    QVSocketNotifyCenter::defaultCenter().removeObserver(this);
    QVNotificationCenter::defaultCenter().removeObserver(m_permissionObserver);
}

void QVMarketSatelliteInfoView::setRequestSender(QVBaseMarketListModel::RequestSender sender)
{
    m_sender = std::move(sender);
    // The warrant tabs may not exist yet. The stored sender is then handed over when reloadType0
    // creates them.
    if (m_warrantCBBCView)
        m_warrantCBBCView->setRequestSender(m_sender);
}

bool QVMarketSatelliteInfoView::isWarrant(const QVStockItem& item)
{
    return CommonTools::isWarrantType(int(item.stockType()));
}

// Accepts the same types as bottomAllowed(true) except warrants, and takes no account of quote
// permission.
bool QVMarketSatelliteInfoView::getsRelatedList(const QVStockItem& item)
{
    const int t = int(item.stockType());
    return t == 0 || CommonTools::isIndexType(t) || t == 200;
}

// Goes by the shown flags, not by widget visibility. A block that layoutType0 hid for lack of
// height is still returned, so a later, taller layout can show it again.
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
    // Only the security code is compared, so a repeated selection costs no requests.
    // permissionChanged passes force because its code is by definition the same.
    if (!force && m_item && m_item->securityCode() == stock.securityCode())
        return;
    m_item = QVStockItem::itemWithItem(stock);
    // The old underlying belongs to the previous selection. Clearing it makes threeSecondRefresh
    // ask again until a valid answer for a warrant arrives.
    m_underlyingStock.reset();
    // The reload must come first: layoutType0 places whatever bottomView returns, and that depends
    // on the flags set by the reload.
    reloadType0();
    layoutType0();
}

// includeOtc decides only about type 200: reloadType0 passes true, so such a security gets its
// list, while threeSecondRefresh passes false, so that list is not refreshed by the tick.
bool QVMarketSatelliteInfoView::bottomAllowed(bool includeOtc) const
{
    if (!m_item)
        return false;
    const int t = int(m_item->stockType());
    const bool kind = isWarrant(*m_item) || t == 0 || CommonTools::isIndexType(t) || (includeOtc && t == 200);
    // Basic-market-price users see no Hong Kong list below the cards.
    return kind && !(m_item->marketType() == 0 && !canReadLv2());
}

// Needs m_item to be set. It may show a bottom block without giving it a geometry, so a call to
// layoutType0 has to follow.
void QVMarketSatelliteInfoView::reloadType0()
{
    // Both bottom blocks leave the panel first.
    if (m_warrantCBBCView)
        m_warrantCBBCView->hide();
    if (m_relatedList && m_relatedList->view())
        m_relatedList->view()->hide();
    // Cleared before the early return below, so that bottomView gives null for a security without
    // a bottom block.
    m_warrantShown = m_relatedShown = false;
    // Types from 1000 up get the cards alone: type 1000 sets the flag, type 999 does not.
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
        // Created once and reused for later warrants, which is why it is hidden rather than
        // deleted when the selection changes.
        if (!m_warrantCBBCView) {
            m_warrantCBBCView = QVMarketWarrantCBBCView::marketWarrantCBBCView(this);
            if (m_sender)
                m_warrantCBBCView->setRequestSender(m_sender);
        }
        // A newly created child stands above its siblings, so the block is put back under the
        // separator line.
        m_warrantCBBCView->stackUnder(m_sepLine2);
        m_warrantCBBCView->show();
        m_warrantShown = true;
        // The tabs receive the warrant itself, while the cards will receive its underlying.
        m_warrantCBBCView->requestWithStockItem(*m_item);
        return;
    }
    // The factory is consulted on each reload until a list exists, so it may be installed after
    // the panel was built.
    if (!m_relatedList && satelliteRelatedFactory())
        m_relatedList = satelliteRelatedFactory()(this);
    if (m_relatedList) {
        if (QWidget* v = m_relatedList->view()) {
            v->stackUnder(m_sepLine2);
            v->show();
        }
        // Set even when the list has no widget; bottomView then returns null and there is nothing
        // to lay out.
        m_relatedShown = true;
        m_relatedList->resetStockItem(*m_item);
    }
}

void QVMarketSatelliteInfoView::threeSecondRefresh()
{
    if (!m_item)
        return;
    const bool warrant = isWarrant(*m_item);
    // The request doubles as a retry: with no underlying stored, each tick asks again and leaves
    // the tabs alone, so a lost or rejected reply is made up for on the next tick.
    if (warrant && !m_underlyingStock) {
        requestUnderlying();
        return;
    }
    // The cards follow their own pushes; asking them again here would repeat their chart
    // requests every tick.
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
    // The id is generated for this object, and handleUnderlyingAnswer uses it to recognise the
    // panel's own replies.
    const QString id = CommonTools::generalRequestID(this);
    if (m_sender) {
        m_sender(1, kUnderlyingRequest, req, id);
        return;
    }
    QVSocketManager& sockets = QVSocketManager::shareSocketManager();
    sockets.getPbDataWithHost(sockets.hqSocket(), 1, 1, kUnderlyingRequest, &req, id);
}

void QVMarketSatelliteInfoView::handleUnderlyingAnswer(const PBResponse& response)
{
    // The notification is named by request type alone, so replies to other askers arrive here too
    // and are dropped by their id.
    if (response.responsecode() != 0
        || !CommonTools::judgeRequestIDHandleByObject(QString::fromStdString(response.requestid()), this))
        return;
    const auto answer = response.has_payload()
                            ? qv::QVAnyPacking::unpackAs<HqSecurityDefinitionResponse>(response.payload())
                            : std::nullopt;
    if (!answer || !answer->has_data())
        return;
    const HqSecurityDefinitionVO& d = answer->data();
    // Code, name and data type must all be present. An incomplete answer leaves m_underlyingStock
    // as it was.
    if (d.securitycode().empty() || d.name().empty() || d.datatype().empty())
        return;
    m_underlyingStock = QVStockItem::itemWithCode(QString::fromStdString(d.securitycode()),
                                                  QString::fromStdString(d.name()),
                                                  QString::fromStdString(d.datatype()));
    underlyingKnown();
}

void QVMarketSatelliteInfoView::underlyingKnown()
{
    if (!m_underlyingStock || m_underlyingStock->securityCode().isEmpty() || m_underlyingStock->dataType().isEmpty())
        return;
    if (m_warrantCBBCView) {
        const QVDataCenter::StockPtr cached =
            QVDataCenter::shareInstance().getStockWithStockCode(m_underlyingStock->securityCode());
        // The title comes from the data centre's cached stock, not from the reply, and is blank
        // when nothing is cached for the code.
        m_warrantCBBCView->titleTF()->setText(cached ? cached->name() : QString());
    }
    m_fenshi->setItem(&*m_underlyingStock);
    m_dayK->setItem(&*m_underlyingStock);
}

void QVMarketSatelliteInfoView::permissionChanged(int mask)
{
    // The mask is tested against the market and type of the shown security, so an unrelated
    // permission change causes no reload.
    if (m_item && CommonTools::shouldRefreshHQPermissinForMarketStockType(mask, int(m_item->marketType()),
                                                                          int(m_item->stockType())))
        requestWithSelectedStockItem(*m_item, true);
}

// Stacks the parts from the top. The cards take rows 0 to 229 and 231 to 460, with separators on
// rows 230 and 460. In a panel 600 high the bottom block starts at 461 and gets 139 rows; at 461
// or less it is hidden.
void QVMarketSatelliteInfoView::layoutType0()
{
    const int w = width();
    const int h = height();
    // Remembered so that resizeEvent can skip a size that has already been laid out.
    m_currentSize = size();
    m_fenshi->setGeometry(0, 0, w, kCardHeight);
    m_sepLine1->setGeometry(0, kCardHeight, w, 1);
    m_dayK->setGeometry(0, kCardHeight + 1, w, kCardHeight);
    m_sepLine2->setGeometry(0, kCardsHeight - 1, w, 1);
    QWidget* bottom = bottomView();
    if (!bottom)
        return;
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
    if (size() != m_currentSize)
        layoutType0();
}
