#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QMessageBox;

// The modal questions of the watchlist windows (delete a group, a duplicate group name, save or
// delete a remark): a standard alert with an icon, a message, an informative text and buttons in
// the given order. The answer is the platform's button code: 1000 for the first button, 1001 for
// the second. Tests replace the runner to answer without a modal loop.
namespace qv::optionalalert {

struct Request {
    QString message;
    QString informativeText;
    QStringList buttons;
    QString iconName; // common image name; empty: the application's icon
    QSize frameSize;  // the alert's size when it has one of its own (it may grow for its texts)
};

using Runner = std::function<int(const Request&)>;

inline constexpr int kFirstButton = 1000;
inline constexpr int kSecondButton = 1001;

int run(const Request& request);
// The alert the real runner shows, ready to run.
std::unique_ptr<QMessageBox> makeAlert(const Request& request);
// Null restores the real modal alert.
void setRunnerForTesting(Runner runner);

} // namespace qv::optionalalert
