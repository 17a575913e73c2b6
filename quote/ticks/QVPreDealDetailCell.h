#pragma once

#include "ui/grid/QVTableGridCell.h"

#include <QColor>
#include <QIcon>
#include <QPixmap>

#include <array>
#include <optional>
#include <QString>

// One tick in one row of the tick page's grid: time, trade type code, price, quantity and a
// direction icon, laid out for the 190-point column. A column has one such cell for all its rows:
// the page sets its properties for a tick right before the grid draws it, so it draws from its
// properties alone. Owned by its grid column.
class QVPreDealDetailCell : public QVTableGridCell {
public:
    static inline const QString kOutColor = QStringLiteral("#d571ff"); // big active buy
    static inline const QString kInColor = QStringLiteral("#2fdded");  // big active sell

    QVPreDealDetailCell();

    bool isEmptyState() const { return m_isEmptyState; }
    void setIsEmptyState(bool empty) { m_isEmptyState = empty; }
    bool isFitCondition() const { return m_isFitCondition; }
    // Set before the direction: it decides the quantity colour of a big trade.
    void setIsFitCondition(bool fit) { m_isFitCondition = fit; }
    const QString& buyType() const { return m_buyType; }
    // "A" active buy, "V" active sell, "O" neutral, else none: picks the icon and quantity colour.
    void setBuyType(const QString& type);

    const QString& timeString() const { return m_timeString; }
    void setTimeString(const QString& s) { m_timeString = s; }
    const QString& typeString() const { return m_typeString; }
    void setTypeString(const QString& s) { m_typeString = s; }
    const QString& priceString() const { return m_priceString; }
    void setPriceString(const QString& s) { m_priceString = s; }
    const QString& preClosePriceString() const { return m_preClosePriceString; }
    void setPreClosePriceString(const QString& s) { m_preClosePriceString = s; }
    const QString& countString() const { return m_countString; }
    void setCountString(const QString& s) { m_countString = s; }

    const QColor& priceColor() const { return m_priceColor; }
    void setPriceColor(const QColor& c) { m_priceColor = c; }
    const QColor& txtMColor() const { return m_txtMColor; }
    void setTxtMColor(const QColor& c) { m_txtMColor = c; }
    // Invalid: no highlight.
    const QColor& searchBgColor() const { return m_searchBgColor; }
    void setSearchBgColor(const QColor& c) { m_searchBgColor = c; }
    const QColor& countStringColor() const { return m_countStringColor; }

    // The direction icon chosen by the last setBuyType (null for none), by image name.
    const QString& iconName() const { return m_iconName; }
    // The three images, chosen once on first use by the "ColorSureKey" preference.
    const QString& outIconName();
    const QString& inIconName();
    const QString& pIconName();

    using QVTableGridCell::drawWithFrame;
    void drawWithFrame(QPainter& painter, const QRectF& frame, QWidget* view) override;

private:
    void loadIcons();

    bool m_isEmptyState = false;
    bool m_isFitCondition = false;
    QString m_buyType;
    QString m_timeString, m_typeString, m_priceString, m_preClosePriceString, m_countString;
    QColor m_priceColor, m_txtMColor, m_searchBgColor, m_countStringColor;
    QColor m_inColor, m_outColor;
    bool m_iconsLoaded = false;
    bool m_inverseIcons = false;
    QString m_inIconName, m_outIconName, m_pIconName, m_iconName;
    // The texts' fonts at 10, 11 and 12, made on first use.
    const QFont& fontOfSize(double size);
    std::array<std::optional<QFont>, 3> m_fonts;
    // The three icons as rendered for this screen scale and skin (shared by all tick cells):
    // every visible row draws one.
    qreal m_renderedScale = 0;
    int m_renderedSkinID = -1;
    QPixmap m_inPixmap, m_outPixmap, m_pPixmap;
};
