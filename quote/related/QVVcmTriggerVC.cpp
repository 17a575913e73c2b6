/*
 * Asks the quote server for a security's cooling-off record, takes the same record from pushes,
 * and paints its two lines in a narrow box that opens an explanation page on a click. Answers and
 * pushes pass different filters and then meet in _parseCallBackData, which stores the lines and
 * tells the delegate whether a period is in force. An answer is matched by its request id, a push
 * by the security code in its record, and a push also needs the box to be on screen. Both compare
 * with m_stockItem, so neither has an effect until queryVcmTriggerSecurity has set it.
 */
#include "quote/related/QVVcmTriggerVC.h"

#include "core/common/CommonTools.h"
#include "core/config/QVClientConfig.h"
#include "data/theme/QVSkinThemeManager.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/envelope.pb.h"
#include "proto/push.pb.h"
#include "proto/quote_snapshot.pb.h"
#include "quote/model/RelatedInfoRules.h"
#include "quote/related/RelatedPaint.h"
#include "ui/common/CommonToolsUI.h"

#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPainter>

Q_LOGGING_CATEGORY(lcVcmTrigger, "qv.quote.related.vcm")

QVVcmTriggerVC::QVVcmTriggerVC(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVVcmTriggerVC"));
    setCursor(Qt::PointingHandCursor);
    // The push observer stays registered for the whole life of the box; vcmTriggerPushCallback
    // does the filtering by m_isAppeared instead of registering and removing it at each
    // appearance.
    QVSocketNotifyCenter::defaultCenter().addObserver(
        this, [this](const QVNotification& n) { vcmTriggerPushCallback(n); },
        QVSocketNotifyCenter::nameWithType(KSocketHqPbPushNotifyNamPrefix, kPushType));
    qv::followTheme(this);
}

QVVcmTriggerVC::~QVVcmTriggerVC()
{
    QVSocketNotifyCenter::defaultCenter().removeObserver(this);
}

void QVVcmTriggerVC::queryVcmTriggerSecurity(const QVStockItem& stock)
{
    // The stored item is replaced when the code differs, but the request goes out in either case,
    // so calling again with the same security asks for a fresh record.
    if (!m_stockItem || m_stockItem->securityCode() != stock.securityCode())
        m_stockItem = QVStockItem::itemWithItem(stock);
    _reqVcmTriggerSecurityState();
}

void QVVcmTriggerVC::_reqVcmTriggerSecurityState()
{
    if (!m_stockItem || m_stockItem->securityCode().isEmpty() || m_stockItem->dataType().isEmpty())
        return;
    QVSocketNotifyCenter::defaultCenter().addObserver(
        this, [this](const QVNotification& n) { vcmTriggerSecurityCallback(n); },
        QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, kRequestType));
    HqQueryVcmTriggerDataRequest request;
    request.set_securitycode(m_stockItem->securityCode().toStdString());
    request.set_datatype(m_stockItem->dataType().toStdString());
    // The code is appended after "__" so that vcmTriggerSecurityCallback can split it off again
    // and drop an answer for a security that has since been replaced.
    const QString requestId = CommonTools::generalRequestID(this) + QStringLiteral("__") + m_stockItem->securityCode();
    QVSocketManager::shareSocketManager().sendRequest(QVSocketManager::Hq, HqQueryVcmTriggerDataRequestMsgType,
                                                      &request, requestId);
}

void QVVcmTriggerVC::vcmTriggerSecurityCallback(const QVNotification& notification)
{
    const QVPBResponsePtr response = QVSocketNotifyCenter::responseOf(notification);
    if (!response || !m_stockItem || m_stockItem->securityCode().isEmpty())
        return;
    const QString requestId = QString::fromStdString(response->requestid());
    const QStringList parts = requestId.split(QStringLiteral("__"));
    // The first test tells this box's answers from those other objects asked for, the last one
    // drops an answer to an earlier security of this same box.
    if (!CommonTools::judgeRequestIDHandleByObject(requestId, this) || parts.size() < 2
        || parts.last() != m_stockItem->securityCode())
        return;
    // An error answer unpacks to an empty record: no cooling-off.
    HqQueryVcmTirggerDataResponse record;
    if (!response->payload().UnpackTo(&record))
        record.Clear();
    _parseCallBackData(record);
}

void QVVcmTriggerVC::vcmTriggerPushCallback(const QVNotification& notification)
{
    if (!m_isAppeared || !m_stockItem)
        return;
    const QVPBAnyPtr any = QVSocketNotifyCenter::payloadOf(notification);
    HqGeneralDataNotify push;
    if (!any || !any->UnpackTo(&push) || push.generalpushmsgtype() != HqVcmTirggerDataMsgType)
        return;
    HqQueryVcmTirggerDataResponse record;
    if (!push.payload().UnpackTo(&record))
        return;
    // Another security's cooling-off never shows under this one.
    const QString code = QString::fromStdString(record.securitycode());
    if (code != m_stockItem->securityCode()) {
        qCDebug(lcVcmTrigger) << "VCM push of" << code << "ignored; showing" << m_stockItem->securityCode();
        return;
    }
    _parseCallBackData(record);
}

void QVVcmTriggerVC::_parseCallBackData(const HqQueryVcmTirggerDataResponse& record)
{
    // With no period in force the stored lines and the tooltip stay as they were; the delegate
    // learns of it through the flag and decides about showing the box.
    const bool inForce = qv::RelatedInfoRules::vcmInForce(QString::fromStdString(record.calmperiodflag()));
    if (inForce) {
        const auto lines = qv::RelatedInfoRules::vcmLines(QString::fromStdString(record.coolingoffendtime()),
                                                          QString::fromStdString(record.vcmlowerprice()),
                                                          QString::fromStdString(record.vcmupperprice()));
        m_timeLine = lines[0];
        m_priceLine = lines[1];
        // Where the box is too narrow even at the smallest size, the pointer reads them whole.
        setToolTip(m_timeLine + QStringLiteral("  ") + m_priceLine);
        update();
    }
    // Told last, so a delegate that reads the lines or measures usedWidth in its callback gets the
    // new texts.
    if (m_delegate)
        m_delegate->vcmTriggerDidRecvData(this, inForce);
}

bool QVVcmTriggerVC::goTeachingUrlOnSafari()
{
    const auto item = QVClientConfig::shareClientConfig().urls().positionItem(kTeachingPosition);
    if (!item || item->currentRedirectUrl().isEmpty())
        return false;
    CommonToolsUI::openUrlOnSafari(item->currentRedirectUrl());
    return true;
}

namespace {
// The icon painted at 10 is 14 wide and ends at 24, which leaves 4 before the lines.
constexpr double kLinesLeft = 28;
constexpr double kLinesGap = 8;
constexpr double kLinesRight = 6;
} // namespace

double QVVcmTriggerVC::usedWidth(double points) const
{
    return kLinesLeft + qv::related::textWidth(m_timeLine, points) + kLinesGap
        + qv::related::textWidth(m_priceLine, points) + kLinesRight;
}

double QVVcmTriggerVC::linesFontSize() const
{
    // Goes down in half-point steps until the lines fit, at most six times. If they need 210 at 11
    // points, 204 at 10.5 and 198 at 10, a box 200 wide gets 10. At 8 the loop ends even if they
    // are still too wide, and drawText then elides them.
    double points = 11;
    while (points > 8 && usedWidth(points) > width())
        points -= 0.5;
    return points;
}

void QVVcmTriggerVC::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), qv::skinColor(QStringLiteral("kTheme_kmain_bg")));
    const double h = height();
    const QIcon icon = QVSkinThemeManager::shareSkinManager().imageForName(QStringLiteral("QVStock_help"));
    icon.paint(&p, QRect(10, int(h - 14) / 2, 14, 14));
    const double points = linesFontSize();
    double x = kLinesLeft;
    x += qv::related::drawText(p, QRectF(x, 0, std::max(0.0, width() - x), h), m_timeLine,
                               QStringLiteral("kTheme_t_main"), points)
        + kLinesGap;
    qv::related::drawText(p, QRectF(x, 0, std::max(0.0, width() - x - kLinesRight), h), m_priceLine,
                          QStringLiteral("kTheme_t_main"), points);
}

void QVVcmTriggerVC::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        goTeachingUrlOnSafari();
    event->accept();
}

void QVVcmTriggerVC::viewWillAppear()
{
    // The flag goes up before the request, and the request is needed because pushes that came
    // while the box was away were dropped.
    m_isAppeared = true;
    _reqVcmTriggerSecurityState();
}

void QVVcmTriggerVC::viewWillDisappear()
{
    m_isAppeared = false;
}
