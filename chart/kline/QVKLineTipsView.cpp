#include "chart/kline/QVKLineTipsView.h"

#include "ui/chart/KLineCommonViews.h"
#include "models/chart/KLineChartEntity.h"
#include "chart/model/KLineTipsText.h"
#include "core/base/QVLocalized.h"
#include "data/security/QVStockModel.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVThemeColor.h"

#include <QPainter>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kRowHeight = 15;
constexpr int kRowPitch = 17; // a row and its 2-point gap

qv::ThemeColor themed(const QString& name)
{
    return qv::ThemeColor::named(name);
}

} // namespace

QVKLineTipsView::QVKLineTipsView(bool superimposed, QWidget* parent) : QVBaseView(parent), m_superimposed(superimposed)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    auto make = [&](const QString& text, Qt::Alignment alignment) {
        QVLabel* l = KLineCommonViews::addLabelWithTitle(text, this, std::nullopt, m_fontNo, alignment);
        l->setTextColor(themed(QStringLiteral("kTheme_t_main")));
        l->setLineBreakMode(Qt::ElideRight);
        KLineCommonViews::fitTipsRow(l, m_fontNo);
        return l;
    };
    m_time = make(QStringLiteral("----/--/-- --"), Qt::AlignLeft);
    if (m_superimposed)
        m_name = make(QVLocalizedString("开盘"), Qt::AlignLeft);
    static const char* const captions[9] = {QT_TRID_NOOP("开盘"),   QT_TRID_NOOP("最高"),   QT_TRID_NOOP("最低"),
                                            QT_TRID_NOOP("收盘"),   QT_TRID_NOOP("涨跌额"), QT_TRID_NOOP("涨跌幅"),
                                            QT_TRID_NOOP("成交量"), QT_TRID_NOOP("成交额"), QT_TRID_NOOP("换手率")};
    for (const char* caption : captions)
        m_captions << make(QVLocalizedString(caption), Qt::AlignLeft);
    for (int i = 0; i < 9; ++i)
        m_values << make(QString(), Qt::AlignRight);
    resize(int(kWidth), int(heightFor(false, superimposed)));
    layoutRows();
}

QVKLineTipsView::~QVKLineTipsView()
{
    if (m_popWindow)
        m_popWindow->deleteLater();
}

double QVKLineTipsView::heightFor(bool isIndex, bool superimposed, bool hkIndex)
{
    // A Hong Kong index shows its turnover in the volume row and ends there; another market's
    // index keeps its volume and turnover rows and ends above the turnover rate.
    const double extra = isIndex && !hkIndex ? kRowPitch : 0;
    if (superimposed)
        return (isIndex ? 161 : 199) + extra;
    return (isIndex ? 144 : 182) + extra;
}

void QVKLineTipsView::resizeEvent(QResizeEvent* event)
{
    QVBaseView::resizeEvent(event);
    if (size() != m_currentSize)
        layoutRows();
}

void QVKLineTipsView::layoutRows()
{
    m_currentSize = size();
    ++m_layoutCount;
    // From the top: 6 points of margin, then rows 15 high and 2 apart; rows below the bottom edge
    // are cut off (the chart's own box of an index hides the turnover rows that way).
    const int w = width();
    int top = 6;
    m_time->setGeometry(5, top, w - 10, kRowHeight);
    if (m_name) {
        top += kRowPitch;
        m_name->setGeometry(5, top, w - 10, kRowHeight);
    }
    // Captions take the width of the widest one (at least 52); values are right-aligned from 42 to
    // the right margin, over a short caption's last points, or just right of a longer caption.
    const int captionText = widestCaption();
    const int captionWidth = std::max(52, captionText + 2);
    const int valueX = std::max(42, 5 + captionText + 4);
    for (int i = 0; i < 9; ++i) {
        top += kRowPitch;
        m_captions[i]->setGeometry(5, top, captionWidth, kRowHeight);
        m_values[i]->setGeometry(valueX, top, std::max(0, w - 5 - valueX), kRowHeight);
        // A row the box has no room for is not shown at all, rather than by its top pixels.
        const bool fits = top + kRowHeight <= height();
        m_captions[i]->setVisible(fits);
        m_values[i]->setVisible(fits);
    }
}

int QVKLineTipsView::widestCaption() const
{
    int widest = 0;
    for (const QVLabel* c : std::as_const(m_captions))
        widest = std::max(widest, c->fontMetrics().horizontalAdvance(c->text()));
    return widest;
}

int QVKLineTipsView::requiredWidth() const
{
    // Margins of 5, the widest caption, a gap, and room for the widest value the rows hold.
    int value = 0;
    for (const QVLabel* v : std::as_const(m_values))
        value = std::max(value, v->fontMetrics().horizontalAdvance(v->text()));
    const int rows = std::max(42, 5 + widestCaption() + 4) + value + 5;
    const int date = 10 + m_time->fontMetrics().horizontalAdvance(m_time->text());
    // A superimposed security's name row as well.
    const int name = m_name ? 10 + m_name->fontMetrics().horizontalAdvance(m_name->text()) : 0;
    return std::max({rows, date, name});
}

void QVKLineTipsView::updateData(const QVChartRecord& record, const KLineChartEntity& entity)
{
    const QVStockModel* model = entity.stockModel.get();
    qv::KLineTipsSecurity security;
    if (model) {
        security.marketType = model->marketType();
        security.stockType = model->stockType();
        security.stockCode = model->securityCode();
        security.name = model->name();
    }
    m_marketType = security.marketType;
    m_stockType = security.stockType;
    const qv::KLineTipsTexts t = qv::kLineTipsTexts(record, security, m_superimposed);
    m_time->setText(t.date);
    if (m_name)
        m_name->setText(t.name);
    if (m_captions[6]->text() != t.captions[6]) {
        m_captions[6]->setText(t.captions[6]);
        layoutRows();
    }
    for (int i = 0; i < 9; ++i) {
        m_values[i]->setText(t.values[size_t(i)]);
        m_values[i]->setTextColor(themed(t.colorNames[size_t(i)]));
    }
}

void QVKLineTipsView::paintContent(QPainter& painter)
{
    KLineCommonViews::paintTipsBox(painter, rect());
}

QVPopWindow* QVKLineTipsView::popWindow()
{
    if (!m_popWindow) {
        m_popWindow = new QVPopWindow(QRect(0, 0, width(), height()));
        m_popWindow->setCloseWhenResignKey(false);
        m_popWindow->setPopDelegate(this);
        auto* content = new QVBaseView;
        auto* layout = new QVBoxLayout(content);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(this);
        m_popContent = content;
        m_popWindow->setContentView(content);
    }
    return m_popWindow;
}

void QVKLineTipsView::showTipsWindow(const QRect& globalFrame)
{
    QVPopWindow* w = popWindow();
    w->setGeometry(globalFrame);
    w->popUpWindow();
    update();
}

QRect QVKLineTipsView::windowFrame() const
{
    return m_popWindow ? m_popWindow->geometry() : QRect();
}

void QVKLineTipsView::dismissWindow()
{
    if (m_popWindow && m_popWindow->isVisible())
        m_popWindow->popDownWindow();
}

QVKLineTimeTipsLabel::QVKLineTimeTipsLabel(QWidget* parent) : QVBaseView(parent)
{
    m_text = new QVLabel(this);
    m_text->setGeometry(rect());
}

void QVKLineTimeTipsLabel::resizeEvent(QResizeEvent* event)
{
    QVBaseView::resizeEvent(event);
    if (size() == m_currentSize)
        return;
    m_currentSize = size();
    m_text->setGeometry(int(m_leftGap), 0, int(width() - m_leftGap - m_rightGap), height());
}
