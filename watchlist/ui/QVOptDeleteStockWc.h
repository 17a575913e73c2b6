#pragma once

#include "models/watchlist/QVOptionalStockModel.h"

#include <QList>
#include <QWidget>

#include <memory>

class QPushButton;
class QScrollArea;
class QVOptDeleteStockCell;
class QVOptionalGroupOperateModel;
class QVStockItem;

// The window that lists a group's securities the watchlist marks as invalid, all ticked, and on
// confirm deletes the ticked ones from the whole watchlist in one request. Made once by the UI
// components and reused; each opening sets title, group and rows.
class QVOptDeleteStockWc : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 20;

    explicit QVOptDeleteStockWc(QWidget* parent = nullptr);
    ~QVOptDeleteStockWc() override;

    void setGroup(const std::shared_ptr<QVOptionalGroupOperateModel>& group) { m_group = group; }
    std::shared_ptr<QVOptionalGroupOperateModel> group() const { return m_group; }
    // Every security becomes a ticked row.
    void setInvalidArr(const QList<QVStockItem>& stocks);
    const QList<std::shared_ptr<QVOptionalStockModel>>& invalidArr() const { return m_invalidArr; }
    void reload();
    // Title "删除失效的股票(n)".
    void setTitleCount(qsizetype count);
    void showCentered();

    void okBtnClick();
    void cancelBtnClick();

    QList<QVOptDeleteStockCell*> cells() const { return m_cells; }
    QPushButton* okBtn() const { return m_okBtn; }
    QPushButton* cancelBtn() const { return m_cancelBtn; }

private:
    std::shared_ptr<QVOptionalGroupOperateModel> m_group;
    QList<std::shared_ptr<QVOptionalStockModel>> m_invalidArr;
    QList<QVOptDeleteStockCell*> m_cells;
    QScrollArea* m_scrollView = nullptr;
    QWidget* m_tableView = nullptr;
    QPushButton* m_okBtn = nullptr;
    QPushButton* m_cancelBtn = nullptr;
};
