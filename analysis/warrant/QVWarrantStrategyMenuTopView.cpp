/*
 * Builds the fixed head of the screener's left column and keeps its texts, colours and geometry in
 * step with theme, language and width. The constructor creates all child widgets first and only
 * then runs applyColors and layoutViews, since both walk those children. The range text and the
 * colour names handed in by the owner stay in members, so a theme change can redraw them without
 * asking again. A click on a toggle leaves through the delegate, while setTypes changes the
 * toggles without any callback.
 */
#include "analysis/warrant/QVWarrantStrategyMenuTopView.h"

#include "core/base/QVLocalized.h"
#include "core/config/QVClientConfig.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVTipLabel.h"
#include "core/theme/QVAppFont.h"

#include <QCheckBox>
#include <QEvent>
#include <algorithm>

namespace {

// One toggle's fixed data. The title is only marked for translation here; the constructor looks up
// its wording when it builds the button.
struct TopTypeButton {
    const char* code;
    const char* title;
    const char* objectName;
};
// The order matters: buyBtn() to insideBtn() read m_buttons by positions 0 to 4, and selectedTypes
// reports the codes in this sequence.
const TopTypeButton kTopTypeButtons[] = {{"1", QT_TRID_NOOP("认购"), "buyBtn"},
                                   {"2", QT_TRID_NOOP("认沽"), "sellBtn"},
                                   {"3", QT_TRID_NOOP("牛证"), "cowBtn"},
                                   {"4", QT_TRID_NOOP("熊证"), "bearBtn"},
                                   {"5", QT_TRID_NOOP("界内证"), "insideBtn"}};

constexpr int kTopMargin = 12;
constexpr int kTopTitleWidth = 70;
constexpr int kTopLineHeight = 18;
// Has to stay below the four title and value rows, which start at 60 and take 18 each, so they end
// at 60 + 4 * 18 = 132.
constexpr int kTopButtonTop = 134;
constexpr int kTopButtonHeight = 20;

// Asked afresh on each call rather than cached, so the height and the toggles' placing follow the
// current setting.
bool topEnglish()
{
    return QVClientConfig::shareClientConfig().localizedType() == 2;
}

// Wraps text in a coloured span for a rich-text label. Escaping makes characters such as < and &
// appear as themselves instead of being read as markup.
QString topColored(const QString& text, const QColor& color)
{
    return QStringLiteral("<span style=\"color:%1\">%2</span>").arg(color.name(), text.toHtmlEscaped());
}

} // namespace

QVWarrantStrategyMenuTopView::QVWarrantStrategyMenuTopView(QWidget* parent) : QVBaseView(parent)
{
    setObjectName(QStringLiteral("QVWarrantStrategyMenuTopView"));
    m_titleColor = qv::ThemeColor::named(QStringLiteral("kTheme_t_main"));
    QFont small = font();
    qv::setFontPixels(small, 12);
    m_searchViewBgView = new QVBaseView(this);
    m_searchViewBgView->setObjectName(QStringLiteral("searchViewBgView"));
    m_stockNameLabel = new QVLabel(this);
    m_stockNameLabel->setObjectName(QStringLiteral("stockNameLabel"));
    QFont nameFont = small;
    qv::setFontPixels(nameFont, 14);
    nameFont.setBold(true);
    m_stockNameLabel->setFont(nameFont);
    m_lastPriceTitleLabel = new QVLabel(QVLocalizedString("现价涨跌"), this);
    m_lastPriceValueLabel = new QVLabel(this);
    m_lastPriceValueLabel->setObjectName(QStringLiteral("lastPriceValueLabel"));
    m_waveTitleLabel = new QVTipLabel(QVLocalizedString("波动区间"), QVLocalizedString("波动区间"), this);
    m_waveValueLabel = new QVLabel(this);
    m_waveValueLabel->setObjectName(QStringLiteral("waveValueLabel"));
    // Set explicitly because showWave hands over HTML spans for every kind of range; as plain text
    // the tags themselves would show.
    m_waveValueLabel->setTextFormat(Qt::RichText);
    m_buyRateTitleLabel = new QVTipLabel(QVLocalizedString("购沽比例"),
                                         QVLocalizedString("认购证和认沽证的数量分别占窝轮总数的比例"), this);
    m_buyRateBgView = new QVBaseView(this);
    m_buyRateBgView->setObjectName(QStringLiteral("buyRateBgView"));
    m_cowRateTitleLabel = new QVTipLabel(QVLocalizedString("牛熊比例"),
                                         QVLocalizedString("牛证和熊证的数量分别占牛熊证总数的比例"), this);
    m_cowRateBgView = new QVBaseView(this);
    m_cowRateBgView->setObjectName(QStringLiteral("cowRateBgView"));
    for (QVLabel* l : {m_lastPriceTitleLabel, m_lastPriceValueLabel, static_cast<QVLabel*>(m_waveTitleLabel),
                       m_waveValueLabel, static_cast<QVLabel*>(m_buyRateTitleLabel),
                       static_cast<QVLabel*>(m_cowRateTitleLabel)})
        l->setFont(small);
    for (const TopTypeButton& t : kTopTypeButtons) {
        auto* b = new QCheckBox(QVLocalizedString(t.title), this);
        b->setObjectName(QString::fromLatin1(t.objectName));
        b->setProperty("typeCode", QString::fromLatin1(t.code));
        b->setFont(small);
        // Five toggles share one line of the 282-point column.
        b->setStyleSheet(QStringLiteral("QCheckBox { spacing: 2px; }"));
        // clicked fires for the user's action but not for setChecked, so setTypes can restore
        // toggles without calling the delegate.
        connect(b, &QCheckBox::clicked, this, [this, b] { typeBtnClick(b); });
        m_buttons << b;
    }
    applyColors();
    qv::followTheme(this, [this] { applyColors(); });
    // A widget that is not yet shown gets its resize event only on showing, so the first layout is
    // run directly after this.
    resize(282, preferredHeight());
    layoutViews();
}

QVWarrantStrategyMenuTopView* QVWarrantStrategyMenuTopView::menuTopView(QWidget* parent)
{
    return new QVWarrantStrategyMenuTopView(parent);
}

QVWarrantStrategyMenuTopView::~QVWarrantStrategyMenuTopView() = default;

int QVWarrantStrategyMenuTopView::preferredHeight()
{
    return topEnglish() ? kEnglishHeight : kHeight;
}

// Reruns on every theme change and after each new price line. It must set all colours again from
// the stored names, as the labels' earlier colours belong to the previous theme.
void QVWarrantStrategyMenuTopView::applyColors()
{
    for (QVLabel* l : {m_stockNameLabel, m_lastPriceTitleLabel, static_cast<QVLabel*>(m_waveTitleLabel),
                       static_cast<QVLabel*>(m_buyRateTitleLabel), static_cast<QVLabel*>(m_cowRateTitleLabel)})
        l->setTextColor(m_titleColor);
    // Three cases, with null tested first because a null string also counts as empty. Null means
    // no price line was ever set and uses the title colour; setLastPriceText never stores null, so
    // that case ends with its first call.
    m_lastPriceValueLabel->setTextColor(m_priceColorName.isNull() ? m_titleColor
                                        : m_priceColorName.isEmpty() ? qv::ThemeColor(QColor(Qt::lightGray))
                                                                     : qv::ThemeColor::named(m_priceColorName));
    m_waveValueLabel->setTextColor(m_titleColor);
    for (QCheckBox* b : std::as_const(m_buttons)) {
        QPalette pal = b->palette();
        // Which palette role a check box draws its text with depends on the widget style, so all
        // three text roles get the same colour.
        pal.setColor(QPalette::WindowText, titleColor());
        pal.setColor(QPalette::ButtonText, titleColor());
        pal.setColor(QPalette::Text, titleColor());
        b->setPalette(pal);
    }
    // The range's colours are baked into its HTML, so setTextColor alone would leave the old ones
    // in place; the markup has to be built again.
    showWave();
}

void QVWarrantStrategyMenuTopView::changeEvent(QEvent* event)
{
    QVBaseView::changeEvent(event);
    // The bear and inline toggles move to a second line or back with the language, even when the
    // size stays the same and no resize event comes.
    if (event->type() == QEvent::LanguageChange)
        layoutViews();
}

void QVWarrantStrategyMenuTopView::setTypes(const QStringList& codes)
{
    for (QCheckBox* b : std::as_const(m_buttons))
        b->setChecked(codes.contains(b->property("typeCode").toString()));
}

QStringList QVWarrantStrategyMenuTopView::selectedTypes() const
{
    QStringList out;
    for (QCheckBox* b : m_buttons)
        if (b->isChecked())
            out << b->property("typeCode").toString();
    return out;
}

QCheckBox* QVWarrantStrategyMenuTopView::typeButton(const QString& code) const
{
    for (QCheckBox* b : m_buttons)
        if (b->property("typeCode").toString() == code)
            return b;
    return nullptr;
}

// The check box has already changed state when this runs, so a delegate that calls selectedTypes
// gets the new selection.
void QVWarrantStrategyMenuTopView::typeBtnClick(QAbstractButton* sender)
{
    if (auto* d = m_delegate.get())
        d->warrantStrategyMenuTopViewTypeBtnClick(this, sender);
}

void QVWarrantStrategyMenuTopView::setLastPriceText(const QString& text, const QString& colorName)
{
    m_priceColorName = colorName.isNull() ? QStringLiteral("") : colorName;
    m_lastPriceValueLabel->setText(text);
    applyColors();
}

QColor QVWarrantStrategyMenuTopView::lastPriceColor() const
{
    return m_lastPriceValueLabel->textColor();
}

// With the text "1.20 - 1.35" and lowLength 4, the low part is "1.20", the separator " - " and the
// high part "1.35". A negative lowLength shows the whole text in the title colour, as
// setPlainWaveText does.
void QVWarrantStrategyMenuTopView::setWaveText(const QString& text, qsizetype lowLength, const QString& lowColorName,
                                               const QString& highColorName)
{
    m_waveText = text;
    m_waveLowLength = lowLength;
    m_waveLowColorName = lowColorName;
    m_waveHighColorName = highColorName;
    showWave();
}

void QVWarrantStrategyMenuTopView::setPlainWaveText(const QString& text)
{
    m_waveText = text;
    // The negative length marks a range without parts. The colour names of an earlier range stay
    // stored but are ignored while it holds.
    m_waveLowLength = -1;
    showWave();
}

QColor QVWarrantStrategyMenuTopView::waveLowColor() const
{
    return m_waveLowLength < 0 ? titleColor() : qv::skinColor(m_waveLowColorName);
}

QColor QVWarrantStrategyMenuTopView::waveHighColor() const
{
    return m_waveLowLength < 0 ? titleColor() : qv::skinColor(m_waveHighColorName);
}

void QVWarrantStrategyMenuTopView::showWave()
{
    if (m_waveLowLength < 0) {
        m_waveValueLabel->setText(topColored(m_waveText, titleColor()));
        return;
    }
    // The separator is taken to be exactly three characters. If the low length reaches past the
    // end, left returns the whole text and both mid calls return nothing, so everything is drawn
    // in the low colour.
    const QString low = m_waveText.left(m_waveLowLength);
    const QString middle = m_waveText.mid(m_waveLowLength, 3);
    const QString high = m_waveText.mid(m_waveLowLength + 3);
    m_waveValueLabel->setText(topColored(low, waveLowColor()) + topColored(middle, titleColor()) +
                              topColored(high, waveHighColor()));
}

void QVWarrantStrategyMenuTopView::resizeEvent(QResizeEvent* event)
{
    QVBaseView::resizeEvent(event);
    layoutViews();
}

// Places all children from the current width and language. The y positions are fixed, so only the
// widths and the toggles' places vary.
void QVWarrantStrategyMenuTopView::layoutViews()
{
    const int w = width();
    // The titles' column is 70 points, or as wide as a longer wording of one of them needs.
    int titleW = kTopTitleWidth;
    // The widest title sets the column for all four rows, which keeps the values aligned; the
    // extra 4 leaves a little air after the text.
    for (const QLabel* title : {static_cast<QLabel*>(m_lastPriceTitleLabel), static_cast<QLabel*>(m_waveTitleLabel),
                                static_cast<QLabel*>(m_buyRateTitleLabel), static_cast<QLabel*>(m_cowRateTitleLabel)})
        titleW = std::max(titleW, title->fontMetrics().horizontalAdvance(title->text()) + 4);
    const int valueX = kTopMargin + titleW;
    // At width 282 with short titles, valueX is 12 + 70 = 82 and valueW is 282 - 82 - 12 = 188.
    // The floor of zero avoids negative widths when the panel is very narrow.
    const int valueW = std::max(0, w - valueX - kTopMargin);
    m_searchViewBgView->setGeometry(kTopMargin, 8, std::max(0, w - 2 * kTopMargin), 26);
    m_stockNameLabel->setGeometry(kTopMargin, 38, std::max(0, w - 2 * kTopMargin), 20);
    int y = 60;
    // Each call fills one row and moves y down, so the order of the calls below is the order on
    // screen. An inset of 2 leaves the ratio bars 18 - 4 = 14 high, centred on their titles.
    const auto row = [&](QWidget* title, QWidget* value, int valueInset) {
        title->setGeometry(kTopMargin, y, titleW, kTopLineHeight);
        value->setGeometry(valueX, y + valueInset, valueW, kTopLineHeight - 2 * valueInset);
        y += kTopLineHeight;
    };
    row(m_lastPriceTitleLabel, m_lastPriceValueLabel, 0);
    row(m_waveTitleLabel, m_waveValueLabel, 0);
    row(m_buyRateTitleLabel, m_buyRateBgView, 2);
    row(m_cowRateTitleLabel, m_cowRateBgView, 2);
    const auto size = [](QCheckBox* b) { return QSize(b->sizeHint().width(), kTopButtonHeight); };
    QRect call(QPoint(kTopMargin, kTopButtonTop), size(buyBtn()));
    buyBtn()->setGeometry(call);
    // QRect::right() is the last column inside the rectangle, hence the + 1 before the gap. Each
    // toggle starts from the one before it, so they must be placed in this order.
    QRect put(QPoint(call.right() + 1 + kButtonGap, kTopButtonTop), size(sellBtn()));
    sellBtn()->setGeometry(put);
    QRect bull(QPoint(put.right() + 1 + kButtonGap, kTopButtonTop), size(cowBtn()));
    cowBtn()->setGeometry(bull);
    QRect bear(QPoint(), size(bearBtn()));
    // In English the bear toggle opens a second line at 134 + 20 + 8 = 162 and ends at 182, within
    // kEnglishHeight. Otherwise it follows the bull toggle on the first line.
    if (topEnglish())
        bear.moveTopLeft(QPoint(call.left(), call.bottom() + 1 + kSecondLineGap));
    else
        bear.moveTopLeft(QPoint(bull.right() + 1 + kButtonGap, bull.top() + (bull.height() - bear.height()) / 2));
    bearBtn()->setGeometry(bear);
    QRect inside(QPoint(), size(insideBtn()));
    // Placed from the bear toggle in both cases, so it follows it to whichever line that one took.
    inside.moveTopLeft(QPoint(bear.right() + 1 + kButtonGap, bear.top() + (bear.height() - inside.height()) / 2));
    insideBtn()->setGeometry(inside);
}
