#pragma once

#include "data/prefs/QVMarqueeLists.h"

#include <QList>
#include <QWidget>

#include <functional>

class QLabel;
class QListWidget;
class QListWidgetItem;

// The window "港沪深指数设置": which of the twelve Hong Kong / Shanghai / Shenzhen marquee
// entries are shown (a check box per row) and in which order (rows are dragged into place).
// Every change is stored at once and announced through the delegate hook; closing keeps it.
class QVKHSSettingWc : public QWidget {
    Q_OBJECT
public:
    explicit QVKHSSettingWc(QWidget* parent = nullptr);

    // The ticked rows in display order, after every tick and every accepted drop.
    std::function<void(const QList<QVKHSSettingModel>&)> didDataSourceStatusChanged;

    const QList<QVKHSSettingModel>& dataMrr() const { return m_dataMrr; }
    // Ticks or unticks row `row` as its check box does.
    void setRowSelected(int row, bool select);
    // Moves dragged row `from` to the proposed row `to` (0 .. n, n after the last row); false
    // when the drop is refused.
    bool acceptDrop(int from, int to);
    QListWidget* tableView() const { return m_table; }
    static QColor rowViewBgColorWithIndex(int row);

private:
    void readMarqueeData();
    void reloadTable();
    void dataSourceDidChangeStatus();

    QLabel* m_indexTit = nullptr;
    QLabel* m_dragTit = nullptr;
    QListWidget* m_table = nullptr;
    QList<QVKHSSettingModel> m_dataMrr;
    bool m_reloading = false;
};
