/*
 * Lays out one table row by hand: a text in a fixed column, a bar whose length and thickness come
 * from the caller, and figures that start where the bar ends. setDetailModel resets the colours
 * before it fills the texts, so the caller's bar and change colours have to be set after it. The
 * setters for length and thickness store a value of at least 1 and run layoutViews, as a resize
 * does; the colour and visibility setters leave the geometry alone.
 */
#include "analysis/warrant/cbbc/QVBarChartCell.h"

#include "analysis/model/warrant/QVCowBearDistribution.h"
#include "core/base/QVLocalized.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVReadableTextColor.h"
#include "ui/controls/QVThemeColor.h"
#include "core/theme/QVAppFont.h"

#include <QFontMetrics>

#include <cmath>

QVBarChartCell::QVBarChartCell(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("barChartCell"));
    for (int i = 0; i < 5; ++i)
        m_lines << new QVBaseView(this);
    m_barChartView = new QVBaseView(this);
    m_intervalTxt = new QVLabel(this);
    m_numTxt = new QVLabel(this);
    m_changeTxt = new QVLabel(this);
    m_zhqTxt = new QVLabel(this);
    QFont f = font();
    qv::setFontPixels(f, 12);
    for (QVLabel* l : {m_intervalTxt, m_numTxt, m_changeTxt})
        l->setFont(f);
    qv::setFontPixels(f, 10);
    m_zhqTxt->setFont(f);
    m_zhqTxt->setAttribute(Qt::WA_TransparentForMouseEvents);
    upDataUI();
}

void QVBarChartCell::upDataUI()
{
    const qv::ThemeColor main = qv::ThemeColor::named(QStringLiteral("kTheme_t_main"));
    for (QVLabel* l : {m_intervalTxt, m_numTxt, m_changeTxt})
        l->setTextColor(main);
    m_zhqTxt->setText(QVLocalizedString("重货区"));
    // Also recolours the label over the bar, since setBarColor picks a text colour that reads on
    // the new background. Whether that label is hidden is not reset here.
    setBarColor(qv::ThemeColor::named(QStringLiteral("kTheme_Deal_buyBg")));
    for (QVBaseView* line : m_lines)
        line->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_Notes_line")));
}

void QVBarChartCell::setDetailModel(const HqOutstandingDetailVO& model)
{
    m_detailModel = model;
    upDataUI();
    m_intervalTxt->setText(QVCowBearDistribution::intervalText(model));
    m_numTxt->setText(QString::fromStdString(model.num()));
    m_changeTxt->setText(QVCowBearDistribution::changeText(QString::fromStdString(model.changenum())));
    layoutViews();
}

void QVBarChartCell::setBarChartWidth(int width)
{
    // A length of 0 or less still gives a bar 1 pixel long.
    m_barChartWidth = std::max(1, width);
    layoutViews();
}

void QVBarChartCell::setBarChartHeight(double height)
{
    m_barChartHeight = std::max(1.0, height);
    layoutViews();
}

void QVBarChartCell::setBarColor(const qv::ThemeColor& color)
{
    m_barChartView->setBackgroundColor(color);
    // White over the bar where it reads (the dark skin's deep bars), the main text colour over
    // the white skin's pale ones.
    m_zhqTxt->setTextColor(qv::ThemeColor(qv::readableTextColor(color.color(), Qt::white, qv::skinColor(QStringLiteral("kTheme_t_main")))));
}

void QVBarChartCell::setChangeColor(const qv::ThemeColor& color)
{
    m_changeTxt->setTextColor(color);
}

void QVBarChartCell::setHeavyLabelHidden(bool hidden)
{
    m_zhqTxt->setHidden(hidden);
}

void QVBarChartCell::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutViews();
}

void QVBarChartCell::layoutViews()
{
    const int h = height();
    // With a start of 112 and a scale of 304, the five lines stand at 112, 188, 264, 340 and 416.
    const int x0 = kIntervalWidth;
    // Lines at the bar's start and at each quarter of the full scale, as the scale row's ticks.
    for (int i = 0; i < m_lines.size(); ++i)
        m_lines[i]->setGeometry(x0 + i * kScaleLength / 4, 0, 1, h);
    const int barH = int(std::lround(m_barChartHeight));
    // Centres the bar: a row 30 high and a bar 14 thick leave 8 above it.
    const int barY = (h - barH) / 2;
    m_barChartView->setGeometry(x0, barY, m_barChartWidth, barH);
    m_intervalTxt->setGeometry(8, 0, kIntervalWidth - 12, h);
    // The quantity follows the bar and the change follows the quantity, so each width has to be
    // known before the next position. A bar 100 long puts the quantity at 112 + 100 + 6 = 218.
    const int textX = x0 + m_barChartWidth + kTextGap;
    const int numW = QFontMetrics(m_numTxt->font()).horizontalAdvance(m_numTxt->text()) + 4;
    m_numTxt->setGeometry(textX, 0, numW, h);
    const int changeW = QFontMetrics(m_changeTxt->font()).horizontalAdvance(m_changeTxt->text()) + 4;
    m_changeTxt->setGeometry(textX + numW + 2, 0, changeW, h);
    const int labelW = QFontMetrics(m_zhqTxt->font()).horizontalAdvance(m_zhqTxt->text()) + 4;
    m_zhqTxt->setGeometry(x0 + 3, barY, labelW, barH);
    m_zhqTxt->raise();
}
