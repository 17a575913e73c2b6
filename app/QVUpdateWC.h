#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class QTextBrowser;

// The update offer of the remote configuration: the offered version and its notes, a button that
// opens the download page, and for an optional update "later" and "do not remind me again" (which
// records the version under "QVUpdateNotifyKey"). A forced update blocks the application until
// the user goes to the download. Owned by the application delegate, created once.
class QVUpdateWC : public QWidget {
    Q_OBJECT
public:
    static inline const QString kUpdateNotifyKey = QStringLiteral("QVUpdateNotifyKey");

    explicit QVUpdateWC(QWidget* parent = nullptr);
    ~QVUpdateWC() override;

    void setForceUpdate(bool force);
    bool forceUpdate() const { return m_force; }
    void setTargetVerson(const QString& version);
    QString targetVerson() const { return m_version; }
    // Fills the texts and buttons from the configuration's update fields.
    void refreshUpdateContent();
    // Shows the window above `current`: modal for the application when forced, else key and front.
    void showAbove(QWidget* current);

    QPushButton* updateButton() const { return m_update; }
    QPushButton* laterButton() const { return m_later; }
    QPushButton* ignoreButton() const { return m_ignore; }
    QString contentText() const;

    // Where "update now" goes: the download address when it is an https address. Another one
    // leaves the button off and a notice in the window says why.
    static bool isOpenableDownloadUrl(const QString& url);
    // The notice shown in the window (empty when none is shown).
    QString noticeText() const;

signals:
    // "Update now" opened this address.
    void downloadRequested(const QString& url);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void goUpdate();
    void setNotice(const QString& text);
    static QString unusableAddressNotice(const QString& url);

    bool m_force = false;
    QString m_version;
    QLabel* m_title = nullptr;
    QLabel* m_versionLabel = nullptr;
    QTextBrowser* m_content = nullptr;
    QLabel* m_notice = nullptr;
    QPushButton* m_update = nullptr;
    QPushButton* m_later = nullptr;
    QPushButton* m_ignore = nullptr;
};
