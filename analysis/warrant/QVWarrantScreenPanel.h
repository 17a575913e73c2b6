#pragma once

#include "analysis/model/warrant/QVWarrantPlanState.h"
#include "analysis/warrant/QVWarrantStrategyMenuView.h"
#include "analysis/warrant/QVWarrantStrategyTableVC.h"
#include "data/security/QVStockItem.h"

#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
struct QVNotification;

// The strategy centre's warrant tab: the condition menu in a scrolling left column with the
// plan bar under it, the five warrant kinds of an underlying as toggles, and the result table
// screening that underlying's warrants (10056) again after every change. Plans are saved over
// the platform connection (145, pick type 1) and loaded from "我的筛选".
class QVWarrantScreenPanel : public QWidget, public QVWarrantStrategyMenuViewDelegate {
    Q_OBJECT
public:
    static constexpr int kMenuWidth = 282;
    static constexpr int kSaveRequest = 145;

    explicit QVWarrantScreenPanel(QWidget* parent = nullptr);
    ~QVWarrantScreenPanel() override;

    QVWarrantStrategyMenuView* menuView() const { return m_menu; }
    QVWarrantStrategyTableVC* tableVC() const { return m_table; }
    const QVWarrantPlanState& planState() const { return m_plan; }
    QLineEdit* nameField() const { return m_nameField; }
    QPushButton* saveButton() const { return m_saveBtn; }
    QPushButton* resetButton() const { return m_resetBtn; }
    QPushButton* typeButton(int code) const; // 1 call ... 5 inline
    QLabel* countLabel() const { return m_countLabel; }
    const QVStockItem& underlying() const { return m_stock; }

    // The kind codes switched on, in the order call, put, bull, bear, inline.
    QStringList selectedTypes() const;
    void setTypes(const QStringList& codes);
    void setUnderlying(const QVStockItem& stock);
    // Screens with the current conditions, kinds and underlying.
    void requestResults();
    void threeSecondRefresh();
    // A saved plan of pick type 1 (its record in conditionDict).
    void setupWarrantStrategyPlanWithModel(const QVStrataryMyPlanModel& plan, bool needRequest);
    // The centre opens "我的筛选" after a save (the flag: an edited plan).
    std::function<void(bool isEdit)> jumpMyStrategyPlanBlock;
    // A result row chosen (or a new first row of a screening): the centre's panel shows it.
    std::function<void(const QVStockItem& stock)> selectStockBlock;

    void warrantStrategyMenuViewConditionsDidChanged(QVWarrantStrategyMenuView*) override { requestResults(); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void layoutPanel();
    void typeToggled();
    void saveClicked();
    void resetClicked();
    void saveAnswered(const QVNotification& n);
    void showPlanState();

    QVStockItem m_stock;
    QVWarrantPlanState m_plan;
    QString m_saveRequestId;
    QLabel* m_titleLabel = nullptr;
    QLabel* m_countLabel = nullptr;
    QList<QPushButton*> m_typeButtons;
    QScrollArea* m_scroll = nullptr;
    QVWarrantStrategyMenuView* m_menu = nullptr;
    QWidget* m_bar = nullptr;
    QLineEdit* m_nameField = nullptr;
    QPushButton* m_saveBtn = nullptr;
    QPushButton* m_resetBtn = nullptr;
    QVWarrantStrategyTableVC* m_table = nullptr;
};
