/*
 * Asks the quote server for the counterpart of a Hong Kong or US security and paints the answer as
 * a two-row box. requestAdrInfoData holds the security and sends a request whose id carries the
 * reason for it; pbAdrInfoCallback drops answers meant for another sender or security, and
 * updateUI turns an accepted one into texts and colours kept in members. Painting reads those
 * members and leaves behind the link's rectangle, which mouse presses are tested against. The held
 * security's market type, 0 for Hong Kong and 2 for the US, decides which side of the answer is
 * its own.
 */
#include "quote/related/QVStockADRInfoVC.h"

#include "models/chart/KLineCommon.h"
#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"
#include "core/config/QVClientConfig.h"
#include "data/center/QVDataCenter.h"
#include "data/security/QVStockModel.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/envelope.pb.h"
#include "quote/model/RelatedInfoRules.h"
#include "quote/related/RelatedCounterpart.h"
#include "quote/related/RelatedPaint.h"
#include "ui/controls/QVTipsButton.h"
#include "ui/controls/TipsWindow.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

bool adrCandidate(qint64 market, qint64 stockType)
{
    return stockType == 0 && (market == 0 || market == 2);
}

QString adrText(const std::string& s)
{
    return QString::fromStdString(s);
}

} // namespace

QVStockADRInfoVC::QVStockADRInfoVC(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVStockADRInfoVC"));
    m_tipsBtn = new QVTipsButton(QRect(0, 0, 20, 20), QStringLiteral("QVStock_help"), QString(), QSizeF(245, 140), this);
    m_tipsBtn->setObjectName(QStringLiteral("adrTipsButton"));
    qv::followTheme(this);
}

// The observer's lambda captures this, so it must be gone before the box is.
QVStockADRInfoVC::~QVStockADRInfoVC()
{
    QVSocketNotifyCenter::defaultCenter().removeObserver(this);
}

void QVStockADRInfoVC::requestAdrInfoData(const QVStockItem& stock, bool isAutoRefresh)
{
    if (!m_stockItem || m_stockItem->securityCode() != stock.securityCode()) {
        // Worked out before the market and type are overwritten: leaving a candidate for a
        // security without a counterpart must hide the box too.
        const bool previousCandidate = m_stockItem && adrCandidate(m_marketType, m_stockType);
        m_stockItem = QVStockItem::itemWithItem(stock);
        m_marketType = m_stockItem->marketType();
        m_stockType = m_stockItem->stockType();
        const bool newCandidate = adrCandidate(m_marketType, m_stockType) || (m_marketType == 2 && m_stockType == 200);
        // The column hides the box until the new security's answer arrives.
        if ((previousCandidate || newCandidate) && m_delegate)
            m_delegate->stockADRInfoVcHasADR(this, false, nullptr);
    }
    // Sets the label of the second row and, for other kinds of security, ends here: the held item
    // has changed but nothing is sent.
    if (m_marketType == 0 && m_stockType == 0)
        m_desc = QStringLiteral("ADR");
    else if (m_marketType == 2 && (m_stockType == 0 || m_stockType == 200))
        m_desc = QVLocalizedString("相关港股");
    else
        return;
    HqRealTimeQueryAdrInfoRequest request;
    request.set_securitycode(stock.securityCode().toStdString());
    request.set_datatype(stock.dataType().toStdString());
    // The reason is joined on with "__", so that the callback can split the id and tell a new
    // security from a periodic refresh.
    const QString requestId = CommonTools::generalRequestID(this)
        + (isAutoRefresh ? QStringLiteral("__autoRefresh") : QStringLiteral("__codeChanged"));
    auto& center = QVSocketNotifyCenter::defaultCenter();
    const QString name = QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, kRequestType);
    // Each request subscribes again under the same name; removing the old observer first keeps one
    // answer from being handled twice. The observer is in place before the request goes out.
    center.removeObserver(this, name);
    center.addObserver(this, [this](const QVNotification& n) { pbAdrInfoCallback(n); }, name);
    QVSocketManager::shareSocketManager().sendRequest(QVSocketManager::Hq, HqRealTimeQueryAdrInfoRequestMsgType,
                                                      &request, requestId);
}

void QVStockADRInfoVC::pbAdrInfoCallback(const QVNotification& notification)
{
    const QVPBResponsePtr response = QVSocketNotifyCenter::responseOf(notification);
    if (!response || !m_stockItem)
        return;
    const QString requestId = adrText(response->requestid());
    // Answers are announced by request type, so those asked for by other objects arrive here too;
    // the id tells them apart.
    if (!CommonTools::judgeRequestIDHandleByObject(requestId, this))
        return;
    const QStringList parts = requestId.split(QStringLiteral("__"));
    const QString token = parts.size() > 1 ? parts.at(1) : QString();
    HqAdrInfoDataResponse answer;
    if (!response->payload().UnpackTo(&answer))
        answer.Clear();
    // The answer names both listings. The one on the held security's side must equal its code, or
    // the answer is a late one for a security the user has left. A payload that does not unpack is
    // cleared and so fails this test as well.
    const QString ownCode = m_marketType == 0 ? adrText(answer.adrdata().hksecuritycode())
                                              : adrText(answer.adrdata().ussecuritycode());
    if (ownCode != m_stockItem->securityCode())
        return;
    // The first answer for a security tells the delegate before the texts change; a refresh
    // changes the texts alone, and only with response code 0, so a failed refresh leaves the last
    // values on show.
    if (token == u"codeChanged") {
        if (m_delegate)
            m_delegate->stockADRInfoVcHasADR(this, answer.has_adrdata(), &answer);
        updateUI(answer);
    } else if (token == u"autoRefresh" && response->responsecode() == 0) {
        updateUI(answer);
    }
}

void QVStockADRInfoVC::updateUI(const HqAdrInfoDataResponse& answer)
{
    using namespace qv::RelatedInfoRules;
    m_simpleModel = answer.hqdata();
    const QString code = adrText(answer.hqdata().securitycode());
    // The item is rebuilt only when the code changes, so periodic refreshes keep the one already
    // made. The counterpart lies in the other market, hence the data type opposite to the held
    // security's.
    if (!m_counterpart || m_counterpart->securityCode() != code)
        m_counterpart = QVStockItem::itemWithCode(code, qv::related::counterpartName(code, adrText(answer.hqdata().name())),
                                                  m_marketType == 0 ? QStringLiteral("20000")
                                                                    : QStringLiteral("10000"));
    m_counterpartText = m_counterpart->securityCode() + u' ' + m_counterpart->name();
    const ColoredText premium = qv::RelatedInfoRules::premiumText(adrText(answer.adrdata().highandlowlimitedtohk()));
    m_premium = premium.text;
    m_premiumColor = premium.color;
    m_exchangePrice = adrText(answer.adrdata().exchangeprice());
    qint64 digits = 0;
    // Besides the text this fills digits, which the change below is then formatted with, so that
    // price and change show matching decimals.
    const QString price = KLineCommon::floatPriceToString(qv::textDoubleValue(adrText(answer.hqdata().lastprice())),
                                                          m_counterpart->marketType(), m_counterpart->stockType(),
                                                          code, &digits);
    const double change = qv::textDoubleValue(adrText(answer.hqdata().highandlow()));
    // The sign of the change also goes before the percentage: with a change above zero both get a
    // plus, otherwise both texts stand as they come.
    const QString sign = change > 0 ? QStringLiteral("+") : QString();
    m_priceLine = price + u' ' + sign + KLineCommon::changeValuePattern(change, int(digits)) + u' ' + sign
        + adrText(answer.hqdata().highandlowlimited()) + u'%';
    m_priceLineColor = change > 0 ? kRise : change == 0 ? kStop : kFall;
    // The rate replaces the "%@" mark after translation, so every translation must keep that mark.
    // A rate of 7.8 gives "1USD=7.8HKD".
    m_tipText = QVLocalizedString("ADR换算价（HKD）") + u'\n'
        + QVLocalizedString("1.美国存托凭证（American  Depositary  Recript，ADR），又称美国预托证券，是大多数的外商公司在美国的股票市场交易股票的方式。借由美国存托凭证，美国的投资者可以间接投资外商公司的股票。")
        + u'\n' + QVLocalizedString("2.ADR相对价（HKD）=ADR报价（USD）/换股比率*汇率。") + u'\n'
        + QVLocalizedString("3.汇率：1USD=%@HKD").replace(QStringLiteral("%@"), adrText(answer.adrdata().ustohkrate()));
    // As high as the text needs, and at least as high as the tip window's own text field wraps
    // it (inside its padding, between words), so that no line is cut.
    const QSizeF size = CommonTools::getSizeWithStringSizeFontLineSpacing(m_tipText, QSizeF(245, 10000), 11, 0);
    const double wrapped = TipsWindow::getHeightLineWithString(m_tipText, 245, TipsWindow::tipFont(), true);
    m_tipsBtn->setText(m_tipText);
    // Takes the larger of the two heights and rounds up: a measured 120 plus 5 against a wrapped
    // 131.2 gives 132.
    m_tipsBtn->setTipViewSize(QSizeF(245, std::ceil(std::max(size.height() + 5, wrapped))));
    update();
}

// Opens the counterpart through the click block, at most once per guard period. An ignored click
// does not restart the period: of clicks at 0, 900 and 1100 ms, the first and the third pass.
// Exactly 1000 ms is still too early.
void QVStockADRInfoVC::clickStockName()
{
    const QDateTime now = m_clock ? m_clock() : QDateTime::currentDateTimeUtc();
    if (m_lastClick.isValid() && m_lastClick.msecsTo(now) <= kClickGuardMs)
        return;
    m_lastClick = now;
    if (!m_simpleModel || !m_click)
        return;
    const QString code = adrText(m_simpleModel->securitycode());
    m_click(qv::related::counterpartItem(code, adrText(m_simpleModel->name()),
                                         m_marketType == 0   ? QStringLiteral("20000")
                                         : m_marketType == 2 ? QStringLiteral("10000")
                                                             : QString()));
}

// Puts the help icon right after the converted price, so its place depends on the text as well as
// on the box. With a label 60 wide and a price 40 wide, x is 10 + 60 + 6 + 40 + 4 = 120. In a box
// without width or height the icon is hidden.
void QVStockADRInfoVC::layoutTips()
{
    const bool shown = width() > 0 && height() > 0;
    const double x = 10 + qv::related::textWidth(QVLocalizedString("ADR换算价"), 12) + 6
        + qv::related::textWidth(m_exchangePrice, 12) + 4;
    m_tipsBtn->setGeometry(int(x), 1, 20, shown ? 20 : 0);
    m_tipsBtn->setVisible(shown);
}

void QVStockADRInfoVC::paintEvent(QPaintEvent*)
{
    // A new price changes the icon's place without any resize, so it is laid out again on each
    // paint.
    layoutTips();
    QPainter p(this);
    qv::related::CounterpartBoxTexts texts;
    texts.conversionDesc = QVLocalizedString("ADR换算价");
    texts.conversionPrice = m_exchangePrice;
    texts.compareDesc = QVLocalizedString("较港股升跌");
    texts.compare = m_premium;
    texts.compareColor = m_premiumColor;
    texts.destinationDesc = m_desc;
    texts.destination = m_counterpartText;
    texts.priceLine = m_priceLine;
    texts.priceLineColor = m_priceLineColor;
    const qv::related::CounterpartBoxPlaces places = qv::related::paintCounterpartBox(p, rect(), texts, 30, width() - 10);
    // Kept for mousePressEvent. Until the first paint the rectangle is empty and no press hits the
    // link.
    m_linkRect = places.link;
    m_priceRect = places.priceLine;
}

void QVStockADRInfoVC::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_linkRect.contains(event->position()))
        clickStockName();
}

void QVStockADRInfoVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutTips();
}
