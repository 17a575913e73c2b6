/*
 * Builds the chip panel, fills its chart and tips from m_feed, and places them by the height left
 * below the chart. Stocks and replies go into the feed; its refresh callback leads to refreshData,
 * which hands the data to the chart and rewrites the tips, and its send callback goes out through
 * the request handle. A new chart height, chart top or panel size ends in layoutTipsScrollDocument
 * instead. Both paths compare roomBelowChart with kTipsHeight to decide whether the tips stand
 * under the chart or lie over it with a toggle.
 */
#include "chart/overlays/QVStockChipVC.h"

#include "models/chart/ChartVIewDataRequestHandel.h"
#include "chart/overlays/QVStockChipChart.h"
#include "core/base/QVLocalized.h"
#include "data/theme/QVSkinThemeManager.h"
#include "ui/controls/QVSkinImage.h"
#include "ui/controls/QVThemeColor.h"
#include "core/theme/QVAppFont.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>

namespace {

// HexArgb writes #AARRGGBB, so a translucent skin colour keeps its alpha in the style sheet.
QString chipSheet(const QString& theme)
{
    return QStringLiteral("color: %1;").arg(qv::skinColor(theme).name(QColor::HexArgb));
}

// A plain child widget fills itself with its palette's Window colour when auto-fill is on, so both
// are set together. Calling it again replaces the colour, which is how a skin change comes
// through.
void chipBackground(QWidget* w, const QColor& c)
{
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, c);
    w->setPalette(pal);
}

QPushButton* chipImageButton(QWidget* parent, const QString& image)
{
    auto* b = new QPushButton(parent);
    b->setFlat(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setIcon(QIcon(qv::skinImage(image)));
    b->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));
    return b;
}

} // namespace

QVStockChipVC* QVStockChipVC::stockChipVc(QWidget* parent)
{
    return new QVStockChipVC(parent);
}

// The feed's callbacks are set before setupUI, which ends by drawing from the feed. The theme
// signal is connected afterwards, because applyColours dereferences widgets that setupUI creates.
QVStockChipVC::QVStockChipVC(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("stockChipView"));
    m_feed.refresh = [this] { refreshData(); };
    m_feed.send = [this](const QString& code, const QString& dataType, const QString& date) {
        reqHandle()->reqChipForStock(code, dataType, date);
    };
    setupUI();
    connect(&QVSkinThemeManager::shareSkinManager(), &QVSkinThemeManager::themeChanged, this,
            &QVStockChipVC::applyColours);
}

// Both callbacks capture this. m_feed is declared before m_reqHandle and is therefore destroyed
// after it; clearing the callbacks keeps the feed from reaching a handle that is already gone.
QVStockChipVC::~QVStockChipVC()
{
    m_feed.refresh = nullptr;
    m_feed.send = nullptr;
}

// Creates the handle on first use, with the panel as its delegate so that replies arrive in
// chartDataHandlerDidRecvStockChip.
ChartVIewDataRequestHandel* QVStockChipVC::reqHandle()
{
    if (!m_reqHandle) {
        m_reqHandle = std::make_unique<ChartVIewDataRequestHandel>();
        m_reqHandle->setDelegate(this);
    }
    return m_reqHandle.get();
}

// Takes ownership and destroys the former handle. After a null argument the next reqHandle call
// builds a fresh one.
void QVStockChipVC::setReqHandle(std::unique_ptr<ChartVIewDataRequestHandel> handle)
{
    m_reqHandle = std::move(handle);
    if (m_reqHandle)
        m_reqHandle->setDelegate(this);
}

void QVStockChipVC::setupUI()
{
    m_headerBgView = new QWidget(this);
    m_lblHeader = new QLabel(QVLocalizedString("筹码分布"), m_headerBgView);
    m_lblHeader->setObjectName(QStringLiteral("lblHeader"));
    m_btnClose = chipImageButton(m_headerBgView, QStringLiteral("QVPanel_closed"));
    m_btnClose->setObjectName(QStringLiteral("btnClose"));
    connect(m_btnClose, &QPushButton::clicked, this, &QVStockChipVC::closeAction);

    m_chartBgView = new QWidget(this);
    m_chartBgView->setObjectName(QStringLiteral("chartBgView"));
    // Creates the chart now; m_chartBgView must exist first, being its parent and the source of
    // its size.
    chipChart();
    m_lblNoData = new QLabel(m_chartBgView);
    m_lblNoData->setObjectName(QStringLiteral("lblNoData"));
    m_lblNoData->setWordWrap(true);
    m_lblNoData->setAlignment(Qt::AlignCenter);

    m_tipsScroll = new QScrollArea(this);
    m_tipsScroll->setObjectName(QStringLiteral("tipsScrollView"));
    m_tipsScroll->setFrameShape(QFrame::NoFrame);
    m_tipsScroll->setWidgetResizable(true);
    m_tipsScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tipsScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff); // the six rows fit its 106 points
    // Viewport and scroll area stay unfilled so that the translucent tips background lets the
    // chart show through where the block lies over it.
    m_tipsScroll->viewport()->setAutoFillBackground(false);
    m_tipsScroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    // Has no parent until setWidget below gives it to the scroll area, which then owns it.
    m_tipsBgView = new QWidget;
    m_tipsBgView->setObjectName(QStringLiteral("tipsBgView"));
    auto* grid = new QGridLayout(m_tipsBgView);
    grid->setContentsMargins(8, 3, 8, 3);
    grid->setVerticalSpacing(0);
    const QStringList captions = {QVLocalizedString("日期"),       QVLocalizedString("获利比例"),
                                  QVLocalizedString("日均换手率"), QVLocalizedString("90%筹码区间"),
                                  QVLocalizedString("70%筹码区间"), QVLocalizedString("筹码价格重合度")};
    QFont small = font();
    qv::setFontPixels(small, 11);
    // The index ties caption, value and grid row together; updateTipsInfo and fitTips rely on the
    // same order.
    for (int i = 0; i < 6; ++i) {
        m_captions[i] = new QLabel(captions[i], m_tipsBgView);
        m_values[i] = new QLabel(QStringLiteral("--"), m_tipsBgView);
        m_captions[i]->setFont(small);
        m_values[i]->setFont(small);
        // Six rows of 16 points fit the 106-point block without scrolling.
        m_captions[i]->setFixedHeight(16);
        m_values[i]->setFixedHeight(16);
        m_values[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(m_captions[i], i, 0);
        grid->addWidget(m_values[i], i, 1);
    }
    // Stays outside the grid and floats over the block: the layout moves it to the right edge and
    // fitTips keeps a margin free for it.
    m_btnCloseTips = chipImageButton(m_tipsBgView, QStringLiteral("QVPanel_closed"));
    m_btnCloseTips->setObjectName(QStringLiteral("btnCloseTips"));
    m_btnCloseTips->setGeometry(0, 0, 14, 14);
    connect(m_btnCloseTips, &QPushButton::clicked, this, &QVStockChipVC::openCloseTipsAction);
    m_tipsScroll->setWidget(m_tipsBgView);

    m_bottomBgView = new QWidget(this);
    m_bottomBgView->setObjectName(QStringLiteral("bottomBgView"));
    m_btnOpenCloseTips = chipImageButton(m_bottomBgView, QStringLiteral("QVStock_chipOpen"));
    m_btnOpenCloseTips->setObjectName(QStringLiteral("btnOpenCloseTips"));
    connect(m_btnOpenCloseTips, &QPushButton::clicked, this, &QVStockChipVC::openCloseTipsAction);
    applyColours();
    refreshData();
}

// Runs once from setupUI and again on each theme change. Icons are fetched anew as well, since the
// buttons hold the images they were given.
void QVStockChipVC::applyColours()
{
    chipBackground(this, qv::skinColor(QStringLiteral("kTheme_kmain_bg")));
    chipBackground(m_headerBgView, qv::skinColor(QStringLiteral("kTheme_kline_subtitle_bg")));
    m_lblHeader->setStyleSheet(chipSheet(QStringLiteral("kTheme_t_main")));
    QColor tipsBg = qv::skinColor(QStringLiteral("kTheme_kmain_bg"));
    tipsBg.setAlphaF(0.7);
    chipBackground(m_tipsBgView, tipsBg);
    // Captions secondary, values main.
    for (int i = 0; i < 6; ++i) {
        m_captions[i]->setStyleSheet(chipSheet(QStringLiteral("kTheme_t_secondary")));
        m_values[i]->setStyleSheet(chipSheet(QStringLiteral("kTheme_t_main")));
    }
    m_lblNoData->setStyleSheet(chipSheet(QStringLiteral("kTheme_t_gray")));
    m_btnClose->setIcon(QIcon(qv::skinImage(QStringLiteral("QVPanel_closed"))));
    m_btnCloseTips->setIcon(QIcon(qv::skinImage(QStringLiteral("QVPanel_closed"))));
    updateToggleImage();
    // The border lines read their colour while painting, so they need a repaint to follow the
    // skin.
    update();
}

QVStockChipChart* QVStockChipVC::chipChart()
{
    if (!m_chipChart) {
        m_chipChart = new QVStockChipChart(m_chartBgView);
        m_chipChart->setGeometry(m_chartBgView->rect());
        // Keeps the chart at the bottom of the stack, so the notice label in the same parent stays
        // readable over it.
        m_chipChart->lower();
    }
    return m_chipChart;
}

void QVStockChipVC::updateWithStock(const QVStockItem& stock, const QString& date)
{
    m_feed.updateWithStock(stock, date);
}

// The reply is not drawn from here: the panel shows what m_feed.chipDatas() holds when refreshData
// runs.
void QVStockChipVC::chartDataHandlerDidRecvStockChip(ChartVIewDataRequestHandel*, const HqChipResponse& reply)
{
    m_feed.acceptReply(reply);
}

// Brings chart, notice and tips in line with the feed. An unsupported chart hides the tips; a
// supported one shows them again if they fit below the chart. With less room the block keeps its
// state, so one that was closed stays closed until the toggle is pressed.
void QVStockChipVC::refreshData()
{
    QVStockChipChart* chart = chipChart();
    chart->setChipDatas(m_feed.chipDatas());
    chart->setStockItem(m_feed.stock());
    chart->reloadData();
    const bool supported = m_feed.isSupportChip();
    m_lblNoData->setText(supported ? QString() : QVLocalizedString(kNoChipNotice));
    if (!supported) {
        m_tipsScroll->hide();
    } else if (!tipsShown() && roomBelowChart(m_chartBgView->height()) >= kTipsHeight) {
        m_tipsScroll->show();
        updateToggleImage();
    }
    // Must come before updateTipsInfo, because fitTips reads whether the close button is shown.
    updateBottomViewHidden(m_chartBgView->height());
    updateTipsInfo();
}

void QVStockChipVC::updateTipsInfo()
{
    const auto& data = m_feed.chipDatas();
    // Without data a null pointer is passed, and the tips are still built from the date and the
    // stock.
    const qv::StockChipTips t = qv::StockChipTips::of(data ? &*data : nullptr, m_feed.strDate(), m_feed.stock());
    const QString texts[6] = {t.date, t.profit, t.turnOver, t.range90, t.range70, t.overlap};
    for (int i = 0; i < 6; ++i)
        m_values[i]->setText(texts[i]);
    fitTips();
}

// Tries 11, 10 and 9 pixels and stops at the first size whose grid fits the viewport; if none
// fits, 9 stays. A range of 16 or more characters in rows 3 and 4 gets one pixel less, so 10 at
// the first step. Needs the scroll area's width and the close button's state to be current.
void QVStockChipVC::fitTips()
{
    // The close button over the block takes a column of its own at the right, beside the date.
    auto* grid = static_cast<QGridLayout*>(m_tipsBgView->layout());
    const bool closeShown = !m_btnCloseTips->isHidden();
    grid->setContentsMargins(8, 3, closeShown ? 8 + 18 : 8, 3);
    // The texts a step smaller where the block is too narrow for them (the long ranges one step
    // smaller still), so that no figure runs out of the block's visible width.
    const int room = m_tipsScroll->viewport()->width();
    for (int px : {11, 10, 9}) {
        for (int i = 0; i < 6; ++i) {
            QFont f = m_captions[i]->font();
            qv::setFontPixels(f, px);
            m_captions[i]->setFont(f);
            qv::setFontPixels(f, (i == 3 || i == 4) && m_values[i]->text().size() >= 16 ? px - 1 : px);
            m_values[i]->setFont(f);
        }
        // The layout caches its size hints; without this, minimumSize could still answer for the
        // previous font.
        grid->invalidate();
        if (grid->minimumSize().width() <= room)
            break;
    }
    grid->activate();
}

// Can be negative when the chart height passed in exceeds the space below m_chartTop. For a panel
// 400 high, top 20 and chart 250 it gives 130, enough for the tips.
int QVStockChipVC::roomBelowChart(int chartHeight) const
{
    return height() - m_chartTop - chartHeight;
}

void QVStockChipVC::updateBottomViewHidden(int chartHeight)
{
    const bool narrow = roomBelowChart(chartHeight) < kTipsHeight;
    m_bottomBgView->setVisible(m_feed.isSupportChip() && narrow);
    m_btnCloseTips->setVisible(narrow);
}

// isHidden tells the block's own state, which holds even while the panel itself is not on screen;
// isVisible would then be false.
bool QVStockChipVC::tipsShown() const
{
    return !m_tipsScroll->isHidden();
}

void QVStockChipVC::updateToggleImage()
{
    m_btnOpenCloseTips->setIcon(
        QIcon(qv::skinImage(tipsShown() ? QStringLiteral("QVStock_chipOpen") : QStringLiteral("QVStock_chipShut"))));
}

void QVStockChipVC::openCloseTipsAction()
{
    m_tipsScroll->setVisible(!tipsShown());
    if (tipsShown())
        m_tipsScroll->raise();
    updateToggleImage();
}

void QVStockChipVC::closeAction()
{
    if (closeChipBlock) {
        // Runs a copy, so the callable stays alive even if the call replaces closeChipBlock or
        // deletes the panel.
        const auto block = closeChipBlock;
        block();
    }
}

void QVStockChipVC::setChartAreaTop(int top)
{
    m_chartTop = std::max(int(kHeaderHeight), top);
    // An invalid size equals no real one, so the next resize event lays out again instead of
    // returning early.
    m_currentSize = QSize();
    layoutTipsScrollDocument(m_chartBgHeight >= 0 ? m_chartBgHeight : height() - m_chartTop);
}

// Drops the fraction and keeps negatives at 0. The height is stored before the layout limits it to
// the panel, so a taller panel can later use the full value.
void QVStockChipVC::setMainChipChartHeight(double h)
{
    m_chartBgHeight = std::max(0, int(h));
    layoutTipsScrollDocument(m_chartBgHeight);
}

void QVStockChipVC::layoutTipsScrollDocument(int h)
{
    const int W = width();
    h = std::max(0, std::min(h, height() - m_chartTop));
    m_headerBgView->setGeometry(0, 0, W, kHeaderHeight);
    m_lblHeader->setGeometry(8, 0, W - 40, kHeaderHeight);
    m_btnClose->setGeometry(W - 22, 2, 16, 16);
    // Starts at x = 1, leaving the first column free for the left border line drawn in paintEvent.
    m_chartBgView->setGeometry(1, m_chartTop, W - 1, h);
    chipChart()->setGeometry(m_chartBgView->rect());
    m_lblNoData->setGeometry(m_chartBgView->rect().adjusted(10, 0, -10, 0));
    m_bottomBgView->setGeometry(0, height() - kBottomBarHeight, W, kBottomBarHeight);
    m_btnOpenCloseTips->setGeometry(W - 24, 2, 16, 16);
    const int room = roomBelowChart(h);
    updateBottomViewHidden(h);
    if (room >= kTipsHeight && !tipsShown() && m_feed.isSupportChip()) {
        m_tipsScroll->show();
        updateToggleImage();
    }
    // With room 130 the block starts right under the chart and takes all 130. For a panel 400 high
    // and a chart of 320 from top 20, room is 60, so the block gets its 106 points at y = 274,
    // over the chart and ending where the bottom bar starts at 380.
    if (room >= kTipsHeight)
        m_tipsScroll->setGeometry(1, m_chartTop + h, W - 1, room);
    else
        m_tipsScroll->setGeometry(1, height() - kBottomBarHeight - kTipsHeight, W - 1, kTipsHeight);
    m_btnCloseTips->move(m_tipsScroll->width() - 18, 2);
    fitTips();
    m_tipsScroll->raise();
    m_bottomBgView->raise();
}

void QVStockChipVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (size() == m_currentSize)
        return;
    m_currentSize = size();
    // Until a chart height is set (-1), exactly kTipsHeight is left below the chart, so the tips
    // fit without the toggle.
    layoutTipsScrollDocument(m_chartBgHeight >= 0 ? m_chartBgHeight : height() - m_chartTop - kTipsHeight);
}

void QVStockChipVC::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    // Border lines: top and left.
    QPainter p(this);
    p.setPen(QPen(qv::skinColor(QStringLiteral("kTheme_f_main")), 1));
    p.drawLine(0, 0, width(), 0);
    p.drawLine(0, 0, 0, height());
}
