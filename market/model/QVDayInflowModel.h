#pragma once

#include <QString>

// One trading day of the multi-day net-inflow chart, as the server wrote it.
struct QVDayInflowModel {
    QString date;
    QString flowInCount; // the day's net inflow (negative for a net outflow)
    QString price;       // the day's close
    double centerX = 0;  // x of the day's bar centre, recorded while drawing
};
