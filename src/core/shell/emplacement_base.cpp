/*
 * Tells the main window and the settings which base this desk works on, and whether the settings
 * now name another. texteEnUsage gives the server's host and base, or the file's path;
 * TexteEmplacementBase puts it after "Base : ". ChoixBaseChange compares the settings with the
 * open base, and QuestionRedemarrage builds the restart question from both.
 */
#include "core/shell/emplacement_base.h"

#include <QDir>

#include "core/platform/base_de_donnees.h"

namespace bolidor {

namespace {

QString texteServeur(const ParametresServeur& p) {
    return QStringLiteral("serveur %1 / %2").arg(p.hote, p.base);
}

QString texteEnUsage(const BaseDeDonnees& base) {
    if (base.estServeur()) {
        return texteServeur(base.serveur());
    }
    return QStringLiteral("fichier ") + QDir::toNativeSeparators(base.fichier());
}

}  // namespace

QString TexteEmplacementBase(const BaseDeDonnees& base) {
    if (!base.estOuverte()) {
        return QStringLiteral("Base : aucune");
    }
    return QStringLiteral("Base : ") + texteEnUsage(base);
}

// Only the wanted side is trimmed, the open base's fields are compared as they are: "  tournoi "
// typed for the base matches an open "tournoi". Only host, port, base, user and schema count, so a
// new password or desk name is no change. An open file with active settings gives true at once.
bool ChoixBaseChange(const ReglagesServeur& reglages, const BaseDeDonnees& base) {
    if (!base.estOuverte()) {
        return false;
    }
    if (reglages.actif != base.estServeur()) {
        return true;
    }
    if (!reglages.actif) {
        return false;
    }
    const ParametresServeur& voulu = reglages.parametres;
    const ParametresServeur& actuel = base.serveur();
    return voulu.hote.trimmed() != actuel.hote || voulu.port != actuel.port ||
           voulu.base.trimmed() != actuel.base || voulu.utilisateur.trimmed() != actuel.utilisateur ||
           voulu.schema.trimmed() != actuel.schema;
}

QString QuestionRedemarrage(const ReglagesServeur& reglages, const BaseDeDonnees& base) {
    return QStringLiteral(
               "Le choix de la base prendra effet au prochain démarrage : ce poste travaille encore sur "
               "le %1 ; il travaillera ensuite sur %2.\n\n"
               "Redémarrer le programme maintenant ? Les fenêtres ouvertes seront fermées ; tout ce qui "
               "a été enregistré reste dans la base actuelle.")
        .arg(texteEnUsage(base), reglages.actif ? QStringLiteral("le ") + texteServeur(reglages.parametres)
                                                : QStringLiteral("le fichier de cet ordinateur"));
}

}  // namespace bolidor
