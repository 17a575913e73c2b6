/*
 * Drives a two-sided page: zone rows with bars on the left, a table of screened contracts on the
 * right. A choice of underlying, zone width or date is written to m_service before a request goes
 * out; answers come back through spreadAnswered and detailAnswered. A detail answer rebuilds the
 * rows, lays out the page and selects a row; a newly taken row becomes conditions for m_warrantVC,
 * whose count returns to the summary line. The service's distribution is the shared state behind
 * rows, highlight and screening. layoutViews measures texts, so code that changes one has to run
 * it again.
 */
#include "analysis/warrant/cbbc/QVCowBearAnalyzeVC.h"

#include "analysis/warrant/QVWarrantStrategyTableVC.h"
#include "analysis/warrant/cbbc/QVBarChartCell.h"
#include "analysis/warrant/cbbc/QVCowBearRowView.h"
#include "analysis/warrant/cbbc/QVDivisionCell.h"
#include "analysis/warrant/cbbc/QVScaleCell.h"
#include "models/chart/KLineCommon.h"
#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "core/common/CommonTools.h"
#include "core/diagnostics/QVZHelper.h"
#include "data/security/QVStockModel.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVMobileImgView.h"
#include "ui/controls/QVSkinImage.h"
#include "ui/controls/QVReadableTextColor.h"
#include "ui/controls/QVScroller.h"
#include "ui/controls/QVThemeColor.h"
#include "ui/common/CommonToolsUI.h"
#include "core/theme/QVAppFont.h"

#include <QHideEvent>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>

#include <algorithm>
#include <cmath>

namespace {

const QString kHqInitSuccess = QStringLiteral("KQVNotificationHqInitSuccess");
constexpr int kHeaderHeight = 28;
constexpr int kSummaryHeight = 20;

qv::ThemeColor named(const char* name)
{
    return qv::ThemeColor::named(QString::fromLatin1(name));
}

QVLabel* makeLabel(QWidget* parent, int pixelSize = 12)
{
    auto* l = new QVLabel(parent);
    QFont f = l->font();
    qv::setFontPixels(f, pixelSize);
    l->setFont(f);
    return l;
}

// A field box: "kTheme_trade_txt_bg" with a 1-point "kTheme_trade_borderColor" frame.
QVBaseView* makeFieldBox(QWidget* parent)
{
    auto* box = new QVBaseView(parent);
    box->setBackgroundColor(named("kTheme_trade_txt_bg"));
    // The block looks the colour up each time it paints, so the frame follows the skin. A 1-pixel
    // pen draws a rectangle one pixel beyond its width and height, hence the -1, without which the
    // right and bottom edges would fall outside the box.
    box->setDrawBlock([box](QPainter& p) {
        p.setPen(named("kTheme_trade_borderColor").color());
        p.drawRect(box->rect().adjusted(0, 0, -1, -1));
    });
    return box;
}

QPushButton* makeFoldButton(QWidget* parent)
{
    auto* b = new QPushButton(parent);
    b->setFlat(true);
    b->setText(QStringLiteral("▾"));
    b->setCursor(Qt::PointingHandCursor);
    // The arrow in the skin's text colour (the default black vanished on the dark skin's field).
    const auto colour = [b] {
        QPalette p = b->palette();
        p.setColor(QPalette::ButtonText, qv::skinColor(QStringLiteral("kTheme_t_main")));
        b->setPalette(p);
    };
    colour();
    qv::followTheme(b, colour);
    return b;
}

} // namespace

QVCowBearAnalyzeVC::QVCowBearAnalyzeVC(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVCowBearAnalyzeVC"));
    setAutoFillBackground(false);
    // The order matters. setupUI reads the service's stock item for the search box, so the item
    // comes first; the answer handlers write into widgets, so the first request goes out only
    // after setupUI has made them.
    m_service.setStockItem(QVStockItem::itemWithCode(QStringLiteral("HSI.HK"), QVLocalizedString("恒生指数"),
                                                     QStringLiteral("10001")));
    m_service.spreadAnswered = [this] { hqSpreadAnswered(); };
    m_service.detailAnswered = [this](int row) { hqDetailAnswered(row); };
    setupUI();
    upDateUI();
    qv::followTheme(this, [this] { applyBarTextColors(); });
    m_service.reqHqSpreadInfo();
    layoutViews();
}

QVCowBearAnalyzeVC::~QVCowBearAnalyzeVC()
{
    // The observer's block holds this page's pointer, and a page destroyed while still shown may
    // not have passed through hideEvent to remove it.
    QVNotificationCenter::defaultCenter().removeObserver(this);
}

void QVCowBearAnalyzeVC::setupUI()
{
    // Created first, so that as the lowest sibling it lies behind the page's other children.
    m_pageBg = new QVBaseView(this);
    m_pageBg->setBackgroundColor(named("kTheme_kmain_bg"));

    m_nameTxt = makeLabel(this, 14);
    m_codeBgView = makeFieldBox(this);
    m_stockSearchVc = QVStockSearchVc::searchVcWithShowTypeColumn(true, 0, m_codeBgView);
    m_stockSearchVc->setResultViewOffset(QRectF(0, 0, 200, 0));
    m_stockSearchVc->setStockTypes({0, 1});
    m_stockSearchVc->setMarketType(0);
    m_stockSearchVc->setSupportTechIdx(false);
    m_stockSearchVc->setSupportSectionStocks(false);
    m_stockSearchVc->setBackgroundColor(named("kTheme_trade_txt_bg"));
    m_stockSearchVc->setPlaceHolder(QVLocalizedString("输入股票代码/名称/拼音"));
    m_stockSearchVc->setDelegate(this);
    m_stockSearchVc->setCurrentItem(std::make_shared<QVStockModel>(QVStockItem::itemWithItem<QVStockModel>(m_service.stockItem())));

    m_jhTit = makeLabel(this);
    m_jhBgView = makeFieldBox(this);
    m_jhTxt = makeLabel(m_jhBgView);
    m_jhBtn = makeFoldButton(m_jhBgView);
    m_jhBtn->setObjectName(QStringLiteral("jhBtn"));
    connect(m_jhBtn, &QPushButton::clicked, this, [this] {
        popMenu(m_jhBtn, m_service.spreadArray(), 50, [this](const QString& t) { areaClickChangeAction(t); });
    });
    m_dateTit = makeLabel(this);
    m_dateBgView = makeFieldBox(this);
    m_dateTxt = makeLabel(m_dateBgView);
    m_dateBtn = makeFoldButton(m_dateBgView);
    m_dateBtn->setObjectName(QStringLiteral("dateBtn"));
    connect(m_dateBtn, &QPushButton::clicked, this, [this] {
        popMenu(m_dateBtn, m_service.tradeDateArray(), 88, [this](const QString& t) { dateClickChangeAction(t); });
    });
    m_jhTxt->setText(m_service.jhText());
    m_dateTxt->setText(m_service.dateText());

    m_ratioTit = makeLabel(this);
    m_firRatioBgView = new QVBaseView(this);
    m_secRatioBgView = new QVBaseView(this);
    // The percentages stand over the bar, not inside their parts: a narrow part would cut its
    // figure.
    m_firRatioTxt = makeLabel(this, 11);
    // Both figures are made after the two coloured parts, as later siblings are drawn on top in
    // Qt.
    m_secRatioTxt = makeLabel(this, 11);
    m_intervalTit = makeLabel(this);
    m_intervalBgView = new QVBaseView(this);
    m_secIntervalBgView = new QVBaseView(this);
    m_intervalTxt = makeLabel(m_intervalBgView, 11);
    m_secIntervalTxt = makeLabel(m_secIntervalBgView, 11);
    m_intervalTxt->setText(QVLocalizedString("牛"));
    m_secIntervalTxt->setText(QVLocalizedString("熊"));
    for (QVLabel* l : {m_firRatioTxt, m_secRatioTxt, m_intervalTxt, m_secIntervalTxt})
        l->setAlignment(Qt::AlignCenter);

    m_bgView = new QVBaseView(this);
    m_bgView->setObjectName(QStringLiteral("bgView"));
    m_topBgView = new QVBaseView(m_bgView);
    m_topFirTxt = makeLabel(m_topBgView);
    m_tipSecTxt = makeLabel(m_topBgView);
    m_scroll = new QScrollArea(m_bgView);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QVScroller::installVertical(m_scroll);
    // The content widget is sized by layoutZoneRows from the sum of the row heights, so the scroll
    // area must not stretch it to the viewport.
    m_scroll->setWidgetResizable(false);
    m_tableContent = new QWidget;
    m_scroll->setWidget(m_tableContent);
    m_scroll->viewport()->setAutoFillBackground(false);
    // Has to come after setWidget, which turns the content's background filling on.
    m_tableContent->setAutoFillBackground(false);
    m_tipView = new QWidget(m_bgView);
    m_tipImgView = new QVMobileImgView(m_tipView);
    m_tipTit = makeLabel(m_tipView);
    m_tipTit->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_tipView->hide();

    m_lineBgView = new QVBaseView(this);
    m_lineBgView->setObjectName(QStringLiteral("lineBgView"));
    m_bottomLineView = new QVBaseView(this);

    m_warrantVC = new QVWarrantStrategyTableVC(true, this);
    // This block and the refresh block below rerun the conditions the table already holds. The
    // stock item is read when the block runs, not now, so a rerun after a change of underlying
    // screens the new one.
    m_warrantVC->setRequestDataBlock([this] {
        if (m_warrantVC)
            m_warrantVC->filtrateWithConditons(m_warrantVC->model().conditions(), m_service.stockItem());
    });
    m_warrantVC->setRefreshBmpBlock([this] {
        if (m_warrantVC)
            m_warrantVC->filtrateWithConditons(m_warrantVC->model().conditions(), m_service.stockItem());
    });
    m_warrantVC->setScreenResultBlock([this](qint64 count) { screenResult(count); });
    // Trading a contract from the result table opens the trade window on it, and is counted.
    m_warrantVC->setTradeStockBlock([](const std::shared_ptr<QVStockModel>& stock) {
        QVZHelper::defaultHelper().dataCollectForKey(QStringLiteral("analyse_pullbear_trade"));
        if (stock)
            CommonToolsUI::swithToModule(6, QVariant::fromValue(QVStockItem::itemWithItem(*stock)));
    });
    m_allTxt = makeLabel(this);
    m_numTxt = makeLabel(this);
    m_allTit = makeLabel(this);
    m_moreBtn = new QPushButton(this);
    m_moreBtn->setFlat(true);
    m_moreBtn->setCursor(Qt::PointingHandCursor);
    connect(m_moreBtn, &QPushButton::clicked, this, [this] { moreScreeningConditionsAction(); });
}

void QVCowBearAnalyzeVC::upDateUI()
{
    // No row is selected at the start; -1 also makes m_rows.value return null in
    // refreshTableRowSelectedColor, so there is no old row to unmark.
    m_service.distribution().setSelectRow(-1);
    m_nameTxt->setText(m_service.stockItem().name());
    m_jhTit->setText(QVLocalizedString("街货区域"));
    m_dateTit->setText(QVLocalizedString("日期"));
    m_intervalTit->setText(QVLocalizedString("上下各10%区间"));
    m_tipTit->setText(QVLocalizedString("暂无数据"));
    m_allTxt->setText(QVLocalizedString("共有"));
    m_allTit->setText(QVLocalizedString("只标的满足筛选条件"));
    m_moreBtn->setText(QVLocalizedString("更多筛选条件"));
    applyUnderlyingWording();

    const qv::ThemeColor main = named("kTheme_t_main");
    for (QVLabel* l : {m_nameTxt, m_jhTit, m_jhTxt, m_dateTit, m_dateTxt, m_ratioTit, m_intervalTit, m_allTxt, m_allTit})
        l->setTextColor(main);
    m_numTxt->setTextColor(named("kTheme_t_focus"));
    QPalette link = m_moreBtn->palette();
    link.setColor(QPalette::ButtonText, named("kTheme_t_link").color());
    m_moreBtn->setPalette(link);
    m_topFirTxt->setTextColor(named("kTheme_t_secondary"));
    m_tipSecTxt->setTextColor(named("kTheme_t_secondary"));
    m_tipTit->setTextColor(named("kTheme_t_gray"));
    m_tipImgView->setImage(qv::skinImage(QStringLiteral("QVStock_noLatestNews")));
    const qv::ThemeColor bull = named("kTheme_Deal_buyBg"), bear = named("kTheme_Deal_sellBg");
    m_firRatioBgView->setBackgroundColor(bull);
    m_intervalBgView->setBackgroundColor(bull);
    m_secRatioBgView->setBackgroundColor(bear);
    m_secIntervalBgView->setBackgroundColor(bear);
    applyBarTextColors();
    m_topBgView->setBackgroundColor(named("kTheme_kmain_bg2"));
    m_lineBgView->setBackgroundColor(named("kTheme_f_main"));
    m_bottomLineView->setBackgroundColor(named("kTheme_f_main"));
    m_bgView->setBackgroundColor(named("kTheme_kmain_bg"));
    QVBaseView* box = m_bgView;
    m_bgView->setDrawBlock([box](QPainter& p) {
        p.setPen(named("kTheme_f_main").color());
        p.drawRect(box->rect().adjusted(0, 0, -1, -1));
    });
    layoutViews();
}

// Runs from upDateUI and again from the theme handler. readableTextColor gives a colour worked out
// from the current skin, so the four labels keep the old one until this runs again; the notice's
// picture is also fetched anew for the skin.
void QVCowBearAnalyzeVC::applyBarTextColors()
{
    // White (and the edit fill) where that reads on the bars, as on the dark skin's deep ones;
    // the main text colour on the white skin's pale ones.
    const QColor mainText = named("kTheme_t_main").color();
    const QColor white = named("kTheme_edit_bg").color();
    const qv::ThemeColor bull = named("kTheme_Deal_buyBg"), bear = named("kTheme_Deal_sellBg");
    const auto on = [&](const qv::ThemeColor& bar, const QColor& preferred) {
        return qv::ThemeColor(qv::readableTextColor(bar.color(), preferred, mainText));
    };
    m_firRatioTxt->setTextColor(on(bull, Qt::white));
    m_secRatioTxt->setTextColor(on(bear, Qt::white));
    m_intervalTxt->setTextColor(on(bull, white));
    m_secIntervalTxt->setTextColor(on(bear, white));
    if (m_tipImgView)
        m_tipImgView->setImage(qv::skinImage(QStringLiteral("QVStock_noLatestNews")));
}

void QVCowBearAnalyzeVC::applyUnderlyingWording()
{
    // Reads the service's stock item, so a change of underlying has to be stored before the call.
    // For an index the page speaks of futures contracts, for other underlyings of hedged shares in
    // thousands.
    if (CommonTools::isIndexType(int(m_service.stockItem().stockType()))) {
        m_ratioTit->setText(QVLocalizedString("牛熊证期指张数比例"));
        m_topFirTxt->setText(QVLocalizedString("指数区域"));
        m_tipSecTxt->setText(QVLocalizedString("相对期指张数[一日变化量]"));
    } else {
        m_ratioTit->setText(QVLocalizedString("牛熊证对冲股数比例"));
        m_topFirTxt->setText(QVLocalizedString("价格区域"));
        m_tipSecTxt->setText(QVLocalizedString("相对对冲股数[一日变化量]千股"));
    }
}

// ---------------------------------------------------------------- layout

void QVCowBearAnalyzeVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutViews();
}

void QVCowBearAnalyzeVC::layoutViews()
{
    const int w = width(), h = height();
    m_pageBg->setGeometry(0, 0, w, h);
    const int rowY = 7, fieldH = 26;
    // The field row, left to right within the left part: each title as wide as its words (the
    // Chinese widths at least); where the words of a language do not fit, the code field gives up
    // room first, then the width field, and a long underlying name ends in an ellipsis.
    const QString name = m_service.stockItem().name();
    const auto advance = [](const QVLabel* l, const QString& t) { return l->fontMetrics().horizontalAdvance(t) + 4; };
    // Measured on the full name, not on the label's text, which an earlier layout may have
    // shortened. The minimum of 86 also keeps the clamp on nameW below valid, since its upper
    // bound, nameW - 60, cannot go negative.
    int nameW = std::max(86, advance(m_nameTxt, name));
    const int jhW = std::max(58, advance(m_jhTit, m_jhTit->text()));
    const int dateW = std::max(34, advance(m_dateTit, m_dateTit->text()));
    int codeW = 160, jhBoxW = 110;
    const int dateBoxW = 100, right = kLeftWidth - 10;
    const auto rowEnd = [&] { return 12 + nameW + 2 + codeW + 16 + jhW + jhBoxW + 12 + dateW + dateBoxW; };
    // rowEnd captures the widths by reference, so each line sees what the previous ones have
    // saved. If the row is 60 too long, the code field gives 40 (160 to 120) and the width field
    // 20 (110 to 90). If it is 100 too long, they give 40 and 30, and the name loses the last 30,
    // for example from 130 to 100; it stops shrinking at 60.
    codeW -= std::clamp(rowEnd() - right, 0, codeW - 120);
    jhBoxW -= std::clamp(rowEnd() - right, 0, jhBoxW - 80);
    nameW -= std::clamp(rowEnd() - right, 0, nameW - 60);
    const QString shownName = m_nameTxt->fontMetrics().elidedText(name, Qt::ElideRight, nameW);
    if (m_nameTxt->text() != shownName)
        m_nameTxt->setText(shownName);
    m_nameTxt->setToolTip(shownName == name ? QString() : name);
    int at = 12;
    m_nameTxt->setGeometry(at, rowY, nameW, fieldH);
    at += nameW + 2;
    m_codeBgView->setGeometry(at, rowY, codeW, fieldH);
    m_stockSearchVc->setGeometry(1, 1, codeW - 2, fieldH - 2);
    at += codeW + 16;
    m_jhTit->setGeometry(at, rowY, jhW, fieldH);
    at += jhW;
    m_jhBgView->setGeometry(at, rowY, jhBoxW, fieldH);
    at += jhBoxW + 12;
    m_dateTit->setGeometry(at, rowY, dateW, fieldH);
    at += dateW;
    m_dateBgView->setGeometry(at, rowY, dateBoxW, fieldH);
    for (auto [box, txt, btn] : {std::tuple{m_jhBgView, m_jhTxt, m_jhBtn}, std::tuple{m_dateBgView, m_dateTxt, m_dateBtn}}) {
        txt->setGeometry(6, 0, box->width() - 28, fieldH);
        btn->setGeometry(box->width() - 22, 2, 20, fieldH - 4);
    }

    const int ratioY = kTopHeight + 4;
    m_ratioTit->setGeometry(12, ratioY, 136, 18);
    const int barX = 150;
    const int bullW = int(std::lround(m_firRatioWidth));
    m_firRatioBgView->setGeometry(barX, ratioY + 1, bullW, 16);
    m_secRatioBgView->setGeometry(barX + bullW, ratioY + 1, kSplitBarWidth - bullW, 16);
    // Each figure over its part, at least 44 px wide where a part is narrower (the other gives way).
    const int firTextW = std::clamp(bullW, 44, kSplitBarWidth - 44);
    m_firRatioTxt->setGeometry(barX, ratioY + 1, firTextW, 16);
    m_secRatioTxt->setGeometry(barX + firTextW, ratioY + 1, kSplitBarWidth - firTextW, 16);
    // The percentages also stand beside the bar, where a narrow part leaves no room.
    const int legendY = ratioY + 24;
    m_intervalTit->setGeometry(12, legendY, 136, 18);
    m_intervalBgView->setGeometry(barX, legendY + 1, 24, 16);
    m_secIntervalBgView->setGeometry(barX + 30, legendY + 1, 24, 16);
    m_intervalTxt->setGeometry(0, 0, 24, 16);
    m_secIntervalTxt->setGeometry(0, 0, 24, 16);

    const int boxY = legendY + 26;
    m_bgView->setGeometry(10, boxY, kLeftWidth - 20, std::max(0, h - boxY - 10));
    const int bw = m_bgView->width(), bh = m_bgView->height();
    m_topBgView->setGeometry(1, 1, std::max(0, bw - 2), kHeaderHeight);
    m_topFirTxt->setGeometry(8, 0, QVBarChartCell::kIntervalWidth - 8, kHeaderHeight);
    m_tipSecTxt->setGeometry(QVBarChartCell::kIntervalWidth, 0, std::max(0, bw - QVBarChartCell::kIntervalWidth - 8), kHeaderHeight);
    m_scroll->setGeometry(1, kHeaderHeight + 1, std::max(0, bw - 2), std::max(0, bh - kHeaderHeight - 2));
    m_tipView->setGeometry(m_scroll->geometry());
    // The notice's picture over its text, both in the middle of the box.
    const QPixmap& picture = m_tipImgView->image();
    // The size is in layout units rather than the pixmap's own pixels, which are more on a
    // high-density screen; a missing picture counts as 0 by 0.
    const QSize img = picture.isNull() ? QSize(0, 0) : picture.deviceIndependentSize().toSize();
    // 28 is the gap of 8 plus the text's 20. In a notice 400 high, a picture of 100 starts at 136
    // and the text at 244, ending at 264 with 136 below.
    const int imgY = std::max(0, (m_tipView->height() - img.height() - 28) / 2);
    m_tipImgView->setGeometry((m_tipView->width() - img.width()) / 2, imgY, img.width(), img.height());
    m_tipTit->setGeometry(0, imgY + img.height() + 8, m_tipView->width(), 20);

    m_lineBgView->setGeometry(kLeftWidth, 0, 1, h);
    m_bottomLineView->setGeometry(0, h - 1, w, 1);
    // QRect::right() is the last column inside the rectangle, so + 1 gives the first one beyond
    // the divider, kLeftWidth + 1.
    const int x = m_lineBgView->geometry().right() + 1;
    m_warrantVC->setGeometry(x, 0, std::max(0, w - x), std::max(0, m_lineBgView->height() - kSummaryHeight));
    const int sy = h - kSummaryHeight;
    // The summary reads as one sentence made of three labels, each placed after the measured width
    // of the one before. Their texts change with the screening, which is why screenResult lays out
    // again.
    const int allW = QFontMetrics(m_allTxt->font()).horizontalAdvance(m_allTxt->text()) + 4;
    const int numW = QFontMetrics(m_numTxt->font()).horizontalAdvance(m_numTxt->text()) + 4;
    const int titW = QFontMetrics(m_allTit->font()).horizontalAdvance(m_allTit->text()) + 4;
    m_allTxt->setGeometry(x + 8, sy, allW, kSummaryHeight - 1);
    m_numTxt->setGeometry(x + 8 + allW, sy, numW, kSummaryHeight - 1);
    m_allTit->setGeometry(x + 8 + allW + numW, sy, titW, kSummaryHeight - 1);
    m_moreBtn->setGeometry(std::max(x, w - 110), sy, 100, kSummaryHeight - 1);

    // A new box height gives the zone rows a new height when both groups are shown.
    if (m_bgView->size() != m_currentSize && m_service.distribution().hasBothGroups())
        m_currentSize = m_bgView->size();
    // Comes after the box has its geometry, as row heights and bar thickness are computed from
    // m_bgView's height.
    layoutZoneRows();
}

double QVCowBearAnalyzeVC::rowHeightOf(int row) const
{
    return m_service.distribution().rowHeight(row, m_bgView->height());
}

void QVCowBearAnalyzeVC::layoutZoneRows()
{
    const QVCowBearDistribution& d = m_service.distribution();
    const int w = m_scroll->viewport()->width();
    // The position is summed in fractions and only the edges are rounded. Rows of 20.4 get edges
    // 0, 20, 41 and 61, so heights of 20, 21 and 20: neighbours touch and the rounding does not
    // add up down the table.
    double y = 0;
    for (QVCowBearRowView* r : m_rows) {
        const double rh = rowHeightOf(r->row());
        r->setGeometry(0, int(std::lround(y)), w, int(std::lround(y + rh)) - int(std::lround(y)));
        if (auto* cell = qobject_cast<QVBarChartCell*>(r->cell()))
            cell->setBarChartHeight(QVCowBearDistribution::kBarThickness * d.barRowHeight(m_bgView->height()));
        y += rh;
    }
    m_tableContent->resize(w, int(std::ceil(y)));
}

// ---------------------------------------------------------------- appearing

void QVCowBearAnalyzeVC::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous events come from the window system, such as restoring a minimised window; they
    // neither restart the timing nor touch the observer.
    if (event->spontaneous())
        return;
    m_userEnterDate = QDateTime::currentDateTimeUtc();
    // m_observing pairs each addObserver with one removal, so a repeated show does not register a
    // second block.
    if (!m_observing) {
        m_observing = true;
        QVNotificationCenter::defaultCenter().addObserver(this, kHqInitSuccess, [this](const QVNotification&) {
            m_service.reqHqSpreadInfo();
        });
    }
}

void QVCowBearAnalyzeVC::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (event->spontaneous())
        return;
    if (m_observing) {
        m_observing = false;
        QVNotificationCenter::defaultCenter().removeObserver(this, kHqInitSuccess);
    }
    // The date is cleared after the report, so one stay is reported once, in seconds with a
    // fraction.
    if (m_userEnterDate.isValid()) {
        const double seconds = double(m_userEnterDate.msecsTo(QDateTime::currentDateTimeUtc())) / 1000.0;
        QVZHelper::defaultHelper().dataCollectTimeLengthForKey(seconds, QStringLiteral("analyse_pullbearTP"));
        m_userEnterDate = QDateTime();
    }
}

// ---------------------------------------------------------------- ticks and underlying

void QVCowBearAnalyzeVC::refreshCowBearAnaluze()
{
    // The zone request is repeated only until both groups have arrived. The contract table needs
    // zones, and then refreshes during trading time; outside it, just while it is still empty, so
    // a filled table stays as it is.
    const bool trading = KLineCommon::isTradingTimeWithMarketType(0, 0);
    const QVCowBearDistribution& d = m_service.distribution();
    if (!d.hasBothGroups())
        m_service.reqHqDetailStockInfo();
    if (m_warrantVC && !d.isEmpty() && (trading || m_warrantVC->model().dataArrM().isEmpty()))
        m_warrantVC->refreshWarrantStrategyTableData();
}

void QVCowBearAnalyzeVC::searchResultReload(const QVStockItem& item)
{
    // Compared before the new item is stored, since afterwards the codes would be equal. Picking
    // the same underlying again keeps its contracts on screen, while another one clears them
    // before the new answers arrive.
    if (item.securityCode() != m_service.stockItem().securityCode() && m_warrantVC)
        m_warrantVC->removeDataReload();
    m_service.setStockItem(item);
    m_stockSearchVc->setCurrentItem(std::make_shared<QVStockModel>(QVStockItem::itemWithItem<QVStockModel>(item)));
    m_nameTxt->setText(item.name());
    applyUnderlyingWording();
    layoutViews();
    m_service.reqHqSpreadInfo();
}

void QVCowBearAnalyzeVC::stockItemChangedWithSearchItem(const std::shared_ptr<QVStockModel>& entry)
{
    if (!entry)
        return;
    searchResultReload(QVStockItem::itemWithItem<QVStockItem>(*entry));
    m_stockSearchVc->becomeFirstResponder();
}

// The box's own handling selects the field's text when it takes the focus.
bool QVCowBearAnalyzeVC::txtFieldDidBecomeFirstResponder(TextFiledCursorSet*)
{
    return false;
}

// ---------------------------------------------------------------- menus

void QVCowBearAnalyzeVC::popMenu(QWidget* button, const QStringList& titles, int leftShift,
                                 std::function<void(const QString&)> chosen)
{
    auto* menu = new QMenu(this);
    // popup() returns at once, so the menu cannot live on the stack or be deleted here; it deletes
    // itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QFont f = menu->font();
    qv::setFontPixels(f, 12);
    menu->setFont(f);
    // Each action copies its title and the callback, because the parameters may be gone by the
    // time one is picked.
    for (const QString& t : titles)
        menu->addAction(t, this, [chosen, t] { chosen(t); });
    // Under the button's lower left corner, shifted left so that it lines up with its box.
    const QRect b = button->geometry();
    const QPoint at = button->parentWidget()->mapToGlobal(QPoint(b.left() - leftShift, b.top() + b.height() + 5));
    menu->popup(at);
}

void QVCowBearAnalyzeVC::areaClickChangeAction(const QString& title)
{
    m_jhTxt->setText(title);
    // reqHqDetailStockInfo takes no arguments, so the choice has to be in the service before the
    // call; the same goes for the date below.
    m_service.setJhText(title);
    m_service.reqHqDetailStockInfo();
}

void QVCowBearAnalyzeVC::dateClickChangeAction(const QString& title)
{
    m_dateTxt->setText(title);
    m_service.setDateText(title);
    m_service.reqHqDetailStockInfo();
}

// ---------------------------------------------------------------- answers

void QVCowBearAnalyzeVC::hqSpreadAnswered()
{
    m_jhTxt->setText(m_service.jhText());
    m_dateTxt->setText(m_service.dateText());
}

void QVCowBearAnalyzeVC::hqDetailAnswered(int rowToSelect)
{
    const QString bull = m_service.bullRatio(), bear = m_service.bearRatio();
    // Kept in a member because layoutViews draws the split from it, also on later resizes with no
    // new answer.
    m_firRatioWidth = QVCowBearDistribution::bullPartWidth(bull, bear);
    if (QVCowBearDistribution::ratiosBothZero(bull, bear) && m_warrantVC)
        m_warrantVC->removeDataReload();
    const QVCowBearDistribution& d = m_service.distribution();
    m_tipView->setVisible(d.isEmpty());
    m_firRatioTxt->setText(QVCowBearDistribution::ratioText(bull));
    m_secRatioTxt->setText(QVCowBearDistribution::ratioText(bear));
    // Rebuilt before the selection, since the highlight is set on row views and the old ones are
    // deleted here.
    reloadZoneTable();
    layoutViews();
    // A table that already has that row selected reports no change, so a repeated answer
    // does not screen the same zone again.
    selectTableRow(rowToSelect);
}

void QVCowBearAnalyzeVC::selectTableRow(int row)
{
    // The common gate for clicks and answers. A row out of range, such as -1, or the one already
    // held is dropped, so a second click on a row does not screen again.
    if (row < 0 || row >= m_service.distribution().rowCount() || row == m_tableSelection)
        return;
    tableViewSelectionDidChange(row);
}

void QVCowBearAnalyzeVC::reloadZoneTable()
{
    qDeleteAll(m_rows);
    m_rows.clear();
    const QVCowBearDistribution& d = m_service.distribution();
    // A reload keeps the table's selection while its row still exists.
    if (m_tableSelection >= d.rowCount())
        m_tableSelection = -1;
    using Kind = QVCowBearDistribution::RowKind;
    for (int r = 0; r < d.rowCount(); ++r) {
        QWidget* cell = nullptr;
        switch (d.rowKind(r)) {
        case Kind::Bear:
        case Kind::Bull: {
            auto* bar = new QVBarChartCell;
            const bool isBear = d.rowKind(r) == Kind::Bear;
            // setDetailModel resets the bar to the buy colour, so the sell colour for a bear zone
            // must follow it. Bull zones keep the default.
            bar->setDetailModel(*d.zoneAt(r));
            bar->setBarChartWidth(d.barWidth(r));
            if (isBear)
                bar->setBarColor(named("kTheme_Deal_sellBg"));
            bar->setHeavyLabelHidden(!d.showsHeavyLabel(r));
            bar->setChangeColor(d.hasLargestChange(r) ? named("kTheme_t_focus") : named("kTheme_t_main"));
            cell = bar;
            break;
        }
        case Kind::Division: {
            auto* div = new QVDivisionCell;
            div->priceTxt()->setText(QStringLiteral("%1 %2 %3").arg(m_service.sDate(), QVLocalizedString("收盘价"),
                                                                    m_service.closePrice()));
            cell = div;
            break;
        }
        case Kind::Scale: {
            auto* scale = new QVScaleCell;
            scale->setScale(d.scaleStep());
            cell = scale;
            break;
        }
        case Kind::None:
            break;
        }
        if (!cell)
            continue;
        auto* row = new QVCowBearRowView(r, cell, m_tableContent);
        row->clicked = [this](int index) { selectTableRow(index); };
        row->setChosen(r == d.selectRow() && d.canHighlight(r));
        // A child added to a parent that is already visible stays hidden until it is shown.
        row->show();
        m_rows << row;
    }
    layoutZoneRows();
}

// ---------------------------------------------------------------- selection and screening

void QVCowBearAnalyzeVC::tableViewSelectionDidChange(int row)
{
    // Two selections are kept. m_tableSelection is the row the table last accepted, whatever its
    // kind; the distribution's selectRow is the one behind the highlight and the screening, and
    // the code below stores the new row there only if it was taken.
    if (row >= 0 && row < m_service.distribution().rowCount())
        m_tableSelection = row;
    const qint64 before = m_service.distribution().selectRow();
    const QVCowBearDistribution::Selection s = m_service.distribution().selectionDidChange(row);
    if (!s.taken)
        return;
    // The old row is put back for a moment because refreshTableRowSelectedColor finds the row to
    // unmark through selectRow. Going from row 3 to row 7: 3 is restored, row 3 is unmarked and 7
    // marked, then 7 is stored, which screeningOfSelectedRow needs.
    m_service.distribution().setSelectRow(before);
    refreshTableRowSelectedColor(row);
    m_service.distribution().setSelectRow(row);
    selectIndexRowScreenWarrant();
}

void QVCowBearAnalyzeVC::refreshTableRowSelectedColor(int row)
{
    const QVCowBearDistribution& d = m_service.distribution();
    // value() returns null for an index outside the list, such as -1 when nothing was selected, so
    // the old row is then skipped. Unmarking comes first, so the same row passed as old and new
    // ends up marked.
    if (QVCowBearRowView* old = m_rows.value(int(d.selectRow())); old && d.canHighlight(d.selectRow()))
        old->setChosen(false);
    if (QVCowBearRowView* now = m_rows.value(row); now && d.canHighlight(row))
        now->setChosen(true);
}

void QVCowBearAnalyzeVC::selectIndexRowScreenWarrant()
{
    const auto screening = m_service.distribution().screeningOfSelectedRow();
    // A selected row without a screening has no contracts to show: the table is emptied and no
    // conditions are sent.
    if (!screening) {
        if (m_warrantVC)
            m_warrantVC->removeDataReload();
        return;
    }
    if (m_warrantVC)
        m_warrantVC->filtrateWithConditons(screening->conditions, m_service.stockItem());
    // An empty result blanks this label in screenResult, so the title is written for each new
    // screening; its width is measured, hence the layout.
    m_allTit->setText(screening->title);
    layoutViews();
}

void QVCowBearAnalyzeVC::screenResult(qint64 count)
{
    if (count > 0) {
        m_allTxt->setText(QVLocalizedString("共有"));
        m_numTxt->setText(QString::number(count));
    } else {
        m_allTxt->setText(QVLocalizedString("未查询到相关数据"));
        m_numTxt->setText(QString());
        m_allTit->setText(QString());
    }
    layoutViews();
}

void QVCowBearAnalyzeVC::moreScreeningConditionsAction()
{
    if (!m_warrantVC || m_warrantVC->model().conditions().isEmpty())
        return;
    QVariantList conditions;
    // Each condition travels as the bytes of its protobuf message, so the receiver has to parse it
    // back. The bytes may include zeros, which the std::string's length preserves.
    for (const HqPickerConditionVo& c : m_warrantVC->model().conditions())
        conditions << QVariant(QByteArray::fromStdString(c.SerializeAsString()));
    // The conditions form one element of an outer list: two of them arrive as [[c1, c2]]. With no
    // callback set, the button does nothing.
    if (m_jumpWarrantMenu)
        m_jumpWarrantMenu(0, m_service.stockItem(), QVariantList{QVariant(conditions)},
                          m_service.distribution().selectedRowIsBear());
}
