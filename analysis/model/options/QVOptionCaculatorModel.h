// One row of the option calculator's form: its kind, identifier, label and current value, and
// for switch and volatility rows their choices. The calculator controller builds the rows and
// reads the user's inputs back from them; the form draws one row view per model and writes what
// the user types and picks into the same model. Shared (shared_ptr) by controller and form.
#pragma once

#include "analysis/model/options/QVOptionCaculatorSwitchModel.h"
#include "core/common/QVDropDownMenuItem.h"
#include "data/security/QVStockItem.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

class QVOptionCaculatorModel {
public:
    // Row kinds.
    enum Style : quint64 {
        StockSearch = 0, // underlying search box
        TextInput = 1,   // editable value
        Contract = 2,    // contract name and the option-chain button
        ReadOnly = 3,    // value label
        Switch = 4,      // radio buttons over a value label
        Volatility = 5,  // source drop-down and an editable value
        Action = 6,      // one button
    };
    static constexpr double kDefaultLeftWidth = 190;
    static constexpr qint64 kDefaultRightAligment = 2; // centred

    // leftWidth 190, rightAligment 2, everything else empty.
    static std::shared_ptr<QVOptionCaculatorModel> modelWithStyle(quint64 style, const QString& itemID,
                                                                  const QString& title);

    quint64 style = ReadOnly;
    QString itemID;
    QString title;
    // Name of the common image of the small button after the label (empty: none).
    QString leftBtnIcon;
    double leftWidth = kDefaultLeftWidth;
    // The volatility sources of a volatility row; each item's tempValue is its value in percent.
    QList<QVDropDownMenuItem> dropItems;
    qint64 rightAligment = kDefaultRightAligment;
    QString rightText;
    // A short note at the right end of a text input's box (the rate row: the dividend yield priced
    // with it); empty: none.
    QString noteText;
    // The value is a warning (a refused pricing's message), drawn in the warning colour.
    bool warning = false;
    std::optional<QVStockItem> selStockItem;

    // The value when the row's field was last left; while unset it takes rightText on reading.
    QString lastRightText();
    void setLastRightText(const QString& text) { m_lastRightText = text; }

    const QList<QVOptionCaculatorSwitchModelPtr>& switchModels() const { return m_switchModels; }
    // A non-empty list makes its first element the selection, whatever the choices' flags say.
    void setSwitchModels(const QList<QVOptionCaculatorSwitchModelPtr>& models);
    QVOptionCaculatorSwitchModelPtr selectSwitchModel;

private:
    QString m_lastRightText;
    QList<QVOptionCaculatorSwitchModelPtr> m_switchModels;
};

using QVOptionCaculatorModelPtr = std::shared_ptr<QVOptionCaculatorModel>;
