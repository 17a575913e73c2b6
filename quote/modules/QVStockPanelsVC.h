#pragma once

#include "quote/modules/QVSubStockPanelVC.h"

#include <QList>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QScrollArea;

// The multi-stock page of the stock tab: a grid of stock sub-panels sized once from the main
// screen's available area (a pitch of about 660 x 440 points per panel), the selected panel
// marked by its border, every opened security placed into the first free panel (or panel 0 when
// all are filled), and the main window's 3-second tick passed on to every panel. Nothing of it is
// kept: the panels last as long as the page. Main thread.
class QVStockPanelsVC : public QWidget, public QVSubStockPanelVCDelegate {
    Q_OBJECT
public:
    struct Grid {
        int columns = 0;
        int rows = 0;
        double panelWidth = 0;
        double panelHeight = 0;
        QSizeF area;
        QList<QRect> frames; // row by row from the top left
    };
    // The grid for a screen's available size.
    static Grid gridFor(const QSizeF& available);

    // available: the screen area to size the grid for (none: the primary screen's).
    explicit QVStockPanelsVC(std::optional<QSize> available = std::nullopt, QWidget* parent = nullptr);
    ~QVStockPanelsVC() override;

    // A panel's double click (its security, or none for an empty panel).
    std::function<void(const std::optional<QVStockItem>&)> didMouseDoubleClickBlock;

    void refreshStockPanels();
    void jumpStockPanelsRefreshData(const QVStockItem& stock);
    const std::optional<QVStockItem>& stockItem() const { return m_stockItem; }
    int refreshCount() const { return m_refreshCount; }

    const QList<QVSubStockPanelVC*>& panelArray() const { return m_panelArray; }
    const Grid& grid() const { return m_grid; }
    const QStringList& showTitArr() const { return m_showTitArr; }
    const QList<qint64>& showContrArr() const { return m_showContrArr; }
    // The panel whose border is the selected colour (none: -1).
    int selectedPanel() const;
    QWidget* documentView() const { return m_scroSubView; }

    static QVStockItem hangSengIndexItem();

    // QVSubStockPanelVCDelegate
    void drawRectBorder(QVSubStockPanelVC* panel, bool isFillStockItem) override;
    void didMouseDoubleClick(const std::optional<QVStockItem>& stock) override;
    void changeStockItem(const std::optional<QVStockItem>& stock) override;
    void upDataAddOptionalIcon() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildGrid(const QSizeF& available);
    void setBorder(QVSubStockPanelVC* panel, bool selected);

    std::optional<QVStockItem> m_stockItem;
    Grid m_grid;
    QStringList m_showTitArr;
    QList<qint64> m_showContrArr;
    QList<QVSubStockPanelVC*> m_panelArray;
    QScrollArea* m_panelScrollView = nullptr;
    QWidget* m_scroSubView = nullptr;
    int m_refreshCount = 0;
};
