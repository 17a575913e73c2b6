#pragma once

#include "analysis/model/volatility/QVOptionExpireDayModel.h"
#include "analysis/volatility/QVOptAnaPricePickerCellView.h"
#include "ui/controls/QVBaseView.h"

#include <QList>

class QVLabel;
class QVOptAnaExpPickerView;

class QVOptAnaExpPickerViewDelegate {
public:
    virtual ~QVOptAnaExpPickerViewDelegate() = default;
    // The ticked rows as row indexes, in the order they were ticked.
    virtual void optExpPickerViewSelectChangeWithSelIdxArr(QVOptAnaExpPickerView* picker, const QList<int>& selIdxArr) = 0;
};

// The expiry picker of the skew pane: one check box per expiry of the host's own models, between
// the host's minimum and six of them ticked (the shared tick rule), every change reported at
// once. It reads and writes the models' selected and enable flags, so the host sees the state
// without copying. The list does not scroll: the host sizes the pop-up to the rows (28 points of
// header plus 24 per row).
class QVOptAnaExpPickerView : public QVBaseView, public QVOptAnaPricePickerCellViewDelegate {
    Q_OBJECT
public:
    static constexpr int kHeaderHeight = 28;
    static constexpr int kWidth = 158;

    explicit QVOptAnaExpPickerView(QWidget* parent = nullptr);
    ~QVOptAnaExpPickerView() override;

    void setLeastSelCount(qsizetype count) { m_leastSelCount = count; }
    qsizetype leastSelCount() const { return m_leastSelCount; }
    void setDelegate(QVOptAnaExpPickerViewDelegate* delegate) { m_delegate = delegate; }
    void setExpireDateArr(const QList<QVOptionExpireDayModelPtr>& dates) { m_expireDateArr = dates; }
    const QList<QVOptionExpireDayModelPtr>& expireDateArr() const { return m_expireDateArr; }
    // Shows the list, takes the ticked models as the selection in row order and reports it.
    void updateExpireDateView();
    const QList<int>& selIdxMrr() const { return m_selIdxMrr; }

    QList<QVOptAnaPricePickerCellView*> cellViews() const { return m_cells; }
    QVLabel* tipLabel() const { return m_tipLabel; }

    void optAnaPriPickCellViewClickWithRow(QVOptAnaPricePickerCellView* cell, qsizetype row) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void reloadData();
    void handleSelChange();

    qsizetype m_leastSelCount = 0;
    QList<QVOptionExpireDayModelPtr> m_expireDateArr;
    QList<int> m_selIdxMrr;
    qv::WeakDelegate<QVOptAnaExpPickerViewDelegate> m_delegate;
    QVLabel* m_tipLabel = nullptr;
    QVBaseView* m_line = nullptr;
    QWidget* m_tableView = nullptr;
    QList<QVOptAnaPricePickerCellView*> m_cells;
};
