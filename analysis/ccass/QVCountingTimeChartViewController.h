#pragma once

#include "chart/module/KlineTimeChartSwitchView.h"
#include "market/hot/HotChartServices.h"
#include "data/security/QVStockItem.h"
#include "ui/controls/QVBaseView.h"
#include "ui/search/QVStockSearchVc.h"

#include <QSize>
#include <QStringList>

#include <optional>

class QMenu;
class QToolButton;
class QVLabel;
class QVRealTimePriceView;

// A chart of one security with its own header: the security's name, its live price with change
// and change percent (coloured by rise or fall), a chart-type button whose menu offers
// "分时", "五日", "日K", "周K" and "月K", and a search box that picks another security. Below the
// header the compact chart module (no period strip, with volume), time-sharing at first. It opens
// on the Hang Seng Index; hosts hand it a security with selectStock and reload it with
// refreshData. A click focuses the chart; a double click on the header opens the security's
// detail page (the stock tab). Main thread only.
class QVCountingTimeChartViewController : public QVBaseView, public QVStockSearchVcDelegate, public qv::HotTimeChart {
    Q_OBJECT
public:
    static constexpr int kHeaderHeight = 26;
    static constexpr int kSearchWidth = 96;
    // The chart-type button's least width; a wider title widens it.
    static constexpr int kTypeButtonWidth = 46;

    explicit QVCountingTimeChartViewController(QWidget* parent = nullptr);
    ~QVCountingTimeChartViewController() override;

    // The menu's titles in order; entry i shows chart type i of the chart module.
    static QStringList chartTypeTitles();

    // Shows a security: the header's name, the search box's item, the chart switched to it and
    // reloaded, and its quote asked for the header's price line.
    void selectStock(const QVStockItem& stock) override;
    // Reloads the chart shown.
    void refreshData() override;
    QWidget* chartWidget() override { return this; }
    // Shows chart type 0 (time-sharing) to 4 (month K-line) and gives the chart the keyboard;
    // others are ignored.
    void selectChartType(qint64 type);

    const std::optional<QVStockItem>& stock() const { return m_stock; }
    qint64 chartType() const { return m_chartType; }
    int refreshCount() const { return m_refreshCount; }

    KlineTimeChartSwitchView* chartView() const { return m_chart; }
    QVLabel* nameLabel() const { return m_nameLabel; }
    QVRealTimePriceView* priceView() const { return m_priceView; }
    QVStockSearchVc* searchVc() const { return m_searchVc; }
    QToolButton* typeButton() const { return m_typeButton; }
    QMenu* typeMenu() const { return m_typeMenu; }
    // Where the type menu opens: under the header, its right edge on the type button's.
    QPoint typeMenuTopLeft() const;
    QWidget* headerView() const { return m_header; }
    // The framed area of the search box.
    QWidget* headerSearchBgView() const { return m_searchBg; }
    QWidget* headerBottomLineView() const { return m_line; }

    void stockItemChangedWithSearchItem(const std::shared_ptr<QVStockModel>& entry) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layoutHeader();

    std::optional<QVStockItem> m_stock;
    qint64 m_chartType = 0;
    int m_refreshCount = 0;
    QSize m_currentSize;
    QVBaseView* m_header = nullptr;
    QVBaseView* m_line = nullptr;
    QVLabel* m_nameLabel = nullptr;
    QString m_nameText; // the security's whole name; the label shows what fits
    QVRealTimePriceView* m_priceView = nullptr;
    QToolButton* m_typeButton = nullptr;
    QMenu* m_typeMenu = nullptr;
    QVBaseView* m_searchBg = nullptr;
    QVStockSearchVc* m_searchVc = nullptr;
    QWidget* m_chartHost = nullptr;
    KlineTimeChartSwitchView* m_chart = nullptr;
};
