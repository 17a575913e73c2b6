/*
 * Shows a column of boxes with information related to one security and tells its delegate how tall
 * that column wants to be. refreshWithStockEntity takes a new security, clears what belonged to
 * the previous one and sends a round of requests; a tick for the same security takes the lighter
 * refreshRelatedData path. Answers arrive later through callbacks, which update m_flags,
 * m_warrants and m_chain, the state that heights and positions are computed from. From there
 * caculateRelateViewHeight reports the height to the delegate and reLayoutUI stacks the boxes.
 * Since an answer can outlive the security it was asked for, the handlers compare codes or request
 * ids with m_stockEntity before using it.
 */
#include "quote/related/QVStockRelatedInfoVc.h"

#include "models/chart/ChartVIewDataRequestHandel.h"
#include "models/chart/KLineCommon.h"
#include "core/base/QVNotificationCenter.h"
#include "core/common/CommonTools.h"
#include "core/config/QVClientConfig.h"
#include "core/diagnostics/QVZHelper.h"
#include "data/center/QVDataCenter.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/security/QVStockModel.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVMessageFields.h"
#include "proto/basic_data.pb.h"
#include "proto/ccass.pb.h"
#include "proto/envelope.pb.h"
#include "proto/warrant_futures_quote.pb.h"
#include "quote/QVAroundMarketVC.h"
#include "models/quote/StockDetailServices.h"
#include "quote/related/QVCompanyAdvanceNotice.h"
#include "quote/related/QVStockRelatedStockVC.h"
#include "quote/related/QVStockRelatedWarrantView.h"
#include "quote/related/QVStockTransferTipView.h"

#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

Q_LOGGING_CATEGORY(lcRelatedInfo, "qv.quote.related")

using namespace qv::RelatedInfoRules;

namespace {

const QString kHqInitSuccessName = QStringLiteral("KQVNotificationHqInitSuccess");
const QString kBefAfterMarketName = QStringLiteral("KStockBefAfterMarketNotification");

// The fold button: an arrow image by the fold state.
class RelatedFoldButton : public QWidget {
public:
    explicit RelatedFoldButton(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("expandBtn"));
        setCursor(Qt::PointingHandCursor);
    }
    std::function<void()> clicked;
    // Read at paint time, so changing it has no effect on screen until update() is called, as
    // updateFolderState does.
    QString imageName;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const QIcon icon = QVSkinThemeManager::shareSkinManager().imageForName(imageName);
        // The icon is a centred square on the shorter side: a button 16 wide and 20 high gives s =
        // 16, drawn at (0, 2).
        const int s = std::min(width(), height());
        if (!icon.isNull()) {
            icon.paint(&p, QRect((width() - s) / 2, (height() - s) / 2, s, s));
            return;
        }
        // Without a skin image: a chevron pointing up (expanded) or down (folded).
        const bool up = imageName.endsWith(u"_up");
        const QPointF c(width() / 2.0, height() / 2.0);
        // dy carries the direction. For up it is -2, so the ends lie 2 below the centre and the
        // tip 2 above it; for down the signs swap. With a width of 16 the stroke runs from x = 4
        // to x = 12.
        const double dx = 4, dy = up ? -2 : 2;
        QPen pen(qv::skinColor(QStringLiteral("kTheme_t_main")), 1.5);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(pen);
        p.drawPolyline(QPolygonF{{c.x() - dx, c.y() - dy}, {c.x(), c.y() + dy}, {c.x() + dx, c.y() - dy}});
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        // Reacts to the press, not the release. The event stays accepted because the base handler
        // is not called, so the press does not travel on to the bar or the column.
        if (e->button() == Qt::LeftButton && clicked)
            clicked();
    }
};

// The fold bar: its own background, so that a section it covers in a folded column does not
// show through around the button.
class RelatedFoldBar : public QWidget {
public:
    // The attribute promises Qt that paintEvent covers every pixel, so Qt does not prepare the
    // background first. The fill below must therefore keep covering the whole rect, or stale
    // pixels would stay on screen.
    explicit RelatedFoldBar(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(rect(), qv::skinColor(QStringLiteral("kTheme_kmain_bg")));
    }
};

QString relatedText(const std::string& s)
{
    return QString::fromStdString(s);
}

// The id's part after "__", or empty when it has none.
QString relatedSuffix(const QString& requestId)
{
    // An id has to split into exactly two parts: "abc__123" gives "123", while "abc" and "a__b__c"
    // both give an empty string, which pbFuturesDataCallback accepts as "no code to compare".
    const QStringList parts = requestId.split(QStringLiteral("__"));
    return parts.size() == 2 ? parts.at(1) : QString();
}

} // namespace

QVStockRelatedInfoVc::QVStockRelatedInfoVc(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVStockRelatedInfoVc"));
    // The boxes have to exist before the observers are registered, because both observers end in
    // methods that use the boxes without a null check.
    setupUI();
    // When this notification arrives, the full set of requests is sent again for the security on
    // show. Before the first security is set there is nothing to ask for, hence the test on
    // m_stockEntity.
    QVSocketNotifyCenter::defaultCenter().addObserver(
        this, [this](const QVNotification&) {
            if (m_stockEntity)
                requestRelatedData();
        },
        kHqInitSuccessName);
    QVNotificationCenter::defaultCenter().addObserver(this, kBefAfterMarketName, [this](const QVNotification&) {
        if (m_stockEntity)
            reqBfAftOverNightData();
    });
    qv::followTheme(this);
}

QVStockRelatedInfoVc::~QVStockRelatedInfoVc()
{
    // The observers capture a raw this, so both centres must forget the column before its members
    // go.
    QVSocketNotifyCenter::defaultCenter().removeObserver(this);
    QVNotificationCenter::defaultCenter().removeObserver(this);
    // The strips are owned here; they leave the view tree first.
    if (m_usBfAfView)
        m_usBfAfView->setParent(nullptr);
    if (m_usOverNightView)
        m_usOverNightView->setParent(nullptr);
}

bool QVStockRelatedInfoVc::readExpandPreference() const
{
    return QVPreferenceManager::getPreferenceValueByKey(kExpandPreference).toBool();
}

void QVStockRelatedInfoVc::setupUI()
{
    // The callbacks are stored in other objects, so they hold a QPointer, which turns null when
    // the column is destroyed, and test it before each use.
    QPointer<QVStockRelatedInfoVc> self(this);
    auto select = [self](const QVStockItem& stock) {
        if (self)
            self->selectStockWithStock(stock);
    };
    // Sections 8, 10, 9, 11, 7, 6, 5, 3, 4, 1 and 2, all hidden until their flags say otherwise.
    m_relatedStockVc = new QVStockRelatedStockVC(QVStockRelatedStockVC::Underlying, this);
    m_relatedStockVc->setClickStockRelatedBlock(select);
    m_settlementIdxVc = new QVStockRelatedStockVC(QVStockRelatedStockVC::SettlementIndex, this);
    m_settlementIdxVc->setClickStockRelatedBlock(select);
    m_hkStockRightsVc = new QVStockRelatedStockVC(QVStockRelatedStockVC::HKStockRights, this);
    m_hkStockRightsVc->setClickStockRelatedBlock(select);
    m_relateWarrantView = new QVStockRelatedWarrantView(this);
    m_relateWarrantView->setClickBlock(select);
    m_adrInfoVc = new QVStockADRInfoVC(this);
    m_adrInfoVc->setDelegate(this);
    m_adrInfoVc->setClickStockADRInfoBlock(select);
    m_ahDetailVC = new QVStockAHDetailVC(this);
    m_ahDetailVC->setDelegate(this);
    m_ahDetailVC->setClickStockAHDetailBlock(select);
    m_transferTipView = new QVStockTransferTipView(this);
    m_transferTipView->setDoubleClickEvent([self](const QVStockTransferMessageModel& model) {
        if (!self || !self->m_stockEntity)
            return;
        QVZHelper::defaultHelper().dataCollectForKey(QStringLiteral("Stock_detail_shucang"));
        const QDate day = QDate::fromString(model.transferDate, QStringLiteral("yyyy-MM-dd"));
        // The query covers the day before the transfer up to the transfer day: a transfer on the
        // 5th opens the 4th to the 5th. An unparsable date or an unset hook opens nothing, though
        // the usage event above has been recorded by then.
        if (const auto& open = qv::StockDetailServices::current().openCountingAnalysisQuery; open && day.isValid())
            open(*self->m_stockEntity, day.addDays(-1), day);
    });
    m_advanceNotice = new QVCompanyAdvanceNotice(this);
    m_advanceNotice->setNoticeListBack([self](const QString& code, const QJsonArray& events) {
        // The notice list answers asynchronously, so the code it returns is checked against the
        // current security; a list for a security that has since been left must not switch this
        // section on.
        if (!self || !self->m_stockEntity || code != self->m_stockEntity->securityCode())
            return;
        self->m_flags.hasCompany = !events.isEmpty();
        self->setSectionShown(self->m_advanceNotice, self->m_flags.hasCompany);
        self->caculateRelateViewHeight();
    });
    m_advanceNotice->setBtnClickEvent(select);
    m_vcmTriggerVc = new QVVcmTriggerVC(this);
    m_vcmTriggerVc->setDelegate(this);
    const QVStockItem none;
    // Both strips start with an empty stock; the real security reaches them through
    // refreshAroundMarketData once reqBfAftOverNightData finds that they apply.
    m_usBfAfView = QVAroundMarketVC::creatAroundMarket(none, 1);
    m_usBfAfView->setParent(this);
    m_usBfAfView->setDisplayTime(true);
    m_usBfAfView->setScreenDataUI();
    m_usBfAfView->setMouseDownBlock([self](qint64 type) {
        if (self && self->m_delegate)
            self->m_delegate->stockRelatedInfoVcDidClickUsBfAftView(type);
    });
    m_usOverNightView = QVAroundMarketVC::creatAroundMarket(none, 2);
    m_usOverNightView->setParent(this);
    m_usOverNightView->setDisplayTime(true);
    m_usOverNightView->setScreenDataUI();
    m_usOverNightView->setMouseDownBlock([self](qint64) {
        // The overnight strip always stands for the overnight session.
        if (self && self->m_delegate)
            self->m_delegate->stockRelatedInfoVcDidClickUsBfAftView(-3);
    });
    for (QWidget* w : std::initializer_list<QWidget*>{m_relatedStockVc, m_settlementIdxVc, m_hkStockRightsVc,
                                                      m_relateWarrantView, m_adrInfoVc, m_ahDetailVC,
                                                      m_transferTipView, m_advanceNotice, m_vcmTriggerVc,
                                                      m_usBfAfView.get(), m_usOverNightView.get()})
        w->hide();

    // The fold bar.
    m_bottomBgView = new RelatedFoldBar(this);
    m_bottomBgView->setObjectName(QStringLiteral("bottomBgView"));
    auto* button = new RelatedFoldButton(m_bottomBgView);
    // The button belongs to the bar, not to the column, so the click is passed on through this
    // callback.
    button->clicked = [self] {
        if (self)
            self->expandBtnClick();
    };
    m_expandBtn = button;
    m_bottomBgView->hide();

    // The fold state is read before the first height is computed, because columnHeight depends on
    // it. No security is set at this point.
    m_isExpand = readExpandPreference();
    updateFolderState();
    caculateRelateViewHeight();
}

void QVStockRelatedInfoVc::setSectionShown(QWidget* view, bool shown)
{
    if (view)
        view->setVisible(shown);
}

// ---- Heights, layout and folding

ColumnHeight QVStockRelatedInfoVc::wantedHeight() const
{
    // m_flags does not keep the two row counts up to date, so they are filled into a copy from the
    // lists. reLayoutUI builds its copy in the same way; the two must agree, or the height told to
    // the delegate would not fit the sections placed.
    Flags f = m_flags;
    f.warrantCount = int(m_warrants.size());
    f.chainCount = int(m_chain.size());
    return columnHeight(f, m_isExpand);
}

void QVStockRelatedInfoVc::caculateRelateViewHeight()
{
    const ColumnHeight h = wantedHeight();
    // The bar height is left on the widget as a property, where reLayoutUI picks it up. It is
    // stored before the delegate test so that a layout started by a resize finds it even when
    // there is no delegate.
    m_bottomBgView->setProperty("foldBarHeight", h.foldBar);
    if (!m_delegate)
        return;
    // The delegate hears the height first because it may resize the column in response, and that
    // already lays it out through resizeEvent. The call after it covers the case where the size
    // stays the same.
    m_delegate->stockRelatedInfoVcDidHeightChanged(h.told);
    reLayoutUI();
}

void QVStockRelatedInfoVc::reLayoutUI()
{
    ++m_layoutCount;
    Flags f = m_flags;
    f.warrantCount = int(m_warrants.size());
    f.chainCount = int(m_chain.size());
    const SectionLayout l = sectionLayout(f, m_isExpand);
    const int w = width();
    int y = 0;
    // Places a view at the running y and moves y down by the section's height: heights 30, 0 and
    // 40 put three views at 0, 30 and 30, and the next at 70. y advances for hidden sections too,
    // so a hidden one leaves no gap only if sectionLayout gives it height 0.
    const auto place = [&](QWidget* view, Section s) {
        if (!view)
            return;
        view->setGeometry(0, y, w, l.height[s]);
        view->setVisible(!l.hidden[s]);
        y += l.height[s];
    };
    // The order of these calls is the order on screen from top to bottom.
    place(m_usBfAfView.get(), UsBfAf);
    place(m_usOverNightView.get(), UsOverNight);
    place(m_advanceNotice, Company);
    place(m_vcmTriggerVc, Vcm);
    place(m_transferTipView, Counting);
    place(m_ahDetailVC, AH);
    place(m_adrInfoVc, ADR);
    place(m_relatedStockVc, RelatedStock);
    place(m_hkStockRightsVc, HKStockRights);
    place(m_settlementIdxVc, SettlementIdx);
    // The warrants and the chain rows both follow the settlement index, one after the other.
    place(m_relateWarrantView, UsWarrant);
    // The height passed here is that of one chain row, not of the whole chain.
    _reLayoutMChainViewList(y, l.height[MainChain]);
    const int bar = m_bottomBgView->property("foldBarHeight").toInt();
    // The bar is pinned to the bottom edge of the widget rather than to the running y, so it can
    // overlap sections when the column is folded; raise() keeps it on top of them.
    m_bottomBgView->setGeometry(0, height() - bar, w, bar);
    m_bottomBgView->setVisible(bar > 0);
    m_bottomBgView->raise();
    // The button is 16 wide and centred: in a column 300 wide it starts at x = 142.
    m_expandBtn->setGeometry((w - 16) / 2, 0, 16, bar);
}

void QVStockRelatedInfoVc::_reLayoutMChainViewList(int y, int rowHeight)
{
    QPointer<QVStockRelatedInfoVc> self(this);
    // Rows exist only while the chain is shown.
    const qsizetype n = m_flags.hasMainChain ? m_chain.size() : 0;
    // Stacks one box per chain entry and creates boxes only when the list outgrows those already
    // made. With y = 120 and a row height of 30, three entries land at 120, 150 and 180.
    for (qsizetype i = 0; i < n; ++i) {
        if (i >= m_chainBoxes.size()) {
            auto* box = new QVStockRelatedStockVC(QVStockRelatedStockVC::FuturesChain, this);
            box->setClickStockRelatedBlock([self](const QVStockItem& stock) {
                if (self)
                    self->selectStockWithStock(stock);
            });
            // The type label appears on the first row alone.
            box->setHideTypeLbl(i != 0);
            m_chainBoxes << box;
        }
        QVStockRelatedStockVC* box = m_chainBoxes.at(i);
        // A box put aside earlier has no parent. It must rejoin the column before it is shown,
        // since Qt would open a visible widget without a parent as a window of its own.
        if (!box->parentWidget())
            box->setParent(this);
        box->setGeometry(0, y, width(), rowHeight);
        // Needed even for a box that was visible before, because setParent hides a widget.
        box->setVisible(rowHeight > 0);
        y += rowHeight;
    }
    // Boxes beyond the chain leave the column and wait for reuse.
    for (qsizetype i = n; i < m_chainBoxes.size(); ++i)
        if (m_chainBoxes.at(i)->parentWidget()) {
            m_chainBoxes.at(i)->hide();
            m_chainBoxes.at(i)->setParent(nullptr);
        }
}

void QVStockRelatedInfoVc::updateFolderState()
{
    // The cast relies on m_expandBtn being the RelatedFoldButton made in setupUI, which is why
    // setupUI calls this after creating the button.
    static_cast<RelatedFoldButton*>(m_expandBtn)->imageName =
        m_isExpand ? QStringLiteral("QVPanel_arrow_up") : QStringLiteral("QVPanel_arrow_down");
    m_expandBtn->update();
}

void QVStockRelatedInfoVc::expandBtnClick()
{
    m_isExpand = !m_isExpand;
    // The choice is stored because refreshWithStockEntity reads the preference again for every new
    // security; without this line the column would fall back to the old state on the next change.
    QVPreferenceManager::setPreferenceValue(m_isExpand, kExpandPreference);
    updateFolderState();
    caculateRelateViewHeight();
}

void QVStockRelatedInfoVc::selectStockWithStock(const QVStockItem& stock)
{
    if (m_delegate)
        m_delegate->stockRelatedInfoVcDidSelectedStock(stock);
}

// ---- Entry and requests

void QVStockRelatedInfoVc::refreshWithStockEntity(const QVStockModel& entity, bool isAutoRefresh)
{
    // A tick counts as a refresh only for the code already on show. With another code, or before
    // the first security, it goes through the full change below.
    if (isAutoRefresh && m_stockItem && entity.securityCode() == m_stockItem->securityCode()) {
        refreshRelatedData();
        return;
    }
    m_stockItem = QVStockItem::itemWithItem(entity);
    // Runs before the new entity is stored, since it drops m_stockEntity along with the flags and
    // lists of the previous security.
    resetState();
    m_stockEntity = std::make_shared<QVStockModel>(QVStockModel::modelWithModel(entity));
    // Market and stock type have to be set before requestRelatedData, which chooses its requests
    // by them.
    m_marketType = m_stockItem->marketType();
    m_stockType = m_stockItem->stockType();
    m_isExpand = readExpandPreference();
    updateFolderState();
    requestRelatedData();
    // Reports the height without waiting for the answers, so the space taken by the previous
    // security's sections is given up at once.
    caculateRelateViewHeight();
    configWarrantRelatedStockViewIsAutoRefresh(false);
}

void QVStockRelatedInfoVc::resetState()
{
    const bool chain = m_flags.hasMainChain;
    m_flags = Flags{};
    m_flags.hasMainChain = chain;
    // Hides the boxes immediately; the answers for the new security bring back those that apply.
    for (QWidget* w : std::initializer_list<QWidget*>{m_usBfAfView.get(), m_usOverNightView.get(), m_advanceNotice,
                                                      m_transferTipView, m_ahDetailVC, m_adrInfoVc, m_relatedStockVc,
                                                      m_relateWarrantView, m_vcmTriggerVc})
        setSectionShown(w, false);
    m_warrants.clear();
    m_isUSWarrant = false;
    m_stockEntity.reset();
    resetMainChainState();
}

void QVStockRelatedInfoVc::resetMainChainState()
{
    m_flags.hasMainChain = false;
    m_chain.clear();
    // The boxes are detached but kept in m_chainBoxes, so the next chain can reuse them.
    for (QVStockRelatedStockVC* box : std::as_const(m_chainBoxes))
        if (box->parentWidget()) {
            box->hide();
            box->setParent(nullptr);
        }
}

void QVStockRelatedInfoVc::requestRelatedData()
{
    if (!m_stockEntity)
        return;
    reqBfAftOverNightData();
    m_advanceNotice->reqAdvanceNotice(*m_stockEntity);
    // This box is queried for market 0 with stock type 0 alone.
    if (m_marketType == 0 && m_stockType == 0)
        m_vcmTriggerVc->queryVcmTriggerSecurity(*m_stockEntity);
    requestTransferTipData();
    // The permission is tested here to save the request and once more in ahDetailVcHasAH, when the
    // answer comes in.
    if (m_marketType != 2 && UserModel::currentUser().marketPermission().ASharePermission)
        m_ahDetailVC->requestAHDetailData(*m_stockEntity, false);
    m_adrInfoVc->requestAdrInfoData(*m_stockEntity, false);
    requestRelatedWarrantData();
    requestUSWarrantInfoData();
    // Chains are requested for markets 0, 2 and 3. Elsewhere no answer would arrive to clear an
    // earlier chain, so it is cleared here.
    if (m_marketType == 0 || m_marketType == 2 || m_marketType == 3)
        requestFuturesData();
    else
        resetMainChainState();
    // After a change of security the chain flag is already false and this does nothing. It matters
    // when the init notification repeats the requests for the same security: the rows on show are
    // refilled while the new chain is under way.
    _refreshRemainChain(false);
}

void QVStockRelatedInfoVc::refreshRelatedData()
{
    if (!m_stockEntity)
        return;
    // A pair box learns whether the security has a counterpart from the answer to the change of
    // security; a tick's answer only refills a box that shows, so a hidden one asks nothing.
    if (m_flags.hasAH)
        m_ahDetailVC->requestAHDetailData(*m_stockEntity, true);
    if (m_flags.hasADR)
        m_adrInfoVc->requestAdrInfoData(*m_stockEntity, true);
    configWarrantRelatedStockViewIsAutoRefresh(true);
    if (m_flags.hasUSBA)
        m_usBfAfView->refreshAroundMarketData(QVStockItem(*m_stockEntity));
    if (m_flags.hasUSOverNight)
        m_usOverNightView->refreshAroundMarketData(QVStockItem(*m_stockEntity));
    _refreshRemainChain(true);
    // Like the pair boxes above, the warrants are asked for again only while they show.
    if (m_flags.hasUSWarrant)
        requestUSWarrantInfoData();
}

void QVStockRelatedInfoVc::reqBfAftOverNightData()
{
    if (!m_stockItem || !m_stockEntity)
        return;
    // The old flags are kept so that the column is laid out again only when one of the two strips
    // appears or disappears, not on each data refresh.
    const bool oldBA = m_flags.hasUSBA, oldOver = m_flags.hasUSOverNight;
    m_flags.hasUSBA = KLineCommon::supportBeforeAfter(m_marketType, m_stockType);
    if (m_flags.hasUSBA)
        m_usBfAfView->refreshAroundMarketData(QVStockItem(*m_stockEntity));
    if (KLineCommon::isUSOverNightStock(*m_stockItem)) {
        // The overnight strip needs both a stock that qualifies and the client setting -3, the
        // same value a click on the strip passes to the delegate.
        m_flags.hasUSOverNight = QVClientConfig::shareClientConfig().befAfterMarketType() == -3;
        if (m_flags.hasUSOverNight)
            m_usOverNightView->refreshAroundMarketData(QVStockItem(*m_stockEntity));
    } else {
        m_flags.hasUSOverNight = false;
    }
    if (oldBA != m_flags.hasUSBA || oldOver != m_flags.hasUSOverNight) {
        caculateRelateViewHeight();
        // caculateRelateViewHeight lays out only when a delegate is set; this call covers a column
        // without one.
        reLayoutUI();
    }
}

void QVStockRelatedInfoVc::requestWithReqst(const google::protobuf::Message& request, const QString& requestId,
                                            int msgType, bool isHq, std::function<void(const QVNotification&)> callback)
{
    // The name is built from the channel prefix and the message type, not from the request, so
    // answers to requests from other objects can arrive under it too. The callbacks therefore
    // check the request id with judgeRequestIDHandleByObject.
    const QString name =
        QVSocketNotifyCenter::nameWithType(isHq ? KSocketHqPbNotifyNamPrefix : KSocketPtPbNotifyNamPrefix, msgType);
    // One registration per name for the column's life.
    QVSocketNotifyCenter::defaultCenter().addObserver(this, std::move(callback), name);
    // Sent after the observer is registered, so that the answer finds a receiver.
    QVSocketManager::shareSocketManager().sendRequest(isHq ? QVSocketManager::Hq : QVSocketManager::Pt,
                                                      quint32(msgType), &request, requestId);
}

void QVStockRelatedInfoVc::requestRelatedWarrantData()
{
    // The handler is created on first use and kept; its answers come back to
    // chartDataHandlerDidRecvStockDetailReqId.
    if (!m_reqHandle) {
        m_reqHandle = new ChartVIewDataRequestHandel(this);
        m_reqHandle->setDelegate(this);
    }
    m_reqHandle->reqBaseStockInfo(m_stockItem->securityCode(), m_stockItem->dataType(), m_stockEntity->securityCode());
}

void QVStockRelatedInfoVc::chartDataHandlerDidRecvStockDetailReqId(ChartVIewDataRequestHandel*,
                                                                    const HqBasicDataVo& record,
                                                                    const QString& requestId)
{
    if (!m_stockEntity)
        return;
    const QStringList parts = requestId.split(QStringLiteral("__"));
    // Drops an answer whose id names another security. An id without a "__" part is let through.
    if (parts.size() == 2 && parts.at(1) != m_stockEntity->securityCode())
        return;
    // Writes into the existing entity in place. The next call then reads the related, settlement
    // and rights codes from it, so the order of the two lines matters.
    KLineCommon::parseStockInfo(KLineCommon::basicDataDictionary(record), m_stockEntity.get());
    configWarrantRelatedStockViewIsAutoRefresh(false);
}

void QVStockRelatedInfoVc::configWarrantRelatedStockViewIsAutoRefresh(bool)
{
    if (!m_stockEntity)
        return;
    QVDataCenter& centre = QVDataCenter::shareInstance();
    m_flags.hasRelatedStock = !m_stockEntity->relatedSecurityCode().isEmpty();
    setSectionShown(m_relatedStockVc, m_flags.hasRelatedStock);
    if (m_flags.hasRelatedStock) {
        // Market 0 looks up with "10000" and market 2 with "20000"; other markets pass no data
        // type.
        const QString dataType = m_marketType == 0 ? QStringLiteral("10000")
                               : m_marketType == 2 ? QStringLiteral("20000")
                                                   : QString();
        const auto related = centre.getStockWithStockCode(m_stockEntity->relatedSecurityCode(), dataType);
        if (related && QVStockItem::isEffective(related.get())) {
            caculateRelateViewHeight();
            QPointer<QVStockRelatedInfoVc> self(this);
            // Set before the refresh below, so that a price reported during it already has a
            // receiver.
            m_relatedStockVc->setPriceChangedBlock([self](const QString& price) {
                if (self && self->m_delegate)
                    self->m_delegate->stockRelatedInfoVcDidPriceChanged(price);
            });
            // The underlying's box is filled from the data centre's model, not from m_stockEntity,
            // which is the security the column stands for.
            m_relatedStockVc->refreshWithStock(*related, false);
        }
    }
    m_flags.hasSettlementIdx = !m_stockEntity->settlementTicker().isEmpty();
    if (m_flags.hasSettlementIdx) {
        const auto index = centre.getStockWithStockCode(m_stockEntity->settlementTicker());
        if (index && QVStockItem::isEffective(index.get())) {
            m_settlementIdxVc->refreshWithStock(*index, false);
        } else {
            qCWarning(lcRelatedInfo).noquote() << QStringLiteral("Warning ！：码表中查找不到 %1 的相关结算指数：%2")
                                                      .arg(m_stockEntity->securityCode(), m_stockEntity->settlementTicker());
            m_flags.hasSettlementIdx = false;
            return;
        }
    }
    m_flags.hasHKStockRights = !m_stockEntity->secCodeRe().isEmpty();
    if (m_flags.hasHKStockRights) {
        const auto rights = centre.getStockWithStockCode(m_stockEntity->secCodeRe());
        if (rights && QVStockItem::isEffective(rights.get())) {
            m_hkStockRightsVc->refreshWithStock(*rights, false);
        } else {
            qCWarning(lcRelatedInfo).noquote() << QStringLiteral("Warning ！：码表中查找不到 %1 的相关供股权：%2")
                                                      .arg(m_stockEntity->securityCode(), m_stockEntity->secCodeRe());
            m_flags.hasHKStockRights = false;
        }
        // The height is computed once for both sections here, which is why the settlement check at
        // the end is skipped when there is a rights code.
        caculateRelateViewHeight();
        return;
    }
    if (m_flags.hasSettlementIdx)
        caculateRelateViewHeight();
}

void QVStockRelatedInfoVc::requestUSWarrantInfoData()
{
    if (!m_stockEntity || m_marketType != 2)
        return;
    HqUsWarrantRelationRequest request;
    request.set_securitycode(m_stockEntity->securityCode().toStdString());
    request.set_datatype(m_stockEntity->dataType().toStdString());
    request.set_lang(QVClientConfig::shareClientConfig().languageString().toStdString());
    // The security code rides in the request id behind "__", so the callback can tell which
    // security the answer belongs to.
    requestWithReqst(request, CommonTools::generalRequestID(this) + QStringLiteral("__") + m_stockEntity->securityCode(),
                     HqUsWarrantRelationRequestMsgType, true,
                     [this](const QVNotification& n) { pbUSWarrantInfoDataCallback(n); });
}

void QVStockRelatedInfoVc::pbUSWarrantInfoDataCallback(const QVNotification& notification)
{
    const QVPBResponsePtr response = QVSocketNotifyCenter::responseOf(notification);
    if (!response || !m_stockEntity)
        return;
    const QString requestId = relatedText(response->requestid());
    const QStringList parts = requestId.split(QStringLiteral("__"));
    if (parts.size() == 2 && parts.at(1) != m_stockEntity->securityCode())
        return;
    if (!CommonTools::judgeRequestIDHandleByObject(requestId, this) || response->responsecode() != 0)
        return;
    HqUsWarrantRelationResponse answer;
    if (!response->payload().UnpackTo(&answer)) {
        qCWarning(lcRelatedInfo) << "warrant relation answer does not unpack; ignored";
        return;
    }
    m_isUSWarrant = answer.warrantflag() == "1";
    QList<std::shared_ptr<QVStockModel>> rows;
    for (const auto& record : answer.hqdata()) {
        const QString code = relatedText(record.securitycode());
        std::shared_ptr<QVStockModel> model;
        // A row whose code is already listed keeps its model object and just takes the new values,
        // so a holder of that shared pointer sees the update; an unknown code gets a fresh model.
        for (const auto& old : std::as_const(m_warrants))
            if (old && old->securityCode() == code)
                model = old;
        if (!model)
            model = std::make_shared<QVStockModel>();
        QVariantMap values = qv::QVMessageFields::toVariantMap(record);
        model->setValuesForKeysWithDictionary(values);
        rows << model;
    }
    // Compared before m_warrants is replaced. The layout uses the number of rows and not their
    // content: going from 3 rows to 3 others only reloads the view, while 0 to 3 also changes the
    // height.
    const bool countChanged = rows.size() != m_warrants.size();
    m_flags.hasUSWarrant = !rows.isEmpty();
    setSectionShown(m_relateWarrantView, m_flags.hasUSWarrant);
    m_warrants = rows;
    m_relateWarrantView->setDataArr(rows);
    m_relateWarrantView->setIsWarrantType(m_isUSWarrant);
    m_relateWarrantView->reloadData();
    if (countChanged) {
        caculateRelateViewHeight();
        reLayoutUI();
    }
}

void QVStockRelatedInfoVc::requestTransferTipData()
{
    NotInCCASSLatestChangeRequest request;
    request.set_sharecode(m_stockEntity->securityCode().toStdString());
    request.set_days(90);
    request.set_datatype(m_stockEntity->dataType().toStdString());
    // This request goes out on the Pt channel, and its id carries no security code; the callback
    // compares the share code in the answer instead.
    requestWithReqst(request, CommonTools::generalRequestID(this), NotInCCASSLatestChangeRequestMsgType, false,
                     [this](const QVNotification& n) { pbTransferTipDataCallback(n); });
}

void QVStockRelatedInfoVc::pbTransferTipDataCallback(const QVNotification& notification)
{
    const QVPBResponsePtr response = QVSocketNotifyCenter::responseOf(notification);
    if (!response || !m_stockEntity || !CommonTools::judgeRequestIDHandleByObject(relatedText(response->requestid()), this)
        || response->responsecode() != 0)
        return;
    NotInCCASSLatestChangeResponse answer;
    if (!response->payload().UnpackTo(&answer))
        return;
    // Filters out an answer for a security shown earlier. The comparison uses codeShowed(),
    // although the request was made with securityCode().
    if (relatedText(answer.sharecode()) != m_stockEntity->codeShowed())
        return;
    m_flags.hasCounting = QVStockTransferMessageModel::hasContent(answer);
    setSectionShown(m_transferTipView, m_flags.hasCounting);
    if (m_flags.hasCounting)
        m_transferTipView->setModel(QVStockTransferMessageModel::fromResponse(answer));
    else
        m_transferTipView->setModel(std::nullopt);
    caculateRelateViewHeight();
}

void QVStockRelatedInfoVc::requestFuturesData()
{
    HqBasisStockInfoRequest request;
    request.set_securitycode(m_stockEntity->securityCode().toStdString());
    request.set_datatype(m_stockEntity->dataType().toStdString());
    requestWithReqst(request, CommonTools::generalRequestID(this) + QStringLiteral("__") + m_stockEntity->securityCode(),
                     HqRealTimeQueryFuturesCodeRequestMsgType, true,
                     [this](const QVNotification& n) { pbFuturesDataCallback(n); });
}

void QVStockRelatedInfoVc::pbFuturesDataCallback(const QVNotification& notification)
{
    const QVPBResponsePtr response = QVSocketNotifyCenter::responseOf(notification);
    if (!response)
        return;
    const QString requestId = relatedText(response->requestid());
    if (!CommonTools::judgeRequestIDHandleByObject(requestId, this))
        return;
    const QString suffix = relatedSuffix(requestId);
    if (!suffix.isEmpty() && (!m_stockEntity || suffix != m_stockEntity->securityCode())) {
        resetMainChainState();
        return;
    }
    if (response->responsecode() != 0) {
        // On an error answer a futures contract is still reported to the delegate as having
        // futures, namely itself, but with no chain rows because false is passed. For other types
        // nothing changes.
        if (CommonTools::isFuturesType(int(m_stockType)) && m_stockEntity)
            configRelatedMainChainWithStock({m_stockEntity}, false);
        return;
    }
    HqSecurityDefinitionResponse answer;
    if (!response->payload().UnpackTo(&answer))
        answer.Clear();
    QList<QString> entries;
    for (const std::string& entry : answer.data().codes())
        entries << relatedText(entry);
    QList<std::shared_ptr<QVStockModel>> list;
    // Codes the data centre does not know are skipped, so the first code that resolves becomes the
    // head of the chain.
    for (const QString& code : chainCodes(entries))
        if (auto model = QVDataCenter::shareInstance().getStockWithStockCode(code))
            list << model;
    configRelatedMainChainWithStock(list, true);
}

void QVStockRelatedInfoVc::configRelatedMainChainWithStock(const QList<std::shared_ptr<QVStockModel>>& list,
                                                           bool hasRelatedStock)
{
    // The first entry decides for the whole list: its market picks the permission that applies,
    // and markets other than 0 and 2 are refused.
    const std::shared_ptr<QVStockModel> first = list.isEmpty() ? nullptr : list.first();
    const QVMarketPermission& permission = UserModel::currentUser().marketPermission();
    bool allowed = false;
    if (first)
        allowed = first->marketType() == 0 ? permission.hkFuturesPermission
                : first->marketType() == 2 ? permission.globalFuturesPermission
                                           : false;
    const bool valid = hasRelatedStock && first && QVStockItem::isEffective(first.get());
    // Rows need both a valid chain and the permission, while the answer to the delegate rests on
    // validity alone. A user without the permission sees no rows, yet the delegate is still told
    // true.
    m_flags.hasMainChain = valid && allowed;
    m_chain = list;
    std::shared_ptr<QVStockModel> offered;
    if (valid)
        offered = CommonTools::isFuturesType(int(first->stockType())) ? first : m_stockEntity;
    if (m_flags.hasMainChain) {
        // The layout creates the boxes and _refreshRemainChain fills them; in the other order,
        // entries that have no box yet would stay empty.
        caculateRelateViewHeight();
        _refreshRemainChain(false);
    } else {
        reLayoutUI();
    }
    bool answer = valid;
    // A futures contract is always reported with itself as the offer, whatever the chain lookup
    // gave.
    if (CommonTools::isFuturesType(int(m_stockType))) {
        offered = m_stockEntity;
        answer = true;
    }
    if (m_delegate)
        m_delegate->stockRelatedInfoVcShouldShowRelatedFutures(answer, offered.get());
}

void QVStockRelatedInfoVc::_refreshRemainChain(bool isAutoRefresh)
{
    if (!m_flags.hasMainChain)
        return;
    // Bounded by both lists, as there may be fewer boxes than entries if no layout has run since
    // the chain was set.
    for (qsizetype i = 0; i < m_chain.size() && i < m_chainBoxes.size(); ++i) {
        m_chainBoxes.at(i)->setHideTypeLbl(i != 0);
        m_chainBoxes.at(i)->refreshWithStock(*m_chain.at(i), isAutoRefresh);
    }
}

// ---- Sub-box answers

void QVStockRelatedInfoVc::ahDetailVcHasAH(QVStockAHDetailVC*, bool hasAH, const HqQueryAhkDetailResponse*)
{
    // The permission is read again because it can change between the request and the answer. The
    // flag also decides whether later ticks ask for this pair at all.
    m_flags.hasAH = hasAH && UserModel::currentUser().marketPermission().ASharePermission;
    setSectionShown(m_ahDetailVC, m_flags.hasAH);
    caculateRelateViewHeight();
}

void QVStockRelatedInfoVc::stockADRInfoVcHasADR(QVStockADRInfoVC*, bool hasADR, const HqAdrInfoDataResponse*)
{
    m_flags.hasADR = hasADR;
    setSectionShown(m_adrInfoVc, hasADR);
    caculateRelateViewHeight();
}

void QVStockRelatedInfoVc::vcmTriggerDidRecvData(QVVcmTriggerVC*, bool inForce)
{
    // The box can report the same state repeatedly, so the height is worked out again only when
    // the state flips.
    const bool changed = inForce != m_flags.hasVcmTriggerSecurity;
    m_flags.hasVcmTriggerSecurity = inForce;
    setSectionShown(m_vcmTriggerVc, inForce);
    if (changed) {
        caculateRelateViewHeight();
        reLayoutUI();
    }
}

// ---- View

void QVStockRelatedInfoVc::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), qv::skinColor(QStringLiteral("kTheme_kmain_bg")));
    if (m_bottomBgView->isVisible())
        p.fillRect(m_bottomBgView->geometry(), qv::skinColor(QStringLiteral("kTheme_kmain_bg")));
}

void QVStockRelatedInfoVc::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Section widths and the position of the fold bar depend on the widget's size, so each resize
    // needs a full layout.
    reLayoutUI();
}

void QVStockRelatedInfoVc::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The trigger box is told when the column appears and disappears, since its own visibility
    // follows its flag and not the column.
    m_vcmTriggerVc->viewWillAppear();
}

void QVStockRelatedInfoVc::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_vcmTriggerVc->viewWillDisappear();
}
