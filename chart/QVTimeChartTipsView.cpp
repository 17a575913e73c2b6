/*
 * Builds and fills the panel of title and value rows shown for one minute of a chart. The
 * constructor makes all seven label pairs once. After that _updateUIType only hides or renames
 * rows for the security type, and _layoutUI places them. updateData first brings the market and
 * stock type up to date, because the number formatting and the visible rows depend on them. It
 * then writes the texts and colours.
 */
#include "chart/QVTimeChartTipsView.h"

#include "ui/chart/KLineCommonViews.h"
#include "models/chart/KLineChartEntity.h"
#include "models/chart/KLineCommon.h"
#include "models/chart/QVChartRecord.h"
#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"
#include "data/security/QVStockModel.h"
#include "ui/controls/QVLabel.h"

#include <QPainter>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>

namespace {

// Both the localisation keys and the row order: the accessors such as lblPrice pick rows by index,
// and the loops below count on seven entries.
const char* const kTitles[] = {"时间", "价格", "均价", "涨跌额", "涨跌幅", "成交量", "成交额"};

qv::ThemeColor tipsColor(const char* name) { return qv::ThemeColor::named(QString::fromLatin1(name)); }

} // namespace

QVTimeChartTipsView::QVTimeChartTipsView(qint64 marketType, qint64 stockType, QWidget* parent)
    : QVBaseView(parent), m_marketType(marketType), m_stockType(stockType)
{
    // Pointer events pass through the panel to whatever lies under it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    for (const char* title : kTitles) {
        QVLabel* l = KLineCommonViews::addLabelWithTitle(QVLocalizedString(title), this, std::nullopt, m_fontNo,
                                                         Qt::AlignLeft);
        l->setTextColor(tipsColor("kTheme_t_main"));
        KLineCommonViews::fitTipsRow(l, m_fontNo);
        m_titles << l;
    }
    for (int i = 0; i < 7; ++i) {
        QVLabel* l = KLineCommonViews::addLabelWithTitle(QString(), this, std::nullopt, m_fontNo, Qt::AlignRight);
        l->setTextColor(tipsColor("kTheme_t_main"));
        KLineCommonViews::fitTipsRow(l, m_fontNo);
        m_values << l;
    }
    // Needs all labels in place, as it indexes rows 5 and 6.
    _updateUIType();
}

// Fits the visible rows: six rows end at 6 + 5 * 19 + 15 = 116, seven at 135.
double QVTimeChartTipsView::heightFor(qint64 stockType) { return CommonTools::isIndexType(int(stockType)) ? 126 : 146; }

void QVTimeChartTipsView::_updateUIType()
{
    const bool index = CommonTools::isIndexType(int(m_stockType));
    m_titles[6]->setVisible(!index);
    m_values[6]->setVisible(!index);
    m_titles[5]->setText(QVLocalizedString(index && m_marketType == 0 ? "成交额" : "成交量"));
    // Laid out directly, since a changed title can alter the column width without any resize.
    _layoutUI();
}

void QVTimeChartTipsView::resizeEvent(QResizeEvent* event)
{
    QVBaseView::resizeEvent(event);
    if (size() != m_currentSize) {
        _layoutUI();
        m_currentSize = size();
    }
}

void QVTimeChartTipsView::_layoutUI()
{
    ++m_layoutCount;
    // Rows from the top: 6 points of margin, 15-point rows 19 points apart. The titles take 55
    // points, more where one is longer (the English "Change %"), the values the rest.
    const int w = width();
    int titleWidth = 55;
    // Hidden titles count too. A title 62 wide makes the column 63, so values start at 68.
    for (const QVLabel* t : std::as_const(m_titles))
        titleWidth = std::max(titleWidth, t->fontMetrics().horizontalAdvance(t->text()) + 1);
    for (int i = 0; i < 7; ++i) {
        const int top = 6 + i * 19;
        m_titles[i]->setGeometry(5, top, titleWidth, 15);
        const int x = 5 + titleWidth;
        // At width 140 with 55-wide titles, x is 60 and the value gets 76. The clamp keeps a very
        // narrow panel from producing a negative width.
        m_values[i]->setGeometry(x, top, std::max(0, w - x - 5 + 1), 15);
    }
}

void QVTimeChartTipsView::paintContent(QPainter& painter)
{
    KLineCommonViews::paintTipsBox(painter, rect());
}

void QVTimeChartTipsView::updateData(const QVChartRecord& record, double y, const KLineChartEntity& entity)
{
    const QVStockModel* model = entity.stockModel.get();
    // Without a model the types already held stay in use.
    if (model && (model->marketType() != m_marketType || model->stockType() != m_stockType)) {
        m_marketType = model->marketType();
        m_stockType = model->stockType();
        _updateUIType();
    }
    const QString code = model ? model->securityCode() : QString();
    const double price = qv::textDoubleValue(record.price);
    const double avg = qv::textDoubleValue(record.avgPrice);
    lblTime()->setText(record.date.isEmpty() ? QStringLiteral("--") : record.date);
    qint64 digits = 2;
    // Passes digits by address, so this call must come before the change amount is formatted with
    // it.
    lblPrice()->setText(KLineCommon::floatPriceToString(price, m_marketType, m_stockType, code, &digits));
    lblAvgPrice()->setText(KLineCommon::chartFloatPrice(avg, m_marketType, m_stockType, code));
    lblZdAmount()->setText(KLineCommon::changeValuePattern(price - y, int(digits)));
    // Dividing by the absolute value keeps the sign of the change: price 9.5 against 10 gives
    // -5.00%, and -1 against -2 gives 50.00%. A zero y would divide by zero, so it shows 0.
    const double percent = y == 0 ? 0 : (price - y) / std::abs(y) * 100;
    lblZdPercent()->setText(QString::asprintf("%.2f%%", percent));
    QString volume =
        KLineCommon::volumeFourSignificantFigures(static_cast<long double>(qint64(qv::textDoubleValue(record.volume))));
    if (m_marketType == 1)
        volume += QVLocalizedString("手");
    lblVolume()->setText(volume);
    const double amount = qv::textDoubleValue(record.amount);
    QString turnover = KLineCommon::amountFourSignificantFigures(static_cast<long double>(amount));
    const bool usNoTurnover = m_marketType == 2
        && (m_stockType == 0 || CommonTools::isUSOptionTypeStockType(2, int(m_stockType))
            || (m_stockType >= 1209 && m_stockType <= 4199));
    // The test reads the formatted text back, not the raw amount.
    if (usNoTurnover && qv::textDoubleValue(turnover) == 0)
        turnover = QStringLiteral("--");
    lblTradeAmount()->setText(turnover);
    // Each figure is coloured by comparing it with y; the change and percent rows take the price's
    // colour.
    const auto rf = [](double a, double b) { return qv::ThemeColor::named(KLineCommon::colorNameWithPrice(a, b)); };
    lblPrice()->setTextColor(rf(price, y));
    lblZdAmount()->setTextColor(rf(price, y));
    lblZdPercent()->setTextColor(rf(price, y));
    lblAvgPrice()->setTextColor(rf(avg, y));
}
