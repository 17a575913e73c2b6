#pragma once

#include "ui/common/WeakDelegate.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVThemeColor.h"

#include <QList>
#include <QStringList>

class QAbstractButton;
class QCheckBox;
class QVLabel;
class QVTipLabel;
class QVWarrantStrategyMenuTopView;

class QVWarrantStrategyMenuTopViewDelegate {
public:
    virtual ~QVWarrantStrategyMenuTopViewDelegate() = default;
    // A type button was toggled by the user (the sender is the button).
    virtual void warrantStrategyMenuTopViewTypeBtnClick(QVWarrantStrategyMenuTopView* view, QAbstractButton* sender)
    {
        (void)view, (void)sender;
    }
};

// The head of the warrant screener's left column: a slot for the underlying's search box, its
// name, price line and day range, two slots for the call/put and bull/bear ratio bars, and the
// five warrant-type toggles (call "1", put "2", bull "3", bear "4", inline "5"). It holds no logic
// beyond its texts, colours and the placing of the bear and inline toggles by the interface
// language; the screener page fills it and reads the toggles. The page owns it.
class QVWarrantStrategyMenuTopView : public QVBaseView {
    Q_OBJECT
public:
    static constexpr int kHeight = 162;
    static constexpr int kEnglishHeight = 186;
    static constexpr int kButtonGap = 5;
    static constexpr int kSecondLineGap = 8;

    explicit QVWarrantStrategyMenuTopView(QWidget* parent = nullptr);
    static QVWarrantStrategyMenuTopView* menuTopView(QWidget* parent = nullptr);
    ~QVWarrantStrategyMenuTopView() override;

    void setDelegate(QVWarrantStrategyMenuTopViewDelegate* delegate) { m_delegate.set(delegate); }
    // The height the panel needs in the current interface language.
    static int preferredHeight();

    // Each of the five toggles on exactly when its code is in the list.
    void setTypes(const QStringList& codes);
    // The codes switched on, in the order call, put, bull, bear, inline.
    QStringList selectedTypes() const;
    // The toggle of a code "1" ... "5", or null.
    QCheckBox* typeButton(const QString& code) const;

    // ---- the page's texts
    // The price line in its colour (a skin name; empty draws it light grey).
    void setLastPriceText(const QString& text, const QString& colorName);
    // The day's range: the first lowLength characters in the low colour, the rest from three
    // characters later in the high colour.
    void setWaveText(const QString& text, qsizetype lowLength, const QString& lowColorName,
                     const QString& highColorName);
    // A range shown in one colour (a CBBC zone's bounds until the next quote).
    void setPlainWaveText(const QString& text);
    QString waveText() const { return m_waveText; }
    QColor waveLowColor() const;
    QColor waveHighColor() const;
    QColor lastPriceColor() const;

    // ---- outlets
    QVBaseView* searchViewBgView() const { return m_searchViewBgView; }
    QVLabel* stockNameLabel() const { return m_stockNameLabel; }
    QVLabel* lastPriceTitleLabel() const { return m_lastPriceTitleLabel; }
    QVLabel* lastPriceValueLabel() const { return m_lastPriceValueLabel; }
    QVTipLabel* waveTitleLabel() const { return m_waveTitleLabel; }
    QVLabel* waveValueLabel() const { return m_waveValueLabel; }
    QVTipLabel* buyRateTitleLabel() const { return m_buyRateTitleLabel; }
    QVBaseView* buyRateBgView() const { return m_buyRateBgView; }
    QVTipLabel* cowRateTitleLabel() const { return m_cowRateTitleLabel; }
    QVBaseView* cowRateBgView() const { return m_cowRateBgView; }
    QCheckBox* buyBtn() const { return m_buttons.at(0); }
    QCheckBox* sellBtn() const { return m_buttons.at(1); }
    QCheckBox* cowBtn() const { return m_buttons.at(2); }
    QCheckBox* bearBtn() const { return m_buttons.at(3); }
    QCheckBox* insideBtn() const { return m_buttons.at(4); }
    QColor titleColor() const { return m_titleColor.color(); }

    void typeBtnClick(QAbstractButton* sender);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void applyColors();
    void layoutViews();
    void showWave();

    qv::ThemeColor m_titleColor;
    qv::WeakDelegate<QVWarrantStrategyMenuTopViewDelegate> m_delegate;
    QVBaseView* m_searchViewBgView = nullptr;
    QVLabel* m_stockNameLabel = nullptr;
    QVLabel* m_lastPriceTitleLabel = nullptr;
    QVLabel* m_lastPriceValueLabel = nullptr;
    QVTipLabel* m_waveTitleLabel = nullptr;
    QVLabel* m_waveValueLabel = nullptr;
    QVTipLabel* m_buyRateTitleLabel = nullptr;
    QVBaseView* m_buyRateBgView = nullptr;
    QVTipLabel* m_cowRateTitleLabel = nullptr;
    QVBaseView* m_cowRateBgView = nullptr;
    QList<QCheckBox*> m_buttons;
    QString m_priceColorName;
    QString m_waveText;
    qsizetype m_waveLowLength = -1;
    QString m_waveLowColorName;
    QString m_waveHighColorName;
};
