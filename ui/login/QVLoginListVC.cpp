/*
 * Keeps one cell widget per account string and lets mouse and keyboard share the highlight. Rows
 * enter through setDataArr, which fits the cells to them in reloadData and then chooses row 0.
 * Clicks and delete buttons report to the delegate, while Return, Escape and an emptied list use
 * the function members. The cells cover most of the surface, so an event filter on them feeds
 * presses and moves into the same row handling.
 */
#include "ui/login/QVLoginListVC.h"

#include "ui/login/QVLoginAccountListCellView.h"
#include "ui/login/QVLoginPalette.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

QVLoginListVC::QVLoginListVC(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    resize(kWidth, heightForRows(1));
}

void QVLoginListVC::setDataArr(const QStringList& rows)
{
    m_dataArr = rows;
    // Both indexes are cleared first so that an old row number cannot highlight one of the new
    // rows. Row 0 is chosen only after reloadData, because _setSelectRow can highlight only cells
    // that exist.
    m_selectRow = -1;
    m_mouseOverRow = -1;
    reloadData();
    _setSelectRow(rows.isEmpty() ? -1 : 0);
}

void QVLoginListVC::reloadData()
{
    // Cells are reused, and added or removed only at the end. This keeps each cell's index equal
    // to the row number captured by its delete button's handler.
    while (m_cells.size() > m_dataArr.size())
        delete m_cells.takeLast();
    while (m_cells.size() < m_dataArr.size()) {
        auto* cell = new QVLoginAccountListCellView(this);
        cell->setMouseTracking(true);
        cell->setHighLightBgColor(qv::loginPalette::hover());
        const int row = int(m_cells.size());
        connect(cell->deleteBtn(), &QToolButton::clicked, this, [this, row] { deleteBtnClick(row); });
        cell->installEventFilter(this);
        m_cells << cell;
    }
    for (int i = 0; i < m_cells.size(); ++i) {
        QVLoginAccountListCellView* c = m_cells.at(i);
        c->label()->setText(m_dataArr.at(i));
        // Row 2 starts at 3 + 2 * 29 = 61 and ends at 87, leaving 3 before row 3 at 90.
        c->setGeometry(0, 3 + i * kRowPitch, width(), 26);
        c->setHighlighted(i == m_mouseOverRow || i == m_selectRow);
        c->show();
    }
    update();
}

void QVLoginListVC::_setSelectRow(qint64 row)
{
    // The old index may point past a list that has since shrunk, hence the range test. Passing -1
    // just clears the choice.
    if (m_selectRow >= 0 && m_selectRow < m_cells.size())
        m_cells.at(int(m_selectRow))->setHighlighted(false);
    if (row >= 0 && row < m_cells.size())
        m_cells.at(int(row))->setHighlighted(true);
    m_selectRow = row;
}

int QVLoginListVC::rowAt(const QPoint& pos) const
{
    // Integer division rounds toward zero, so without this test y = 1 would give (1 - 3) / 29 = 0
    // and hit row 0. The gap below a cell counts as that cell's row.
    if (pos.y() < 3)
        return -1;
    const int row = (pos.y() - 3) / kRowPitch;
    return row < m_dataArr.size() ? row : -1;
}

void QVLoginListVC::clickRow(int row)
{
    if (row < 0)
        return;
    _setSelectRow(row);
    if (row < m_dataArr.size())
        if (QVLoginListDelegate* d = m_delegate.get())
            d->loginListVcDidSelectedAccount(this, m_dataArr.at(row));
}

void QVLoginListVC::deleteBtnClick(int row)
{
    // A row with empty text is not an account, so its button does nothing.
    if (row < 0 || row >= m_dataArr.size() || m_dataArr.at(row).isEmpty())
        return;
    if (QVLoginListDelegate* d = m_delegate.get())
        d->loginListVcDidSelectedDeleteBtn(this, m_dataArr.at(row));
}

void QVLoginListVC::keyPressEvent(QKeyEvent* event)
{
    // Return and Delete act only on a chosen row that exists and has text.
    const bool valid = m_selectRow >= 0 && m_selectRow < m_dataArr.size() && !m_dataArr.at(int(m_selectRow)).isEmpty();
    switch (event->key()) {
    case Qt::Key_Up:
        if (m_selectRow > 0)
            _setSelectRow(m_selectRow - 1);
        return;
    case Qt::Key_Down:
        if (m_selectRow + 1 < m_dataArr.size())
            _setSelectRow(m_selectRow + 1);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (valid && fillAccountPwdBlock) {
            // A copy, so the text stays valid even if a callback replaces the rows.
            const QString account = m_dataArr.at(int(m_selectRow));
            fillAccountPwdBlock(account, passwordForAccount ? passwordForAccount(account) : QString());
        }
        return;
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        if (valid && m_accountListArrM) {
            // Edits the window's own list, then rebuilds the rows from what is left, which moves
            // the choice back to row 0. Removing the last account closes the drop-down instead.
            const int at = qv::LoginAccountStore::indexOf(*m_accountListArrM, m_dataArr.at(int(m_selectRow)));
            if (at >= 0)
                m_accountListArrM->removeAt(at);
            if (!m_accountListArrM->isEmpty()) {
                QStringList rows;
                for (const qv::LoginAccountEntry& e : *m_accountListArrM)
                    rows << e.account;
                setDataArr(rows);
            } else if (popDownWindowBlock) {
                popDownWindowBlock();
            }
        }
        return;
    case Qt::Key_Escape:
        if (popDownWindowBlock)
            popDownWindowBlock();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void QVLoginListVC::mouseMoveEvent(QMouseEvent* event)
{
    const int row = rowAt(event->position().toPoint());
    // Moves within one row are ignored, so the cells are refreshed only when the hovered row
    // changes.
    if (row != m_mouseOverRow) {
        m_mouseOverRow = row;
        reloadData();
    }
}

void QVLoginListVC::leaveEvent(QEvent*)
{
    if (m_mouseOverRow != -1) {
        m_mouseOverRow = -1;
        reloadData();
    }
}

void QVLoginListVC::mousePressEvent(QMouseEvent* event)
{
    clickRow(rowAt(event->position().toPoint()));
}

void QVLoginListVC::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), Qt::white);
}

bool QVLoginListVC::eventFilter(QObject* watched, QEvent* event)
{
    auto* cell = qobject_cast<QVLoginAccountListCellView*>(watched);
    const int row = cell ? int(m_cells.indexOf(cell)) : -1;
    if (row >= 0 && event->type() == QEvent::MouseButtonPress) {
        clickRow(row);
        // Consuming the press keeps it from travelling on to mousePressEvent, which would choose
        // the row a second time.
        return true;
    }
    if (row >= 0 && event->type() == QEvent::MouseMove && row != m_mouseOverRow) {
        m_mouseOverRow = row;
        reloadData();
    }
    return QWidget::eventFilter(watched, event);
}
