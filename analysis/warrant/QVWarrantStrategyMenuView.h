#pragma once

#include "analysis/model/warrant/QVWarrantMenuState.h"
#include "ui/strategy/QVStrategyConditionTextFieldView.h"
#include "ui/strategy/QVStrategyDropDrowMenuView.h"
#include "ui/controls/QVBaseView.h"
#include "ui/common/WeakDelegate.h"

#include <QList>

class QVStockItem;
class QVWarrantStrategyMenuView;

class QVWarrantStrategyMenuViewDelegate {
public:
    virtual ~QVWarrantStrategyMenuViewDelegate() = default;
    // A choice or a bound changed by the user (the page screens again).
    virtual void warrantStrategyMenuViewConditionsDidChanged(QVWarrantStrategyMenuView*) {}
};

// The warrant screener's condition column: four drop-downs (status, issuers, expiry, listing
// date) and seventeen range rows, each 22 high and 10 apart, spanning the menu's width. Only the
// rows of the warrant kinds switched on in the page's header are enabled; Tab walks the enabled
// rows and wraps. The state behind it (QVWarrantMenuState) gives the screening conditions and
// the plan record; the owner's operations never notify the delegate, the user's choices do.
class QVWarrantStrategyMenuView : public QVBaseView,
                                  public QVStrategyDropDrowMenuViewDelegate,
                                  public QVStrategyConditionTextFieldViewDelegate {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 22;
    static constexpr int kRowGap = 10;

    explicit QVWarrantStrategyMenuView(QWidget* parent = nullptr);
    ~QVWarrantStrategyMenuView() override;

    void setDelegate(QVWarrantStrategyMenuViewDelegate* delegate) { m_delegate.set(delegate); }
    const QVWarrantMenuState& state() const { return m_state; }
    const QList<QVStrategyDropDrowMenuView*>& baseDropViews() const { return m_dropViews; }
    const QList<QVStrategyConditionTextFieldView*>& conditionTfViews() const { return m_rows; }
    // The enabled rows in catalogue order (the Tab order).
    const QList<QVStrategyConditionTextFieldView*>& disableConditionTfViews() const { return m_enabledRows; }
    QVStrategyDropDrowMenuView* dropView(const QString& key) const;
    QVStrategyConditionTextFieldView* rowView(const QString& conditionId) const;
    // The height the column needs.
    int contentHeight() const;

    QList<HqPickerConditionVo> getWarrantConditions() const { return m_state.warrantConditions(); }
    void configMenuViewWithHasBS(bool hasBS, bool hasCB, bool hasInside);
    QJsonObject packageCloudSynParamWithStock(const QVStockItem& stock, const QStringList& warrantTypes) const;
    void configMenuViewWithCloudDict(const QJsonObject& plan);
    void configStatusDropViewWithKey(const QString& key, const QString& value);
    void setConditionTfViewWithKey(const QString& key, const QString& minStr, const QString& maxStr);
    void resetMenuView();
    void reloadIssuerData();

    // ---- delegates of the drop-downs and rows
    void dropMenuViewItemClickWithDropMenuViewSelectItem(QVStrategyDropDrowMenuView* view,
                                                         const QVDropDownMenuItem& item) override;
    void dropMenuMutiSelectViewItemClickWithDropMenuView(QVStrategyDropDrowMenuView* view,
                                                         const QList<QVDropDownMenuItem>& items) override;
    void conditionTextViewValueDidChanged(QVStrategyConditionTextFieldView* view,
                                          const QVStrategyConditionModelPtr& model) override;
    bool textFieldViewShouldLetNextViewBecomeFirstResponderWithTfView(QVStrategyConditionTextFieldView* view) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutRows();
    // The widgets show the state's choices and bounds (silently).
    void showState();
    void notify();

    QVWarrantMenuState m_state;
    QList<QVStrategyDropDrowMenuView*> m_dropViews;
    QList<QVStrategyConditionTextFieldView*> m_rows;
    QList<QVStrategyConditionTextFieldView*> m_enabledRows;
    qv::WeakDelegate<QVWarrantStrategyMenuViewDelegate> m_delegate;
};
