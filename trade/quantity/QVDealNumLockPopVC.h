#pragma once

#include "trade/model/quantity/QVDealNumLockModel.h"
#include "trade/quantity/QVDealLockCell.h"
#include "trade/quantity/QVDealLockVC.h"
#include "ui/controls/QVTabView.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QCheckBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QVPopWindow;

// The quantity presets pop-up of the order forms: for the form's trade type and side, the
// maximum and its fractions (each with the quantity it gives in whole lots) and the user's own
// presets, in two columns; a tab strip for cash or margin (buy) or the position (sell); the
// lock of one preset, the custom-only switch, deletion of own presets and the editor's entrance.
// The host owns the pop window around it, sets the inputs and last setShowDataDict each time it
// opens it, and hears the choice through numLockBlock. Sizes: 260 x 202 with the tab strip,
// 260 x 175 without (preferredSize).
class QVDealNumLockPopVC : public QWidget, public QVTabViewDelegate, public QVDealLockCellDelegate,
                           public QVDealLockVCDelegate {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 47;
    using NumLockBlock = std::function<void(bool margin, bool buy, int position)>;
    // The custom quantity editor's entrance: {"isBuy", "tradeType"}.
    using SettingsHook = std::function<void(const QVariantMap& info)>;

    explicit QVDealNumLockPopVC(QWidget* parent = nullptr);

    void setNumLockBlock(NumLockBlock block) { m_block = std::move(block); }
    void setSettingsHook(SettingsHook hook) { m_settings = std::move(hook); }

    // ---- Inputs (stored; setShowDataDict rebuilds) ----
    void setIsShortDeal(bool on) { m_model.isShortDeal = on; }
    void setOrderShortType(int type) { m_model.orderShortType = type; }
    void setTradeType(int tradeType);
    void setIsBuy(bool buy) { m_model.isBuy = buy; }
    void setShowType(int showType) { m_showType = showType; }
    void setQueryCanBuy(const QString& q) { m_model.queryCanBuy = q; }
    void setMarginCanBuy(const QString& q) { m_model.marginCanBuy = q; }
    void setQueryCanSell(const QString& q) { m_model.queryCanSell = q; }
    void setStepPrice(qint64 lot) { m_model.stepPrice = lot; }
    void setShowDataDict(const QVariantMap& list);

    QSize preferredSize() const;
    const QVDealNumLockModel& model() const { return m_model; }
    QVTabView* tabMenu() const { return m_tabMenu; }
    QPushButton* lockButton() const { return m_lockBtn; }
    QCheckBox* customOnlyBox() const { return m_checkBox; }
    QPushButton* settingsButton() const { return m_setBtn; }
    QLabel* placeholder() const { return m_placeholder; }
    const QList<QVDealLockCell*>& cells() const { return m_cells; }
    QVDealLockVC* dealLockVC() const { return m_lockVC; }

    // ---- Actions ----
    void clickItem(int index);
    void lockNumAction();
    void screenNumAction();
    void setNumAction();
    void reloadData();

    // QVTabViewDelegate, QVDealLockCellDelegate, QVDealLockVCDelegate
    void tabViewDidSelectIndex(QVTabView* view, int index) override;
    void deletRow(QVDealLockCell* cell) override;
    void clickCellCallBack(int row) override;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void numLockSetUI();
    void applySkin();
    void buildTabs();

    QVDealNumLockModel m_model;
    int m_showType = 0;
    NumLockBlock m_block;
    SettingsHook m_settings;
    QVariantMap m_showDataDict;
    int m_clicked = -1;

    QWidget* m_topArea = nullptr;
    QPointer<QVTabView> m_tabMenu;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_grid = nullptr;
    QGridLayout* m_gridLayout = nullptr;
    QList<QVDealLockCell*> m_cells;
    QLabel* m_placeholder = nullptr;
    QPushButton* m_lockBtn = nullptr;
    QCheckBox* m_checkBox = nullptr;
    QPushButton* m_setBtn = nullptr;
    QVDealLockVC* m_lockVC = nullptr;
    QPointer<QVPopWindow> m_lockWindow;
};
