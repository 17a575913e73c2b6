#pragma once

// The share-transfer strip of the related-securities column: a dot in the colour of the latest
// large non-market transfer's level and one line with the moved share of the stock, cut at its
// end when too long. A double click hands the notice back to the column, which opens the CCASS
// query by stock around the notice's date. The column owns it and hides it without a notice.

#include "models/analysis/ccass/QVStockTransferMessageModel.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVLabel.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QVStockTransferTipView : public QVBaseView {
    Q_OBJECT
public:
    static constexpr int kDotSize = 12;

    using DoubleClickBlock = std::function<void(const QVStockTransferMessageModel&)>;

    explicit QVStockTransferTipView(QWidget* parent = nullptr);

    // Shows a notice (none: forgets it; the host hides the strip then).
    void setModel(const std::optional<QVStockTransferMessageModel>& model);
    const std::optional<QVStockTransferMessageModel>& model() const { return m_model; }
    void setDoubleClickEvent(DoubleClickBlock block) { m_doubleClick = std::move(block); }
    const DoubleClickBlock& doubleClickEvent() const { return m_doubleClick; }

    QVBaseView* circleView() const { return m_circleView; }
    QVLabel* tipLabel() const { return m_tipLabel; }
    // The line shown and the dot's skin colour name.
    QString text() const;
    QString dotColor() const { return m_dotColor; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void setupUI();

    std::optional<QVStockTransferMessageModel> m_model;
    DoubleClickBlock m_doubleClick;
    QString m_dotColor;
    QPointer<QVBaseView> m_circleView;
    QPointer<QVLabel> m_tipLabel;
};
