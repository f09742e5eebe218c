/*
 * Runs the GUI tests headless on Qt's offscreen platform, with BOLIDOR_NO_OPEN set.
 */
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("BOLIDOR_NO_OPEN", "1");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
