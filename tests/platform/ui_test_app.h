// The one QApplication of a GUI test program, made at first use.
#pragma once
#include <QApplication>

inline QApplication& TestApp() {
  static int argc = 1;
  static char arg0[] = "test";
  static char* argv[] = {arg0, nullptr};
  static QApplication app(argc, argv);
  return app;
}
