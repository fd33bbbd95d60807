// One QApplication for the Qt tests of a test program, on the offscreen platform.
#pragma once

#include <QApplication>

namespace kelvandir::ui::essai {

inline QApplication& applicationQt() {
    static int argc = 1;
    static char nom[] = "kelvandir_tests";
    static char* argv[] = {nom, nullptr};
    static QApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    return *app;
}

}  // namespace kelvandir::ui::essai
