/*
 * Shows how many securities rise, stay flat or fall, for a whole market or for the index chosen by
 * tab. The first show builds the tabs, the bar chart and the three totals, then sends the first
 * request. The current tab index ties the parts together: it picks the security to ask for, is
 * written into the request id, and decides whether an answer still belongs on screen. An accepted
 * answer fills the bar chart first and the totals after it. Clicks on a bar or a total become a
 * range of change that is passed on, with the index code if there is one, to another module.
 */
#include "market/hot/QVHotMarketBarChartVC.h"

#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"
#include "core/config/QVClientConfig.h"
#include "data/center/QVDataCenter.h"
#include "data/security/QVStockItem.h"
#include "data/security/QVStockModel.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "market/model/QVHotDistributionModel.h"
#include "market/model/QVHotMarketServices.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/quote_snapshot.pb.h"
#include "ui/common/CommonToolsUI.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVLabel.h"
#include "core/theme/QVAppFont.h"

#include <QFontMetricsF>
#include <QMouseEvent>

#include <algorithm>
#include <array>
#include <cmath>

namespace {
qv::ThemeColor barNamed(const char* name) { return qv::ThemeColor::named(QString::fromLatin1(name)); }
constexpr int kDistributionRequest = HqRealTimeFluctuationDistributionRequestMsgType; // 62

// The two lists run in parallel: the English name at a position belongs to the code at the same
// position. An index added to one needs its partner in the other.
struct MarketIndices {
    const char* wholeType;
    QList<const char*> codes;
    QList<const char*> english;
};

MarketIndices indicesOf(qint64 marketType)
{
    if (marketType == 0)
        return {"10000", {"HSI.HK", "HSCEI.HK", "HSCCI.HK", "HSTECH.HK"}, {"HSI", "HSCEI", "HSCCI", "HSTECH"}};
    if (marketType == 2)
        return {"20000", {"DJI", "SPX", "IXIC"}, {"DJI", "SPX", "IXIC"}};
    // Any market other than 0 and 2 ends here, as it does in wholeMarketTitle.
    return {"30000", {"000001.SH", "399001.SZ", "399006.SZ", "000688.SH"}, {"SSE", "SZSE", "ChiNext", "STAR 50"}};
}

QString wholeMarketTitle(qint64 marketType)
{
    if (marketType == 0)
        return QVLocalizedString("全部") + u' ' + QVLocalizedString("港股");
    if (marketType == 2)
        return QVLocalizedString("全部") + u' ' + QVLocalizedString("美股");
    return QVLocalizedString("全部沪深");
}
} // namespace

QVHotMarketBarChartVC::QVHotMarketBarChartVC(qint64 marketType, QWidget* parent)
    : QWidget(parent), m_marketType(marketType)
{
    setMouseTracking(true);
}

QVHotMarketBarChartVC::~QVHotMarketBarChartVC()
{
    // The observer's lambda holds a bare pointer to this panel, so it must be gone before the
    // panel is.
    QVSocketNotifyCenter::defaultCenter().removeObserver(this);
}

QList<QVStockItem> QVHotMarketBarChartVC::tabItemsFor(qint64 marketType)
{
    const MarketIndices m = indicesOf(marketType);
    // The first tab stands for the whole market: its security code is empty and only the data type
    // tells the markets apart. Later code reads an empty code as "no index".
    QList<QVStockItem> items{QVStockItem::itemWithCode(QString(), wholeMarketTitle(marketType), QString::fromLatin1(m.wholeType))};
    for (const char* code : m.codes) {
        // A copy: renaming a tab never renames the shared security.
        const auto known = QVDataCenter::shareInstance().getStockWithStockCode(QString::fromLatin1(code));
        if (known && !known->securityCode().isEmpty())
            items << QVStockItem::itemWithCode(known->securityCode(), known->name(), known->dataType());
        else
            items << QVStockItem::itemWithCode(QString(), QString(), QString());
    }
    return items;
}

QStringList QVHotMarketBarChartVC::tabTitlesFor(qint64 marketType, const QList<QVStockItem>& items, bool english)
{
    const MarketIndices m = indicesOf(marketType);
    QStringList titles;
    for (int i = 0; i < items.size(); ++i) {
        // The whole-market tab and the empty placeholders keep their own names even in English.
        if (i == 0 || !english || items[i].securityCode().isEmpty())
            titles << items[i].name();
        else
            titles << QString::fromLatin1(m.english.value(i - 1));
    }
    return titles;
}

QVStockItem QVHotMarketBarChartVC::getCurrentIndexItem() const
{
    // An index outside the items, as before loading, gives a default item instead of reading past
    // the list.
    return m_currentIndex >= 0 && m_currentIndex < m_items.size() ? m_items[m_currentIndex] : QVStockItem();
}

void QVHotMarketBarChartVC::viewDidLoad()
{
    if (m_loaded)
        return;
    // Set before anything is built, because layoutPanel at the end of this method does nothing
    // while the flag is false.
    m_loaded = true;
    m_currentIndex = 0;
    // The items come before the tab view, whose titles are made from them and in the same order.
    m_items = tabItemsFor(m_marketType);
    m_fallColor = qv::skinColor(QStringLiteral("kTheme_main_fall"));
    m_stopColor = qv::skinColor(QStringLiteral("kTheme_main_stop"));
    m_riseColor = qv::skinColor(QStringLiteral("kTheme_main_rise"));

    m_topView = new QVBaseView(this);
    m_topView->setBackgroundColor(barNamed("kTheme_kmain_bg2"));
    QFont font = this->font();
    qv::setFontPixels(font, 12);
    const bool english = QVClientConfig::shareClientConfig().localizedType() == 2;
    m_tabView = new QVHotMarketTabView(tabTitlesFor(m_marketType, m_items, english), font, barNamed("kTheme_t_main"),
                                       barNamed("kTheme_t_focus2"), barNamed("kTheme_kmain_bg2"),
                                       barNamed("kTheme_btnc_tabSelBg"), this, kTitleHeight, 16, m_topView);
    m_marginLineView = new QVBaseView(this);
    m_marginLineView->setBackgroundColor(barNamed("kTheme_f_main"));
    auto* chartHost = new QVBaseView(this);
    chartHost->setBackgroundColor(barNamed("kTheme_kmain_bg"));
    m_barChartView = chartHost;
    auto* tips = new QVBaseView(this);
    tips->setBackgroundColor(barNamed("kTheme_kmain_bg"));
    m_barTipsView = tips;
    // The order fall, flat, rise is shared by the captions, the totals of an answer and the ranges
    // in clickAt; changing one means changing all.
    const QColor groupColours[3] = {m_fallColor, m_stopColor, m_riseColor};
    const QString captions[3] = {QVLocalizedString("下跌"), QVLocalizedString("平价"), QVLocalizedString("上涨")};
    for (int g = 0; g < 3; ++g) {
        auto* swatch = new QVBaseView(m_barTipsView);
        swatch->setBackgroundColor(groupColours[g]);
        auto* caption = new QVLabel(captions[g], m_barTipsView);
        caption->setTextColor(barNamed("kTheme_t_ksidebar_value"));
        auto* count = new QVLabel(QStringLiteral("0"), m_barTipsView);
        count->setTextColor(groupColours[g]);
        // Presses and moves pass through these to the strip beneath, so the panel itself finds the
        // group by position.
        for (QWidget* w : {static_cast<QWidget*>(swatch), static_cast<QWidget*>(caption), static_cast<QWidget*>(count)})
            w->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_swatches << swatch;
        m_captions << caption;
        m_counts << count;
    }
    m_barChart = new QVHotMarketBarChart(m_marketType, 4, m_barChartView);
    m_barChart->setDelegate(this);
    m_barChart->setChartModels(qv::hotmarket::distributionBands(m_fallColor, m_stopColor, m_riseColor));
    m_barChart->setLocations({0.15, 0.85});
    m_barChart->setBackgroundLineColor(QColor(QStringLiteral("#4b4e52")));
    // Qt does not show children added to a widget that is already visible, which is the case when
    // loading starts from showEvent.
    for (QWidget* w : findChildren<QWidget*>())
        w->show();
    layoutPanel();
    // Forced, so the first request does not depend on the totals or the quote level.
    requestStockUpAvgDown(true);
}

// One zero among the three totals is enough to count as no data: 120, 0 and 300 give false, and an
// unforced request then goes out again.
bool QVHotMarketBarChartVC::holdsData() const
{
    if (m_counts.size() != 3)
        return false;
    for (QVLabel* l : m_counts)
        if (qv::textLongLongValue(l->text()) == 0)
            return false;
    return true;
}

QStringList QVHotMarketBarChartVC::totals() const
{
    QStringList out;
    for (QVLabel* l : m_counts)
        out << l->text();
    return out;
}

void QVHotMarketBarChartVC::requestStockUpAvgDown(bool force)
{
    // A Hong Kong user without level 2 keeps the totals already shown on unforced refreshes; a tab
    // change forces its way past this.
    if (m_marketType == 0 && !force && holdsData() && !UserModel::currentUser().canReadLv2())
        return;
    auto& centre = QVSocketNotifyCenter::defaultCenter();
    const QString name = QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, kDistributionRequest);
    // Taking the old registration away first leaves one observer however often this runs;
    // otherwise an answer would be handled several times.
    centre.removeObserver(this, name);
    centre.addObserver(
        this,
        [this](const QVNotification& n) {
            if (const QVPBResponsePtr r = QVSocketNotifyCenter::responseOf(n))
                handleAnswer(*r);
        },
        name);
    // For the whole-market tab the code sent is empty and the data type alone names the market.
    const QVStockItem item = getCurrentIndexItem();
    HqRealTimeFluctuationDistributionRequest m;
    m.set_securitycode(item.securityCode().toStdString());
    m.set_datatype(item.dataType().toStdString());
    // The answer names the tab it was asked for.
    const QString id = CommonTools::generalRequestID(this) + QStringLiteral("__tab%1").arg(m_currentIndex);
    // The same distribution of the same tab still on its way (the panel and its page asking at
    // once as the dashboard opens): its answer serves both.
    if (!m_pending.admit(qv::PendingRequests::keyOf(kDistributionRequest, m) + QString::number(m_currentIndex), id))
        return;
    // A sender that was set replaces the socket; both ways carry the same message and id.
    if (m_sender) {
        m_sender(1, kDistributionRequest, m, id);
        return;
    }
    QVSocketManager& sockets = QVSocketManager::shareSocketManager();
    sockets.getPbDataWithHost(sockets.hqSocket(), 1, 1, quint32(kDistributionRequest), &m, id);
}

void QVHotMarketBarChartVC::handleAnswer(const PBResponse& response)
{
    const QString id = QString::fromStdString(response.requestid());
    if (!CommonTools::judgeRequestIDHandleByObject(id, this))
        return;
    // Reported before the checks on the response code and the tab, so failed and late answers are
    // reported as well.
    m_pending.answered(id);
    if (response.responsecode() != 0)
        return;
    // An answer asked for another tab is late: the tab on screen waits for its own.
    if (id.split(QStringLiteral("__")).last() != QStringLiteral("tab%1").arg(m_currentIndex))
        return;
    HqDistributionIndexDataResponse answer;
    // An answer that cannot be unpacked leaves the bars and totals as they are.
    if (!qv::QVAnyPacking::unpack(response.payload(), &answer) || !m_barChart)
        return;
    const qv::hotmarket::DistributionCounts counts = qv::hotmarket::distributionCounts(answer.data());
    if (!m_barChart->chartModels().isEmpty()) {
        // The texts go in before the reload, since the layout reads them from the models.
        for (int i = 0; i < 9; ++i)
            m_barChart->setCount(i, counts.bandTexts[i]);
        m_barChart->reloadDataWithRealMaxValue(counts.largest);
    }
    for (int g = 0; g < 3; ++g)
        m_counts[g]->setText(QString::number(counts.totals[g]));
    // The chart refuses a largest count of 0 in the call above, so this reload makes the new count
    // texts appear at the scale it already holds.
    m_barChart->reloadData();
}

void QVHotMarketBarChartVC::widthSelfFitTabViewDidSelectIndex(QVHotMarketTabView*, int index)
{
    // The index changes first, because the request takes both its security and its id from it. The
    // old figures stay until the answer for the new tab arrives.
    m_currentIndex = index;
    if (m_barChart)
        m_barChart->setShouldResetLabels(true);
    requestStockUpAvgDown(true);
}

void QVHotMarketBarChartVC::tableViewDoubleClickIndex(QVHotMarketTabView*, int)
{
    if (m_marketType == 2)
        return;
    const QVStockItem item = getCurrentIndexItem();
    // The whole-market tab and the placeholders have no code, so a double click on them opens
    // nothing.
    if (!item.securityCode().isEmpty())
        CommonToolsUI::swithToModule(1, QVariant::fromValue(item));
}

// Permission was already checked by the chart before it reported the click.
void QVHotMarketBarChartVC::chartViewDidClickWithClickModel(const QVHotMarketChartModel& model)
{
    jumpToStrateryWithInfo(qv::hotmarket::bandRange(model.index));
}

void QVHotMarketBarChartVC::jumpToStrateryWithInfo(const QStringList& range)
{
    const QString code = getCurrentIndexItem().securityCode();
    // For these two indices a click on a bar or a total leads nowhere.
    if (code == u"HSTECH.HK" || code == u"000688.SH")
        return;
    // The pair is lower bound, then upper bound, and an empty string leaves that side open.
    QVariantMap conditions{{QStringLiteral("highAndLowLimited"), QVariantList{range.value(0), range.value(1)}}};
    // Without an index the key is left out altogether, not sent empty.
    if (!code.isEmpty())
        conditions.insert(QStringLiteral("indexCode"), code);
    const QVariantMap info{{QStringLiteral("kStrategyTypeKey"), 1},
                           {QStringLiteral("kStrategyDetailInfoKey"),
                            QVariantMap{{QStringLiteral("kStockPickerTypeKey"), m_marketType},
                                        {QStringLiteral("kStrategyConditonInfoKey"), conditions}}}};
    // The jump is a replaceable function that may be unset; the click then has no effect.
    if (const auto& jump = qv::HotMarketServices::current().jumpToModule)
        jump(2, info);
}

// Gives 0 for fall, 1 for flat, 2 for rise and -1 for the gaps or a point off the strip. Height
// within the strip does not matter.
int QVHotMarketBarChartVC::groupAt(const QPointF& point) const
{
    if (!m_barTipsView || !m_barTipsView->geometry().contains(point.toPoint()))
        return -1;
    const QPointF p = point - m_barTipsView->geometry().topLeft();
    // QRect's right() is one less than left plus width, hence the 1. At a panel width of 360 and
    // captions of 32, group 1 reaches from 136 to 236 and group 2 starts at 256, so x 240 hits
    // nothing.
    for (int g = 0; g < m_swatches.size(); ++g)
        if (p.x() >= m_swatches[g]->x() && p.x() <= m_counts[g]->geometry().right() + 1)
            return g;
    return -1;
}

void QVHotMarketBarChartVC::clickAt(const QPointF& point)
{
    if (m_marketType == 2 && !UserModel::currentUser().marketPermission().displayUSMarket)
        return;
    // The bounds keep the groups apart: falls end at -0.01, flat is exactly 0 and rises start at
    // 0.01.
    static const QStringList kRanges[3] = {{QString(), QStringLiteral("-0.01")},
                                           {QStringLiteral("0"), QStringLiteral("0")},
                                           {QStringLiteral("0.01"), QString()}};
    const int g = groupAt(point);
    if (g >= 0)
        jumpToStrateryWithInfo(kRanges[g]);
}

void QVHotMarketBarChartVC::mouseMovedTo(const QPointF& point)
{
    // Without the permission clickAt does nothing, so no hand is offered either.
    if (m_marketType == 2 && !UserModel::currentUser().marketPermission().displayUSMarket)
        return;
    if (!m_barTipsView || !m_barTipsView->geometry().contains(point.toPoint()))
        return;
    m_isHandCursor = groupAt(point) >= 0;
    setCursor(m_isHandCursor ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void QVHotMarketBarChartVC::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    // A click is the primary button's; the others open nothing.
    if (event->button() == Qt::LeftButton)
        clickAt(event->position());
}

void QVHotMarketBarChartVC::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::mouseMoveEvent(event);
    mouseMovedTo(event->position());
}

void QVHotMarketBarChartVC::layoutPanel()
{
    // A resize can arrive before loading, when the child widgets do not exist yet.
    if (!m_loaded)
        return;
    const int w = width(), h = height();
    m_topView->setGeometry(0, 0, w, kTitleHeight);
    m_tabView->setGeometry(0, 0, w, kTitleHeight);
    m_marginLineView->setGeometry(0, kTitleHeight, w, 1);
    const int chartTop = kTitleHeight + 9;
    // Measured from the panel's height less everything above and below; the floor of 0 keeps a
    // very low panel from asking for a negative height.
    const int chartHeight = std::max(0, h - chartTop - kTipsHeight - 4);
    m_barChartView->setGeometry(0, kTitleHeight + 1, w, std::max(0, h - kTitleHeight - 1 - kTipsHeight));
    // The chart is a child of the host, whose top is at kTitleHeight + 1, so the panel coordinate
    // is converted: the chart starts 8 points down in the host. With enough height, 4 points stay
    // free beneath it.
    m_barChart->setGeometry(0, chartTop - kTitleHeight - 1, std::max(0, w - 30), chartHeight);
    m_barTipsView->setGeometry(0, h - kTipsHeight, w, kTipsHeight);
    // Three groups side by side, each a swatch, a caption as wide as its words (at least the 32
    // points of two Chinese characters) and a count after it.
    const int groupWidth = w / 3;
    for (int g = 0; g < 3; ++g) {
        const int x = g * groupWidth + 16;
        // Rounded up, so a fraction of a point does not cut off the last character.
        const int captionWidth = std::max(32, int(std::ceil(QFontMetricsF(m_captions[g]->font()).horizontalAdvance(m_captions[g]->text()))));
        m_swatches[g]->setGeometry(x, 8, 8, 8);
        m_captions[g]->setGeometry(x + 12, 4, captionWidth, 16);
        // The count takes what is left of its group, ending 20 points before the next swatch: a
        // group of 120 with a caption of 32 leaves 54. Long captions in narrow groups fall back to
        // 20, and the gap shrinks.
        m_counts[g]->setGeometry(x + 12 + captionWidth + 2, 4, std::max(20, groupWidth - captionWidth - 34), 16);
    }
}

void QVHotMarketBarChartVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutPanel();
}

void QVHotMarketBarChartVC::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A panel loaded earlier by its owner is not built again, and later shows send no request from
    // here.
    if (!m_loaded)
        viewDidLoad();
}
