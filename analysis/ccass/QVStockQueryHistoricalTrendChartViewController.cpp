/*
 * Builds a foldable panel in two stages: the constructor makes the frames, the title and the
 * model, and viewDidLoad adds the button and the chart, so code that can run between the two
 * checks these for null. Data flows from the model through its reload handler into the chart. The
 * fold flag lives in the model's stored status; a click flips it there, then updates the button
 * and calls the owner's handler. The panel never changes its own height.
 */
#include "analysis/ccass/QVStockQueryHistoricalTrendChartViewController.h"

#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "data/theme/QVSkinThemeManager.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVTipsButton.h"

#include <QPainter>

namespace {
const QString kTrendHqInitSuccess = QStringLiteral("KQVNotificationHqInitSuccess");
// A view with a 1-point border in the frame colour.
class TrendBorderedView : public QVBaseView {
public:
    using QVBaseView::QVBaseView;

protected:
    void paintContent(QPainter& painter) override
    {
        painter.setPen(QPen(qv::skinColor(QStringLiteral("kTheme_f_main")), 1));
        painter.setBrush(Qt::NoBrush);
        // A 1-point pen is centred on its path, so the half-point inset keeps the stroke inside
        // the view: at width 100 the right edge runs at 99.5 and covers 99 to 100.
        painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
};

QString trendSkinImage(const char* name)
{
    return QVSkinThemeManager::shareSkinManager().imageStringForName(QString::fromLatin1(name));
}
} // namespace

QVStockQueryHistoricalTrendChartViewController::QVStockQueryHistoricalTrendChartViewController(QWidget* parent)
    : QVBaseView(parent), m_model(new QVStockQueryHistoricalTrendChartModel(this))
{
    m_contentView = new TrendBorderedView(this);
    m_topBgView = new TrendBorderedView(this);
    m_showOrHiddenBgView = new QVBaseView(m_topBgView);
    m_topTitleLabel = new QVLabel(m_topBgView);
    m_model->setReloadHandler([this](const QStringList& dates, const QList<QVHistoryStockItemModel>& rankArr,
                                     const QList<QVHistoryStockItemModel>& topArr,
                                     const QVHistoryStockItemModel& priceModel) {
        // The model exists from construction but the chart only from viewDidLoad, so a reload that
        // comes earlier is dropped here.
        if (m_chartView)
            m_chartView->reloadDateWithDateArr(dates, rankArr, topArr, priceModel);
    });
}

QVStockQueryHistoricalTrendChartViewController::~QVStockQueryHistoricalTrendChartViewController() = default;

void QVStockQueryHistoricalTrendChartViewController::viewDidLoad()
{
    if (m_loaded)
        return;
    // Set before the rest, so a second call cannot create another button and chart or register the
    // observer twice.
    m_loaded = true;
    m_expendBtn = new QVTipsButton(QRect(), trendSkinImage("QVStock_bottomShrink"), QVLocalizedString("收起历史走势图"),
                                   QSizeF(90, 18), m_showOrHiddenBgView);
    m_expendBtn->setNeedHover(true);
    QPointer<QVStockQueryHistoricalTrendChartViewController> self(this);
    m_expendBtn->setClickBlock([self](QVTipsButton*) {
        if (self)
            self->expendBtnClick();
    });
    m_topTitleLabel->setText(QVLocalizedString("历史走势图"));
    m_chartView = new QVStockQueryHistoryLineChartView(this);

    setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg")));
    m_contentView->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg")));
    m_topBgView->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg2")));
    m_topTitleLabel->setTextColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_main")));
    m_chartView->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg")));

    QVNotificationCenter::defaultCenter().addObserver(this, kTrendHqInitSuccess, [this](const QVNotification&) {
        m_model->hqInitSuccessNotyEvent();
    });

    // The status has three states: stored true, stored false and nothing stored. A stored value
    // reaches the handler first and the button after it.
    const std::optional<bool> stored = QVStockQueryHistoricalTrendChartModel::expandStatus();
    if (stored) {
        if (m_expandBtnClickBlock)
            m_expandBtnClickBlock(*stored);
        updateExpandBtnInfoWithStatus(*stored);
    } else {
        // First use: expanded, without touching the handler or the button.
        QVStockQueryHistoricalTrendChartModel::setExpandStatus(true);
    }
    // The button and chart did not exist in earlier resizes, so they are placed now. The null
    // event makes resizeEvent skip the base class.
    resizeEvent(nullptr);
}

void QVStockQueryHistoricalTrendChartViewController::updateExpandBtnInfoWithStatus(bool expanded)
{
    if (!m_expendBtn)
        return;
    m_expendBtn->setImageName(trendSkinImage(expanded ? "QVStock_bottomShrink" : "QVStock_bottomExpand"));
    m_expendBtn->setText(expanded ? QVLocalizedString("收起历史走势图") : QVLocalizedString("展开历史走势图"));
}

void QVStockQueryHistoricalTrendChartViewController::expendBtnClick()
{
    // A missing status counts as collapsed here, so a click then gives expanded.
    const bool expanded = !QVStockQueryHistoricalTrendChartModel::expandStatus().value_or(false);
    // Stored before the handler runs, so a handler that reads the status sees the new value.
    QVStockQueryHistoricalTrendChartModel::setExpandStatus(expanded);
    updateExpandBtnInfoWithStatus(expanded);
    if (m_expandBtnClickBlock)
        m_expandBtnClickBlock(expanded);
}

void QVStockQueryHistoricalTrendChartViewController::resizeEvent(QResizeEvent* event)
{
    if (event)
        QVBaseView::resizeEvent(event);
    const int w = width();
    m_contentView->setGeometry(0, 0, w, height());
    m_topBgView->setGeometry(0, 0, w, kHeaderHeight);
    m_topTitleLabel->setGeometry(12, 0, std::max(0, w - 60), kHeaderHeight);
    // Centred in the header, (28 - 20) / 2 = 4 from its top, and 8 from the right: in a panel 600
    // wide it spans 572 to 592.
    m_showOrHiddenBgView->setGeometry(w - kButtonSize - 8, (kHeaderHeight - kButtonSize) / 2, kButtonSize,
                                      kButtonSize);
    if (m_expendBtn)
        m_expendBtn->setGeometry(0, 0, kButtonSize, kButtonSize);
    if (m_chartView)
        // Its top one point above the header's bottom, so the two borders overlap.
        m_chartView->setGeometry(0, kHeaderHeight - 1, w, std::max(0, height() - (kHeaderHeight - 1) - 12));
}
