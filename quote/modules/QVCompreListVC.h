#pragma once

#include "data/security/QVStockItem.h"
#include "net/ranking/QVCompreReqDataDelegate.h"

#include <QColor>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QTableWidget;
class QVCompreReqDataModel;

// A composite ranking list: two short rankings of one board stacked under their titles (today's
// gainers over losers, the 5-minute speed up and down, the amplitude over the volume ratio), each
// with name, last price and the ranked value coloured by rise and fall, filled from the composite
// ranking requests. Both tables show as many 24-point rows as half the height holds (blank rows
// beyond a short answer), one row is chosen across both tables, and a double click hands the
// row's security on. Main thread.
class QVCompreListVC : public QWidget, public QVCompreReqDataDelegate {
    Q_OBJECT
public:
    static constexpr int kCaptionHeight = 20;
    static constexpr int kRowHeight = 24;

    QVCompreListVC(qint64 showType, qint64 listType, QWidget* parent = nullptr);
    ~QVCompreListVC() override;
    static QVCompreListVC* createCompreListWithShowType(qint64 showType, qint64 listType, QWidget* parent = nullptr);

    void setPanelType(qint64 panelType) { m_panelType = panelType; }
    qint64 panelType() const { return m_panelType; }
    qint64 compreListType() const { return m_listType; }
    void setListBlock(std::function<void()> block) { m_listBlock = std::move(block); }
    void setDoubleClickBlock(std::function<void(const QVStockItem&)> block) { m_doubleClickBlock = std::move(block); }
    void cancelSelected();
    // A new type empties both tables; then the rankings of the type are asked for, except that
    // without real-time Hong Kong quotes Hong Kong and warrant rankings already shown are kept.
    void refreshCompreListDataWithType(qint64 listType);
    // Asks again for the current type, without conditions.
    void manualRefreshPanelData();
    // Asks once the view has loaded (the first show).
    void viewDidLoad();

    QTableWidget* table(bool second) const { return second ? m_ascTable : m_descTable; }
    QLabel* caption(bool second) const { return second ? m_ascTitle : m_descTitle; }
    const QVStockModelList& rows(bool second) const { return second ? m_decDataArray : m_roseDataArray; }
    // Rows each table shows: the integer part of (height / 2 - 20) / 24, none below 40 points.
    int numberOfRow() const { return m_numberOfRow; }
    static int rowsForHeight(int height);
    // The chosen row: its table (null for none) and index (-1).
    QTableWidget* selectedTable() const { return m_selTable; }
    int selectRow() const { return m_selectRow; }
    int requestCount() const { return m_requests; }
    QVCompreReqDataModel& reqModel();
    // The captions of a list type's two halves (none above 53).
    static QStringList captionsFor(qint64 listType);
    // A number text as this list shows it: "%.2f" for percentages; prices by market (Hong Kong
    // and warrants three decimals, US four below 1 and two from 1, A-shares two); other panel
    // types keep the text.
    QString decimalPlaceCutOut(const QString& text, bool percent) const;
    // A US five-minute speed ranking (shown only with the US display right).
    bool isUSSpeedRanking() const;
    // The permission notice while shown.
    void hqPermissionSwitch();

    void reqDESCASCCallBack(const QVStockModelList& list, bool isASC) override;
    void reqHKASCCallBack(const QVStockModelList& list) override;
    void reqHKDESCCallBack(const QVStockModelList& list) override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void reloadTable(bool second);
    void reloadTables();
    void fillTable(bool second, const QVStockModelList& list);
    void request();
    void applyTheme();
    void setColumnWidths();
    void selectionChanged(QTableWidget* table);
    QString valueKey(bool second) const;
    QColor compareColor(const QString& value, const QString& reference) const;
    QColor signColor(const QString& value) const;

    qint64 m_showType = 1;
    qint64 m_listType = 0;
    qint64 m_panelType = 0;
    bool m_loaded = false;
    bool m_reloading = false;
    int m_requests = 0;
    int m_numberOfRow = 0;
    int m_selectRow = -1;
    QTableWidget* m_selTable = nullptr;
    quint64 m_permissionObserver = 0;
    QVStockModelList m_roseDataArray;
    QVStockModelList m_decDataArray;
    std::function<void()> m_listBlock;
    std::function<void(const QVStockItem&)> m_doubleClickBlock;
    QLabel* m_descTitle = nullptr;
    QLabel* m_ascTitle = nullptr;
    QTableWidget* m_descTable = nullptr;
    QTableWidget* m_ascTable = nullptr;
    QVCompreReqDataModel* m_model = nullptr;
    QColor m_txtColor, m_tableBgColor, m_selTableColor, m_ascendColor, m_descendColor, m_sameColor;
};
