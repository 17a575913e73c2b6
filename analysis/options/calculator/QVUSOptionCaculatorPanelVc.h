// The option calculator as a workspace card: a title bar with "期权计算器" and the close button
// over one embedded calculator that starts with a default underlying ("TSLA") and the contract
// the server names for it. The workspace page places it in a frame, hears when it must widen
// for the contract list, and removes it when its close button posts the removal notice.
#pragma once

#include "analysis/options/calculator/QVUSOptionCaculatorVc.h"
#include "ui/common/WeakDelegate.h"

#include <QObject>
#include <QVariantMap>
#include <QWidget>

#include <functional>

class DrawViewBgColor;
class QLabel;
class QVBaseView;
class QVButton;
class QVUSOptionCaculatorPanelVc;

// What the card tells the workspace page.
class QVUSOptionCaculatorPanelVcDelegate {
public:
    virtual ~QVUSOptionCaculatorPanelVcDelegate() = default;
    // The card must become wide (716 points, the contract list open) or narrow (475).
    virtual void optionCaculatorPanelVcShouldExpand(QVUSOptionCaculatorPanelVc*, bool expand) = 0;
};

class QVUSOptionCaculatorPanelVc : public QWidget, public QVUSOptionCaculatorVcDelegate {
    Q_OBJECT
public:
    static constexpr int kWidth = 475;
    static constexpr int kExpandedWidth = 716;
    static constexpr int kHeight = 603;
    static constexpr int kTitleHeight = 28;
    static inline const QString kRemoveSubViewNotification = QStringLiteral("tradeRemoveSubViewNotification");
    static inline const QString kDefaultCode = QStringLiteral("TSLA");

    explicit QVUSOptionCaculatorPanelVc(QWidget* parent = nullptr);
    ~QVUSOptionCaculatorPanelVc() override;

    void setDelegate(QVUSOptionCaculatorPanelVcDelegate* delegate) { m_delegate.set(delegate); }
    QVUSOptionCaculatorPanelVcDelegate* delegate() const { return m_delegate.get(); }
    QString identifier() const { return m_identifier; }
    void setIdentifier(const QString& identifier) { m_identifier = identifier; }

    // The calculator asks for the default underlying's contract (the card's set-up).
    void viewDidLoad();
    // The removal notice: its sender is the card, its user info the card's index ("identifier").
    void closeBtnClick();
    // The card's description for the title bar's copy menu (always the default underlying).
    QVariantMap panelCreateNeedData() const;
    // The data centre's "TSLA", or a new security "TSLA" named "特斯拉" of data type "20000".
    static QVStockItem defaultUnderlying();

    // QVUSOptionCaculatorVcDelegate
    void optionCacalatorOptionBtnClick(bool expand) override;

    QVUSOptionCaculatorVc* caculatorVc() const { return m_caculatorVc; }
    const QVStockItem& defaultStock() const { return m_defaultStock; }
    DrawViewBgColor* topView() const { return m_topView; }
    QLabel* titleLabel() const { return m_titleLabel; }
    QVButton* closeBtn() const { return m_closeBtn; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void layoutParts();

    qv::WeakDelegate<QVUSOptionCaculatorPanelVcDelegate> m_delegate;
    QString m_identifier;
    DrawViewBgColor* m_topView = nullptr;
    QVBaseView* m_lineView = nullptr;
    QLabel* m_titleLabel = nullptr;
    QVButton* m_closeBtn = nullptr;
    QVUSOptionCaculatorVc* m_caculatorVc = nullptr;
    QVStockItem m_defaultStock;
};

namespace qv {

// The workspace page's side of a calculator card, for a page that answers with a function.
class OptionCaculatorCardHost : public QObject, public QVUSOptionCaculatorPanelVcDelegate {
public:
    OptionCaculatorCardHost(QObject* parent, std::function<void(QVUSOptionCaculatorPanelVc*, bool)> expand)
        : QObject(parent), m_expand(std::move(expand))
    {
    }
    void optionCaculatorPanelVcShouldExpand(QVUSOptionCaculatorPanelVc* card, bool expand) override
    {
        if (m_expand)
            m_expand(card, expand);
    }

private:
    std::function<void(QVUSOptionCaculatorPanelVc*, bool)> m_expand;
};

} // namespace qv
