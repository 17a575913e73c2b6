#pragma once

#include "analysis/model/tracking/QVTrackingModels.h"
#include "ui/common/WeakDelegate.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;
class QVSmartMarketTrackingSettingWc;

// What the card hears of its condition settings window. Optional.
class QVSmartMarketTrackingSettingWcDelegate {
public:
    virtual ~QVSmartMarketTrackingSettingWcDelegate() = default;
    // After every change; the window's settingConfigs() hold it.
    virtual void settingStatusHaveChangedWithSettingWc(QVSmartMarketTrackingSettingWc* window) { (void)window; }
};

// One threshold row of the settings window: the left title, the value field, the unit and
// range. Typed values within the bound are stored at once; one outside it turns the row's hint
// to the warning colour and is not stored; the end of editing clamps to the bound.
class QVTrackingSettingConditionCellView : public QWidget {
    Q_OBJECT
public:
    explicit QVTrackingSettingConditionCellView(QWidget* parent = nullptr);
    void setModel(const std::shared_ptr<QVTrackingConditionModel>& model);
    const std::shared_ptr<QVTrackingConditionModel>& model() const { return m_model; }
    QLabel* leftLabel() const { return m_leftLabel; }
    QLineEdit* conditionTextField() const { return m_field; }
    QLabel* rightLabel() const { return m_rightLabel; }
    // Whether the field holds a value outside the bound (the hint shows in the warning colour).
    bool isOutOfBound() const { return m_outOfBound; }
    // Called after the cell stored a new value in its model.
    std::function<void()> settingChangeCallback;
    // Called when the end of editing put the bound in place of the value typed (typed, bound,
    // whether the bound is a maximum), and with empty texts once a new value is being typed.
    std::function<void(const QString& typed, const QString& bound, bool maximum)> boundReplacedCallback;
    // The field's text changed (typing or pasting) / editing ended.
    void controlTextDidChange(const QString& text);
    void controlTextDidEndEditing();
    // Ends the editing of the field when it is being edited.
    void resignResponse();

private:
    void showBoundHint();

    std::shared_ptr<QVTrackingConditionModel> m_model;
    QLabel* m_leftLabel = nullptr;
    QLineEdit* m_field = nullptr;
    QLabel* m_rightLabel = nullptr;
    bool m_editing = false;
    bool m_outOfBound = false;
};

// The condition settings window of a smart tracking card: the two sections with their
// conditions, each with a check box, on the left; the thresholds of the selected condition on
// the right. It edits the card's configuration objects in place and tells the card after every
// change, so settings apply while the window is open; there is no save step. The card creates
// it once and reuses it. Main thread.
class QVSmartMarketTrackingSettingWc : public QWidget {
    Q_OBJECT
public:
    explicit QVSmartMarketTrackingSettingWc(QWidget* parent = nullptr);
    ~QVSmartMarketTrackingSettingWc() override;

    void setDelegate(QVSmartMarketTrackingSettingWcDelegate* delegate) { m_delegate = delegate; }
    // Taken only when it holds at least one section; the selection stays.
    void setSettingConfigs(const QVTrackingSections& configs);
    const QVTrackingSections& settingConfigs() const { return m_settingConfigs; }
    int currentSelecRow() const { return m_currentSelecRow; }
    const std::shared_ptr<QVTrackingModel>& conditionModel() const { return m_conditionModel; }

    QTreeWidget* outlineView() const { return m_outlineView; }
    QLabel* conditionTitleLabel() const { return m_conditionTitleLabel; }
    QLabel* emptyTf() const { return m_emptyTf; }
    QScrollArea* conditionScrollView() const { return m_conditionScrollView; }
    // Says what the end of editing did when it put the bound in place of a typed value.
    QLabel* boundNote() const { return m_boundNote; }
    QPushButton* closeButton() const { return m_closeButton; }
    // The threshold rows shown now (the fixed comparisons are plain labels, not in this list).
    const QList<QPointer<QVTrackingSettingConditionCellView>>& conditionCells() const { return m_cells; }
    QList<QLabel*> plainConditionRows() const;

    // The outline row of a section header or condition (rows count headers and conditions).
    // Widens the window to the widest threshold row of the configuration.
    void fitWidthToConditions();
    QTreeWidgetItem* itemAtRow(int row) const;
    // Selects an outline row (headers cannot be selected).
    void selectRow(int row);
    // A click on the check box of an outline row.
    void clickCheckBoxAtRow(int row);
    void handleBottomViewWithModel(const std::shared_ptr<QVTrackingModel>& condition);
    void trackingSettingSectionViewStatusHaveChanged();
    // The window lost the keyboard: the field being edited takes its value (clamped).
    void windowDidResignKey();

protected:
    void changeEvent(QEvent* event) override;

private:
    void reloadOutline();
    int rowOf(QTreeWidgetItem* item) const;

    QVTrackingSections m_settingConfigs;
    qv::WeakDelegate<QVSmartMarketTrackingSettingWcDelegate> m_delegate;
    int m_currentSelecRow = 0;
    std::shared_ptr<QVTrackingModel> m_conditionModel;
    QTreeWidget* m_outlineView = nullptr;
    QLabel* m_conditionTitleLabel = nullptr;
    QLabel* m_emptyTf = nullptr;
    QScrollArea* m_conditionScrollView = nullptr;
    QWidget* m_conditionContent = nullptr;
    QVBoxLayout* m_conditionRows = nullptr;
    QList<QPointer<QVTrackingSettingConditionCellView>> m_cells;
    QLabel* m_boundNote = nullptr;
    QPushButton* m_closeButton = nullptr;
    bool m_reloading = false;
    bool m_loaded = false;
};
