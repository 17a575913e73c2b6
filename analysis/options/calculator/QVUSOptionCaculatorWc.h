// The option calculator's own window: a 30-point title bar of the program's own drawing (the
// close button, the disabled minimise and zoom buttons, the calculator icon and title) over one
// embedded calculator. 470 by 600 points, 710 wide while the contract list is open. The dialog
// router keeps it; its close button only hides it, so the calculator's state survives.
#pragma once

#include "analysis/options/calculator/QVUSOptionCaculatorVc.h"
#include "ui/windows/QVDragWindow.h"


class QLabel;
class QVBaseView;
class QVButton;

class QVUSOptionCaculatorWc : public QVDragWindow, public QVUSOptionCaculatorVcDelegate {
    Q_OBJECT
public:
    static constexpr int kWidth = 470;
    static constexpr int kExpandedWidth = 710;
    static constexpr int kHeight = 600;
    static constexpr int kTitleBarHeight = 30;

    explicit QVUSOptionCaculatorWc(QWidget* parent = nullptr);
    ~QVUSOptionCaculatorWc() override;

    void configOptionCaculatorWithStock(const QVStockItem& stock, const std::optional<QVStockItem>& optionStock,
                                        const QDateTime& startDate);
    // QVUSOptionCaculatorVcDelegate
    void optionCacalatorOptionBtnClick(bool expand) override;

    static QLabel* setupTextFieldWithStringName(const QString& text, const QRect& frame, double fontSize,
                                                const QColor& textColor, QWidget* parent);

    QVUSOptionCaculatorVc* caculatorVc() const { return m_caculatorVc; }
    QVBaseView* barView() const { return m_barView; }
    QLabel* titleLabel() const { return m_titleLabel; }
    QVButton* closeButton() const { return m_closeBtn; }
    QVButton* miniaturizeButton() const { return m_miniBtn; }
    QVButton* zoomButton() const { return m_zoomBtn; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutParts();

    QVBaseView* m_barView = nullptr;
    QLabel* m_titleLabel = nullptr;
    QLabel* m_iconView = nullptr;
    QVBaseView* m_barLine = nullptr;
    QVButton* m_closeBtn = nullptr;
    QVButton* m_miniBtn = nullptr;
    QVButton* m_zoomBtn = nullptr;
    QVUSOptionCaculatorVc* m_caculatorVc = nullptr;
};
