#pragma once

#include <QList>
#include <QWidget>

class QVBoxLayout;
class QVDealLockCell;

// Told which entry of the lock list was chosen.
class QVDealLockVCDelegate {
public:
    virtual ~QVDealLockVCDelegate() = default;
    virtual void clickCellCallBack(int row) = 0;
};

// The lock list of the quantity presets: every entry of the trade type's preset list ("不锁定"
// first), the locked one checked. A click locks the entry (stored at once) and tells the
// delegate. 110 x 130 points, scrolling when longer.
class QVDealLockVC : public QWidget {
    Q_OBJECT
public:
    explicit QVDealLockVC(QWidget* parent = nullptr);

    void setDelegate(QVDealLockVCDelegate* delegate) { m_delegate = delegate; }
    void setTradeType(int tradeType) { m_tradeType = tradeType; }
    void setIsBuy(bool buy) { m_isBuy = buy; }
    void setLanguage(int language) { m_language = language; }
    // Reloads the list from the store.
    void reloadData();
    int selectRow() const { return m_selectRow; }
    const QList<QVDealLockCell*>& cells() const { return m_cells; }
    // A click on row r.
    void clickRow(int row);

signals:
    void finished();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVDealLockVCDelegate* m_delegate = nullptr;
    int m_tradeType = 0;
    bool m_isBuy = true;
    int m_language = 0;
    int m_selectRow = 0;
    QWidget* m_content = nullptr;
    QVBoxLayout* m_rows = nullptr;
    QList<QVDealLockCell*> m_cells;
};
