#pragma once

#include <QColor>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

// The financial-report charts and their period tip without widgets: the value scales, the slots of
// the periods, bars, lines and labels, the hover's slot, the tip's size and rows, the titles.
// Chart coordinates have the origin at the bottom-left, y up.
namespace qv::FinanceChartModel {

enum FinanceType { Income = 0, Balance = 1, CashFlow = 2 };

// One report period of a statement. Income: v1 income, v2 profit. Balance sheet: v1 assets,
// v2 liability, v3 the debt ratio (a fraction). Cash flow: v1 operating, v2 investment,
// v3 financing.
struct Period {
    QString date, type, currency;
    QString v1, v2, v3;
};

// The series colours, the same in chart, legend and tip: revenue, assets and operating cash flow
// blue, profit and liabilities yellow, the debt ratio and financing cash flow violet, investing
// cash flow orange.
inline const QColor kBlue{0x60, 0xB4, 0xF9};
inline const QColor kYellow{0xFA, 0xB8, 0x43};
inline const QColor kViolet{0xE0, 0x70, 0xDC};
inline const QColor kOrange{0xFF, 0x82, 0x00};

qint64 wholeValue(const QString& text);

struct Scale {
    qint64 maxNum = 0, minNum = 0;
    qint64 scaleNum = 0;     // left step, types 0 and 1
    qint64 scaleLineNum = 0; // type 1: ratio step (1/100000 of the ratio); type 2: left step
    bool negative() const { return minNum < 0 || maxNum < 0; }
};
Scale scaleOf(int financeType, const QList<Period>& periods);
// The left step of a type's axis.
qint64 leftStep(int financeType, const Scale& s);
// The six left labels bottom to top (none without periods) and the six right ones of type 1.
QStringList leftLabels(int financeType, const Scale& s, const QList<Period>& periods);
QStringList rightLabels(int financeType, const Scale& s, const QList<Period>& periods);

double slotX(int index, double w);
double pitch(double w);

struct Bar {
    QRectF rect; // y up
    int series = 0; // 0 first gradient, 1 second
};
QList<Bar> bars(int financeType, const QList<Period>& periods, const Scale& s, double w, double h);
struct Line {
    QColor color;
    QList<QPointF> points; // y up
};
QList<Line> lines(int financeType, const QList<Period>& periods, const Scale& s, double w, double h);
// The period label: the date's first seven characters.
QString periodLabel(const Period& p);

// The slot under a point (y up), -1 outside the hover zone or a slot.
int hitSlot(const QPointF& p, double w, double h, int count);
QSizeF tipSize(int financeType, qint64 marketType, bool english);
// The tip opens right of the cross line for the first three slots, left of it from the fourth on.
bool tipOpensLeft(int index);

QString reportKindText(const QString& type);
QString unitText(const QString& currency);

struct TipRow {
    QString title;
    QColor color;
    QString value;
};
// The tip's title ("%@年%@") and rows of a period; each row shows the field it names, in every
// market.
QString tipTitle(const Period& p);
// A format whose "%@" places take the texts in order.
QString fillFormat(QString format, const QStringList& args);
QList<TipRow> tipRows(int financeType, const Period& p);

} // namespace qv::FinanceChartModel
