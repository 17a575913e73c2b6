/*
 * Asks the quote server for the other listing of a Hong Kong or A-share stock and paints it as a
 * two-row box with a refresh button. requestAHDetailData switches the held security, resets labels
 * and button, and sends a request whose id ends in the security's code; pbahDetailCallback matches
 * that id against the security held by then, and reloadData fills the texts that painting reads.
 * Market type 0 means Hong Kong and 1 the A-share market, and the held one picks labels, data
 * types and the rules for refreshing. The delegate hears of a counterpart only through answers to
 * non-periodic requests.
 */
#include "quote/related/QVStockAHDetailVC.h"

#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "core/config/QVClientConfig.h"
#include "data/center/QVDataCenter.h"
#include "data/security/QVStockModel.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/envelope.pb.h"
#include "quote/model/RelatedInfoRules.h"
#include "quote/related/RelatedCounterpart.h"
#include "quote/related/RelatedPaint.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace {

// Stock type 0 in either market only makes a second listing possible; whether there is one comes
// with the answer.
bool ahCandidate(qint64 market, qint64 stockType)
{
    return stockType == 0 && (market == 0 || market == 1);
}

QString ahText(const std::string& s)
{
    return QString::fromStdString(s);
}

} // namespace

QVStockAHDetailVC::QVStockAHDetailVC(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVStockAHDetailVC"));
    m_btnRefresh = new QPushButton(this);
    m_btnRefresh->setObjectName(QStringLiteral("btnRefresh"));
    m_btnRefresh->setFlat(true);
    m_btnRefresh->setCursor(Qt::PointingHandCursor);
    m_btnRefresh->setIcon(QVSkinThemeManager::shareSkinManager().commonImageForName(QStringLiteral("QVBmp_refresh")));
    m_btnRefresh->setStyleSheet(QStringLiteral("QPushButton{border:none;}"));
    // Stays hidden until the first security is set and _updateRefreshBtnState decides.
    m_btnRefresh->hide();
    connect(m_btnRefresh, &QPushButton::clicked, this, [this] { refreshAction(); });
    qv::followTheme(this);
}

QVStockAHDetailVC::~QVStockAHDetailVC()
{
    // The observer's lambda captures this and must not outlive it.
    QVSocketNotifyCenter::defaultCenter().removeObserver(this);
}

void QVStockAHDetailVC::requestAHDetailData(const QVStockItem& stock, bool isAutoRefresh)
{
    // An item that is not effective changes nothing: the box keeps its present security.
    if (!QVStockItem::isEffective(&stock))
        return;
    if (!m_stockItem || m_stockItem->securityCode() != stock.securityCode()) {
        // Read from the old market and type before they are replaced, so that moving from a
        // candidate to another kind of stock also hides the box.
        const bool previousCandidate = m_stockItem && ahCandidate(m_marketType, m_stockType);
        m_stockItem = QVStockItem::itemWithItem(stock);
        m_marketType = m_stockItem->marketType();
        m_stockType = m_stockItem->stockType();
        if ((previousCandidate || ahCandidate(m_marketType, m_stockType)) && m_delegate)
            m_delegate->ahDetailVcHasAH(this, false, nullptr);
        // Both depend on the market and type just stored, so they come after them. They run only
        // when the code changes; asking again for the same security leaves button and labels
        // alone.
        _updateRefreshBtnState();
        _resetTips();
    }
    // Tested after the switch above, so a security that cannot have a second listing is still
    // held, and late answers for the previous one no longer match.
    if (!ahCandidate(m_marketType, m_stockType))
        return;
    // Holds back periodic requests only. Without the right, an A share still gets its first
    // request and those of the refresh button, as both pass isAutoRefresh as false.
    if (m_marketType == 1 && isAutoRefresh && !UserModel::currentUser().canReadLv2())
        return;
    HqQueryAhkDetailRequest request;
    request.set_securitycode(m_stockItem->securityCode().toStdString());
    request.set_datatype(m_marketType == 0 ? "10000" : "30000");
    // Three parts joined by "__": sender, reason, code. For code 12345 a first request ends in
    // "__codeChanged__12345".
    const QString requestId = CommonTools::generalRequestID(this)
        + (isAutoRefresh ? QStringLiteral("__autoRefresh") : QStringLiteral("__codeChanged")) + QStringLiteral("__")
        + m_stockItem->securityCode();
    QVSocketNotifyCenter::defaultCenter().addObserver(
        this, [this](const QVNotification& n) { pbahDetailCallback(n); },
        QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, kRequestType));
    QVSocketManager::shareSocketManager().sendRequest(QVSocketManager::Hq, HqQueryAhkDetailRequestMsgType, &request,
                                                      requestId);
}

void QVStockAHDetailVC::pbahDetailCallback(const QVNotification& notification)
{
    const QVPBResponsePtr response = QVSocketNotifyCenter::responseOf(notification);
    if (!response || !m_stockItem)
        return;
    const QString requestId = ahText(response->requestid());
    // The callback reads the reason at index 1 and the code at the end, so the sender's part must
    // not contain "__" itself.
    const QStringList parts = requestId.split(QStringLiteral("__"));
    // The code is the id's last part: a late answer for the previous security never matches.
    if (!CommonTools::judgeRequestIDHandleByObject(requestId, this) || parts.size() < 3
        || parts.last() != m_stockItem->securityCode())
        return;
    const QString token = parts.at(1);
    if (token == u"codeChanged") {
        if (response->responsecode() != 0) {
            if (m_delegate)
                m_delegate->ahDetailVcHasAH(this, false, nullptr);
            return;
        }
        HqQueryAhkDetailResponse answer;
        if (!response->payload().UnpackTo(&answer))
            answer.Clear();
        // An answer with an empty code means no second listing. A payload that does not unpack is
        // cleared and counts as the same.
        if (m_delegate)
            m_delegate->ahDetailVcHasAH(this, !answer.data().securitycode().empty(), &answer);
        reloadData(answer);
    } else if (token == u"autoRefresh") {
        // The right is checked again on arrival, since it may have changed after the request was
        // sent. A refresh that fails here or does not unpack leaves the shown values as they are.
        if (response->responsecode() != 0 || (m_marketType == 1 && !UserModel::currentUser().canReadLv2()))
            return;
        HqQueryAhkDetailResponse answer;
        if (response->payload().UnpackTo(&answer))
            reloadData(answer);
    }
}

void QVStockAHDetailVC::reloadData(const HqQueryAhkDetailResponse& answer)
{
    using namespace qv::RelatedInfoRules;
    // Kept whole for clickStockName, which takes the code and name from it.
    m_detailVo = answer.data();
    const HqAhkDetailVO& vo = answer.data();
    m_conversionPrice = ahText(vo.exchangeprice());
    const QString code = ahText(vo.securitycode());
    // Rebuilt only for a new code, so refreshes of the same counterpart keep their item.
    if (!m_counterpart || m_counterpart->securityCode() != code)
        m_counterpart = QVStockItem::itemWithCode(code, qv::related::counterpartName(code, ahText(vo.name())), QString());
    m_destination = m_counterpart->securityCode() + u' ' + m_counterpart->name();
    const ColoredText premium = qv::RelatedInfoRules::premiumText(ahText(vo.highandlowlimitedtoah()));
    m_compare = premium.text;
    m_compareColor = premium.color;
    const ColoredText line = ahCounterpartLine(ahText(vo.lastprice()), ahText(vo.highandlow()),
                                               ahText(vo.highandlowlimited()));
    m_priceLine = line.text;
    m_priceLineColor = line.color;
    update();
}

// Does nothing before the first answer or without a click block. The data type is that of the
// other listing: "30000" from a Hong Kong stock, "10000" from an A share.
void QVStockAHDetailVC::clickStockName()
{
    if (!m_detailVo || !m_click)
        return;
    const QString code = ahText(m_detailVo->securitycode());
    m_click(qv::related::counterpartItem(code, ahText(m_detailVo->name()),
                                         m_marketType == 0   ? QStringLiteral("30000")
                                         : m_marketType == 1 ? QStringLiteral("10000")
                                                             : QString()));
}

// Passing false gets the request past the check on periodic refreshes. As the code is unchanged,
// the box is not hidden while the answer is on its way, but the answer does go to the delegate
// again.
void QVStockAHDetailVC::refreshAction()
{
    if (m_stockItem)
        requestAHDetailData(*m_stockItem, false);
}

void QVStockAHDetailVC::_updateRefreshBtnState()
{
    m_btnRefresh->setVisible(
        qv::RelatedInfoRules::ahRefreshButtonShown(m_marketType, m_stockType, UserModel::currentUser().canReadLv2()));
}

// The labels name the other listing, so a Hong Kong stock gets the A-share wording and an A share
// the H-share wording. Other markets keep the previous labels; no request is sent for them.
void QVStockAHDetailVC::_resetTips()
{
    if (m_marketType == 0) {
        m_conversionDesc = QVLocalizedString("A股换算价");
        m_compareDesc = QVLocalizedString("较港股升");
        m_destinationDesc = QVLocalizedString("A股");
    } else if (m_marketType == 1) {
        m_conversionDesc = QVLocalizedString("H股换算价");
        m_compareDesc = QVLocalizedString("较A股升");
        m_destinationDesc = QVLocalizedString("H股");
    }
}

void QVStockAHDetailVC::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    qv::related::CounterpartBoxTexts texts;
    texts.conversionDesc = m_conversionDesc;
    texts.conversionPrice = m_conversionPrice;
    texts.compareDesc = m_compareDesc;
    texts.compare = m_compare;
    texts.compareColor = m_compareColor;
    texts.destinationDesc = m_destinationDesc;
    texts.destination = m_destination;
    texts.priceLine = m_priceLine;
    texts.priceLineColor = m_priceLineColor;
    // Text ends 4 points before the button when it shows, else 10 points before the edge: in a box
    // 300 wide, at 268 or at 290.
    const double right = m_btnRefresh->isVisible() ? m_btnRefresh->x() - 4 : width() - 10;
    const qv::related::CounterpartBoxPlaces places = qv::related::paintCounterpartBox(p, rect(), texts, 16, right);
    // mousePressEvent tests against this, so the link is clickable where it was last painted.
    m_linkRect = places.link;
    m_priceRect = places.priceLine;
}

void QVStockAHDetailVC::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_linkRect.contains(event->position()))
        clickStockName();
}

void QVStockAHDetailVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Fixed to the right edge with 8 points to spare, in the lower half of the 44-point box: a
    // width of 300 puts it from 272 to 292. paintEvent derives the text's right end from this
    // position.
    m_btnRefresh->setGeometry(width() - 28, 23, 20, 20);
}
