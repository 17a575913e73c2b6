#pragma once

#include "models/watchlist/QVOptUIComponets.h"

#include <QPointer>

#include <array>
#include <memory>

class QVOptDeleteStockWc;
class QVOptionalAddGroupWc;
class QVOptionalAlertWc;
class QVOptionalGroupOperateVC;
class QVOptionalGroupWc;
class QVOptionalSettingWc;

// The windows of one login's watchlist UI components: the shared group pop-up window and its four
// contents, the rename window, the invalid-stock window, the settings window and the alert, each
// made on first use and kept; delllocWindows drops the pop-up window and the alert. install()
// makes every UI components object use it (the application shell calls it once).
class QVOptUIWindowHost : public QVOptUIComponetsWindows {
public:
    explicit QVOptUIWindowHost(QVOptUIComponets& components);
    ~QVOptUIWindowHost() override;

    static void install();

    void popOptionalGroupWindowWithStocks(const QList<QVStockItem>& stocks, int type, const GroupPtr& source) override;
    // The same without the parent-window step.
    void popOptionalGroupWindowWithSelectedArrM(const QList<QVStockItem>& stocks, int type, const GroupPtr& source);
    void popOptionalGroupWindowWithMenu(const QList<QVStockItem>& stocks, int type, const QList<GroupPtr>& menu) override;
    void configGroupData(int type, const QList<QVStockItem>& stocks);
    void showRenameGroupWindowWithGroup(const GroupPtr& group) override;
    void showDeleteInvalidWc() override;
    void showOptionalSettingWindow(const GroupPtr& group) override;
    void showCrossMarketAlert() override;
    void showOptSortAlertWithType(int type, std::function<void()> callback) override;
    void smartshowStateChanged() override;
    void delllocWindows() override;

    // The kept objects, made on first use.
    QVOptionalGroupWc* optionalGroupWc();
    QVOptionalGroupOperateVC* operateVC(int type);
    QVOptionalAddGroupWc* renameGroupWc();
    QVOptDeleteStockWc* deleteInvalidStockWc();
    QVOptionalAlertWc* alertWc();
    QVOptionalSettingWc* optionalSettingWc();
    // Whether they exist (without making them).
    bool hasOptionalGroupWc() const { return bool(m_optionalGroupWc); }
    bool hasAlertWc() const { return bool(m_alertWc); }
    bool hasOptionalSettingWc() const { return bool(m_optionalSettingWc); }

private:
    QVOptUIComponets& m_components;
    std::unique_ptr<QVOptionalGroupWc> m_optionalGroupWc;
    std::array<std::unique_ptr<QVOptionalGroupOperateVC>, 4> m_operateVCs;
    // The add pop-up was given its menu by its caller (every own group): a group made in it
    // refills it the same way, the new group first.
    bool m_addListsEveryGroup = false;
    std::unique_ptr<QVOptionalAddGroupWc> m_renameGroupWc;
    std::unique_ptr<QVOptDeleteStockWc> m_deleteInvalidStockWc;
    std::unique_ptr<QVOptionalAlertWc> m_alertWc;
    std::unique_ptr<QVOptionalSettingWc> m_optionalSettingWc;
};
