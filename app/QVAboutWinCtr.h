#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QVAboutClickView;

// The About window: the product logo, the title with the version, the copyright line and (except
// in the app-store build) the update-check button. Six quick clicks in the invisible 50 x 50
// square of the bottom-right corner open the developer panel over the whole window (none in
// production builds). Escape closes it. Owned by the application delegate, kept from first use.
class QVAboutWinCtr : public QWidget {
    Q_OBJECT
public:
    static constexpr int kClickSquare = 50;
    // The window's own background, the same in both skins.
    static inline const QColor kBackground = QColor(0xF9, 0xF9, 0xF9);

    // showUpdate: false for the app-store build. checkUpdate runs the update check.
    QVAboutWinCtr(bool showUpdate, std::function<void()> checkUpdate, QWidget* parent = nullptr);
    ~QVAboutWinCtr() override;

    // "<product title> V<version>".
    static QString versionLine(const QString& version);
    static QString copyrightText();

    QLabel* aboutUsLogo() const { return m_logo; }
    QLabel* lblVersions() const { return m_version; }
    QPushButton* btnUpdate() const { return m_update; }
    QLabel* lblcopyright() const { return m_copyright; }
    QVAboutClickView* clickView() const { return m_clickView; }
    // The developer panel once made (null before, and always in production builds).
    QWidget* debugView() const { return m_debugView; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void windowDidLoad();
    void _configClickView();
    void _configDebugView();

    std::function<void()> m_checkUpdate;
    QLabel* m_logo = nullptr;
    QLabel* m_version = nullptr;
    QLabel* m_copyright = nullptr;
    QPushButton* m_update = nullptr;
    QVAboutClickView* m_clickView = nullptr;
    QPointer<QWidget> m_debugView;
};
