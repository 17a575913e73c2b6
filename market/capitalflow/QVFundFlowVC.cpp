/*
 * Builds the parts of the capital-flow tab on first use, stacks them by fixed heights and fills
 * them from two socket queries, the day's distribution and the multi-day inflow. Both queries work
 * alike: the request goes out under an id made of this object's own id, "__" and the security
 * code, and the answer comes back as a broadcast that fundAnswerFor filters before a view is
 * touched. m_stockItem is the shared state that decides which answers still count, so it has to
 * change before new requests are sent. The minute chart is only told its security here and then
 * asks for its own data.
 */
#include "market/capitalflow/QVFundFlowVC.h"

#include "core/base/QVLocalized.h"
#include "core/base/QVUnitFigures.h"
#include "core/common/CommonTools.h"
#include "market/capitalflow/QVDayInflowView.h"
#include "market/capitalflow/QVFlowInOrOutDataView.h"
#include "market/capitalflow/QVTodayCapitalChartVC.h"
#include "market/model/CapitalFlowRules.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/capital_flow_finance.pb.h"
#include "proto/envelope.pb.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVThemeColor.h"
#include "ui/controls/QVTipsButton.h"
#include "core/theme/QVAppFont.h"

#include <QPainter>

namespace {

constexpr int kDistributionType = HqPublicFundDistributionRequestMsgType;
constexpr int kMultiDayType = HqPublicQueryMultiFundFlowRequestMsgType;

QString fundText(const std::string& s)
{
    return QString::fromStdString(s);
}

// The no-data net-inflow text of the ring (its number is 0).
QString zeroFlowText()
{
    // The leading line break puts the figure on a line of its own, under whatever caption is put
    // before it.
    return u'\n' + qv::units::figureText(0.0, 1e4, "万", 2);
}

// The code an answer was asked for (the part of its id after "__").
QString requestedCode(const QString& requestId)
{
    // The first "__" ends the owner's part: "abc__600000" gives "600000". An id without the
    // separator gives an empty string, which matches no security that was asked for, since
    // requests with an empty code are not sent.
    const qsizetype at = requestId.indexOf(QStringLiteral("__"));
    return at < 0 ? QString() : requestId.mid(at + 2);
}

} // namespace

using namespace qv::CapitalFlowRules;

std::unique_ptr<QVFundFlowVC> QVFundFlowVC::initWithStockItem(const QVStockItem& stock)
{
    return std::make_unique<QVFundFlowVC>(stock);
}

QVFundFlowVC::QVFundFlowVC(const QVStockItem& stock, QWidget* parent) : QWidget(parent), m_stockItem(stock)
{
    setObjectName(QStringLiteral("QVFundFlowVC"));
}

QVFundFlowVC::~QVFundFlowVC()
{
    // The registered callbacks are lambdas that capture this, so they have to be gone before the
    // object is.
    QVSocketNotifyCenter::defaultCenter().removeObserver(this);
}

QString QVFundFlowVC::helpText()
{
        // One literal: the translation tables are keyed by the whole text.
    return QVLocalizedString("1.流入/流出的划分：主动买入的单计为流入，主动卖出的单计为流出；\n\n2.散户/主力的划分：\n散户——小于等于10倍前一个月（窝轮前三天）的平均每笔成交量；\n主力——大于10倍前一个月（窝轮前三天）的平均每笔成交量；\n\n3.特大单/大单/中单/小单划分：\n特大单——大于30倍前一个月的平均每笔成交量；\n大单——大于10倍前一个月的平均每笔成交量小于等于30倍前一个月的平均每笔成交量；\n中单——大于前一个月的平均每笔成交量小于等于10倍前一个月的平均每笔成交量；\n小单——小于等于前一个月（窝轮前三天）的平均每笔成交量；\n\n说明：当流入盘占比较多，上涨的概率较大。\n免责声明：此数据仅供参考，不构成任何投资建议。");
}

void QVFundFlowVC::loadViewIfNeeded()
{
    if (m_loaded)
        return;
    // Set before the parts are made because place() returns at once while the flag is false, and
    // place() is called further down in this same method.
    m_loaded = true;
    m_topView = new QWidget(this);
    m_topView->setObjectName(QStringLiteral("topView"));
    m_titLbl = new QVLabel(QVLocalizedString("资金分布"), m_topView);
    m_titLbl->setObjectName(QStringLiteral("titLbl"));
    QFont title;
    qv::setFontPixels(title, 13);
    m_titLbl->setFont(title);
    m_titLbl->setTextColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_main")));
    m_titLbl->adjustSize();
    const QString help = helpText();
    // Measures the text at the same width the tip will have. The height of 1e6 is in effect no
    // limit, so only the 265 width wraps the lines, and 10 is added as padding.
    const double tipHeight = CommonTools::getSizeWithStringSizeFontLineSpacing(help, QSizeF(265, 1e6), 11, 3).height() + 10;
    m_tipsButton = new QVTipsButton(QRect(0, 0, 20, 20), QStringLiteral("QVStock_help"), help, QSizeF(265, tipHeight), m_topView);
    m_tipsButton->setObjectName(QStringLiteral("tipsButton"));
    m_tipsButton->setDelayCloseSecond(15);

    // Shares and captions are filled before this object becomes the ring's data source, so a query
    // from the ring finds four entries in both lists from the start.
    m_percentArray = {QStringLiteral("0.00"), QStringLiteral("0.00"), QStringLiteral("0.00"), QStringLiteral("0.00")};
    m_textArray = {QVLocalizedString("散户流出"), QVLocalizedString("散户流入"), QVLocalizedString("主力流入"),
                   QVLocalizedString("主力流出")};
    m_circle = new QVCircleView(this);
    m_circle->setDataSource(this);
    m_circle->setDelegate(this);
    m_circle->setFundFlowTxt(QVLocalizedString("资金净流入") + zeroFlowText());
    m_flowInDataView = new QVFlowInOrOutDataView(defaultFlowGroups(), this);
    m_capitalChartVc = new QVTodayCapitalChartVC(m_stockItem, this);
    m_fivInflowView = new QVDayInflowView(this);
    // Resize events that came before loading did nothing, so the new parts get their first
    // geometry here.
    place();
    // Made after the tab may already be on screen: shown explicitly.
    for (QWidget* part : {m_topView, static_cast<QWidget*>(m_circle), static_cast<QWidget*>(m_flowInDataView),
                          static_cast<QWidget*>(m_capitalChartVc), static_cast<QWidget*>(m_fivInflowView)})
        part->show();
    qv::followTheme(this);
    // Requests come last: the callbacks write into the views made above. The chart got this same
    // security in its constructor, so setStockItem returns early here and reloadData is what sends
    // its request.
    reqFundFlowData(m_stockItem);
    m_capitalChartVc->setStockItem(m_stockItem);
    m_capitalChartVc->reloadData();
    reqFiveDayInflowData(m_stockItem);
}

QWidget* QVFundFlowVC::capitalChartArea() const
{
    return m_capitalChartVc;
}

void QVFundFlowVC::place()
{
    // A resize can arrive before loadViewIfNeeded has run, when the part pointers are still null.
    if (!m_loaded)
        return;
    const int w = width();
    m_topView->setGeometry(0, 0, w, kStripHeight);
    m_titLbl->move(10, (kStripHeight - m_titLbl->height()) / 2);
    // QRect::right() is the last pixel inside the rectangle, hence the extra 1 below. A title at x
    // 10 and 52 wide has right() 61, so the button starts at 66, with pixels 62 to 65 as the gap.
    // The 10 taken off vertically is half the button's height.
    const QRect t = m_titLbl->geometry();
    // The help button 4 points after the title, its centre 1 point below the title's.
    m_tipsButton->setGeometry(t.right() + 1 + 4, t.center().y() + 1 - 10, 20, 20);
    // y is the running top edge of the next part: ring at 30, table at 256, minute chart at 422,
    // multi-day chart at 727. The last one takes what is left, 173 for a tab 900 high, and shrinks
    // to zero height rather than going negative in a tab lower than 727.
    int y = kStripHeight;
    m_circle->setGeometry(0, y, w, kRingHeight);
    y += kRingHeight;
    m_flowInDataView->setGeometry(0, y, w, kTableHeight);
    y += kTableHeight;
    m_capitalChartVc->setGeometry(0, y, w, kMinuteChartHeight);
    y += kMinuteChartHeight;
    m_fivInflowView->setGeometry(0, y, w, std::max(0, height() - y));
}

void QVFundFlowVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    place();
}

void QVFundFlowVC::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), qv::skinColor(QStringLiteral("kTheme_FundFlow_bg")));
}

QString QVFundFlowVC::requestIdFor(const QVStockItem& stock) const
{
    // The first part lets judgeRequestIDHandleByObject recognise the owner, the second lets
    // requestedCode recover the security. Both checks in fundAnswerFor depend on this layout.
    return CommonTools::generalRequestID(this) + QStringLiteral("__") + stock.securityCode();
}

void QVFundFlowVC::reqFundFlowData(const QVStockItem& stock)
{
    // Without a code there is nothing to ask for: no observer is added, and the count and last id
    // stay as they are.
    if (stock.securityCode().isEmpty())
        return;
    HqPublicFundDistributionRequest request;
    request.set_securitycode(stock.securityCode().toStdString());
    request.set_datatype(stock.dataType().toStdString());
    const QString id = requestIdFor(stock);
    // The observer is in place before the request is sent, so an answer cannot come in with nobody
    // listening.
    QVSocketNotifyCenter::defaultCenter().addObserver(
        this, [this](const QVNotification& n) { fundFlowCallback(n); },
        QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, kDistributionType));
    ++m_sent[kDistributionType];
    m_lastIds[kDistributionType] = id;
    QVSocketManager::shareSocketManager().sendRequest(QVSocketManager::Hq, kDistributionType, &request, id);
}

void QVFundFlowVC::reqFiveDayInflowData(const QVStockItem& stock)
{
    if (stock.securityCode().isEmpty())
        return;
    HqPublicQueryMultiFundFlowRequest request;
    request.set_securitycode(stock.securityCode().toStdString());
    request.set_datatype(stock.dataType().toStdString());
    request.set_limit("60");
    const QString id = requestIdFor(stock);
    QVSocketNotifyCenter::defaultCenter().addObserver(
        this, [this](const QVNotification& n) { fiveDayInflowCallback(n); },
        QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, kMultiDayType));
    // QHash inserts a zero for a type not seen before, so the first request of a type counts as 1.
    ++m_sent[kMultiDayType];
    m_lastIds[kMultiDayType] = id;
    QVSocketManager::shareSocketManager().sendRequest(QVSocketManager::Hq, kMultiDayType, &request, id);
}

namespace {

// The answer when it is this tab's, succeeded and was asked for the security shown.
QVPBResponsePtr fundAnswerFor(const QVNotification& n, const QObject* owner, const QString& code)
{
    QVPBResponsePtr r = QVSocketNotifyCenter::responseOf(n);
    if (!r)
        return nullptr;
    const QString id = fundText(r->requestid());
    // The notification name holds only the message type, so answers to other objects' requests of
    // that type arrive here too. The id tells them apart, and a non-zero response code counts as a
    // failure and leaves the view as it was.
    if (!CommonTools::judgeRequestIDHandleByObject(id, owner) || r->responsecode() != 0)
        return nullptr;
    // A late answer for the previous security is not shown under the new one.
    if (requestedCode(id) != code)
        return nullptr;
    return r;
}

} // namespace

void QVFundFlowVC::fundFlowCallback(const QVNotification& n)
{
    // The code is read when the answer arrives, not when the request was made. If the tab has
    // moved from A to B in between, the id still ends in A and the answer is dropped.
    const QVPBResponsePtr r = fundAnswerFor(n, this, m_stockItem.securityCode());
    if (!r || !m_loaded)
        return;
    HqPublicFundDistributionResponse answer;
    // A payload that cannot be unpacked is treated as an empty answer, so a half-read message is
    // not shown and the code below runs on default values.
    if (!r->payload().UnpackTo(&answer))
        answer.Clear();
    const HqFundDistributionDataVO& d = answer.data();
    // The pointer leads into the local answer and is valid only until this callback returns.
    m_flowInDataView->reloadWithData(&d);
    const float a = flowValue(fundText(d.retailsell())), b = flowValue(fundText(d.retailbuy()));
    const float c = flowValue(fundText(d.largesell())), e = flowValue(fundText(d.largebuy()));
    m_circle->setDataNil(false);
    // The shares come as an optional. When there are none, the ring is flagged as having no data
    // and its text falls back to the zero figure instead of the server's text.
    if (const auto shares = distributionShares(a, b, c, e)) {
        m_percentArray = *shares;
        m_circle->setFundFlowTxt(fundText(d.fundflow()));
    } else {
        m_circle->setDataNil(true);
        m_circle->setFundFlowTxt(zeroFlowText());
    }
    // Large buys less large sells: buys of 500 and sells of 320 give 180, and the reverse gives
    // -180. It is set in both cases above, so a value from an earlier answer does not stay behind.
    m_circle->setMainFlowIn(double(e - c));
    // Comes after all the setters, because the ring fetches the percentages from this object
    // through percentOfTheCircle.
    m_circle->reloadData();
}

void QVFundFlowVC::fiveDayInflowCallback(const QVNotification& n)
{
    const QVPBResponsePtr r = fundAnswerFor(n, this, m_stockItem.securityCode());
    if (!r || !m_loaded)
        return;
    HqPublicQueryMultiFundFlowResponse answer;
    if (!r->payload().UnpackTo(&answer))
        answer.Clear();
    QList<QVDayInflowModel> days;
    for (const HqFundFlowDataVO& vo : answer.data())
        days << QVDayInflowModel{fundText(vo.date()), fundText(vo.fundflow()), fundText(vo.close()), 0};
    // Both types are passed again with each answer, because m_stockItem may have been replaced
    // since the view was made.
    m_fivInflowView->setMarketType(m_stockItem.marketType());
    m_fivInflowView->setStockType(m_stockItem.stockType());
    m_fivInflowView->setDataArray(days);
    m_fivInflowView->reloadData();
}

void QVFundFlowVC::refreshFundFlowData(const QVStockItem* stock)
{
    loadViewIfNeeded();
    // Null or the same code keeps the figures on screen while new ones are fetched, so a periodic
    // refresh does not blank the tab.
    if (stock && stock->securityCode() != m_stockItem.securityCode()) {
        // Replaced before the requests below. From here on, answers still under way for the old
        // code fail the check in fundAnswerFor and cannot refill the views emptied next.
        m_stockItem = QVStockItem::itemWithItem(*stock);
        m_fivInflowView->clearData();
        m_percentArray.clear();
        m_circle->clearData();
        m_flowInDataView->reloadWithData(nullptr);
    }
    reqFundFlowData(m_stockItem);
    reqFiveDayInflowData(m_stockItem);
    // The chart builds its request from its own copy of the security, so it has to be given the
    // new one before it reloads.
    m_capitalChartVc->setStockItem(m_stockItem);
    m_capitalChartVc->reloadData();
}
