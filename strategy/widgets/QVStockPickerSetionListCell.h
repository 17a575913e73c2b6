#pragma once

#include "models/strategy/QVStrategyConditionModel.h"
#include "ui/strategy/QVStrategyConditionTextFieldView.h"
#include "ui/strategy/QVStrategyDropDrowMenuView.h"
#include "ui/common/WeakDelegate.h"
#include "ui/controls/QVSegmentView.h"
#include "ui/section/QVSetionListCell.h"

class QVStockPickerSetionListCell;
class QVStockPickerTechniqueSectionCell;

// What a condition row tells the picker screen. The booleans answer whether the owner takes
// the call (a row marks its model checked only for an owner that does).
class QVStockPickerSetionListCellDelegate {
public:
    virtual ~QVStockPickerSetionListCellDelegate() = default;
    virtual void cellViewShouldLetNextViewBecomeFirstResponderWithModel(QVStockPickerSetionListCell*,
                                                                       const QVStrategyConditionModelPtr&)
    {
    }
    virtual bool handlesConditionTextViewValueDidChanged() const { return false; }
    virtual void cellViewConditionTextViewValueDidChanged(QVStockPickerSetionListCell*) {}
    virtual bool handlesConditionChanged() const { return false; }
    virtual void cellViewConditionChanged(QVStockPickerSetionListCell*, const QVStrategyConditionModelPtr&) {}
};

// One condition of the picker's sectioned list: an input row for ranges (types 3 and 4), a
// drop-down for the choice kinds (a check-box list for type 2). The row writes the user's
// choices into its model and tells its delegate.
class QVStockPickerSetionListCell : public QVSetionListCell,
                                    public QVStrategyConditionTextFieldViewDelegate,
                                    public QVStrategyDropDrowMenuViewDelegate {
    Q_OBJECT
public:
    static QVStockPickerSetionListCell* cellWithType(uint type, QWidget* parent = nullptr);
    explicit QVStockPickerSetionListCell(uint type, QWidget* parent = nullptr);

    uint type() const { return m_type; }
    const QVStrategyConditionModelPtr& model() const { return m_model; }
    void setModel(const QVStrategyConditionModelPtr& model);
    void setDropViewWithModel(QVStrategyDropDrowMenuView* drop, const QVStrategyConditionModelPtr& model);
    bool conditionChanged() const;
    void setDelegate(QVStockPickerSetionListCellDelegate* delegate) { m_delegate.set(delegate); }
    QVStrategyDropDrowMenuView* dropView() const { return m_dropView; }
    QVStrategyConditionTextFieldView* textFieldView() const { return m_textFieldView; }

    bool textFieldViewShouldLetNextViewBecomeFirstResponderWithTfView(QVStrategyConditionTextFieldView* view) override;
    void conditionTextViewValueDidChanged(QVStrategyConditionTextFieldView* view,
                                          const QVStrategyConditionModelPtr& model) override;
    void dropMenuViewItemClickWithDropMenuViewSelectItem(QVStrategyDropDrowMenuView* drop,
                                                         const QVDropDownMenuItem& item) override;
    void dropMenuMutiSelectViewItemClickWithDropMenuView(QVStrategyDropDrowMenuView* drop,
                                                         const QList<QVDropDownMenuItem>& items) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    uint m_type = 0;
    QVStrategyConditionModelPtr m_model;
    qv::WeakDelegate<QVStockPickerSetionListCellDelegate> m_delegate;
    QVStrategyDropDrowMenuView* m_dropView = nullptr;
    QVStrategyConditionTextFieldView* m_textFieldView = nullptr;
};

class QVStockPickerTechniqueSectionCellDelegate {
public:
    virtual ~QVStockPickerTechniqueSectionCellDelegate() = default;
    // Every condition set in any cycle, each with its cycle's id in tempStr.
    virtual void pickerTechniqueCellConditionChanged(QVStockPickerTechniqueSectionCell*, const QVStrategyConditionModels&) = 0;
};

// The technical conditions of the picker: the cycles as tabs (with the number of conditions set
// in each) over one drop-down per technical condition. A tab switch fills the drop-downs from
// that cycle's models and restores its choices; the choices live in the tab models.
class QVStockPickerTechniqueSectionCell : public QVSetionListCell,
                                          public QVSegmentViewDelegate,
                                          public QVStrategyDropDrowMenuViewDelegate {
    Q_OBJECT
public:
    static constexpr int kTabHeight = 20;
    static constexpr int kRowHeight = 30;

    static QVStockPickerTechniqueSectionCell* stockPickerTechniqueCellWithModel(
        const std::shared_ptr<QVStockPickerTechniqueCellModel>& model, QWidget* parent = nullptr);
    explicit QVStockPickerTechniqueSectionCell(const std::shared_ptr<QVStockPickerTechniqueCellModel>& model,
                                               QWidget* parent = nullptr);

    const std::shared_ptr<QVStockPickerTechniqueCellModel>& model() const { return m_model; }
    QVStrategyConditionModels getCurrentConditions() const;
    void setDropViewWithModel(QVStrategyDropDrowMenuView* drop, const QVStrategyConditionModelPtr& model);
    void handleConditionChanged();
    bool hasChanged() const { return m_hasChanged; }
    void setHasChanged(bool on) { m_hasChanged = on; }
    void setDelegate(QVStockPickerTechniqueSectionCellDelegate* delegate) { m_delegate.set(delegate); }
    QVSegmentView* segmentView() const { return m_segmentView; }
    const QList<QVStrategyDropDrowMenuView*>& dropViews() const { return m_dropViews; }
    int currentTabIndex() const { return m_currentIndex; }
    // The tab's title as the bar shows it.
    QString tabTitle(int index) const;

    void segmentViewDidSelectIndex(QVSegmentView* view, int index) override;
    void dropMenuViewItemClickWithDropMenuViewSelectItem(QVStrategyDropDrowMenuView* drop,
                                                         const QVDropDownMenuItem& item) override;
    void dropMenuViewItemClickWithDropMenuViewFirstItemSecondItem(QVStrategyDropDrowMenuView* drop,
                                                                  const QVDropDownMenuItem& first,
                                                                  const QVDropDownMenuItem& second) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void setupUI();
    QVStockPickerTechniqueTabModelPtr currentTab() const;
    // Finds (or, for a changed drop-down, adds) the tab's working model of the drop-down.
    QVStrategyConditionModelPtr workingModelFor(QVStrategyDropDrowMenuView* drop);
    void updateCurrentTabTitle();

    std::shared_ptr<QVStockPickerTechniqueCellModel> m_model;
    qv::WeakDelegate<QVStockPickerTechniqueSectionCellDelegate> m_delegate;
    QVSegmentView* m_segmentView = nullptr;
    QList<QVStrategyDropDrowMenuView*> m_dropViews;
    int m_currentIndex = 0;
    bool m_hasChanged = false;
};
