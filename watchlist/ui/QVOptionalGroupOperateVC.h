#pragma once

#include "data/security/QVStockItem.h"
#include "watchlist/ui/QVOptionalAddGroupWc.h"

#include <QList>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <functional>
#include <optional>
#include <memory>

class QCheckBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QVOptionalGroupOperateModel;

// The content of the group pop-up: a prompt, one check box per group entry, a new-group button and
// OK / cancel. One per operation (0 add, 1 delete, 2 move, 3 copy), kept by its host and given new
// securities and entries for each showing; the entries' ticks start from the operation's preset
// (add: the whole-watchlist entry; delete: everything, or only the group it was asked from when
// that group is listed; copy: a group just created here). OK hands
// the ticked groups to the watchlist manager and the pop-up closes when the server's success
// arrives, from whichever screen the change came.
class QVOptionalGroupOperateVC : public QWidget, public QVOptionalAddGroupWcDelegate {
    Q_OBJECT
public:
    using GroupPtr = std::shared_ptr<QVOptionalGroupOperateModel>;
    using Groups = QList<GroupPtr>;
    enum OperateType { kAdd = 0, kDelete = 1, kMove = 2, kCopy = 3 };
    static constexpr int kDocumentWidth = 256;
    static constexpr int kEmptyHintHeight = 44;
    static constexpr int kEntryHeight = 18;
    static constexpr int kEntryPitch = 21;

    explicit QVOptionalGroupOperateVC(int operateType, QWidget* parent = nullptr);
    ~QVOptionalGroupOperateVC() override;

    int operateType() const { return m_operateType; }
    // Keeps the effective securities; an empty list leaves the previous ones.
    void setSelStockArr(const QList<QVStockItem>& stocks);
    const QList<QVStockItem>& selStockArr() const { return m_selStockArr; }
    void setSourceGroup(const GroupPtr& group) { m_sourceGroup = group; }
    GroupPtr sourceGroup() const { return m_sourceGroup; }
    // New entries: ticks preset, boxes rebuilt; the group created here is forgotten afterwards.
    void setMenuArr(const Groups& entries);
    const Groups& menuArr() const { return m_menuArr; }
    GroupPtr operateGroup() const { return m_operateGroup; }
    QList<int> selectIndexes() const;

    using UpdateGroupBlock = std::function<void(QVOptionalGroupOperateVC*)>;
    void setUpdateGroupBlock(UpdateGroupBlock block) { m_updateGroupBlock = std::move(block); }
    void setOkBtnClickBlock(std::function<void()> block) { m_okBtnClickBlock = std::move(block); }

    // Parts, for hosts and checks.
    QWidget* documentView() const { return m_documentView; }
    const QList<QCheckBox*>& checkBoxes() const { return m_btnsArrM; }
    QLabel* descLabel() const { return m_descLabel; }
    // Shown in the list while it holds no group: how to make one.
    QLabel* emptyHintLabel() const { return m_emptyHintLabel; }
    QPushButton* addNewGroupBtn() const { return m_addNewGroupBtn; }
    QPushButton* okBtn() const { return m_okBtn; }
    QPushButton* cancelBtn() const { return m_cancelBtn; }
    QVOptionalAddGroupWc* addGroupWc() const { return m_addGroupWc.get(); }

    // What OK sends for the current ticks (nothing when nothing is ticked): the manager call, the
    // ticked groups from the bottom of the list upward, and whether the change is for the whole
    // watchlist.
    struct Confirm {
        int operateType = kAdd;
        Groups groups;
        bool isSys = false;
    };
    std::optional<Confirm> confirmRequest() const;

    void okBtnClick();
    void cancelBtnClick();
    void addNewGroupBtnClick();
    // A check box took its new state.
    void checkBoxClick(int index);

    // QVOptionalAddGroupWcDelegate
    void optionalAddGroupWindow(QVOptionalAddGroupWc* window, const GroupPtr& group) override;

    static bool isWholeWatchlistEntry(const GroupPtr& entry);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuildBoxes();
    // The entry that is the source group (by object or group id), or -1.
    int listedSourceGroup() const;
    // The list's document: its entries' height, and at least the scroll view's, so that the whole
    // list stands on the document's ground (the scroll view's own showed the platform's grey).
    void sizeDocument(int contentHeight);
    int m_documentContentHeight = 7;
    // The pop-up's colours in the current skin: the light look in the white skin, the skin's
    // page, list and text colours in the others; again at every skin change.
    void applyLook();
    void syncBoxes();
    Groups tickedGroupsBottomUp() const;
    void completed();
    void closeWindow();

    int m_operateType;
    Groups m_menuArr;
    QList<QVStockItem> m_selStockArr;
    GroupPtr m_sourceGroup;
    QSet<int> m_selectIndexes;
    GroupPtr m_operateGroup;
    UpdateGroupBlock m_updateGroupBlock;
    std::function<void()> m_okBtnClickBlock;
    std::unique_ptr<QVOptionalAddGroupWc> m_addGroupWc;
    QList<QCheckBox*> m_btnsArrM;

    QLabel* m_descLabel = nullptr;
    QLabel* m_emptyHintLabel = nullptr;
    QScrollArea* m_scrollView = nullptr;
    QWidget* m_documentView = nullptr;
    QPushButton* m_addNewGroupBtn = nullptr;
    QPushButton* m_okBtn = nullptr;
    QPushButton* m_cancelBtn = nullptr;
};
