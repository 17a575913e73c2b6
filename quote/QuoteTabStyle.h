#pragma once

// The look of the quote page's tab bars (fund flow, news): 12-point medium titles in the main
// text colour, the chosen tab in the focus colour on the pressed-button background.

#include "ui/controls/QVTabView.h"

#include <QFont>

namespace qv {

// The style, its font `base` at 12 points and medium weight.
QVTabView::Style quoteTabStyle(QFont base);

} // namespace qv
