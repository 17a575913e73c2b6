#pragma once

#include "analysis/model/warrant/QVFastWarrantPanelModel.h"
#include "data/security/QVStockItem.h"

#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QPushButton;
class QVBaseView;
class QVDataTimeOutView;
class QVFastWarrantListVC;
class QVLabel;

// The related-warrants tab of the stock page's bottom information bar: a 32-point bar with the
// underlying the server reports ("正股:") and the five type check boxes with "更多筛选..." (the
// strategy centre's warrant screener on the same underlying and types), a separator, and the
// warrant table filling the rest. The bottom bar creates it on first use, keeps it for the page's
// life and drives it with setStockItem on every refresh of the tab.
class QVFastWarrantVC : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTopBarHeight = 32;
    static constexpr int kTimeOutViewSize = 160;

    explicit QVFastWarrantVC(QWidget* parent = nullptr);
    ~QVFastWarrantVC() override;

    // ---- operations of the bottom bar
    void setStockItem(const QVStockItem& item) { m_model->setStockItem(item); }
    const std::optional<QVStockItem>& stockItem() const { return m_model->stockItem(); }
    void refreshBMP() { m_model->refreshBMP(); }
    void setDoubleClickWarrantBlock(std::function<void(const std::shared_ptr<QVStockModel>&)> block)
    {
        m_model->doubleClickWarrantBlock = std::move(block);
    }
    // Where "更多筛选..." goes: the screener with the underlying (none before the first answer)
    // and the five type states. Unset: nothing opens.
    void setMoreFiltersBlock(std::function<void(const std::optional<QVStockItem>&, const QStringList&)> block)
    {
        m_model->moreFiltersBlock = std::move(block);
    }

    // ---- parts (the host and tests)
    QVFastWarrantPanelModel& model() const { return *m_model; }
    QVFastWarrantListVC* tableVc() const { return m_tableVc; }
    QVBaseView* topBgView() const { return m_topBgView; }
    QWidget* underlyingStockBgView() const { return m_underlyingStockBgView; }
    QVLabel* underlyingStockKeyTextField() const { return m_keyLabel; }
    QVLabel* underlyingStockValueTextField() const { return m_valueLabel; }
    QWidget* lineView() const { return m_lineView; }
    QWidget* tableBgView() const { return m_tableBgView; }
    QCheckBox* typeButton(QVFastWarrantPanelModel::WarrantKind kind) const { return m_typeButtons[size_t(kind)]; }
    QPushButton* moreBtn() const { return m_moreBtn; }
    QVDataTimeOutView* dataTimeOutView() const { return m_timeOutView; }

    // The actions of the controls.
    void filterBtnClick();
    void moreBtnClick() { m_model->moreBtnClick(); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void setupUI();
    void setupColor();
    void layoutViews();
    void showTimeOutView(bool shown);

    QVFastWarrantListVC* m_tableVc = nullptr;
    std::unique_ptr<QVFastWarrantPanelModel> m_model;
    QVBaseView* m_bgView = nullptr;
    QVBaseView* m_topBgView = nullptr;
    QWidget* m_underlyingStockBgView = nullptr;
    QVLabel* m_keyLabel = nullptr;
    QVLabel* m_valueLabel = nullptr;
    QString m_underlyingText; // the underlying line in full
    QVBaseView* m_lineView = nullptr;
    QWidget* m_tableBgView = nullptr;
    std::array<QCheckBox*, QVFastWarrantPanelModel::KindCount> m_typeButtons{};
    QPushButton* m_moreBtn = nullptr;
    QVDataTimeOutView* m_timeOutView = nullptr;
};
