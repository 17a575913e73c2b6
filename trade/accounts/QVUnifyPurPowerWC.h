#pragma once

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QCheckBox;
class QPushButton;
class QVWebTitleStrip;
class QVWebView;

// A floating window (400 x 700 when built) that shows one page of the broker's web site and tells
// its owner when it closes: the unified buying power sign-up and the commission plan (the dialog
// router's instance) and the risk-level page of an account summary (an instance of the panel's
// own). The page view is made on the first page and reused; it is a QVWebView, whose bridge serves
// only the broker's https origins. The agree box and confirm button have no effect of their own.
class QVUnifyPurPowerWC : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 400;
    static constexpr int kHeight = 700;
    // The white skin's accent orange: the window is white in both skins.
    static inline const QColor kSelectColor = QColor(0xCC, 0x66, 0x00);
    static inline const QColor kNotSelColor = QColor(0x99, 0x99, 0x99);

    // How the page view is made and loaded: by default a QVWebView and its setURLString. Tests
    // replace them to run without a web engine.
    struct Hooks {
        std::function<QWidget*(QWidget* parent)> makePage;
        std::function<void(QWidget* page, const QString& address)> loadPage;
    };
    static Hooks& hooks();
    static void resetHooksForTesting();

    static QVUnifyPurPowerWC* createSignedType(qint64 type, QWidget* parent = nullptr);
    explicit QVUnifyPurPowerWC(qint64 type, QWidget* parent = nullptr);
    ~QVUnifyPurPowerWC() override;

    qint64 signedType() const { return m_signedType; }
    QString urlString() const { return m_urlString; }
    // Stores the address and shows the page (an empty address: a blank page).
    void setUrlString(const QString& address);
    void setWinClosedBlock(std::function<void()> block) { m_winClosedBlock = std::move(block); }

    QWidget* bgView() const { return m_bgView; }
    // The strip above the page with the window's close control.
    QVWebTitleStrip* titleStrip() const { return m_titleStrip; }
    // The page view (a QVWebView unless the hooks make another).
    QWidget* webView() const { return m_webView; }
    QCheckBox* agreeBtn() const { return m_agreeBtn; }
    QPushButton* confirmBtn() const { return m_confirmBtn; }
    // The confirm title's colour: selected when the box is ticked and the title reads "继续".
    void agreeTermsAction();
    QColor confirmTitleColor() const { return m_confirmColor; }
    void reSetWindowSize();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutStripAndPage();
    qint64 m_signedType;
    QString m_urlString;
    std::function<void()> m_winClosedBlock;
    QVWebTitleStrip* m_titleStrip = nullptr;
    QWidget* m_bgView = nullptr;
    QWidget* m_webView = nullptr;
    QCheckBox* m_agreeBtn = nullptr;
    QPushButton* m_confirmBtn = nullptr;
    QColor m_confirmColor = kNotSelColor;
};
