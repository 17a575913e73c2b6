/*
 * Shows one board with its change and its leading stock as four centred labels, and fills the tile
 * with the colour of the change while the pointer is over it. setModel stores the data and fills
 * the labels; the colours depend on that stored model and on m_isMouseHover, which the enter and
 * leave events, a press and a resize change. A left press hands the board's code and name to the
 * delegate. The label positions are worked out from the tile's size in layoutLabels, run on
 * resize.
 */
#include "market/hot/QVHotMarketPlateSubView.h"

#include "data/security/QVStockItem.h"
#include "market/model/QVHotBoardModel.h"
#include "market/model/QVHotRankingModel.h"
#include "ui/controls/QVLabel.h"
#include "core/theme/QVAppFont.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {
qv::ThemeColor tileNamed(const QString& name) { return qv::ThemeColor::named(name); }
} // namespace

// The parent widget owns the tile; without a parent the caller must delete it.
QVHotMarketPlateSubView* QVHotMarketPlateSubView::plateSubView(qint64 marketType, QWidget* parent)
{
    auto* tile = new QVHotMarketPlateSubView(parent);
    tile->m_marketType = marketType;
    return tile;
}

QVHotMarketPlateSubView::QVHotMarketPlateSubView(QWidget* parent) : QVBaseView(parent)
{
    const auto make = [this](const QString& text, double size, bool bold) {
        auto* label = new QVLabel(text, this);
        QFont f = label->font();
        qv::setFontPixels(f, size);
        f.setBold(bold);
        label->setFont(f);
        label->setAlignment(Qt::AlignCenter);
        label->setLineBreakMode(Qt::ElideRight);
        label->setTextColor(tileNamed(qv::hotmarket::kTitleColor));
        // Lets presses on the text reach the tile itself, which handles them in mousePressEvent.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        return label;
    };
    m_blockNameLabel = make(QStringLiteral("--"), 12, false);
    m_blockZfLabel = make(QStringLiteral("0.00%"), 12, true);
    m_blockHighestStockLabel = make(QStringLiteral("--"), 10, false);
    m_highestLabel = make(QStringLiteral("0.00 0.00%"), 10, false);
    setMouseTracking(true);
}

QVHotMarketPlateSubView::~QVHotMarketPlateSubView() = default;

QString QVHotMarketPlateSubView::signColour(const std::string& value) const
{
    return qv::hotmarket::signColorName(QString::fromStdString(value));
}

// New data may come while the pointer is over the tile. Then the figures stay white and the
// background takes the colour of the new change; otherwise the board's change and the stock's
// price line are each coloured by the sign of their own change.
void QVHotMarketPlateSubView::setModel(const HqBlockPopularDataVo& model)
{
    using namespace qv::hotmarket;
    m_model = model;
    const QString change = QString::fromStdString(model.highandlowlimited());
    const QString stockChange = QString::fromStdString(model.stockhighandlowlimited());
    m_blockNameLabel->setText(QString::fromStdString(model.industryname()));
    m_blockHighestStockLabel->setText(QString::fromStdString(model.name()));
    m_blockZfLabel->setText(boardChangeText(change));
    m_highestLabel->setText(leaderPriceText(QString::fromStdString(model.lastprice()), stockChange));
    if (m_isMouseHover) {
        m_blockZfLabel->setTextColor(QColor(Qt::white));
        m_highestLabel->setTextColor(QColor(Qt::white));
        setBackgroundColor(tileNamed(signColorName(change)));
    } else {
        m_blockZfLabel->setTextColor(tileNamed(signColorName(change)));
        m_highestLabel->setTextColor(tileNamed(signColorName(stockChange)));
    }
    update();
}

// Goes back to the look without hover, worked out from the stored m_model, so it needs no new
// data.
void QVHotMarketPlateSubView::updateUI()
{
    using namespace qv::hotmarket;
    setBackgroundColor(qv::ThemeColor());
    m_blockZfLabel->setTextColor(tileNamed(signColour(m_model.highandlowlimited())));
    m_highestLabel->setTextColor(tileNamed(signColour(m_model.stockhighandlowlimited())));
    m_blockNameLabel->setTextColor(tileNamed(kTitleColor));
    m_blockHighestStockLabel->setTextColor(tileNamed(kTitleColor));
    update();
}

void QVHotMarketPlateSubView::mouseEntered()
{
    // Set so that a setModel during the hover keeps the white text instead of restoring the sign
    // colours.
    m_isMouseHover = true;
    setBackgroundColor(tileNamed(signColour(m_model.highandlowlimited())));
    for (QVLabel* l : {m_blockNameLabel, m_blockZfLabel, m_blockHighestStockLabel, m_highestLabel})
        l->setTextColor(QColor(Qt::white));
    update();
}

void QVHotMarketPlateSubView::mouseExited()
{
    m_isMouseHover = false;
    updateUI();
}

void QVHotMarketPlateSubView::mouseDown()
{
    QVHotMarketPlateSubViewDelegate* d = m_delegate.get();
    if (!d)
        return;
    // The tile is used again after this call, so the delegate must not delete it on the spot;
    // deleteLater can be used instead.
    d->hotMarketPlateSubVcDidSelectedItem(this, QVStockItem::itemWithCode(QString::fromStdString(m_model.industrycode()),
                                                                          QString::fromStdString(m_model.industryname()),
                                                                          QString()));
    // The tile goes back to its plain look although the pointer may still be over it; the next
    // enterEvent brings the hover look back.
    m_isMouseHover = false;
    updateUI();
}

void QVHotMarketPlateSubView::updateTrackingAreas() { m_isMouseHover = false; }

void QVHotMarketPlateSubView::setDrawRightLine(bool draw)
{
    m_drawRightLine = draw;
    update();
}

void QVHotMarketPlateSubView::enterEvent(QEnterEvent* event)
{
    QVBaseView::enterEvent(event);
    mouseEntered();
}

void QVHotMarketPlateSubView::leaveEvent(QEvent* event)
{
    QVBaseView::leaveEvent(event);
    mouseExited();
}

void QVHotMarketPlateSubView::mousePressEvent(QMouseEvent* event)
{
    QVBaseView::mousePressEvent(event);
    // A click is the primary button's; the others open nothing.
    if (event->button() == Qt::LeftButton)
        mouseDown();
}

void QVHotMarketPlateSubView::resizeEvent(QResizeEvent* event)
{
    QVBaseView::resizeEvent(event);
    updateTrackingAreas();
    layoutLabels();
}

void QVHotMarketPlateSubView::layoutLabels()
{
    if (size() == m_currentSize)
        return;
    m_currentSize = size();
    const double W = width(), H = height();
    // With a height of 80, c is 32: the name's offset is 62, so its top is 80 - 62 - 16 = 2, and
    // the other rows follow at 22, 42 and 62. A height of 76 is filled exactly; at 60 the name
    // would start at -8 and be cut off.
    const double c = H / 2 - 8;
    const int w = int(std::trunc(W - 10));
    // The rows from the top: name, change, leading stock, its price line (20 points apart); the
    // offsets count upwards from the bottom edge.
    const auto place = [&](QVLabel* label, double yUp) {
        const int y = int(std::trunc(yUp));
        label->setGeometry(5, int(H) - y - 16, w, 16);
    };
    place(m_blockNameLabel, c + 30);
    place(m_blockZfLabel, c + 10);
    place(m_blockHighestStockLabel, c - 10);
    place(m_highestLabel, c - 30);
}

void QVHotMarketPlateSubView::paintContent(QPainter& painter)
{
    if (!m_drawRightLine)
        return;
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(qv::skinColor(QStringLiteral("kTheme_l_grid")), 1));
    // The last pixel column inside the tile; a line at width() would fall outside and not be seen.
    const int x = width() - 1;
    painter.drawLine(x, 0, x, height());
}
