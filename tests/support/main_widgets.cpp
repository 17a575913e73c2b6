// Test main of the layers with widgets.
#include "TestMain.h"

#include <QApplication>

int main(int argc, char** argv)
{
    return qvtest::runAllTests<QApplication>(argc, argv);
}
