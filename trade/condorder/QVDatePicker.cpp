/*
 * Shows a time as three flat buttons with a pair of step arrows, and keeps the value itself in
 * m_model. A click picks the active part; typed digits land in a transparent line edit beneath the
 * buttons and go through onTyped, while the arrows go through upAndDownAction. Both routes change
 * the model, repaint the button texts with showModel and restart one single-shot timer, which
 * hands the time to datePickerTimeStr. The setters used by the host change the model and the texts
 * but leave the timer alone, so they start no report. m_writing marks the picker's own edits of
 * the line edit, which must not be taken for typing.
 */
#include "trade/condorder/QVDatePicker.h"

#include "ui/common/ThemeLookup.h"
#include "ui/controls/QVThemeColor.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

namespace {

// Looks the colour up at each call, so a repaint after a skin change picks up the new skin without
// any cached value.
QColor pickerColor(const char* name)
{
    return qv::themeColor(QString::fromLatin1(name));
}

// A step button that draws its triangle in the skin's text colour.
class PickerArrowButton : public QPushButton {
public:
    PickerArrowButton(bool up, QWidget* parent)
        : QPushButton(parent)
        , m_upArrow(up)
    {
        setFlat(true);
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // Replaces the button's own painting altogether, so no frame or text is drawn. The triangle is
    // at most 8 by 4: a 14 by 10 button leaves an 8 by 6 area after the margins and gets the full
    // size, while a smaller one shrinks it.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor c = pickerColor(isDown() ? "kTheme_t_focus" : "kTheme_t_secondary");
        const QRectF r = QRectF(rect()).adjusted(3, 2, -3, -2);
        const qreal w = std::min<qreal>(r.width(), 8), h = std::min<qreal>(r.height(), 4);
        const QPointF c0 = r.center();
        QPainterPath path;
        if (m_upArrow) {
            path.moveTo(c0.x() - w / 2, c0.y() + h / 2);
            path.lineTo(c0.x() + w / 2, c0.y() + h / 2);
            path.lineTo(c0.x(), c0.y() - h / 2);
        } else {
            path.moveTo(c0.x() - w / 2, c0.y() - h / 2);
            path.lineTo(c0.x() + w / 2, c0.y() - h / 2);
            path.lineTo(c0.x(), c0.y() + h / 2);
        }
        path.closeSubpath();
        p.fillPath(path, c);
    }

private:
    bool m_upArrow;
};

} // namespace

QVDatePicker* QVDatePicker::initDatePickerWithMarketType(int tradeType, QWidget* parent)
{
    return new QVDatePicker(tradeType, parent);
}

QVDatePicker::QVDatePicker(int tradeType, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("QVDatePicker"));
    m_model.tradeType = tradeType;
    m_timer.setSingleShot(true);
    m_timer.setInterval(kReportDelayMs);
    // The text is read from the model when the timer fires, not when it was started, so the owner
    // gets the value after the last change.
    connect(&m_timer, &QTimer::timeout, this, [this] {
        if (datePickerTimeStr)
            datePickerTimeStr(m_model.reportText());
    });
    // The typing field sits under the components: it takes the keys while one is selected.
    m_txtField = new QLineEdit(this);
    m_txtField->setObjectName(QStringLiteral("txtField"));
    m_txtField->setFrame(false);
    m_txtField->setStyleSheet(QStringLiteral("QLineEdit{background:transparent;color:transparent;border:none;}"));
    // textChanged is also emitted for clear() and setText(), unlike textEdited, which is why the
    // m_writing test is needed here.
    connect(m_txtField, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!m_writing)
            onTyped(text);
    });
    static const char* names[] = {"hourBtn", "minBtn", "secsBtn"};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(this);
        b->setObjectName(QString::fromLatin1(names[i]));
        b->setFlat(true);
        // Neither these buttons nor the arrows take the focus, so a click on them leaves the
        // keyboard with the typing field.
        b->setFocusPolicy(Qt::NoFocus);
        b->setCursor(Qt::PointingHandCursor);
        connect(b, &QPushButton::clicked, this, [this, i] { selectComponent(i); });
        m_components[i] = b;
    }
    for (int i = 0; i < 2; ++i) {
        m_separators[i] = new QLabel(QStringLiteral(":"), this);
        m_separators[i]->setObjectName(i == 0 ? QStringLiteral("hourFg") : QStringLiteral("secsFg"));
        m_separators[i]->setAlignment(Qt::AlignCenter);
    }
    m_up = new PickerArrowButton(true, this);
    m_up->setObjectName(QStringLiteral("upBtn"));
    m_down = new PickerArrowButton(false, this);
    m_down->setObjectName(QStringLiteral("downBtn"));
    connect(m_up, &QPushButton::clicked, this, [this] { upAndDownAction(true); });
    connect(m_down, &QPushButton::clicked, this, [this] { upAndDownAction(false); });
    qv::followTheme(this, [this] { applyColors(); });
    applyColors();
    // The picker starts with the seconds selected.
    selectComponent(DatePickerModel::Second);
    setMinimumSize(76, 22);
}

// Must run after each change of the selected part as well as after a theme change, since the
// selected button is told apart just by its fill, the border colour.
void QVDatePicker::applyColors()
{
    const QColor txt = pickerColor("kTheme_t_main");
    const QColor border = pickerColor("kTheme_trade_borderColor");
    const QColor bg = pickerColor("kTheme_trade_txt_bg");
    for (int i = 0; i < 3; ++i) {
        const bool selected = i == m_model.currentIndex;
        m_components[i]->setStyleSheet(QStringLiteral("QPushButton{border:none;padding:0;color:%1;background:%2;}")
                                           .arg(txt.name(QColor::HexArgb), (selected ? border : bg).name(QColor::HexArgb)));
    }
    for (QLabel* l : m_separators) {
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, txt);
        l->setPalette(pal);
    }
    update();
}

void QVDatePicker::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), pickerColor("kTheme_trade_txt_bg"));
    p.setPen(pickerColor("kTheme_trade_borderColor"));
    // One pixel is taken off the right and bottom because drawRect with a one-pixel pen covers one
    // pixel more than the rectangle's size; the frame would otherwise be clipped there.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void QVDatePicker::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int h = height();
    const int stepW = 14;
    // Takes the arrow column, the left margin and two 6-pixel colons off the width and splits the
    // rest in three. At the minimum width of 76 this is (76 - 14 - 2 - 12) / 3 = 16, the floor.
    const int compW = std::max(16, (width() - stepW - 2 - 2 * 6) / 3);
    int x = 2;
    for (int i = 0; i < 3; ++i) {
        m_components[i]->setGeometry(x, 3, compW, h - 6);
        x += compW;
        if (i < 2) {
            m_separators[i]->setGeometry(x, 0, 6, h);
            x += 6;
        }
    }
    m_txtField->setGeometry(2, 3, x - 2, h - 6);
    m_txtField->lower();
    m_up->setGeometry(width() - stepW - 1, 1, stepW, h / 2 - 1);
    // The lower arrow takes the odd pixel: at height 23 the upper one is 10 high and the lower one
    // 23 - 11 - 1 = 11.
    m_down->setGeometry(width() - stepW - 1, h / 2, stepW, h - h / 2 - 1);
}

void QVDatePicker::setTimeStr(const QString& text)
{
    // An empty text keeps the time already shown instead of clearing it.
    if (text.isEmpty())
        return;
    m_model.setTimeStr(text);
    showModel();
}

void QVDatePicker::setSpDealTimeArray(const QList<QVSpDealDateModel>& dates)
{
    m_model.setSpDealTimeArray(dates);
    showModel();
}

void QVDatePicker::setSpDateIndex(int index)
{
    m_model.setSpDateIndex(index);
    showModel();
}

void QVDatePicker::selectComponent(int index)
{
    m_model.select(index);
    // Without the guard, emptying the field would reach onTyped with an empty text and count as a
    // user's change, starting a report.
    m_writing = true;
    m_txtField->clear();
    m_writing = false;
    m_txtField->setFocus();
    applyColors();
}

void QVDatePicker::upAndDownAction(bool up)
{
    // Selecting the hour again empties the typing field and brings the focus back before the step;
    // the other two parts are stepped with the typed text left in place.
    if (m_model.currentIndex == DatePickerModel::Hour)
        selectComponent(DatePickerModel::Hour);
    m_model.step(up);
    showModel();
    restartTimer();
}

void QVDatePicker::onTyped(const QString& text)
{
    // The model decides how much of the text stays in the field. When that differs from what was
    // typed, the field is rewritten under the guard, as setText would otherwise call this method
    // again.
    const QString keep = m_model.type(text);
    if (keep != text) {
        m_writing = true;
        m_txtField->setText(keep);
        m_writing = false;
    }
    showModel();
    restartTimer();
}

void QVDatePicker::showModel()
{
    m_components[0]->setText(m_model.hour);
    m_components[1]->setText(m_model.minute);
    m_components[2]->setText(m_model.second);
}

void QVDatePicker::restartTimer()
{
    // A pending report moves to 1.5 s from now: one report after a burst of changes.
    m_timer.start();
}
