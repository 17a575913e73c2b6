#pragma once

// The page tab strip lives with the trade workspace; the panel workspace includes it from here.
#include "trade/workspace/QVTradeTabView.h"
