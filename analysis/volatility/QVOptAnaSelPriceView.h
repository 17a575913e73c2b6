#pragma once

#include "analysis/volatility/QVOptAnaSelPriceViewItem.h"

#include <QList>

class QVOptAnaSelPriceView;

class QVOptAnaSelPriceViewDelegate {
public:
    virtual ~QVOptAnaSelPriceViewDelegate() = default;
    virtual void optAnaSelPriceViewDeleteEvent(QVOptAnaSelPriceView* view, const std::shared_ptr<QVUsOptionModel>& model) = 0;
};

// The strike picker's chips of the chosen strikes, 90 x 24 points each, laid out left to right
// and wrapped into rows. A chip's remove button is passed on to the picker. Owned by the picker.
class QVOptAnaSelPriceView : public QVBaseView, public QVOptAnaSelPriceViewItemDelegate {
    Q_OBJECT
public:
    static constexpr QSize kItemSize{90, 24};

    explicit QVOptAnaSelPriceView(QWidget* parent = nullptr);
    static QVOptAnaSelPriceView* optAnaSelPriceView(QWidget* parent = nullptr) { return new QVOptAnaSelPriceView(parent); }

    void setDelegate(QVOptAnaSelPriceViewDelegate* delegate) { m_delegate = delegate; }
    void setSelStrArr(const QList<std::shared_ptr<QVUsOptionModel>>& models) { m_selStrArr = models; }
    const QList<std::shared_ptr<QVUsOptionModel>>& selStrArr() const { return m_selStrArr; }
    void reloadData();
    QList<QVOptAnaSelPriceViewItem*> items() const { return m_items; }

    void optAnaSelPriceViewItemDeleteBtnClick(QVOptAnaSelPriceViewItem* item,
                                              const std::shared_ptr<QVUsOptionModel>& model) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutItems();

    QList<std::shared_ptr<QVUsOptionModel>> m_selStrArr;
    QList<QVOptAnaSelPriceViewItem*> m_items;
    qv::WeakDelegate<QVOptAnaSelPriceViewDelegate> m_delegate;
};
