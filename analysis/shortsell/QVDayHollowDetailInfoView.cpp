/*
 * Shows one short-selling record as a small framed box of key and value rows. The owner picks one
 * of two row sets with setIsNotClosePositionType and passes a record to setModel, which fills the
 * texts, picks the rise and fall tones and then recolours and lays out the labels. The ratio and
 * quantity captions and the visible rows depend on that choice, so both setters end in _layout.
 * Colours are also applied again when the skin changes.
 */
#include "analysis/shortsell/QVDayHollowDetailInfoView.h"

#include "analysis/model/buyback/QVShortSellChartLayout.h"
#include "core/base/QVLocalized.h"
#include "ui/controls/QVThemeColor.h"
#include "core/theme/QVAppFont.h"

#include <QLabel>
#include <QPainter>

namespace {
// Rows repeat every 15 + 2 = 17 pixels, starting at 4: 4, 21, 38, 55 and so on.
constexpr int kInfoRowHeight = 15;
constexpr int kInfoRowGap = 2;
constexpr int kInfoSide = 8;

QString infoDashIfEmpty(const QString& text) { return text.isEmpty() ? QStringLiteral("--") : text; }
} // namespace

QVDayHollowDetailInfoView::QVDayHollowDetailInfoView(QWidget* parent) : QWidget(parent)
{
    auto label = [this](Qt::Alignment a) {
        auto* l = new QLabel(this);
        QFont f = l->font();
        qv::setFontPixels(f, 11);
        l->setFont(f);
        l->setAlignment(a | Qt::AlignVCenter);
        return l;
    };
    m_date = label(Qt::AlignLeft);
    m_ratioKey = label(Qt::AlignLeft);
    m_ratioValue = label(Qt::AlignRight);
    m_countKey = label(Qt::AlignLeft);
    m_countValue = label(Qt::AlignRight);
    m_startKey = label(Qt::AlignLeft);
    m_startValue = label(Qt::AlignRight);
    m_closeKey = label(Qt::AlignLeft);
    m_closeValue = label(Qt::AlignRight);
    m_changeKey = label(Qt::AlignLeft);
    m_changeValue = label(Qt::AlignRight);
    m_startKey->setText(QVLocalizedString("开盘价"));
    m_closeKey->setText(QVLocalizedString("收盘价1"));
    m_changeKey->setText(QVLocalizedString("涨跌幅"));
    // Both calls touch the labels, so they must come after all of them have been created.
    qv::followTheme(this, [this] { applyColors(); });
    applyColors();
    _layout();
}

QVDayHollowDetailInfoView::~QVDayHollowDetailInfoView() = default;

void QVDayHollowDetailInfoView::setIsNotClosePositionType(bool outstanding)
{
    m_outstanding = outstanding;
    _layout();
}

void QVDayHollowDetailInfoView::setModel(const QVOpenShortModel& m)
{
    m_model = m;
    m_date->setText(m.hollowDateShow());
    // The percent sign is added only to a real value; a missing one shows a bare "--", not "--%".
    m_ratioValue->setText(m.shortSellPercent().isEmpty() ? QStringLiteral("--") : m.shortSellPercent() + u'%');
    // The box has no room for a unit: the scaled quantity stands alone.
    m_countValue->setText(QVShortSellChartLayout::shownQuantity(m));
    m_closeValue->setText(infoDashIfEmpty(m.closingPrice()));
    m_startValue->setText(infoDashIfEmpty(m.openPrice()));
    m_changeValue->setText(m.priceChangPercent().isEmpty() ? QStringLiteral("--") : m.priceChangPercent() + u'%');
    // The tones must be stored before applyColors, which reads them.
    m_closeTone = QVShortSellChartLayout::closeToneName(m);
    m_openTone = QVShortSellChartLayout::openToneName(m);
    applyColors();
    _layout();
}

void QVDayHollowDetailInfoView::applyColors()
{
    // The ARGB form keeps the skin colour's transparency in the style sheet.
    const QString plain = qv::skinColor(QStringLiteral("kTheme_t_main")).name(QColor::HexArgb);
    // The three toned values are left out here and coloured below. The transparent background
    // matters because key and value labels of a row cover the same area.
    for (QLabel* l : {m_date, m_ratioKey, m_ratioValue, m_countKey, m_countValue, m_startKey, m_closeKey, m_changeKey})
        l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(plain));
    auto tone = [](QLabel* l, const QString& name) {
        l->setStyleSheet(QStringLiteral("color: %1; background: transparent;")
                             .arg(qv::skinColor(name).name(QColor::HexArgb)));
    };
    tone(m_closeValue, m_closeTone);
    // The change percentage shares the closing price's tone, while the opening price has its own.
    tone(m_changeValue, m_closeTone);
    tone(m_startValue, m_openTone);
    update();
}

void QVDayHollowDetailInfoView::_layout()
{
    m_ratioKey->setText(m_outstanding ? QVLocalizedString("未平仓沽空比例") : QVLocalizedString("沽空比例1"));
    m_countKey->setText(m_outstanding ? QVLocalizedString("未平仓沽空量1") : QVLocalizedString("沽空数量1"));
    const int w = int(QVShortSellChartLayout::kInfoWidth);
    resize(w, int(boxHeight()));
    const int inner = w - 2 * kInfoSide;
    // Key and value get the same rectangle and are kept apart by their left and right alignment. A
    // box 150 wide leaves 150 - 16 = 134 pixels for both texts together.
    auto row = [&](QLabel* key, QLabel* value, int top) {
        key->setGeometry(kInfoSide, top, inner, kInfoRowHeight);
        if (value)
            value->setGeometry(kInfoSide, top, inner, kInfoRowHeight);
    };
    const int step = kInfoRowHeight + kInfoRowGap;
    row(m_date, nullptr, 4);
    row(m_ratioKey, m_ratioValue, 4 + step);
    row(m_countKey, m_countValue, 4 + 2 * step);
    row(m_startKey, m_startValue, 4 + 3 * step);
    // The close row follows the quantity row directly when the open row is not shown.
    const int closeTop = 4 + 3 * step - kInfoRowGap + (m_outstanding ? 2 : 19);
    // The close row is at 53 + 19 = 72 below the open row, or at 53 + 2 = 55 in the open row's
    // place when outstanding positions are shown.
    row(m_closeKey, m_closeValue, closeTop);
    row(m_changeKey, m_changeValue, closeTop + step);
    // Outstanding positions show neither the opening price nor the change. Setting visibility both
    // ways lets the rows return if the type is switched back.
    for (QLabel* l : {m_startKey, m_startValue, m_changeKey, m_changeValue})
        l->setVisible(!m_outstanding);
}

void QVDayHollowDetailInfoView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), qv::skinColor(QStringLiteral("kTheme_kline_infoform_bg")));
    p.setPen(qv::skinColor(QStringLiteral("kTheme_kline_infoform_rect")));
    // The half-pixel inset puts the 1-pixel border wholly inside the widget; on the plain
    // rectangle the right and bottom edges would fall outside.
    p.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}
