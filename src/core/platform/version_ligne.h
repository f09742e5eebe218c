#pragma once

#include <QString>
#include <QVariantList>
#include <optional>

namespace bolidor {

class BaseDeDonnees;
class Invites;

// What a group of rows (a race table, a pilot's trial result, a registration, the tournament's
// settings) carries to tell whether another desk saved it since this one read it: a number raised at
// each save, with the desk that saved and when.
struct VersionLigne {
    long long version = 0;
    QString poste;   // the desk that saved it, "" before any save
    QString moment;  // local time of that save, ISO "2026-12-13T14:32:05", "" before any save
};

// The version of the rows of `table` that `condition` selects (the largest of them), with the desk and
// time of that save; version 0 when there are none or none was saved yet. table and condition are the
// program's own text; the values are bound.
VersionLigne LireVersionLignes(const BaseDeDonnees& base, const QString& table, const QString& condition,
                               const QVariantList& valeurs);

// The first step of a save, inside its transaction: reads the rows' version, locking them on a server
// until the commit, and returns what is stored now when it differs from `chargee` (the version the
// window read: another desk saved since), nullopt when the save may go on.
std::optional<VersionLigne> ConflitVersion(const BaseDeDonnees& base, const QString& table,
                                           const QString& condition, const QVariantList& valeurs,
                                           long long chargee);

// The last step of a save: stamps the rows with version `nouvelle`, this desk's name and the time now.
// False when the statement failed (already reported).
bool MarquerVersion(const BaseDeDonnees& base, Invites& invites, const QString& table,
                    const QString& condition, const QVariantList& valeurs, long long nouvelle);

// The refusal of a save: "La table 3 a été enregistrée par le poste « Accueil » à 14:32 : rechargez-la
// avant d'enregistrer." quoi names the rows with its article ("La table 3", "Le résultat de Dupont"),
// pronom is "la", "le" or "les" and gives the agreement. A save of another day shows its date. action
// ends the sentence: "avant de le supprimer" for a deletion.
QString TexteConflit(const QString& quoi, const QString& pronom, const VersionLigne& stockee,
                     const QString& action = QStringLiteral("avant d'enregistrer"));

}  // namespace bolidor
