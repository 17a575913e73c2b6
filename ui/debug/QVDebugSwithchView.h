#pragma once

#ifndef QV_PRODUCTION

#include <QHash>
#include <QList>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>

#include <memory>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;
class TestWebWinCtr;

// The hidden developer panel (non-production builds only): switches the server environment,
// clears local stock files, all local data or all preferences, turns the crash collector off,
// sets the grey-release tag and the quote access site, writes and opens the local node-list
// file of the sockets, and opens the test web window. Switching the environment or changing
// the grey-release tag or the quote site quits the application so that the next start uses it.
class QVDebugSwithchView : public QWidget {
    Q_OBJECT
public:
    static inline const QString kDisableCrashLogKey = QStringLiteral("DisableCrashLog");
    static inline const QString kGrayVersionKey = QStringLiteral("QVGrayVersionSetKey");
    static inline const QString kLockedHqSiteCodeKey = QStringLiteral("QVLockedHqSiteCodeKey");
    static inline const QString kServerProfileFile = QStringLiteral("QVServerProfile.json");

    static inline const QString kCleanStockTitle = QStringLiteral(QT_TRID_NOOP("清除股票缓存"));
    static inline const QString kCleanAllTitle = QStringLiteral(QT_TRID_NOOP("清理全部缓存"));
    static inline const QString kCleanPrefsTitle = QStringLiteral(QT_TRID_NOOP("清空本地偏好"));

    explicit QVDebugSwithchView(QWidget* parent = nullptr);
    ~QVDebugSwithchView() override;

    QSize currentSize() const { return m_currentSize; }
    const QHash<int, QString>& envirInfo() const { return m_envirInfo; }
    const QList<int>& envirTypes() const { return m_envirTypes; }
    QPushButton* btnClose() const { return m_btnClose; }
    // The environment selector: one checkable button per environment, in table order.
    QWidget* tabMenu() const { return m_tabMenu; }
    int selectedEnvironIndex() const;
    const QList<QPushButton*>& cleanBtnsArr() const { return m_cleanBtnsArr; }

    // Made on first use (the first layout pass makes them all).
    QPushButton* openIPFileBtn();
    QCheckBox* btnDisableCrashLog();
    QLineEdit* txtGrayVersionSet();
    QPushButton* btnGrayVersion();
    QLineEdit* txtSiteCode();
    QPushButton* btnnSiteCode();
    QPushButton* btnShowTestWebWin();
    TestWebWinCtr* testWebWc();

    // Modal confirmation with the buttons "确定" and "取消": 1000 for the first, 1001 for the second.
    int runAlertWithTitle(const QString& title, const QString& informTxt);

    // Hides the panel; its owner shows it again with its controls as they were.
    void closeAction();
    // The clearing buttons, told apart by their titles.
    void cleanAction(QAbstractButton* sender);
    void btnDisableCrashLogAction();
    void saveGrayVersion();
    void saveHqSiteCode();
    void openIPFileAction();
    void showTestWebWin();
    // A new environment was chosen: store it and quit. Out-of-range indexes are ignored.
    void segmentViewDidSelectIndex(int index);

    // The sample node list written when the node-list file is missing or empty.
    static QByteArray sampleServerProfile();
    // Deletes folder and everything in it, only when it lies inside the application's own
    // data folder (compared on canonical paths); false when refused or it failed.
    static bool removeInsideApplicationData(const QString& folder);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void configUI();
    void layoutUI();
    void cleanStockJsonFileCache();
    void cleanAllLocalCache();
    void cleanAllCache();
    bool saveTextSetting(const QString& key, const QString& text);
    QPushButton* buttonWithTitle(const QString& title);
    QLineEdit* inputTextField(const QString& text, const QString& placeholderString);
    // Places a control by its bottom-left corner, y measured up from the panel's bottom.
    void place(QWidget* w, int x, int y, int width, int height);

    QSize m_currentSize;
    QHash<int, QString> m_envirInfo;
    QList<int> m_envirTypes;
    QPushButton* m_btnClose = nullptr;
    QWidget* m_tabMenu = nullptr;
    QButtonGroup* m_tabGroup = nullptr;
    QList<QPushButton*> m_cleanBtnsArr;
    QCheckBox* m_btnDisableCrashLog = nullptr;
    QPushButton* m_btnShowTestWebWin = nullptr;
    QLineEdit* m_txtGrayVersionSet = nullptr;
    QPushButton* m_btnGrayVersion = nullptr;
    QLineEdit* m_txtSiteCode = nullptr;
    QPushButton* m_btnnSiteCode = nullptr;
    QPushButton* m_openIPFileBtn = nullptr;
    std::unique_ptr<TestWebWinCtr> m_testWebWc;
};

#endif // QV_PRODUCTION
