#pragma once

#include "data/security/QVStockItem.h"

#include <QVariant>
#include <QWidget>

#include <optional>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The big-trade highlight settings window: the rule that colours big trades in every tick list,
// a trade amount of at least N x 10,000 ("1"), a volume of at least N shares ("2"), or ten times
// the server's average volume per trade ("3", the default). Confirm stores it per account under
// "QVPerDealWindowSettingKey" and posts "QVPerDealSettingPereferenceChagedNoty", which every open
// tick list applies at once. Out-of-range counts show their range message and save nothing;
// letters typed after digits are removed. The tick page creates it on first use and keeps it.
class QVPerDealSettingWindowVc : public QWidget {
    Q_OBJECT
public:
    // Radio button and bottom button tags.
    enum Tag { CancelTag = 1, ConfirmTag = 2, AmountTag = 3, VolumeTag = 4, MultipleTag = 5 };

    explicit QVPerDealSettingWindowVc(QWidget* parent = nullptr);
    ~QVPerDealSettingWindowVc() override;

    // Loads the stored choice (once, like the window's first load).
    void windowDidLoad();
    void setItem(const QVStockItem& item);
    void selectBtnClick(int tag);
    void controlTextDidChange(QLineEdit* field);
    void bottomBtnClick(int tag);
    bool canSavePerference() const;
    // Centres the window over a parent window and shows it in front.
    void showOver(QWidget* parentWindow);

    // ---- State ----
    const QVariant& preferenceInfo() const { return m_preferenceInfo; }
    int currentSelectTag() const { return m_currentSelectTag; }
    QLineEdit* volumeTextField() const { return m_volumeTextField; }     // the amount row's field
    QLineEdit* turnoverTextField() const { return m_turnoverTextField; } // the volume row's field
    QRadioButton* radio(int tag) const;
    QLabel* tipLabel() const { return m_tipLabel; }
    QLabel* mutiTipLabel() const { return m_mutiTipLabel; }
    QLabel* volumeTipImageView() const { return m_volumeTipImageView; }
    QLabel* turnoverTipImageView() const { return m_turnoverTipImageView; }
    QPushButton* confirmButton() const { return m_confirmBtn; }

private:
    void setupUI();
    void applySkinColors();
    void select(int tag);
    void hideRangeTips();
    static QVariantMap storedMap(const QVariant& v);

    std::optional<QVStockItem> m_item;
    QVariant m_preferenceInfo;
    int m_currentSelectTag = 0;
    bool m_loaded = false;
    QRadioButton* m_volumeBtn = nullptr;   // the amount row (3)
    QRadioButton* m_turnoverBtn = nullptr; // the volume row (4)
    QRadioButton* m_multiBtn = nullptr;    // the multiple row (5)
    QLineEdit* m_volumeTextField = nullptr;
    QLineEdit* m_turnoverTextField = nullptr;
    QLabel* m_volumeTipImageView = nullptr;
    QLabel* m_turnoverTipImageView = nullptr;
    QLabel* m_mutiTipLabel = nullptr;
    QLabel* m_tipLabel = nullptr;
    QPushButton* m_cancelBtn = nullptr;
    QPushButton* m_confirmBtn = nullptr;
};
