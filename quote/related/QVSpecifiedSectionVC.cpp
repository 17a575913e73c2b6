#include "quote/related/QVSpecifiedSectionVC.h"

#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"
#include "core/config/QVClientConfig.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/envelope.pb.h"
#include "proto/sector.pb.h"
#include "quote/model/RelatedInfoRules.h"
#include "quote/related/RelatedPaint.h"

#include <QMouseEvent>
#include <QPainter>

QVSpecifiedSectionVC::QVSpecifiedSectionVC(bool, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVSpecifiedSectionVC"));
    qv::followTheme(this);
}

QVSpecifiedSectionVC::~QVSpecifiedSectionVC()
{
    QVSocketNotifyCenter::defaultCenter().removeObserver(this);
}

QVSpecifiedSectionVC* QVSpecifiedSectionVC::specSectionVC(bool skinColors, QWidget* parent)
{
    return new QVSpecifiedSectionVC(skinColors, parent);
}

void QVSpecifiedSectionVC::requestSpecifiedSectionWithItem(const QVStockItem& stock)
{
    const bool same = m_stockItem && m_stockItem->securityCode() == stock.securityCode();
    if (same && (!m_boards.isEmpty() || m_pending))
        return;
    if (!same) {
        m_stockItem = QVStockItem::itemWithItem(stock);
        m_boards.clear();
        update();
    }
    if (!QVStockItem::isEffective(&stock))
        return;
    HqPublicQueryBelongBlockRequest request;
    request.set_securitycode(stock.securityCode().toStdString());
    request.set_datatype(stock.dataType().toStdString());
    request.set_infotype("1");
    request.set_offset("0");
    request.set_limit("100");
    request.set_lang(QVClientConfig::shareClientConfig().languageString().toStdString());
    QVSocketNotifyCenter::defaultCenter().addObserver(
        this, [this](const QVNotification& n) { pbBelongBlockCallback(n); },
        QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, kRequestType));
    ++m_requests;
    m_pending = true;
    QVSocketManager::shareSocketManager().sendRequest(QVSocketManager::Hq, HqPublicQueryBelongBlockRequestMsgType,
                                                      &request,
                                                      CommonTools::generalRequestID(this) + QStringLiteral("__")
                                                          + stock.securityCode());
}

void QVSpecifiedSectionVC::pbBelongBlockCallback(const QVNotification& notification)
{
    const QVPBResponsePtr response = QVSocketNotifyCenter::responseOf(notification);
    if (!response || !m_stockItem)
        return;
    const QString requestId = QString::fromStdString(response->requestid());
    if (!CommonTools::judgeRequestIDHandleByObject(requestId, this)
        || requestId.section(QStringLiteral("__"), 1) != m_stockItem->securityCode())
        return;
    m_pending = false;
    if (response->responsecode() != 0)
        return;
    HqBelongBlockBySecurityCodesResponse answer;
    if (!response->payload().UnpackTo(&answer))
        return;
    m_boards.clear();
    for (const auto& vo : answer.data())
        m_boards << Board{QString::fromStdString(vo.industrycode()), QString::fromStdString(vo.industryname()),
                          QString::fromStdString(vo.rise()), QString::fromStdString(vo.type())};
    update();
    if (m_boardsBlock)
        m_boardsBlock(*m_stockItem, m_boards);
}

void QVSpecifiedSectionVC::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), qv::skinColor(QStringLiteral("kTheme_kmain_bg")));
    for (int i = 0; i < m_boards.size(); ++i) {
        const Board& b = m_boards.at(i);
        const double y = i * kRowHeight;
        if (y > height())
            break;
        const double v = qv::textDoubleValue(b.rise);
        const QString color = v > 0 ? qv::RelatedInfoRules::kRise : v < 0 ? qv::RelatedInfoRules::kFall
                                                                          : qv::RelatedInfoRules::kStop;
        qv::related::drawText(p, QRectF(10, y, width() * 0.6, kRowHeight), b.name, QStringLiteral("kTheme_t_main"), 12);
        qv::related::drawText(p, QRectF(width() * 0.6, y, width() * 0.4 - 10, kRowHeight),
                              (v > 0 ? QStringLiteral("+") : QString()) + b.rise + u'%', color, 12, Qt::AlignRight);
    }
}

void QVSpecifiedSectionVC::mouseDoubleClickEvent(QMouseEvent* event)
{
    const int row = int(event->position().y() / kRowHeight);
    if (row < 0 || row >= m_boards.size() || !m_openBlock || !m_stockItem)
        return;
    const QString market = m_stockItem->dataType().left(1);
    const QString kind = m_boards.at(row).type == u"1" ? QStringLiteral("0006")
                       : m_boards.at(row).type == u"2" ? QStringLiteral("0007")
                                                       : QStringLiteral("0001");
    m_openBlock(QVStockItem::itemWithCode(m_boards.at(row).code, m_boards.at(row).name, market + kind));
}
