/*
 * Fills a level row from a FiveLevModel and colours it for flashes, hover and clicks. Flash and
 * hover share the field backgrounds, and m_isMoving decides between them: while the pointer is on
 * the cell, the flash setters leave the colours alone, and mouseExited() puts the rest colours
 * back. The style flag picks the column that reacts on its own, the price in the normal style and
 * the order count in the simple one.
 */
#include "quote/FiveLevCellView.h"

#include "models/chart/KLineCommon.h"
#include "data/security/QVStockItem.h"
#include "quote/FiveLevCellShared.h"
#include "models/quote/FiveLevModel.h"
#include "models/quote/FiveLevRules.h"

#include <QLoggingCategory>
#include <QMouseEvent>

Q_LOGGING_CATEGORY(lcFiveLevCell, "qv.quote.book.cell")

namespace {

constexpr int kFlashMs = 1000;
const QString kPlaceholder = QStringLiteral("--");
const QString kNoOrders = QStringLiteral("()");

} // namespace

FiveLevCellView::FiveLevCellView(const QString& identifier, QWidget* parent)
    : FiveLevCellBase(parent), m_cellIdentifier(identifier)
{
}

FiveLevCellView::~FiveLevCellView() = default;

void FiveLevCellView::setTimerFactory(std::function<std::unique_ptr<qv::RestartableTimer>()> factory)
{
    qv::fivelev::timerFactory<FiveLevCellView>() = std::move(factory);
}

// The count field takes the quantity and the volume field the order count in brackets, such as
// "(12)". Without a record the cell keeps what it showed.
void FiveLevCellView::refreshData(const FiveLevModel* record, const QVStockItem& stock, bool)
{
    if (!record)
        return;
    const qint64 market = stock.marketType();
    const bool hasPrice = !record->price.isEmpty();
    // An empty price hides the whole row. The old level and price texts stay in their hidden
    // fields, so code that tests the price must look at `hidden` too.
    for (Field* f : {&tagField(), &priceField(), &countField(), &volumeField()})
        f->hidden = !hasPrice;
    if (hasPrice) {
        tagField().text = record->priceLevel;
        priceField().text = KLineCommon::floatPriceToString(qv::FiveLevRules::priceValue(record->price), market,
                                                            stock.stockType(), stock.securityCode());
    }
    const QString quantity = qv::FiveLevRules::quantityText(record->aggregateQuantity);
    countField().text = quantity;
    if (market == 1 || market == 2 || market == 3) {
        // Those markets publish no order counts: the field keeps its "no counts" mark for the
        // hover rules but draws nothing, so no empty "()" stands beside the quantity.
        volumeField().text = kNoOrders;
        // Must come after the loop above, which shows this field again whenever there is a price.
        volumeField().hidden = true;
    } else
        volumeField().text = QStringLiteral("(%1)").arg(record->numberOfOrders);
    if (record->isOneLev) {
        // Nothing here widens the tag again; a cell that leaves the one-level view needs its tag
        // width set by its owner.
        setTagWidth(0);
        tagField().hidden = true;
    }
    requestPaint();
}

QColor FiveLevCellView::colorOfMark(int mark) const
{
    if (mark == -1)
        return m_asBgColor;
    if (mark == 1)
        return m_desBgColor;
    // Marks other than -1 and 1 give the rest colour.
    return m_defBgColor;
}

void FiveLevCellView::setQuantityUpDown(int mark)
{
    // The mark is stored even under the pointer, where its colour is not painted.
    m_quantityMark = mark;
    if (m_isMoving)
        return;
    countField().background = colorOfMark(mark);
    requestPaint();
}

void FiveLevCellView::setNumberUpDown(int mark)
{
    m_numberMark = mark;
    if (m_isMoving)
        return;
    volumeField().background = colorOfMark(mark);
    requestPaint();
}

void FiveLevCellView::setQuantityBgColor(const QColor& color)
{
    if (m_isMoving)
        return;
    countField().background = color;
    requestPaint();
}

void FiveLevCellView::setNumberBgColor(const QColor& color)
{
    if (m_isMoving)
        return;
    volumeField().background = color;
    requestPaint();
}

void FiveLevCellView::changeBgLater()
{
    qv::fivelev::startFlash(m_timer, qv::fivelev::timerFactory<FiveLevCellView>(), [this] { changeQVTableCellBgColor(); },
                            kFlashMs);
}

void FiveLevCellView::changeQVTableCellBgColor()
{
    // Without a valid rest colour there is nothing to return to, and marks and colours stay as
    // they are.
    if (!m_defBgColor.isValid())
        return;
    setQuantityUpDown(0);
    setNumberUpDown(0);
}

void FiveLevCellView::changeMouseMovedBgColor(const QPointF& pos)
{
    // Set before the early returns, so flash colours are held off on a row without a hover
    // highlight too, until the pointer leaves.
    m_isMoving = true;
    const QColor hover = hoverColor();
    if (!m_isSimpleStyle) {
        if (priceField().text == kPlaceholder || priceField().hidden)
            return;
        qv::fivelev::hoverPriceOrRow(*this, qv::fivelev::inColumn(priceRect(), pos), hover, m_defBgColor);
    } else {
        if (volumeField().text == kNoOrders)
            return;
        // An empty order count is no target of its own: the pointer over it highlights the row.
        if (qv::fivelev::inColumn(volumeRect(), pos) && !volumeField().text.isEmpty()) {
            volumeField().background = hover;
            setCellBackground(m_defBgColor);
        } else {
            volumeField().background = QColor();
            setCellBackground(hover);
        }
        // Cleared so that the row's hover colour shows through behind the quantity.
        countField().background = QColor();
    }
    requestPaint();
}

void FiveLevCellView::mouseExited()
{
    setCellBackground(QColor());
    priceField().background = QColor();
    volumeField().background = m_defBgColor;
    countField().background = m_defBgColor;
    // From here on the flash setters may colour the fields again.
    m_isMoving = false;
    requestPaint();
}

// A click beside the reacting column is still reported, with `hit` false. False comes back for a
// row without a price (normal style) or without order counts (simple style), and for a cell
// without a parent or delegate.
bool FiveLevCellView::mouseDownAt(const QPointF& pos)
{
    bool hit = false;
    if (!m_isSimpleStyle) {
        if (priceField().hidden || priceField().text == kPlaceholder)
            return false;
        hit = qv::fivelev::inColumn(priceRect(), pos);
    } else {
        if (volumeField().text == kNoOrders)
            return false;
        hit = qv::fivelev::inColumn(volumeRect(), pos);
    }
    if (!parentWidget() || !m_delegate)
        return false;
    m_delegate->fiveLevClick(this, m_isBuyLev, hit);
    return true;
}

void FiveLevCellView::enterEvent(QEnterEvent* event)
{
    changeMouseMovedBgColor(event->position());
}

void FiveLevCellView::mouseMoveEvent(QMouseEvent* event)
{
    changeMouseMovedBgColor(event->position());
    // Ignoring the event makes Qt offer the move to the parent widget as well.
    event->ignore();
}

void FiveLevCellView::leaveEvent(QEvent*)
{
    mouseExited();
}

void FiveLevCellView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        mouseDownAt(event->position());
    // The table sees the click too (its click handler runs the host's block).
    event->ignore();
}
