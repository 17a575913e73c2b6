#pragma once

// The main of a benchmark program that needs a widget application (bench/BenchRun.h).
#include "bench/BenchRun.h"

#include <QApplication>
