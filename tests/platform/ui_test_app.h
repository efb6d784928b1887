// GUI test programs make their QApplication in their own main (ui_test_main.cpp),
// so it ends before the program's static objects.
#pragma once
#include <QApplication>

inline QApplication& TestApp() { return *static_cast<QApplication*>(QCoreApplication::instance()); }
