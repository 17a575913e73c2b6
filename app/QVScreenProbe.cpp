#ifndef QV_PRODUCTION
#include "app/QVScreenProbe.h"

#include "core/base/QVLocalized.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVReadableTextColor.h"
#include "ui/controls/QVScroller.h"
#include "ui/grid/QVGridColumn.h"
#include "ui/grid/QVGridText.h"
#include "ui/grid/QVNumberFit.h"
#include "ui/grid/QVTableGrid.h"
#include "ui/grid/QVTableGridActionCell.h"
#include "ui/grid/QVTableGridCell.h"
#include "ui/grid/QVGridTextPainter.h"
#include "ui/section/QVSectionTableActionCell.h"
#include "ui/section/QVSectionTableCell.h"
#include "ui/section/QVSectionTableColumn.h"
#include "ui/section/QVSectionTableContentView.h"
#include "ui/section/QVSectionTableRowView.h"
#include "ui/section/QVSectionTableView.h"
#include "ui/common/NameFit.h"
#include "ui/grid/QVTableGridHeaderCell.h"
#include "ui/grid/QVTableGridHeaderView.h"
#include "ui/table/QVCustomHeaderCell.h"
#include "ui/table/QVTableHeaderView.h"
#include "ui/table/QVTableItemDelegate.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QWebEngineView>
#include <QHeaderView>
#include <QTableView>
#include <QTreeView>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolButton>
#include <QWidget>

#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <typeinfo>
#include <unordered_map>

namespace qv::screenprobe {

namespace {

// One text a label or a button paints, in global coordinates.
struct ShownText {
    const QWidget* widget = nullptr;
    QString text;
    QRect ink;     // where its glyphs go
    QRect visible; // the part of its widget on screen (clipped by every ancestor)
    QColor color;  // the colour it is painted in, when known
    bool eliding = false;
};

int distance(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

bool isFigure(const QString& text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar ch) { return ch.isDigit(); });
}

// Whether an eliding mark cuts a figure: the run of characters before it (up to a space or a
// letter of a word) holds a digit ("15.200-…", "2026-12…"); a sentence cut after a word is not.
bool cutsFigure(const QString& text)
{
    for (qsizetype at = text.indexOf(u'…'); at >= 0; at = text.indexOf(u'…', at + 1)) {
        qsizetype i = at;
        while (i > 0 && !text.at(i - 1).isSpace() && !(text.at(i - 1).isLetter() && text.at(i - 1).unicode() >= 0x2e80))
            --i;
        const QStringView run = QStringView(text).mid(i, at - i);
        if (std::any_of(run.cbegin(), run.cend(), [](QChar ch) { return ch.isDigit(); }))
            return true;
    }
    return false;
}

bool isOverlay(const QWidget* w)
{
    for (; w; w = w->parentWidget())
        if (w->property("qvOverlay").toBool())
            return true;
    return false;
}

// A text the server wrote as it is (a news or announcement headline): shown in the script the
// server wrote it in, whatever the screen's language.
bool isServerText(const QWidget* w)
{
    for (; w; w = w->parentWidget())
        if (w->property("qvServerText").toBool())
            return true;
    return false;
}

QRect visibleRect(const QWidget* w)
{
    QRect r(w->mapToGlobal(QPoint(0, 0)), w->size());
    for (const QWidget* a = w->parentWidget(); a; a = a->isWindow() ? nullptr : a->parentWidget())
        r &= QRect(a->mapToGlobal(QPoint(0, 0)), a->size());
    return r;
}

// Whether the glyphs reach past the top or bottom edge of a list that scrolls on that way, and
// only that way: a row half under the edge is reached by scrolling and shows no wrong figure (a
// figure cut at a side edge would read as another: "2027/01/2").
bool scrollsOn(const QWidget* w, const QRect& ink)
{
    for (const QWidget* a = w->parentWidget(); a && !a->isWindow(); a = a->parentWidget()) {
        const auto* area = qobject_cast<const QAbstractScrollArea*>(a->parentWidget());
        if (!area || area->viewport() != a)
            continue;
        const QRect port(a->mapToGlobal(QPoint(0, 0)), a->size());
        if (ink.left() < port.left() || ink.right() > port.right())
            return false;
        if ((ink.top() < port.top() || ink.bottom() > port.bottom()) && area->verticalScrollBar()->maximum() > 0)
            return true;
    }
    return false;
}

// Where a text laid out in area (widget coordinates) by flags puts its glyphs, in global coordinates.
QRect inkOf(const QWidget* w, const QFont& font, const QRect& area, int flags, const QString& text, bool wrap)
{
    const QFontMetrics fm(font);
    QRect ink;
    if (wrap || text.contains(u'\n')) {
        ink = fm.boundingRect(area, flags | (wrap ? Qt::TextWordWrap : 0), text);
    } else {
        // Laid out as QPainter lays out one line: its height and baseline come from every font
        // the line uses (a fallback font for Chinese may stand taller than the widget's own).
        QTextLayout layout(text, font);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLineWidth(1e6);
        layout.endLayout();
        const double width = line.naturalTextWidth(), height = line.height();
        double x = area.left(), y = area.top();
        if (flags & Qt::AlignRight)
            x = area.left() + area.width() - width;
        else if (flags & Qt::AlignHCenter)
            x = area.left() + (area.width() - width) / 2;
        if (flags & Qt::AlignBottom)
            y = area.top() + area.height() - height;
        else if (flags & Qt::AlignVCenter)
            y = area.top() + (area.height() - height) / 2;
        const QRectF tight = QFontMetricsF(font).tightBoundingRect(text);
        ink = QRectF(x + std::max(0.0, tight.left()), y + line.ascent() + tight.top(), tight.width(), tight.height()).toAlignedRect();
    }
    return ink.translated(w->mapToGlobal(QPoint(0, 0)));
}

bool readLabel(const QLabel* l, ShownText* out)
{
    const QString text = l->text();
    if (text.trimmed().isEmpty() || !l->pixmap().isNull() || l->movie()
        || l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(text)))
        return false;
    QRect area = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
    const int flags = static_cast<int>(QStyle::visualAlignment(l->layoutDirection(), l->alignment()));
    QFont font = l->font();
    QString shown = text;
    const auto* own = qobject_cast<const QVLabel*>(l);
    if (own) {
        out->color = own->textColor();
        // An eliding label of the kit draws a number smaller or without its trailing zeros first.
        if (own->lineBreakMode() != Qt::ElideNone && !l->wordWrap()) {
            out->eliding = true;
            const NumberFit fit = fitNumber(text, font, area.width());
            if (fit.whole) {
                shown = fit.text;
                font = fit.font;
            }
        }
    } else {
        out->color = l->palette().color(l->foregroundRole());
        if (l->indent() > 0) {
            if (flags & Qt::AlignLeft)
                area.setLeft(area.left() + l->indent());
            else if (flags & Qt::AlignRight)
                area.setRight(area.right() - l->indent());
        }
    }
    out->text = text;
    out->ink = inkOf(l, font, area, flags, shown, l->wordWrap());
    return true;
}

bool readButton(const QAbstractButton* b, ShownText* out)
{
    QString text = b->text();
    if (text.trimmed().isEmpty())
        return false;
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(u'&').replace(u'\x01', u'&');
    QRect area = b->rect();
    int flags = Qt::AlignCenter;
    if (qobject_cast<const QCheckBox*>(b) || qobject_cast<const QRadioButton*>(b)) {
        const int indicator = b->style()->pixelMetric(qobject_cast<const QCheckBox*>(b) ? QStyle::PM_IndicatorWidth
                                                                                        : QStyle::PM_ExclusiveIndicatorWidth,
                                                      nullptr, b)
                              + b->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, b);
        area.setLeft(area.left() + indicator);
        flags = Qt::AlignLeft | Qt::AlignVCenter;
    } else if (const auto* tool = qobject_cast<const QToolButton*>(b)) {
        if (!b->icon().isNull() && tool->toolButtonStyle() != Qt::ToolButtonTextOnly)
            return false;
    } else if (!b->icon().isNull()) {
        area.setLeft(area.left() + b->iconSize().width() + 4);
    }
    // A push button whose own style sheet aligns its title to a side draws it there.
    if (qobject_cast<const QPushButton*>(b)) {
        static const QRegularExpression align(QStringLiteral("text-align\\s*:\\s*(left|right)"));
        if (const QRegularExpressionMatch m = align.match(b->styleSheet()); m.hasMatch())
            flags = (m.captured(1) == u"left" ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
    }
    out->text = text;
    out->color = b->palette().color(b->foregroundRole());
    out->ink = inkOf(b, b->font(), area, flags, text, false);
    return true;
}

// A field's text where the field paints it (scrolled sideways when it is wider than the field:
// its cursor's place tells by how much).
bool readLineEdit(const QLineEdit* e, ShownText* out)
{
    const QString text = e->displayText();
    if (text.trimmed().isEmpty() || e->echoMode() != QLineEdit::Normal)
        return false;
    const QRect cursor = e->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    if (!cursor.isValid())
        return false;
    const QFontMetricsF fm(e->font());
    const double start = cursor.center().x() - fm.horizontalAdvance(text.left(e->cursorPosition()));
    const QRectF tight = fm.tightBoundingRect(text);
    const double baseline = cursor.top() + (cursor.height() - fm.height()) / 2 + fm.ascent();
    out->text = text;
    out->color = e->palette().color(QPalette::Text);
    out->ink = QRectF(start + std::max(0.0, tight.left()), baseline + tight.top(), tight.width(), tight.height())
                   .toAlignedRect()
                   .translated(e->mapToGlobal(QPoint(0, 0)));
    return true;
}

void gather(const QWidget* w, QList<ShownText>* out)
{
    if (!w->isVisible())
        return;
    ShownText item;
    bool read = false;
    if (const auto* l = qobject_cast<const QLabel*>(w))
        read = readLabel(l, &item);
    else if (const auto* b = qobject_cast<const QAbstractButton*>(w))
        read = readButton(b, &item);
    else if (const auto* e = qobject_cast<const QLineEdit*>(w))
        read = readLineEdit(e, &item);
    if (read) {
        item.widget = w;
        item.visible = visibleRect(w);
        if (!item.visible.isEmpty())
            out->append(item);
    }
    for (const QObject* child : w->children())
        if (const auto* cw = qobject_cast<const QWidget*>(child); cw && !cw->isWindow())
            gather(cw, out);
}

QString quoted(const QString& text)
{
    return u'"' + QString(text).replace(u'\n', u' ') + u'"';
}

QString size(const QRect& r)
{
    return QStringLiteral("%1x%2").arg(r.width()).arg(r.height());
}

// The colour painted most often in the area of the picture outside the glyphs (the background
// behind a text); in the whole area when the glyphs fill it.
QRgb commonest(const QImage& image, const QRect& area, const QRect& glyphs)
{
    std::unordered_map<QRgb, int> counts;
    for (const bool ring : {true, false}) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = area.left(); x <= area.right(); ++x)
                if (!ring || !glyphs.contains(x, y))
                    ++counts[line[x] | 0xff000000u];
        }
        if (!counts.empty())
            break;
    }
    QRgb best = 0;
    int most = -1;
    for (const auto& [rgb, n] : counts)
        if (n > most) {
            best = rgb;
            most = n;
        }
    return best;
}

// What names a widget of a row to a reader: the text it shows, else its class and name.
QString shownAs(const QWidget* w)
{
    QString text;
    if (const auto* l = qobject_cast<const QLabel*>(w))
        text = l->text();
    else if (const auto* b = qobject_cast<const QAbstractButton*>(w))
        text = b->text();
    else if (const auto* e = qobject_cast<const QLineEdit*>(w))
        text = e->text().isEmpty() ? e->placeholderText() : e->text();
    if (!text.trimmed().isEmpty())
        return quoted(text);
    return QString::fromLatin1(w->metaObject()->className()) + (w->objectName().isEmpty() ? QString() : u' ' + w->objectName());
}

// The widgets a row or column of widgets (a box layout, with the box layouts inside it) places.
void rowItems(const QLayout* layout, QList<const QWidget*>* out)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (const QWidget* w = item->widget(); w && !w->isHidden() && !w->isWindow() && !isOverlay(w) && !w->size().isEmpty())
            out->append(w);
        else if (const auto* inner = qobject_cast<const QBoxLayout*>(item->layout()))
            rowItems(inner, out);
    }
}

// A row of widgets given less room than its widgets need lays them over each other or pushes the
// last out of sight ("至" under a date field, a button past the row's end): a box layout's widgets
// never meet otherwise.
void readRows(const QWidget* w, QHash<const QWidget*, QStringList>* found)
{
    if (!w->isVisible())
        return;
    if (const auto* row = qobject_cast<const QBoxLayout*>(w->layout()); row && !isOverlay(w)) {
        QList<const QWidget*> items;
        rowItems(row, &items);
        for (qsizetype i = 0; i < items.size(); ++i) {
            const QRect at = items.at(i)->geometry();
            for (qsizetype j = 0; j < i; ++j)
                if (const QRect both = at & items.at(j)->geometry(); both.width() >= 2 && both.height() >= 2) {
                    (*found)[items.at(i)] << QStringLiteral("crowded: %1 over %2 by %3").arg(shownAs(items.at(i)), shownAs(items.at(j)), size(both));
                    break;
                }
            if (const QRect out = at & w->rect(); out.width() < at.width() - 1 || out.height() < at.height() - 1)
                (*found)[items.at(i)] << QStringLiteral("crowded: %1 out of its row (%2 of %3 inside)").arg(shownAs(items.at(i)), size(out), size(at));
        }
    }
    for (const QObject* child : w->children())
        if (const auto* cw = qobject_cast<const QWidget*>(child); cw && !cw->isWindow())
            readRows(cw, found);
}

// Whether a scroll area offers a sideways scroll bar a user sees: shown, with room to scroll,
// and drawn without waiting for the pointer (the kit's overlay scroller shows only while it
// moves or is hovered; a zero-thickness one never shows).
bool sidewaysBarInSight(const QAbstractScrollArea* area)
{
    const QScrollBar* bar = area ? area->horizontalScrollBar() : nullptr;
    if (!bar || !bar->isVisible() || bar->maximum() <= bar->minimum() || bar->height() <= 0)
        return false;
    if (const auto* kit = qobject_cast<const QVScroller*>(bar))
        return !kit->isZeroThickness() && kit->scrollerStyle() == QVScroller::Legacy;
    return true;
}

// One cell a grid paints: the column's title, the text, the cell's frame (global) and how the
// text sits in it (the cells draw it inset by their margin, in their font and alignment).
struct GridFigure {
    QString column;
    QString text;
    QRectF frame;
    QFont font;
    Qt::Alignment alignment;
    double margin = 8.0;
};

// The columns of a grid whose figures its viewport (port, global) cuts at a side edge while no
// sideways scroll bar is in sight: such a figure reads as another ("104.10" for 104.100) and
// nothing tells the user that more is there. A column wholly outside the port shows nothing; a
// column scrolled partly out beside a visible scroll bar is where a user expects it.
void readGridFigures(const QList<GridFigure>& figures, const QRect& port, bool offered, QStringList* list)
{
    if (offered || port.isEmpty())
        return;
    QStringList columns;
    for (const GridFigure& f : figures) {
        if (!isFigure(f.text) || columns.contains(f.column))
            continue;
        const QRectF area = f.frame.adjusted(f.margin, 0, -f.margin, 0);
        const NumberFit fit = fitNumber(f.text, f.font, area.width());
        const double width = std::min(QFontMetricsF(fit.font).horizontalAdvance(fit.text), std::max(0.0, area.width()));
        double left = area.left();
        if (f.alignment & Qt::AlignRight)
            left = area.right() - width;
        else if (f.alignment & Qt::AlignHCenter)
            left = area.left() + (area.width() - width) / 2;
        const double right = left + width;
        // (Wholly out of the port: nothing of it shows; a pixel of slack each side.)
        if (right <= port.left() || left >= port.right() + 1)
            continue;
        if (left >= port.left() - 1 && right <= port.right() + 2)
            continue;
        columns << f.column;
        // (Named by its column, which stays while the live figures change.)
        (*list) << QStringLiteral("cut: %1 column's figures under the %2 edge of its view, no sideways scroll bar in sight")
                       .arg(quoted(f.column), left < port.left() - 1 ? QStringLiteral("left") : QStringLiteral("right"));
    }
}

// The port of a scroll area: its viewport on screen, clipped by every ancestor.
QRect portOf(const QAbstractScrollArea* area)
{
    return visibleRect(area->viewport());
}

// A figure drawn by a grid's data cell (or by the grid's own font, left-aligned, without one).
template <class Cell>
GridFigure cellFigure(const Cell* cell, const QWidget* owner, const QString& column, const QString& text, const QRectF& frame)
{
    GridFigure f;
    f.column = column;
    f.text = text;
    f.frame = frame;
    f.font = cell ? cell->font() : owner->font();
    f.alignment = cell ? cell->alignment() : Qt::AlignLeft;
    if (cell && cell->rightMargin() > 0)
        f.margin = cell->rightMargin();
    return f;
}

// ---- Names in another script than their screen ----

bool isHan(char32_t c)
{
    return (c >= 0x4e00 && c <= 0x9fff) || (c >= 0x3400 && c <= 0x4dbf) || (c >= 0xf900 && c <= 0xfaff) || (c >= 0x20000 && c <= 0x2ffff);
}

// Characters a simplified-to-traditional conversion changes that traditional texts still write
// as they stand (佣金, 皇后, 台灣, 着數, 干擾, 范姓, ...; in Hong Kong also 恒生, 厘印 and names
// with 杰): they say nothing of the script.
bool sharedByBothScripts(char32_t c)
{
    static const std::u32string shared = U"着干于佣范征后里台只系面才周余注准回吊冲丑几斗谷松郁困卷借仆向制致伙夸划升朴签舍涂游咸岩表折托咨恒厘杰";
    return shared.find(c) != std::u32string::npos;
}

// Whether a character is written in simplified Chinese alone: the conversion to traditional
// changes it (a character at a time, remembered).
bool simplifiedOnly(char32_t c)
{
    if (!isHan(c) || sharedByBothScripts(c))
        return false;
    static QHash<char32_t, bool> known;
    if (const auto it = known.constFind(c); it != known.cend())
        return *it;
    static const std::unique_ptr<icu::Transliterator> toTraditional = [] {
        UErrorCode error = U_ZERO_ERROR;
        std::unique_ptr<icu::Transliterator> t(icu::Transliterator::createInstance("Hans-Hant", UTRANS_FORWARD, error));
        return U_SUCCESS(error) ? std::move(t) : nullptr;
    }();
    bool only = false;
    if (toTraditional) {
        icu::UnicodeString one(static_cast<UChar32>(c));
        const icu::UnicodeString before = one;
        toTraditional->transliterate(one);
        only = one != before;
    }
    known.insert(c, only);
    return only;
}

// What a name looks like: a short text that is no sentence (no sentence mark, at most 24
// characters). A headline or a notice in the other script is the server's text, not a name.
bool looksLikeName(const QString& text)
{
    static const QRegularExpression sentence(QStringLiteral("[，。？！：；,.?!:;]\\s|[，。？！：；]"));
    const QString plain = text.simplified();
    return !plain.isEmpty() && plain.size() <= 24 && !sentence.match(plain).hasMatch();
}

// A name shown in another script than its screen's language: Chinese characters on an English
// screen ("晔棹控股" beside "Buy"), simplified-only characters on a traditional Chinese one
// ("晔棹控股" for "曄棹控股"). Empty when the text suits the screen.
QString otherScript(const QString& text, int language)
{
    // The language choices name each language in its own script.
    static const QStringList ownNames{QStringLiteral("简体中文"), QStringLiteral("繁體中文"), QStringLiteral("繁体中文"),
                                      QStringLiteral("中文"), QStringLiteral("简体"), QStringLiteral("繁體")};
    if (language == QVLocalizer::SimplifiedChinese || !looksLikeName(text) || ownNames.contains(text.simplified()))
        return {};
    for (const char32_t c : text.toUcs4()) {
        if (language == QVLocalizer::English && isHan(c))
            return QStringLiteral("Chinese characters on an English screen");
        if (language == QVLocalizer::TraditionalChinese && simplifiedOnly(c))
            return QStringLiteral("simplified \"%1\" on a traditional Chinese screen").arg(QString::fromUcs4(&c, 1));
    }
    return {};
}

// ---- Names cut in grid cells ----

// Whether a column's title says its cells hold what names a security or contract to the reader
// (its name or code), in the interface's three languages.
bool isNameTitle(const QString& title)
{
    static const QStringList words = {
        QStringLiteral("名称"), QStringLiteral("名稱"), QStringLiteral("代码"), QStringLiteral("代碼"), QStringLiteral("简称"),
        QStringLiteral("簡稱"), QStringLiteral("股票"), QStringLiteral("证券"), QStringLiteral("證券"), QStringLiteral("合约"),
        QStringLiteral("合約"), QStringLiteral("品种"), QStringLiteral("品種"), QStringLiteral("正股"), QStringLiteral("板块"),
        QStringLiteral("板塊"), QStringLiteral("Name"), QStringLiteral("Code"), QStringLiteral("Symbol"), QStringLiteral("Stock"),
        QStringLiteral("Contract"), QStringLiteral("Security")};
    return std::any_of(words.cbegin(), words.cend(), [&](const QString& w) { return title.contains(w, Qt::CaseInsensitive); });
}

bool isChinese(QChar ch)
{
    return ch.unicode() >= 0x2e80 && ch.isLetter();
}

// The width of a text in the smallest step of its font a cell may take (half a point, or a pixel
// for a font sized in pixels, down to least; least at or above the font's size: the font itself).
double narrowestWidth(const QString& text, const QFont& font, double least)
{
    const bool pixels = font.pointSizeF() <= 0;
    const double size = pixels ? font.pixelSize() : font.pointSizeF();
    const double pitch = pixels ? 1.0 : 0.5;
    if (least >= size || least <= 0)
        return QFontMetricsF(font).horizontalAdvance(text);
    QFont step = font;
    const double smallest = size - pitch * std::floor((size - least) / pitch + 1e-9);
    if (pixels)
        step.setPixelSize(std::max(1, int(smallest)));
    else
        step.setPointSizeF(smallest);
    return QFontMetricsF(step).horizontalAdvance(text);
}

// One cell of a grid as its cell draws it: the text, the room the cell gives it, the font a text
// too wide is cut in, and the width the whole text needs in the smallest font step the cell takes.
struct CellRoom {
    QString text;
    double room = 0;
    double need = 0;
    QFont font;
    bool number = false; // a number (fitted and counted by the figure tests)
};

// A column of a grid as its visible rows draw it.
struct ColumnRoom {
    QString title;
    bool names = false;  // a column of names or codes
    double width = 0;    // the column's width
    double titleNeed = 0; // what its header's title takes (with its sort mark)
    QList<CellRoom> cells;
};

// Names and codes of grids whose columns are laid down by their screens at a fixed width. Each
// holds at least four characters of a Chinese name, where the cell's marks leave it the room; a
// longer name is cut there on purpose, in the rows' own type.
struct FixedNameColumn {
    const char* owner;  // the class of the grid or of a widget around it (or one they derive from)
    const char* column; // the column's title
    const char* why;
};
constexpr FixedNameColumn kFixedNameColumns[] = {
    // The market lists (and the ETF lists of a security's page, the watchlist, the picker's
    // results and the warrant lists, all of their kind) open the name column at the column
    // catalogue's 170 points, which the user widens by dragging its border.
    {"QVBaseMarketListVC", "名称", "the column catalogue's width, which the user widens"},
    // The AH and ADR lists (market lists too) open their H and A share name columns at the same
    // catalogue's 170 points.
    {"QVBaseMarketListVC", "H名称", "the column catalogue's width, which the user widens"},
    {"QVBaseMarketListVC", "A名称", "the column catalogue's width, which the user widens"},
    // The list window's name column takes what its fixed code and figure columns leave of the
    // window (86 points at its least width, 332), which the user widens with the window.
    {"QVListWinVC", "名称", "what the window's fixed columns leave, which the user widens with the window"},
};

bool fixedByItsScreen(const QWidget* grid, const QString& column)
{
    for (const FixedNameColumn& f : kFixedNameColumns) {
        // (The title as the screen shows it in the interface's language.)
        if (!*f.owner || (column != QString::fromUtf8(f.column) && column != QVLocalizedString(f.column)))
            continue;
        for (const QWidget* w = grid; w; w = w->parentWidget())
            if (w->inherits(f.owner))
                return true;
    }
    return false;
}

// A name or code a grid cuts although the grid has the room for the whole of it (room right of
// its last column, or room its other columns hold beyond their widest text and their titles),
// or a Chinese name cut to fewer than four characters: a user reads a security by its name, and
// "晔棹…" names none. spare: the room of the view right of the last column.
void readGridNames(const QWidget* grid, const QList<ColumnRoom>& columns, double spare, QStringList* list)
{
    // A name column's names in the screen's script (the first in the text's order that is not).
    const int language = QVLocalizer::language();
    for (const ColumnRoom& c : columns) {
        if (!c.names)
            continue;
        QString first, why;
        for (const CellRoom& cell : c.cells)
            if (const QString w = otherScript(cell.text, language); !w.isEmpty() && (first.isEmpty() || cell.text < first)) {
                first = cell.text;
                why = w;
            }
        if (!first.isEmpty())
            (*list) << QStringLiteral("other script: %1 column shows %2, %3").arg(quoted(c.title), quoted(first), why);
    }
    double slack = std::max(0.0, spare);
    for (const ColumnRoom& c : columns) {
        if (c.names || c.cells.isEmpty())
            continue;
        double free = c.width - c.titleNeed;
        for (const CellRoom& cell : c.cells)
            free = std::min(free, cell.room - cell.need);
        slack += std::max(0.0, std::floor(free));
    }
    for (const ColumnRoom& c : columns) {
        if (!c.names)
            continue;
        const CellRoom* withRoom = nullptr;
        const CellRoom* tooShort = nullptr;
        qsizetype shownChars = 0;
        for (const CellRoom& cell : c.cells) {
            if (cell.text.isEmpty() || cell.number || cell.need <= cell.room + 0.01)
                continue;
            const QString shown = QFontMetricsF(cell.font).elidedText(cell.text, Qt::ElideRight, std::floor(cell.room));
            const qsizetype kept = shown.endsWith(QChar(0x2026)) ? shown.size() - 1 : shown.size();
            const bool chinese = std::any_of(cell.text.cbegin(), cell.text.cend(), isChinese);
            // A column its screen lays down whose room beside the cell's marks (an alert bell in
            // the list window at its least width) holds no four characters and the ellipsis in
            // the rows' type cuts them there on purpose.
            // (Measured only for a name cut short: the probe reads every cell of every grid.)
            const auto fourFit = [&] {
                return QFontMetricsF(cell.font).horizontalAdvance(cell.text.left(4) + QChar(0x2026)) <= cell.room + 0.01;
            };
            // (The name named is the first of those cut by the text's order, which stays while the
            // rows move.)
            if (chinese && kept < std::min<qsizetype>(4, cell.text.size()) && (!fixedByItsScreen(grid, c.title) || fourFit())) {
                if (!tooShort || cell.text < tooShort->text) {
                    tooShort = &cell;
                    shownChars = kept;
                }
            } else if (cell.need - cell.room <= slack && !fixedByItsScreen(grid, c.title)) {
                if (!withRoom || cell.text < withRoom->text)
                    withRoom = &cell;
            }
        }
        const auto shownOf = [](const CellRoom& cell) {
            return QFontMetricsF(cell.font).elidedText(cell.text, Qt::ElideRight, std::floor(cell.room));
        };
        if (tooShort)
            (*list) << QStringLiteral("name cut: %1 column shows %2 of %3, %4 characters (needs %5 px, has %6)")
                           .arg(quoted(c.title), quoted(shownOf(*tooShort)), quoted(tooShort->text))
                           .arg(shownChars)
                           .arg(std::ceil(tooShort->need))
                           .arg(std::floor(tooShort->room));
        if (withRoom)
            (*list) << QStringLiteral("name cut with room: %1 column shows %2 of %3 (needs %4 px, has %5, the grid holds %6 more)")
                           .arg(quoted(c.title), quoted(shownOf(*withRoom)), quoted(withRoom->text))
                           .arg(std::ceil(withRoom->need))
                           .arg(std::floor(withRoom->room))
                           .arg(slack);
    }
}

// The room a table grid's cell gives its text and what the text needs, as the cell draws it:
// the kit's name cell (icons on the right, smaller steps of its font down to its least scale)
// and the plain text cell; other cells draw in their own ways and are left out.
std::optional<CellRoom> tableCellRoom(QVTableGridCell* cell, const QVariant& value, const QRectF& frame)
{
    if (!cell)
        return std::nullopt;
    const bool action = typeid(*cell) == typeid(QVTableGridActionCell);
    if (!action && typeid(*cell) != typeid(QVTableGridCell))
        return std::nullopt;
    // (As the content view hands the cell its value before it draws it.)
    cell->setObjectValue(value);
    CellRoom r;
    r.text = cell->stringValue();
    r.font = cell->font();
    if (value.metaType() == QMetaType::fromType<qv::GridText>())
        if (const auto t = value.value<qv::GridText>(); t.font)
            r.font = *t.font;
    if (r.text.isEmpty())
        return r;
    r.number = qv::isNumberText(r.text);
    if (action) {
        auto* name = static_cast<QVTableGridActionCell*>(cell);
        r.room = name->layoutForFrame(frame, cell->cachedTextHeight()).name.width();
        const double size = r.font.pointSizeF() > 0 ? r.font.pointSizeF() : r.font.pixelSize();
        r.need = narrowestWidth(r.text, r.font, name->leastFontScale() > 0 ? size * name->leastFontScale() - 1e-9 : size);
        // (A name too long for every step is cut in the step the cell takes for it.)
        if (r.need > r.room + 0.01)
            r.font = name->fontForNameWidth(r.room);
    } else {
        r.room = cell->textRectForFrame(frame).width();
        r.need = qv::GridTextPainter::shared().size(r.text, r.font).width();
    }
    return r;
}

// What a header's title takes: the text, the cells' margins and the sort mark beside it.
double titleNeed(const QString& title, const QFont& font)
{
    return title.isEmpty() ? 0.0 : QFontMetricsF(font).horizontalAdvance(title) + 2 * 8.0 + 12.0;
}

void readTableGrid(QVTableGrid* grid, QHash<const QWidget*, QStringList>* found)
{
    if (!grid->dataSource() || grid->numberOfRows() <= 0 || grid->numberOfColumns() <= 0)
        return;
    const QRect port = portOf(grid);
    if (port.isEmpty())
        return;
    const QPoint origin = grid->mapToGlobal(QPoint(0, 0));
    const QRectF local = QRectF(port.translated(-origin));
    qint64 first = grid->rowAtPoint(QPointF(local.left() + 1, local.top() + 1));
    if (first == QVTableGrid::NotFound || first < 0)
        first = 0;
    QList<GridFigure> figures;
    QList<ColumnRoom> rooms(qsizetype(grid->numberOfColumns()));
    for (qint64 c = 0; c < grid->numberOfColumns(); ++c) {
        ColumnRoom& room = rooms[qsizetype(c)];
        room.title = grid->headerStringForColumn(c);
        room.names = isNameTitle(room.title);
        room.width = grid->rectOfColumn(c).width();
        room.titleNeed = titleNeed(room.title, grid->font());
    }
    for (qint64 r = first; r < grid->numberOfRows() && r < first + 200; ++r) {
        const QRectF row = grid->rectOfRow(r);
        if (row.top() > local.bottom())
            break;
        if (row.bottom() < local.top())
            continue;
        for (qint64 c = 0; c < grid->numberOfColumns(); ++c) {
            const QRectF frame = grid->frameOfCellAtColumn(c, r);
            if (frame.isEmpty())
                continue;
            const QVariant value = grid->objectValueForColumn(c, r);
            // The owner's cell for it, else the column's own.
            QVTableGridCell* cell = grid->dataCellForColumn(c, r);
            if (!cell && grid->gridColumns() && c < qint64(grid->gridColumns()->size()) && grid->gridColumns()->at(size_t(c)))
                cell = grid->gridColumns()->at(size_t(c))->dataCell();
            // (The kit's name cell names the security whatever its column's title.)
            if (cell && typeid(*cell) == typeid(QVTableGridActionCell))
                rooms[qsizetype(c)].names = true;
            // (A column partly out of the view is read by the figure test.)
            if (const QRectF shown = frame.translated(origin); shown.left() >= port.left() - 1 && shown.right() <= port.right() + 2)
                if (const std::optional<CellRoom> room = tableCellRoom(cell, value, frame))
                    rooms[qsizetype(c)].cells << *room;
            GridFigure f = cellFigure(cell, grid, grid->headerStringForColumn(c), qv::gridValueText(value),
                                      frame.translated(origin));
            if (value.canConvert<qv::GridText>() && value.metaType() == QMetaType::fromType<qv::GridText>()) {
                const auto t = value.value<qv::GridText>();
                if (t.font)
                    f.font = *t.font;
                f.alignment = t.alignment;
            }
            figures << f;
        }
    }
    QStringList list;
    readGridFigures(figures, port, sidewaysBarInSight(grid), &list);
    const double lastRight = origin.x() + grid->rectOfColumn(grid->numberOfColumns() - 1).right();
    readGridNames(grid, rooms, port.right() + 1 - lastRight, &list);
    if (!list.isEmpty())
        (*found)[grid] << list;
}

void readSectionTable(QVSectionTableView* table, QHash<const QWidget*, QStringList>* found)
{
    const QAbstractScrollArea* area = table->contentScrollView();
    if (!area)
        return;
    const QRect port = portOf(area);
    if (port.isEmpty())
        return;
    QList<GridFigure> figures;
    const auto& columns = table->tableColumns();
    QList<ColumnRoom> rooms;
    double lastRight = port.left();
    for (QVSectionTableRowView* row : table->contentView()->findChildren<QVSectionTableRowView*>()) {
        if (!row->isVisible() || row->tableView() != table || !row->indexPath().isValid())
            continue;
        const QPoint origin = row->mapToGlobal(QPoint(0, 0));
        for (int c = 0; c < columns.size(); ++c) {
            const QVSectionTableCell* cell = columns[c]->dataCell();
            const QString text = qv::gridValueText(table->objectValueForColumn(c, row->indexPath()));
            const QRectF frame = row->frameOfCellAtColumn(c);
            figures << cellFigure(cell, table, table->headerStrForColumnIdx(c), text, frame.translated(origin));
            if (rooms.size() < columns.size())
                for (int k = 0; k < columns.size(); ++k) {
                    ColumnRoom room;
                    room.title = table->headerStrForColumnIdx(k);
                    room.names = isNameTitle(room.title);
                    room.width = columns[k]->currentWidth();
                    room.titleNeed = titleNeed(room.title, table->font());
                    rooms << room;
                }
            if (c == columns.size() - 1)
                lastRight = std::max(lastRight, origin.x() + frame.right());
            // (The plain cell and the one that only takes clicks draw their text alike; a column
            // partly out of the view is read by the figure test.)
            const QRectF shown = frame.translated(origin);
            if (!cell || (typeid(*cell) != typeid(QVSectionTableCell) && typeid(*cell) != typeid(QVSectionTableActionCell))
                || shown.left() < port.left() - 1 || shown.right() > port.right() + 2)
                continue;
            CellRoom r;
            r.text = text;
            r.font = cell->font();
            r.number = !text.isEmpty() && qv::isNumberText(text);
            const double m = cell->rightMargin() == 0.0 ? 8.0 : cell->rightMargin();
            r.room = std::trunc(frame.width() - 2 * m);
            r.need = text.isEmpty() ? 0.0 : qv::GridTextPainter::shared().size(text, r.font).width();
            rooms[c].cells << r;
        }
    }
    QStringList list;
    readGridFigures(figures, port, sidewaysBarInSight(area), &list);
    if (!rooms.isEmpty())
        readGridNames(table, rooms, port.right() + 1 - lastRight, &list);
    if (!list.isEmpty())
        (*found)[table] << list;
}

// The names and codes of an item view (a table or a tree) as its delegate draws them: the kit's
// item delegate insets a cell's text by its margin, Qt's own by the style's focus margin, and
// both cut a text too wide in the cell's font.
void readItemNames(const QAbstractItemView* view, const QHeaderView* header, QHash<const QWidget*, QStringList>* found)
{
    const QAbstractItemModel* model = view->model();
    if (!model || !header || header->isHidden() || header->count() == 0)
        return;
    const QRect port = portOf(view);
    if (port.isEmpty())
        return;
    const QWidget* viewport = view->viewport();
    const bool kit = qobject_cast<const QVTableItemDelegate*>(view->itemDelegate()) != nullptr;
    const int margin = kit ? QVTableItemDelegate::kTextMargin : view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    QList<ColumnRoom> rooms(header->count());
    int lastRight = 0, firstLeft = -1;
    for (int c = 0; c < header->count(); ++c) {
        ColumnRoom& room = rooms[c];
        room.title = model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        room.names = isNameTitle(room.title);
        room.width = header->isSectionHidden(c) ? 0 : header->sectionSize(c);
        room.titleNeed = titleNeed(room.title, header->font());
        if (!header->isSectionHidden(c)) {
            lastRight = std::max(lastRight, header->sectionViewportPosition(c) + header->sectionSize(c));
            if (firstLeft < 0 || header->sectionViewportPosition(c) < firstLeft)
                firstLeft = std::max(0, header->sectionViewportPosition(c));
        }
    }
    // The rows down the view, each once.
    int rows = 0;
    for (int y = 0; y < viewport->height() && rows < 200; ++rows) {
        const QModelIndex first = view->indexAt(QPoint(firstLeft + 1, y));
        if (!first.isValid())
            break;
        const QRect line = view->visualRect(first);
        for (int c = 0; c < header->count(); ++c) {
            if (header->isSectionHidden(c))
                continue;
            const QModelIndex index = first.siblingAtColumn(c);
            const QRect cell = view->visualRect(index);
            if (!index.isValid() || cell.isEmpty() || cell.left() < 0 || cell.right() >= viewport->width())
                continue;
            CellRoom r;
            r.text = index.data(Qt::DisplayRole).toString();
            r.number = !r.text.isEmpty() && qv::isNumberText(r.text);
            r.font = view->font();
            if (const QVariant font = index.data(Qt::FontRole); font.isValid())
                r.font = qvariant_cast<QFont>(font).resolve(r.font);
            int room = cell.width() - 2 * margin;
            if (index.data(Qt::DecorationRole).isValid())
                room -= view->iconSize().width() + margin;
            r.room = room;
            r.need = r.text.isEmpty() ? 0.0 : QFontMetricsF(r.font).horizontalAdvance(r.text);
            rooms[c].cells << r;
        }
        y = std::max(y + 1, line.bottom() + 1);
    }
    QStringList list;
    readGridNames(view, rooms, viewport->width() - lastRight, &list);
    if (!list.isEmpty())
        (*found)[view] << list;
}

// A table view of Qt's kind (the kit's item tables): its visible cells' display texts, inset as
// the kit's item delegate draws them.
void readItemTable(const QTableView* view, QHash<const QWidget*, QStringList>* found)
{
    const QAbstractItemModel* model = view->model();
    if (!model)
        return;
    const QRect port = portOf(view);
    if (port.isEmpty())
        return;
    const QWidget* viewport = view->viewport();
    const QPoint origin = viewport->mapToGlobal(QPoint(0, 0));
    const int first = std::max(0, view->rowAt(0));
    const int rows = model->rowCount(view->rootIndex());
    QList<GridFigure> figures;
    for (int r = first; r < rows && r < first + 200; ++r) {
        if (view->isRowHidden(r))
            continue;
        bool below = false;
        for (int c = 0; c < model->columnCount(view->rootIndex()); ++c) {
            if (view->isColumnHidden(c))
                continue;
            const QModelIndex index = model->index(r, c, view->rootIndex());
            const QRect cell = view->visualRect(index);
            if (cell.top() > viewport->height()) {
                below = true;
                break;
            }
            if (cell.isEmpty())
                continue;
            GridFigure f;
            f.column = model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
            f.text = index.data(Qt::DisplayRole).toString();
            f.frame = QRectF(cell.translated(origin));
            f.font = view->font();
            if (const QVariant font = index.data(Qt::FontRole); font.isValid())
                f.font = qvariant_cast<QFont>(font).resolve(f.font);
            f.alignment = Qt::AlignLeft;
            if (const QVariant a = index.data(Qt::TextAlignmentRole); a.isValid())
                f.alignment = Qt::Alignment(a.toInt());
            f.margin = QVTableItemDelegate::kTextMargin;
            figures << f;
        }
        if (below)
            break;
    }
    QStringList list;
    readGridFigures(figures, port, sidewaysBarInSight(view), &list);
    if (!list.isEmpty())
        (*found)[view] << list;
}

// ---- Column titles cut by their headers ----

// A title its header cuts ("Holding Ch…") or lets run past its section: the reader does not
// know what the column holds. A title cut with its whole text in the section's tip is read there,
// and a title made of several lines is laid out by its header.
QString cutTitle(const QString& title, double need, double room, const QString& tip)
{
    if (title.isEmpty() || title.contains(u'\n') || need <= room + 0.5 || tip.contains(title))
        return {};
    return QStringLiteral("title cut: %1 needs %2 px, has %3").arg(quoted(title)).arg(std::ceil(need)).arg(std::floor(std::max(0.0, room)));
}

// The titles of an item view's header: the kit's header cells step a title down to their least
// size before they cut it, Qt's own header cuts it in the header's font beside its margins and
// the sort mark of the sorted section.
void readHeaderTitles(const QHeaderView* header, QHash<const QWidget*, QStringList>* found)
{
    if (!header || !header->isVisible() || header->orientation() != Qt::Horizontal || !header->model())
        return;
    const auto* kit = qobject_cast<const QVTableHeaderView*>(header);
    const QAbstractItemModel* model = header->model();
    QStringList list;
    for (int c = 0; c < header->count(); ++c) {
        if (header->isSectionHidden(c) || header->sectionSize(c) <= 0)
            continue;
        const QString title = model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        const QString tip = model->headerData(c, Qt::Horizontal, Qt::ToolTipRole).toString();
        const QRectF r(0, 0, header->sectionSize(c), header->height());
        if (const QVCustomHeaderCell* cell = kit ? kit->headerCell(c) : nullptr) {
            const QString own = cell->title();
            const QRectF area = cell->titleRect(r, header->font());
            const double room = std::min(area.right(), r.right()) - std::max(area.left(), r.left());
            if (own.isEmpty() || own.contains(u'\n'))
                continue;
            const qv::NameFit fit = qv::fitName(own, header->font(), int(std::floor(room)), QVCustomHeaderCell::kLeastTitlePixels);
            if (!fit.whole)
                if (const QString f = cutTitle(own, narrowestWidth(own, header->font(), QVCustomHeaderCell::kLeastTitlePixels), room, tip); !f.isEmpty())
                    list << f;
            continue;
        }
        const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        double room = r.width() - 2 * margin;
        if (header->isSortIndicatorShown() && header->sortIndicatorSection() == c)
            room -= header->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header) + margin;
        const QFont font = model->headerData(c, Qt::Horizontal, Qt::FontRole).isValid()
                               ? qvariant_cast<QFont>(model->headerData(c, Qt::Horizontal, Qt::FontRole)).resolve(header->font())
                               : header->font();
        if (const QString f = cutTitle(title, QFontMetricsF(font).horizontalAdvance(title), room, tip); !f.isEmpty())
            list << f;
    }
    if (!list.isEmpty())
        (*found)[header] << list;
}

// The titles of a table grid's header strip, as its header cells lay them out (inset by 8 at
// each side, the sort mark's room beside the sorted column's).
void readGridTitles(QVTableGrid* grid, QHash<const QWidget*, QStringList>* found)
{
    QVTableGridHeaderView* header = grid->columnHeaderView();
    if (!header || !header->isVisible() || grid->numberOfColumns() <= 0)
        return;
    const auto columns = grid->gridColumns();
    QStringList list;
    for (qint64 c = 0; c < grid->numberOfColumns(); ++c) {
        const QRectF frame = header->headerRectOfColumn(c);
        if (frame.width() <= 1)
            continue;
        const QVTableGridHeaderCell* own = columns && c < qint64(columns->size()) && columns->at(size_t(c)) ? columns->at(size_t(c))->headerCell() : nullptr;
        const QVTableGridHeaderCell* cell = own ? own : header->headerCell();
        if (!cell)
            continue;
        const QString title = grid->headerStringForColumn(c);
        double room = std::trunc(frame.width() - 16);
        if (own && own->priority() == 0)
            room -= 7;
        if (const QString f = cutTitle(title, qv::GridTextPainter::shared().size(title, cell->font()).width(), room, QString()); !f.isEmpty())
            list << f;
    }
    if (!list.isEmpty())
        (*found)[grid] << list;
}

// The grids of a window, each read against its own viewport.
void readGrids(QWidget* w, QHash<const QWidget*, QStringList>* found)
{
    if (!w->isVisible())
        return;
    if (auto* grid = qobject_cast<QVTableGrid*>(w)) {
        readTableGrid(grid, found);
        readGridTitles(grid, found);
    } else if (const auto* header = qobject_cast<const QHeaderView*>(w)) {
        readHeaderTitles(header, found);
    } else if (auto* table = qobject_cast<QVSectionTableView*>(w))
        readSectionTable(table, found);
    else if (const auto* items = qobject_cast<const QTableView*>(w)) {
        readItemTable(items, found);
        readItemNames(items, items->horizontalHeader(), found);
    } else if (const auto* tree = qobject_cast<const QTreeView*>(w)) {
        readItemNames(tree, tree->header(), found);
    }
    for (QObject* child : w->children())
        if (auto* cw = qobject_cast<QWidget*>(child); cw && !cw->isWindow())
            readGrids(cw, found);
}

void readWindow(QWidget* top, QHash<const QWidget*, QStringList>* found)
{
    readRows(top, found);
    readGrids(top, found);
    QList<ShownText> texts;
    gather(top, &texts);
    if (texts.isEmpty())
        return;
    const QImage picture = top->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const double ratio = picture.devicePixelRatio();
    const QPoint origin = top->mapToGlobal(QPoint(0, 0));
    const int language = QVLocalizer::language();
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const ShownText& t = texts.at(i);
        QStringList& list = (*found)[t.widget];
        const bool figure = isFigure(t.text);
        // A name cut short by its own code (the whole of it in the tip) although the label holds
        // the whole of it (as the font elides it: whole advances are rounded, and a text a
        // fraction of a pixel too wide for its label does not fit).
        if (const auto* l = qobject_cast<const QLabel*>(t.widget); l && t.text.endsWith(QChar(0x2026))) {
            const QString whole = l->toolTip();
            if (whole.size() >= t.text.size() && whole.startsWith(t.text.chopped(1))
                && QFontMetrics(l->font()).elidedText(whole, Qt::ElideRight, l->contentsRect().width()) == whole)
                list << QStringLiteral("elided with room: %1 of %2").arg(quoted(t.text), quoted(whole));
        }
        if (const QString why = isServerText(t.widget) ? QString() : otherScript(t.text, language); !why.isEmpty())
            list << QStringLiteral("other script: %1, %2").arg(quoted(t.text), why);
        if (figure && cutsFigure(t.text))
            list << QStringLiteral("elided: %1").arg(quoted(t.text));
        // (A pixel of slack across, two up and down: glyph bounds of a fallback font overshoot.)
        else if (figure && !t.visible.adjusted(-1, -2, 1, 2).contains(t.ink) && !scrollsOn(t.widget, t.ink))
            list << QStringLiteral("cut: %1 needs %2, shows %3").arg(quoted(t.text), size(t.ink), size(t.visible & t.ink));
        const QRect shown = t.ink & t.visible;
        if (shown.isEmpty())
            continue;
        for (qsizetype j = 0; j < i; ++j) {
            const ShownText& o = texts.at(j);
            const QRect both = shown & o.ink & o.visible;
            if (both.width() >= 2 && both.height() >= 2 && !isOverlay(t.widget) && !isOverlay(o.widget)
                && !t.widget->isAncestorOf(o.widget) && !o.widget->isAncestorOf(t.widget))
                list << QStringLiteral("overlaps: %1 over %2 (%3 %4) by %5")
                            .arg(quoted(t.text), quoted(o.text), QString::fromLatin1(o.widget->metaObject()->className()),
                                 o.widget->objectName(), size(both));
        }
        // A text scrolled mostly out of its view (the top of a last row under a scroll area's
        // edge) shows only its glyphs' fringes: its contrast is read once it is in sight.
        if (!t.widget->isEnabled() || picture.isNull() || shown.height() * 2 < t.ink.height())
            continue;
        // The background: what is painted most around the glyphs (a ring of three pixels); the text: its colour where it
        // shows in the picture apart from the background, else the pixel that stands out most
        // from the background (a widget that paints its text itself in another colour).
        const QRect around = (t.ink.adjusted(-3, -3, 3, 3) & t.visible).translated(-origin);
        const auto toPixels = [ratio](const QRect& r) { return QRectF(QPointF(r.topLeft()) * ratio, QSizeF(r.size()) * ratio).toRect(); };
        const QRect area = toPixels(around) & picture.rect();
        const QRect glyphs = toPixels(shown.translated(-origin)) & picture.rect();
        if (area.isEmpty() || glyphs.isEmpty())
            continue;
        const QRgb background = commonest(picture, area, glyphs);
        const QRgb declared = t.color.rgb();
        bool declaredShows = false;
        QRgb farthest = background;
        for (int y = glyphs.top(); y <= glyphs.bottom(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
            for (int x = glyphs.left(); x <= glyphs.right(); ++x) {
                if (distance(line[x], declared) <= 24 && distance(line[x], background) > 24)
                    declaredShows = true;
                if (distance(line[x], background) > distance(farthest, background))
                    farthest = line[x];
            }
        }
        // A placeholder of dashes ("--") is a stroke a pixel or less thick: where its declared colour
        // shows nowhere, its pixels are the edge's blend, not the text's colour, and say nothing.
        static const QRegularExpression dashesOnly(QStringLiteral("^[-\\s\u2014\u2013]+$"));
        if (!declaredShows && t.color.isValid() && dashesOnly.match(t.text).hasMatch())
            continue;
        const QColor text = t.color.isValid() && declaredShows ? t.color : QColor(farthest);
        if (const double contrast = contrastRatio(text, QColor(background)); contrast < 3.0)
            list << QStringLiteral("contrast: %1 %2 on %3 is %4:1")
                        .arg(quoted(t.text), text.name(), QColor(background).name(), QString::number(contrast, 'f', 2));
    }
}

// The words that name an order's side, in the interface's three languages.
bool namesSide(const QString& text, bool buy)
{
    static const QStringList buyWords{QStringLiteral("买入"), QStringLiteral("買入"), QStringLiteral("Buy")};
    static const QStringList sellWords{QStringLiteral("卖出"), QStringLiteral("賣出"), QStringLiteral("Sell")};
    for (const QString& w : buy ? buyWords : sellWords)
        if (text.contains(w, Qt::CaseInsensitive))
            return true;
    return false;
}

// A window named for one side (a buy confirmation) whose only side button names the other: the
// user confirms what the title did not say.
void readSides(const QWidget* top, QStringList* list)
{
    const QString title = top->windowTitle();
    const bool buy = namesSide(title, true), sell = namesSide(title, false);
    if (buy == sell)
        return;
    bool own = false;
    QStringList other;
    for (const QAbstractButton* b : top->findChildren<const QAbstractButton*>()) {
        if (!b->isVisibleTo(top) || qobject_cast<const QCheckBox*>(b) || qobject_cast<const QRadioButton*>(b))
            continue;
        own = own || namesSide(b->text(), buy);
        if (namesSide(b->text(), !buy))
            other << b->text();
    }
    if (!own && !other.isEmpty())
        *list << QStringLiteral("names the other side: %1 in %2").arg(quoted(other.first()), quoted(title));
}

// Whether a button leads out of its window: it closes or cancels it, by its text, its tip or
// its name.
bool leadsOut(const QAbstractButton* b)
{
    static const QStringList words{QStringLiteral("取消"), QStringLiteral("关闭"), QStringLiteral("關閉"),
                                   QStringLiteral("确定"), QStringLiteral("確定"), QStringLiteral("确认"),
                                   QStringLiteral("確認"), QStringLiteral("知道了"), QStringLiteral("Cancel"),
                                   QStringLiteral("Close"), QStringLiteral("OK"), QString(QChar(0x00D7)),
                                   QString(QChar(0x2715))};
    for (const QString& text : {b->text().trimmed(), b->toolTip().trimmed()})
        for (const QString& w : words)
            if (text.contains(w, Qt::CaseInsensitive))
                return true;
    const QString name = b->objectName();
    return name.contains(QLatin1String("close"), Qt::CaseInsensitive) || name.contains(QLatin1String("cancel"), Qt::CaseInsensitive);
}

// A window of another window whose buttons all act (a submit button and nothing to leave by),
// or one where things are set (boxes to tick, fields to fill, pages to pick) with no control
// that closes it; and any window but the main one that shows a web page (an article, company
// data) with no control of the terminal's that closes it (the page's own buttons are the
// page's): without the system's frame (a frameless window, or a desktop without a window
// manager) the user cannot get out but by acting, or by a key nothing on screen names.
void readWayOut(const QWidget* top, QStringList* list)
{
    if (qobject_cast<const QMainWindow*>(top) || top->windowType() == Qt::Popup || top->windowType() == Qt::ToolTip
        || top->windowType() == Qt::Tool || top->windowType() == Qt::SplashScreen)
        return;
    bool acts = false;
    bool sets = false;
    for (const QAbstractButton* b : top->findChildren<const QAbstractButton*>()) {
        if (!b->isVisibleTo(top) || !b->isEnabled())
            continue;
        if (leadsOut(b))
            return;
        acts = acts || qobject_cast<const QPushButton*>(b);
        sets = sets || b->isCheckable();
    }
    for (const QLineEdit* e : top->findChildren<const QLineEdit*>())
        sets = sets || (e->isVisibleTo(top) && e->isEnabled() && !e->isReadOnly());
    const auto pages = top->findChildren<const QWebEngineView*>();
    const bool reads = std::any_of(pages.cbegin(), pages.cend(), [top](const QWebEngineView* v) { return v->isVisibleTo(top); });
    const QString window = QStringLiteral("%1 %2").arg(QString::fromLatin1(top->metaObject()->className()),
                                                     quoted(top->windowTitle()));
    if (reads)
        *list << QStringLiteral("no way out: %1 shows a page and no control that closes it").arg(window);
    else if (!top->parentWidget())
        return;
    else if (acts)
        *list << QStringLiteral("no way out: %1 has no button that closes or cancels it").arg(window);
    else if (sets)
        *list << QStringLiteral("no way out: %1 has no control that closes it").arg(window);
}

} // namespace

double contrastRatio(const QColor& a, const QColor& b) { return qv::contrastRatio(a, b); }

QHash<const QWidget*, QStringList> faults()
{
    QHash<const QWidget*, QStringList> found;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible() || top->windowType() == Qt::ToolTip || top->windowType() == Qt::Desktop)
            continue;
        const QWidget* parent = top->parentWidget() ? top->parentWidget()->window() : nullptr;
        // A pop-up of a window that has gone (a card or pane its strip left behind) floats on over
        // the others with nothing to close it by.
        if (parent && !parent->isVisible())
            found[top] << QStringLiteral("left open: %1 %2 of %3 %4, which is closed")
                              .arg(QString::fromLatin1(top->metaObject()->className()), quoted(top->windowTitle()),
                                   QString::fromLatin1(parent->metaObject()->className()), quoted(parent->windowTitle()));
        const QScreen* screen = parent ? parent->screen() : top->screen();
        if (screen && !screen->geometry().contains(top->frameGeometry()))
            found[top] << QStringLiteral("outside its screen: %1,%2 %3 of %4,%5 %6")
                              .arg(top->frameGeometry().x()).arg(top->frameGeometry().y()).arg(size(top->frameGeometry()))
                              .arg(screen->geometry().x()).arg(screen->geometry().y()).arg(size(screen->geometry()));
        readSides(top, &found[top]);
        readWayOut(top, &found[top]);
        readWindow(top, &found);
    }
    for (auto it = found.begin(); it != found.end();)
        it = it->isEmpty() ? found.erase(it) : std::next(it);
    return found;
}

} // namespace qv::screenprobe

#endif // QV_PRODUCTION
