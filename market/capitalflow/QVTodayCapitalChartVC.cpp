/*
 * Shows the minute capital-flow chart under a header row whose legend carries the current net
 * inflow and price, and fetches the data for both. setStockItem installs an empty chart entity for
 * a new security, reloadData asks the server, and capitalDataCallback fills that same entity and
 * has the chart redraw it. The legend has one writer, capitalChart, which the chart calls for the
 * hovered minute and the callback calls for the latest one. A security has to be set before
 * reloadData, which does nothing without a code.
 */
#include "market/capitalflow/QVTodayCapitalChartVC.h"

#include "models/chart/KLineChartEntity.h"
#include "models/chart/KLineCommon.h"
#include "models/chart/TimeChartRecordEntity.h"
#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"
#include "data/security/QVStockModel.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/capital_flow_finance.pb.h"
#include "proto/envelope.pb.h"
#include "ui/controls/DrawViewBgColor.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVThemeColor.h"
#include "core/theme/QVAppFont.h"

#include <QPainter>

namespace {

constexpr int kMinuteFlowType = HqPublicFundFlowMinuteTimeRequestMsgType;

QVLabel* chartLabel(QWidget* parent, const QString& text, const char* color, double size)
{
    auto* l = new QVLabel(text, parent);
    QFont f;
    qv::setFontPixels(f, size);
    l->setFont(f);
    l->setTextColor(qv::ThemeColor::named(QString::fromLatin1(color)));
    // QVLabel is sized to its text here because place() uses these widths and heights to set out
    // the header. An empty value label still gets its height this way.
    l->adjustSize();
    return l;
}

void paintSwatch(QWidget* w, const char* color)
{
    // The cast is unchecked, so w has to be a DrawViewBgColor, as both swatches are.
    static_cast<DrawViewBgColor*>(w)->setBgColor(qv::skinColor(QString::fromLatin1(color)));
}

} // namespace

QVTodayCapitalChartVC::QVTodayCapitalChartVC(const QVStockItem& stock, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVTodayCapitalChartVC"));
    m_lblTipsHeader = chartLabel(this, QVLocalizedString("资金走势"), "kTheme_t_main", 12);
    m_lblTips1 = chartLabel(this, QVLocalizedString("净流入"), "kTheme_t_explain", 11);
    m_lblTips2 = chartLabel(this, QVLocalizedString("价格"), "kTheme_t_explain", 11);
    m_capticalLine = new DrawViewBgColor(this);
    m_stockPriceLine = new DrawViewBgColor(this);
    m_lblTurnOver = chartLabel(this, QString(), "kTheme_main_stop", 11);
    m_lblTurnOver->setObjectName(QStringLiteral("lblTurnOver"));
    m_lblPrice = chartLabel(this, QString(), "kTheme_main_stop", 11);
    m_lblPrice->setObjectName(QStringLiteral("lblPrice"));
    // The swatches get a colour already looked up in the current skin, while the labels get a
    // colour by name. That is why this lambda is run once now and also handed to followTheme.
    auto swatches = [this] {
        paintSwatch(m_capticalLine, "kTheme_l_capitalLine");
        paintSwatch(m_stockPriceLine, "kTheme_l_kline_price");
    };
    swatches();
    qv::followTheme(this, swatches);
    // The chart has to exist before setStockItem, which draws the empty entity into it straight
    // away.
    m_capitalChart = new QVTodayCapitalChart(this);
    m_capitalChart->setDelegate(this);
    setStockItem(stock);
    m_firstCallback = true;
    resize(360, 305);
    // Qt holds back the resize event of a widget that is not shown yet, so the first layout is
    // done by hand.
    place();
}

QVTodayCapitalChartVC::~QVTodayCapitalChartVC()
{
    // The observer's lambda captures this and must not outlive it.
    QVSocketNotifyCenter::defaultCenter().removeObserver(this);
}

void QVTodayCapitalChartVC::place()
{
    const int w = width();
    m_lblTipsHeader->move(10, (kHeaderHeight - m_lblTipsHeader->height()) / 2);
    // The legend at the right: swatch, name, value for the net inflow, then for the price.
    const int mid = kHeaderHeight / 2;
    // x is the right edge available to the next item, and the row is laid out from right to left.
    // At width 360 the price value takes 280 to 350. A price caption 22 wide then takes 254 to
    // 276, its swatch 240 to 250 and the net value 148 to 228. The value fields have fixed widths,
    // so the legend does not move when the figures change.
    int x = w - 10;
    m_lblPrice->setGeometry(x - 70, mid - m_lblPrice->height() / 2, 70, m_lblPrice->height());
    x -= 70 + 4;
    m_lblTips2->move(x - m_lblTips2->width(), mid - m_lblTips2->height() / 2);
    x -= m_lblTips2->width() + 4;
    // Three pixels high from mid - 1, so the swatch is centred on the middle line of the header.
    m_stockPriceLine->setGeometry(x - 10, mid - 1, 10, 3);
    x -= 10 + 12;
    m_lblTurnOver->setGeometry(x - 80, mid - m_lblTurnOver->height() / 2, 80, m_lblTurnOver->height());
    x -= 80 + 4;
    m_lblTips1->move(x - m_lblTips1->width(), mid - m_lblTips1->height() / 2);
    x -= m_lblTips1->width() + 4;
    m_capticalLine->setGeometry(x - 10, mid - 1, 10, 3);
    for (QVLabel* l : {m_lblPrice, m_lblTurnOver})
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The chart takes the rest of the height, and a widget lower than its header gives it zero
    // instead of a negative height.
    m_capitalChart->setGeometry(0, kHeaderHeight, w, std::max(0, height() - kHeaderHeight));
}

void QVTodayCapitalChartVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    place();
}

void QVTodayCapitalChartVC::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), qv::skinColor(QStringLiteral("kTheme_kmain_bg")));
}

void QVTodayCapitalChartVC::setStockItem(const QVStockItem& stock)
{
    const QVStockItem copy = QVStockItem::itemWithCode(stock.securityCode(), stock.name(), stock.dataType());
    // The host passes the security on each refresh, so the same code has to leave curves, labels
    // and flags alone. m_hasStock lets the very first item through even if its code equals that of
    // the default item.
    if (m_hasStock && m_stockItem.securityCode() == copy.securityCode())
        return;
    m_stockItem = copy;
    m_hasStock = true;
    m_marketType = copy.marketType();
    m_stockType = copy.stockType();
    // Both flags belong to one security: the next answer has to fill the labels again, and the
    // listing-day colouring must not carry over.
    m_firstCallback = true;
    m_isTodayListing = false;
    // The old security's curves go at once.
    m_chartEntity = KLineChartEntity::kEntityWithSotck(copy);
    m_capitalChart->drawTimeChart(m_chartEntity);
    // Drawing an entity does not report to the delegate, so the old figures have to be cleared
    // separately. The labels stay blank until an answer or the pointer fills them.
    clearData();
}

void QVTodayCapitalChartVC::clearData()
{
    m_lblTurnOver->setText(QString());
    m_lblPrice->setText(QString());
}

void QVTodayCapitalChartVC::reloadData()
{
    if (m_stockItem.securityCode().isEmpty())
        return;
    HqPublicQueryFundFlowMinuteRequest request;
    request.set_securitycode(m_stockItem.securityCode().toStdString());
    request.set_datatype(m_stockItem.dataType().toStdString());
    QVSocketNotifyCenter::defaultCenter().addObserver(
        this, [this](const QVNotification& n) { capitalDataCallback(n); },
        QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, kMinuteFlowType));
    // Same id layout as the tab's own requests: owner, "__", code. The callback splits it to tell
    // whose answer it is and for which security.
    m_lastId = CommonTools::generalRequestID(this) + QStringLiteral("__") + m_stockItem.securityCode();
    ++m_sent;
    QVSocketManager::shareSocketManager().sendRequest(QVSocketManager::Hq, kMinuteFlowType, &request, m_lastId);
}

void QVTodayCapitalChartVC::capitalDataCallback(const QVNotification& n)
{
    const QVPBResponsePtr r = QVSocketNotifyCenter::responseOf(n);
    if (!r || !m_chartEntity)
        return;
    const QString id = QString::fromStdString(r->requestid());
    // Answers to other objects' requests of this type arrive under the same notification name, so
    // the owner is checked first. A failed answer leaves the chart as it is.
    if (!CommonTools::judgeRequestIDHandleByObject(id, this) || r->responsecode() != 0)
        return;
    // An answer asked for the previous security is not drawn under this one.
    const qsizetype at = id.indexOf(QStringLiteral("__"));
    if (at < 0 || id.mid(at + 2) != m_stockItem.securityCode())
        return;
    HqPublicQueryFundFlowMinuteResponse answer;
    // A message that cannot be unpacked goes on as an empty one, so no half-read minutes are
    // drawn.
    if (!r->payload().UnpackTo(&answer))
        answer.Clear();
    const QString preClose = QString::fromStdString(answer.precloseprice());
    auto& model = m_chartEntity->stockModel;
    // Has to be in the model before the chart is drawn, since the layout reads the previous close
    // from there, and so does capitalChart for the price colour.
    if (model)
        model->setPreClosePrice(preClose);
    const qint64 market = model ? model->marketType() : m_marketType;
    const bool hkIndex = m_marketType == 0 && CommonTools::isIndexType(int(m_stockType));
    const KLineCommon::TimeRecords records = KLineCommon::_parseTimeChartTradeData(answer.data(), market, hkIndex, preClose);
    // The entity is refilled in place, so the chart, which shares it, sees the new records at once
    // but keeps its old layout until drawTimeChart below.
    m_chartEntity->records.clear();
    for (const auto& rec : records)
        m_chartEntity->records << rec;
    m_chartEntity->recordsChanged();
    m_isTodayListing = answer.istodaylisting() == "1";
    // Net inflows by position.
    for (int i = 0; i < answer.flowdata_size() && i < records.size(); ++i)
        records[i]->capital = QString::fromStdString(answer.flowdata(i).fundflow());
    // Drawn only after the capital texts are in, because the chart copies them into its layout
    // during this call.
    m_capitalChart->drawTimeChart(m_chartEntity);
    // The first answer for a security always writes the labels. Later ones do so only while no
    // hover line is shown, so a refresh does not replace the figures of the minute under the
    // pointer.
    if (m_firstCallback || !m_capitalChart->isHoverState()) {
        // No minute yet (before the open): no figures, so the labels read "--".
        const auto last = records.isEmpty() ? nullptr : records.last();
        const QString price = last ? KLineCommon::floatPriceToString(qv::textDoubleValue(last->price), m_marketType,
                                                                     m_stockType, model ? model->securityCode() : QString())
                                   : QString();
        const QString net = last ? KLineCommon::changeValuePattern(qv::textDoubleValue(last->capital), 2) : QString();
        // Goes through the delegate method so that colours and the "--" fallback match those of a
        // hover report. The chart argument is not used, so null will do.
        capitalChart(nullptr, net, price);
    }
    m_firstCallback = false;
}

void QVTodayCapitalChartVC::capitalChart(QVTodayCapitalChart*, const QString& turnover, const QString& price)
{
    const QString preClose = m_chartEntity && m_chartEntity->stockModel ? m_chartEntity->stockModel->preClosePrice() : QString();
    const double p = qv::textDoubleValue(price), y = qv::textDoubleValue(preClose);
    // With a previous close of 10.00, a price of 10.25 takes the rise colour, 9.80 the fall colour
    // and 10.00 the neutral one. On the day of listing the price stays neutral whatever it is.
    const char* priceColor = m_isTodayListing ? "kTheme_main_stop"
                             : p > y          ? "kTheme_main_rise"
                             : p < y          ? "kTheme_main_fall"
                                              : "kTheme_main_stop";
    const double n = qv::textDoubleValue(turnover);
    // Only the sign of the net inflow counts here, and zero is neutral.
    const char* netColor = n > 0 ? "kTheme_main_rise" : n < 0 ? "kTheme_main_fall" : "kTheme_main_stop";
    m_lblPrice->setTextColor(qv::ThemeColor::named(QString::fromLatin1(priceColor)));
    m_lblTurnOver->setTextColor(qv::ThemeColor::named(QString::fromLatin1(netColor)));
    // An empty text becomes "--", which differs from the blank left by clearData: blank means
    // nothing has been reported yet for this security, "--" that a report came without a figure.
    m_lblPrice->setText(price.isEmpty() ? QStringLiteral("--") : price);
    m_lblTurnOver->setText(turnover.isEmpty() ? QStringLiteral("--") : turnover);
}
