#pragma once

#include <QString>
#include <QStringList>

namespace bolidor {

// A private-profile settings file: sections and keys match without regard to case, a missing key
// reads "", values are cut at 254 characters, a write replaces the key's value or adds the key (and
// the section), the file is created on the first write and every other line is kept as it was.
class IniFile {
  public:
    static constexpr int kLongueurMax = 254;

    explicit IniFile(QString chemin);

    const QString& chemin() const { return chemin_; }

    QString lire(const QString& section, const QString& cle) const;
    // False when the file cannot be written (read-only folder, locked file...).
    bool ecrire(const QString& section, const QString& cle, const QString& valeur) const;

  private:
    QStringList lignes(bool* utf8 = nullptr) const;

    QString chemin_;
};

}  // namespace bolidor
