#pragma once

#include <QString>
#include <QStringList>

#include "core/platform/base_de_donnees.h"
#include "core/shell/schema.h"

namespace bolidor::bench {

// A spreadsheet export of the registration desk, one line per pilot, as the import reads it.
inline QStringList LignesExcel(long long nombre) {
    QStringList lignes;
    for (long long i = 1; i <= nombre; ++i) {
        QStringList champs;
        champs << QStringLiteral("01/04/2003") << QStringLiteral("Web") << QString::number(i)
               << (i % 3 ? QStringLiteral("15") : QString()) << QString() << QString()
               << QStringLiteral("Ecurie %1").arg(i / 3) << QStringLiteral("Pilote%1").arg(i)
               << QStringLiteral("01/02/19%1").arg(60 + i % 40) << QString::number(3 + i % 40)
               << (i % 2 ? QStringLiteral("OUI") : QStringLiteral("NON")) << QStringLiteral("Nom%1").arg(i)
               << QStringLiteral("Jean-Marc") << QStringLiteral("%1 rue de l'Église").arg(i)
               << QStringLiteral("Paris") << QStringLiteral("75001") << QStringLiteral("France")
               << QStringLiteral("Île-de-France") << QStringLiteral("p%1@exemple.fr").arg(i)
               << QStringLiteral("0102030405");
        lignes.append(champs.join(u'\t'));
    }
    return lignes;
}

// The schema and one tournament in an empty, open base, file or server; returns the tournament's key.
inline long long TournoiAImporter(const BaseDeDonnees& base) {
    AppliquerSchema(base, false);
    return base.inserer(
        QStringLiteral("INSERT INTO Tournoi (Nom, Annee, Type, Coequipier, Tables, NbCircuits, "
                       "PointPilote, PointEcurie, Essais, Pactole, NomCle) "
                       "VALUES ('GRAND', '2003', 'O', '3', '10', '20', '0', '0', 'C2ABT', 0, 'grand')"));
}

}  // namespace bolidor::bench
