#pragma once

// The drop-down entry is a plain value shared with the headless screen models.
#include "core/common/QVDropDownMenuItem.h"
