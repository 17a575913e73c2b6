#pragma once

#include <QWidget>

#include <functional>

class QAbstractButton;
class QCheckBox;
class QLabel;
class QPushButton;
class QTextBrowser;

// The update offer: the headline, the notes of the offered version ("更新内容："), "立即升级"
// (opens the download page, then ends the application) and "取消"; for an optional update that
// the configuration lets the user silence, the check box "不再提醒本次更新", which keeps the
// version under "QVUpdateNotifyKey" while ticked. Any way of dismissing a forced update ends the
// application. Owned by the application delegate and by the update checker, one each, each
// created once; Escape closes it.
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
    // Shows the window above `current`: modal for the application when forced; else in front, and
    // the window worked in (taking the keyboard) only when the user asked for the check. An
    // optional offer that comes by itself leaves the keyboard where the user is typing.
    void showAbove(QWidget* current, bool userStarted = true);

    QPushButton* updateButton() const { return m_update; }
    // "取消".
    QPushButton* laterButton() const { return m_later; }
    // The check box "不再提醒本次更新".
    QAbstractButton* ignoreButton() const;
    QString headlineText() const;
    // The description: "更新内容：" and the notes on the next line.
    QString contentText() const;

    // Where "update now" goes: the download address when it is an https address. Another one
    // leaves the button off and a notice in the window says why.
    static bool isOpenableDownloadUrl(const QString& url);
    // The notice shown in the window (empty when none is shown).
    QString noticeText() const;

    // Ends the application (a forced update dismissed, or the download page opened); the
    // application's quit until set (tests set their own).
    static std::function<void()>& quitApplication();

signals:
    // "Update now" opened this address.
    void downloadRequested(const QString& url);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void goUpdate();
    void cancelAction();
    void dontNotifyAction(bool on);
    void setNotice(const QString& text);
    static QString unusableAddressNotice(const QString& url);
    void quit();

    bool m_force = false;
    bool m_quitting = false;
    QString m_version;
    QLabel* m_title = nullptr;
    QTextBrowser* m_content = nullptr;
    QLabel* m_notice = nullptr;
    QCheckBox* m_ignore = nullptr;
    QPushButton* m_update = nullptr;
    QPushButton* m_later = nullptr;
};
