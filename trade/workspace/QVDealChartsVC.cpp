#include "trade/workspace/QVDealChartsVC.h"

#include "models/chart/KLineCommon.h"
#include "chart/module/KLineTimeChartFactory.h"
#include "core/base/QVLocalized.h"
#include "data/center/QVDataCenter.h"
#include "data/security/QVStockModel.h"
#include "data/security/SecurityDisplayName.h"
#include "models/quote/StockBaseInfoCatalogue.h"
#include "models/trade/workspace/QVTradeWorkspaceRules.h"
#include "ui/common/ThemeLookup.h"
#include "ui/controls/QVSkinImage.h"
#include "ui/controls/TextFiledCursorSet.h"
#include "ui/search/SearchView.h"
#include "ui/controls/QVThemeColor.h"

#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

namespace {

constexpr int kSearchWidth = 110;
// What a widened code box leaves the name at the least.
constexpr int kNameLeastRoom = 80;
constexpr int kSwitchWidth = 70;

QColor dealChartColor(const char* name)
{
    return qv::themeColor(QString::fromLatin1(name));
}

} // namespace

QVDealChartsVC* QVDealChartsVC::initWithChartMarketType(qint64 marketType, bool needBaseInfo, QWidget* parent)
{
    return new QVDealChartsVC(marketType, needBaseInfo, parent);
}

QVDealChartsVC::QVDealChartsVC(qint64 marketType, bool needBaseInfo, QWidget* parent)
    : QWidget(parent), m_marketType(marketType), m_needBaseInfo(needBaseInfo)
{
    setObjectName(QStringLiteral("QVDealChartsVC"));
    m_topView = new QWidget(this);
    m_topView->setObjectName(QStringLiteral("topView"));
    m_topView->installEventFilter(this);
    m_codeName = new QLabel(m_topView);
    m_codeName->setObjectName(QStringLiteral("codeName"));
    m_codeName->setAlignment(Qt::AlignCenter);
    m_switchBtn = new QPushButton(QVLocalizedString("分时"), m_topView);
    m_switchBtn->setObjectName(QStringLiteral("switchBtn"));
    m_switchBtn->setFlat(true);
    m_switchBtn->setFocusPolicy(Qt::NoFocus);
    // The fold-down mark stands right of the period's title.
    m_switchBtn->setLayoutDirection(Qt::RightToLeft);
    connect(m_switchBtn, &QPushButton::clicked, this, [this] {
        QMenu* menu = periodMenu();
        // Opened under the button, 35 to its left, as the menus of the chart bars.
        menu->popup(m_switchBtn->mapToGlobal(QPoint(-35, m_switchBtn->height() + 5)));
    });
    m_baseInfoView = new QWidget(this);
    m_baseInfoView->setObjectName(QStringLiteral("baseInfoView"));
    m_baseInfoView->installEventFilter(this);

    // The default security of the market, named as the security master names it.
    if (const auto def = qv::tradews::defaultChartSecurity(int(marketType))) {
        QString name = def->code;
        if (const auto model = QVDataCenter::shareInstance().getStockWithStockCode(def->code, def->dataType))
            if (!model->name().isEmpty())
                name = model->name();
        m_stock = QVStockItem::itemWithCode(def->code, name, def->dataType);
    }

    // As the trade chart module's box: securities only, its results 280 points wider than it.
    m_search = QVStockSearchVc::searchVcWithShowTypeColumn(true, 0, m_topView);
    m_search->setSupportTechIdx(false);
    m_search->setResultViewOffset(QRectF(0, 0, 280, 0));
    m_search->setPlaceHolder(QVLocalizedString("输入股票代码/名称/拼音"));
    m_search->setDelegate(this);
    m_search->setFollowTheme(true);
    m_search->setMarketType(-1);
    // The box follows the code it shows once it shows it (not while a code is being typed).
    if (SearchView* view = m_search->searchView())
        if (TextFiledCursorSet* field = view->searchFiled())
            connect(field, &QLineEdit::textChanged, this, [this, field] {
                if (!field->hasFocus())
                    layoutParts();
            });
    searchResultReload(m_stock);
    switchDealChartView(0);
    if (m_needBaseInfo) {
        m_baseInfo = QVStockBaseInfo::stockBaseInfoView();
        m_baseInfo->setParent(m_baseInfoView);
        m_baseInfo->setDelegate(this);
        m_baseInfo->setConfigType(1);
        m_baseInfo->setRowHeight(qv::tradews::kHeaderRowHeight);
        m_baseInfo->installEventFilter(this);
        m_baseInfo->show();
        // Starts folded: the flag flips to folded here.
        m_packUp = false;
        setBaseInfoViewHeight();
    } else {
        m_baseInfoHeight = 0;
    }
    applySkin();
    qv::followTheme(this, [this] { applySkin(); });
    layoutParts();
}

QVDealChartsVC::~QVDealChartsVC() = default;

void QVDealChartsVC::applySkin()
{
    const QPixmap fold = qv::skinImage(QStringLiteral("QVStock_fold_down"));
    m_switchBtn->setIcon(fold.isNull() ? QIcon() : QIcon(fold));
    m_switchBtn->setIconSize(QSize(10, 10));
    QPalette pal = m_codeName->palette();
    pal.setColor(QPalette::WindowText, dealChartColor("kTheme_t_main"));
    pal.setColor(QPalette::ButtonText, dealChartColor("kTheme_t_main"));
    pal.setColor(QPalette::Window, dealChartColor("kTheme_f_main"));
    m_codeName->setPalette(pal);
    m_codeName->setAutoFillBackground(true);
    m_switchBtn->setPalette(pal);
    update();
}

qsizetype QVDealChartsVC::headerFieldCount(const QVStockItem& stock)
{
    const auto fields = qv::StockBaseInfoCatalogue::propertiesWithDataType(stock, 1);
    return fields ? fields->size() : 0;
}

qsizetype QVDealChartsVC::fieldsOf(const QVStockItem& stock) const
{
    return fieldCount ? fieldCount(stock) : headerFieldCount(stock);
}

void QVDealChartsVC::applyHeaderHeight(int height)
{
    m_baseInfoHeight = height;
    layoutParts();
}

void QVDealChartsVC::setBaseInfoViewHeight()
{
    if (!m_needBaseInfo)
        return;
    m_packUp = !m_packUp;
    applyHeaderHeight(m_packUp ? qv::tradews::kFoldedHeaderHeight : qv::tradews::unfoldedHeaderHeight(fieldsOf(m_stock)));
    if (m_baseInfo && !m_stock.securityCode().isEmpty())
        m_baseInfo->refreshWithStock(m_stock, false);
    if (chartsDidClickWithPackUp)
        chartsDidClickWithPackUp(m_packUp, m_baseInfoHeight);
}

void QVDealChartsVC::setStockItem(const QVStockItem& stock)
{
    if (stock.securityCode().isEmpty() || stock.securityCode() == m_stock.securityCode())
        return;
    m_stock = stock;
    if (m_chart) {
        m_chart->resetStockWithItem(stock);
        m_chart->reloadData();
    }
    if (searchStockItemWithCharts)
        searchStockItemWithCharts(this, stock);
    if (m_needBaseInfo && m_baseInfo) {
        m_baseInfo->refreshWithStock(stock, false);
        if (!m_packUp) {
            const int h = qv::tradews::unfoldedHeaderHeight(fieldsOf(stock), true);
            if (h != m_baseInfoHeight) {
                applyHeaderHeight(h);
                if (chartsDidClickWithPackUp)
                    chartsDidClickWithPackUp(false, h);
            }
        }
    }
    searchResultReload(stock);
}

void QVDealChartsVC::searchResultReload(const QVStockItem& stock)
{
    if (stock.securityCode().isEmpty())
        return;
    auto entry = std::make_shared<QVStockModel>();
    entry->initWithCode(stock.securityCode(), stock.name(), stock.dataType());
    m_search->setCurrentItem(entry);
    // Named in the interface language, as the ticket above names it.
    m_codeName->setText(qv::securityDisplayName(stock.securityCode(), stock.exchangeType(), stock.name()));
    layoutParts();
    setStockItem(stock);
}

void QVDealChartsVC::refreshChartsData(bool timeRefresh)
{
    if (!timeRefresh) {
        // A manual refresh asks the header's base data again and flags the chart for a full
        // reload on the next tick in trading time (reloading it here as well asked the day's
        // minutes once more on every tab selection).
        if (m_baseInfo)
            m_baseInfo->refreshBMP();
        m_fullReloadPending = true;
        return;
    }
    if (m_stock.securityCode().isEmpty())
        return;
    const bool greyPreIpo = m_stock.marketType() == 0 && KLineCommon::isGreyMarketStock(m_stock.securityCode());
    if (!KLineCommon::isTradingTime(m_stock, 301, greyPreIpo) || !KLineCommon::supportAutoRefresh(m_stock))
        return;
    if (m_baseInfo)
        m_baseInfo->refreshWithStock(m_stock, timeRefresh);
    // The chart asks its own increments on the minute; the tick reloads it only when a manual
    // refresh asked for it (reloading on every tick went over the minute chart's budget).
    if (m_chart && m_fullReloadPending) {
        m_chart->resetStockWithItem(m_stock);
        m_chart->forceReloadData();
    }
    m_fullReloadPending = false;
}

void QVDealChartsVC::switchDealChartView(int chartType)
{
    const QList<qv::tradews::Period>& periods = qv::tradews::periods();
    if (chartType < 0 || chartType >= periods.size())
        return;
    if (m_chart) {
        m_chart->hide();
        m_chart->deleteLater();
    }
    m_chartType = chartType;
    const qv::tradews::Period& period = periods.at(chartType);
    m_chart = KLineTimeChartFactory::chartWithType(chartType, m_stock, true, period.marketK, this);
    m_chart->setSupportTradeTag(period.tradeTags);
    if (chartType > 1)
        m_chart->setLeftMargin(0);
    m_chart->resetStockWithItem(m_stock);
    m_chart->reloadData();
    m_chart->show();
    layoutParts();
}

QMenu* QVDealChartsVC::periodMenu()
{
    if (!m_typeMenu)
        m_typeMenu = new QMenu(this);
    m_typeMenu->clear();
    const QList<qv::tradews::Period>& periods = qv::tradews::periods();
    for (int i = 0; i < periods.size(); ++i) {
        QAction* item = m_typeMenu->addAction(QVLocalizedString(periods.at(i).title));
        item->setCheckable(true);
        item->setChecked(i == m_period);
        connect(item, &QAction::triggered, this, [this, i] { chartsTypeAction(i); });
    }
    return m_typeMenu;
}

void QVDealChartsVC::chartsTypeAction(int tag)
{
    const QList<qv::tradews::Period>& periods = qv::tradews::periods();
    if (tag < 0 || tag >= periods.size())
        return;
    m_switchBtn->setText(QVLocalizedString(periods.at(tag).title));
    m_period = tag;
    switchDealChartView(tag);
}

void QVDealChartsVC::stockBaseInfoDidMouseClick(QVStockBaseInfo*, QMouseEvent* event)
{
    // The header does not take the press: it goes on up to the container, which must not fold
    // the header back for the same press.
    (void)event;
    m_headerPressed = true;
    QTimer::singleShot(0, this, [this] { m_headerPressed = false; });
    setBaseInfoViewHeight();
    if (!m_stock.securityCode().isEmpty())
        searchResultReload(m_stock);
}

void QVDealChartsVC::stockItemChangedWithSearchItem(const std::shared_ptr<QVStockModel>& entry)
{
    if (!entry)
        return;
    const QVStockItem stock = QVStockItem::itemWithItem(*entry);
    searchResultReload(stock);
    if (searchStockItemWithCharts)
        searchStockItemWithCharts(this, stock);
    // Ready for the next code typed over it.
    m_search->selectCurrentText();
}

bool QVDealChartsVC::txtFieldDidBecomeFirstResponder(TextFiledCursorSet*)
{
    m_search->selectCurrentText();
    return false;
}

bool QVDealChartsVC::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == m_baseInfoView) {
            if (!m_headerPressed)
                setBaseInfoViewHeight();
            m_headerPressed = false;
        } else if (watched == m_topView && !m_stock.securityCode().isEmpty()) {
            searchResultReload(m_stock);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void QVDealChartsVC::layoutParts()
{
    m_topView->setGeometry(0, 0, width(), kTopHeight);
    // A code longer than the box (a US option's "AAPL270115C185000") widens it to read whole, as
    // far as the header leaves the name beside it some room.
    int searchWidth = kSearchWidth;
    if (SearchView* view = m_search->searchView())
        if (const TextFiledCursorSet* field = view->searchFiled(); field && !field->text().isEmpty() && !field->hasFocus()) {
            const int chrome = m_search->width() > 0 ? m_search->width() - field->width() : 2;
            const int need = field->fontMetrics().horizontalAdvance(field->text()) + 12 + chrome;
            const int most = width() - kSwitchWidth - 28 - kNameLeastRoom;
            searchWidth = std::max(kSearchWidth, std::min(need, most));
        }
    m_search->setGeometry(6, 4, searchWidth, kTopHeight - 8);
    m_switchBtn->setGeometry(width() - kSwitchWidth - 6, 0, kSwitchWidth, kTopHeight);
    // The name on its own background, as wide as the name within the room before the button.
    const int room = std::max(0, width() - searchWidth - kSwitchWidth - 28);
    const int nameWidth = m_codeName->text().isEmpty() ? 0 : m_codeName->fontMetrics().horizontalAdvance(m_codeName->text()) + 8;
    m_codeName->setGeometry(searchWidth + 14, 4, std::min(room, nameWidth), kTopHeight - 8);
    m_baseInfoView->setGeometry(0, kTopHeight, width(), m_baseInfoHeight);
    if (m_baseInfo)
        m_baseInfo->setGeometry(0, 0, width(), std::max(0, m_baseInfoHeight - 1));
    if (m_chart)
        m_chart->setGeometry(0, kTopHeight + m_baseInfoHeight, width(),
                             std::max(0, height() - kTopHeight - m_baseInfoHeight));
}

void QVDealChartsVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutParts();
}

void QVDealChartsVC::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), dealChartColor("kTheme_kmain_bg"));
    p.fillRect(QRect(0, 0, width(), kTopHeight), dealChartColor("kTheme_kmain_bg2"));
}
