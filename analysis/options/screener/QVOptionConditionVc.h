#pragma once

#include "data/security/QVStockModel.h"
#include "chart/QVRealTimePriceView.h"
#include "ui/common/WeakDelegate.h"
#include "ui/pickers/QVPickerView.h"
#include "ui/search/QVStockSearchVc.h"

#include <QHash>
#include <QWidget>

#include <memory>
#include <optional>
#include <set>

class QVBaseView;
class QVButton;
class QVOptionConditionVc;

// What the condition panel tells its host; all optional.
class QVOptionConditionVcDelegate {
public:
    virtual ~QVOptionConditionVcDelegate() = default;
    // Whether the host takes the underlying chosen in the search box; without it a choice in the
    // box changes nothing in the panel.
    virtual bool handlesSearchStockChange() const { return false; }
    virtual void conditionVcSearchStockChangedWithStock(QVOptionConditionVc*, const QVStockModel& /*stock*/) {}
    // A picker's choice: the condition id and the lowest chosen index.
    virtual void conditionVcConditionChangedWithConditionID(QVOptionConditionVc*, const QString& /*conditionID*/,
                                                            quint64 /*type*/)
    {
    }
    // The price line has new data for the underlying (its last price text).
    virtual void conditionVcDidPriceChanged(QVOptionConditionVc*, const QString& /*lastPrice*/) {}
    // "更多筛选..." was pressed (combination mode).
    virtual void conditionVcMoreBtnClickWithStock(QVOptionConditionVc*, const std::optional<QVStockModel>& /*stock*/) {}
};

// The condition column of the option screens: a search box for US securities with a drop list
// of recent underlyings, the chosen underlying's live price line, and single-choice pickers for
// the chain's view mode (screener mode only), the option side and the moneyness. It keeps no
// condition values: every choice goes to its delegate, which applies and stores it and tells the
// panel what to show. Combination mode drops the view-mode picker, narrows the search box and
// shows a "更多筛选..." button. The host owns the panel.
class QVOptionConditionVc : public QWidget,
                            public QVStockSearchVcDelegate,
                            public QVPickerViewDelegate,
                            public QVRealTimePriceViewDelegate {
    Q_OBJECT
public:
    static constexpr int kScreenerSearchWidth = 256;
    static constexpr int kCombinSearchWidth = 200;
    static constexpr int kSearchHeight = 26;
    static constexpr int kMargin = 12;
    static constexpr int kPickerHeight = 42;
    static constexpr qint64 kUSMarket = 2;

    // isConbinAnalyze: combination mode. A delegate given here hears the pickers' first choices.
    static QVOptionConditionVc* conditionVcWithSource(bool isConbinAnalyze, QVOptionConditionVcDelegate* delegate = nullptr,
                                                      QWidget* parent = nullptr);
    ~QVOptionConditionVc() override;

    bool isConbinAnalyze() const { return m_isConbinAnalyze; }
    void setDelegate(QVOptionConditionVcDelegate* delegate) { m_delegate.set(delegate); }
    QVOptionConditionVcDelegate* delegate() const { return m_delegate.get(); }
    const std::optional<QVStockModel>& currentStock() const { return m_currentStock; }

    // ---- host operations
    // A usable identity (code and data type) becomes the current underlying, shown in the price
    // line and the search box; anything else is ignored.
    void configStockItem(const QVStockItem& item);
    // The search box's drop list, in this order (each name also set as its three names).
    void configHistoryItems(const QVStockModel::ModelList& items);
    // Selects these indexes in the picker of the id; a changed selection is reported like a click.
    void selectConditionView(const QString& conditionID, const std::set<int>& indexes);
    // The host's periodic refresh: the price line asks again when it should.
    void refreshAction();

    // ---- parts
    QVStockSearchVc* stockSearchVc() const { return m_stockSearchVc.get(); }
    QVRealTimePriceView* realTimePriceView() const { return m_realTimePriceView; }
    QVPickerView* pickerView(const QString& conditionID) const { return m_pickerViewMap.value(conditionID); }
    QStringList pickerIDs() const { return m_pickerIDs; }
    QVBaseView* searchBgView() const { return m_searchBgView; }
    QVButton* moreBtn() const { return m_moreBtn; }
    // The captions and option titles of the three pickers, in order.
    struct PickerDescription {
        QString viewID;
        QString title;
        QStringList selTitles;
    };
    static QList<PickerDescription> pickerDescriptions();
    // Width per option: 100 in English, else 80.
    static int pickerOptionWidth();

    // ---- answers
    void stockItemChangedWithSearchItem(const std::shared_ptr<QVStockModel>& entry) override;
    void pickerViewSelectDidChanged(QVPickerView* picker, const std::set<int>& selectIndexs) override;
    void realTimePriceViewDidPriceChanged(QVRealTimePriceView* view, const QString& lastPrice) override;
    void moreBtnClickEvent();

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QVOptionConditionVc(bool isConbinAnalyze, QVOptionConditionVcDelegate* delegate, QWidget* parent);
    void setupUI();
    void setupSearchView();
    void layoutUI();
    int moreBtnWidth() const;

    bool m_isConbinAnalyze = false;
    qv::WeakDelegate<QVOptionConditionVcDelegate> m_delegate;
    std::optional<QVStockModel> m_currentStock;
    QVBaseView* m_searchBgView = nullptr;
    std::unique_ptr<QVStockSearchVc> m_stockSearchVc;
    QVButton* m_moreBtn = nullptr;
    QVRealTimePriceView* m_realTimePriceView = nullptr;
    QHash<QString, QVPickerView*> m_pickerViewMap;
    QStringList m_pickerIDs;
};
