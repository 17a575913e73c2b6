#pragma once

#include "indicator/settings/QVKlineTechIdxSettingModel.h"

#include <QColor>
#include <QWidget>

#include <functional>

class QLabel;
class QListWidget;
class QListWidgetItem;

// The indicator list-order sheet ("指标设置"): every indicator of the saved list order with a
// check box (offered by the selector bars or not) and a drag handle. A check, an uncheck or a
// drag hands the whole list to updateIdxBlock at once; there is no save or cancel. The chip
// distribution is held back from display (and kept at the end of the list handed over) while the
// account's white list does not allow it. Arrows move through the rows and Space checks or
// unchecks the current one. Owned by its selector bar's sheet window.
class QVKlineTechIdxSettingVC : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 24;
    static inline const QString kDragType = QStringLiteral("MyTableCellViewDataType");

    explicit QVKlineTechIdxSettingVC(QWidget* parent = nullptr);
    ~QVKlineTechIdxSettingVC() override;

    void setUpdateIdxBlock(std::function<void(const QList<QVKlineTechIdxSettingModel>&)> block)
    {
        m_updateIdxBlock = std::move(block);
    }
    const QList<QVKlineTechIdxSettingModel>& dataArrM() const { return m_dataArrM; }
    const QList<QVKlineTechIdxSettingModel>& cacheArr() const { return m_cacheArr; }
    // The shown entries followed by the held-back ones.
    QList<QVKlineTechIdxSettingModel> dataArrMCompletedWithWhiteListCache() const;
    QListWidget* tableView() const { return m_tableView; }

    // The check box of a row changed.
    void setRowChecked(int row, bool checked);
    // A drop of the row `from` at row `row` (the row count for below the end); false when refused.
    bool acceptDrop(int from, int row);
    // Whether the account may see the chip distribution (tests may force it).
    static void setSupportStockChipForTesting(std::optional<bool> support);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void setupUI();
    void reloadTable();
    void handOver();
    // The skin's ground, titles and row bands (white and "#F6F7FB" with black names in the
    // white skin), painted again on a switch.
    void applySkin();
    void paintRow(QListWidgetItem* item, int row) const;
    std::function<void(const QList<QVKlineTechIdxSettingModel>&)> m_updateIdxBlock;
    QList<QVKlineTechIdxSettingModel> m_dataArrM;
    QList<QVKlineTechIdxSettingModel> m_cacheArr;
    QLabel* m_leadTit = nullptr;
    QLabel* m_rightTit = nullptr;
    QListWidget* m_tableView = nullptr;
    bool m_reloading = false;
};
