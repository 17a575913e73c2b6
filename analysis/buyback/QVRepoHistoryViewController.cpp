/*
 * Switches one pane between a market chart and a company chart and keeps the header's title,
 * button picture and tip in step with the mode. A selection enters through
 * updateHistoryDataWithSelectType(), which clears the company chart, stores mode and range,
 * relabels the header, shows the right chart and then starts the request; the answers come back
 * through the handlers set in the constructor. The expanded state is read back from the preference
 * under kBtnStatusKey each time it is needed.
 */
#include "analysis/buyback/QVRepoHistoryViewController.h"

#include "analysis/buyback/QVRepoHistoryChartView.h"
#include "analysis/buyback/QVRepurchaseStatisticsChartView.h"
#include "core/base/QVLocalized.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/theme/QVSkinThemeManager.h"
#include "ui/controls/QVThemeColor.h"
#include "ui/controls/QVTipsButton.h"
#include "core/theme/QVAppFont.h"

#include <QLabel>
#include <QPainter>

namespace {

QColor historySkin(const char* name) { return qv::skinColor(QString::fromLatin1(name)); }
const QString kShrink = QStringLiteral("QVStock_bottomShrink");
const QString kExpand = QStringLiteral("QVStock_bottomExpand");

// The header strip: its background with a one-point border.
class RepoHistoryHeader : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), historySkin("kTheme_kmain_bg2"));
        p.setPen(historySkin("kTheme_f_main"));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

} // namespace

QVRepoHistoryViewController::QVRepoHistoryViewController(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVRepoHistoryViewController"));
    m_header = new RepoHistoryHeader(this);
    m_titleLabel = new QLabel(QVLocalizedString("市场回购统计"), m_header);
    m_contentView = new QWidget(this);
    m_staticsChartView = new QVRepurchaseStatisticsChartView(m_contentView);
    m_historyChartView = new QVRepoHistoryChartView(m_contentView);
    m_historyChartView->hide();

    const QString tip = QVLocalizedString("收起回购统计图");
    QFont tipFont;
    qv::setFontPixels(tipFont, 11.5);
    const double tipWidth = QFontMetricsF(tipFont).horizontalAdvance(tip);
    m_expendBtn = new QVTipsButton(QRect(), QVSkinThemeManager::shareSkinManager().imageStringForName(kShrink), tip,
                                   QSizeF(tipWidth, 20), m_header);
    m_expendBtn->setNeedHover(true);
    m_expendBtn->setNeedAnewLayout(true);
    m_expendBtn->setClickBlock([this](QVTipsButton*) { expendBtnClick(); });
    m_imageName = kShrink;
    m_tipText = tip;

    m_model.setStatisticsHandlers([this](const QVHistoryStockItemModel& l) { m_staticsChartView->setRepoModel(l); },
                                  [this](const QVHistoryStockItemModel& l) {
                                      // The mode is checked when the answer comes, not when it was
                                      // asked for, so a market price line that arrives after the
                                      // switch to a company is dropped.
                                      if (m_selecType == 0)
                                          m_staticsChartView->setPriceModel(l);
                                  });
    m_model.setHistoryHandlers(
        [this](const QList<QVRepoModel>& records) {
            // This copy has the same order as the list given to the chart, so an index that
            // selectHistoryCircleWithDate() finds here names the same record there.
            m_repoModelArray = records;
            m_historyChartView->setRepoModelArray(records);
        },
        [this](const QVHistoryStockItemModel& l) { m_historyChartView->setPriceModel(l); });

    auto recolour = [this] {
        QPalette p = m_titleLabel->palette();
        p.setColor(QPalette::WindowText, historySkin("kTheme_t_main"));
        m_titleLabel->setPalette(p);
        update();
    };
    recolour();
    qv::followTheme(this, recolour);
    resize(600, 340);
}

QVRepoHistoryViewController::~QVRepoHistoryViewController() = default;

void QVRepoHistoryViewController::setup()
{
    if (m_isSetup)
        return;
    // Set before the host's block runs, so that a call that comes back into setup() from it
    // returns at once.
    m_isSetup = true;
    const QString key = QString::fromLatin1(kBtnStatusKey);
    const QVariant stored = QVPreferenceManager::getPreferenceValueByKey(key);
    if (stored.isValid()) {
        const bool expanded = stored.toBool();
        if (m_expandBtnClickBlock)
            m_expandBtnClickBlock(expanded);
        updateExpandBtnInfoWithStatus(expanded);
    } else {
        // With nothing stored, expanded becomes the default. The host is not called, and the
        // button already has the matching picture from the constructor.
        QVPreferenceManager::setPreferenceValue(true, key);
    }
}

void QVRepoHistoryViewController::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    setup();
}

void QVRepoHistoryViewController::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Coming back loads again, even a selection whose answers never all came.
    m_loading.reset();
}

void QVRepoHistoryViewController::expendBtnClick()
{
    const QString key = QString::fromLatin1(kBtnStatusKey);
    const bool expanded = !QVPreferenceManager::getPreferenceValueByKey(key).toBool();
    // Stored before the host's block runs, so that a selection loaded from inside the block reads
    // the new state.
    QVPreferenceManager::setPreferenceValue(expanded, key);
    updateExpandBtnInfoWithStatus(expanded);
    if (m_expandBtnClickBlock)
        m_expandBtnClickBlock(expanded);
}

// Picture and tip tell what the next click does, so an expanded pane gets kShrink. The texts
// depend on m_selecType, which must hold the new mode before this is called.
void QVRepoHistoryViewController::updateExpandBtnInfoWithStatus(bool expanded)
{
    const bool market = m_selecType == 0;
    m_imageName = expanded ? kShrink : kExpand;
    if (expanded)
        m_tipText = market ? QVLocalizedString("收起市场回购统计图") : QVLocalizedString("收起历史走势图");
    else
        m_tipText = market ? QVLocalizedString("展开市场回购统计图") : QVLocalizedString("展开历史走势图");
    m_expendBtn->setImageName(QVSkinThemeManager::shareSkinManager().imageStringForName(m_imageName));
    m_expendBtn->setText(m_tipText);
}

void QVRepoHistoryViewController::updateHistoryDataWithSelectType(int selectType,
                                                                  const std::optional<QVStockItem>& stockItem,
                                                                  const QDate& startDate, const QDate& endDate)
{
    if (!startDate.isValid() || !endDate.isValid())
        return;
    // The list hands the same selection over more than once when the page opens (its trade
    // dates, its appearance): while that selection still loads, its answers serve.
    const Selection selection{selectType, selectType != 0 && stockItem ? stockItem->securityCode() : QString(),
                              startDate, endDate};
    // Both tests are needed: the same selection loads again once its load has ended, and a
    // different one goes ahead while a load runs. In market mode the code stays empty, so two
    // market selections over one range are equal whichever stock came with them.
    if (m_loading == selection && m_model.isLoading())
        return;
    m_loading = selection;
    setup();
    // The old line and records go before the request, so that they do not stand under the new
    // title while the answers are on their way.
    m_historyChartView->cleanChartData();
    m_repoModelArray.clear();
    m_startDate = startDate;
    m_endDate = endDate;
    // The button texts and the choice of chart below read this member, so it is set ahead of them.
    m_selecType = selectType;
    if (selectType != 0) {
        m_stockItem = stockItem;
        m_titleLabel->setText(QVLocalizedString("历史走势图"));
        m_expendBtn->setTipViewSize(QSizeF(90, 18));
    } else {
        m_stockItem.reset();
        m_titleLabel->setText(QVLocalizedString("市场回购统计"));
        m_expendBtn->setTipViewSize(QSizeF(110, 18));
    }
    updateExpandBtnInfoWithStatus(
        QVPreferenceManager::getPreferenceValueByKey(QString::fromLatin1(kBtnStatusKey)).toBool());
    changeChartView();
    // The model gets mode, company and range before the request that uses them starts.
    m_model.setSelecType(selectType);
    m_model.setStockItem(m_stockItem);
    m_model.setDates(startDate, endDate);
    m_model.requestChartDate();
}

// Takes the first record of that day and passes its position to the chart. Without a match the
// chart keeps the circle it has.
void QVRepoHistoryViewController::selectHistoryCircleWithDate(const QDate& date)
{
    for (qsizetype i = 0; i < m_repoModelArray.size(); ++i) {
        if (QDate::fromString(m_repoModelArray[i].repoDate(), QStringLiteral("yyyy-MM-dd")) == date) {
            m_historyChartView->setCurrentCycleIndex(int(i));
            return;
        }
    }
}

void QVRepoHistoryViewController::changeChartView()
{
    const bool market = m_selecType == 0;
    m_staticsChartView->setVisible(market);
    m_historyChartView->setVisible(!market);
    layoutContent();
}

void QVRepoHistoryViewController::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutContent();
}

void QVRepoHistoryViewController::layoutContent()
{
    // At 600 x 340 the button stands at x 566, y 8, and the content takes the 304 points under the
    // header.
    const int w = width(), h = height();
    m_header->setGeometry(0, 0, w, kHeaderHeight);
    m_titleLabel->setGeometry(12, 0, std::max(0, w - 60), kHeaderHeight);
    m_expendBtn->setGeometry(std::max(0, w - 34), (kHeaderHeight - 20) / 2, 20, 20);
    m_contentView->setGeometry(0, kHeaderHeight, w, std::max(0, h - kHeaderHeight));
    const int ch = m_contentView->height();
    m_staticsChartView->setGeometry(0, 0, w, ch);
    // The company chart covers the header's bottom border.
    m_historyChartView->setGeometry(0, -1, w, ch + 1);
}

void QVRepoHistoryViewController::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), historySkin("kTheme_kmain_bg"));
    const QRect content = m_contentView->geometry();
    p.setPen(historySkin("kTheme_f_main"));
    p.drawRect(content.adjusted(0, -1, -1, -1));
}
