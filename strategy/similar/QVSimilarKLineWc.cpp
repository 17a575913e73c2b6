/*
 * Runs the similar-K-line window: posts a forecast request for the chosen security, fills a list
 * and an income chart from the answer, then fetches candles for the rows and the source. A new
 * security or menu choice clears the results and asks anew, while refreshData asks only for what
 * is still lacking. Replies have no fixed order, so a serial number guards forecasts, two chart
 * handles tell source from row replies, and drawBandWhenReady waits until enough has arrived. The
 * list and the window share one row array, which is refilled in place.
 */
#include "strategy/similar/QVSimilarKLineWc.h"

#include "models/chart/ChartVIewDataRequestHandel.h"
#include "models/chart/KLineChartEntity.h"
#include "core/base/QVLocalized.h"
#include "data/entitlement/EntitlementServices.h"
#include "data/prefs/QVPreferenceManager.h"
#include "net/http/HttpError.h"
#include "net/http/HttpParameters.h"
#include "net/http/QVNetworking.h"
#include "proto/chart_data.pb.h"
#include "strategy/model/similar/QVSimilarKLineForecast.h"
#include "strategy/similar/QVSimilarIncomeStatisticsView.h"
#include "strategy/similar/QVSimilarKLineStockChartView.h"
#include "ui/common/CommonToolsUI.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVScrollView.h"

#include "ui/controls/QVTipLabel.h"
#include "core/theme/QVAppFont.h"

#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPainter>
#include <QSizeGrip>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cmath>

Q_LOGGING_CATEGORY(lcSimilarKLine, "qv.strategy.similarkline")

using qv::QVSimilarKLineForecast;

namespace {

// layoutWindow stacks these heights under the title bar: 76 + 36 + 22 + 200 and a gap of 10 put
// the scroll area 344 below it.
constexpr int kWcMenuAreaHeight = 76;
constexpr int kWcHeaderHeight = 36;
constexpr int kWcStripHeight = 22;
constexpr int kWcChartHeight = 200;
constexpr int kWcMenuWidth = 180;
constexpr int kWcMenuHeight = 22;
const QColor kWcMaxLegend(0xFA, 0xB8, 0x43);
const QColor kWcMinLegend(0x60, 0xB4, 0xF9);


// The label is fitted to its text at once, because layoutWindow places the legend by the widths of
// labels it does not fit again.
QVLabel* wcLabel(QWidget* parent, const QString& text, double size)
{
    auto* label = new QVLabel(text, parent);
    QFont f = label->font();
    qv::setFontPixels(f, size);
    label->setFont(f);
    label->setTextColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_main")));
    label->adjustSize();
    return label;
}

// The format is translated first and the number put in afterwards, so one lookup key serves every
// day count.
QString wcPeriodTitle(int days)
{
    return QVLocalizedString("%d日").replace(QStringLiteral("%d"), QString::number(days));
}

// A pixmap of 40 x 40 device pixels at ratio 2 is painted in 20 x 20 logical coordinates, so the
// strokes run from 6 to 14. The colour is fixed at painting time, so a theme change needs a new
// glyph from paintBackground.
QPixmap wcCloseGlyph()
{
    QPixmap pm(QSize(20, 20) * 2);
    pm.setDevicePixelRatio(2);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(qv::skinColor(QStringLiteral("kTheme_t_main")), 1.4));
    p.drawLine(QPointF(6, 6), QPointF(14, 14));
    p.drawLine(QPointF(14, 6), QPointF(6, 14));
    return pm;
}

} // namespace

QVSimilarKLineWc::QVSimilarKLineWc(QWidget* parent)
    : QVDragWindow(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_modelMrr(std::make_shared<qv::SimilarRows>())
{
    setObjectName(QStringLiteral("QVSimilarKLineWc"));
    setWindowTitle(QVLocalizedString("相似K线"));
    setAttribute(Qt::WA_StyledBackground);
    // Posting, candle requests, host and time are function members with their defaults set here;
    // the request methods below go through them instead of calling the network layer directly.
    m_poster = [](const QString& host, const QString& path, const QJsonObject& form,
                  std::function<void(const QJsonValue&)> success, std::function<void(const QString&)> fail) {
        QVNetworking::sharedRequest().getDataWithHost(host, path, qv::HttpParameters(form), std::move(success),
                                                      [fail](const qv::HttpError& e) { fail(e.description()); });
    };
    m_klineSender = [](ChartVIewDataRequestHandel* handle, const QString& code, qint64 limit, const QString& dataType,
                       const QString& startTime) {
        // Day bars (chart type 2), forward-adjusted.
        if (handle)
            handle->reqForChartData(code, 2, 1, limit, dataType, startTime);
    };
    // The host is looked up at each request, so a hook set after the window was made still counts.
    m_host = [] {
        const auto& hook = qv::entitlementServices().smartTrackingHostUrl;
        return hook ? hook() : QString();
    };
    m_clock.start();
    m_now = [this] { return m_clock.elapsed(); };
    // Both handles must exist before the first request; the reply callbacks tell source from row
    // by comparing the handle with these two.
    renewHandles();

    // Window set-up: colours, title bar, menus, chart, preference, header, scroll area.
    const auto paintBackground = [this] {
        QPalette pal = palette();
        pal.setColor(QPalette::Window, qv::skinColor(QStringLiteral("kTheme_kmain_bg")));
        setPalette(pal);
        setAutoFillBackground(true);
        if (m_scrollView)
            m_scrollView->setBackgroundColor(qv::skinColor(QStringLiteral("kTheme_kmain_bg")));
        if (m_closeButton)
            m_closeButton->setIcon(QIcon(wcCloseGlyph()));
    };
    buildTitleBar();
    buildMenus();

    m_stockChartBgView = new QVBaseView(this);
    m_stockChartBgView->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg")));
    m_stockChartView = new QVSimilarKLineStockChartView(m_stockChartBgView);

    buildHeader();

    m_scrollView = new QVScrollView(this);
    m_scrollView->setAlwaysAutoHideScrollBar(true);
    m_documentView = new QWidget;
    m_incomeStaView = new QVSimilarIncomeStatisticsView(m_documentView);
    m_listView = QVSimilarListView::listView(m_documentView);
    m_scrollView->setDocumentView(m_documentView);
    m_listView->setDelegate(this);
    paintBackground();
    qv::followTheme(this, paintBackground);

    // Stored periods replace the menu defaults before the requests and the chart use them.
    // m_currentModel is not set yet, so no source candles are asked here; setStockItem starts
    // them.
    readPreference();
    requestData();
    updateUI();

    // A widget still hidden gets its resize event only when it is about to be shown, so the first
    // layout is done by hand. layoutUI comes second because it needs the viewport height that
    // layoutWindow sets.
    resize(760, 900);
    layoutWindow();
    layoutUI();
    m_scrollView->scrollToTop();
    m_listView->configAnalyzeStrForecastStr(m_analyzePeriod, m_forecastPeriod);
    m_incomeStaView->setForecastPeriod(m_forecastPeriod);
    // The list receives the shared array here; handleForecastAnswer and clearData later change its
    // contents in place and hand the same array over again.
    m_listView->setDataSourceWithArr(m_modelMrr);

    auto* grip = new QSizeGrip(this);
    grip->setObjectName(QStringLiteral("similarKLineSizeGrip"));
    grip->resize(14, 14);
    setMinimumSize(560, 600);
}

QVSimilarKLineWc::~QVSimilarKLineWc() = default;

void QVSimilarKLineWc::setOpenStock(std::function<void(const QVStockItem&)> open)
{
    // The list gets its copy before the original is moved into the member; the other order would
    // pass on a moved-from function.
    m_listView->setOpenStock(open);
    m_openStockHook = std::move(open);
}

// ---------------------------------------------------------------------------------------------
// Set-up

void QVSimilarKLineWc::buildTitleBar()
{
    m_titleBar = new QVBaseView(this);
    // The skins define "kTheme_entrust_tit" as a title's text colour (dark in the white skin, light
    // in the dark one), so a bar filled with it hides a title in "kTheme_t_main": the bar takes the
    // pop-up title bar's fill instead.
    m_titleBar->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_pop_tit")));
    m_titleLabel = wcLabel(m_titleBar, QVLocalizedString("相似K线"), 13);
    m_titleLabel->setAlignment(Qt::AlignCenter);
    m_closeButton = new QToolButton(m_titleBar);
    m_closeButton->setObjectName(QStringLiteral("similarKLineClose"));
    m_closeButton->setAutoRaise(true);
    m_closeButton->setIconSize(QSize(20, 20));
    m_closeButton->setStyleSheet(QStringLiteral("QToolButton{border:none;background:transparent;}"));
    connect(m_closeButton, &QToolButton::clicked, this, &QWidget::close);
    setTitleBarView(m_titleBar);
}

void QVSimilarKLineWc::buildMenus()
{
    m_menuBgView = new QVBaseView(this);
    m_menuLineView = new QVBaseView(m_menuBgView);
    m_menuLineView->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_l_main")));

    // The first range has no title yet: updateMaketTypeStr writes the market's name there once a
    // security is known. The item is recognised by its ID, so its title may change.
    const QList<QVDropDownMenuItem> ranges{QVDropDownMenuItem::dropDownItemWithTitle(QString(), QVSimilarKLineForecast::kItemMarket),
                             QVDropDownMenuItem::dropDownItemWithTitle(QVLocalizedString("同行业"), QVSimilarKLineForecast::kItemIndustry)};
    const QList<QVDropDownMenuItem> periods{QVDropDownMenuItem::dropDownItemWithTitle(wcPeriodTitle(30), QStringLiteral("30")),
                              QVDropDownMenuItem::dropDownItemWithTitle(wcPeriodTitle(60), QStringLiteral("60")),
                              QVDropDownMenuItem::dropDownItemWithTitle(wcPeriodTitle(120), QStringLiteral("120"))};
    const QList<QVDropDownMenuItem> forecasts{QVDropDownMenuItem::dropDownItemWithTitle(wcPeriodTitle(20), QStringLiteral("20")),
                                QVDropDownMenuItem::dropDownItemWithTitle(wcPeriodTitle(60), QStringLiteral("60"))};
    const auto make = [this](const QString& caption, const QList<QVDropDownMenuItem>& items) {
        auto* v = QVStrategyDropDrowMenuView::dropMenuViewWithStyle(0, items.first(), QString(), caption, m_menuBgView);
        v->setMenuItems(items);
        v->setDropBtnW(90);
        v->setNeedHighLight(false);
        // As wide as its caption needs beside the button (the caption starts 10 points in and
        // ends 12 before the button), at least the usual width.
        const int captionWidth = v->titleLabel() ? v->titleLabel()->sizeHint().width() : 0;
        // A caption 60 wide needs 10 + 60 + 12 + 90 = 172; with a right margin of 0 the usual 180
        // wins, while a caption of 100 gives 212.
        v->resize(std::max(kWcMenuWidth, 10 + captionWidth + 12 + 90 + int(std::ceil(v->dropBtnRightMargin()))),
                  kWcMenuHeight);
        v->updateSelectItem(items.first());
        v->setDelegate(this);
        return v;
    };
    m_rangeDropView = make(QVLocalizedString("分析范围"), ranges);
    m_periodDropView = make(QVLocalizedString("分析周期"), periods);
    m_forecastDropView = make(QVLocalizedString("预测周期"), forecasts);
    m_rangeDropView->move(12, 12);
    m_periodDropView->move(12, 12 + kWcMenuHeight + 10);
    // Placed by the period menu's actual width, which a long caption can push past 180.
    m_forecastDropView->move(12 + m_periodDropView->width() + 10, 12 + kWcMenuHeight + 10);
    // The first items, 30 and 20 days, hold until readPreference finds a stored choice.
    m_analyzePeriod = periods.first().itemID();
    m_forecastPeriod = forecasts.first().itemID();
}

void QVSimilarKLineWc::buildHeader()
{
    m_stockBgView = new QVBaseView(this);
    m_stockBgView->setObjectName(QStringLiteral("similarKLineSourceHeader"));
    // Presses on the header reach stockBgViewClick through this filter. The two text labels are
    // transparent to the mouse, so a click on the name or the code counts as one on the header.
    m_stockBgView->installEventFilter(this);
    m_stockNameLabel = wcLabel(m_stockBgView, QString(), 14);
    m_stockCodeLabel = wcLabel(m_stockBgView, QString(), 12);
    m_stockCodeLabel->setTextColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_edit")));
    for (QWidget* w : {static_cast<QWidget*>(m_stockNameLabel), static_cast<QWidget*>(m_stockCodeLabel)})
        w->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_maxIndView = new QVBaseView(m_stockBgView);
    m_maxIndView->setBackgroundColor(kWcMaxLegend);
    m_maxTitLabel = wcLabel(m_stockBgView, QVLocalizedString("最大涨幅"), 11);
    m_minIndView = new QVBaseView(m_stockBgView);
    m_minIndView->setBackgroundColor(kWcMinLegend);
    m_minTitLabel = wcLabel(m_stockBgView, QVLocalizedString("最小涨幅"), 11);

    m_topView = new QVBaseView(this);
    m_similarBgView = new QVBaseView(m_topView);
    QColor similar = kWcMinLegend;
    similar.setAlphaF(0.4);
    m_similarBgView->setBackgroundColor(similar);
    m_similarLabel = wcLabel(m_similarBgView, QVLocalizedString("相似区间"), 11);
    m_similarLabel->setAlignment(Qt::AlignCenter);
    m_forecastBgView = new QVBaseView(m_topView);
    m_forecastBgView->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_pop_bg")));
    m_forecastLabel = wcLabel(m_forecastBgView, QString(), 11);
    m_forecastLabel->setAlignment(Qt::AlignCenter);
    paintHeader();
}

void QVSimilarKLineWc::paintHeader()
{
    m_stockBgView->setBackgroundColor(qv::ThemeColor::named(m_stockBtnSelect ? QStringLiteral("kTheme_grid_selected")
                                                                            : QStringLiteral("kTheme_kmain_bg")));
}

// Runs at construction and in each clearData. deleteLater lets a handle finish a callback it may
// be in the middle of; until it is gone, its data replies fail the handle comparison in
// chartDataHandlerDidReceiveKLineData. The pending marks go too, since no answer would come to
// remove them and they would hold back new requests until the retry time.
void QVSimilarKLineWc::renewHandles()
{
    // A fresh handler drops the answers still to come for the one it replaces.
    if (m_sourceHandle)
        m_sourceHandle->deleteLater();
    if (m_rowHandle)
        m_rowHandle->deleteLater();
    m_sourceHandle = new ChartVIewDataRequestHandel(this);
    m_sourceHandle->setDelegate(this);
    m_rowHandle = new ChartVIewDataRequestHandel(this);
    m_rowHandle->setDelegate(this);
    m_sourceSentAt = -1;
    m_rowPending.clear();
}

QString QVSimilarKLineWc::hostUrl() const
{
    return m_host ? m_host() : QString();
}

// ---------------------------------------------------------------------------------------------
// Layout

void QVSimilarKLineWc::layoutWindow()
{
    const int w = width();
    const int h = height();
    m_titleBar->setGeometry(0, 0, w, kTitleBarHeight);
    m_titleLabel->setGeometry(0, 0, w, kTitleBarHeight);
    m_closeButton->setGeometry(4, 1, 20, 20);
    m_closeButton->raise();
    // y runs down the window as each band is placed; the scroll view takes what is left, or a
    // height of 0 when the window is too low.
    int y = kTitleBarHeight;
    m_menuBgView->setGeometry(0, y, w, kWcMenuAreaHeight);
    m_menuLineView->setGeometry(0, kWcMenuAreaHeight - 1, w, 1);
    y += kWcMenuAreaHeight;

    m_stockBgView->setGeometry(0, y, w, kWcHeaderHeight);
    m_stockNameLabel->adjustSize();
    m_stockNameLabel->move(12, (kWcHeaderHeight - m_stockNameLabel->height()) / 2);
    m_stockCodeLabel->adjustSize();
    m_stockCodeLabel->move(m_stockNameLabel->geometry().right() + 8, (kWcHeaderHeight - m_stockCodeLabel->height()) / 2);
    // The legend is built from the right edge leftwards: in a window 760 wide, a title 44 wide
    // starts at 701, its square at 687, and the other title ends 16 before that.
    int x = w - 15 - m_minTitLabel->width();
    m_minTitLabel->move(x, (kWcHeaderHeight - m_minTitLabel->height()) / 2);
    m_minIndView->setGeometry(x - 14, (kWcHeaderHeight - 10) / 2, 10, 10);
    x = m_minIndView->x() - 16 - m_maxTitLabel->width();
    m_maxTitLabel->move(x, (kWcHeaderHeight - m_maxTitLabel->height()) / 2);
    m_maxIndView->setGeometry(x - 14, (kWcHeaderHeight - 10) / 2, 10, 10);
    y += kWcHeaderHeight;

    m_topView->setGeometry(0, y, w, kWcStripHeight);
    y += kWcStripHeight;
    // The margins of 10 left and 15 right are those of layoutStrip, so the border between the
    // strip's two boxes stands above the one between candles and band.
    m_stockChartBgView->setGeometry(10, y, std::max(w - 25, 0), kWcChartHeight);
    m_stockChartView->setGeometry(m_stockChartBgView->rect());
    y += kWcChartHeight + 10;
    m_scrollView->setGeometry(0, y, w, std::max(h - y, 0));
    // The constructor lays the window out before it makes the grip, so the lookup can come back
    // empty.
    if (auto* grip = findChild<QSizeGrip*>(QStringLiteral("similarKLineSizeGrip")))
        grip->move(w - grip->width(), h - grip->height());
    layoutStrip();
}

void QVSimilarKLineWc::layoutStrip()
{
    // The similar box takes the analysis share of the strip, the forecast box the rest.
    const double a = m_analyzePeriod.toFloat();
    const double f = m_forecastPeriod.toFloat();
    // Single precision as in the chart's own configAnalyzeStrForecastStr, so that both arrive at
    // the same share.
    const double r = a + f > 0 ? double(float(a) / float(a + f)) : 0.0;
    const int inner = std::max(m_topView->width() - 10 - 15, 0);
    // In a window 760 wide the inner width is 735; 30 and 20 days give a share of 0.6 and a
    // similar box of 441. The forecast box gets the remaining 294 rather than a rounded share of
    // its own, so the two meet without a gap.
    const int similarW = int(inner * r);
    m_similarBgView->setGeometry(10, 0, similarW, kWcStripHeight);
    m_similarLabel->setGeometry(m_similarBgView->rect());
    m_forecastBgView->setGeometry(10 + similarW, 0, inner - similarW, kWcStripHeight);
    m_forecastLabel->setGeometry(m_forecastBgView->rect());
}

// Sizes the scrolled document from the row count and the viewport height, so it has to run after
// layoutWindow and again when the rows change. The income chart takes a fixed height at the top,
// the list everything below.
void QVSimilarKLineWc::layoutUI()
{
    const qsizetype n = m_modelMrr->size();
    const double viewHeight = m_scrollView->viewport()->height();
    const int content = int(std::ceil(QVSimilarKLineForecast::contentHeight(n, viewHeight)));
    const int w = std::max(width() - 15, 0);
    const int income = int(QVSimilarKLineForecast::kIncomeChartHeight);
    m_documentView->resize(w, content);
    m_incomeStaView->setGeometry(0, 0, w, income);
    m_listView->setGeometry(0, income, w, content - income);
}

void QVSimilarKLineWc::resizeEvent(QResizeEvent* event)
{
    QVDragWindow::resizeEvent(event);
    layoutWindow();
    // An event with an unchanged size stops here, once the fixed parts are placed; the document
    // and the bars are redone for a real change only.
    if (size() == m_currentSize)
        return;
    // Read before layoutUI resizes the document, which could already shift the offset.
    const int top = m_scrollView->contentOffset().y();
    layoutUI();
    // The content's top stays where it was; the horizontal offset goes back to 0.
    m_scrollView->setContentOffset(QPoint(0, top));
    m_currentSize = size();
    // The bars follow the new width: the copy sorted by gain at the answer, not a new ranking,
    // which could flag a second best or worst match among rows of equal gain.
    if (!m_incomeRows.isEmpty())
        m_incomeStaView->reloadViewWithDataArray(m_incomeRows);
}

// ---------------------------------------------------------------------------------------------
// Opening and refreshing

void QVSimilarKLineWc::setStockItem(const QVStockItem& stock)
{
    // Both comparisons need the previous security, so they come before m_stockItem is overwritten.
    // On the first call there is none and both are false.
    const bool sameMarket = m_stockItem && m_stockItem->marketType() == stock.marketType();
    const bool sameCode = m_stockItem && m_stockItem->securityCode() == stock.securityCode();
    m_stockItem = stock;
    m_stockNameLabel->setText(stock.name());
    m_stockCodeLabel->setText(stock.codeShowed());
    layoutWindow();
    // A new model object replaces the old one even for the same code; the entity and the dates are
    // what can be carried over.
    auto model = std::make_shared<QVSimilarKLineModel>();
    model->setStockCode(stock.securityCode());
    model->dataType = stock.dataType();
    if (sameCode && m_currentModel) {
        // The candles shown stay, with their dates.
        model->entity = m_currentModel->entity;
        model->startDate = m_currentModel->startDate;
        model->endDate = m_currentModel->endDate;
    }
    m_currentModel = model;
    if (!sameMarket)
        updateMaketTypeStr();
    // The same security with rows on show keeps them and sends nothing. Otherwise clearData has to
    // come before requestData: it raises the serial and renews the handles, so the other order
    // would discard the answers just asked for.
    if (sameCode && !m_modelMrr->isEmpty())
        return;
    clearData();
    requestData();
}

void QVSimilarKLineWc::refreshData()
{
    // With rows present only their missing candles are asked for; with none, the forecast itself
    // is asked again unless one is pending. The source is checked separately, because its own
    // request can fail or come back empty while the rows are fine.
    if (!m_modelMrr->isEmpty())
        requestKlineDatas();
    else if (!stillPending(m_forecastSentAt))
        requestListData();
    if (m_currentModel && !m_currentModel->entity && !stillPending(m_sourceSentAt))
        requestSourceStockKlineData();
}

void QVSimilarKLineWc::requestData()
{
    requestListData();
    requestSourceStockKlineData();
}

// Asked on a new security and on a menu choice, and by the 3-second refresh while the window
// shows no rows and no forecast is pending: at most one forecast in flight.
void QVSimilarKLineWc::requestListData()
{
    // A security without a code or data type has nothing to ask for.
    if (m_analyzePeriod.isEmpty() || m_forecastPeriod.isEmpty() || !QVStockItem::isEffective(m_stockItem ? &*m_stockItem : nullptr))
        return;
    // Lets drawBandWhenReady draw once more when the new answer and its candles are in.
    m_hasDrawForecast = false;
    const std::optional<QVDropDownMenuItem>& range = m_rangeDropView->selectItem();
    const QJsonObject form{
        {QStringLiteral("stockCode"), m_stockItem->securityCode()},
        {QStringLiteral("dataType"), m_stockItem->dataType()},
        {QStringLiteral("analysisCycle"), m_analyzePeriod},
        {QStringLiteral("analysisRange"),
         QVSimilarKLineForecast::analysisRange(range ? range->itemID() : QString(), m_stockItem->marketType())},
        {QStringLiteral("forecastCycle"), m_forecastPeriod},
    };
    // Each request takes a new number, and clearData raises it too. If request 4 is under way and
    // a clear makes the number 5, the next request is 6 and the answer to 4 is dropped on arrival.
    const quint64 serial = ++m_forecastSerial;
    // The time and the loading state are set before posting; a poster that answered at once would
    // otherwise have its reset overwritten.
    m_forecastSentAt = m_now();
    // Until the answer, an empty list and chart read as loading.
    setForecastLoading(true);
    // The answer can arrive after the window is gone; the guarded pointer is then null and the
    // window is left alone.
    QPointer<QVSimilarKLineWc> self(this);
    m_poster(
        hostUrl(), QVSimilarKLineForecast::kForecastPath, form,
        [self, serial](const QJsonValue& answer) {
            if (self)
                self->handleForecastAnswer(serial, answer);
        },
        [self, serial](const QString& error) {
            qCWarning(lcSimilarKLine).noquote() << QStringLiteral("请求失败：%1").arg(error);
            // The failure of an older request must not end the loading state of a newer one. The
            // time goes back to -1, the mark for no request under way.
            if (self && serial == self->m_forecastSerial) {
                self->m_forecastSentAt = -1;
                self->setForecastLoading(false);
            }
        });
}

void QVSimilarKLineWc::setForecastLoading(bool loading)
{
    if (m_listView)
        m_listView->setLoading(loading);
    if (m_incomeStaView)
        m_incomeStaView->setLoading(loading);
}

void QVSimilarKLineWc::handleForecastAnswer(quint64 serial, const QJsonValue& answer)
{
    if (serial != m_forecastSerial)
        return; // a request of before the last clear
    m_forecastSentAt = -1;
    setForecastLoading(false);
    QString error;
    const std::optional<qv::SimilarRows> rows =
        QVSimilarKLineForecast::rowsOfAnswer(answer, m_stockItem ? m_stockItem->securityCode() : QString(), &error);
    // An unusable answer leaves rows, charts and band as they are; only the loading state has
    // ended.
    if (!rows) {
        qCWarning(lcSimilarKLine).noquote() << "forecast answer dropped:" << error;
        return;
    }
    // Candle replies are matched to rows by stock code through this map. Map and list share the
    // row objects, so an entity set through the one is seen through the other.
    m_dataMap.clear();
    for (const auto& row : *rows)
        m_dataMap.insert(row->stockCode(), row);
    // The list holds the same array: it is refilled in place.
    *m_modelMrr = *rows;
    // Marking comes before the candle requests, as a row's reply is later turned into bars
    // according to its max or min flag.
    const auto extremes = QVSimilarKLineForecast::markExtremes(*m_modelMrr);
    m_maxModel = extremes.maxModel;
    m_minModel = extremes.minModel;
    m_incomeRows = extremes.sortedByGain;
    // The income view works out its bar frames at the reload, so its geometry has to be set first.
    layoutUI();
    m_incomeStaView->reloadViewWithDataArray(m_incomeRows);
    m_listView->setDataSourceWithArr(m_modelMrr);
    m_scrollView->scrollToTop();
    requestKlineDatas();
}

// Asks for as many bars as the analysis period has days, 30 for a period of 30, and gives no start
// time. Without a model, a code or a period nothing is sent and no pending time is set.
void QVSimilarKLineWc::requestSourceStockKlineData()
{
    if (!m_currentModel || m_currentModel->stockCode().isEmpty() || m_analyzePeriod.isEmpty())
        return;
    m_sourceSentAt = m_now();
    m_klineSender(m_sourceHandle, m_currentModel->stockCode(), m_analyzePeriod.toLongLong(), m_currentModel->dataType,
                  QString());
}

// After each forecast answer and on each 3-second refresh: the rows still without bars whose
// request is not pending (or has gone unanswered for kRequestRetryMs).
void QVSimilarKLineWc::requestKlineDatas()
{
    const qint64 now = m_now();
    // A row needs the analysis and the forecast days together: 30 and 20 ask for 50 bars.
    const qint64 limit = m_analyzePeriod.toLongLong() + m_forecastPeriod.toLongLong();
    int i = 0;
    for (const auto& row : *m_modelMrr) {
        if (!row || row->entity)
            continue;
        // The marks are keyed by row object. One younger than kRequestRetryMs stops a second
        // request; an older one counts as unanswered and is overwritten with the new time.
        const auto pending = m_rowPending.constFind(row.get());
        if (pending != m_rowPending.constEnd() && now - *pending < kRequestRetryMs)
            continue;
        // The mark is set when the row is queued, not when its request goes out, so a refresh in
        // between does not queue it twice.
        m_rowPending.insert(row.get(), now);
        // The top rows first, spread out at 0.1 s a row.
        QPointer<QVSimilarKLineWc> self(this);
        // i grows only for rows that are asked for, so skipped rows leave no gaps: the fourth one
        // asked for waits 0.3 s. The lambda holds the row by shared pointer, which keeps it alive
        // until the check against m_dataMap.
        QTimer::singleShot(kRowRequestStaggerMs * i++, this, [self, row, limit] {
            // A row of an answer replaced since is not asked for.
            if (self && self->m_dataMap.value(row->stockCode()) == row)
                self->requestKLineDataWithModel(row, limit);
        });
    }
    // Perhaps no row was left to ask for, and then no row reply would come to trigger the band.
    drawBandWhenReady();
}

void QVSimilarKLineWc::requestKLineDataWithModel(const std::shared_ptr<QVSimilarKLineModel>& model, qint64 limit)
{
    m_klineSender(m_rowHandle, model->stockCode(), limit, model->dataType, model->forecastEndDate);
}

// Called wherever a piece may have arrived, since source and row replies have no fixed order.
// m_hasDrawForecast makes it act once per forecast, so later row replies do not lay out the chart
// again.
void QVSimilarKLineWc::drawBandWhenReady()
{
    if (m_hasDrawForecast ||
        !QVSimilarKLineForecast::bandReady(m_currentModel.get(), m_maxModel.get(), m_minModel.get(),
                                           m_modelMrr->size()))
        return;
    m_hasDrawForecast = true;
    m_stockChartView->setDataMaxModelMinModel(m_maxModel, m_minModel);
}

void QVSimilarKLineWc::chartDataHandlerDidReceiveKLineData(ChartVIewDataRequestHandel* handle,
                                                           const HqHistoryQueryKlineResponse& reply,
                                                           const QString& stockCode, bool)
{
    const int analyze = m_analyzePeriod.toInt();
    // The second test keeps a null handle from matching a null member.
    if (handle == m_sourceHandle && m_sourceHandle) {
        // Cleared even for a reply that is then dropped, so a later refresh can ask again if the
        // source still has no candles. An empty reply has to stop at the next test, because the
        // dates are read from the first and the last record.
        m_sourceSentAt = -1;
        if (!m_currentModel || stockCode != m_currentModel->stockCode() || reply.data_size() == 0)
            return;
        auto entity = QVSimilarKLineForecast::entityOfReply(reply, false, analyze, analyze);
        m_currentModel->startDate = entity->records.first()->date;
        m_currentModel->endDate = entity->records.last()->date;
        m_currentModel->entity = entity;
        // Dates and entity are filled in first, as setDataModel reads them at once for the border
        // titles and the candles.
        m_stockChartView->setDataModel(m_currentModel);
        // A band already drawn is laid again over the new candles.
        if (m_hasDrawForecast)
            m_stockChartView->setDataMaxModelMinModel(m_maxModel, m_minModel);
        // Acts only if the band has not been drawn yet; after the repeat above the flag is set and
        // it returns at once.
        drawBandWhenReady();
        return;
    }
    // Replies from a handle that renewHandles has replaced match neither member and end here.
    if (handle != m_rowHandle || !m_rowHandle)
        return;
    if (const auto row = m_dataMap.value(stockCode)) {
        // The mark goes even when the reply has no bars: the row then stays without an entity and
        // a later refresh asks for it again.
        m_rowPending.remove(row.get());
        if (reply.data_size() > 0) {
            row->entity = QVSimilarKLineForecast::entityOfReply(reply, row->isMaxIncreace || row->isMinIncreace,
                                                                analyze);
            // Just the row concerned is reloaded, at its place in the shared array.
            const qsizetype at = m_modelMrr->indexOf(row);
            if (at >= 0)
                m_listView->reloadDataWithRow(int(at));
        }
    }
    drawBandWhenReady();
}

// Clearing the mark is all that happens here; a failure whose code is not in the map changes
// nothing.
void QVSimilarKLineWc::chartDataHandlerDidFail(ChartVIewDataRequestHandel* handle, const ChartDataRequestFailure& failure)
{
    // The next refresh asks again.
    if (handle == m_sourceHandle)
        m_sourceSentAt = -1;
    else if (const auto row = m_dataMap.value(failure.stockCode))
        m_rowPending.remove(row.get());
}

// ---------------------------------------------------------------------------------------------
// Menus, clearing and preferences

void QVSimilarKLineWc::dropMenuViewItemClickWithDropMenuViewSelectItem(QVStrategyDropDrowMenuView* view,
                                                                       const QVDropDownMenuItem& item)
{
    // A new period also changes the width shares and the views' texts, so it goes through
    // handleDropViewClickEvent; a new range affects the request alone. requestListData reads the
    // range from the menu's own selection, not from item, so no member is set for it.
    if (view == m_periodDropView) {
        m_analyzePeriod = item.itemID();
        handleDropViewClickEvent();
    } else if (view == m_forecastDropView) {
        m_forecastPeriod = item.itemID();
        handleDropViewClickEvent();
    } else if (view == m_rangeDropView) {
        clearData();
        requestData();
    }
    savePreference();
}

// The new periods reach the chart, the list and the income view before the clear, so the emptied
// views already stand in the new proportions. requestData then reads the same two members.
void QVSimilarKLineWc::handleDropViewClickEvent()
{
    updateUI();
    m_listView->configAnalyzeStrForecastStr(m_analyzePeriod, m_forecastPeriod);
    m_incomeStaView->setForecastPeriod(m_forecastPeriod);
    clearData();
    requestData();
}

// Takes back what came from earlier answers and cuts off those under way: the raised serial shuts
// out forecasts, the renewed handles shut out candles. Nothing is asked for here, so callers
// follow with requestData.
void QVSimilarKLineWc::clearData()
{
    m_dataMap.clear();
    // Emptied in place because the list holds the same array. m_incomeRows goes as well, or the
    // next resize would bring the old bars back.
    m_modelMrr->clear();
    m_incomeRows.clear();
    ++m_forecastSerial; // answers still to come belong to what is cleared
    m_forecastSentAt = -1;
    setForecastLoading(false);
    renewHandles();
    if (m_currentModel)
        m_currentModel->entity.reset();
    // The stock chart still shares these two models until it is handed null below, so the bars and
    // the gain text are taken from the objects themselves.
    for (const auto& m : {m_maxModel, m_minModel}) {
        if (!m)
            continue;
        m->entity.reset();
        m->forecastPercentageGain = QStringLiteral("--");
    }
    m_maxModel.reset();
    m_minModel.reset();
    m_hasDrawForecast = false;
    // The source goes in without candles first; handing over two null matches then runs the
    // layout, which finds no bars and empties both paths.
    m_stockChartView->setDataModel(m_currentModel);
    m_stockChartView->setDataMaxModelMinModel(nullptr, nullptr);
    m_incomeStaView->reloadViewWithDataArray({});
    m_listView->setDataSourceWithArr(m_modelMrr);
    m_listView->cancelSelectRow();
    layoutUI();
    m_stockBtnSelect = false;
    paintHeader();
}

void QVSimilarKLineWc::updateUI()
{
    if (m_analyzePeriod.isEmpty() || m_forecastPeriod.isEmpty())
        return;
    // The chart only stores the periods, so reloadData is needed to apply the new share.
    m_stockChartView->configAnalyzeStrForecastStr(m_analyzePeriod, m_forecastPeriod);
    m_stockChartView->reloadData();
    m_forecastLabel->setText(wcPeriodTitle(int(m_forecastPeriod.toFloat())));
    layoutStrip();
}

void QVSimilarKLineWc::updateMaketTypeStr()
{
    const QString name = m_stockItem ? QVSimilarKLineForecast::marketName(m_stockItem->marketType()) : QString();
    // This is a copy, so the new title takes effect only through updateMenuItems. The name also
    // sits in the menu's origin item and in its current selection, which are renewed separately.
    QList<QVDropDownMenuItem> items = m_rangeDropView->menuItems();
    for (QVDropDownMenuItem& i : items)
        if (i.itemID() == QVSimilarKLineForecast::kItemMarket)
            i.setTitle(name);
    // Copied before the menu's items are replaced, so the test below rests on what was selected
    // until now.
    const std::optional<QVDropDownMenuItem> selected = m_rangeDropView->selectItem();
    if (auto origin = m_rangeDropView->orginSelectItem(); origin && origin->itemID() == QVSimilarKLineForecast::kItemMarket) {
        origin->setTitle(name);
        m_rangeDropView->setOrginSelectItem(origin);
    }
    m_rangeDropView->updateMenuItems(items);
    // The market item, or no selection, is selected again to show the new name; a choice of the
    // industry range stays untouched.
    if (!selected || selected->itemID() == QVSimilarKLineForecast::kItemMarket) {
        for (const QVDropDownMenuItem& i : items)
            if (i.itemID() == QVSimilarKLineForecast::kItemMarket)
                m_rangeDropView->updateSelectItem(i);
    }
}

void QVSimilarKLineWc::savePreference()
{
    const auto idOf = [](const QVStrategyDropDrowMenuView* v) {
        const std::optional<QVDropDownMenuItem>& i = v->selectItem();
        return i && !i->itemID().isEmpty() ? i->itemID() : QStringLiteral("");
    };
    // The three choices are written as one map under one key, whichever menu changed.
    const QVariantMap choice{{kPreferenceRangeKey, idOf(m_rangeDropView)},
                             {kPreferenceAnalyzeKey, idOf(m_periodDropView)},
                             {kPreferenceForeKey, idOf(m_forecastDropView)}};
    QVPreferenceManager::setPreferenceValue(choice, kPreferenceKey);
}

void QVSimilarKLineWc::readPreference()
{
    const QVariantMap stored = QVPreferenceManager::getPreferenceValueByKey(kPreferenceKey).toMap();
    // Returns the ID only when the menu offers it. A stored 90 for the analysis period matches
    // none of 30, 60 and 120, so the default stays.
    const auto select = [&](QVStrategyDropDrowMenuView* v, const QString& key) -> QString {
        const QString id = stored.value(key).toString();
        if (id.isEmpty())
            return {};
        for (const QVDropDownMenuItem& i : v->menuItems())
            if (i.itemID() == id) {
                v->updateSelectItem(i);
                return id;
            }
        return {};
    };
    // The result is not needed here, as requestListData reads the range from the menu.
    select(m_rangeDropView, kPreferenceRangeKey);
    if (const QString a = select(m_periodDropView, kPreferenceAnalyzeKey); !a.isEmpty())
        m_analyzePeriod = a;
    if (const QString f = select(m_forecastDropView, kPreferenceForeKey); !f.isEmpty())
        m_forecastPeriod = f;
}

// ---------------------------------------------------------------------------------------------
// Selection

bool QVSimilarKLineWc::eventFilter(QObject* watched, QEvent* event)
{
    // The press is acted on but not swallowed; the base class still decides what becomes of the
    // event.
    if (watched == m_stockBgView && event->type() == QEvent::MouseButtonPress) {
        auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() == Qt::LeftButton && m_stockBgView->rect().contains(me->position().toPoint()))
            stockBgViewClick();
    }
    return QVDragWindow::eventFilter(watched, event);
}

void QVSimilarKLineWc::stockBgViewClick()
{
    // A click on a header already selected does nothing, and neither does one before a security is
    // set.
    if (m_stockBtnSelect || !m_stockItem)
        return;
    if (m_openStockHook)
        m_openStockHook(*m_stockItem);
    else
        CommonToolsUI::swithToModule(1, QVariant::fromValue(*m_stockItem));
    // The header and a list row exclude each other: selecting the header drops the row, and
    // listViewSelectDidChangedWithRow does the reverse.
    m_stockBtnSelect = true;
    paintHeader();
    m_listView->cancelSelectRow();
}

void QVSimilarKLineWc::listViewSelectDidChangedWithRow(QVSimilarListView*, int)
{
    if (!m_stockBtnSelect)
        return;
    m_stockBtnSelect = false;
    paintHeader();
}
