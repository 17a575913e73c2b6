/*
 * Shows the feed's rows as a stack of fixed-height cells, without child widgets. Nothing is pushed
 * into the cells: a change in the feed or the listing flag schedules a repaint, and painting then
 * builds a fresh cell for each row it draws from the feed's current data. Showing and hiding the
 * widget switches the feed's observing on and off.
 */
#include "quote/ticks/QVSimpleDealsStatisticsVC.h"

#include "models/chart/KLineCommon.h"
#include "core/common/TextNumber.h"
#include "data/theme/QVSkinThemeManager.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

QColor simpleStatsColor(const char* name)
{
    return QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(name));
}

} // namespace

QVSimpleDealsStatisticsVC* QVSimpleDealsStatisticsVC::simpleDealsStatics(QWidget* parent)
{
    return new QVSimpleDealsStatisticsVC(parent);
}

QVSimpleDealsStatisticsVC::QVSimpleDealsStatisticsVC(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVSimpleDealsStatisticsVC"));
    // update() only schedules a paint, so several changes before the next pass of the event loop
    // end in one repaint.
    m_feed.changed = [this] { update(); };
}

QVSimpleDealsStatisticsVC::~QVSimpleDealsStatisticsVC() = default;

void QVSimpleDealsStatisticsVC::reqTradeStatics(const QVStockItem& item, int showDataRow)
{
    m_feed.reqTradeStatics(item, showDataRow);
}

void QVSimpleDealsStatisticsVC::setIsTodayListingHKWarrant(bool on)
{
    if (on == m_isTodayListingHKWarrant)
        return;
    m_isTodayListingHKWarrant = on;
    update();
}

QVSimpleDealsStaticsCell::Palette QVSimpleDealsStatisticsVC::palette() const
{
    // The order must follow the struct's fields: text, rise, fall, neutral, share text. All are
    // QColor, so a swapped pair would still compile.
    return {simpleStatsColor("kTheme_t_main"), simpleStatsColor("kTheme_main_rise"),
            simpleStatsColor("kTheme_main_fall"), simpleStatsColor("kTheme_main_stop"),
            simpleStatsColor("kTheme_t_data")};
}

QRect QVSimpleDealsStatisticsVC::rowRect(int row, int width)
{
    return QRect(0, row * QVSimpleDealsStaticsCell::kRowHeight, width, QVSimpleDealsStaticsCell::kRowHeight);
}

std::optional<QVSimpleDealsStaticsCell> QVSimpleDealsStatisticsVC::cellForRow(int row) const
{
    const QList<HqTradeStaticsVO>& rows = m_feed.rows();
    // The stock is needed as well as the row, because its market, type and code decide the price
    // format below.
    if (row < 0 || row >= rows.size() || !m_feed.item())
        return std::nullopt;
    const QVStockItem& item = *m_feed.item();
    QVSimpleDealsStaticsCell cell;
    cell.setPalette(palette());
    cell.setIsTodayListingHKWarrant(m_isTodayListingHKWarrant);
    // The width comes from the rectangle paint() will fill, so bar and area agree at any widget
    // width. It has to be set before the cell is configured.
    cell.setRateBgWidth(QVSimpleDealsStaticsCell::rateBgRect(rowRect(row, width())).width());
    // Both prices at the shown precision, so that they compare as the user reads them.
    qint64 decimals = 2;
    // A copy, since its price is replaced by the formatted text while the feed's record has to
    // stay as received.
    HqTradeStaticsVO shown = rows[row];
    const QString price = KLineCommon::floatPriceToString(qv::textDoubleValue(QString::fromStdString(shown.price())),
                                                          item.marketType(), item.stockType(), item.securityCode(),
                                                          &decimals);
    const double preClose = double(float(qv::textDoubleValue(m_feed.preClosePrice())));
    // With 2 decimals a previous close of 10.504 becomes "10.50", so a price shown as 10.50 counts
    // as unchanged and gets the plain colour instead of a fall.
    cell.setPreClosePrice(QString::number(preClose, 'f', int(decimals)));
    shown.set_price(price.toStdString());
    cell.configCellWithModel(shown, m_feed.maxRate(), false);
    return cell;
}

void QVSimpleDealsStatisticsVC::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), simpleStatsColor("kTheme_kmain_bg"));
    // Whole rows only: a height of 110 gives 5 rows of 20, and the last 10 pixels stay background.
    const int fit = height() / QVSimpleDealsStaticsCell::kRowHeight;
    for (int r = 0; r < fit; ++r) {
        const std::optional<QVSimpleDealsStaticsCell> cell = cellForRow(r);
        if (!cell)
            break;
        cell->paint(p, rowRect(r, width()));
    }
}

void QVSimpleDealsStatisticsVC::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The callback runs before the base handler, so it must not delete this widget directly.
    if (event->button() == Qt::LeftButton && m_doubleClickCallback)
        m_doubleClickCallback();
    QWidget::mouseDoubleClickEvent(event);
}

void QVSimpleDealsStatisticsVC::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_feed.setObserving(true);
}

void QVSimpleDealsStatisticsVC::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_feed.setObserving(false);
}
