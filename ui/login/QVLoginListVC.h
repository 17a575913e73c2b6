#pragma once

#include "data/login/QVLoginAccountStore.h"
#include "ui/common/WeakDelegate.h"

#include <QList>
#include <QStringList>
#include <QWidget>

#include <functional>

class QVLoginListVC;
class QVLoginAccountListCellView;

// The login window's answers to its drop-down. Both optional.
class QVLoginListDelegate {
public:
    virtual ~QVLoginListDelegate() = default;
    virtual void loginListVcDidSelectedAccount(QVLoginListVC* vc, const QString& account)
    {
        Q_UNUSED(vc);
        Q_UNUSED(account);
    }
    virtual void loginListVcDidSelectedDeleteBtn(QVLoginListVC* vc, const QString& account)
    {
        Q_UNUSED(vc);
        Q_UNUSED(account);
    }
};

// The drop-down under the login account field: the remembered accounts of the current mode
// and region, or e-mail completions, 26-point rows with 3 points between them. Up and Down
// choose, Return fills the login fields, Delete removes the chosen account from the window's
// list (saved with the next save), a row's button deletes it through the window.
class QVLoginListVC : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 295;
    static constexpr int kRowPitch = 29;
    static int heightForRows(int rows) { return kRowPitch * rows + 3; }

    explicit QVLoginListVC(QWidget* parent = nullptr);

    QStringList dataArr() const { return m_dataArr; }
    // New rows; row 0 is chosen.
    void setDataArr(const QStringList& rows);
    // The login window's list (not owned; the Delete key edits it).
    void setAccountListArrM(qv::LoginAccountList* list) { m_accountListArrM = list; }
    qv::LoginAccountList* accountListArrM() const { return m_accountListArrM; }
    void setAccountType(qint64 type) { m_accountType = type; }
    qint64 accountType() const { return m_accountType; }
    qint64 selectRow() const { return m_selectRow; }
    void setSelectRow(qint64 row) { m_selectRow = row; }
    void _setSelectRow(qint64 row);
    qint64 mouseOverRow() const { return m_mouseOverRow; }

    void setDelegate(QVLoginListDelegate* d) { m_delegate.set(d); }
    // (account, password): fills the login fields and closes the drop-down.
    std::function<void(const QString&, const QString&)> fillAccountPwdBlock;
    // Closes the drop-down.
    std::function<void()> popDownWindowBlock;
    // The remembered password of a row's account ("" when none).
    std::function<QString(const QString&)> passwordForAccount;

    void deleteBtnClick(int row);
    void clickRow(int row);
    QVLoginAccountListCellView* cell(int row) const { return m_cells.value(row); }
    void reloadData();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int rowAt(const QPoint& pos) const;

    QStringList m_dataArr;
    qv::LoginAccountList* m_accountListArrM = nullptr;
    qint64 m_accountType = 0;
    qint64 m_selectRow = -1;
    qint64 m_mouseOverRow = -1;
    QList<QVLoginAccountListCellView*> m_cells;
    qv::WeakDelegate<QVLoginListDelegate> m_delegate;
};
