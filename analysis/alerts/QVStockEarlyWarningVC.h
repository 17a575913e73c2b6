#pragma once

#include "analysis/alerts/QVStockWarningSettingNew.h"
#include "analysis/model/alerts/QVStockWarningListService.h"

#include <QWidget>

#include <memory>
#include <optional>

class QButtonGroup;
class QPushButton;
class QVStockMyWarningNew;

// The content of the alert window ("股票预警"): the set-alert tab for one security and the
// all-alerts tab. It owns the member's alert list and sends every list, change and delete of both
// pages (through its list service); the pages reach it only through the blocks it gives them.
// The dialog router makes it once with its window and keeps both.
class QVStockEarlyWarningVC : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSegmentWidth = 120;

    explicit QVStockEarlyWarningVC(QWidget* parent = nullptr);
    ~QVStockEarlyWarningVC() override;

    // Entry points of the router.
    void setStockWarningRequest(const std::optional<QVStockItem>& stock);
    void myWarningListRequest(const std::optional<QVStockItem>& stock);

    int selectedSegment() const { return m_selectedSegment; }
    void selectSegment(int index);
    void segmentCtrAction();
    void reloadData();

    QVStockWarningListService& service() { return *m_service; }
    QVStockWarningSettingNew* settingVcNew();
    QVStockMyWarningNew* myWarningNew();
    // Made pages only (no page is made by asking).
    QVStockWarningSettingNew* settingPageIfMade() const { return m_settingVcNew.get(); }
    QVStockMyWarningNew* myWarningPageIfMade() const { return m_myWarningNew.get(); }
    QPushButton* segmentButton(int index) const;
    // The hooks the set-alert page hands on (installed by the router).
    void setPageHooks(const QVStockWarningSettingNew::Hooks& hooks);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void resetContainView();
    void layoutParts();
    void listDidArrive();
    void changeAccepted(int requestType);

    std::unique_ptr<QVStockWarningListService> m_service;
    QVStockWarningSettingNew::Hooks m_pageHooks;
    QWidget* m_myWarningBgView = nullptr;
    QButtonGroup* m_segmentCtr = nullptr;
    std::optional<QVStockItem> m_item;
    int m_selectedSegment = 0;
    // The pages go before the list service their blocks reach (declared after it).
    std::unique_ptr<QVStockWarningSettingNew> m_settingVcNew;
    std::unique_ptr<QVStockMyWarningNew> m_myWarningNew;
};
