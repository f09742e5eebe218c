#include "core/registration/ecurie_du_nom.h"

#include <QSqlQuery>

#include "core/platform/base_de_donnees.h"
#include "core/platform/cle.h"
#include "core/platform/lecteur_colonnes.h"

namespace bolidor {

QString NomEcurieCompare(const QString& nom) {
    // Decomposed, an accented letter is its base letter followed by marks that are dropped.
    const QString decompose = nom.trimmed().normalized(QString::NormalizationForm_D);
    QString sansAccents;
    sansAccents.reserve(decompose.size());
    for (const QChar c : decompose) {
        if (c.category() != QChar::Mark_NonSpacing) {
            sansAccents.append(c);
        }
    }
    return sansAccents.toCaseFolded();
}

EntreeListe EcurieDuNom(const BaseDeDonnees& base, const QString& nom) {
    const QString cherche = NomEcurieCompare(nom);
    if (cherche.isEmpty()) {
        return {};
    }
    // A name that differs only by case is found through the key's index; only a name that differs by
    // its accents (or a new team's name) needs the teams read one by one.
    {
        QSqlQuery q = base.executer(
            QStringLiteral("SELECT IDEcurie, Nom FROM Ecurie WHERE NomCle = ? ORDER BY IDEcurie"),
            {CleTexte(nom.trimmed())});
        const LecteurColonnes colonnes(q);
        if (q.next()) {
            return {colonnes.entier(QStringLiteral("IDEcurie")), colonnes.texte(QStringLiteral("Nom"))};
        }
    }
    QSqlQuery q = base.executer(QStringLiteral("SELECT IDEcurie, Nom FROM Ecurie ORDER BY IDEcurie"), {});
    const LecteurColonnes colonnes(q);
    while (q.next()) {
        const QString stocke = colonnes.texte(QStringLiteral("Nom"));
        if (NomEcurieCompare(stocke) == cherche) {
            return {colonnes.entier(QStringLiteral("IDEcurie")), stocke};
        }
    }
    return {};
}

QString QuestionEcurieExistante(const QString& nomStocke) {
    return QStringLiteral("L'écurie « ") + nomStocke.trimmed() +
           QStringLiteral(" » existe déjà : y inscrire ce pilote ?");
}

}  // namespace bolidor
