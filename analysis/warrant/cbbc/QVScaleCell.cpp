#include "analysis/warrant/cbbc/QVScaleCell.h"

#include "analysis/warrant/cbbc/QVBarChartCell.h"
#include "core/base/QVLocalized.h"
#include "ui/controls/QVThemeColor.h"

#include <QPainter>

QVScaleCell::QVScaleCell(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("scaleCell"));
}

void QVScaleCell::setScale(qint64 step)
{
    m_scale = step;
    update();
}

QStringList QVScaleCell::tickTexts() const
{
    QStringList out;
    for (int i = 1; i <= 4; ++i)
        out << QString::number(m_scale * i);
    return out;
}

void QVScaleCell::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QFont f = font();
    f.setPixelSize(11);
    p.setFont(f);
    const int x0 = QVBarChartCell::kIntervalWidth;
    const QColor line = qv::ThemeColor::named(QStringLiteral("kTheme_Notes_line")).color();
    p.setPen(line);
    p.drawLine(x0, 4, x0 + QVBarChartCell::kScaleLength, 4);
    const QStringList ticks = tickTexts();
    p.setPen(qv::ThemeColor::named(QStringLiteral("kTheme_t_main")).color());
    p.drawText(QRect(x0 - 20, 6, 40, 16), Qt::AlignCenter, QStringLiteral("0"));
    for (int i = 0; i < ticks.size(); ++i) {
        const int x = x0 + (i + 1) * QVBarChartCell::kScaleLength / 4;
        p.drawText(QRect(x - 30, 6, 60, 16), Qt::AlignCenter, ticks[i]);
    }
    // Legend: bull and bear chips with white captions.
    const int lx = x0 + QVBarChartCell::kScaleLength + 40;
    const struct {
        const char* text;
        const char* colour;
    } chips[] = {{QT_TRID_NOOP("牛"), "kTheme_Deal_buyBg"}, {QT_TRID_NOOP("熊"), "kTheme_Deal_sellBg"}};
    for (int i = 0; i < 2; ++i) {
        const QRect chip(lx + i * 24, 7, 18, 16);
        p.fillRect(chip, qv::ThemeColor::named(QString::fromLatin1(chips[i].colour)).color());
        p.setPen(Qt::white);
        p.drawText(chip, Qt::AlignCenter, QVLocalizedString(chips[i].text));
    }
}
