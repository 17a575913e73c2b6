#pragma once

#include "proto/cond_order.pb.h"

#include <QList>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

class QLabel;
class QPushButton;

// A small read-only view with two uses, one per instance: the summary of a stored grid order
// (range, base price, steps, holdings, multiple entrust), which the condition-order list shows in
// a 250 x 140 popover from a grid row's condition cell; and the one-time notice that cancelling
// an order placed by a grid also cancels the grid, whose button records the acknowledgement
// ("QVEntrustListFirPlaceOrderKey") and closes the window that holds it. Main thread only.
class QVGridOrderInfoVC : public QWidget {
    Q_OBJECT
public:
    explicit QVGridOrderInfoVC(QWidget* parent = nullptr);

    // The summary of a grid order (replaces what was shown).
    void setCondOrderModel(const CondOrder& order);
    // The notice: {"title", "infoMsg", "btnTitle"}.
    void setGridCondPopInfo(const QVariantMap& info);
    // The notice's button.
    void btnClickAction();

    // The summary's (title, value) pairs, bottom row first; whether dark-pool orders are allowed
    // comes from the white list unless set.
    static QList<QPair<QString, QString>> summaryRows(const CondOrder& order, bool whiteListAllowsDark);
    void setWhiteListAllowsDark(bool on) { m_dark = on; m_darkSet = true; }
    const QList<QLabel*>& txtArray() const { return m_txtArray; }
    QPushButton* ensureBtn() const { return m_ensureBtn; }
    QLabel* titleLabel() const { return m_titleLabel; }
    QLabel* infoLabel() const { return m_infoLabel; }
    int titleWidth() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* setupTextFieldWithStringName(const QString& text);
    void clearLabels();
    void layoutViews();
    void applyNoticeColors();

    bool m_hasRecord = false;
    bool m_dark = false;
    bool m_darkSet = false;
    QVariantMap m_popInfo;
    QList<QLabel*> m_txtArray;
    QLabel* m_titleLabel = nullptr;
    QLabel* m_infoLabel = nullptr;
    QPushButton* m_ensureBtn = nullptr;
};

// The small pop-up window of the notice: frameless, clear background, 250 x 140; its content is
// a QVGridOrderInfoVC. Shown at most once per account (the preference above).
class QVGridPopWC : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 250;
    static constexpr int kHeight = 140;
    static inline const QString kPreferenceKey = QStringLiteral("QVEntrustListFirPlaceOrderKey");

    explicit QVGridPopWC(QWidget* parent = nullptr);
    QVGridOrderInfoVC* infoVC() const { return m_info; }
    // Shows the notice with its top-left corner near the calling cell's rectangle (screen
    // coordinates), unless the account has acknowledged it or it is up already. True when shown.
    bool showNoticeAt(const QRect& cellOnScreen, const QRect& screen);
    static QVariantMap notice();

private:
    QVGridOrderInfoVC* m_info = nullptr;
};
