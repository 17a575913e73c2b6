/*
 * Shows one extended session of a security as two rows of header labels above a minute chart. A
 * request stores the security and goes out through the request handler, which reports back to this
 * object as its delegate. An answer first tells the host whether it holds any minutes; only if it
 * does are the header texts, the entity and the chart refreshed. The entity is kept between
 * answers for the same security. Label places depend on the widths of their texts, so the header
 * must be laid out again after texts change.
 */
#include "chart/extendedhours/QVBeforeAfterTimeChartVC.h"

#include "models/chart/ChartVIewDataRequestHandel.h"
#include "models/chart/KLineChartEntity.h"
#include "models/chart/KLineCommon.h"
#include "core/base/QVLocalized.h"
#include "core/base/QVUnitFigures.h"
#include "data/center/QVDataCenter.h"
#include "data/security/QVStockModel.h"
#include "proto/chart_data.pb.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVLabel.h"
#include "core/theme/QVAppFont.h"

#include <QFontMetrics>

#include <algorithm>
#include <tuple>

namespace {

QString extText(const std::string& s) { return QString::fromStdString(s); }

qv::ThemeColor extVcSkin(const char* name) { return qv::ThemeColor::named(QString::fromLatin1(name)); }

// The parent owns the label, which has no useful geometry until layoutHeader() places it.
QVLabel* extVcLabel(QWidget* parent, const char* name, int pixelSize, const qv::ThemeColor& color)
{
    auto* l = new QVLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    QFont f;
    qv::setFontPixels(f, pixelSize);
    l->setFont(f);
    l->setTextColor(color);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return l;
}

// The entity's own snapshot of the security: the session's previous close written into it
// stays out of the data centre's shared model, which the regular-session views read.
std::shared_ptr<KLineChartEntity> extEntityFor(const QVStockItem& item)
{
    auto entity = std::make_shared<KLineChartEntity>();
    const auto shared = QVDataCenter::shareInstance().getStockWithStockCode(item.securityCode(), item.dataType());
    auto own = std::make_shared<QVStockModel>();
    if (shared)
        *own = QVStockModel::modelWithModel(*shared);
    // With no shared model, or one without a code, the snapshot starts from the requested item.
    // The refresh compares this code with the requested one to decide whether the entity can be
    // kept.
    if (own->securityCode().isEmpty())
        own->initWithCode(item.securityCode(), item.name(), item.dataType());
    entity->stockModel = own;
    return entity;
}

} // namespace

// The parent deletes the result in the usual Qt way; with a null parent that falls to the caller.
QVBeforeAfterTimeChartVC* QVBeforeAfterTimeChartVC::beforeAfterTimeChart(QWidget* parent)
{
    return new QVBeforeAfterTimeChartVC(parent);
}

QVBeforeAfterTimeChartVC::QVBeforeAfterTimeChartVC(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("beforeAfterTimeChartVC"));
    viewDidLoad();
}

QVBeforeAfterTimeChartVC::~QVBeforeAfterTimeChartVC()
{
    // The chart outlives this body (the base class deletes it): no calls back here.
    if (m_chart)
        m_chart->setDelegate(nullptr);
    // The handler is a member and outlives this body too, so it is detached as well. The pointer
    // is tested directly because reqHandle() would create a handler here.
    if (m_reqHandle)
        m_reqHandle->setDelegate(nullptr);
}

void QVBeforeAfterTimeChartVC::viewDidLoad()
{
    auto* background = new QVBaseView(this);
    // No member holds the background: layoutHeader() finds it by this name, so the two strings
    // must change together.
    background->setObjectName(QStringLiteral("beforeAfterHeader"));
    background->setBackgroundColor(extVcSkin("kTheme_kmain_bg"));
    background->lower();
    m_topLineView = new QVBaseView(this);
    m_topLineView->setObjectName(QStringLiteral("topLineView"));
    m_topLineView->setBackgroundColor(extVcSkin("kTheme_f_main"));
    m_timeChartView = new QWidget(this);
    m_timeChartView->setObjectName(QStringLiteral("timeChartView"));
    // Called for its side effect of making the chart. It needs m_timeChartView as parent, and
    // layoutHeader() uses m_chart without a test.
    beforeAfterTimeChartView();

    const qv::ThemeColor txt = extVcSkin("kTheme_t_main");
    const qv::ThemeColor as = extVcSkin("kTheme_main_rise");
    const qv::ThemeColor ds = extVcSkin("kTheme_main_fall");
    const qv::ThemeColor desc = extVcSkin("kTheme_t_kmaxmin_price");
    m_pTypeLabel = extVcLabel(this, "pTypeLabel", 13, txt);
    m_latestPriceLabel = extVcLabel(this, "latestPriceLabel", 13, txt);
    m_highAndLowLabel = extVcLabel(this, "highAndLowLabel", 13, txt);
    m_maxLabel = extVcLabel(this, "maxLabel", 11, desc);
    m_minLabel = extVcLabel(this, "minLabel", 11, desc);
    m_volLabel = extVcLabel(this, "volLabel", 11, desc);
    m_maxValueLabel = extVcLabel(this, "maxValueLabel", 11, as);
    m_minValueLabel = extVcLabel(this, "minValueLabel", 11, ds);
    m_volValueLabel = extVcLabel(this, "volValueLabel", 11, txt);
    m_maxLabel->setText(QVLocalizedString("最高"));
    m_minLabel->setText(QVLocalizedString("最低"));
    m_volLabel->setText(QVLocalizedString("成交量"));
    resize(700, 360);
    // A hidden widget gets its resize event only when it is shown, so the first layout is done
    // explicitly.
    layoutHeader();
}

QWidget* QVBeforeAfterTimeChartVC::topLineView() const
{
    return m_topLineView;
}

QVBeforeAfterTimeChart* QVBeforeAfterTimeChartVC::beforeAfterTimeChartView()
{
    if (!m_chart) {
        m_chart = new QVBeforeAfterTimeChart(m_timeChartView);
        m_chart->setDelegate(this);
    }
    return m_chart;
}

// Makes the handler on first use, so the delegate is set before any request can go out.
ChartVIewDataRequestHandel& QVBeforeAfterTimeChartVC::reqHandle()
{
    if (!m_reqHandle) {
        m_reqHandle = std::make_unique<ChartVIewDataRequestHandel>();
        m_reqHandle->setDelegate(this);
    }
    return *m_reqHandle;
}

void QVBeforeAfterTimeChartVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutHeader();
}

void QVBeforeAfterTimeChartVC::layoutHeader()
{
    const int w = width();
    if (auto* bg = findChild<QWidget*>(QStringLiteral("beforeAfterHeader"), Qt::FindDirectChildrenOnly))
        bg->setGeometry(0, 0, w, kHeaderHeight);
    m_topLineView->setGeometry(0, 0, w, 1);
    // Each row from the left, every label at its place or, when the one before it has grown
    // (a longer session name, a wider price, another language), right after it; none narrower
    // than its text.
    const auto row = [](int y, int height, std::initializer_list<std::tuple<QVLabel*, int, int>> labels) {
        int right = 0;
        for (const auto& [label, x, width] : labels) {
            // The gap of 4 counts at the nominal widths too. In the first row a name of width 50
            // at 10 ends at 60, so the price goes to max(62, 64) = 64; at width 110 it ends at
            // 174, and the change goes to max(176, 178) = 178.
            const int at = std::max(x, right + 4);
            const int w = std::max(width, QFontMetrics(label->font()).horizontalAdvance(label->text()) + 2);
            label->setGeometry(at, y, w, height);
            right = at + w;
        }
    };
    row(4, 18, {{m_pTypeLabel, 10, 50}, {m_latestPriceLabel, 62, 110}, {m_highAndLowLabel, 176, 90}});
    row(24, 16,
        {{m_maxLabel, 10, 30},
         {m_maxValueLabel, 40, 80},
         {m_minLabel, 124, 30},
         {m_minValueLabel, 154, 80},
         {m_volLabel, 238, 42},
         {m_volValueLabel, 282, 110}});
    // A widget lower than the header gives the chart area height 0 instead of a negative one. The
    // chart then fills that area, so its geometry has to be set second.
    m_timeChartView->setGeometry(0, kHeaderHeight, w, std::max(0, height() - kHeaderHeight));
    m_chart->setGeometry(m_timeChartView->rect());
}

void QVBeforeAfterTimeChartVC::reqBeforeAfterTimeChartData(const QVStockItem& item)
{
    // Stored before the request because the refresh takes the security from here when it picks the
    // entity.
    m_stockItem = QVStockItem::itemWithItem(item);
    reqHandle().reqForBeforeAfterTimeChartData(m_stockItem.securityCode(), m_stockItem.dataType());
}

QString QVBeforeAfterTimeChartVC::volumeText(float v)
{
    // Both limits are strict: 250000000 is passed on as 2.5 with unit 1e8 and 25000 as 2.5 with
    // unit 1e4, while exactly 10000 stays plain as "10000.00".
    if (v > 100000000.0f)
        return qv::units::figureText(double(v) / 100000000.0, 1e8, "亿", 2);
    if (v > 10000.0f)
        return qv::units::figureText(double(v) / 10000.0, 1e4, "万", 2);
    return QString::asprintf("%.2f", double(v));
}

void QVBeforeAfterTimeChartVC::chartDataHandlerDidReceiveBeforeAfterTimeChartData(ChartVIewDataRequestHandel*,
                                                                                  const HqPDataResponse& answer)
{
    // The host's flag is the inverse, true meaning no data. In that case the labels and the chart
    // keep what they showed before.
    const bool minutes = answer.data_size() > 0;
    if (auto* d = m_delegate.get())
        d->beforeAfterTimeChartVcNoDataFlag(this, !minutes);
    if (minutes)
        _refreshBeforeAfterTimeChart(answer);
}

void QVBeforeAfterTimeChartVC::_refreshBeforeAfterTimeChart(const HqPDataResponse& answer)
{
    const HqPDataVO& s = answer.pdate();
    // A security of its own: another requested security gets a new entity (and snapshot).
    if (!m_entity || !m_entity->stockModel || m_entity->stockModel->securityCode() != m_stockItem.securityCode())
        m_entity = extEntityFor(m_stockItem);

    // An empty field leaves the label's present text in place; the same holds for the price and
    // the change below.
    if (!s.volume().empty())
        m_volValueLabel->setText(volumeText(extText(s.volume()).toFloat()));
    if (!s.lastprice().empty()) {
        const float pre = extText(s.precloseprice()).toFloat();
        const float last = extText(s.lastprice()).toFloat();
        // Only a price below the previous close counts as down: 10.00 against 10.00 gets the up
        // arrow and the rise colour. Text that is not a number converts to 0.
        const bool down = pre > last;
        m_latestPriceLabel->setText(extText(s.lastprice()) + (down ? QStringLiteral("↓") : QStringLiteral("↑")));
        m_latestPriceLabel->setTextColor(extVcSkin(down ? "kTheme_main_fall" : "kTheme_main_rise"));
    }
    if (!s.highandlow().empty()) {
        const float change = extText(s.highandlowlimited()).toFloat();
        m_highAndLowLabel->setText(QString::asprintf("%.2f%%", double(change)));
        m_highAndLowLabel->setTextColor(extVcSkin(change < 0 ? "kTheme_main_fall" : "kTheme_main_rise"));
    }
    const QString pType = extText(s.ptype());
    // Other session types update only the figures above and leave chart and entity records alone.
    // The layout still runs, as those texts may have grown.
    if (pType != QLatin1String("-1") && pType != QLatin1String("-2")) {
        layoutHeader();
        return;
    }
    m_pTypeLabel->setText(QVLocalizedString(pType == QLatin1String("-1") ? "盘前" : "盘后"));

    QVBeforeAfterTimeChart* chart = beforeAfterTimeChartView();
    chart->setPType(pType);
    // One slot per minute: 04:00 to 09:30 is 5.5 × 60 = 330, 16:00 to 20:00 is 4 × 60 = 240. These
    // must match the chart's own slot constants.
    m_entity->count = pType == QLatin1String("-1") ? 330 : 240;
    const QString preClose = extText(s.precloseprice());
    // The same previous close goes into the entity's snapshot and into the parser, so both work
    // from one value.
    m_entity->stockModel->setPreClosePrice(preClose);
    QList<std::shared_ptr<QVChartRecord>> records;
    for (const auto& r : KLineCommon::_parseTimeChartTradeData(answer.data(), m_entity->stockModel->marketType(), false,
                                                                preClose))
        records.append(r);
    // The list is replaced, not extended, so a repeated answer does not double the minutes.
    m_entity->records = records;
    chart->volumeHeight = 76;
    chart->setUp();
    // This is the three-argument overload: the flags are needVol and isFullScreen. The
    // four-argument one puts needAveragePrice between them.
    chart->drawTimeChart(m_entity, true, true);
    m_maxValueLabel->setText(extText(s.highprice()));
    m_minValueLabel->setText(extText(s.lowprice()));
    // Comes last, once every text is set, since a wider value pushes the labels after it to the
    // right.
    layoutHeader();
}
