#pragma once

#include <QString>
#include <span>

namespace bolidor {

class BaseDeDonnees;
class Invites;

// A column that a later version of the schema adds to a table of older bases: its name, then its type
// and default as the schema declares them.
struct ColonneAjoutee {
    QString table;
    QString colonne;
    QString definition;
};

// True when one of the columns is missing (a base made before it).
bool ColonnesAAjouter(const BaseDeDonnees& base, std::span<const ColonneAjoutee> colonnes);
// Adds the missing columns. Runs inside the upgrade's transaction; a failing statement is reported and
// the step goes on.
void AjouterColonnes(const BaseDeDonnees& base, Invites& invites, std::span<const ColonneAjoutee> colonnes);

}  // namespace bolidor
