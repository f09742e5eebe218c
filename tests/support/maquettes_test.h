#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

namespace bolidor::test {

// Copies the shipped templates named (base names, ".dotx" added) into the templates folder and points
// the settings file at both folders, creating them, as a club's first print would find them.
::testing::AssertionResult PreparerImpression(const QString& cheminIni, const QString& maquettes,
                                              const QString& documents, const QStringList& modeles);

}  // namespace bolidor::test
