#include "analysis/notes/QVInvestNotsCell.h"

#include "analysis/model/notes/QVNotesModel.h"
#include "core/base/QVLocalized.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVThemeColor.h"
#include "core/theme/QVAppFont.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>

#include <algorithm>

QVInvestNotsCell::QVInvestNotsCell(QWidget* parent) : QWidget(parent)
{
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("titleLbl"));
    m_date = new QLabel(this);
    m_date->setObjectName(QStringLiteral("dateLbl"));
    m_date->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_info = new QLabel(this);
    m_info->setObjectName(QStringLiteral("infoTxt"));
    // The rule paints itself in the skin's colour: a filled background would take the list's
    // style sheet's ground instead of its palette.
    auto* line = new QVBaseView(this);
    line->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_Notes_line")));
    m_line = line;
    m_line->setObjectName(QStringLiteral("line"));
    for (QLabel* l : {m_title, m_date, m_info}) {
        QFont f = l->font();
        qv::setFontPixels(f, 12);
        l->setFont(f);
        l->setTextFormat(Qt::PlainText);
    }
    applySkin();
    qv::followTheme(this, [this] { applySkin(); });
}

void QVInvestNotsCell::applySkin()
{
    // The list's style sheet styles the rows' labels too, and a style-sheet-styled label draws in
    // the sheet's colour, not its palette's: each label gets its colour in a sheet of its own.
    const auto colour = [](QLabel* l, const char* name) {
        const QColor c = qv::skinColor(QString::fromLatin1(name));
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, c);
        l->setPalette(p);
        l->setStyleSheet(QStringLiteral("QLabel { color: %1; background: transparent; }").arg(c.name()));
    };
    colour(m_title, "kTheme_t_main");
    colour(m_date, "kTheme_t_secondary");
    colour(m_info, "kTheme_t_secondary");
}

void QVInvestNotsCell::setNote(const QVNotesModel* note)
{
    if (!note) {
        m_title->clear();
        m_date->clear();
        m_info->clear();
        m_line->hide();
        return;
    }
    m_title->setText(note->Title.isEmpty() ? QVLocalizedString("新建笔记") : note->Title);
    m_date->setText(note->Date);
    // One line of the text: its first line, the rest elided by the label's width.
    m_info->setText(note->Cont.section(u'\n', 0, 0));
    m_line->show();
}

void QVInvestNotsCell::setChosen(bool chosen)
{
    if (m_chosen == chosen)
        return;
    m_chosen = chosen;
    update();
}

void QVInvestNotsCell::resizeEvent(QResizeEvent*)
{
    const int w = width();
    // The date whole in the label's font (a yyyy-MM-dd day of the widest digits), the title
    // taking what is left of the line.
    const QFontMetrics metrics(m_date->font());
    const int dateW = std::max(80, metrics.horizontalAdvance(QStringLiteral("0000-00-00")) + 4);
    m_title->setGeometry(10, 4, qMax(0, w - dateW - 20), 18);
    m_date->setGeometry(w - dateW - 10, 4, dateW, 18);
    m_info->setGeometry(10, 23, qMax(0, w - 20), 18);
    m_line->setGeometry(10, height() - 1, qMax(0, w - 20), 1);
}

void QVInvestNotsCell::paintEvent(QPaintEvent*)
{
    if (!m_chosen)
        return;
    QPainter p(this);
    p.fillRect(rect(), qv::skinColor(QStringLiteral("kTheme_Notes_listSelBg")));
}
