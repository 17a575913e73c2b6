/*
 * Paints a tooltip in one of two layouts from strings prepared beforehand. The host passes a day
 * with setModel and then calls one of the index setters, which chooses the layout through m_share,
 * turns the day into text and asks for a repaint. paintEvent reads those strings and not the day,
 * so setModel alone changes nothing on screen.
 */
#include "analysis/warrant/market/QVNewsStockTipsView.h"

#include "analysis/warrant/market/QVRecMonMarketDealView.h"
#include "core/base/QVLocalized.h"
#include "ui/controls/QVThemeColor.h"
#include "core/theme/QVAppFont.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

using qv::skinColor;

namespace T = QVWarrantMarketTexts;

QVNewsStockTipsView::QVNewsStockTipsView(QWidget* parent) : QWidget(parent)
{
    // The theme is read once: a tooltip made before a skin switch keeps its colours.
    m_text = skinColor(QStringLiteral("kTheme_t_secondary"));
    setMouseTracking(true);
    resize(kWidth, kBarHeight);
}

// The index is not used: the day comes from setModel, which has to run first.
void QVNewsStockTipsView::setRecMonthBarIndex(int)
{
    m_share = false;
    const T::TurnoverTip tip = T::turnoverTip(m_day);
    m_date = tip.date;
    if (tip.values)
        m_barValues = *tip.values;
    update();
}

void QVNewsStockTipsView::setRecMonthMarketIndex(int)
{
    m_share = true;
    m_date = T::dateText(m_day.tradeDate);
    // The switched-off lines are read again here, so the rows follow the stored choice at the time
    // of the call.
    m_rows = T::shareTipRows(m_day, QVRecMonMarketDealView::hiddenLines());
    update();
}

void QVNewsStockTipsView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), skinColor(QStringLiteral("kTheme_newsStockPFTips_bg")));
    p.setPen(skinColor(QStringLiteral("kTheme_f_main")));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    QFont f = font();
    qv::setFontPixels(f, 11);
    p.setFont(f);
    p.setPen(m_text);
    p.drawText(QRect(8, 8, width() - 16, 17), Qt::AlignLeft | Qt::AlignVCenter, m_date);
    auto row = [&](int y, const QString& title, const QString& value, const QString& colour, int titleWidth) {
        if (!colour.isEmpty())
            p.fillRect(QRect(11, y + 6, 10, 3), QColor(colour)); // centred 1 above the 17-high title
        p.setPen(m_text);
        p.drawText(QRect(21, y, titleWidth, 17), Qt::AlignLeft | Qt::AlignVCenter, title);
        // The value ends 8 from the right edge; a long one may use the title's room that its
        // text leaves free rather than lose its first digits.
        const int titleEnd = 21 + std::min(titleWidth, p.fontMetrics().horizontalAdvance(title) + 4);
        // With a width of 230, a titleWidth of 100 and a title text 60 wide, titleEnd is 21 + 64 =
        // 85 and the value gets 137 instead of 101.
        p.drawText(QRect(titleEnd, y, width() - 8 - titleEnd, 17), Qt::AlignRight | Qt::AlignVCenter, value);
    };
    if (m_share) {
        // Rows start where the date line ends, 8 + 17 = 25, and n rows end at 25 + 17n; the host
        // must make the widget high enough.
        int y = 25;
        for (const T::TipRow& r : m_rows) {
            row(y, r.title, r.value, r.colour, r.colour.isEmpty() ? 110 : 100);
            y += 17;
        }
        return;
    }
    static const char* titles[3] = {QT_TRID_NOOP("窝轮成交额"), QT_TRID_NOOP("牛熊证成交额"), QT_TRID_NOOP("股票成交额")};
    static const char* colours[3] = {"#6B75E8", "#60B4F9", "#7E8694"};
    // Rows start at 28, 47 and 66, so the last ends at 83 inside kBarHeight. value(i) gives an
    // empty string if the list is short.
    for (int i = 0; i < 3; ++i)
        row(28 + 19 * i, QVLocalizedString(titles[i]), m_barValues.value(i), QString::fromLatin1(colours[i]), 100);
}

void QVNewsStockTipsView::mouseMoveEvent(QMouseEvent* e)
{
    QWidget::mouseMoveEvent(e);
    if (newsStockTipsMouseMoved)
        newsStockTipsMouseMoved(e);
}
