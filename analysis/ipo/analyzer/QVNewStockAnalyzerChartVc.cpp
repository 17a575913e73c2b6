/*
 * Turns an answer to the new-stock screening into two percentage cards and a bar chart.
 * requestChartData() sends the held conditions through the share info, and the answer returns to
 * the delegate callback, which hands it to m_distribution and then fills the labels and the chart
 * view from there. The two cards are not widgets: layoutUI() works out their rectangles and places
 * the labels over them, and paintEvent() fills those same rectangles. A change to the card
 * geometry therefore belongs in layoutUI(), which ends by asking for a repaint.
 */
#include "analysis/ipo/analyzer/QVNewStockAnalyzerChartVc.h"

#include "analysis/ipo/analyzer/QVNewStockAnalyzerChartView.h"
#include "models/market/QVBaseMarketListModel.h"
#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "core/common/CountString.h"
#include "data/theme/QVSkinThemeManager.h"
#include "proto/ipo.pb.h"
#include "proto/screener.pb.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVThemeColor.h"
#include "ui/controls/QVTipsButton.h"
#include "core/theme/QVAppFont.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>

namespace {

constexpr int kAnalyzerChartTitleRowHeight = 32;

QVLabel* analyzerChartLabel(QWidget* parent, const QString& text, double points, const QString& colour)
{
    auto* l = new QVLabel(text, parent);
    QFont f = l->font();
    qv::setFontPixels(f, points);
    l->setFont(f);
    l->setTextColor(qv::ThemeColor::named(colour));
    l->setAlignment(Qt::AlignCenter);
    return l;
}

} // namespace

// The widgets must exist before the first request goes out, because the answer callback writes to
// the labels and the chart view without null checks. That first request carries an empty condition
// list.
QVNewStockAnalyzerChartVc::QVNewStockAnalyzerChartVc(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVNewStockAnalyzerChartVc"));
    setupUI();
    QVNotificationCenter::defaultCenter().addObserver(this, QVBaseMarketListModel::kHqInitSuccessNotification,
                                                      [this](const QVNotification&) { hqInitSuccess(); });
    requestChartData();
}

QVNewStockAnalyzerChartVc::~QVNewStockAnalyzerChartVc()
{
    // The share info is a member and so still exists while this body runs. Dropping its pointer to
    // this object first keeps a late answer from reaching a half-destroyed widget.
    if (m_shareInfo)
        m_shareInfo->setDelegate(nullptr);
}

void QVNewStockAnalyzerChartVc::setupUI()
{
    m_titleLabel = analyzerChartLabel(this, QVLocalizedString("首日涨跌分析"), 13, QStringLiteral("kTheme_t_main"));
    m_titleLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    const QString prompt = QVLocalizedString(
        "风险提示：该图表是以筛选结果等客观事实为基础进行的统计，非预测性数据，结果仅供参考，不构成投资建议。");
    // The height is measured for text wrapped at 300, the same width the tip button gets below.
    // Change both together, or the notice no longer fits its box.
    const double promptHeight = qv::CountString::heightWithTextFontSizeMaxWidth(prompt, 11.5, 300) + 5;
    // The prompt's own picture, or the skins' help mark where a skin lacks it: the risk notice
    // must stay within reach.
    QVSkinThemeManager& skins = QVSkinThemeManager::shareSkinManager();
    QString promptImage = skins.imageStringForName(QStringLiteral("QVNewStockIpo_Prompt"));
    if (promptImage.isEmpty())
        promptImage = skins.imageStringForName(QStringLiteral("QVStock_help"));
    m_titleTipBtn = new QVTipsButton(QRect(), promptImage, prompt, QSizeF(300, promptHeight), this);
    m_upRateLabel = analyzerChartLabel(this, QStringLiteral("--"), 20, QStringLiteral("kTheme_main_rise"));
    m_upTitleLabel = analyzerChartLabel(this, QVLocalizedString("上涨概率"), 12, QStringLiteral("kTheme_t_main"));
    m_dwonRateLabel = analyzerChartLabel(this, QStringLiteral("--"), 20, QStringLiteral("kTheme_main_fall"));
    m_dwonTitleLabel = analyzerChartLabel(this, QVLocalizedString("破发概率"), 12, QStringLiteral("kTheme_t_main"));
    m_upTipBtn = new QVTipsButton(
        QRect(), QString(),
        QVLocalizedString("统计当前筛选结果的上涨概率，上涨概率=首日涨跌幅＞0的股票数量/筛选出的股票总数*100%"),
        QSizeF(280, 33), this);
    m_dwonTipBtn = new QVTipsButton(
        QRect(), QString(),
        QVLocalizedString("统计当前筛选结果的破发概率，破发概率=首日涨跌幅＜0的股票数量/筛选出的股票总数*100%"),
        QSizeF(280, 33), this);
    m_chartView = new QVNewStockAnalyzerChartView(this);
}

QVNewStockAnalyzerShareInfo& QVNewStockAnalyzerChartVc::shareInfo()
{
    // Made at first use with the delegate set at once, so no request can leave without a receiver
    // for its answer.
    if (!m_shareInfo) {
        m_shareInfo = std::make_unique<QVNewStockAnalyzerShareInfo>();
        m_shareInfo->setDelegate(this);
    }
    return *m_shareInfo;
}

void QVNewStockAnalyzerChartVc::requestChartData()
{
    shareInfo().requestNewStockListDataWithSortKey(QStringLiteral("preIpoHighLowLimited"), QStringLiteral("DESC"),
                                                   m_conditions);
}

void QVNewStockAnalyzerChartVc::conditionsChangedWithParams(const QList<PickerConditionParam>& params)
{
    // Stored before asking, so that later requests from the tick or the quote connection repeat
    // these conditions.
    m_conditions = params;
    requestChartData();
}

// Asks again only while no buckets have ever arrived.
void QVNewStockAnalyzerChartVc::threeSecondRefreshEvent()
{
    if (!m_hadBuckets)
        requestChartData();
}

void QVNewStockAnalyzerChartVc::hqInitSuccess() { requestChartData(); }

void QVNewStockAnalyzerChartVc::newStockAnalyzerInfoRequestListDataCallBackWithResonse(
    const NewIpoPickResultResponse* response)
{
    if (!response)
        return;
    // The answer has to be taken in before the rates and buckets are read below. The returned
    // largest count sets the scale of the chart's axis.
    const qint64 largest = m_distribution.takeAnswer(*response);
    // Once true this stays true, so a later answer without buckets does not bring the polling
    // back.
    m_hadBuckets = m_hadBuckets || m_distribution.hasBuckets();
    m_upRateLabel->setText(m_distribution.upRateStr());
    m_dwonRateLabel->setText(m_distribution.downRateStr());
    m_chartView->drawWithDataArr(m_distribution.dataArray(), largest);
}

void QVNewStockAnalyzerChartVc::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutUI();
}

void QVNewStockAnalyzerChartVc::layoutUI()
{
    const int w = width(), h = height();
    const double titleWidth = QFontMetricsF(m_titleLabel->font()).horizontalAdvance(m_titleLabel->text()) + 4;
    m_titleLabel->setGeometry(12, 1, int(titleWidth), kAnalyzerChartTitleRowHeight - 1);
    m_titleTipBtn->setGeometry(12 + int(titleWidth) + 4, (kAnalyzerChartTitleRowHeight - 14) / 2, 14, 14);
    // The cards' column takes a seventh of the width, and never less than the widest share
    // ("100.00%") needs in its card (a small screen cut "62.50%" to "2.50%"), up to a third.
    const int rateNeed = QFontMetrics(m_upRateLabel->font()).horizontalAdvance(QStringLiteral("100.00%")) + 28;
    // With a rateNeed of 110, a width of 700 gives max(100, 110) = 110, a width of 1400 gives 200,
    // and a width of 240 is capped at 80. Of the 28 added to rateNeed, 20 are the card's side
    // margins, which leaves 8 spare around the text.
    const int leftW = std::min(w / 3, std::max(w / 7, rateNeed));
    m_leftBgRect = QRect(0, kAnalyzerChartTitleRowHeight, leftW, std::max(0, h - kAnalyzerChartTitleRowHeight));
    // The 30 stands for three gaps of 10: above, between and below the cards. A column 230 high
    // gives two cards of 100, at y 42 and 152.
    const int cardH = std::max(0, (m_leftBgRect.height() - 30) / 2);
    m_upCardRect = QRect(10, kAnalyzerChartTitleRowHeight + 10, std::max(0, leftW - 20), cardH);
    // QRect::bottom() is the last row inside the rectangle, so adding 11 leaves a gap of 10.
    m_dwonCardRect = QRect(10, m_upCardRect.bottom() + 11, std::max(0, leftW - 20), cardH);
    for (const auto& [card, rate, title, tip] :
         {std::tuple{m_upCardRect, m_upRateLabel, m_upTitleLabel, m_upTipBtn},
          std::tuple{m_dwonCardRect, m_dwonRateLabel, m_dwonTitleLabel, m_dwonTipBtn}}) {
        rate->setGeometry(card.x(), card.y() + card.height() / 2 - 30, card.width(), 30);
        const int tw = int(QFontMetricsF(title->font()).horizontalAdvance(title->text())) + 4;
        const QRect titleRect(card.x() + (card.width() - tw) / 2, card.y() + card.height() / 2 + 2, tw, 20);
        title->setGeometry(titleRect);
        // The tip button has no picture and lies exactly over the title, which makes the title
        // text itself the place to point at. It must be raised, or the label could cover it.
        tip->setGeometry(titleRect);
        tip->raise();
    }
    m_chartView->setGeometry(leftW, kAnalyzerChartTitleRowHeight, std::max(0, w - leftW), std::max(0, h - kAnalyzerChartTitleRowHeight));
    update();
}

void QVNewStockAnalyzerChartVc::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), qv::skinColor(QStringLiteral("kTheme_kmain_bg")));
    p.fillRect(QRect(0, 0, width(), 1), qv::skinColor(QStringLiteral("kTheme_f_main")));
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // Skin colours are looked up at each paint, so a repaint after a skin switch shows the new
    // ones. The alpha of 0.07 turns the strong rise and fall colours into a faint tint behind the
    // figures.
    for (const auto& [card, name] : {std::pair{m_upCardRect, "kTheme_main_rise"}, std::pair{m_dwonCardRect, "kTheme_main_fall"}}) {
        QColor c = qv::skinColor(QString::fromLatin1(name));
        c.setAlphaF(0.07);
        p.setBrush(c);
        p.drawRoundedRect(card, 6, 6);
    }
}
