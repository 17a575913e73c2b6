/*
 * Shows a row of stock or futures quotes and passes clicks on them to the owner. QVMarqueeView
 * hands each stock to a QVMarqueeItemView, whose setModel builds the texts, measures them and
 * caches the widths. The strip then places the entries from left to right by contentWidth, so
 * setModel has to run before layoutItems. A click travels from the quote button through clickStock
 * to didClickStock. Item views are reused between lists and never removed here; surplus ones are
 * hidden.
 */
#include "ui/statusbar/QVMarqueeView.h"

#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"
#include "data/security/QVStockModel.h"
#include "data/security/SecurityDisplayName.h"
#include "data/security/SecurityServices.h"
#include "ui/controls/QVHoverLineButton.h"
#include "ui/controls/QVThemeColor.h"
#include "core/theme/QVAppFont.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace {

QFont marqueeFont(double points, bool bold)
{
    QFont f;
    qv::setFontPixels(f, points);
    f.setBold(bold);
    return f;
}

QLabel* marqueeLabel(const QFont& font, QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setFont(font);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    l->setTextInteractionFlags(Qt::NoTextInteraction);
    return l;
}

void setLabelColor(QLabel* label, const QColor& color)
{
    // Works on a copy of the palette, so the label's other colour roles stay as they were. QLabel
    // draws plain text in WindowText.
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, color);
    label->setPalette(p);
}

int marqueeTextWidth(const QString& text, const QFont& font)
{
    return QFontMetrics(font).horizontalAdvance(text);
}

// How much of a button's width its style keeps around the title (padding, frame).
int buttonTitleInset(const QPushButton* button)
{
    QStyleOptionButton opt;
    opt.initFrom(button);
    opt.features = button->isFlat() ? QStyleOptionButton::Flat : QStyleOptionButton::None;
    opt.text = button->text();
    // The 200 x 20 rectangle is only a probe: if the style leaves 192 of its width for the
    // contents, the inset is 8. The result is clamped at 0 for a style that reports more than the
    // full width.
    opt.rect = QRect(0, 0, 200, 20);
    const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, button);
    return qMax(0, opt.rect.width() - contents.width());
}

QString marqueePrice(double value, const QVStockModel& m)
{
    return qv::SecurityServices::current()->formatPrice(value, m.marketType(), m.stockType(), m.securityCode(), nullptr);
}

} // namespace

QVMarqueeItemView::QVMarqueeItemView(QWidget* parent) : QWidget(parent)
{
    m_nameLabel = marqueeLabel(marqueeFont(11, true), this);
    m_dataButton = new QVHoverLineButton(this);
    m_dataButton->setObjectName(QStringLiteral("marqueeDataButton"));
    m_dataButton->setFont(marqueeFont(12, false));
    m_dataButton->setFlat(true);
    m_dataButton->setFocusPolicy(Qt::NoFocus);
    m_quoteColor = qv::skinColor(QStringLiteral("kTheme_main_stop"));
    m_dataButton->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;text-align:right;color:%1;}")
                                    .arg(m_quoteColor.name()));
    m_dataButton->setBottomLineColor(m_quoteColor);
    connect(m_dataButton, &QPushButton::clicked, this, &QVMarqueeItemView::stockDataBtnClick);
    m_waterLabel = marqueeLabel(marqueeFont(11, true), this);
    m_waterValueLabel = marqueeLabel(marqueeFont(12, false), this);
    const QColor text = qv::skinColor(QStringLiteral("kTheme_t_main"));
    setLabelColor(m_nameLabel, text);
    setLabelColor(m_waterLabel, text);
}

void QVMarqueeItemView::setModel(const StockPtr& model)
{
    m_model = model;
    // With a null model the old texts and widths stay in place, but clicks do nothing because
    // stockDataBtnClick tests m_model.
    if (!model)
        return;
    const QVStockModel& m = *model;
    const bool futures = CommonTools::isFuturesType(int(m.stockType()));

    const QString shown = qv::securityDisplayName(m.securityCode(), m.name());
    const QString name = shown.isEmpty() ? QStringLiteral("--") : shown;
    // Text is measured only when it changes, as quotes may be refreshed far more often than names.
    // The label starts empty and name is at least "--", so the first call always measures.
    if (name != m_nameLabel->text())
        m_nameWidth = marqueeTextWidth(name, m_nameLabel->font()) + 2;
    m_nameLabel->setText(name);

    const double change = qv::textDoubleValue(m.highAndLow());
    // The sign of the change also decides the plus before the percentage: with a positive change,
    // "0.76" becomes "+0.76%". Negative values bring their own minus sign.
    const QString plus = change > 0 ? QStringLiteral("+") : QString();
    const QString price = m.lastPrice().isEmpty() ? QStringLiteral("--") : marqueePrice(qv::textDoubleValue(m.lastPrice()), m);
    const QString changeText =
        m.highAndLow().isEmpty() ? QStringLiteral("--") : plus + marqueePrice(change, m);
    const QString percent = m.highAndLowLimited().isEmpty() ? QStringLiteral("--") : plus + m.highAndLowLimited() + u'%';
    const QString quote = futures ? price : QStringLiteral("%1 %2 %3").arg(price, changeText, percent);

    const QString colourName = change > 0   ? QStringLiteral("kTheme_main_rise")
                               : change < 0 ? QStringLiteral("kTheme_main_fall")
                                            : QStringLiteral("kTheme_main_stop");
    // A style sheet is parsed and the button polished again each time it is set: only for a new colour.
    const QColor quoteColor = qv::skinColor(colourName);
    if (quoteColor != m_quoteColor || m_dataButton->styleSheet().isEmpty()) {
        m_quoteColor = quoteColor;
        m_dataButton->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;text-align:right;color:%1;}")
                                        .arg(m_quoteColor.name()));
        m_dataButton->setBottomLineColor(m_quoteColor);
    }
    // Runs after the style sheet has been set, because the inset added to the width is asked from
    // the button's current style. A text 120 wide with no inset gives 125.
    if (quote != m_dataButton->text()) {
        m_dataButton->setText(quote);
        m_dataWidth = marqueeTextWidth(quote, m_dataButton->font()) + 5 + buttonTitleInset(m_dataButton);
    }

    if (futures) {
        const double p = qv::textDoubleValue(m.premiumOrDiscount());
        const QString water = QVLocalizedString(p >= 0 ? "低水" : "高水");
        if (water != m_waterLabel->text())
            m_waterWidth = marqueeTextWidth(water, m_waterLabel->font()) + 2;
        m_waterLabel->setText(water);
        QString value = m.premiumOrDiscount();
        // The word and the colour already tell the direction, so the minus is dropped: "-35.2"
        // shows as "高水" and "35.2" in the rise colour.
        if (value.startsWith(u'-'))
            value.remove(0, 1);
        if (m.premiumOrDiscount().isEmpty())
            value = QStringLiteral("--");
        m_waterValueColor = qv::skinColor(p >= 0 ? QStringLiteral("kTheme_main_fall") : QStringLiteral("kTheme_main_rise"));
        setLabelColor(m_waterValueLabel, m_waterValueColor);
        if (value != m_waterValueLabel->text())
            m_waterValueWidth = marqueeTextWidth(value, m_waterValueLabel->font()) + 4;
        m_waterValueLabel->setText(value);
    } else {
        // A view that showed a futures contract may now get a stock. Its two water widths must go
        // back to 0, or contentWidth would keep reserving room for the cleared labels.
        if (!m_waterLabel->text().isEmpty())
            m_waterWidth = 0;
        if (!m_waterValueLabel->text().isEmpty())
            m_waterValueWidth = 0;
        m_waterLabel->clear();
        m_waterValueLabel->clear();
        m_waterValueColor = QColor();
    }
    // New texts may leave the view's own size unchanged, in which case no resize event would place
    // the parts again.
    layoutParts();
}

int QVMarqueeItemView::contentWidth() const
{
    // Must add up the same widths and gaps as layoutParts. The gaps of 5 and 3 count for stocks
    // too: a name of 60 and a quote of 150 give 60 + 2 + 150 + 5 + 3 = 220.
    return m_nameWidth + 2 + m_dataWidth + 5 + m_waterWidth + 3 + m_waterValueWidth;
}

void QVMarqueeItemView::resizeEvent(QResizeEvent*)
{
    layoutParts();
}

void QVMarqueeItemView::layoutParts()
{
    const int h = height();
    const int cy = h / 2;
    int x = 0;
    // The name and the water label sit one pixel lower than the water value: at height 24 their
    // top is 4, the value's 3 and the button's 2.
    m_nameLabel->setGeometry(x, cy + 1 - 9, m_nameWidth, 18);
    x += m_nameWidth + 2;
    m_dataButton->setGeometry(x, cy - 10, m_dataWidth, 20);
    x += m_dataWidth + 5;
    m_waterLabel->setGeometry(x, cy + 1 - 9, m_waterWidth, 18);
    x += m_waterWidth + 3;
    m_waterValueLabel->setGeometry(x, cy - 9, m_waterValueWidth, 18);
}

void QVMarqueeItemView::stockDataBtnClick()
{
    if (clickStock && m_model)
        clickStock(m_model);
}

// ----------------------------------------------------------------------------------------------

QVMarqueeView* QVMarqueeView::marqueeViewWithMaxStocksCount(int count, QWidget* parent)
{
    return new QVMarqueeView(count, parent);
}

QVMarqueeView::QVMarqueeView(int maxCount, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVMarqueeView"));
    updateMaxCountWithCount(maxCount);
}

void QVMarqueeView::reloadDataWithStocks(const QList<StockPtr>& stocks)
{
    // m_shownCount and m_reloadCount stay unchanged here, so the added views remain hidden. With 3
    // views and 5 stocks, this call creates two views and the next call with the list fills and
    // shows all five.
    if (stocks.size() > m_items.size()) {
        updateMaxCountWithCount(int(stocks.size()));
        return;
    }
    ++m_reloadCount;
    m_shownCount = int(stocks.size());
    // Views past the end of the list keep their old model; layoutItems hides them through
    // m_shownCount.
    for (int i = 0; i < m_items.size(); ++i) {
        if (i < stocks.size())
            m_items[i]->setModel(stocks[i]);
    }
    layoutItems();
}

void QVMarqueeView::updateMaxCountWithCount(int n)
{
    while (m_items.size() < n) {
        auto* item = new QVMarqueeItemView(this);
        // The hook is looked up at the time of the click, so didClickStock may be set or replaced
        // after the views were created.
        item->clickStock = [this](const StockPtr& stock) {
            if (didClickStock)
                didClickStock(stock);
        };
        item->hide();
        m_items << item;
    }
    layoutItems();
}

void QVMarqueeView::resizeEvent(QResizeEvent*)
{
    layoutItems();
}

void QVMarqueeView::layoutItems()
{
    // An entry that does not fit whole before the strip's right edge is hidden rather than cut.
    int x = 0;
    for (int i = 0; i < m_items.size(); ++i) {
        QVMarqueeItemView* item = m_items[i];
        item->setGeometry(x, 0, item->contentWidth(), height());
        item->setVisible(i < m_shownCount && x + item->contentWidth() <= width());
        // x advances for hidden entries as well, so once one does not fit, those after it are
        // hidden too. In a strip 400 wide, entries of 180, 180 and 100 start at 0, 198 and 396;
        // the third would end at 496 and is hidden.
        x += item->contentWidth() + 18;
    }
}
