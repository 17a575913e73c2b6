#pragma once

#include "analysis/model/alerts/QVStockWarningEditModel.h"
#include "ui/strategy/QVStrategyDropDrowMenuView.h"

#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QVStockModel;

// The alert editor panel: the kind menu (grouped kinds with their pictures), the value field with
// its unit and live hint, the frequency menu, the auction or pre/after-hours box and the overnight
// box, and Save and Cancel. It sends no request: Save hands the record to the owner, the
// set-alert page, which owns the editor for its life. The decisions are the model's; the widget
// draws them after every change.
class QVStockWarningEditVC : public QWidget, public QVStrategyDropDrowMenuViewDelegate {
    Q_OBJECT
public:
    using SaveBlock = std::function<void(const StockRemindVo& record)>;
    using CancelBlock = std::function<void()>;
    // A barred security's prompt, its first button (open the purchase page or the account).
    using PermissionBlock = std::function<void(bool usOption)>;

    explicit QVStockWarningEditVC(QWidget* parent = nullptr);

    void setSaveBlock(SaveBlock block) { m_saveBlock = std::move(block); }
    void setCancelBlock(CancelBlock block) { m_cancelBlock = std::move(block); }
    void setPermissionBlock(PermissionBlock block) { m_permissionBlock = std::move(block); }

    void setStockEntity(std::shared_ptr<QVStockModel> stock);
    void setRelateStock(std::shared_ptr<QVStockModel> stock);
    void resetContainUI();
    void resetRemindParam();
    void setRemindModel(const StockRemindVo* record);

    bool supportBidding() const { return m_model.supportBidding(); }
    bool supportUSBfAft() const { return m_model.supportUSBfAft(); }
    bool supportUSOverNight() const { return m_model.supportUSOverNight(); }
    bool forbidStockWarningSet(QString* message) const { return m_model.forbidStockWarningSet(message); }

    void saveClick();
    void cancelClick();
    // The value field's text changed (typed or set).
    void valueTextChanged(const QString& text);

    void dropMenuViewItemClickWithDropMenuViewSelectItem(QVStrategyDropDrowMenuView* view,
                                                         const QVDropDownMenuItem& item) override;
    void dropMenuViewItemClickWithDropMenuViewFirstItemSecondItem(QVStrategyDropDrowMenuView* view,
                                                                  const QVDropDownMenuItem& first,
                                                                  const QVDropDownMenuItem& second) override;

    QVStockWarningEditModel& model() { return m_model; }
    const QVStockWarningEditModel& model() const { return m_model; }
    // Parts, for the owner's layout and tests.
    QVStrategyDropDrowMenuView* warningTypeMenu() const { return m_warningTypeMenu; }
    QVStrategyDropDrowMenuView* warningRateMenu() const { return m_warningRateMenu; }
    QLineEdit* valueField() const { return m_valueField; }
    QLabel* unitLabel() const { return m_unitLabel; }
    QLabel* hintLabel() const { return m_hintLabel; }
    QPushButton* sessionBox() const { return m_btnBiddingOrUSBfAft; }
    QPushButton* overnightBox() const { return m_btnUSOverNight; }
    QPushButton* saveButton() const { return m_btnSave; }
    QPushButton* cancelButton() const { return m_btnCancel; }
    int overnightTop() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void refreshControls();
    void refreshBoxes();
    void layoutParts();
    void showPermissionPrompt(const QString& message);

    QVStockWarningEditModel m_model;
    SaveBlock m_saveBlock;
    CancelBlock m_cancelBlock;
    PermissionBlock m_permissionBlock;

    QLabel* m_lblType = nullptr;
    QLabel* m_lblValue = nullptr;
    QLabel* m_lblRate = nullptr;
    QVStrategyDropDrowMenuView* m_warningTypeMenu = nullptr;
    QVStrategyDropDrowMenuView* m_warningRateMenu = nullptr;
    QLineEdit* m_valueField = nullptr;
    QLabel* m_unitLabel = nullptr;
    QLabel* m_hintLabel = nullptr;
    QPushButton* m_btnBiddingOrUSBfAft = nullptr;
    QLabel* m_lblBiddingTip = nullptr;
    QPushButton* m_btnUSOverNight = nullptr;
    QLabel* m_lblOverNightTip = nullptr;
    QPushButton* m_btnSave = nullptr;
    QPushButton* m_btnCancel = nullptr;
    bool m_settingText = false;
};
