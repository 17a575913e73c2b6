#pragma once

// The share-transfer line of the related-securities column: the latest large change of a
// security's shares held outside CCASS, its dot coloured by level. A double click opens the
// CCASS transfer query for that day.

#include "quote/related/QVStockTransferMessageModel.h"

#include <QWidget>

#include <functional>
#include <optional>

class QVStockTransferTipView : public QWidget {
    Q_OBJECT
public:
    using DoubleClickBlock = std::function<void(const QVStockTransferMessageModel&)>;

    explicit QVStockTransferTipView(QWidget* parent = nullptr);

    void setModel(const std::optional<QVStockTransferMessageModel>& model);
    const std::optional<QVStockTransferMessageModel>& model() const { return m_model; }
    void setDoubleClickEvent(DoubleClickBlock block) { m_doubleClick = std::move(block); }
    // The line shown and its dot's colour name.
    QString text() const;
    QString dotColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    std::optional<QVStockTransferMessageModel> m_model;
    DoubleClickBlock m_doubleClick;
};
