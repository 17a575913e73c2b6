#pragma once

#include "analysis/volatility/QVOptAnaPricePickerCellView.h"
#include "analysis/volatility/QVOptAnaSelPriceView.h"
#include "ui/controls/QVBaseView.h"

#include <QList>

#include <memory>

class QVLabel;
class QVOptAnaPricePickerView;
struct QVOptPickerRow;
class QVScrollView;

class QVOptAnaPricePickerViewDelegate {
public:
    virtual ~QVOptAnaPricePickerViewDelegate() = default;
    // The ticked strikes, in ascending strike order.
    virtual void priceViewDidSelectChanged(QVOptAnaPricePickerView* picker,
                                           const QList<std::shared_ptr<QVUsOptionModel>>& selected) = 0;
};

// The strike picker of the term structure pane: the strikes of an underlying as check-box rows
// (a null entry of the list is the separator row where the underlying's price lies), the chosen
// strikes as removable chips above them, between the host's minimum and six ticked (the shared
// tick rule). Every tick, untick or chip removal is reported at once, the selection sorted by
// strike. Works on the host's own strike models.
class QVOptAnaPricePickerView : public QVBaseView,
                                public QVOptAnaPricePickerCellViewDelegate,
                                public QVOptAnaSelPriceViewDelegate {
    Q_OBJECT
public:
    static constexpr int kWidth = 270;
    static constexpr qsizetype kNoPriceIdx = -1;

    explicit QVOptAnaPricePickerView(QWidget* parent = nullptr);
    ~QVOptAnaPricePickerView() override;

    void setLeastSelCount(qsizetype count) { m_leastSelCount = count; }
    qsizetype leastSelCount() const { return m_leastSelCount; }
    void setDelegate(QVOptAnaPricePickerViewDelegate* delegate) { m_delegate = delegate; }

    // Takes the rows, the ticked strikes and the row to bring into view (kNoPriceIdx for none);
    // the chips show the ticked strikes at once, the list waits for updateStriView.
    void setStrPriceArr(const QList<std::shared_ptr<QVUsOptionModel>>& rows,
                        const QList<std::shared_ptr<QVUsOptionModel>>& selected, qsizetype priceIdx);
    // Shows a non-empty list and scrolls its price row into view; an empty list leaves the
    // table and the chips as they were. Nothing is reported.
    void updateStriView();

    const QList<std::shared_ptr<QVUsOptionModel>>& strikePriceArr() const { return m_strikePriceArr; }
    const QList<std::shared_ptr<QVUsOptionModel>>& selStrPriceMrr() const { return m_selStrPriceMrr; }
    qsizetype priceIdx() const { return m_priceIdx; }

    QVOptAnaSelPriceView* selPriceView() const { return m_selPriceView; }
    QVScrollView* scrollView() const { return m_scrollView; }
    // The row views of the list, strike rows and separators, top to bottom.
    QList<QWidget*> rowViews() const { return m_rowViews; }
    // The top of row r in the list.
    int rowTop(qsizetype r) const;

    void optAnaPriPickCellViewClickWithRow(QVOptAnaPricePickerCellView* cell, qsizetype row) override;
    void optAnaSelPriceViewDeleteEvent(QVOptAnaSelPriceView* view, const std::shared_ptr<QVUsOptionModel>& model) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QList<QVOptPickerRow> pickerRows() const;
    void rebuildRows();
    void reloadData();
    void reloadChips();
    void sortSelection();
    void selectChangeAction();
    void scrollToPriceRow();

    qsizetype m_priceIdx = kNoPriceIdx;
    qsizetype m_leastSelCount = 0;
    QList<std::shared_ptr<QVUsOptionModel>> m_strikePriceArr;
    QList<std::shared_ptr<QVUsOptionModel>> m_selStrPriceMrr;
    qv::WeakDelegate<QVOptAnaPricePickerViewDelegate> m_delegate;
    QVLabel* m_titleLabel = nullptr;
    QVLabel* m_tipLabel = nullptr;
    QVBaseView* m_selView = nullptr;
    QVOptAnaSelPriceView* m_selPriceView = nullptr;
    QVBaseView* m_line = nullptr;
    QVScrollView* m_scrollView = nullptr;
    QVBaseView* m_tableView = nullptr;
    QList<QWidget*> m_rowViews;
};
