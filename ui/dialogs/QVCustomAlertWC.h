#pragma once

// A self-sizing alert: a title, a rich message in a scrollable area whose height is capped, an
// optional rich note, a confirm button and an optional cancel button. Links in the message or the
// note open in the browser (only http and https addresses; anything else is logged and ignored);
// the online customer-service link goes through the logged-in page jump when the user is logged
// in. The completion runs exactly once: true for confirm, false for cancel or any other close.
// The window closes itself after the completion. The caller keeps the controller. Main thread.

#include <QPointer>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QTextBrowser;
class QTextDocument;

struct QVCustomAlertHooks {
    // The logged-in page jump of a target with its fallback address (default: qv::openLoggedInPage).
    std::function<void(const QString& target, const QString& fallbackUrl)> openLoggedInPage;
    // Opens an address in the default browser (default: the tool kit's browser opener).
    std::function<void(const QString& url)> openInBrowser;
    // Whether the user is logged in (default: the current user's session).
    std::function<bool()> hasLogin;
};

class QVCustomAlertWC : public QWidget {
    Q_OBJECT
public:
    static constexpr double kDefaultMessageCap = 100;
    static constexpr double kTitleWrapWidth = 260;
    static constexpr double kFixedHeight = 110;
    static inline const QString kCustomerServiceTarget = QStringLiteral("21002");
    // The user-defaults key of the built-in customer-service address (used when the
    // configuration names none).
    static inline const QString kDefaultServiceUrlKey = QStringLiteral("QVCustomerServiceUrl");

    using Completion = std::function<void(bool confirmed)>;

    // takeKeyboard false: the alert comes by itself (a reminder on the arrival of data) and goes
    // on top without taking the keyboard from the field being typed in; a click on it activates it.
    static QVCustomAlertWC* alertWithTitle(const QString& title, const QString& messageHtml, const QString& bottomHtml,
                                           bool supportCancel, double maxMessageHeight, Completion completion,
                                           QWidget* parent = nullptr, bool takeKeyboard = true);
    static QVCustomAlertWC* alertWithTitlePlainMessage(const QString& title, const QString& message,
                                                       const QString& bottom, bool supportCancel,
                                                       double maxMessageHeight, Completion completion,
                                                       QWidget* parent = nullptr);
    ~QVCustomAlertWC() override;

    static QVCustomAlertHooks& hooks();
    // The message area's height for a laid-out height and a cap (not positive: 100).
    static double cappedMessageHeight(double laidOut, double cap);
    // Only http and https addresses with a host leave the program.
    static bool isBrowsableLink(const QUrl& url);
    // The configured customer-service page, else the built-in one.
    static QString customerServiceUrl();

    void setClickHyperlinkHandler(std::function<void(const QString& url)> handler) { m_linkHandler = std::move(handler); }
    // Handles a clicked link; false when it is not a web address or a string link.
    bool clickedOnLink(const QUrl& url);
    void buttonClicked(bool confirm);

    QLabel* titleLabel() const { return m_title; }
    QTextBrowser* messageTextView() const { return m_message; }
    QTextBrowser* bottomTxtView() const { return m_bottom; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }
    double titleHeight() const { return m_titleHeight; }
    double messageAreaHeight() const { return m_messageHeight; }
    double noteHeight() const { return m_noteHeight; }
    void adjustLayout();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QVCustomAlertWC(QWidget* parent);
    double laidOutHeight(const QTextBrowser* view) const;
    void finish(bool confirmed);
    // Writes the texts in the colours of the skin in force.
    void applySkin();

    Completion m_completion;
    QString m_messageHtml, m_bottomHtml;
    std::function<void(const QString&)> m_linkHandler;
    bool m_supportCancel = false;
    double m_maxMessageHeight = 0;
    double m_titleHeight = 0, m_messageHeight = 0, m_noteHeight = 0;
    QLabel* m_title = nullptr;
    QTextBrowser* m_message = nullptr;
    QTextBrowser* m_bottom = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};
