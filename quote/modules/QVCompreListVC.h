#pragma once

#include "data/security/QVStockItem.h"
#include "net/ranking/QVCompreReqDataDelegate.h"

#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QTableWidget;
class QVCompreReqDataModel;

// A composite ranking list in its least form: two tables, one per half of a list type's ranking
// (rising and falling change, rising and falling 5-minute speed, amplitude and volume ratio),
// each with its caption, showing name, last price and the ranked value, filled from the
// composite ranking requests. A click selects a row; a double click hands its security on.
class QVCompreListVC : public QWidget, public QVCompreReqDataDelegate {
    Q_OBJECT
public:
    static constexpr int kCaptionHeight = 22;

    QVCompreListVC(qint64 showType, qint64 listType, QWidget* parent = nullptr);
    ~QVCompreListVC() override;
    static QVCompreListVC* createCompreListWithShowType(qint64 showType, qint64 listType, QWidget* parent = nullptr);

    void setPanelType(qint64 panelType) { m_panelType = panelType; }
    qint64 panelType() const { return m_panelType; }
    qint64 compreListType() const { return m_listType; }
    void setListBlock(std::function<void()> block) { m_listBlock = std::move(block); }
    void setDoubleClickBlock(std::function<void(const QVStockItem&)> block) { m_doubleClickBlock = std::move(block); }
    void cancelSelected();
    // A new type empties both tables; then the rankings of the type are asked for.
    void refreshCompreListDataWithType(qint64 listType);
    // Asks once the view has loaded (the first show).
    void viewDidLoad();

    QTableWidget* table(bool second) const { return second ? m_ascTable : m_descTable; }
    QLabel* caption(bool second) const { return second ? m_ascTitle : m_descTitle; }
    int requestCount() const { return m_requests; }
    QVCompreReqDataModel& reqModel();
    // The captions of a list type's two halves.
    static QStringList captionsFor(qint64 listType);

    void reqHKASCCallBack(const QVStockModelList& list) override;
    void reqHKDESCCallBack(const QVStockModelList& list) override;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fill(QTableWidget* table, const QVStockModelList& list, bool second);
    void request();
    void applyTheme();
    QString valueKey(bool second) const;

    qint64 m_showType = 1;
    qint64 m_listType = 0;
    qint64 m_panelType = 0;
    bool m_loaded = false;
    int m_requests = 0;
    std::function<void()> m_listBlock;
    std::function<void(const QVStockItem&)> m_doubleClickBlock;
    QLabel* m_descTitle = nullptr;
    QLabel* m_ascTitle = nullptr;
    QTableWidget* m_descTable = nullptr;
    QTableWidget* m_ascTable = nullptr;
    QVCompreReqDataModel* m_model = nullptr;
};
