#pragma once

// The drop-down lists share the pickers' entry model.
#include "ui/pickers/QVDropDownMenuItem.h"
