// The result figures of an option position (probability of profit, expected profit, maximum
// profit and loss, break-even prices and, for the combination table, the underlying price and
// the net greeks). Source 2 shows them as a one-row table of ten fixed-width columns inside the
// combination table; any other source as six bordered tiles under the profit tab's charts. The
// host owns the controller and places it; the figures come from QVOptionProfitParamsModel.
#pragma once

#include "analysis/model/options/QVOptionProfitDetailModel.h"
#include "models/analysis/options/QVOptionsModel.h"
#include "models/analysis/options/QVOptionsProfitParam.h"
#include "models/analysis/options/QVOptsProfitStockModel.h"

#include <QColor>
#include <QList>
#include <QSize>
#include <QVariantMap>
#include <QWidget>

#include <optional>

class QVLabel;
class QVScrollView;
class QVWholeColumnsInView;

// One tile of the tile layout: a title on the left, its value after it, a 1-point border.
class QVOptionProfitItemView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTitleLeft = 8;
    static constexpr int kTitleGap = 6;

    explicit QVOptionProfitItemView(QWidget* parent = nullptr);
    static QVOptionProfitItemView* itemView(QWidget* parent = nullptr);

    QVLabel* titleLabel() const { return m_titleLabel; }
    QVLabel* descLabel() const { return m_descLabel; }
    // Shows a figure; the title gives way when both do not fit.
    void setDescText(const QString& text);
    // The title label's width (its width constraint).
    void setTitleConsW(int width);
    int titleConsW() const { return m_titleConsW; }
    QColor gridColor() const { return m_gridColor; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutLabels();

    QVLabel* m_titleLabel = nullptr;
    QVLabel* m_descLabel = nullptr;
    int m_titleConsW = 0;
    QColor m_gridColor, m_mainColor, m_secondaryColor;
};

// One cell of the table layout: the column's title above its value.
class QVOptProfitParamsCellView : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kIdentifier = "QVOptProfitParamsCellView";
    static constexpr int kTextLeft = 10;
    static constexpr double kTitlePointSize = 12;
    static constexpr double kMinTitlePointSize = 8;

    explicit QVOptProfitParamsCellView(QWidget* parent = nullptr);
    QVLabel* titleLabel() const { return m_titleLabel; }
    QVLabel* valueLabel() const { return m_valueLabel; }
    // Shows a column title, set smaller when it is wider than the column.
    void setTitleText(const QString& text);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitTitle();

    QVLabel* m_titleLabel = nullptr;
    QVLabel* m_valueLabel = nullptr;
};

class QVOptionProfitParamsVc : public QWidget {
    Q_OBJECT
public:
    static constexpr quint64 kTableSource = 2;
    static constexpr int kRowHeight = 58;
    static constexpr int kTileHeight = 25;
    // Three rows of tiles, their borders overlapping by one point.
    static constexpr int kTileBlockHeight = 73;

    static constexpr const char* kColID_ProfitProb = "kColID_ProfitProb";
    static constexpr const char* kColID_ExpectedProfit = "kColID_ExpectedProfit";
    static constexpr const char* kColID_MaxProfit = "kColID_MaxProfit";
    static constexpr const char* kColID_MaxLoss = "kColID_MaxLoss";
    static constexpr const char* kColID_ProfitBEP = "kColID_ProfitBEP";
    static constexpr const char* kColID_StockPrice = "kColID_StockPrice";

    // The table layout for source 2, the tiles for any other.
    static QVOptionProfitParamsVc* profitParamsVcWithSource(quint64 source, QWidget* parent = nullptr);
    explicit QVOptionProfitParamsVc(QWidget* parent = nullptr, quint64 source = 0);
    ~QVOptionProfitParamsVc() override;

    quint64 source() const { return m_source; }

    // Computes the figures of the position for the mode and shows them; in source 2 the column
    // titles follow the mode first.
    void configWithProfitStock(const QVOptionsModelPtr& stock, const QList<QVOptsProfitStockModelPtr>& options,
                               const QVOptionsProfitParam& param, bool isExpiry);
    // Shows a record; none shows "--" everywhere.
    void setModel(const std::optional<QVOptionProfitDetailModel>& model);
    const std::optional<QVOptionProfitDetailModel>& model() const { return m_model; }
    void cleanData();
    // The expiry flag the table's titles follow.
    bool isExpiry() const { return m_isExpiry; }

    // The table's column records ("identifier", "titleKey", "aligmentKey", "currentWidth").
    static QList<QVariantMap> columnRecords();
    int numberOfRows() const;
    // The cell of a column of the table layout; null in the tile layout or for an unknown column.
    QVOptProfitParamsCellView* cellForColumn(const QString& identifier) const;
    QString _getTitleWithColID(const QString& identifier) const;
    QString _getValueWithID(const QString& identifier) const;
    // Retitles the three tiles whose titles carry the mode.
    void configTitles();

    QVScrollView* scrollView() const { return m_scrollView; }
    QWidget* tableView() const { return m_tableView; }
    QVOptionProfitItemView* probView() const { return m_probView; }
    QVOptionProfitItemView* profitView() const { return m_profitView; }
    QVOptionProfitItemView* maxProfitView() const { return m_maxProfitView; }
    QVOptionProfitItemView* maxLossView() const { return m_maxLossView; }
    QVOptionProfitItemView* wantProView() const { return m_wantProView; }
    QVOptionProfitItemView* sixthView() const { return m_sixthView; }
    QSize currentSize() const { return m_currentSize; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void setupTable();
    void setupTiles();
    void reloadTable();
    void layoutTiles();

    quint64 m_source = 0;
    std::optional<QVOptionProfitDetailModel> m_model;
    QSize m_currentSize{0, 0};
    bool m_isExpiry = true;
    QColor m_bgColor, m_secondaryColor, m_mainColor, m_riseColor, m_fallColor;

    QVScrollView* m_scrollView = nullptr;
    QWidget* m_tableView = nullptr;
    QVWholeColumnsInView* m_wholeColumns = nullptr;
    QList<QVOptProfitParamsCellView*> m_cells;
    QVOptionProfitItemView* m_probView = nullptr;
    QVOptionProfitItemView* m_profitView = nullptr;
    QVOptionProfitItemView* m_maxProfitView = nullptr;
    QVOptionProfitItemView* m_maxLossView = nullptr;
    QVOptionProfitItemView* m_wantProView = nullptr;
    QVOptionProfitItemView* m_sixthView = nullptr;
};
