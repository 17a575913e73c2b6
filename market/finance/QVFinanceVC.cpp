/*
 * Stacks the income, balance-sheet and cash-flow charts of one security, each with a link, a title
 * and a legend, and fills all three from a single request. setStockItem only switches the security
 * and empties the charts; refreshFinanceInfo has to follow it to ask for data. The answer arrives
 * through the notification centre in financeInfoCallback, which checks that it belongs to this
 * object and to the current security before it hands each chart its list.
 */
#include "market/finance/QVFinanceVC.h"

#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "core/config/QVClientConfig.h"
#include "market/finance/FinanaceView.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/capital_flow_finance.pb.h"
#include "proto/envelope.pb.h"
#include "models/quote/StockDetailServices.h"
#include "ui/controls/DrawViewBgColor.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVThemeColor.h"
#include "core/theme/QVAppFont.h"

#include <QPainter>

#include <algorithm>

using namespace qv::FinanceChartModel;

namespace {

constexpr int kFinanceType = HqPublicQueryFinanceRequestMsgType;
constexpr int kSectionTop = 55; // title row and legend row above each chart

QString finText(const std::string& s)
{
    return QString::fromStdString(s);
}

QVLabel* financeLabel(QWidget* parent, const QString& text, const char* color, double size = 11)
{
    auto* l = new QVLabel(text, parent);
    QFont f;
    qv::setFontPixels(f, size);
    l->setFont(f);
    l->setTextColor(qv::ThemeColor::named(QString::fromLatin1(color)));
    // The legend labels get their size only here; place() reads their geometry to set the next
    // entry and does not adjust them again.
    l->adjustSize();
    return l;
}

} // namespace

std::unique_ptr<QVFinanceVC> QVFinanceVC::createFinanceWithStockItem(const QVStockItem& stock)
{
    auto vc = std::make_unique<QVFinanceVC>();
    vc->setStockItem(QVStockItem::itemWithItem(stock));
    return vc;
}

QVFinanceVC::QVFinanceVC(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVFinanceVC"));
    // One index t runs through the buttons, report types, legends, titles and charts, and is also
    // the finance type given to each chart. The entries of these arrays must therefore stay in the
    // same order.
    const char* buttons[3] = {QT_TRID_NOOP("利润表"), QT_TRID_NOOP("资产负债表"), QT_TRID_NOOP("现金流量表")};
    const int reportTypes[3] = {kIncomeReportType, kBalanceReportType, kCashFlowReportType};
    struct LegendEntry {
        const char* text;
        QColor color;
    };
    const QList<LegendEntry> legends[3] = {
        {{QT_TRID_NOOP("营业收入"), kBlue}, {QT_TRID_NOOP("归属股东利润"), kYellow}},
        {{QT_TRID_NOOP("总资产"), kBlue}, {QT_TRID_NOOP("总负债"), kYellow}, {QT_TRID_NOOP("资产负债率"), kViolet}},
        {{QT_TRID_NOOP("经营净流量"), kBlue}, {QT_TRID_NOOP("投资净流量"), kOrange}, {QT_TRID_NOOP("筹资净流量"), kViolet}},
    };
    for (int t = 0; t < 3; ++t) {
        m_buttons[t] = financeLabel(this, QVLocalizedString(buttons[t]) + QStringLiteral(" >"), "kTheme_t_link", 12);
        m_buttons[t]->setObjectName(QStringLiteral("financeTitleButton%1").arg(t));
        m_buttons[t]->setCursor(Qt::PointingHandCursor);
        // Copied into a local so that the click handler can capture it by value; the array is gone
        // by the time of a click.
        const int reportType = reportTypes[t];
        m_buttons[t]->addTarget(this, [this, reportType](QVLabel*) { moreInfoAction(reportType); });
        m_titles[t] = financeLabel(this, QString(), "kTheme_t_secondary");
        for (const LegendEntry& e : legends[t]) {
            auto* swatch = new DrawViewBgColor(e.color, this);
            m_legends[t] << Legend{swatch, financeLabel(this, QVLocalizedString(e.text), "kTheme_t_secondary"), e.color};
        }
        m_charts[t] = FinanaceView::initWithType(t, this);
        m_charts[t]->setDataArray({});
        m_charts[t]->setMarketType(m_marketType);
    }
    qv::followTheme(this);
    resize(360, 810);
    // A widget that is not yet shown gets its resize event only when it is shown, so the first
    // layout is done by hand.
    place();
}

QVFinanceVC::~QVFinanceVC()
{
    // The registered callback captures this object, so it must be removed before the object goes.
    QVSocketNotifyCenter::defaultCenter().removeObserver(this);
}

QStringList QVFinanceVC::legendTexts(int financeType) const
{
    QStringList out;
    for (const Legend& l : m_legends[financeType])
        out << l.text->text();
    return out;
}

QList<QColor> QVFinanceVC::legendColors(int financeType) const
{
    QList<QColor> out;
    for (const Legend& l : m_legends[financeType])
        out << l.color;
    return out;
}

// Gives each statement a third of the height. At 810 a section is 270: the second starts at 270,
// its legend row at 302, and its chart at 325 with a height of 215.
void QVFinanceVC::place()
{
    const int w = width();
    const int section = height() / 3;
    const bool english = QVClientConfig::shareClientConfig().localizedType() == 2;
    for (int t = 0; t < 3; ++t) {
        const int top = t * section;
        m_buttons[t]->adjustSize();
        m_buttons[t]->move(10, top + 6);
        m_titles[t]->adjustSize();
        // QRect::right() is left + width - 1, so the + 1 gives the true edge before the gap of 8;
        // the legend step below does the same.
        m_titles[t]->move(m_buttons[t]->geometry().right() + 1 + 8, top + 6 + (m_buttons[t]->height() - m_titles[t]->height()) / 2);
        int x = 10;
        const int legendY = top + 32;
        for (const Legend& l : m_legends[t]) {
            l.swatch->setGeometry(x, legendY + 5, 8, 8);
            l.text->move(x + 12, legendY);
            x = l.text->geometry().right() + 1 + 14;
        }
        // The chart fills the section under its title and legend rows; in English the cash-flow
        // legend wraps and takes 20 points more.
        const int reserved = t == CashFlow && english ? 75 : kSectionTop;
        // The max keeps the height from going negative in a low view: at a height of 120 a section
        // is 40, less than the 55 reserved.
        m_charts[t]->setGeometry(0, top + reserved, w, std::max(0, section - reserved));
    }
}

void QVFinanceVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    place();
}

void QVFinanceVC::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), qv::skinColor(QStringLiteral("kTheme_FundFlow_bg")));
}

void QVFinanceVC::changeStockMarketRefreshUI()
{
    place();
}

void QVFinanceVC::setStockItem(const QVStockItem& stock)
{
    // Setting the same security again changes nothing, so the charts keep their data. m_hasStock
    // lets the first call through whatever the code is.
    if (m_hasStock && stock.securityCode() == m_stockItem.securityCode())
        return;
    m_hasStock = true;
    m_marketType = stock.marketType();
    m_stockItem = QVStockItem::itemWithItem(stock);
    for (FinanaceView* c : m_charts) {
        // Removes the previous security's bars and lines at once. Axis labels and titles keep
        // their texts until an answer brings new ones.
        c->setDataArray({});
        c->setMarketType(m_marketType);
    }
    changeStockMarketRefreshUI();
}

void QVFinanceVC::refreshFinanceInfo()
{
    if (!m_hasStock || m_stockItem.securityCode().isEmpty())
        return;
    HqPublicQueryFinanceRequest request;
    request.set_securitycode(m_stockItem.securityCode().toStdString());
    request.set_datatype(m_stockItem.dataType().toStdString());
    // Registered before the request is sent, so the listener is in place when the answer comes.
    QVSocketNotifyCenter::defaultCenter().addObserver(
        this, [this](const QVNotification& n) { financeInfoCallback(n); },
        QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, kFinanceType));
    // The id carries the security code after "__", so the callback can tell which security an
    // answer was asked for.
    m_lastId = CommonTools::generalRequestID(this) + QStringLiteral("__") + m_stockItem.securityCode();
    ++m_sent;
    QVSocketManager::shareSocketManager().sendRequest(QVSocketManager::Hq, kFinanceType, &request, m_lastId);
}

void QVFinanceVC::moreInfoAction(int reportType)
{
    if (!m_hasStock)
        return;
    // The window is opened through a replaceable service function; while none is set, a click does
    // nothing.
    if (const auto& open = qv::StockDetailServices::current().showF10WindowAtPath)
        open(m_stockItem, {{QStringLiteral("firstLevelPath"), reportType}});
}

void QVFinanceVC::financeInfoCallback(const QVNotification& n)
{
    const QVPBResponsePtr r = QVSocketNotifyCenter::responseOf(n);
    if (!r)
        return;
    const QString id = finText(r->requestid());
    // The notification is named by message type alone, so answers to other requesters of this type
    // arrive here too. Those, and answers with an error code, leave the charts as they are.
    if (!CommonTools::judgeRequestIDHandleByObject(id, this) || r->responsecode() != 0)
        return;
    // An answer asked for the previous security is not shown under this one.
    const qsizetype at = id.indexOf(QStringLiteral("__"));
    if (at < 0 || id.mid(at + 2) != m_stockItem.securityCode())
        return;
    HqFinanceResponse answer;
    // A payload that cannot be unpacked is treated as an empty answer: all three charts are
    // emptied and the titles stay.
    if (!r->payload().UnpackTo(&answer))
        answer.Clear();
    // The last three texts of a Period depend on the statement: income and profit with an empty
    // third; assets, liabilities and their ratio; or the operating, investing and financing flows.
    // Prepending reverses the order of the answer, so records A, B, C become C, B, A.
    QList<Period> lists[3];
    for (const HqzhsyDataVO& v : answer.zhsy())
        lists[0].prepend(Period{finText(v.date()), finText(v.type()), finText(v.currency()), finText(v.income()),
                                finText(v.profit()), QString()});
    for (const HqzcfzDataVO& v : answer.zcfz())
        lists[1].prepend(Period{finText(v.date()), finText(v.type()), finText(v.currency()), finText(v.assets()),
                                finText(v.liability()), finText(v.assetsliabilities())});
    for (const HqxjllDataVO& v : answer.xjll())
        lists[2].prepend(Period{finText(v.date()), finText(v.type()), finText(v.currency()), finText(v.operating()),
                                finText(v.investment()), finText(v.financing())});
    for (int t = 0; t < 3; ++t) {
        m_charts[t]->setDataArray(lists[t]);
        m_charts[t]->setMarketType(m_marketType);
    }
    // The income list decides for all three titles: when it is empty none is rewritten, even if
    // another statement has periods.
    if (lists[0].isEmpty())
        return; // the titles keep their texts
    for (int t = 0; t < 3; ++t) {
        // first() is the last record of the answer, because the lists were built in reverse. Its
        // type and currency fill the two placeholders in order; a statement without periods gets
        // an empty kind and the default unit.
        const QString kind = lists[t].isEmpty() ? QString() : reportKindText(lists[t].first().type);
        const QString unit = lists[t].isEmpty() ? QVLocalizedString("港币") : unitText(lists[t].first().currency);
        m_titles[t]->setText(fillFormat(QVLocalizedString("近五年%@(单位:%@)"), {kind, unit}));
        // Only the size is adjusted: the left edge set by place() depends on the button, not on
        // the title's length.
        m_titles[t]->adjustSize();
    }
}
