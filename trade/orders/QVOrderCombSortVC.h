#pragma once

#include <QPointer>
#include <QVariantList>
#include <QWidget>

#include <functional>

class QAbstractButton;
class QLabel;
class QMenu;
class QMimeData;
class QPushButton;

// One key of a multi-key sort: the column title as shown, the row field, the direction.
struct QVOrderCombSortModel {
    QString titleName;
    QString identifier;
    bool isAsc = false;

    static QVOrderCombSortModel fromMap(const QVariantMap& map);
    QVariantMap toMap() const;
};

// The set-up of a multi-key sort: the chosen keys as rows in order of precedence, a menu of the
// keys not chosen yet, to top, to bottom, drag to another place, ascending or descending, remove
// and clear all. Every change goes at once, as an array of {"titleName", "identifier", "isAsc"},
// to the save block the owning list sets; the set-up stores nothing itself. The list owns one
// for its lifetime and shows it in a QVOrderCombSortWC.
class QVOrderCombSortVC : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 287;
    static constexpr int kRowHeight = 24;
    static inline const QString kDraggedType = QStringLiteral("kTableViewDraggedTypes");
    static inline const QString kSortTableView = QStringLiteral("kSortTableView");
    enum RowAction { ToTop = 0, ToBottom = 1, Remove = 2 };

    // tradeType is kept, not read; dataArray is the catalogue of the list's offered keys.
    static QVOrderCombSortVC* createOrderCombSortVCWithTradeType(qint64 tradeType, const QVariantList& dataArray,
                                                                 QWidget* parent = nullptr);

    std::function<void(const QVariantList&)> saveCombSortDataBlock;

    // Replaces the chosen keys (the list's saved array, titles current) and reloads.
    void refreshScreenData(const QVariantList& entries);
    QVariantList chosenEntries() const;
    qint64 tradeType() const { return m_tradeType; }

    // The window height for the current keys: 24 per key plus 128, or 80 without keys.
    int windowHeight() const;
    // The catalogue keys not chosen yet, in catalogue order (the menu's items).
    QVariantList menuEntries() const;
    bool isMenuEnabled() const;
    // The user's actions (also what the buttons, menu and drops call).
    void chooseMenuItem(const QString& identifier);
    void rowAction(int row, RowAction action);
    void selectSortDirection(int row, bool ascending);
    void clearAll();
    void confirm();
    // Drag and drop of rows: the data a drag of these rows carries (null when refused), and a drop
    // at a row; false when refused.
    QMimeData* dragDataForRows(const QList<int>& rows) const;
    bool acceptDrop(const QMimeData* data, int dropRow);

    // Parts, for the window and tests.
    QAbstractButton* menuButton() const;
    QAbstractButton* clearButton() const;
    QAbstractButton* confirmButton() const;
    QAbstractButton* closeButton() const;
    QWidget* tableView() const { return m_table; }
    QWidget* rowView(int row) const;
    QMenu* popUpMenu();

signals:
    void heightChanged(int height);
    void closeRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QVOrderCombSortVC(qint64 tradeType, const QVariantList& dataArray, QWidget* parent);
    void reloadData();
    void syncPreferenceInfo();
    void layoutParts();
    int rowAtY(int y) const;

    qint64 m_tradeType;
    QVariantList m_rawDataArray;
    QList<QVOrderCombSortModel> m_allDataArray;
    QList<QVOrderCombSortModel> m_dataArray;
    QWidget* m_topBar = nullptr;
    QLabel* m_title = nullptr;
    QPushButton* m_close = nullptr;
    QPushButton* m_menuButton = nullptr;
    QPushButton* m_clear = nullptr;
    QPushButton* m_sure = nullptr;
    QWidget* m_table = nullptr;
    QList<QWidget*> m_rows;
    QPointer<QMenu> m_menu;
    QPoint m_pressAt;
    int m_pressRow = -1;
    QPoint m_dragWindowFrom;
};

// The small window that carries the set-up view: 287 points wide, as high as the view asks,
// keeping its top edge when the view grows; closed, not released, when the view asks.
class QVOrderCombSortWC : public QWidget {
    Q_OBJECT
public:
    explicit QVOrderCombSortWC(QVOrderCombSortVC* content, QWidget* parent = nullptr);
    QVOrderCombSortVC* content() const { return m_content; }
    // Places the window's top-left corner at a screen point and shows it.
    void popUpAt(const QPoint& globalTopLeft);

private:
    QPointer<QVOrderCombSortVC> m_content;
};
