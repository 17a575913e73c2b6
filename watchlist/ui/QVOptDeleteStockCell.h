#pragma once

#include "models/watchlist/QVOptionalStockModel.h"

#include <QWidget>

#include <memory>

class QCheckBox;

// One row of the invalid-stock window: a check box titled with the code as shown and the name
// ("未知股票" for an invalid security), ticked from the row's `selected`; ticking writes it back.
class QVOptDeleteStockCell : public QWidget {
    Q_OBJECT
public:
    explicit QVOptDeleteStockCell(QWidget* parent = nullptr);

    void setModel(const std::shared_ptr<QVOptionalStockModel>& model);
    std::shared_ptr<QVOptionalStockModel> model() const { return m_model; }
    QCheckBox* checkBtn() const { return m_checkBtn; }
    void checkBoxClick();

    static QString titleFor(const QVStockItem& item);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::shared_ptr<QVOptionalStockModel> m_model;
    QCheckBox* m_checkBtn = nullptr;
};
