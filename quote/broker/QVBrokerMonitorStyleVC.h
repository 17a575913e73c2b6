#pragma once

#include "quote/broker/QVBroMonSetCell.h"
#include "quote/model/BrokerMonitorStyles.h"
#include "ui/pickers/QVColorWell.h"

#include <QStringList>
#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStandardItemModel;
class QVAlertRowColorTbView;

// A modal alert of the broker monitor (warnings and the delete confirmation). Tests answer them
// through the runner; without one a message box runs. run() answers 1000 for the first button,
// 1001 for the second.
struct QVBrokerMonitorAlert {
    QString title;
    QString message;
    QString informativeText;
    QStringList buttons;
    QString iconName = QStringLiteral("QVTrade_answer");

    using Runner = std::function<int(const QVBrokerMonitorAlert& alert)>;
    int run(QWidget* parent) const;
    static void setRunner(Runner runner);
};

// The broker monitor's style settings page (its second tab): the form that adds or edits one
// monitor style (a broker by name, or a seat or seat range; bold, text, border and background
// colour, with a preview), and the list of the stored styles with edit and delete per row. Saves
// go to "QVBrokerMonitorStyleKey" and post "QVBrokerMonitorAlterSetKey"; the broker-queue panels
// restyle their brokers from it.
class QVBrokerMonitorStyleVC : public QWidget, public QVColorWellDelegate, public BroMonSetDelegate {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 24;
    // Tags of the form's broker fields (the suggestion list knows its source field by them).
    static constexpr int kBrokerNameTag = 1, kFirstSeatTag = 2, kSecondSeatTag = 3;

    explicit QVBrokerMonitorStyleVC(QWidget* parent = nullptr);
    ~QVBrokerMonitorStyleVC() override;

    BrokerMonitorStyles& styles() { return m_styles; }
    // Takes the language and the broker-name tables of the client configuration (again).
    void loadBrokerNames();
    void setIsPreIpo(bool on) { m_styles.isPreIpo = on; }
    // Reads the list from the preference store and reloads it (the page shows it).
    void reloadStyleList();

    // ---- Controls ----
    QRadioButton* borkerBtn() const { return m_borkerBtn; }
    QRadioButton* setNoBtn() const { return m_setNoBtn; }
    QLineEdit* brokersTxt() const { return m_brokersTxt; }
    QLineEdit* firSeatNoTxt() const { return m_firSeatNoTxt; }
    QLineEdit* secSeatNoTxt() const { return m_secSeatNoTxt; }
    QPushButton* fontBoldBtn() const { return m_fontBoldBtn; }
    QVColorWell* borderBtn() const { return m_borderBtn; }
    QVColorWell* baseOfColorBtn() const { return m_baseOfColorBtn; }
    QVColorWell* fontColorBtn() const { return m_fontColorBtn; }
    QLabel* demoLbl() const { return m_demoLbl; }
    QPushButton* saveSetBtn() const { return m_saveSetBtn; }
    QPushButton* resetBtn() const { return m_resetBtn; }
    QVAlertRowColorTbView* secSetTab() const { return m_secSetTab; }
    QVBroMonSetCell* cellAt(int row) const;
    // The broker code the broker name field carries.
    QString brokerCodeOfField() const;
    // A field picked from the suggestions: its text and the code it carries (no new search).
    void setFieldFromPick(int tag, const QString& text, const QString& brokerCode);

    // ---- Actions ----
    void selectBrokersOrSeatNoAction(bool brokerMode);
    void setInfoStyle();
    void saveSetAction();
    void resetAction();
    // The seat fields keep digits only, at most four.
    void seatTextEdited(QLineEdit* field);

    void colorWellSelectColorCallBack(QVColorWell* well, const QColor& color, const QString& hexColorStr) override;
    void removeSetBtnAction(int row) override;
    void modificationSetBtnAction(int row) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    void formFromModel();
    void modelFromForm();
    void applyPreview();
    void paintRow(int row, bool chosen);
    void selectRow(int row);
    QColor rowColor(int row) const;
    void popWarningWindow(const QString& warningKey);

    BrokerMonitorStyles m_styles;
    QRadioButton* m_borkerBtn = nullptr;
    QRadioButton* m_setNoBtn = nullptr;
    QLineEdit* m_brokersTxt = nullptr;
    QLineEdit* m_firSeatNoTxt = nullptr;
    QLineEdit* m_secSeatNoTxt = nullptr;
    QLabel* m_zhiTit = nullptr;
    QLabel* m_secStyleTit = nullptr;
    QLabel* m_boldTit = nullptr;
    QLabel* m_borderTit = nullptr;
    QLabel* m_basecolorTit = nullptr;
    QLabel* m_wordcolorTit = nullptr;
    QPushButton* m_fontBoldBtn = nullptr;
    QVColorWell* m_borderBtn = nullptr;
    QVColorWell* m_baseOfColorBtn = nullptr;
    QVColorWell* m_fontColorBtn = nullptr;
    QLabel* m_previewTit = nullptr;
    QWidget* m_previewBg = nullptr;
    QLabel* m_demoLbl = nullptr;
    QPushButton* m_saveSetBtn = nullptr;
    QPushButton* m_resetBtn = nullptr;
    QLabel* m_setobjTit = nullptr;
    QLabel* m_styleTit = nullptr;
    QVAlertRowColorTbView* m_secSetTab = nullptr;
    QStandardItemModel* m_setModel = nullptr;
};
