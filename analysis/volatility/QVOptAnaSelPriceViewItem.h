#pragma once

#include "models/analysis/options/QVOptionChainModels.h"
#include "ui/common/WeakDelegate.h"
#include "ui/controls/QVBaseView.h"

#include <memory>

class QPushButton;
class QVLabel;
class QVOptAnaSelPriceViewItem;

class QVOptAnaSelPriceViewItemDelegate {
public:
    virtual ~QVOptAnaSelPriceViewItemDelegate() = default;
    virtual void optAnaSelPriceViewItemDeleteBtnClick(QVOptAnaSelPriceViewItem* item,
                                                      const std::shared_ptr<QVUsOptionModel>& model) = 0;
};

// One chip of the strike picker: the strike and, while the pointer is over a chip whose strike
// may be removed (its model enabled), a remove button on the hover background. Owned by the chip
// strip.
class QVOptAnaSelPriceViewItem : public QVBaseView {
    Q_OBJECT
public:
    explicit QVOptAnaSelPriceViewItem(QWidget* parent = nullptr);

    void setDelegate(QVOptAnaSelPriceViewItemDelegate* delegate) { m_delegate = delegate; }
    void setModel(const std::shared_ptr<QVUsOptionModel>& model);
    const std::shared_ptr<QVUsOptionModel>& model() const { return m_model; }
    QVLabel* titleLabel() const { return m_titleLabel; }
    QPushButton* imageBtn() const { return m_imageBtn; }
    // The remove button: the strike is unticked, then the strip is told.
    void imageBtnClick();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::shared_ptr<QVUsOptionModel> m_model;
    qv::WeakDelegate<QVOptAnaSelPriceViewItemDelegate> m_delegate;
    QVLabel* m_titleLabel = nullptr;
    QPushButton* m_imageBtn = nullptr;
};
