/*
 * Draws the quantity scale and the bull and bear tags from child widgets. setScale writes the tick
 * texts, picks the offsets that suit their length and then runs layoutCell, which measures those
 * texts, so texts and offsets must be in place before it. Colours and tag words take another path:
 * initUI refreshes them at each paint and moves nothing.
 */
#include "analysis/warrant/cbbc/QVScaleCell.h"

#include "analysis/warrant/cbbc/QVBarChartCell.h"
#include "core/base/QVLocalized.h"
#include "core/config/QVClientConfig.h"
#include "ui/controls/DrawViewBgColor.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVReadableTextColor.h"
#include "ui/controls/QVThemeColor.h"
#include "core/theme/QVAppFont.h"

#include <QEvent>

namespace {

constexpr int kScaleTop = 6;
constexpr int kScaleHeight = 16;
constexpr int kTagHeight = 16;

// Skips a colour already in place, since initUI runs on each paint and a needless set could
// trigger another one.
void recolor(QVLabel* label, const QColor& color)
{
    if (label->textColor() != color)
        label->setTextColor(color);
}

void recolor(DrawViewBgColor* view, const QColor& color)
{
    if (view->bgColor() != color)
        view->setBgColor(color);
}

} // namespace

QVScaleCell::QVScaleCell(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("scaleCell"));
    QFont f = font();
    qv::setFontPixels(f, 11);
    m_topLine = new DrawViewBgColor(this);
    m_cowBgView = new DrawViewBgColor(this);
    m_bearBgView = new DrawViewBgColor(this);
    // Each tag text is a child of its coloured background, so it moves with it and layoutCell
    // places it at 0, 0.
    m_cowTxt = new QVLabel(m_cowBgView);
    m_bearTxt = new QVLabel(m_bearBgView);
    for (QVLabel* tag : {m_cowTxt, m_bearTxt}) {
        tag->setFont(f);
        tag->setAlignment(Qt::AlignCenter);
    }
    for (int i = 0; i < 5; ++i) {
        auto* label = new QVLabel(this);
        label->setFont(f);
        label->setAlignment(Qt::AlignCenter);
        m_scaleTxts << label;
    }
    // The first tick is the bars' origin.
    m_scaleTxts[0]->setText(QStringLiteral("0"));
    initUI();
    // Needs the five labels made above; it fills the other four with "0" and gives the first
    // layout.
    setScale(0);
}

void QVScaleCell::initUI()
{
    recolor(m_topLine, qv::skinColor(QStringLiteral("kTheme_Notes_line")));
    const QColor bull = qv::skinColor(QStringLiteral("kTheme_Deal_buyBg"));
    const QColor bearFill = qv::skinColor(QStringLiteral("kTheme_Deal_sellBg"));
    const QColor mainText = qv::skinColor(QStringLiteral("kTheme_t_main"));
    recolor(m_cowBgView, bull);
    recolor(m_bearBgView, bearFill);
    // The tag text colour is worked out from the fill, so it has to follow the fill when the skin
    // changes.
    recolor(m_cowTxt, qv::readableTextColor(bull, Qt::white, mainText));
    recolor(m_bearTxt, qv::readableTextColor(bearFill, Qt::white, mainText));
    const QColor secondary = qv::skinColor(QStringLiteral("kTheme_t_secondary"));
    for (QVLabel* label : std::as_const(m_scaleTxts))
        recolor(label, secondary);
    const QString bullWord = QVLocalizedString("牛");
    const QString bearWord = QVLocalizedString("熊");
    if (m_cowTxt->text() != bullWord)
        m_cowTxt->setText(bullWord);
    if (m_bearTxt->text() != bearWord)
        m_bearTxt->setText(bearWord);
}

void QVScaleCell::setScale(int step)
{
    m_scale = step;
    // Multiples of the step: 50 gives 50, 100, 150 and 200. The product is formed in 64 bits.
    for (int i = 1; i <= 4; ++i)
        m_scaleTxts[i]->setText(QString::asprintf("%d", int(qint64(step) * i)));
    // Only the first multiple's length decides: step 99 takes the wide offsets (385 in sum), step
    // 100 the narrow ones (360), which leaves room for longer figures.
    if (m_scaleTxts[1]->text().size() < 3)
        std::copy_n(std::initializer_list<int>{185, 65, 70, 65}.begin(), 4, m_leadings);
    else
        std::copy_n(std::initializer_list<int>{178, 60, 62, 60}.begin(), 4, m_leadings);
    layoutCell();
}

QStringList QVScaleCell::tickTexts() const
{
    QStringList out;
    for (int i = 1; i <= 4; ++i)
        out << m_scaleTxts[i]->text();
    return out;
}

void QVScaleCell::layoutCell()
{
    m_tagWidth = QVClientConfig::shareClientConfig().localizedType() == 2 ? kEnglishTagWidth : kChineseTagWidth;
    m_topLine->setGeometry(0, 0, width(), 1);
    const auto textWidth = [](QVLabel* l) { return l->fontMetrics().horizontalAdvance(l->text()) + 2; };
    const int x0 = QVBarChartCell::kIntervalWidth;
    const int firstW = textWidth(m_scaleTxts[0]);
    m_scaleTxts[0]->setGeometry(x0 - firstW / 2, kScaleTop, firstW, kScaleHeight);
    // x runs along the right edge of the last placed label: with offsets 185 and 65 and a text 14
    // wide, the labels start at 185 and 264.
    int x = 0;
    for (int i = 1; i <= 4; ++i) {
        const int w = textWidth(m_scaleTxts[i]);
        x += m_leadings[i - 1];
        m_scaleTxts[i]->setGeometry(x, kScaleTop, w, kScaleHeight);
        x += w;
    }
    // The legend keeps clear of the last tick text, however long the figures grow.
    const int tagX = std::max(x0 + QVBarChartCell::kScaleLength + 40, x + 12);
    // Centres the tags, 6 down in a 28-pixel row, and holds them at the top when the row is lower
    // than a tag.
    const int tagY = std::max(0, (height() - kTagHeight) / 2);
    m_cowBgView->setGeometry(tagX, tagY, m_tagWidth, kTagHeight);
    m_bearBgView->setGeometry(tagX + m_tagWidth + 10, tagY, m_tagWidth, kTagHeight);
    m_cowTxt->setGeometry(0, 0, m_tagWidth, kTagHeight);
    m_bearTxt->setGeometry(0, 0, m_tagWidth, kTagHeight);
}

void QVScaleCell::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutCell();
}

void QVScaleCell::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The tag width depends on the language, so the places are worked out again; the words
    // themselves change in initUI at the next paint.
    if (event->type() == QEvent::LanguageChange)
        layoutCell();
}

void QVScaleCell::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    initUI();
}
