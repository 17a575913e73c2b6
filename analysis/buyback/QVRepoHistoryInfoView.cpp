/*
 * Paints a small framed box with three lines of text and fits it to what they say. setModel()
 * fills the labels from one record, resizes the box to fittingSize() and then places the labels; a
 * resize from outside places them again through resizeEvent(). fittingSize() and layoutLabels()
 * rest on the same margins and font measurements, so a change in one has to be matched in the
 * other.
 */
#include "analysis/buyback/QVRepoHistoryInfoView.h"

#include "core/base/QVLocalized.h"
#include "core/common/CountString.h"
#include "ui/controls/QVThemeColor.h"
#include "core/theme/QVAppFont.h"

#include <QDate>
#include <QLabel>
#include <QPainter>

QVRepoHistoryInfoView::QVRepoHistoryInfoView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVRepoHistoryInfoView"));
    QFont f;
    qv::setFontPixels(f, 12);
    auto label = [&](const QString& text) {
        auto* l = new QLabel(text, this);
        l->setFont(f);
        return l;
    };
    m_dateLabel = label(QString());
    m_countKeyLabel = label(QVLocalizedString("回购数量"));
    m_countValueLabel = label(QString());
    m_avgKeyLabel = label(QVLocalizedString("回购均价"));
    m_avgValueLabel = label(QString());
    m_countValueLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_avgValueLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Kept as a lambda so that the same code colours the labels now and can be run again through
    // followTheme().
    auto recolour = [this] {
        for (QLabel* l : {m_dateLabel, m_countKeyLabel, m_countValueLabel, m_avgKeyLabel, m_avgValueLabel}) {
            QPalette p = l->palette();
            p.setColor(QPalette::WindowText, qv::skinColor(QStringLiteral("kTheme_t_main")));
            l->setPalette(p);
        }
    };
    recolour();
    qv::followTheme(this, recolour);
    resize(kWidth, kHeight);
}

void QVRepoHistoryInfoView::setModel(const QVRepoModel& model)
{
    m_model = model;
    const QDate d = QDate::fromString(model.repoDate(), QStringLiteral("yyyy-MM-dd"));
    // A day that does not parse leaves the line blank.
    m_dateLabel->setText(d.isValid() ? d.toString(QStringLiteral("yyyy/MM/dd")) : QString());
    m_countValueLabel->setText(qv::CountString::thousandNum(model.repoCount()));
    m_avgValueLabel->setText(model.repoAveragePrice());
    resize(fittingSize());
    // resize() to the size the box already has sends no resize event, and a hidden box gets its
    // event later, so the labels are placed here for the new texts.
    layoutLabels();
}

namespace {
constexpr int kInfoMargin = 6;      // top and left
constexpr int kInfoRightMargin = 4; // the values' right edge
constexpr int kInfoLineGap = 3;
constexpr int kInfoKeyValueGap = 8;

int infoLineHeight(const QLabel* l) { return l->fontMetrics().height(); }
int infoTextWidth(const QLabel* l) { return l->fontMetrics().horizontalAdvance(l->text()); }
} // namespace

QSize QVRepoHistoryInfoView::fittingSize() const
{
    const int line = infoLineHeight(m_dateLabel);
    const int keys = std::max(infoTextWidth(m_countKeyLabel), infoTextWidth(m_avgKeyLabel));
    const int values = std::max(infoTextWidth(m_countValueLabel), infoTextWidth(m_avgValueLabel));
    // With keys 48 wide and values 80 wide this gives 6 + (48 + 8 + 80) + 4 = 146, which beats
    // kWidth.
    const int w = kInfoMargin + std::max(infoTextWidth(m_dateLabel), keys + kInfoKeyValueGap + values) + kInfoRightMargin;
    // A line height of 15 gives 63 and the box stays at kHeight; 18 gives 72 and it grows.
    const int h = kInfoMargin + 3 * line + 2 * kInfoLineGap + kInfoMargin;
    return {std::max(kWidth, w), std::max(kHeight, h)};
}

void QVRepoHistoryInfoView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutLabels();
}

void QVRepoHistoryInfoView::layoutLabels()
{
    // Keys on the left under the day, each value right-aligned on its key's line.
    const int line = infoLineHeight(m_dateLabel);
    const int keys = std::max(infoTextWidth(m_countKeyLabel), infoTextWidth(m_avgKeyLabel));
    const int valueLeft = kInfoMargin + keys + kInfoKeyValueGap;
    // Held at zero or more, since the box can be made narrower than its keys.
    const int valueWidth = std::max(0, width() - kInfoRightMargin - valueLeft);
    m_dateLabel->setGeometry(kInfoMargin, kInfoMargin, std::max(0, width() - kInfoMargin - kInfoRightMargin), line);
    const int countTop = kInfoMargin + line + kInfoLineGap, avgTop = countTop + line + kInfoLineGap;
    m_countKeyLabel->setGeometry(kInfoMargin, countTop, keys, line);
    m_countValueLabel->setGeometry(valueLeft, countTop, valueWidth, line);
    m_avgKeyLabel->setGeometry(kInfoMargin, avgTop, keys, line);
    m_avgValueLabel->setGeometry(valueLeft, avgTop, valueWidth, line);
}

void QVRepoHistoryInfoView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), qv::skinColor(QStringLiteral("kTheme_kline_infoform_bg")));
    p.setPen(qv::skinColor(QStringLiteral("kTheme_kline_infoform_rect")));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}
