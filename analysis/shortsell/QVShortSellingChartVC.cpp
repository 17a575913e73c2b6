/*
 * Draws a titled panel in which a chart and a no-data label take turns in the same area. The chart
 * type given at construction picks the title, the tip text and whether the detail button shows.
 * The owner supplies a stock, the query reports changed records through a callback, and the panel
 * hands them to the chart before deciding which of the two is visible. Clicks on the detail and
 * help buttons go out through callbacks the owner may set.
 */
#include "analysis/shortsell/QVShortSellingChartVC.h"

#include "analysis/shortsell/QVDayHollowDetailChartView.h"
#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "data/theme/QVSkinThemeManager.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVButton.h"
#include "ui/controls/QVSkinImage.h"
#include "ui/controls/QVThemeColor.h"
#include "ui/controls/QVTipsButton.h"
#include "core/theme/QVAppFont.h"

#include <QLabel>
#include <QPainter>
#include <QPointer>

#include <cfloat>

namespace {
constexpr int kPanelTitleBarHeight = 32;
} // namespace

QVShortSellingChartVC::QVShortSellingChartVC(int chartType, QWidget* parent) : QWidget(parent), m_query(chartType)
{
    _setupUI();
    // Registered after _setupUI because the callback uses the chart. The chart must receive the
    // records first, as _updateNoDataState looks at the chart's own array too.
    m_query.setRecordsChanged([this] {
        m_chartView->setDataSourceArray(m_query.records());
        _updateNoDataState();
    });
}

QVShortSellingChartVC::~QVShortSellingChartVC() = default;

void QVShortSellingChartVC::_setupUI()
{
    const bool turnover = chartType() == 0;
    m_topBgView = new QWidget(this);
    m_lblTitle = new QLabel(turnover ? QVLocalizedString("沽空成交比例") : QVLocalizedString("未平仓沽空比例"), m_topBgView);
    QFont titleFont = m_lblTitle->font();
    qv::setFontPixels(titleFont, 14);
    m_lblTitle->setFont(titleFont);
    m_topLine = new QVBaseView(m_topBgView);
    m_topLine->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_f_main")));
    m_lblNoDatas = new QLabel(QVLocalizedString("暂无数据"), this);
    m_lblNoDatas->setAlignment(Qt::AlignCenter);

    m_chartView = new QVDayHollowDetailChartView(chartType(), true, this);

    m_btnDetail = new QVButton(m_topBgView);
    m_btnDetail->setImage(qv::skinImage(QStringLiteral("QVStock_more")));
    m_btnDetail->addTarget(this, [this](QVButton*) { _detailBtnClick(); });
    m_btnDetail->setVisible(turnover);

    const QString tip = turnover ? QVLocalizedString("沽空数量/总成交量") : QVLocalizedString("未平仓沽空数量/已发行股数");
    // Measured with a practically unlimited width, so that the limit never forces the tip to wrap;
    // the tip is then given 5 more than its text needs.
    const QSizeF tipSize = CommonTools::getSizeWithStringSizeFontLineSpacing(tip, QSizeF(DBL_MAX, 20), 11.5, 1);
    m_btnTips = new QVTipsButton(QRect(0, 0, 20, 20),
                                 QVSkinThemeManager::shareSkinManager().imageStringForName(QStringLiteral("QVStock_help")),
                                 tip, QSizeF(tipSize.width() + 5, 20), m_topBgView);
    // The pointer turns null when the panel is destroyed, so a click block that outlives it does
    // nothing.
    QPointer<QVShortSellingChartVC> weak(this);
    m_btnTips->setClickBlock([weak](QVTipsButton*) {
        if (weak)
            weak->_tipsBtnClick();
    });

    // The labels' style sheets and the button image are fixed at the moment they are set, so this
    // runs once now and again on a theme change.
    auto colors = [this] {
        const QString text = qv::skinColor(QStringLiteral("kTheme_t_main")).name(QColor::HexArgb);
        m_lblTitle->setStyleSheet(QStringLiteral("color: %1;").arg(text));
        m_lblNoDatas->setStyleSheet(QStringLiteral("color: %1;").arg(text));
        m_btnDetail->setImage(qv::skinImage(QStringLiteral("QVStock_more")));
    };
    qv::followTheme(this, colors);
    colors();
    _updateNoDataState();
    layoutPanel();
}

void QVShortSellingChartVC::layoutPanel()
{
    const int w = width();
    m_topBgView->setGeometry(0, 0, w, kPanelTitleBarHeight);
    // The title is sized first because its own centring and the help icon both depend on it. A
    // title 100 wide at 10 has right() at 109, so the icon starts at 109 + 1 + 4 = 114.
    m_lblTitle->adjustSize();
    m_lblTitle->move(10, (kPanelTitleBarHeight - m_lblTitle->height()) / 2);
    // The help icon 4 pt after the title, centred on it.
    m_btnTips->setGeometry(m_lblTitle->geometry().right() + 1 + 4,
                           m_lblTitle->geometry().center().y() - 9, 20, 20);
    m_btnDetail->setGeometry(w - 10 - 24, (kPanelTitleBarHeight - 24) / 2, 24, 24);
    m_topLine->setGeometry(0, kPanelTitleBarHeight - 1, w, 1);
    // Chart and label share this rectangle, which shrinks to zero height when the panel is lower
    // than its title bar.
    const QRect below(0, kPanelTitleBarHeight, w, std::max(0, height() - kPanelTitleBarHeight));
    m_chartView->setGeometry(below);
    m_lblNoDatas->setGeometry(below);
}

void QVShortSellingChartVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutPanel();
}

void QVShortSellingChartVC::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), qv::skinColor(QStringLiteral("kTheme_kmain_bg")));
}

void QVShortSellingChartVC::setStockItem(const QVStockItem* item)
{
    // Compared before the query takes the new item, since stockItem() reads from the query and
    // would afterwards be compared with itself. The first stock counts as another one; a null item
    // does not, but is still passed on.
    const bool another = item && (!stockItem() || item->securityCode() != stockItem()->securityCode());
    m_query.setStockItem(item);
    if (another)
        _updateNoDataState();
}

QDate QVShortSellingChartVC::detailStartDate(const QDate& today) const
{
    // The fallback counts calendar days, not trading days: 31 March gives 1 March.
    return pre30TradeDate().isValid() ? pre30TradeDate() : today.addDays(-30);
}

void QVShortSellingChartVC::_updateNoDataState()
{
    // Either side being empty hides the chart, so records still held by the chart are not shown
    // once the query has none.
    const bool empty = m_chartView->dataSourceArray().isEmpty() || m_query.records().isEmpty();
    m_lblNoDatas->setVisible(empty);
    m_chartView->setVisible(!empty);
}

void QVShortSellingChartVC::_detailBtnClick()
{
    // Calling an empty std::function would throw, so a click without a block set is ignored.
    if (m_detailClickBlock)
        m_detailClickBlock();
}

void QVShortSellingChartVC::_tipsBtnClick()
{
    if (m_tipsClickBlock)
        m_tipsClickBlock();
}
