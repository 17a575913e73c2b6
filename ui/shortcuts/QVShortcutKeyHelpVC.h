#pragma once

#include "ui/table/QVTableView.h"

#include <QColor>
#include <QList>
#include <QVariantMap>
#include <QWidget>

class QLabel;
class QStandardItemModel;
class QVAlertRowColorTbView;
class QVShortcutKeyHelpCell;

// The shortcut help page: the fixed function keys and the number codes that open ranking lists
// (by the user's market permissions, rebuilt when the US-market display permission changes),
// and a pointer to the settings page for the keys that can be changed. Nothing is editable; a
// click chooses a row in each list independently.
class QVShortcutKeyHelpVC : public QWidget, public QVTableViewEventDelegate {
    Q_OBJECT
public:
    explicit QVShortcutKeyHelpVC(QWidget* parent = nullptr);
    ~QVShortcutKeyHelpVC() override;

    const QList<QVariantMap>& dataArr() const { return m_dataArr; }
    const QList<QVariantMap>& numsDataArr() const { return m_numsDataArr; }
    int selectedRow() const { return m_selectedRow; }
    int numsSelectedRow() const { return m_numsSelectedRow; }
    QColor oddColor() const { return m_oddColor; }
    QColor eventColor() const { return m_eventColor; }
    QColor selTableColor() const { return m_selTableColor; }

    void reloadNumDatas();
    // The stripe colour of a row: white for even indexes, "#F5F5F5" for odd ones.
    QColor rowViewBgColorWithIndex(int row) const;
    // Moves the highlight of one list to a row (-1: none).
    void changeSelectedRow(int row, QVTableView* table);

    QVAlertRowColorTbView* tableView() const { return m_tableView; }
    QVAlertRowColorTbView* numsTableView() const { return m_numsTableView; }
    QLabel* tipLabel() const { return m_tipLabel; }
    QVShortcutKeyHelpCell* cellAt(QVTableView* table, int row) const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setupTable(QVAlertRowColorTbView* table);
    void fill(QVTableView* table, QStandardItemModel* model, const QList<QVariantMap>& rows);
    int& chosenRowOf(QVTableView* table);
    const QList<QVariantMap>& rowsOf(QVTableView* table) const;
    void paintRow(QVTableView* table, int row, bool chosen);

    QList<QVariantMap> m_dataArr;
    QList<QVariantMap> m_numsDataArr;
    int m_selectedRow = -1;
    int m_numsSelectedRow = -1;
    QColor m_oddColor{Qt::white};
    QColor m_eventColor{0xF5, 0xF5, 0xF5};
    QColor m_selTableColor{0x11, 0x6C, 0xD6};

    QLabel* m_tipLabel = nullptr;
    QLabel* m_shortcutKeyLabel = nullptr;
    QLabel* m_numsLabel = nullptr;
    QVAlertRowColorTbView* m_tableView = nullptr;
    QVAlertRowColorTbView* m_numsTableView = nullptr;
    QStandardItemModel* m_model = nullptr;
    QStandardItemModel* m_numsModel = nullptr;
};
