#pragma once

#include "analysis/model/warrant/QVFastWarrantListModel.h"
#include "ui/marketlist/QVBaseMarketListVC.h"

#include <QColor>

// The stock page's related-warrants table: the market list grid over QVFastWarrantListModel with
// the warrant columns (list type 5000). It shows the rows its panel hands it, formats the warrant
// terms, and passes header clicks, selection, the end of a scroll near the bottom and row opening
// to the panel's callbacks. Owned by the related-warrants panel, whose table area it fills.
class QVFastWarrantListVC : public QVBaseMarketListVC {
    Q_OBJECT
public:
    explicit QVFastWarrantListVC(QWidget* parent = nullptr);
    ~QVFastWarrantListVC() override;

    QVFastWarrantListModel& model() const { return static_cast<QVFastWarrantListModel&>(listModel()); }

    // ---- the panel's callbacks
    void setDoubleClickWarrantListBlock(std::function<void(const std::shared_ptr<QVStockModel>&)> block)
    {
        model().doubleClickWarrantListBlock = std::move(block);
    }
    void setLoadMoreBlock(std::function<void()> block) { model().loadMoreBlock = std::move(block); }
    void setSelectRowBlock(std::function<void(qint64)> block) { model().selectRowBlock = std::move(block); }
    void setSortBlock(std::function<void()> block) { model().sortBlock = std::move(block); }
    void selectTableViewForRow(qint64 row) { model().selectTableViewForRow(row); }

    QColor asColor() const { return m_asColor; }
    QColor desColor() const { return m_desColor; }
    QColor sameColor() const { return m_sameColor; }

    // ---- base list steps replaced
    QVariant cellText(qint64 column, qint64 row) override;
    void _setUpColumnWidth(QVGridColumn& column, const QString& identifier) override;
    void tableGridDidChangeSelection(const QVNotification& notification) override;
    void tableGridSortDescriptorsDidChange(QVTableGrid* grid, const QList<QVSortDescriptor>& oldDescriptors,
                                           qint64 column) override;
    void gridTableScrollViewScrollDidEnd(QVTableGrid* grid, QWidget* scrollView) override;

private:
    void readColors();

    QColor m_asColor, m_desColor, m_sameColor;
};
