#include <gtest/gtest.h>

#include <QCoreApplication>

#include "support/serveur_test.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Asked to run on the server while none was started (ctest by hand): skipped, not failed.
    if (bolidor::test::TestsSurServeur() && !bolidor::test::ServeurEssai()) {
        return 77;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
