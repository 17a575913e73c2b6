#pragma once

#include "quote/model/BrokerSearch.h"
#include "ui/common/WeakDelegate.h"
#include "ui/table/QVTableView.h"

#include <QWidget>

class QStandardItemModel;
class QVAlertRowColorTbView;
class QVMonitorCell;

// Told which suggestion the user picked. Optional.
class MonitorDelegate {
public:
    virtual ~MonitorDelegate() = default;
    virtual void selectedRowCell(int row) { Q_UNUSED(row); }
};

// The broker suggestion list shown in a pop-up under the monitor window's broker fields: one row
// per suggested broker-name record (seat number and name while the typed text is all digits,
// else the name alone), the selected row drawn "#E1ECF9"; a click picks a row.
class QVMonitorPopVC : public QWidget, public QVTableViewEventDelegate {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 24;

    explicit QVMonitorPopVC(QWidget* parent = nullptr);
    ~QVMonitorPopVC() override;

    void setDelegate(MonitorDelegate* delegate) { m_delegate = delegate; }
    MonitorDelegate* delegate() const { return m_delegate.get(); }

    // Keeps the records; when there are some, reloads, selects row 0 and scrolls to it (an empty
    // list is kept without reloading: the pop-up closes then).
    void setDataArray(const QList<BrokerSearch::Record>& records);
    const QList<BrokerSearch::Record>& dataArray() const { return m_dataArray; }
    void setIsNumStr(bool on) { m_isNumStr = on; }
    bool isNumStr() const { return m_isNumStr; }
    // The source field's tag in decimal text.
    void setIdentifier(const QString& identifier) { m_identifier = identifier; }
    const QString& identifier() const { return m_identifier; }
    // The interface language (0 simplified, 1 traditional Chinese, 2 English).
    void setLocalizedType(qint64 type) { m_localizedType = type; }

    // Draws the row as selected (the previous one gets its own colour back) and scrolls to it.
    void setSelectRow(int row);
    int selectRow() const { return m_selectRow; }

    QVAlertRowColorTbView* tableView() const { return m_table; }
    QVMonitorCell* cellAt(int row) const;
    // The width the list needs at that height to show every row's labels uncut (the scroll bar
    // included when the rows do not fit).
    int fittingWidth(int height) const;

    void tableViewDidMouseClick(QVTableView* table, QInputEvent* event) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void reloadData();
    void paintRow(int row, bool chosen);

    qv::WeakDelegate<MonitorDelegate> m_delegate;
    QList<BrokerSearch::Record> m_dataArray;
    bool m_isNumStr = false;
    QString m_identifier;
    qint64 m_localizedType = 0;
    int m_selectRow = -1;
    QVAlertRowColorTbView* m_table = nullptr;
    QStandardItemModel* m_model = nullptr;
};
