#pragma once

// The banner the stock page shows instead of the US depth book while the user cannot see it yet:
// it invites the user to open a US account, to obtain the depth-book right or to activate the
// free depth-book offer, and its button leads to the matching next step.

#include "quote/model/DepthOrderBookRules.h"
#include "ui/controls/QVBaseView.h"

#include <QPointer>
#include <QSize>

#include <functional>
#include <memory>

class QPushButton;
class QVLabel;

// What the banner needs of the screens around it; unset hooks do nothing (the alert falls back to
// a modal alert).
struct QVDepthBookerServices {
    // The account-opening window (the dialog router, without a picture).
    std::function<void()> showOpenAccountWindow;
    // A web window with a back button on an address, asked at a size; returns the window.
    std::function<QWidget*(const QString& address, const QSize& size)> showWebWinWithGoBack;
    // The US quote declaration (the dialog router).
    std::function<void()> showUSInfoDeclaration;
    // A modal alert with one "确定" button.
    std::function<void(const QString& title, const QString& text)> alert;

    static QVDepthBookerServices& current();
    static void resetForTesting();
};

class QVDepthBookerSwithVC : public QVBaseView {
    Q_OBJECT
public:
    static inline const QString kActivatePath = QStringLiteral("/keypoint/save");

    explicit QVDepthBookerSwithVC(QWidget* parent = nullptr);
    ~QVDepthBookerSwithVC() override;

    // YES unless the current user has an open account, the depth-book right and the offer activated.
    static bool shouldShowDepthBookSwitchView();

    void reloadTipsData();
    void btnNextClick();
    // Records the activation on the server; a refusal or failure clears the local flag again,
    // tells every depth book and the user.
    void reqToActiveDepthBookState();

    // Runs first on every button click.
    std::function<void()> nextBlock;

    QVLabel* lblTitle() const { return m_title; }
    QVLabel* lblSubtitle() const { return m_subtitle; }
    QPushButton* btnNext() const { return m_next; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyButtonColours();
    static void activationFailed(QPointer<QVDepthBookerSwithVC> banner);

    QVLabel* m_title = nullptr;
    QVLabel* m_subtitle = nullptr;
    QPushButton* m_next = nullptr;
};
