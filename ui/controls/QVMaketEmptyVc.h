#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QVBaseView;
class QVLabel;
class QVMobileImgView;

// The page shown for missing market-data permission: an icon, the configuration's explanatory
// text for the page type and a "去购买" button that opens the market-data purchase page for a
// customer with an opened securities account (status "6") and account opening for anyone else.
// Types 0-3 (and 8+) are the full form; 4-7 the compact form without line and icon and with a
// bordered, transparent button.
class QVMaketEmptyVc : public QWidget {
    Q_OBJECT
public:
    explicit QVMaketEmptyVc(QWidget* parent = nullptr);

    // Opens the account-opening window (the dialog router's showOpenAccountWindow) with an
    // image address; installed by the application shell. Unset, nothing opens.
    struct Hooks {
        std::function<void(const QString& imageAddress)> showOpenAccountWindow;
    };
    static Hooks& hooks();

    void setType(uint type);
    uint type() const { return m_type; }
    static bool isCompact(uint type) { return type >= 4 && type <= 7; }
    // The configuration's text for a type ("" when none).
    static QString tipTextForType(uint type);

    QWidget* containView() const { return m_containView; }
    QVBaseView* topLineView() const { return m_topLineView; }
    QVMobileImgView* iconView() const { return m_iconView; }
    QVLabel* tipTextLabel() const { return m_tipTextLabel; }
    QPushButton* buyBtn() const { return m_buyBtn; }
    int topLineHeight() const { return m_topLineHeight; }
    int iconViewHeight() const { return m_iconHeight; }

    void buyBtnClick();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void setupUI();
    void applyButtonLook();
    void layoutContent();

    uint m_type = 0;
    int m_topLineHeight = 1;
    int m_iconHeight = 150;
    QWidget* m_containView = nullptr;
    QVBaseView* m_topLineView = nullptr;
    QVMobileImgView* m_iconView = nullptr;
    QVLabel* m_tipTextLabel = nullptr;
    QPushButton* m_buyBtn = nullptr;
};
