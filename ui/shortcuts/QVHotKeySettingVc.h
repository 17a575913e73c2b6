#pragma once

#include "data/shortcuts/QVShortcutDataCenter.h"

#include <QStringList>
#include <QWidget>

#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;
class QStandardItemModel;
class QVCustomButton;
class QVHotKeySettingCellView;
class QVTableView;

// The shortcuts page of the settings window: the hot-key table of the logged-in user by group,
// one recorder per entry, the hand-over of a key from a conflicting entry, restoring the
// defaults, the retry bar of a failed synchronisation and the help page. It works on the data
// centre's own entry objects: an edit is live (registered at once), saved at once and uploaded
// when the page is left. Made by the settings window on first use and kept until logout.
class QVHotKeySettingVc : public QWidget {
    Q_OBJECT
public:
    static constexpr int kBarTopMargin = 46;
    static constexpr int kTopMargin = 20;
    static constexpr int kKeyColumnWidth = 160;
    static constexpr const char* kHelpPositionId = "135";

    explicit QVHotKeySettingVc(QWidget* parent = nullptr);
    ~QVHotKeySettingVc() override;

    QStringList menuTitles() const { return m_menuTitles; }
    int currentSelecRow() const { return m_currentSelecRow; }
    const QList<QVShortCutRef>& currentHotKeys() const { return m_currentHotKeys; }
    const std::optional<QVShortCut>& tmpShortcut() const { return m_tmpShortcut; }
    QColor leftTextColor() const { return m_leftTextColor; }
    QColor bgColor() const { return m_bgColor; }
    QColor tableSelectColor() const { return m_tableSelectColor; }

    // Shows a group (0 General, 1 Market, 2 Trade; other indexes keep the current list).
    void handleHotKeyTypeChanged(int group);
    // Chooses a group in the list, as a click does.
    void selectGroup(int row);
    void handleResetAction();
    void showTipView();
    void hiddenTipView();
    bool isTipViewShown() const;
    int topMargin() const { return m_topMargin; }
    // Asks whether to hand the key of `holder` over to the entry that records.
    void conflictHandle(const QVShortCut& holder, bool isMonitorConf);
    void handleConflictAction(const QVShortCut& receiver, const QVShortCut& holder, bool isMonitorConf);
    void reSetTableColumnWidth();

    // Button actions.
    void resetBtnClick();
    void tipBtnClick();
    void helpBtnClick();

    // Parts for the owner and tests.
    QVTableView* menuTableView() const { return m_menuTableView; }
    QVTableView* hotKeyTableView() const { return m_hotKeyTableView; }
    QWidget* tipView() const { return m_tipView; }
    QPushButton* tipBtn() const { return m_tipBtn; }
    QPushButton* resetBtn() const { return m_resetBtn; }
    QVCustomButton* helpBtn() const { return m_helpBtn; }
    QProgressBar* indicator() const { return m_indicator; }
    bool isSyncing() const { return m_syncing; }
    // The key cell of a row of the entry table (null outside the list).
    QVHotKeySettingCellView* keyCellAt(int row) const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setup();
    void setupUI();
    void setupLeftTableView();
    void setupHotKeyTableView();
    void layoutParts();
    void paintGroupRows();
    void uploadIfChanged();
    // Takes the page's colours from the current skin (at set-up and on every skin change).
    void applySkinColors();
    QVShortcutDataCenter* dataCenter() const { return QVShortcutDataCenter::current(); }

    QStringList m_menuTitles;
    int m_currentSelecRow = 0;
    QList<QVShortCutRef> m_currentHotKeys;
    std::optional<QVShortCut> m_tmpShortcut;
    QColor m_leftTextColor;
    QColor m_bgColor;
    QColor m_tableSelectColor;
    int m_topMargin = kTopMargin;
    bool m_uploading = false;
    // A retry of the synchronisation is running (its alert included).
    bool m_syncing = false;

    QWidget* m_tipView = nullptr;
    QLabel* m_tipLabel = nullptr;
    QPushButton* m_tipBtn = nullptr;
    QWidget* m_tipBtmLine = nullptr;
    QProgressBar* m_indicator = nullptr;
    QVTableView* m_menuTableView = nullptr;
    QStandardItemModel* m_menuModel = nullptr;
    QWidget* m_lineView = nullptr;
    QWidget* m_bottomLineView = nullptr;
    QLabel* m_descLabel = nullptr;
    QLabel* m_hotKeyTiLabel = nullptr;
    QVCustomButton* m_helpBtn = nullptr;
    QVTableView* m_hotKeyTableView = nullptr;
    QStandardItemModel* m_hotKeyModel = nullptr;
    QWidget* m_bottomView = nullptr;
    QPushButton* m_resetBtn = nullptr;
};
