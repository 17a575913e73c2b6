#pragma once

#include "trade/model/quantity/QVDealSetNumModel.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QMSimpleWindow;

// The custom quantity editor: a position fraction (numerator over denominator) and a number of
// shares (contracts for futures), each with a preview, an add button and a short result message.
// Entries are appended to the trade type's preset list. showTradeNumLockSet opens it in its own
// small window (225 x 124, made once and reused), which is what the dialog router calls with
// {"isBuy", "tradeType"}.
class QVDealSetNumVC : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMessageMs = 1000;

    explicit QVDealSetNumVC(bool isBuy = true, QWidget* parent = nullptr);

    static QVDealSetNumVC* showTradeNumLockSet(const QVariantMap& info);

    void setIsBuy(bool buy) { m_isBuy = buy; }
    void setTradeType(int tradeType);
    const QVDealSetNumModel& model() const { return m_model; }
    // Back to an empty form with the focus on the numerator.
    void initializationInterface();

    void addPositionAction();
    void addNumAction();

    QLineEdit* numeratorField() const { return m_mole; }
    QLineEdit* denominatorField() const { return m_deno; }
    QLineEdit* numberField() const { return m_num; }
    QLabel* positionPreview() const { return m_positionTxt; }
    QLabel* numberPreview() const { return m_numTxt; }
    QLabel* positionMessage() const { return m_positionMsg; }
    QLabel* numberMessage() const { return m_numMsg; }
    QWidget* positionRow() const { return m_positionRow; }

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void fieldEdited(QLineEdit* field);
    void showMessage(QLabel* shown, const QVDealSetNumModel::Result& result);
    void applyColors();

    QVDealSetNumModel m_model;
    bool m_isBuy = true;
    QWidget* m_positionRow = nullptr;
    QLineEdit* m_mole = nullptr;
    QLineEdit* m_deno = nullptr;
    QLineEdit* m_num = nullptr;
    QLabel* m_positionTxt = nullptr;
    QLabel* m_numTxt = nullptr;
    QLabel* m_unitTxt = nullptr;
    QLabel* m_positionMsg = nullptr;
    QLabel* m_numMsg = nullptr;
    QTimer* m_messageTimer = nullptr;
    bool m_editing = false;
};
