#pragma once

#include "proto/watchlist_alert.pb.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

class QVStockModel;

// What the alert editor decides without its widgets: the kind groups offered for the security,
// the current kind and frequency, the value typed and its check (the value kept, the hint and
// whether it is an error), the Save state, the two extra-session check boxes and the record that
// Save hands over. The editor widget owns one and draws from it after every call. Main thread.
class QVStockWarningEditModel {
public:
    struct Group {
        QString key;      // "股价提醒", "盘口提醒", "事件提醒"
        QList<int> types; // warning properties in menu order
    };
    // Where a kind sits in the menu: the section counts non-empty groups only.
    struct Place {
        int section = 0;
        int item = 0;
        bool operator==(const Place&) const = default;
    };

    static inline const QString kErrorColor = QStringLiteral("E6162D");
    static inline const QString kHintColor = QStringLiteral("#181818");
    static inline const QString kBoxEnabledColor = QStringLiteral("696969");
    static inline const QString kBoxDisabledColor = QStringLiteral("999999");
    static constexpr int kFrequencyCount = 3;

    QVStockWarningEditModel();

    // The security's snapshot; the current value is checked again against it.
    void setStockEntity(std::shared_ptr<QVStockModel> stock);
    const std::shared_ptr<QVStockModel>& stockEntity() const { return m_stockEntity; }
    // The snapshot whose price serves the underlying kinds (1009, 1010).
    void setRelateStock(std::shared_ptr<QVStockModel> stock) { m_relateStock = std::move(stock); }
    const std::shared_ptr<QVStockModel>& relateStock() const { return m_relateStock; }
    // The overnight session of the security, when known better than the quote rules tell (tests).
    void setOverNightOverride(std::optional<bool> on) { m_overNightOverride = on; }

    // Rebuilds the kind groups for the security, selects the first kind and resets the inputs.
    void resetContainUI();
    // Frequency back to the first entry, value and hint emptied, the record reset for the kind.
    void resetRemindParam();
    // Opens a record (nullptr: a new alert). A record of a kind not offered for the security keeps
    // its kind (currentPlace() is then empty).
    void setRemindModel(const StockRemindVo* record);

    const QList<Group>& arrTypes() const { return m_arrTypes; }
    // The groups that the menu shows (non-empty ones), in order.
    QList<Group> menuGroups() const;
    std::optional<Place> placeOfKind(int warningProperty) const;
    int currentKind() const { return m_kind; }
    std::optional<Place> currentPlace() const { return placeOfKind(m_kind); }
    // A choice of the user in the kind menu (a kind not offered changes nothing).
    void chooseKind(int warningProperty);
    // A choice in the frequency menu: its position, 0 to 2.
    void chooseFrequency(int position);
    int frequencyPosition() const { return m_frequencyPosition; }

    // The text the user typed; returns the text the field shows afterwards.
    QString textDidChange(const QString& typed);
    // The check of a value for the current kind: stores the value, sets the hint.
    void checkValue(const QString& value);
    const QString& fieldText() const { return m_fieldText; }
    // The hint shown under the field (empty while the field is empty) and its colour.
    QString hint() const { return m_fieldText.isEmpty() ? QString() : m_hint; }
    bool hintIsError() const { return m_hintIsError; }
    QString hintColor() const { return m_hintIsError ? kErrorColor : kHintColor; }
    QString unit() const;
    bool valueFieldEnabled() const { return m_kind != 5; }
    bool frequencyMenuEnabled() const { return m_kind != 5; }
    bool saveEnabled() const;

    // The extra sessions of the security.
    bool supportBidding() const;
    bool supportUSBfAft() const;
    bool supportUSOverNight() const;
    QString sessionBoxTitle() const;
    QString sessionBoxTip() const;
    bool sessionBoxVisible() const;
    bool overnightBoxVisible() const { return supportUSOverNight(); }
    int overnightTopGap() const { return !sessionBoxVisible() && overnightBoxVisible() ? 16 : 70; }
    bool sessionBoxEnabled() const { return m_sessionEnabled; }
    bool overnightBoxEnabled() const { return m_overnightEnabled; }
    bool sessionBoxOn() const { return m_sessionOn; }
    bool overnightBoxOn() const { return m_overnightOn; }
    // A click on a box (ignored while it is disabled).
    void toggleSessionBox();
    void toggleOvernightBox();

    // The hook that could bar alerts for the security (it bars none).
    bool forbidStockWarningSet(QString* message) const;
    // Save: the record with the kind, status 1 and the session flags; the working copy itself.
    const StockRemindVo& save();
    const StockRemindVo& remindModel() const { return m_record; }

    // The number of decimals a value of the current kind may have.
    int allowedDecimals(double typedValue) const;

private:
    void refreshBoxEnabling();
    int market() const;
    int stockType() const;
    double lastPriceFor(int kind) const;
    double previousClose() const;

    std::shared_ptr<QVStockModel> m_stockEntity;
    std::shared_ptr<QVStockModel> m_relateStock;
    std::optional<bool> m_overNightOverride;
    QList<Group> m_arrTypes;
    int m_kind = 1;
    int m_frequencyPosition = 0;
    QString m_fieldText;
    QString m_hint;
    bool m_hintIsError = false;
    bool m_sessionEnabled = false;
    bool m_overnightEnabled = false;
    bool m_sessionOn = false;
    bool m_overnightOn = false;
    StockRemindVo m_record;
};
