#include "quote/ticks/QVPreDealDetailCell.h"

#include "data/prefs/QVPreferenceManager.h"
#include "data/theme/QVSkinThemeManager.h"
#include "quote/model/PreDealDetailLayout.h"
#include "ui/grid/QVGridTextPainter.h"
#include "core/theme/QVAppFont.h"

#include <QApplication>
#include <QPainter>

namespace {

// The column's layout is fixed in points for texts of these sizes: the size is taken in logical
// pixels so that the texts keep to their places on every screen.
QFont detailCellFont(double size)
{
    QFont f = QApplication::font();
    qv::setFontPixels(f, int(size));
    return f;
}

// The three direction icons rendered at 10 x 10 for one picture set (plain or inverse), skin
// and screen scale. Every column has a cell of its own, and a new column opens about once a
// second under pushes: its cell takes the pictures from here instead of reading and rendering
// them again. A skin switch gives a new key, so pictures of the skin before are never drawn.
struct DetailCellIconSet {
    bool inverse = false;
    int skinID = 0;
    qreal scale = 0;
    QPixmap out, in, neutral;
};

const DetailCellIconSet& detailCellIcons(bool inverse, qreal scale, const QString& outName, const QString& inName,
                                         const QString& neutralName)
{
    // Never freed: pixmaps destroyed at exit would go after the application object.
    static auto& sets = *new std::vector<DetailCellIconSet>;
    auto& skin = QVSkinThemeManager::shareSkinManager();
    const int skinID = skin.skinID();
    for (const DetailCellIconSet& set : sets)
        if (set.inverse == inverse && set.skinID == skinID && set.scale == scale)
            return set;
    // A handful of sets at most (two picture sets, a screen scale or two, the skins).
    if (sets.size() >= 8)
        sets.erase(sets.begin());
    auto render = [&](const QString& name) {
        const QIcon icon = skin.commonImageForName(name);
        return icon.isNull() ? QPixmap() : icon.pixmap(QSize(10, 10), scale);
    };
    sets.push_back({inverse, skinID, scale, render(outName), render(inName), render(neutralName)});
    return sets.back();
}

} // namespace

QVPreDealDetailCell::QVPreDealDetailCell() = default;

void QVPreDealDetailCell::loadIcons()
{
    if (m_iconsLoaded)
        return;
    m_iconsLoaded = true;
    m_inverseIcons = qv::preferenceBool(
        QVPreferenceManager::getPreferenceValueByKey(QString::fromLatin1(QVPreferenceManager::kColorSureKey)));
    m_outIconName = m_inverseIcons ? QStringLiteral("QVStock_zhang_inverse") : QStringLiteral("QVStock_zhang");
    m_inIconName = m_inverseIcons ? QStringLiteral("QVStock_die_inverse") : QStringLiteral("QVStock_die");
    m_pIconName = QStringLiteral("QVStock_ping");
}

const QString& QVPreDealDetailCell::outIconName()
{
    loadIcons();
    return m_outIconName;
}

const QString& QVPreDealDetailCell::inIconName()
{
    loadIcons();
    return m_inIconName;
}

const QString& QVPreDealDetailCell::pIconName()
{
    loadIcons();
    return m_pIconName;
}

const QFont& QVPreDealDetailCell::fontOfSize(double size)
{
    const size_t i = size <= 10 ? 0 : size <= 11 ? 1 : 2;
    if (!m_fonts[i])
        m_fonts[i] = detailCellFont(10 + double(i));
    return *m_fonts[i];
}

void QVPreDealDetailCell::setBuyType(const QString& type)
{
    m_buyType = type;
    if (!m_outColor.isValid()) {
        m_outColor = QColor(kOutColor);
        m_inColor = QColor(kInColor);
    }
    // The shared cell never keeps the direction of the row drawn before.
    m_iconName.clear();
    m_countStringColor = m_txtMColor;
    if (type == u"A") {
        m_iconName = outIconName();
        if (m_isFitCondition)
            m_countStringColor = m_outColor;
    } else if (type == u"V") {
        m_iconName = inIconName();
        if (m_isFitCondition)
            m_countStringColor = m_inColor;
    } else if (type == u"O") {
        m_iconName = pIconName(); // a neutral trade is never coloured as big
    }
}

void QVPreDealDetailCell::drawWithFrame(QPainter& painter, const QRectF& frame, QWidget* view)
{
    QVTableGridCell::drawWithFrame(painter, frame, view);
    if (m_isEmptyState)
        return;
    if (m_searchBgColor.isValid())
        painter.fillRect(QRectF(frame.x(), frame.y(), frame.width() - 0.5, frame.height() - 0.5), m_searchBgColor);
    const QColor base = m_txtMColor.isValid() ? m_txtMColor : QColor(Qt::black);
    auto& text = qv::GridTextPainter::shared();
    const QFont& baseFont = fontOfSize(12);

    const qsizetype priceLength = m_priceString.size();
    const double s = priceLength > 0 ? qv::ticks::tickPriceFontSize(priceLength) : 12;
    const QFont& sizedFont = fontOfSize(s);
    const double quantityWidth = m_countString.isEmpty() ? 0 : text.size(m_countString, sizedFont).width();
    const qv::ticks::DetailCellLayout l =
        qv::ticks::detailCellLayout(frame, m_typeString.size(), priceLength, quantityWidth);

    auto draw = [&](const QRectF& r, const QString& t, const QFont& f, const QColor& c) {
        if (painter.pen().color() != c)
            painter.setPen(c);
        text.draw(painter, r, t, f, Qt::AlignLeft);
    };
    if (!m_timeString.isEmpty())
        draw(l.time, m_timeString, baseFont, base);
    if (!m_typeString.isEmpty())
        draw(l.type, m_typeString, baseFont, base);
    if (!m_priceString.isEmpty())
        draw(l.price, m_priceString, sizedFont, m_priceColor.isValid() ? m_priceColor : base);
    if (!m_countString.isEmpty()) {
        if (m_countStringColor.isValid())
            draw(l.quantity, m_countString, sizedFont, m_countStringColor);
        else
            draw(l.quantity, m_countString, baseFont, base);
    }
    if (!m_iconName.isEmpty()) {
        const qreal scale = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
        const int skinID = QVSkinThemeManager::shareSkinManager().skinID();
        if (m_renderedScale != scale || m_renderedSkinID != skinID) {
            loadIcons();
            m_renderedScale = scale;
            m_renderedSkinID = skinID;
            const DetailCellIconSet& set = detailCellIcons(m_inverseIcons, scale, m_outIconName, m_inIconName, m_pIconName);
            m_outPixmap = set.out;
            m_inPixmap = set.in;
            m_pPixmap = set.neutral;
        }
        const QPixmap& pixmap = m_iconName == m_outIconName ? m_outPixmap : m_iconName == m_inIconName ? m_inPixmap : m_pPixmap;
        if (!pixmap.isNull())
            painter.drawPixmap(l.icon, pixmap, QRectF(QPointF(0, 0), pixmap.size()));
    }
}
