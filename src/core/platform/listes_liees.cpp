#include "core/platform/listes_liees.h"

#include <QLocale>
#include <cmath>

#include "core/platform/base_de_donnees.h"
#include "core/platform/texte.h"

namespace bolidor {

namespace {

// JSON written by hand: the values are few kinds, and a thousand rows are written at once.
void AjouterValeur(QString& json, const QVariant& v) {
    if (v.isNull() || !v.isValid()) {
        json += QStringLiteral("null");
        return;
    }
    switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
        case QMetaType::Bool:
            json += QString::number(v.toLongLong());
            return;
        case QMetaType::Double:
        case QMetaType::Float: {
            const double d = v.toDouble();
            json += std::isfinite(d) ? QString::number(d, 'g', QLocale::FloatingPointShortest)
                                     : QStringLiteral("null");
            return;
        }
        default:
            AjouterTexteJson(json, v.toString());
    }
}

}  // namespace

QString ListeLiee(const BaseDeDonnees& base, GenreListe genre) {
    if (!base.estServeur()) {
        return QStringLiteral("(SELECT value FROM json_each(?))");
    }
    return genre == GenreListe::Entier
               ? QStringLiteral(
                     "(SELECT CAST(value AS bigint) FROM json_array_elements_text(CAST(? AS json)) "
                     "AS value)")
               : QStringLiteral("(SELECT value FROM json_array_elements_text(CAST(? AS json)) AS value)");
}

QVariant ValeurListe(const QVariantList& valeurs) {
    QString json(1, u'[');
    for (qsizetype i = 0; i < valeurs.size(); ++i) {
        if (i > 0) {
            json += u',';
        }
        AjouterValeur(json, valeurs.at(i));
    }
    json += u']';
    return json;
}

namespace {

// The rows bound with ValeurLignes as a table named j of these columns: the server reads each as a
// row of the table, which gives every value its column's type (the schema's names are unquoted, so
// the server knows them in lower case); the file reads each row by position.
QString LignesLiees(const BaseDeDonnees& base, const QString& table, const QStringList& colonnes) {
    if (base.estServeur()) {
        return QStringLiteral("json_populate_recordset(NULL::") + table +
               QStringLiteral(", CAST(? AS json)) AS j");
    }
    QStringList champs;
    for (qsizetype i = 0; i < colonnes.size(); ++i) {
        champs.append(QStringLiteral("json_extract(value, '$[%1]') AS ").arg(i) + colonnes.at(i));
    }
    return QStringLiteral("(SELECT ") + champs.join(QStringLiteral(", ")) +
           QStringLiteral(" FROM json_each(?)) AS j");
}

}  // namespace

QString InsertionDeLignes(const BaseDeDonnees& base, const QString& table, const QStringList& colonnes) {
    const QString liste = colonnes.join(QStringLiteral(", "));
    return QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + liste +
           QStringLiteral(") SELECT ") + liste + QStringLiteral(" FROM ") +
           LignesLiees(base, table, colonnes);
}

QString MiseAJourDeLignes(const BaseDeDonnees& base, const QString& table, const QStringList& cles,
                          const QStringList& colonnes, const QString& bornes) {
    QStringList affectations;
    for (const QString& c : colonnes) {
        affectations.append(c + QStringLiteral(" = coalesce(j.") + c + QStringLiteral(", ") + table + u'.' +
                            c + u')');
    }
    QStringList conditions{bornes};
    for (const QString& k : cles) {
        conditions.append(table + u'.' + k + QStringLiteral(" = j.") + k);
    }
    return QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") +
           affectations.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
           LignesLiees(base, table, cles + colonnes) + QStringLiteral(" WHERE ") +
           conditions.join(QStringLiteral(" AND "));
}

QVariant ValeurLignes(const BaseDeDonnees& base, const QStringList& colonnes,
                      const QList<QVariantList>& lignes) {
    // The server matches an object's keys with the columns' names (in lower case, as it knows
    // them); the file reads each row by position.
    QStringList cles;
    for (const QString& c : colonnes) {
        QString cle;
        AjouterTexteJson(cle, c.toLower());
        cles.append(cle + u':');
    }
    const bool objets = base.estServeur();
    QString json(1, u'[');
    for (qsizetype l = 0; l < lignes.size(); ++l) {
        json += l > 0 ? QStringLiteral(",") : QString();
        json += objets ? u'{' : u'[';
        for (qsizetype i = 0; i < colonnes.size(); ++i) {
            if (i > 0) {
                json += u',';
            }
            if (objets) {
                json += cles.at(i);
            }
            AjouterValeur(json, lignes.at(l).value(i));
        }
        json += objets ? u'}' : u']';
    }
    json += u']';
    return json;
}

}  // namespace bolidor
