/*
 * Shows one security's deal statistics as text values, a pie and a table, all fed from the same
 * answer. A request stores the security and sends; the notification comes back through onAnswer to
 * takeAnswer, which drops failures and foreign ids, clears the page on an empty answer, and
 * otherwise fills labels and pie before handing the rows to the table. The stored security decides
 * the volume unit and the price format, so it is set before an answer is displayed. Widgets are
 * placed by hand, which is why every resize runs the layout again.
 */
#include "quote/ticks/QVDealsStatisticsVC.h"

#include "models/chart/KLineCommon.h"
#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"
#include "data/theme/QVSkinThemeManager.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/envelope.pb.h"
#include "quote/model/DealsStatisticsChannel.h"
#include "quote/model/PreDealDetailLayout.h"
#include "quote/ticks/QVDealsStatisticsTableVC.h"
#include "ui/controls/QVPieChartView.h"
#include "core/theme/QVAppFont.h"

#include <QLabel>
#include <QLoggingCategory>
#include <QPainter>

Q_LOGGING_CATEGORY(lcDealsStatisticsPage, "qv.quote.dealstatisticspage")

namespace {

QColor dealsPageColor(const char* name)
{
    return QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(name));
}

QLabel* dealsPageLabel(QWidget* parent, const QString& text, const QColor& color, bool bold)
{
    auto* label = new QLabel(text, parent);
    QFont f = label->font();
    qv::setFontPixels(f, 12);
    f.setBold(bold);
    label->setFont(f);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, color);
    label->setPalette(pal);
    return label;
}

// A colour key: a small rounded square.
class DealsColorKey : public QWidget {
public:
    DealsColorKey(QWidget* parent, const QColor& color) : QWidget(parent), m_color(color) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(m_color);
        // layoutViews gives the key 8 by 8 pixels, so a corner radius of 4 is half the side and
        // the key comes out as a round dot.
        p.drawRoundedRect(rect(), 4, 4);
    }

private:
    QColor m_color;
};

// The unit of the page's volumes: a future or a US option trades in contracts (张), the rest
// in shares.
QString dealsPageVolumeWord(const std::optional<QVStockItem>& item)
{
    const int market = item ? int(item->marketType()) : 0;
    const int type = item ? int(item->stockType()) : 0;
    const bool contracts = item && (CommonTools::isFuturesType(type) || CommonTools::isUSOptionTypeStockType(market, type));
    return contracts ? QVLocalizedString("张") : QVLocalizedString("股");
}

} // namespace

QVDealsStatisticsVC* QVDealsStatisticsVC::dealsStatistics(QWidget* parent)
{
    return new QVDealsStatisticsVC(parent);
}

QVDealsStatisticsVC::QVDealsStatisticsVC(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVDealsStatisticsVC"));
    // These colours are kept as members because the colour keys and the pie slices must match: buy
    // uses rise, sell uses fall, neutral uses stop.
    m_rise = dealsPageColor("kTheme_main_rise");
    m_fall = dealsPageColor("kTheme_main_fall");
    m_stop = dealsPageColor("kTheme_main_stop");
    m_bg = dealsPageColor("kTheme_kmain_bg");
    const QColor key = dealsPageColor("kTheme_t_secondary");
    const QColor value = dealsPageColor("kTheme_t_main");
    m_totalTitleLabel = dealsPageLabel(this, QVLocalizedString("总览"), key, false);
    m_avgKeyLabel = dealsPageLabel(this, QVLocalizedString("平均成交价"), key, false);
    m_totalKeyLabel = dealsPageLabel(this, QVLocalizedString("总成交笔数"), key, false);
    m_avgPerKeyLabel = dealsPageLabel(this, QVLocalizedString("平均每笔成交股数"), key, false);
    m_buyKeyLabel = dealsPageLabel(this, QVLocalizedString("主动买入"), key, false);
    m_sellKeyLabel = dealsPageLabel(this, QVLocalizedString("主动卖出"), key, false);
    m_middleKeyLabel = dealsPageLabel(this, QVLocalizedString("中性盘"), key, false);
    m_statisticsTitleLabel = dealsPageLabel(this, QVLocalizedString("成交股数统计"), key, false);
    // The loop runs over the addresses of the members because the labels do not exist yet; each
    // pass creates one and stores it. The object names below can only be set after this.
    for (QLabel** l : {&m_avgValueLabel, &m_totalValueLabel, &m_avgPerValueLabel, &m_buyValueLabel, &m_sellValueLabel,
                       &m_middleValueLabel}) {
        *l = dealsPageLabel(this, QStringLiteral("--"), value, true);
        (*l)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    m_avgValueLabel->setObjectName(QStringLiteral("avgValueLabel"));
    m_totalValueLabel->setObjectName(QStringLiteral("totalValueLabel"));
    m_avgPerValueLabel->setObjectName(QStringLiteral("avgPerValueLabel"));
    m_buyColorView = new DealsColorKey(this, m_rise);
    m_sellColorView = new DealsColorKey(this, m_fall);
    m_middleColorView = new DealsColorKey(this, m_stop);
    m_pieChartView = new QVPieChartView(this);
    m_pieChartView->setObjectName(QStringLiteral("pieChartView"));
    m_pieChartView->setRadius(40);
    m_tableVc = QVDealsStatisticsTableVC::dealsStatistics(this);
    // The block looks up m_didSelectRowBlock when a row is chosen, not now, so the host may set or
    // replace its callback after construction. The QPointer makes the block do nothing once the
    // page is gone.
    QPointer<QVDealsStatisticsVC> self(this);
    m_tableVc->setDidSelectRowBlock([self](const QString& price) {
        if (self && self->m_didSelectRowBlock)
            self->m_didSelectRowBlock(price);
    });
    // Both calls touch the labels, the pie and the table, so they have to stay after the last
    // widget is created.
    clearDataAction();
    layoutViews();
}

QVDealsStatisticsVC::~QVDealsStatisticsVC()
{
    // The answer handler given out in reqTradeStatics captures this as a bare pointer, so the
    // observer must be removed before the object goes away.
    QVSocketNotifyCenter::defaultCenter().removeObserver(this);
}

QString QVDealsStatisticsVC::requestIdPrefix() const
{
    return CommonTools::generalRequestID(this);
}

void QVDealsStatisticsVC::reqTradeStatics(const std::optional<QVStockItem>& item)
{
    // A missing or ineffective security sends nothing and leaves the previous one, the counter and
    // the displayed values as they were.
    if (!item || !QVStockItem::isEffective(&*item))
        return;
    m_stockItem = item;
    ++m_requestsSent;
    // Asked again only when the host refreshes (its 3-second tick while visible); no earlier
    // request is cancelled.
    qv::ticks::sendDealsStatistics(this, *item, requestIdPrefix(), m_sender, m_registered,
                                   [this](const QVNotification& n) { onAnswer(n); });
}

void QVDealsStatisticsVC::onAnswer(const QVNotification& n)
{
    qv::ticks::readDealsStatistics(n, lcDealsStatisticsPage, [this](int code, const QString& requestId, const HqTradeStaticsV2Response& answer) {
        takeAnswer(code, requestId, answer);
    });
}

void QVDealsStatisticsVC::takeAnswer(int responseCode, const QString& requestId, const HqTradeStaticsV2Response& answer)
{
    // A failed answer, or one whose id does not belong to this object, returns before anything is
    // touched, so the last good values stay on screen. Only a successful answer without rows wipes
    // the page.
    if (responseCode != 0 || !CommonTools::judgeRequestIDHandleByObject(requestId, this))
        return;
    if (answer.data_size() == 0) {
        clearDataAction();
        return;
    }
    configUIWithResponse(answer);
    // setStockItem merely stores the security and redraws nothing, so it goes in ahead of the rows
    // that are loaded next.
    if (m_stockItem)
        m_tableVc->setStockItem(*m_stockItem);
    m_tableVc->reloadDataWithResponse(answer);
}

QString QVDealsStatisticsVC::fourSignificantFigures(const QString& text)
{
    return qv::ticks::dealsCountText(text);
}

void QVDealsStatisticsVC::configUIWithResponse(const HqTradeStaticsV2Response& response)
{
    // The average price decides for all three overview values: when its text is empty, the count
    // and the shares per trade also show "--", whatever the answer holds for them. The pie and the
    // three volumes below are filled independently of it.
    const QString avgPrice = QString::fromStdString(response.avgprice());
    if (avgPrice.isEmpty()) {
        m_avgValueLabel->setText(QStringLiteral("--"));
        m_totalValueLabel->setText(QStringLiteral("--"));
        m_avgPerValueLabel->setText(QStringLiteral("--"));
    } else {
        const qint64 market = m_stockItem ? m_stockItem->marketType() : 0;
        const qint64 stockType = m_stockItem ? m_stockItem->stockType() : 0;
        const QString code = m_stockItem ? m_stockItem->securityCode() : QString();
        m_avgValueLabel->setText(
            KLineCommon::floatPriceToString(double(float(qv::textDoubleValue(avgPrice))), market, stockType, code));
        m_totalValueLabel->setText(fourSignificantFigures(QString::fromStdString(response.volume())));
        // The unit is put together from two translated words, giving for example 股/笔 for a stock
        // and 张/笔 for a future.
        m_avgPerValueLabel->setText(fourSignificantFigures(QString::fromStdString(response.avgshares())) +
                                    QStringLiteral("%1/%2").arg(dealsPageVolumeWord(m_stockItem), QVLocalizedString("笔")));
    }
    // The shares are fractions of one, not percentages: 0.25 means a quarter. They go to the pie
    // unchanged and are multiplied by 100 only for the label text.
    const float buy = float(qv::textDoubleValue(QString::fromStdString(response.buytotalper())));
    const float sell = float(qv::textDoubleValue(QString::fromStdString(response.selltotalper())));
    const float mid = float(qv::textDoubleValue(QString::fromStdString(response.midtotalper())));
    // With three zero shares there would be no slice to draw, so the single placeholder slice
    // takes their place.
    if (buy == 0 && sell == 0 && mid == 0) {
        setEmptyPie();
    } else {
        // The shares as they come; the pie does not normalise them.
        m_pieChartView->setPieChartModels({QVPieChartModel::pieChartViewWithRatio(buy, m_rise),
                                           QVPieChartModel::pieChartViewWithRatio(sell, m_fall),
                                           QVPieChartModel::pieChartViewWithRatio(mid, m_stop)});
        m_pieChartView->reloadPieChartView();
    }
    const QString volumeWord = dealsPageVolumeWord(m_stockItem);
    // A share of exactly 0 shows "--" even if the sum has a text. Otherwise the formatted sum, the
    // unit and the share follow each other: a share of 0.25 ends in "(25.00%)". The lambda needs
    // no this, because fourSignificantFigures is static.
    auto volume = [volumeWord](QLabel* label, const std::string& sum, float share) {
        if (share == 0) {
            label->setText(QStringLiteral("--"));
            return;
        }
        label->setText(QStringLiteral("%1 (%2%)")
                           .arg(fourSignificantFigures(QString::fromStdString(sum)) + volumeWord)
                           .arg(double(share * 100), 0, 'f', 2));
    };
    volume(m_buyValueLabel, response.buysum(), buy);
    volume(m_sellValueLabel, response.sellsum(), sell);
    volume(m_middleValueLabel, response.midsum(), mid);
}

void QVDealsStatisticsVC::setEmptyPie()
{
    // One slice with ratio 1.0 fills the whole circle, so the pie keeps its place and size while
    // there is no data.
    m_pieChartView->setPieChartModels(
        {QVPieChartModel::pieChartViewWithRatio(1.0, dealsPageColor("kTheme_btnc_g"))});
    m_pieChartView->reloadPieChartView();
}

// Resets what is displayed and nothing else: the stored security and the request counter survive,
// so an answer still under way is accepted and fills the page again. The constructor relies on
// this for the initial state.
void QVDealsStatisticsVC::clearDataAction()
{
    for (QLabel* l : {m_avgValueLabel, m_totalValueLabel, m_avgPerValueLabel, m_buyValueLabel, m_sellValueLabel,
                      m_middleValueLabel})
        l->setText(QStringLiteral("--"));
    setEmptyPie();
    m_tableVc->clearDataAction();
}

void QVDealsStatisticsVC::setIsTodayListingHKWarrant(bool on)
{
    m_isTodayListingHKWarrant = on;
    // The flag is kept here for the getter and passed on, so page and table cannot differ as long
    // as it is set through the page.
    m_tableVc->setIsTodayListingHKWarrant(on);
}

// These getters read the labels themselves; no second copy of the values exists that would have to
// be kept in step.
QString QVDealsStatisticsVC::avgValueText() const { return m_avgValueLabel->text(); }
QString QVDealsStatisticsVC::totalValueText() const { return m_totalValueLabel->text(); }
QString QVDealsStatisticsVC::avgPerValueText() const { return m_avgPerValueLabel->text(); }
QString QVDealsStatisticsVC::buyValueText() const { return m_buyValueLabel->text(); }
QString QVDealsStatisticsVC::sellValueText() const { return m_sellValueLabel->text(); }
QString QVDealsStatisticsVC::middleValueText() const { return m_middleValueLabel->text(); }

// Stacks everything from top to bottom with y as the running edge. The title starts at 6, the
// three rows at 30, 54 and 78, the pie at 108, the table's title at 214 and the table at 238,
// taking the height that is left.
void QVDealsStatisticsVC::layoutViews()
{
    const int W = width();
    constexpr int kLeft = 12, kRow = 24;
    int y = 6;
    m_totalTitleLabel->setGeometry(kLeft, y, W - 2 * kLeft, kRow);
    y += kRow;
    const std::pair<QLabel*, QLabel*> rows[] = {{m_avgKeyLabel, m_avgValueLabel},
                                                {m_totalKeyLabel, m_totalValueLabel},
                                                {m_avgPerKeyLabel, m_avgPerValueLabel}};
    for (const auto& [key, value] : rows) {
        key->setGeometry(kLeft, y, 140, kRow);
        // The value gets what the margins and the 140 pixel key leave over; the clamp keeps the
        // width from going negative in a panel narrower than 164 pixels.
        value->setGeometry(kLeft + 140, y, std::max(0, W - 2 * kLeft - 140), kRow);
        y += kRow;
    }
    y += 6;
    // The pie on the left, the three volumes beside it.
    constexpr int kPie = 100;
    m_pieChartView->setGeometry(kLeft, y, kPie, kPie);
    const int keysLeft = kLeft + kPie + 12;
    // Centres the three rows against the pie: (100 - 72) / 2 = 14, so they start at 122 when the
    // pie starts at 108. A different row count needs the factor 3 changed too.
    int ky = y + (kPie - 3 * kRow) / 2;
    const std::tuple<QWidget*, QLabel*, QLabel*> volumes[] = {{m_buyColorView, m_buyKeyLabel, m_buyValueLabel},
                                                              {m_sellColorView, m_sellKeyLabel, m_sellValueLabel},
                                                              {m_middleColorView, m_middleKeyLabel, m_middleValueLabel}};
    for (const auto& [dot, key, value] : volumes) {
        // Centres the 8 pixel dot in its 24 pixel row, 8 pixels below the row's top.
        dot->setGeometry(keysLeft, ky + (kRow - 8) / 2, 8, 8);
        key->setGeometry(keysLeft + 14, ky, 70, kRow);
        value->setGeometry(keysLeft + 84, ky, std::max(0, W - kLeft - keysLeft - 84), kRow);
        ky += kRow;
    }
    y += kPie + 6;
    m_statisticsTitleLabel->setGeometry(kLeft, y, W - 2 * kLeft, kRow);
    y += kRow;
    // Below a panel height of 238 the table gets height 0 instead of a negative one.
    m_tableVc->setGeometry(0, y, W, std::max(0, height() - y));
}

void QVDealsStatisticsVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutViews();
}

void QVDealsStatisticsVC::paintEvent(QPaintEvent*)
{
    // The page paints its own background here; the child widgets are drawn on top of it
    // afterwards.
    QPainter(this).fillRect(rect(), m_bg);
}
