#pragma once

#include "analysis/model/alerts/QVStockWarningList.h"
#include "ui/common/WeakDelegate.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QLabel;
class QToolButton;
class QVStockWarningIitemView;

// The owner's say on an alert row: false keeps it passive (no edit or delete buttons, the switch
// does not react), as while a list scrolls or the editor is open.
class WarningItemViewProtocol {
public:
    virtual ~WarningItemViewProtocol() = default;
    virtual bool warningItemViewSupportHover(QVStockWarningIitemView* view, int row) = 0;
};

// One alert as one line: the kind's picture, "kind value unit | frequency", an on/off switch,
// and edit and delete buttons shown while the pointer is over the line. The switch turns the
// record's status over locally; every action goes to the owner through its blocks. The set-alert
// page and the all-alerts page's cells own these rows.
class QVStockWarningIitemView : public QWidget {
    Q_OBJECT
public:
    using ActionBlock = std::function<void(int row, const QVStockRemindPtr& record)>;

    static inline const QString kBottomLineColor = QStringLiteral("7DC4FF");
    static constexpr int kListItemHeight = 26;
    static constexpr int kSetItemHeight = 32;

    explicit QVStockWarningIitemView(QWidget* parent = nullptr);
    static QVStockWarningIitemView* stockWarningItemView(QWidget* parent = nullptr);

    const QVStockRemindPtr& dataModel() const { return m_dataModel; }
    // Set market and stock type first.
    void setDataModel(const QVStockRemindPtr& record);
    int row() const { return m_row; }
    void setRow(int row) { m_row = row; }
    int marketType() const { return m_marketType; }
    void setMarketType(int v) { m_marketType = v; }
    int stockType() const { return m_stockType; }
    void setStockType(int v) { m_stockType = v; }
    bool isWarningListItem() const { return m_isWarningListItem; }
    // 26 points high in the all-alerts list, 32 on the set-alert page.
    void setIsWarningListItem(bool on);
    int contentHeight() const { return m_contentHeight; }
    void setDelegate(WarningItemViewProtocol* delegate) { m_delegate.set(delegate); }
    void setEditBlock(ActionBlock block) { m_editBlock = std::move(block); }
    void setDeleteBlock(ActionBlock block) { m_deleteBlock = std::move(block); }
    void setSwitchBlock(ActionBlock block) { m_switchBlock = std::move(block); }

    void editClick();
    void deleteClick();
    void switchClick();
    // Shows or hides the hover controls for the pointer's place and the owner's answer.
    void updateHoverState();

    // Parts, for the owners' layout and tests.
    QString lineText() const;
    QString iconName() const { return m_iconName; }
    QString switchImageName() const;
    QToolButton* editButton() const { return m_btnEdit; }
    QToolButton* deleteButton() const { return m_btnDelete; }
    QToolButton* switchButton() const { return m_btnSwitch; }
    QWidget* bottomLine() const { return m_btmLine; }

    QSize sizeHint() const override;

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void redraw();
    void layoutParts();

    QVStockRemindPtr m_dataModel;
    int m_row = 0;
    int m_marketType = 0;
    int m_stockType = 0;
    bool m_isWarningListItem = false;
    int m_contentHeight = kSetItemHeight;
    bool m_mouseInside = false;
    qv::WeakDelegate<WarningItemViewProtocol> m_delegate;
    ActionBlock m_editBlock;
    ActionBlock m_deleteBlock;
    ActionBlock m_switchBlock;
    QString m_iconName;

    QLabel* m_btnIcon = nullptr;
    QLabel* m_lblWarningType = nullptr;
    QToolButton* m_btnEdit = nullptr;
    QToolButton* m_btnDelete = nullptr;
    QToolButton* m_btnSwitch = nullptr;
    QWidget* m_btmLine = nullptr;
};
