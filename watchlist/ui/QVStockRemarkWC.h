#pragma once

#include "core/base/QVNotificationCenter.h"
#include "data/push/QVStockSubscribePushManager.h"
#include "data/security/QVStockModel.h"

#include <QColor>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QVPlaceHolderTextView;
class QVStockRemarkCache;
class QVTipsButton;

// The window in which the user gives a security a remark: a remark name (shown in the watchlist
// in place of the security's name, at most 20 Chinese characters or 40 letters) and a note (at
// most 1000 Chinese characters), with length counters, over a live price line of the security.
// Save, Delete and a confirmed Cancel go through the session's remark cache, which stores the
// remark at once, sends it to the server and announces it. The dialog router keeps one editor per
// login and calls remarkForStock for each opening; closing stops the price pushes.
class QVStockRemarkWC : public QWidget, public QVStockSubscrobePushDelegate {
    Q_OBJECT
public:
    static constexpr int kNameLimit = 40;
    static constexpr int kNoteLimit = 2000;

    // What the editor needs of the dialog router.
    struct Hooks {
        // The delay tip was pressed: the delayed-quote switch of the security's market and type.
        std::function<void(qint64 marketType, qint64 stockType)> switchDelayMarket;
        // The remark cache of the session (default: the current user's).
        std::function<QVStockRemarkCache*()> remarkCache;
        // Asks for the security's basic quote (default: the quote feed, which also subscribes).
        std::function<void(const QVStockModel&)> requestQuote;
    };
    static Hooks& hooks();

    explicit QVStockRemarkWC(QWidget* parent = nullptr);
    ~QVStockRemarkWC() override;

    // Loads the security and its stored remark; the window is shown by the caller.
    void remarkForStock(const QVStockModel& stock);
    void showCentered();

    // Button actions.
    void cleanRemarkAction();
    void btnDeleteAction();
    void btnCancelAction();
    void btnSaveAction();
    void bmpRefreshClick();
    // Edits of the two fields (the name field's and the note view's change).
    void controlTextDidChange();
    void textDidChange();

    // The text cut to a byte-length limit (ASCII 1, any other unit 2), never inside a character.
    static QString limitString(const QString& text, int bytesLimit);
    bool stockRemarkChanged() const;

    // QVStockSubscrobePushDelegate
    void stockSubRecvBaseStockInfo(QVStockSubscribePushManager* manager, QVStockModel* model) override;
    void stockSubRecvPushCallBack(QVStockSubscribePushManager* manager, QVStockModel* model) override;

    // Parts, for hosts and checks.
    const QVStockModel& stockModel() const { return m_stockModel; }
    QLabel* lblCodeName() const { return m_lblCodeName; }
    QLabel* lblPrice() const { return m_lblPrice; }
    QLabel* lblZd() const { return m_lblZd; }
    QPushButton* bmpRefreshBtn() const { return m_bmpRefreshBtn; }
    QVTipsButton* delayTipsBtn() const { return m_delayTipsBtn; }
    QLineEdit* txtRemarkName() const { return m_txtRemarkName; }
    QPushButton* btnCleanRemark() const { return m_btnCleanRemark; }
    QLabel* lblRemarkLimit() const { return m_lblRemarkLimit; }
    QVPlaceHolderTextView* txtNoteContent() const { return m_txtNoteContent; }
    QLabel* lblNoteLimit() const { return m_lblNoteLimit; }
    QPushButton* btnDelete() const { return m_btnDelete; }
    QPushButton* btnCancel() const { return m_btnCancel; }
    QPushButton* btnSave() const { return m_btnSave; }
    QVStockSubscribePushManager* subHandle();

protected:
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void setupUI();
    void readStockRemarkData();
    void resetEditState();
    void resetButtonEnable();
    void saveStockRemarkData();
    void updateStockInfo();
    void updateDelayOrBMPRefreshButtonState();
    void adjustCodeNameWidth();
    void requestQuote();
    bool isDelayed() const;
    QVStockRemarkCache* cache() const;
    void fetchBaseInfo(int openType);
    void hqPermissionSwitch(qint64 mask);
    void applyColours();

    QVStockModel m_stockModel;
    QString m_orgRemarkName;
    QString m_orgNoteContent;
    std::unique_ptr<QVStockSubscribePushManager> m_subHandle;

    QLabel* m_lblCodeName = nullptr;
    QLabel* m_lblPrice = nullptr;
    QLabel* m_lblZd = nullptr;
    QPushButton* m_bmpRefreshBtn = nullptr;
    QVTipsButton* m_delayTipsBtn = nullptr;
    QWidget* m_lblTopSepLine = nullptr;
    QLabel* m_lblRemarkTips = nullptr;
    QLineEdit* m_txtRemarkName = nullptr;
    QLabel* m_lblRemarkDes = nullptr;
    QPushButton* m_btnCleanRemark = nullptr;
    QLabel* m_lblRemarkLimit = nullptr;
    QLabel* m_lblNoteTips = nullptr;
    QVPlaceHolderTextView* m_txtNoteContent = nullptr;
    QLabel* m_lblNoteLimit = nullptr;
    QPushButton* m_btnDelete = nullptr;
    QPushButton* m_btnCancel = nullptr;
    QPushButton* m_btnSave = nullptr;
    bool m_editing = false;
};
