#pragma once

#include "models/watchlist/QVOptionalStockModel.h"

#include <QString>

#include <functional>
#include <memory>

// The content of one security row of the settings window: the code as shown with the row's check
// box, the name ("未知股票" for an invalid security, "--" without one) and the market name. The
// settings list paints it in the columns of QVOptionalSettingGroupView; a click on the check box
// flips the row's `selected` and then runs the click block with the row.
class QVOptionalSettingStockCell {
public:
    void setModel(const std::shared_ptr<QVOptionalStockModel>& model) { m_model = model; }
    std::shared_ptr<QVOptionalStockModel> model() const { return m_model; }
    void setRowIndex(qint64 row) { m_rowIndex = row; }
    qint64 rowIndex() const { return m_rowIndex; }
    using ClickEvent = std::function<void(const std::shared_ptr<QVOptionalStockModel>&)>;
    void setClickEvent(ClickEvent event) { m_clickEvent = std::move(event); }

    QString codeText() const;
    QString nameText() const;
    QString marketText() const;
    bool isChecked() const { return m_model && m_model->selected; }
    // The code button was clicked.
    void codeBtnClick();

    // "港股", "沪深", "美股", "新加坡", else "--".
    static QString marketName(qint64 marketType);

private:
    std::shared_ptr<QVOptionalStockModel> m_model;
    qint64 m_rowIndex = -1;
    ClickEvent m_clickEvent;
};
