#pragma once

#include <QList>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QVHoverLineButton;
class QVStockModel;

// One entry of the index marquee: name, then price, change and percent (the price alone for a
// futures contract, followed by its discount or premium to the index).
class QVMarqueeItemView : public QWidget {
    Q_OBJECT
public:
    using StockPtr = std::shared_ptr<QVStockModel>;
    explicit QVMarqueeItemView(QWidget* parent = nullptr);

    void setModel(const StockPtr& model);
    const StockPtr& model() const { return m_model; }

    // A click on the quote text.
    std::function<void(const StockPtr&)> clickStock;

    QLabel* nameLabel() const { return m_nameLabel; }
    QVHoverLineButton* dataButton() const { return m_dataButton; }
    QLabel* waterLabel() const { return m_waterLabel; }
    QLabel* waterValueLabel() const { return m_waterValueLabel; }
    // The colour the quote text is drawn in (rise, fall or unchanged).
    QColor quoteColor() const { return m_quoteColor; }
    QColor waterValueColor() const { return m_waterValueColor; }
    // The content width: name + 2 + quote + 5 + water + 3 + water value, each part measured from
    // its current text (the quote with the button's own padding).
    int contentWidth() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutParts();
    void stockDataBtnClick();

    StockPtr m_model;
    QLabel* m_nameLabel = nullptr;
    QVHoverLineButton* m_dataButton = nullptr;
    QLabel* m_waterLabel = nullptr;
    QLabel* m_waterValueLabel = nullptr;
    int m_nameWidth = 0, m_dataWidth = 0, m_waterWidth = 0, m_waterValueWidth = 0;
    QColor m_quoteColor, m_waterValueColor;
};

// The row of index entries in the status bar. It neither scrolls nor animates: the status bar
// hands it the list to show and grows it when the list gets longer.
class QVMarqueeView : public QWidget {
    Q_OBJECT
public:
    using StockPtr = std::shared_ptr<QVStockModel>;
    static QVMarqueeView* marqueeViewWithMaxStocksCount(int count, QWidget* parent = nullptr);
    explicit QVMarqueeView(int maxCount, QWidget* parent = nullptr);

    // Shows the list; a list longer than the strip grows it and renders nothing this time.
    void reloadDataWithStocks(const QList<StockPtr>& stocks);
    // Grows the strip to n entries (never shrinks).
    void updateMaxCountWithCount(int n);

    int maxCount() const { return m_items.size(); }
    const QList<QVMarqueeItemView*>& itemViews() const { return m_items; }
    // How often the strip rendered a list (tests count redraws).
    int reloadCount() const { return m_reloadCount; }

    std::function<void(const StockPtr&)> didClickStock;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutItems();

    QList<QVMarqueeItemView*> m_items;
    int m_shownCount = 0;
    int m_reloadCount = 0;
};
