#pragma once

#include <QByteArray>
#include <QString>
#include <QStringBuilder>
#include <QStringList>
#include <initializer_list>
#include <vector>

namespace bolidor {

class Invites;

// One value of a merge record: a text, printed with the typographic apostrophe where the base keeps
// the acute accent (D´HIVER prints D’HIVER); a path, written as it stands since it must name the file;
// or a number written bare, which the data files have always carried with one blank before and one
// after its digits (" 12 ").
class ValeurFusion {
  public:
    ValeurFusion(const QString& texte) : texte_(Imprimable(texte)) {}  // NOLINT: a text is the usual value
    ValeurFusion(const char* texte) : texte_(QString::fromUtf8(texte)) {}  // NOLINT
    // Texts built with + (QStringBuilder) are values too.
    template <typename A, typename B>
    ValeurFusion(const QStringBuilder<A, B>& texte) : texte_(Imprimable(texte)) {}  // NOLINT
    static ValeurFusion Nombre(long long nombre);
    static ValeurFusion Chemin(const QString& chemin);

    const QString& texte() const { return texte_; }

  private:
    struct Tel {};
    ValeurFusion(const QString& texte, Tel) : texte_(texte) {}
    static QString Imprimable(QString texte);

    QString texte_;
};

// Bounds of a merge data file: beyond them a merge would exhaust the memory of the machine (a
// merged record takes some 15 KB while the document is made). The largest file the program writes
// holds one line per pilot.
inline constexpr int kEnregistrementsMax = 50000;
inline constexpr qint64 kTailleDonneesMax = qint64(64) * 1024 * 1024;

// A merge data file once read: the field names of its first line and one list of values per record.
struct DonneesFusion {
    QStringList champs;
    // Each record holds exactly champs.size() values: a short line is completed with empty values and
    // the extra values of a long line are dropped.
    std::vector<QStringList> enregistrements;
    // Lines whose number of values differed from the header's.
    int lignesIrregulieres = 0;
    // The file holds more than kEnregistrementsMax records; only that many were read.
    bool tropDEnregistrements = false;

    // Index of a field, names compared without case and with '_' equal to a blank (the form Word gives
    // to names that hold blanks); -1 when the file has no such field.
    int indexChamp(const QString& nom) const;
    static QString NomNormalise(const QString& nom);
};

// Writes a merge data file: Windows-1252 text (characters the code page lacks become '?'), the field
// names on the first line, one record per line, a TAB in front of every value but the first and CR LF
// at the end of every line.
class FichierFusion {
  public:
    explicit FichierFusion(QStringList champs);

    const QStringList& champs() const { return champs_; }
    int nombreEnregistrements() const { return nombre_; }

    // One record, its values in the order of the fields.
    void ajouter(std::initializer_list<ValeurFusion> valeurs);
    void ajouter(const std::vector<ValeurFusion>& valeurs);

    // The file's bytes.
    const QByteArray& contenu() const { return contenu_; }
    // Writes (or replaces) the file; false with the reason in erreur when it cannot be written.
    bool ecrire(const QString& chemin, QString* erreur = nullptr) const;
    // Writes dossier/base.txt, the data file a merge of that base name reads; a failure is shown
    // through invites and returns false.
    bool enregistrer(const QString& dossier, const QString& base, Invites& invites) const;

    // Reading, forgiving: UTF-8 is accepted besides Windows-1252, CR LF, LF or CR end a line, empty
    // lines are skipped and the blanks around each value are dropped. Reading stops after
    // kEnregistrementsMax records (tropDEnregistrements tells).
    static DonneesFusion Analyser(const QByteArray& octets);
    // False with the reason when the file cannot be read or is larger than kTailleDonneesMax.
    static bool Lire(const QString& chemin, DonneesFusion* donnees, QString* erreur = nullptr);

  private:
    void ajouterLigne(const QStringList& valeurs);

    QStringList champs_;
    QByteArray contenu_;
    int nombre_ = 0;
};

}  // namespace bolidor
