#pragma once

#include "analysis/model/warrant/QVWarrantMarketTexts.h"

#include <QWidget>

#include <functional>

// The day tooltip of the two recent-month charts: over the column chart the date with the
// turnover of warrants, CBBC and stocks and their shares; over the line chart the date with the
// six lines still switched on, their shares of the market and the ratios of the pairs.
class QVNewsStockTipsView : public QWidget {
public:
    static constexpr int kWidth = 230;
    static constexpr int kBarHeight = 90;

    explicit QVNewsStockTipsView(QWidget* parent = nullptr);

    void setModel(const QVWarrantMarketTexts::Day& day) { m_day = day; }
    // Fills the market-turnover panel from the model.
    void setRecMonthBarIndex(int index);
    // Fills the share panel from the model, leaving out the switched-off lines.
    void setRecMonthMarketIndex(int index);

    bool showsSharePanel() const { return m_share; }
    QString dateText() const { return m_date; }
    // The market-turnover panel's three values (warrants, CBBC, stocks).
    QStringList barValues() const { return m_barValues; }
    const QList<QVWarrantMarketTexts::TipRow>& shareRows() const { return m_rows; }

    // Told of pointer movement over the tooltip (the host follows it as over its chart).
    std::function<void(QMouseEvent*)> newsStockTipsMouseMoved;

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    QVWarrantMarketTexts::Day m_day;
    bool m_share = false;
    QString m_date = QStringLiteral("----/--/--");
    QStringList m_barValues{QString(), QString(), QString()};
    QList<QVWarrantMarketTexts::TipRow> m_rows;
    QColor m_text;
};
