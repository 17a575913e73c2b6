/*
 * Measures a short text, returns a size for the bubble, and paints the text or a two-row grid on
 * the skin's pop-up background. The constructor fixes the variant: both panels are built and one
 * is shown. getCurrentShowInfoWithSize() stores text and size, and layoutText() places the label
 * by them, again after each resize. The widget does not resize itself, so the caller must apply
 * the returned size. The grid rows are filled separately by setGridCondInfo().
 */
#include "trade/confirm/QVGridCondPopVC.h"

#include "ui/common/ThemeLookup.h"
#include "ui/controls/QVThemeColor.h"
#include "core/theme/QVAppFont.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>

#include <cmath>

namespace {

QFont popFont()
{
    QFont f = QApplication::font();
    qv::setFontPixels(f, 11);
    return f;
}

// "title:value" -> {"title:", "value"}; everything after the first colon is the value.
std::pair<QString, QString> splitLine(const QString& line)
{
    // Only the ASCII colon counts. A line without one becomes all title with an empty value;
    // "Time:10:30" gives "Time:" and "10:30".
    const qsizetype at = line.indexOf(u':');
    if (at < 0)
        return {line, QString()};
    return {line.left(at + 1), line.mid(at + 1)};
}

// Copies the skin's present colour into the label's palette. A later skin switch does not reach
// that copy, so the followTheme() handler has to call this again for each label.
void colour(QLabel* label, const char* name)
{
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, qv::themeColor(QString::fromLatin1(name)));
    label->setPalette(pal);
}

} // namespace

QVGridCondPopVC::QVGridCondPopVC(bool isGridCondPop, QWidget* parent)
    : QWidget(parent)
    , m_isGridCondPop(isGridCondPop)
{
    m_txtFiled = new QLabel(this);
    m_txtFiled->setFont(popFont());
    m_txtFiled->setWordWrap(true);
    // These margins are the 8 points of width and 4 of height that getCurrentShowInfoWithSize()
    // adds; change both together or the text no longer fits its label.
    m_txtFiled->setContentsMargins(4, 2, 4, 2);
    colour(m_txtFiled, "kTheme_t_main");
    m_gridPopBgView = new QWidget(this);
    auto* grid = new QGridLayout(m_gridPopBgView);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setSpacing(2);
    m_priTit = new QLabel(m_gridPopBgView);
    m_priTxt = new QLabel(m_gridPopBgView);
    m_numTit = new QLabel(m_gridPopBgView);
    m_numTxt = new QLabel(m_gridPopBgView);
    for (QLabel* l : {m_priTit, m_priTxt, m_numTit, m_numTxt}) {
        l->setFont(popFont());
        colour(l, l == m_priTit || l == m_numTit ? "kTheme_t_explain" : "kTheme_t_main");
    }
    grid->addWidget(m_priTit, 0, 0);
    grid->addWidget(m_priTxt, 0, 1);
    grid->addWidget(m_numTit, 1, 0);
    grid->addWidget(m_numTxt, 1, 1);
    grid->setColumnStretch(1, 1);
    m_txtFiled->setVisible(!m_isGridCondPop);
    m_gridPopBgView->setVisible(m_isGridCondPop);
    // The texts take the new skin's colours on a skin switch, like the background.
    qv::followTheme(this, [this] {
        colour(m_txtFiled, "kTheme_t_main");
        for (QLabel* l : {m_priTit, m_priTxt, m_numTit, m_numTxt})
            colour(l, l == m_priTit || l == m_numTit ? "kTheme_t_explain" : "kTheme_t_main");
        update();
    });
}

qreal QVGridCondPopVC::getHeightLineWithString(const QString& text, bool isHeight)
{
    if (text.isEmpty())
        return 0;
    const QFontMetricsF fm(popFont());
    if (!isHeight)
        return fm.boundingRect(QRectF(0, 0, 1e9, 18), Qt::TextSingleLine, text).width();
    return fm.boundingRect(QRectF(0, 0, kMaxLineWidth, 1e9), Qt::TextWordWrap, text).height();
}

// Changes only the plain label. A size returned earlier is not measured again, so call this before
// getCurrentShowInfoWithSize().
void QVGridCondPopVC::setTextPointSize(qreal points)
{
    QFont font = m_txtFiled->font();
    qv::setFontPixels(font, points);
    m_txtFiled->setFont(font);
}

QSizeF QVGridCondPopVC::getCurrentShowInfoWithSize(const QString& text, qreal maxLineWidth)
{
    m_showInfo = text;
    const qreal w = m_isGridCondPop || text.isEmpty()
                        ? getHeightLineWithString(text, false)
                        : QFontMetricsF(m_txtFiled->font()).boundingRect(QRectF(0, 0, 1e9, 18), Qt::TextSingleLine, text).width();
    QSizeF size(w, 17);
    // Must come before heightForWidth() below, which measures the text the label holds.
    if (!m_isGridCondPop)
        m_txtFiled->setText(text);
    if (w > maxLineWidth) {
        size = QSizeF(maxLineWidth, getHeightLineWithString(text, true));
        if (maxLineWidth < kMaxLineWidth && !m_isGridCondPop) {
            // The label's own wrapping decides the lines (its margins are the 8 and 4 points
            // added below).
            const int wrapped = m_txtFiled->heightForWidth(int(std::ceil(maxLineWidth)) + 8);
            // Example: for a 350-point text and a limit of 200 the label is asked at 208; if it
            // answers 34, the height is 30 here and 34 again once the margin is added.
            size.setHeight(std::max<qreal>(17, wrapped - 4));
        }
    }
    m_tmpSize = QSizeF(size.width() + 8, size.height() + 4);
    layoutText();
    return m_tmpSize;
}

// An empty list leaves the rows as they were. Only the first and last lines are used: a single
// line fills both rows, and lines in between are dropped.
void QVGridCondPopVC::setGridCondInfo(const QStringList& lines)
{
    if (lines.isEmpty())
        return;
    const auto first = splitLine(lines.first());
    const auto last = splitLine(lines.last());
    m_priTit->setText(first.first);
    m_priTxt->setText(first.second);
    m_numTit->setText(last.first);
    m_numTxt->setText(last.second);
}

void QVGridCondPopVC::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    m_txtFiled->setAlignment(alignment | Qt::AlignVCenter);
}

void QVGridCondPopVC::layoutText()
{
    m_gridPopBgView->setGeometry(rect());
    const qreal w = std::ceil(m_tmpSize.width());
    m_txtFiled->setGeometry(QRect(0, 0, int(w), height()));
    m_txtFiled->setText(m_showInfo);
    m_txtFiled->setAlignment(m_alignment | Qt::AlignVCenter);
}

void QVGridCondPopVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutText();
}

void QVGridCondPopVC::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QColor bg = qv::themeColor(QStringLiteral("kTheme_pop_bg"));
    p.fillRect(rect(), bg.isValid() ? bg : QColor(Qt::white));
    if (m_drawsBorder) {
        p.setPen(qv::themeColor(QStringLiteral("kTheme_trade_borderColor")));
        // A one-point pen covers one point more than the rectangle's size, so a 100 by 21 bubble
        // is outlined as 99 by 20 to keep the right and bottom edges inside.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void QVGridCondPopVC::setDrawsBorder(bool on)
{
    m_drawsBorder = on;
    update();
}
