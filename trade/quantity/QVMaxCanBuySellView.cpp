/*
 * Lays out and paints the title and value rows held by the model and answers the mouse over them.
 * The redrawing setters change the model and call refresh, which runs layoutRows and then asks for
 * a repaint. layoutRows picks the font and fills the two rectangle arrays; painting, clicks, the
 * cursor and the tips all read those same arrays, so what is drawn and what reacts stay in step. A
 * change made directly through model() or a plain setter needs a refresh() afterwards.
 */
#include "trade/quantity/QVMaxCanBuySellView.h"

#include "data/session/UserModel.h"
#include "ui/common/ThemeLookup.h"
#include "core/theme/QVAppFont.h"
#include "ui/grid/QVNumberFit.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace {

// Trade type 3 gets 11 pixels and the others 12. This is the size layoutRows starts from before it
// tries smaller steps.
QFont rowFont(int tradeType)
{
    QFont f = QApplication::font();
    qv::setFontPixels(f, tradeType == 3 ? 11 : 12);
    return f;
}

} // namespace

QVMaxCanBuySellView* QVMaxCanBuySellView::createMaxBuySellView(int tradeType, QWidget* parent)
{
    auto* view = new QVMaxCanBuySellView(parent);
    view->setTradeType(tradeType);
    return view;
}

QVMaxCanBuySellView::QVMaxCanBuySellView(QWidget* parent)
    : QWidget(parent)
{
    // Without tracking, move events arrive just while a button is held, and the hand cursor would
    // not appear on hovering.
    setMouseTracking(true);
    m_font = rowFont(0);
    // Calls the model's own reset and not the view's, so no layout runs here; the rectangles are
    // filled at the first resize, refresh or paint.
    m_model.initScreenData();
}

void QVMaxCanBuySellView::setTradeType(int tradeType)
{
    m_model.tradeType = tradeType;
    const UserModel& user = UserModel::currentUser();
    // A market counts as margin when the user's status string is exactly "1". Types outside 0 to 2
    // count as margin without a check.
    switch (tradeType) {
    case 0: m_model.isMargin = user.hkMarginStatus() == u"1"; break;
    case 1: m_model.isMargin = user.agtMarginStatus() == u"1"; break;
    case 2: m_model.isMargin = user.usMarginStatus() == u"1"; break;
    default: m_model.isMargin = true; break;
    }
    // With isShortTrade set, the rows and the layout stay as they are. The flag therefore has to
    // be set before this call if the rows are to be kept.
    if (!m_model.isShortTrade)
        initScreenData();
}

void QVMaxCanBuySellView::initScreenData()
{
    m_model.initScreenData();
    refresh();
}

void QVMaxCanBuySellView::changeBuySellDire()
{
    m_model.changeBuySellDire();
    refresh();
}

void QVMaxCanBuySellView::setMaxAvailableAssetVo(const MaxAvailableAssetVo* vo)
{
    m_model.setMaxAvailableAssetVo(vo);
    refresh();
}

void QVMaxCanBuySellView::setQueryCanBuy(const QString& q)
{
    m_model.setQueryCanBuy(q);
    refresh();
}

void QVMaxCanBuySellView::setQueryCanSell(const QString& q)
{
    m_model.setQueryCanSell(q);
    refresh();
}

void QVMaxCanBuySellView::setFoundInfo(const MarginBuyAmountVo* record)
{
    m_model.setFoundInfo(record);
    refresh();
}

void QVMaxCanBuySellView::setSpBuySellAmountModel(const SpTradeQueryBuySellAmountResponse* answer)
{
    m_model.setSpBuySellAmountModel(answer);
    refresh();
}

// The layout runs at once, while update() just schedules the paint, so the paint finds the new
// rectangles.
void QVMaxCanBuySellView::refresh()
{
    layoutRows();
    update();
}

QSize QVMaxCanBuySellView::sizeHint() const
{
    return {260, m_model.showType == 0 ? kOneSideHeight : kBothSidesHeight};
}

void QVMaxCanBuySellView::layoutRows()
{
    // Each title and value as wide as its text (a value with three points of fill either side).
    // One side: the shown rows on one line, 16 points apart, the gap closing to 6 and then the
    // font taking smaller steps where the line would run past the panel's edge. Both sides: two
    // columns of two lines, the second from the middle or after the first column's widest row.
    const auto& rows = m_model.rows();
    const bool oneLine = m_model.showType == 0;
    // In the two-line layout each line takes half the height in whole points: a height of 55 gives
    // 27.
    const int lineH = oneLine ? height() : height() / 2;
    const QFont base = rowFont(m_model.tradeType);
    // The normal font is tried first and then the smaller steps in turn; the first one that fits
    // is used.
    QList<QFont> fonts{base};
    fonts += qv::smallerFontSteps(base);
    for (qsizetype f = 0; f < fonts.size(); ++f) {
        const QFontMetrics fm(fonts[f]);
        std::array<int, QVMaxCanBuySellModel::kRows> titleW{}, valueW{};
        int shownCount = 0, widestFirst = 0, sum = 0;
        for (int i = 0; i < QVMaxCanBuySellModel::kRows; ++i) {
            if (!rows[i].visible)
                continue;
            titleW[i] = fm.horizontalAdvance(rows[i].title) + 6;
            valueW[i] = fm.horizontalAdvance(QVMaxCanBuySellModel::compactText(rows[i].value)) + 6;
            // Columns are dealt out by the count of shown rows, not by row index, so a hidden row
            // leaves no hole: even counts go to the first column and odd ones to the second.
            if (shownCount % 2 == 0)
                widestFirst = std::max(widestFirst, titleW[i] + valueW[i]);
            sum += titleW[i] + valueW[i];
            ++shownCount;
        }
        int gap = 16;
        int secondX = width() / 2;
        bool fits = true;
        if (oneLine) {
            const int gaps = std::max(0, shownCount - 1);
            // With a width of 260 and four rows adding up to 220, three gaps of 16 make 268, so
            // the gap shrinks to 13 and the line is 259 wide. With a sum of 245 even gaps of 6
            // make 263, and the next font is tried.
            while (gap > 6 && sum + gaps * gap > width())
                --gap;
            fits = sum + gaps * gap <= width();
        } else {
            // With a width of 260 the second column starts at 130. If the widest row of the first
            // column takes 140, it starts at 146 instead and has 114 left.
            secondX = std::max(secondX, widestFirst + 6);
            int widestSecond = 0;
            // k is raised just for visible rows, because the right side of && is not evaluated for
            // hidden ones, so it matches the count used above.
            for (int i = 0, k = 0; i < QVMaxCanBuySellModel::kRows; ++i)
                if (rows[i].visible && k++ % 2 == 1)
                    widestSecond = std::max(widestSecond, titleW[i] + valueW[i]);
            fits = secondX + widestSecond <= width();
        }
        // The last font is accepted even when the rows still do not fit, so every pass through the
        // loop ends in a layout.
        if (!fits && f + 1 < fonts.size())
            continue;
        m_font = fonts[f];
        int x = 0, shown = 0;
        for (int i = 0; i < QVMaxCanBuySellModel::kRows; ++i) {
            // Clearing first keeps a row that has just been hidden from reacting to the mouse at
            // its old place.
            m_titleRects[i] = m_valueRects[i] = QRect();
            if (!rows[i].visible)
                continue;
            int top = 0;
            if (oneLine) {
                if (shown > 0)
                    x += gap;
            } else {
                // Shown rows 0 to 3 land top left, top right, bottom left and bottom right. The
                // running x used for the single line is overwritten here.
                x = shown % 2 == 0 ? 0 : secondX;
                top = (shown / 2) * lineH;
            }
            m_titleRects[i] = QRect(x, top, titleW[i], lineH);
            m_valueRects[i] = QRect(x + titleW[i], top, valueW[i], lineH);
            x += titleW[i] + valueW[i];
            ++shown;
        }
        return;
    }
}

QList<QVMaxCanBuySellView::Shown> QVMaxCanBuySellView::shownTexts() const
{
    QList<Shown> out;
    const auto& rows = m_model.rows();
    for (int i = 0; i < QVMaxCanBuySellModel::kRows; ++i) {
        if (!rows[i].visible)
            continue;
        out.append({rows[i].title, m_titleRects[i], m_font});
        out.append({QVMaxCanBuySellModel::compactText(rows[i].value), m_valueRects[i], m_font});
    }
    return out;
}

// A row outside 0 to kRows - 1 gives an empty rectangle instead of reading past the array.
QRect QVMaxCanBuySellView::titleRect(int row) const
{
    return row >= 0 && row < QVMaxCanBuySellModel::kRows ? m_titleRects[row] : QRect();
}

QRect QVMaxCanBuySellView::valueRect(int row) const
{
    return row >= 0 && row < QVMaxCanBuySellModel::kRows ? m_valueRects[row] : QRect();
}

QColor QVMaxCanBuySellView::toneColor(QVMaxCanBuySellModel::Tone tone) const
{
    switch (tone) {
    case QVMaxCanBuySellModel::Tone::Buy: return qv::themeColor(QStringLiteral("kTheme_Deal_buyBg"));
    case QVMaxCanBuySellModel::Tone::Sell: return qv::themeColor(QStringLiteral("kTheme_Deal_sellBg"));
    default: return qv::themeColor(QStringLiteral("kTheme_t_main"));
    }
}

void QVMaxCanBuySellView::paintEvent(QPaintEvent*)
{
    // A visible first row with a null rectangle means no layout has placed it yet, so one is made
    // before anything is drawn.
    if (m_titleRects[0].isNull() && m_model.rows()[0].visible)
        layoutRows();
    QPainter p(this);
    p.setFont(m_font);
    const QColor titleColor = qv::themeColor(QStringLiteral("kTheme_t_secondary"));
    const auto& rows = m_model.rows();
    for (int i = 0; i < QVMaxCanBuySellModel::kRows; ++i) {
        if (!rows[i].visible)
            continue;
        p.setPen(titleColor.isValid() ? titleColor : QColor(0x88, 0x88, 0x88));
        p.drawText(m_titleRects[i], Qt::AlignLeft | Qt::AlignVCenter, rows[i].title);
        // The value carries the side's colour as its fill, read in the main text colour.
        const QRect v = m_valueRects[i].adjusted(0, (m_valueRects[i].height() - 18) / 2, 0,
                                                 -(m_valueRects[i].height() - 18) / 2);
        // The fill is lower than the line and centred in it: a 25 point line loses (25 - 18) / 2 =
        // 3 at the top and bottom, leaving 19. Clicks still count over the full line height.
        p.fillRect(v, toneColor(rows[i].tone));
        p.setPen(qv::themeColor(QStringLiteral("kTheme_t_main")));
        p.drawText(m_valueRects[i], Qt::AlignCenter, QVMaxCanBuySellModel::compactText(rows[i].value));
    }
}

// An empty clickValue marks a row with nothing to hand over, and the owner is then not called.
void QVMaxCanBuySellView::dealBuySellClickAction(int row)
{
    const QString value = m_model.clickValue(row);
    if (value.isEmpty())
        return;
    if (m_block)
        m_block(value);
}

// Hidden rows have null rectangles, which contain no point, so visibility needs no test here. A
// release over a value ends here; any other goes on to QWidget.
void QVMaxCanBuySellView::mouseReleaseEvent(QMouseEvent* event)
{
    for (int i = 0; i < QVMaxCanBuySellModel::kRows; ++i)
        if (m_valueRects[i].contains(event->position().toPoint())) {
            dealBuySellClickAction(i);
            return;
        }
    QWidget::mouseReleaseEvent(event);
}

void QVMaxCanBuySellView::mouseMoveEvent(QMouseEvent* event)
{
    // The hand uses the same clickValue test as the click, so it does not promise a click that
    // would do nothing.
    bool overValue = false;
    for (int i = 0; i < QVMaxCanBuySellModel::kRows; ++i)
        overValue = overValue || (m_valueRects[i].contains(event->position().toPoint())
                                  && !m_model.clickValue(i).isEmpty());
    setCursor(overValue ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QWidget::mouseMoveEvent(event);
}

// Tips are answered here because the text depends on which rectangle lies under the mouse. Where
// there is no tip, one still standing from another row is taken down.
bool QVMaxCanBuySellView::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const auto& rows = m_model.rows();
        for (int i = 0; i < QVMaxCanBuySellModel::kRows; ++i) {
            if (!rows[i].visible)
                continue;
            QString tip;
            if (m_valueRects[i].contains(help->pos()) && !rows[i].value.isEmpty())
                tip = QVMaxCanBuySellModel::fullText(rows[i].value);
            else if (m_titleRects[i].contains(help->pos()))
                tip = rows[i].titleTip;
            if (!tip.isEmpty()) {
                QToolTip::showText(help->globalPos(), tip, this);
                return true;
            }
        }
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    // The rectangles depend on the widget's size and are recomputed here; Qt repaints after a
    // resize by itself.
    if (event->type() == QEvent::Resize)
        layoutRows();
    return QWidget::event(event);
}
